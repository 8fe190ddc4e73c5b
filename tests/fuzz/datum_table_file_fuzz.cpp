// Dorx.par loaded at start-up, then looked up.
#include "datum_table_fuzz.h"
#include "files/datum_table_file.h"
#include "fuzz_support.h"

using namespace dorx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::DroppingSink sink;
  const DatumStartupLink link{sink, [] { return 1; }, [](int32_t) {}};
  DatumShiftTable table;
  fuzz::Require(LoadDatumTable(fuzz::WriteInputFile("Dorx.par", data, size), table, link));
  fuzz::LookUpAround(table);
  return 0;
}
