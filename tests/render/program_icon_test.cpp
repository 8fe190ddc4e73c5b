// The program's icon: 128 x 128, transparent (the key colour) only outside
// its rounded corners, with the waves in the maps' mark colour.
#include <gtest/gtest.h>

#include "render/program_icon.h"

namespace dorx {
namespace {

TEST(ProgramIcon, KeyColourOnlyInTheCornersAndTheWavesShow) {
  const Bitmap icon = DrawProgramIcon();
  ASSERT_EQ(icon.width(), 128);
  ASSERT_EQ(icon.height(), 128);
  int key = 0, waves = 0;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const CanvasColour c = icon.Pixel(x, y);
      waves += c == FromRgbHex(0xF49800);
      if (c != kBlue) continue;
      ++key;
      EXPECT_TRUE((x < 22 || x >= 106) && (y < 22 || y >= 106)) << x << "," << y;
    }
  EXPECT_GT(key, 4 * 40);
  EXPECT_GT(waves, 500);
}

}  // namespace
}  // namespace dorx
