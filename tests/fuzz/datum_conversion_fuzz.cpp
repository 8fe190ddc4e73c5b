// The published Tokyo-to-JGD2000 parameter file converted into Dorx.par at
// start-up, then the converted table looked up.
#include "datum_table_fuzz.h"
#include "files/datum_table_file.h"
#include "fuzz_support.h"

using namespace dorx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::DroppingSink sink;
  const DatumStartupLink link{sink, [] { return 1; }, [](int32_t) {}};
  DatumShiftTable table;
  ConvertDatumTable(fuzz::WriteInputFile("tky2jgd.par", data, size), fuzz::ScratchPath("Dorx.par"), table, link);
  fuzz::LookUpAround(table);
  return 0;
}
