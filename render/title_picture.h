#pragma once
// The two title pictures of the start-up screen, drawn by our own code: the
// mode's name, "Dorx" or "Dorw", on a rounded panel over a shaded ground.
// Outside the ground's rounded corners they hold the window's transparent
// key colour, blue 0000FF, which nothing else in them uses.
#include <string_view>

#include "files/flood_mode.h"
#include "platform/bitmap.h"

namespace dorx {

inline constexpr int kTitleWidth = 240;
inline constexpr int kTitleHeight = 160;

// Field-strength mode: "Dorx" on a dark blue ground (the count is written in silver);
// otherwise "Dorw" on a pale water-green ground (the count in grey).
Bitmap DrawTitlePicture(FloodMode flood_mode);

}  // namespace dorx
