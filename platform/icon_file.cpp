#include "platform/icon_file.h"

#include <bit>
#include <cstring>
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
  void Copy(void* to, std::size_t at, std::size_t length) const { std::memcpy(to, data_.data() + at, length); }

 private:
  std::span<const std::uint8_t> data_;
};

// Where the parts of one image lie: a BITMAPINFOHEADER of twice the height
// (colours and mask), for 4 bits a pixel a palette of up to 16 colours, the
// pixels and the 1-bit mask, both stored bottom-up in rows padded to 32
// bits.
struct Layout {
  int width = 0;
  int height = 0;
  std::uint32_t bits = 0;
  std::size_t palette_at = 0;
  std::uint32_t colours = 0;
  std::size_t pixels_at = 0;
  std::size_t stride = 0;
  std::size_t mask_at = 0;
  std::size_t mask_stride = 0;
};

// The image's layout; width 0 for data that is no such image.
Layout ImageLayout(const Reader& in, std::size_t at, std::size_t size) {
  if (size < 40 || !in.Has(at, size) || in.U32(at) < 40) return {};
  const std::size_t header = in.U32(at);
  const auto width = static_cast<std::int32_t>(in.U32(at + 4));
  const auto double_height = static_cast<std::int32_t>(in.U32(at + 8));
  const std::uint32_t bits = in.U16(at + 14);
  const std::uint32_t compression = in.U32(at + 16);
  std::uint32_t colours = in.U32(at + 32);
  if (width <= 0 || width > 256 || double_height <= 0 || double_height % 2 != 0 || double_height / 2 > 256 ||
      compression != 0 || (bits != 4 && bits != 32))
    return {};
  if (bits == 32) colours = 0;
  if (bits == 4 && (colours == 0 || colours > 16)) colours = 16;

  Layout layout{
      .width = width, .height = double_height / 2, .bits = bits, .palette_at = at + header, .colours = colours};
  layout.pixels_at = layout.palette_at + colours * 4;
  layout.stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
  layout.mask_stride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
  layout.mask_at = layout.pixels_at + layout.stride * layout.height;
  if (layout.mask_at + layout.mask_stride * layout.height > at + size) return {};
  return layout;
}

bool Transparent(const Reader& in, const Layout& layout, int x, int y) {
  const std::size_t mask_row = layout.mask_at + layout.mask_stride * static_cast<std::size_t>(layout.height - 1 - y);
  return (in.U8(mask_row + static_cast<std::size_t>(x) / 8) >> (7 - x % 8)) & 1;
}

// Writes the image's pixels, top-down, to `out` (width x height of them).
void Fill(const Reader& in, const Layout& layout, std::uint32_t* out) {
  const int width = layout.width, height = layout.height;
  std::uint32_t palette[16];
  for (std::uint32_t i = 0; i < layout.colours; ++i) {
    const std::size_t p = layout.palette_at + i * 4;  // blue, green, red, reserved
    palette[i] = 0xFF000000u | in.U8(p + 2) << 16 | in.U8(p + 1) << 8 | in.U8(p);
  }
  std::uint32_t alpha = 0;
  for (int y = 0; y < height; ++y, out += width) {
    const std::size_t row = layout.pixels_at + layout.stride * static_cast<std::size_t>(height - 1 - y);
    if (layout.bits == 32) {
      // Blue, green, red, alpha: the pixel as it stands, little-endian.
      if constexpr (std::endian::native == std::endian::little) {
        in.Copy(out, row, static_cast<std::size_t>(width) * 4);
      } else {
        for (int x = 0; x < width; ++x) out[x] = in.U32(row + static_cast<std::size_t>(x) * 4);
      }
      for (int x = 0; x < width; ++x) alpha |= out[x];
      continue;
    }
    for (int x = 0; x < width; ++x) {
      const std::uint32_t byte = in.U8(row + static_cast<std::size_t>(x) / 2);
      const std::uint32_t index = x % 2 == 0 ? byte >> 4 : byte & 0x0F;
      out[x] = Transparent(in, layout, x, y) ? 0u : index < layout.colours ? palette[index] : 0xFF000000u;
    }
  }
  if (layout.bits == 32 && alpha >> 24 == 0) {
    // An image of the time before alpha: opaque but where the mask is set.
    out -= static_cast<std::size_t>(width) * height;
    for (int y = 0; y < height; ++y, out += width) {
      for (int x = 0; x < width; ++x) out[x] = Transparent(in, layout, x, y) ? 0u : out[x] | 0xFF000000u;
    }
  }
}

Bitmap DecodeImage(const Reader& in, std::size_t at, std::size_t size) {
  const Layout layout = ImageLayout(in, at, size);
  if (layout.width == 0) return {};
  Bitmap image{layout.width, layout.height,
               std::vector<std::uint32_t>(static_cast<std::size_t>(layout.width) * layout.height)};
  Fill(in, layout, image.pixels.data());
  return image;
}

// The directory of an .ico file: how many images, or 0 if it is none.
std::uint32_t ImageCount(const Reader& in) {
  if (!in.Has(0, 6) || in.U16(0) != 0 || in.U16(2) != 1) return 0;
  const std::uint32_t count = in.U16(4);
  return in.Has(6, count * 16) ? count : 0;
}

}  // namespace

Bitmap DecodeIconFile(std::span<const std::uint8_t> data) {
  const Reader in(data);
  const std::uint32_t count = ImageCount(in);
  if (count == 0) return {};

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

std::vector<std::span<const std::uint8_t>> IconFileImages(std::span<const std::uint8_t> data) {
  const Reader in(data);
  const std::uint32_t count = ImageCount(in);
  std::vector<std::span<const std::uint8_t>> images;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t entry = 6 + i * 16;
    const std::size_t size = in.U32(entry + 8), offset = in.U32(entry + 12);
    if (!in.Has(offset, size)) return {};
    images.push_back(data.subspan(offset, size));
  }
  return images;
}

Bitmap DecodeIconImage(std::span<const std::uint8_t> image) { return DecodeImage(Reader(image), 0, image.size()); }

std::size_t IconImagePixels(std::span<const std::uint8_t> image) {
  const Layout layout = ImageLayout(Reader(image), 0, image.size());
  return static_cast<std::size_t>(layout.width) * layout.height;
}

bool AppendIconImage(std::span<const std::uint8_t> image, std::vector<std::uint32_t>& out) {
  const Reader in(image);
  const Layout layout = ImageLayout(in, 0, image.size());
  if (layout.width == 0) return false;
  const std::size_t at = out.size();
  out.resize(at + 2 + static_cast<std::size_t>(layout.width) * layout.height);
  out[at] = static_cast<std::uint32_t>(layout.width);
  out[at + 1] = static_cast<std::uint32_t>(layout.height);
  Fill(in, layout, out.data() + at + 2);
  return true;
}

}  // namespace platform
