// The project file (.xix) as Open reads it, then the range check before a
// run and the project copy a run writes, both fed with what was read.
#include "files/project_file.h"
#include "files/validation.h"
#include "fuzz_support.h"

using namespace dorx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::DroppingSink sink;
  ProjectParameters params = StartUpParameters(FloodMode::kFieldStrength);
  ReadProjectFile(fuzz::WriteInputFile("input.xix", data, size), params, sink);
  ValidateParameters(ValidationInput{.params = params, .start = StartKind::kCalculation});
  ValidateParameters(ValidationInput{.params = params, .FloodMode = FloodMode::kFlood, .start = StartKind::kDrawing});
  WriteProjectFile(fuzz::ScratchPath("copy.xix"), params, sink);
  return 0;
}
