#pragma once
// A stored elevation is whole tenths of a metre (_dm), -9999 = no data: slot
// 0 of a cell record, a tile cell, CellElevation, SourceElevation. Here are
// its conversions to metres, the only ones.
#include <cstdint>

#include "files/no_data.h"
#include "platform/cut.h"

namespace dorx {

// The top of the elevation scales, above the highest ground of the country:
// the grey scale of the terrain pass, the start of the search for an area's
// lowest elevation.
inline constexpr double kElevationCeiling_m = 3800.0;

// Tenths of a metre to metres. Multiplied by 0.1, not divided by 10: the two
// differ in the last bit, and every result is computed this way.
constexpr double ElevationMetres(double elevation_dm) { return elevation_dm * 0.1; }

// The elevation that the elevation range and the anomaly test use: -10 m for
// a cell without data.
inline double ElevationForRange_m(double elevation_dm) {
  return elevation_dm <= NO_DATA ? -10.0 : ElevationMetres(elevation_dm);
}

// Widens the area's elevation range (ElevationMax, ElevationMin) by one cell.
inline void WidenElevationRange(double elevation_dm, double& max_m, double& min_m) {
  const double e = ElevationForRange_m(elevation_dm);
  if (e > max_m) max_m = e;
  if (e < min_m) min_m = e;
}

// The ground under an antenna: 0 m for a cell without data.
inline double GroundHeight_m(double elevation_dm) {
  return CutToInt(elevation_dm) == kNoElevation_dm ? 0.0 : ElevationMetres(elevation_dm);
}

// The transmitting antenna above sea level. A station whose own cell has no
// elevation stands on 0 m, as every receiving cell without data does.
inline double TxAntennaHeight_m(int32_t source_elevation_dm, double tx_altitude_m) {
  const double ground_m = source_elevation_dm == kNoElevation_dm ? 0.0 : ElevationMetres(source_elevation_dm);
  return ground_m + tx_altitude_m;
}

}  // namespace dorx
