// The settings file Dorx.ini as the start-up reads it.
#include "files/settings_file.h"
#include "fuzz_support.h"

using namespace dorx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::DroppingSink sink;
  Settings settings;
  fuzz::Require(ReadSettingsFile(fuzz::WriteInputFile("Dorx.ini", data, size), "/program/", settings, sink));
  return 0;
}
