#pragma once
// The form images of the window as pictures: the eight map layers, the
// information panel, the section strip, the title picture, and the three
// work bitmaps.
#include "platform/bitmap.h"
#include "platform/form_image.h"

namespace dorx {

enum class ImageId {
  ImageMAP,   // terrain
  ImageFIN,   // line-of-sight chart
  ImageSIM,   // colour ramp
  ImageCSR,   // the view
  ImageSIM1,  // stepped ramp
  ImageMIX,   // export surface
  ImageSIM2,  // threshold
  ImageSIM3,  // line of sight
  ImageNOT,   // information panel
  ImageSEC,   // section strip
  ImageTIT,   // title screen
};

struct Pictures {
  FormImage ImageMAP, ImageFIN, ImageSIM, ImageCSR, ImageSIM1, ImageMIX, ImageSIM2, ImageSIM3;
  FormImage ImageNOT, ImageSEC, ImageTIT;

  Bitmap LayerBitmap;
  Bitmap TerrainBitmap;
  Bitmap ComposedBitmap;

  FormImage& Get(ImageId id);
};

}  // namespace dorx
