#include "tools/xwd/xwd_image.h"

#include <cstdint>

namespace dorx::tools {
namespace {

// The header: 25 big-endian 32-bit fields.
enum Field {
  kHeaderSize, kFileVersion, kPixmapFormat, kPixmapDepth, kWidth, kHeight, kXOffset, kByteOrder, kBitmapUnit,
  kBitOrder, kBitmapPad, kBitsPerPixel, kBytesPerLine, kVisualClass, kRedMask, kGreenMask, kBlueMask, kBitsPerRgb,
  kColormapEntries, kColours, kFieldCount = 25
};
constexpr uint64_t kHeaderBytes = kFieldCount * 4;
constexpr uint64_t kColourBytes = 12;
constexpr uint32_t kZPixmap = 2;
constexpr uint32_t kTrueColour = 4;
constexpr uint32_t kDirectColour = 5;  // Xvfb's default visual at depth 24
constexpr uint32_t kLargestSide = 32768;

uint32_t BigEndian32(std::string_view bytes, uint64_t at) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

// The channel of the mask in 8 bits.
uint8_t Channel(uint32_t pixel, uint32_t mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1u) == 0) ++shift;
  const uint32_t max = mask >> shift;
  return static_cast<uint8_t>(((pixel & mask) >> shift) * 255u / max);
}

}  // namespace

XwdResult ReadXwd(std::string_view bytes) {
  if (bytes.size() < kHeaderBytes) return {std::nullopt, "not a window dump: shorter than its header"};
  uint32_t h[kFieldCount];
  for (int i = 0; i < kFieldCount; ++i) h[i] = BigEndian32(bytes, static_cast<uint64_t>(i) * 4);
  if (h[kFileVersion] != 7 || h[kHeaderSize] < kHeaderBytes) return {std::nullopt, "not a window dump of version 7"};
  if (h[kPixmapFormat] != kZPixmap || (h[kVisualClass] != kTrueColour && h[kVisualClass] != kDirectColour) ||
      (h[kBitsPerPixel] != 24 && h[kBitsPerPixel] != 32))
    return {std::nullopt, "only true-colour dumps of 24 or 32 bits per pixel are read"};
  const uint32_t width = h[kWidth], height = h[kHeight];
  if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide)
    return {std::nullopt, "a dump of " + std::to_string(width) + " x " + std::to_string(height) + " pixels"};
  // Rows may be longer than their pixels (Xvfb pads rows of 24-bit pixels
  // to four bytes a pixel).
  const uint64_t pixel_bytes = h[kBitsPerPixel] / 8;
  if (h[kBytesPerLine] < width * pixel_bytes) return {std::nullopt, "rows shorter than the width"};
  const uint64_t data = uint64_t{h[kHeaderSize]} + uint64_t{h[kColours]} * kColourBytes;
  if (data + uint64_t{h[kBytesPerLine]} * height > bytes.size()) return {std::nullopt, "the dump is cut short"};
  Bitmap picture(static_cast<int>(width), static_cast<int>(height));
  const bool most_significant_first = h[kByteOrder] != 0;
  for (uint32_t y = 0; y < height; ++y) {
    const uint64_t row = data + uint64_t{h[kBytesPerLine]} * y;
    for (uint32_t x = 0; x < width; ++x) {
      uint32_t pixel = 0;
      for (uint64_t i = 0; i < pixel_bytes; ++i) {
        const uint32_t byte = static_cast<uint8_t>(bytes[row + x * pixel_bytes + i]);
        pixel |= most_significant_first ? byte << (8 * (pixel_bytes - 1 - i)) : byte << (8 * i);
      }
      picture.SetPixel(static_cast<int>(x), static_cast<int>(y),
                       MakeColour(Channel(pixel, h[kRedMask]), Channel(pixel, h[kGreenMask]), Channel(pixel, h[kBlueMask])));
    }
  }
  return {std::move(picture), ""};
}

}  // namespace dorx::tools
