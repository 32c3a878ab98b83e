#pragma once
// A decoded picture: every pixel as 0xAARRGGBB, rows from the top.

#include <cstdint>
#include <vector>

namespace platform {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  bool Empty() const { return width <= 0 || height <= 0; }
  std::uint32_t Pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace platform
