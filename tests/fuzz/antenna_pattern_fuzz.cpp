// An antenna pattern file loaded turned by 30 degrees, then looked up all
// round the compass and at its ends.
#include "files/antenna_pattern.h"
#include "fuzz_support.h"

using namespace dorx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::DroppingSink sink;
  ProjectParameters params = StartUpParameters(FloodMode::kFieldStrength);
  params.Antenna_Pattern_File = "pattern.txt";
  params.AntennaPatternPath = fuzz::WriteInputFile("pattern.txt", data, size);
  params.Antenna_Angle = 30;
  AntennaPattern pattern;
  LoadAntennaPattern(params, pattern, sink);
  for (double bearing_deg = -1; bearing_deg <= 361; bearing_deg += 0.5) pattern.PatternFactorAt(bearing_deg);
  return 0;
}
