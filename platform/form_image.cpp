#include "platform/form_image.h"

#include <algorithm>

namespace dorx {

FormImage::FormImage(const FormImage& other)
    : canvas_state(other.canvas_state),
      transparent(other.transparent),
      picture_(other.picture_),
      pending_(other.pending_),
      width_(other.width_),
      height_(other.height_),
      visible_(other.visible_) {}

FormImage& FormImage::operator=(const FormImage& other) {
  if (this == &other) return *this;
  canvas_state = other.canvas_state;
  transparent = other.transparent;
  picture_ = other.picture_;
  pending_ = other.pending_;
  width_ = other.width_;
  height_ = other.height_;
  visible_ = other.visible_;
  Tell(ImageChange::kPicture, {0, 0, width_, height_});
  return *this;
}

void FormImage::Clear(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  picture_ = Bitmap();
  pending_ = true;
  Tell(ImageChange::kPicture, {0, 0, width_, height_});
}

void FormImage::SetPicture(const Bitmap& bitmap) {
  picture_ = bitmap;
  width_ = bitmap.width();
  height_ = bitmap.height();
  pending_ = false;
  Tell(ImageChange::kPicture, {0, 0, width_, height_});
}

const Bitmap& FormImage::picture() const {
  if (pending_) MakePixels();
  return picture_;
}

void FormImage::MakePixels() const {
  picture_ = Bitmap(width_, height_);
  pending_ = false;
}

void FormImage::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  Tell(ImageChange::kVisible, {0, 0, width_, height_});
}

void FormImage::PixelsChanged(const PixelRect& rect) {
  if (TellsPixels()) Tell(ImageChange::kPixels, rect);
}

void FormImage::Tell(ImageChange::Kind kind, const PixelRect& rect) {
  if (observer_) observer_(ImageChange{kind, rect});
}

}  // namespace dorx
