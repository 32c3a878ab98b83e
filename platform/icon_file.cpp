#include "platform/icon_file.h"

#include <vector>

namespace platform {
namespace {

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}
  bool Has(std::size_t offset, std::size_t length) const {
    return offset <= data_.size() && length <= data_.size() - offset;
  }
  std::uint32_t U8(std::size_t at) const { return data_[at]; }
  std::uint32_t U16(std::size_t at) const { return data_[at] | (data_[at + 1] << 8); }
  std::uint32_t U32(std::size_t at) const { return U16(at) | (U16(at + 2) << 16); }

 private:
  std::span<const std::uint8_t> data_;
};

constexpr std::uint32_t kBitsPerPixel = 4;

// One image: a BITMAPINFOHEADER of twice the height (colours and mask), a
// palette of up to 16 colours, the 4-bit pixels and the 1-bit mask, both
// stored bottom-up in rows padded to 32 bits.
Bitmap DecodeImage(const Reader& in, std::size_t at, std::size_t size) {
  if (size < 40 || !in.Has(at, size) || in.U32(at) < 40) return {};
  const std::size_t header = in.U32(at);
  const auto width = static_cast<std::int32_t>(in.U32(at + 4));
  const auto double_height = static_cast<std::int32_t>(in.U32(at + 8));
  const std::uint32_t bits = in.U16(at + 14);
  const std::uint32_t compression = in.U32(at + 16);
  std::uint32_t colours = in.U32(at + 32);
  if (width <= 0 || width > 256 || double_height <= 0 || double_height % 2 != 0 || double_height / 2 > 256 ||
      compression != 0 || bits != kBitsPerPixel)
    return {};
  const int height = double_height / 2;
  if (colours == 0 || colours > (1u << kBitsPerPixel)) colours = 1u << kBitsPerPixel;

  const std::size_t palette_at = at + header;
  const std::size_t pixels_at = palette_at + colours * 4;
  const std::size_t stride = ((static_cast<std::size_t>(width) * kBitsPerPixel + 31) / 32) * 4;
  const std::size_t mask_stride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
  const std::size_t mask_at = pixels_at + stride * height;
  if (mask_at + mask_stride * height > at + size) return {};

  std::vector<std::uint32_t> palette(colours);
  for (std::uint32_t i = 0; i < colours; ++i) {
    const std::size_t p = palette_at + i * 4;  // blue, green, red, reserved
    palette[i] = 0xFF000000u | in.U8(p + 2) << 16 | in.U8(p + 1) << 8 | in.U8(p);
  }

  Bitmap image{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
  for (int y = 0; y < height; ++y) {
    const std::size_t row = pixels_at + stride * static_cast<std::size_t>(height - 1 - y);
    const std::size_t mask_row = mask_at + mask_stride * static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t byte = in.U8(row + static_cast<std::size_t>(x) / 2);
      const std::uint32_t index = x % 2 == 0 ? byte >> 4 : byte & 0x0F;
      const bool transparent = (in.U8(mask_row + static_cast<std::size_t>(x) / 8) >> (7 - x % 8)) & 1;
      image.pixels[static_cast<std::size_t>(y) * width + x] = transparent              ? 0u
                                                              : index < palette.size() ? palette[index]
                                                                                       : 0xFF000000u;
    }
  }
  return image;
}

}  // namespace

Bitmap DecodeIconFile(std::span<const std::uint8_t> data) {
  const Reader in(data);
  if (!in.Has(0, 6) || in.U16(0) != 0 || in.U16(2) != 1) return {};
  const std::uint32_t count = in.U16(4);
  if (count == 0 || !in.Has(6, count * 16)) return {};

  // The largest image.
  std::uint32_t best = 0;
  std::uint32_t best_area = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t entry = 6 + i * 16;
    const std::uint32_t w = in.U8(entry) ? in.U8(entry) : 256;
    const std::uint32_t h = in.U8(entry + 1) ? in.U8(entry + 1) : 256;
    if (w * h > best_area) {
      best = i;
      best_area = w * h;
    }
  }
  const std::size_t entry = 6 + best * 16;
  return DecodeImage(in, in.U32(entry + 12), in.U32(entry + 8));
}

}  // namespace platform
