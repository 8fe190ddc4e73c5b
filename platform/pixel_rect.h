#pragma once
// A rectangle of pixels, [left, right) x [top, bottom), y downwards: what a
// drawing operation changed on a picture, so that a window repaints only that.
#include <algorithm>
#include <cstdint>

namespace dorx {

struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool empty() const { return left >= right || top >= bottom; }
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const PixelRect&) const = default;

  // The smallest rectangle holding both; an empty one adds nothing.
  void Unite(const PixelRect& other) {
    if (other.empty()) return;
    if (empty()) {
      *this = other;
      return;
    }
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
  }

  // The part of [left, right) x [top, bottom), given in 64 bits so that
  // coordinates far outside stay exact, that lies on a width x height picture.
  static PixelRect Clipped(int64_t left, int64_t top, int64_t right, int64_t bottom, int width, int height) {
    PixelRect r;
    r.left = static_cast<int>(std::clamp<int64_t>(left, 0, width));
    r.top = static_cast<int>(std::clamp<int64_t>(top, 0, height));
    r.right = static_cast<int>(std::clamp<int64_t>(right, 0, width));
    r.bottom = static_cast<int>(std::clamp<int64_t>(bottom, 0, height));
    if (r.empty()) return PixelRect{};
    return r;
  }
};

// Told of every rectangle a canvas or a painter changes on a picture.
class PixelChangeListener {
 public:
  virtual void PixelsChanged(const PixelRect& rect) = 0;

 protected:
  ~PixelChangeListener() = default;
};

}  // namespace dorx
