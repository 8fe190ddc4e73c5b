#include "render/program_icon.h"

#include <cmath>

#include "platform/canvas.h"

namespace dorx {
namespace {

constexpr CanvasColour kGroundTop = FromRgbHex(0x1C2A48);
constexpr CanvasColour kGroundBottom = FromRgbHex(0x3E5E90);
constexpr CanvasColour kWaves = FromRgbHex(0xF49800);  // the maps' mark colour
constexpr CanvasColour kMountain = FromRgbHex(0xDDE6F2);
constexpr CanvasColour kMountainShade = FromRgbHex(0xA9B8CF);
constexpr CanvasColour kMast = FromRgbHex(0xFFFFFF);

CanvasColour Blend(CanvasColour from, CanvasColour to, int step, int steps) {
  const auto mix = [&](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * step / steps); };
  return MakeColour(mix(RedOf(from), RedOf(to)), mix(GreenOf(from), GreenOf(to)), mix(BlueOf(from), BlueOf(to)));
}

// Pixels left out at the start of row y of a square whose corners are
// quarter circles of the radius.
int CornerInset(int y, int size, int radius) {
  const int from_edge = std::min(y, size - 1 - y);
  if (from_edge >= radius) return 0;
  const double dy = radius - from_edge - 0.5;
  return radius - static_cast<int>(std::sqrt(static_cast<double>(radius) * radius - dy * dy));
}

}  // namespace

Bitmap DrawProgramIcon() {
  constexpr int n = kIconPixels;
  Bitmap icon(n, n);
  CanvasState state;
  Canvas canvas(icon, state);
  canvas.FillRect(0, 0, n, n, kBlue);
  for (int y = 0; y < n; ++y) {
    const int inset = CornerInset(y, n, 22);
    canvas.FillRect(inset, y, n - inset, y + 1, Blend(kGroundTop, kGroundBottom, y, n - 1));
  }
  // Three waves round the mast's top; the mountain covers their lower halves.
  constexpr int kTopX = 64, kTopY = 50;
  state.brush_style = BrushStyle::kClear;
  state.pen_colour = kWaves;
  state.pen_width = 5;
  for (int r : {18, 32, 46}) canvas.Ellipse(kTopX - r, kTopY - r, kTopX + r, kTopY + r);
  // The mountain, its east flank in shade, and the mast on its summit.
  state.pen_width = 1;
  state.brush_style = BrushStyle::kSolid;
  state.brush_colour = kMountain;
  state.pen_colour = kMountain;
  canvas.Polygon({{6, 118}, {kTopX, 62}, {122, 118}});
  state.brush_colour = kMountainShade;
  state.pen_colour = kMountainShade;
  canvas.Polygon({{kTopX, 62}, {122, 118}, {80, 118}});
  canvas.FillRect(14, 118, 114, 122, kMountainShade);
  state.pen_colour = kMast;
  state.pen_width = 4;
  canvas.Line(kTopX, 63, kTopX, kTopY);
  state.brush_colour = kMast;
  canvas.Ellipse(kTopX - 4, kTopY - 4, kTopX + 4, kTopY + 4);
  return icon;
}

}  // namespace dorx
