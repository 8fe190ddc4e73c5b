#pragma once
// ResetLayer, which sizes and clears the form image of a layer code.
#include "engine/window_link.h"
#include "render/pictures.h"

namespace dorx {

// Sizes the image of the code to width x height (3033: always 192 x 570; 3001:
// every image, hidden), gives it a new white picture and a solid white brush.
// Any other code does nothing.
void ResetLayer(Pictures& pictures, int code, int width, int height);

}  // namespace dorx
