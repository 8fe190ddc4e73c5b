#include "render/title_picture.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas.h"

namespace dorx {
namespace {

struct TitleColours {
  CanvasColour ground_top, ground_bottom, panel, frame, name;
};

constexpr TitleColours kFieldStrength{FromRgbHex(0x1C2A48), FromRgbHex(0x3E5E90), FromRgbHex(0xF2F5FA),
                                      FromRgbHex(0x8A9AB8), FromRgbHex(0x1C2A48)};
constexpr TitleColours kFlood{FromRgbHex(0xE4F1F4), FromRgbHex(0x8FC3CF), FromRgbHex(0xFBFDFD),
                              FromRgbHex(0x6E9FAA), FromRgbHex(0x1E5D6B)};

// Pixels left out at the start of row y of a box `height` high whose corners
// are quarter circles of the radius.
int CornerInset(int y, int height, int radius) {
  const int from_edge = std::min(y, height - 1 - y);
  if (from_edge >= radius) return 0;
  const double dy = radius - from_edge - 0.5;
  return radius - static_cast<int>(std::sqrt(static_cast<double>(radius) * radius - dy * dy));
}

CanvasColour Blend(CanvasColour from, CanvasColour to, int step, int steps) {
  const auto mix = [&](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * step / steps); };
  return MakeColour(mix(RedOf(from), RedOf(to)), mix(GreenOf(from), GreenOf(to)), mix(BlueOf(from), BlueOf(to)));
}

// A box with rounded corners, each row in the colour `row_colour` gives it.
template <typename RowColour>
void FillRoundedBox(Canvas& canvas, int left, int top, int width, int height, int radius, RowColour row_colour) {
  for (int y = 0; y < height; ++y) {
    const int inset = CornerInset(y, height, radius);
    canvas.FillRect(left + inset, top + y, left + width - inset, top + y + 1, row_colour(y));
  }
}

}  // namespace

Bitmap DrawTitlePicture(FloodMode flood_mode) {
  const TitleColours& colours = flood_mode == FloodMode::kFlood ? kFlood : kFieldStrength;
  Bitmap picture(kTitleWidth, kTitleHeight);
  CanvasState state;
  Canvas canvas(picture, state);
  canvas.FillRect(0, 0, kTitleWidth, kTitleHeight, kBlue);
  FillRoundedBox(canvas, 0, 0, kTitleWidth, kTitleHeight, 18,
                 [&](int y) { return Blend(colours.ground_top, colours.ground_bottom, y, kTitleHeight - 1); });
  // The panel with a one-pixel frame, above the line where the count goes.
  constexpr int kPanelLeft = 28, kPanelTop = 30, kPanelWidth = kTitleWidth - 56, kPanelHeight = 84;
  FillRoundedBox(canvas, kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight, 12, [&](int) { return colours.frame; });
  FillRoundedBox(canvas, kPanelLeft + 1, kPanelTop + 1, kPanelWidth - 2, kPanelHeight - 2, 11,
                 [&](int) { return colours.panel; });
  const char* name = flood_mode == FloodMode::kFlood ? "Dorw" : "Dorx";
  state.brush_style = BrushStyle::kClear;
  state.font_colour = colours.name;
  state.font_size_pt = 36;
  const Point extent = canvas.TextExtent(name);
  const int x = kPanelLeft + (kPanelWidth - extent.x) / 2;
  const int y = kPanelTop + (kPanelHeight - extent.y) / 2;
  // Twice, one pixel apart: a bolder stroke than the face's own.
  canvas.TextOut(x, y, name);
  canvas.TextOut(x + 1, y, name);
  return picture;
}

}  // namespace dorx
