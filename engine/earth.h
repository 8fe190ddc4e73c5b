#pragma once
// The earth as the runs model it, and the size of a terrain cell on it.
namespace dorx {

// A sphere of the GRS80 equatorial radius.
inline constexpr double kEarthRadius_m = 6378137.0;
inline constexpr double kEarthDiameter_m = 2 * kEarthRadius_m;
inline constexpr double kInverseEarthRadius_per_m = 1 / kEarthRadius_m;

// The angle of one arc-second, as the formulas have always rounded it.
inline constexpr double kRadiansPerArcsec = 4.848136811728395e-6;

// A cell of the terrain tiles: 1.5 arc-seconds of latitude by 2.25 of longitude.
inline constexpr double kCellHeight_arcsec = 1.5;
inline constexpr double kCellWidth_arcsec = 2.25;

}  // namespace dorx
