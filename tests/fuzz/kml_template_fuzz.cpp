// The KML template Dorx.kml filled into the ground-overlay file of a save.
#include "files/kml_template.h"
#include "fuzz_support.h"

using namespace dorx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::DroppingSink sink;
  const OverlayText text{"project", "project.png", [](OverlayCorner corner) {
                           return corner == OverlayCorner::kNorthWest ? LatLonDeg{35.5, 139.5} : LatLonDeg{35.4, 139.7};
                         }};
  WriteOverlayKmlFile(fuzz::WriteInputFile("Dorx.kml", data, size), fuzz::ScratchPath("overlay.kml"), text, sink);
  return 0;
}
