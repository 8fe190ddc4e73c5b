// What a canvas tells its listener: every pixel an operation changes lies in
// the rectangle it reports, clipped to the picture, so that a window which
// repaints only those rectangles shows every change.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/canvas.h"

namespace dorx {
namespace {

struct Recorder : PixelChangeListener {
  void PixelsChanged(const PixelRect& rect) override { united.Unite(rect); }
  PixelRect united;
};

TEST(CanvasChanges, EveryChangedPixelLiesInTheReportedRectangle) {
  struct Row {
    const char* operation;
    int pen_width;
    std::function<void(Canvas&)> draw;
  };
  const Row rows[] = {
      {"line", 1, [](Canvas& c) { c.Line(5, 7, 30, 2); }},
      {"wide line with round caps", 5, [](Canvas& c) { c.Line(5, 7, 30, 2); }},
      {"line leaving the picture", 3, [](Canvas& c) { c.Line(-20, 10, 70, 30); }},
      {"fill with corners given backwards", 1, [](Canvas& c) { c.FillRect(30, 20, 10, 5); }},
      {"frame", 2, [](Canvas& c) { c.Rectangle(3, 3, 20, 12); }},
      {"ellipse", 1, [](Canvas& c) { c.Ellipse(8, 8, 40, 30); }},
      {"polygon", 2, [](Canvas& c) { c.Polygon({{2, 30}, {20, 4}, {44, 35}}); }},
      {"text", 1, [](Canvas& c) { c.TextOut(4, 10, "局名 123"); }},
      {"bitmap overhanging the corner", 1, [](Canvas& c) { c.Draw(40, -3, Bitmap(20, 10)); }},
  };
  for (const Row& row : rows) {
    Bitmap before(48, 40);
    before.Fill(FromRgbHex(0x123456));
    Bitmap after = before;
    CanvasState state;
    state.pen_width = row.pen_width;
    state.brush_colour = kGreen;
    Recorder recorder;
    Canvas canvas(after, state, &recorder);
    row.draw(canvas);
    int changed = 0;
    for (int y = 0; y < after.height(); ++y)
      for (int x = 0; x < after.width(); ++x) {
        if (after.Pixel(x, y) == before.Pixel(x, y)) continue;
        ++changed;
        const PixelRect& r = recorder.united;
        EXPECT_TRUE(x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            << row.operation << ": pixel " << x << "," << y << " outside the reported rectangle";
      }
    EXPECT_GT(changed, 0) << row.operation;
    EXPECT_GE(recorder.united.left, 0) << row.operation;
    EXPECT_LE(recorder.united.right, after.width()) << row.operation;
    EXPECT_LE(recorder.united.bottom, after.height()) << row.operation;
  }
}

TEST(CanvasChanges, NothingDrawnOutsideThePictureIsReported) {
  Bitmap bitmap(10, 10);
  CanvasState state;
  Recorder recorder;
  Canvas canvas(bitmap, state, &recorder);
  canvas.Line(20, 20, 40, 40);
  canvas.FillRect(-30, -30, -10, -10);
  EXPECT_TRUE(recorder.united.empty());
}

}  // namespace
}  // namespace dorx
