// The survey's DEM XML read as import-dem reads it, and again in small pieces:
// where the pieces end must not change what is read.
#include <cmath>
#include <string_view>

#include "files/dem_xml.h"
#include "fuzz_support.h"

using namespace dorx;

namespace {

bool SameElevations(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i])))) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const DemXmlResult whole = ReadDemXml(fuzz::WriteInputFile("dem.xml", data, size));
  const DemXmlResult pieces = ParseDemXml(bytes, 7);
  fuzz::Require(whole.error.empty() == pieces.error.empty());
  if (whole.error.empty()) {
    fuzz::Require(whole.grid.columns == pieces.grid.columns && whole.grid.rows == pieces.grid.rows);
    fuzz::Require(SameElevations(whole.grid.elevations_m, pieces.grid.elevations_m));
  }
  return 0;
}
