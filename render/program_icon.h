#pragma once
// The program's icon, drawn by our own code: radio waves from a mast on a
// mountain, on the rounded dark blue ground of the title picture. Outside the
// rounded corners it holds blue 0000FF, which the PNG marks transparent.
#include "platform/bitmap.h"

namespace dorx {

inline constexpr int kIconPixels = 128;

Bitmap DrawProgramIcon();

}  // namespace dorx
