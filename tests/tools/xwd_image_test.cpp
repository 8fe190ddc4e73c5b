// Window dumps of the X server read into pictures: the true-colour dumps of
// a 24- and a 32-bit screen in both byte orders, and every kind of damage
// refused with a message.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tools/xwd/xwd_image.h"

namespace dorx::tools {
namespace {

void Put32(std::string& bytes, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
}

// A 2 x 2 dump: red, green / blue, white; rows padded to 4 bytes more than
// needed, an 8-byte window name and one colour entry before the pixels.
std::string Dump(uint32_t bits_per_pixel, bool most_significant_first) {
  const uint32_t pixel_bytes = bits_per_pixel / 8;
  const uint32_t bytes_per_line = 2 * pixel_bytes + 4;
  std::string bytes;
  const uint32_t header[25] = {108, 7, 2, 24, 2, 2, 0, most_significant_first ? 1u : 0u, 32, 1, 32, bits_per_pixel,
                               bytes_per_line, 4, 0xFF0000, 0x00FF00, 0x0000FF, 8, 256, 1, 2, 2, 0, 0, 0};
  for (uint32_t field : header) Put32(bytes, field);
  bytes += std::string("screen\0\0", 8);
  bytes += std::string(12, '\0');  // one colour entry
  const uint32_t pixels[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 2; ++column) {
      const uint32_t pixel = pixels[row * 2 + column];
      for (uint32_t i = 0; i < pixel_bytes; ++i) {
        const uint32_t shift = most_significant_first ? 8 * (pixel_bytes - 1 - i) : 8 * i;
        bytes += static_cast<char>((pixel >> shift) & 0xFF);
      }
    }
    bytes += std::string(4, '\x77');  // padding
  }
  return bytes;
}

TEST(XwdImage, TrueColourDumpsOfBothDepthsAndByteOrders) {
  for (uint32_t bits : {24u, 32u})
    for (bool msb : {false, true}) {
      const XwdResult result = ReadXwd(Dump(bits, msb));
      ASSERT_TRUE(result.picture) << bits << " " << msb << ": " << result.error;
      const Bitmap& p = *result.picture;
      ASSERT_EQ(p.width(), 2);
      ASSERT_EQ(p.height(), 2);
      EXPECT_EQ(p.Pixel(0, 0), FromRgbHex(0xFF0000)) << bits << " " << msb;
      EXPECT_EQ(p.Pixel(1, 0), FromRgbHex(0x00FF00)) << bits << " " << msb;
      EXPECT_EQ(p.Pixel(0, 1), FromRgbHex(0x0000FF)) << bits << " " << msb;
      EXPECT_EQ(p.Pixel(1, 1), FromRgbHex(0xFFFFFF)) << bits << " " << msb;
    }
}

TEST(XwdImage, DamagedDumpsAreRefusedWithAMessage) {
  const std::string good = Dump(32, false);
  struct Row {
    const char* damage;
    std::string bytes;
  };
  auto with_field = [&](int field, uint32_t value) {
    std::string bytes = good;
    std::string replaced;
    Put32(replaced, value);
    bytes.replace(static_cast<size_t>(field) * 4, 4, replaced);
    return bytes;
  };
  const Row rows[] = {
      {"empty", ""},
      {"cut in the header", good.substr(0, 60)},
      {"cut in the pixels", good.substr(0, good.size() - 3)},
      {"another version", with_field(1, 6)},
      {"a header smaller than itself", with_field(0, 40)},
      {"a colour-mapped screen", with_field(13, 3)},
      {"16 bits per pixel", with_field(11, 16)},
      {"no width", with_field(4, 0)},
      {"a huge height", with_field(5, 0xFFFFFFFF)},
      {"rows shorter than the width", with_field(12, 4)},
      {"a huge colour count", with_field(19, 0xFFFFFFFF)},
      {"a huge header size", with_field(0, 0xFFFFFFFF)},
      {"garbage", std::string(500, '\xA5')},
  };
  for (const Row& row : rows) {
    const XwdResult result = ReadXwd(row.bytes);
    EXPECT_FALSE(result.picture) << row.damage;
    EXPECT_FALSE(result.error.empty()) << row.damage;
  }
}

}  // namespace
}  // namespace dorx::tools
