#pragma once

#include <string>

#include "files/flood_mode.h"

namespace dorx {

// The information panel's tooltip: what the number of the maps, the legend
// and the cursor readout is. In field-strength mode it is a link budget, not
// the field strength in dB(uV/m) that its legend label "[dBu]" suggests, so
// the hint gives the relations to the field strength and the received power
// that the saved GeoTIFF carries (the formulas are in render/budget_quantities.h).
std::string PanelHint(FloodMode flood_mode);

}  // namespace dorx
