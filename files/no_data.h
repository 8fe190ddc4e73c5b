#pragma once
// The no-data value: a cell record slot, a terrain tile cell, an elevation
// point of the survey's XML, a reserved field of the result header and a
// raster pixel that hold no value hold -9999.
#include <cstdint>

namespace dorx {

inline constexpr double NO_DATA = -9999.0;

// The same value where whole tenths of a metre are kept (tile cells,
// CellElevation, SourceElevation).
inline constexpr int32_t kNoElevation_dm = static_cast<int32_t>(NO_DATA);

}  // namespace dorx
