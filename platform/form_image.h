#pragma once
// An image control of the window: a picture with its canvas state and its
// two flags. Whoever shows the image is told of every change: the pixels
// that changed (a rectangle), a new size or picture, and the visibility.
#include <functional>

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/pixel_rect.h"

namespace dorx {

struct ImageChange {
  enum Kind {
    kPixels,   // the pixels in `rect` changed
    kPicture,  // a new picture (size and every pixel)
    kVisible,  // shown or hidden
  };
  Kind kind = kPixels;
  PixelRect rect;
};

// A cleared picture is white; its pixels are only made when the picture is
// first drawn on or read, because a reset of all layers sizes eight pictures
// of 3030 x 3030 pixels (27 MB each) that are mostly never used.
class FormImage : private PixelChangeListener {
 public:
  using Observer = std::function<void(const ImageChange&)>;

  FormImage() = default;
  // A copy has the picture and flags, not the observer.
  FormImage(const FormImage& other);
  FormImage& operator=(const FormImage& other);

  // A new white picture of width x height (negative sizes count as 0).
  void Clear(int width, int height);
  // Replaces the picture by a copy of the bitmap (e.g. a title picture).
  void SetPicture(const Bitmap& bitmap);

  // The size of the image, also while its white pixels are not yet made.
  int width() const { return width_; }
  int height() const { return height_; }

  // The picture with its pixels; the first access after Clear makes them.
  const Bitmap& picture() const;
  // The canvas reports what each operation changes.
  Canvas canvas() { return Canvas(WritablePicture(), canvas_state, this); }
  // Fills [left, right) x [top, bottom), clipped to the picture, with direct
  // row access (the painters fill one block per cell).
  // Inline, with the edges one by one (so they stay in registers): a drawing
  // run fills five blocks for each of up to nine million cells.
  void FillBlock(int left, int top, int right, int bottom, CanvasColour colour) {
    const PixelRect rect = WritablePicture().FillRect(left, top, right, bottom, colour);
    if (!rect.empty() && TellsPixels() && observer_) observer_(ImageChange{ImageChange::kPixels, rect});
  }

  // Whether the pixels exist yet (a cleared, untouched picture has none).
  bool materialised() const { return !pending_; }

  bool visible() const { return visible_; }
  void SetVisible(bool visible);

  // One observer; a new one replaces the last, an empty one removes it.
  void SetObserver(Observer observer) { observer_ = std::move(observer); }
  // When the observer is told of changed pixels (it always is of the rest):
  // the controls choose by what their observers want.
  enum class PixelNotices { kAlways, kWhileShown, kNever };
  void SetPixelNotices(PixelNotices notices) { pixel_notices_ = notices; }

  CanvasState canvas_state;
  bool transparent = false;

 private:
  Bitmap& WritablePicture() {
    if (pending_) MakePixels();
    return picture_;
  }
  void MakePixels() const;
  bool TellsPixels() const {
    return pixel_notices_ == PixelNotices::kAlways || (pixel_notices_ == PixelNotices::kWhileShown && visible_);
  }
  void PixelsChanged(const PixelRect& rect) override;
  void Tell(ImageChange::Kind kind, const PixelRect& rect);

  mutable Bitmap picture_;
  mutable bool pending_ = false;
  int width_ = 0;
  int height_ = 0;
  bool visible_ = false;
  PixelNotices pixel_notices_ = PixelNotices::kAlways;  // the observer's own, not copied
  Observer observer_;
};

}  // namespace dorx
