#include "render/pixel_fill.h"

#include <algorithm>

#include "render/map_geometry.h"

namespace dorx {

void CopyAtMapSize(const Bitmap& source, const MapGeometry& g, Bitmap& target) {
  const int width = MapWidthPixels(g);
  const int height = MapHeightPixels(g);
  if (width <= 0 || height <= 0) {  // a map without pixels (a size not yet known): nothing to copy
    target = Bitmap(width, height);
    return;
  }
  target = source;  // reuses the target's storage when it is large enough
  if (target.width() != width || target.height() != height) target.Resize(width, height);
}

}  // namespace dorx
