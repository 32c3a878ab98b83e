// Reading an .ico file: the sample icon, small icons made here whose every
// pixel is known, and data that is not such an icon.
#include "platform/icon_file.h"

#include <algorithm>
#include <cstdint>
#include <ios>
#include <set>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "tests/lib/sample_pictures.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& b, std::uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// One 4-bit image as an .ico stores it: the header of twice the height, the
// palette as blue, green, red, 0, then the pixels and the mask, both
// bottom-up in rows padded to 32 bits. `indices` and `transparent` are given
// top-down, row by row.
Bytes IconImage(int width, int height, const std::vector<std::uint32_t>& palette, const std::vector<int>& indices,
                const std::vector<bool>& transparent) {
  Bytes b;
  Put32(b, 40);
  Put32(b, width);
  Put32(b, 2 * height);
  Put16(b, 1);  // planes
  Put16(b, 4);  // bits per pixel
  Put32(b, 0);  // no compression
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, static_cast<std::uint32_t>(palette.size()));
  Put32(b, 0);
  for (const std::uint32_t rgb : palette) {
    b.push_back(rgb & 0xFF);
    b.push_back((rgb >> 8) & 0xFF);
    b.push_back((rgb >> 16) & 0xFF);
    b.push_back(0);
  }
  const int stride = (width * 4 + 31) / 32 * 4;
  const int mask_stride = (width + 31) / 32 * 4;
  for (int y = height - 1; y >= 0; --y) {
    Bytes row(stride, 0);
    for (int x = 0; x < width; ++x) row[x / 2] |= indices[y * width + x] << (x % 2 == 0 ? 4 : 0);
    b.insert(b.end(), row.begin(), row.end());
  }
  for (int y = height - 1; y >= 0; --y) {
    Bytes row(mask_stride, 0);
    for (int x = 0; x < width; ++x) row[x / 8] |= transparent[y * width + x] ? 0x80 >> (x % 8) : 0;
    b.insert(b.end(), row.begin(), row.end());
  }
  return b;
}

// One 32-bit image: the header, then the pixels as blue, green, red, alpha
// and the mask, both bottom-up. `pixels` (0xAARRGGBB) and `transparent` are
// given top-down.
Bytes Icon32Image(int width, int height, const std::vector<std::uint32_t>& pixels,
                  const std::vector<bool>& transparent) {
  Bytes b;
  Put32(b, 40);
  Put32(b, width);
  Put32(b, 2 * height);
  Put16(b, 1);
  Put16(b, 32);
  for (int i = 0; i < 6; ++i) Put32(b, 0);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) Put32(b, pixels[y * width + x]);
  }
  const int mask_stride = (width + 31) / 32 * 4;
  for (int y = height - 1; y >= 0; --y) {
    Bytes row(mask_stride, 0);
    for (int x = 0; x < width; ++x) row[x / 8] |= transparent[y * width + x] ? 0x80 >> (x % 8) : 0;
    b.insert(b.end(), row.begin(), row.end());
  }
  return b;
}

struct Image {
  int width;
  int height;
  Bytes data;
};

// An .ico file holding the images in the given order.
Bytes IconFile(const std::vector<Image>& images) {
  Bytes b;
  Put16(b, 0);
  Put16(b, 1);
  Put16(b, static_cast<std::uint32_t>(images.size()));
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
  for (const Image& image : images) {
    b.push_back(static_cast<std::uint8_t>(image.width));
    b.push_back(static_cast<std::uint8_t>(image.height));
    b.push_back(16);
    b.push_back(0);
    Put16(b, 1);
    Put16(b, 4);
    Put32(b, static_cast<std::uint32_t>(image.data.size()));
    Put32(b, offset);
    offset += static_cast<std::uint32_t>(image.data.size());
  }
  for (const Image& image : images) b.insert(b.end(), image.data.begin(), image.data.end());
  return b;
}

TEST(IconFileTest, DecodesEveryPixelTopDownWithItsColourAndMask) {
  // 3 x 2: odd width (a half-used byte), rows that differ, one transparent
  // pixel, colours that tell red from blue.
  const std::vector<std::uint32_t> palette = {0x000000, 0xFF0000, 0x0000FF, 0x00FF00, 0x123456};
  const Bytes file =
      IconFile({{3, 2, IconImage(3, 2, palette, {1, 2, 3, 4, 0, 1}, {false, false, false, false, true, false})}});
  const platform::Bitmap bitmap = platform::DecodeIconFile(file);
  ASSERT_EQ(bitmap.width, 3);
  ASSERT_EQ(bitmap.height, 2);
  EXPECT_EQ(bitmap.pixels, (std::vector<std::uint32_t>{0xFFFF0000, 0xFF0000FF, 0xFF00FF00,  //
                                                       0xFF123456, 0x00000000, 0xFFFF0000}));
}

TEST(IconFileTest, TakesTheLargestImage) {
  const std::vector<std::uint32_t> palette = {0x000000, 0xFFFFFF};
  const Image small{2, 2, IconImage(2, 2, palette, {1, 1, 1, 1}, std::vector<bool>(4, false))};
  const Image large{4, 4, IconImage(4, 4, palette, std::vector<int>(16, 0), std::vector<bool>(16, false))};
  for (const Bytes& file : {IconFile({small, large}), IconFile({large, small})}) {
    const platform::Bitmap bitmap = platform::DecodeIconFile(file);
    EXPECT_EQ(bitmap.width, 4);
    EXPECT_EQ(bitmap.height, 4);
    EXPECT_EQ(bitmap.Pixel(3, 3), 0xFF000000u);
  }
}

TEST(IconFileTest, DecodesA32BitImageWithItsOwnAlpha) {
  // Half-transparent and fully transparent pixels keep their alpha; the
  // mask says nothing where the pixels carry alpha.
  const std::vector<std::uint32_t> pixels = {0xFFFF0000, 0x800000FF, 0x00000000,  //
                                             0xFF123456, 0x40FFFFFF, 0xFF00FF00};
  const Bytes image = Icon32Image(3, 2, pixels, std::vector<bool>(6, true));
  const platform::Bitmap bitmap = platform::DecodeIconImage(image);
  ASSERT_EQ(bitmap.width, 3);
  ASSERT_EQ(bitmap.height, 2);
  EXPECT_EQ(bitmap.pixels, pixels);
  EXPECT_EQ(platform::DecodeIconFile(IconFile({{3, 2, image}})).pixels, pixels);
}

TEST(IconFileTest, A32BitImageWithoutAlphaIsOpaqueButWhereItsMaskIsSet) {
  const Bytes image = Icon32Image(2, 2, {0x00FF0000, 0x000000FF, 0x00123456, 0x00FFFFFF}, {false, true, false, false});
  EXPECT_EQ(platform::DecodeIconImage(image).pixels,
            (std::vector<std::uint32_t>{0xFFFF0000, 0x00000000, 0xFF123456, 0xFFFFFFFF}));
}

TEST(IconFileTest, GivesEveryImageOfTheFileInItsOrder) {
  const std::vector<std::uint32_t> palette = {0x000000, 0xFFFFFF};
  const Image small{2, 2, IconImage(2, 2, palette, {1, 1, 1, 1}, std::vector<bool>(4, false))};
  const Image large{4, 4, Icon32Image(4, 4, std::vector<std::uint32_t>(16, 0xFF00FF00), std::vector<bool>(16, false))};
  const Bytes file = IconFile({large, small});
  const std::vector<std::span<const std::uint8_t>> images = platform::IconFileImages(file);
  ASSERT_EQ(images.size(), 2u);
  EXPECT_TRUE(std::equal(images[0].begin(), images[0].end(), large.data.begin(), large.data.end()));
  EXPECT_TRUE(std::equal(images[1].begin(), images[1].end(), small.data.begin(), small.data.end()));
  EXPECT_EQ(platform::DecodeIconImage(images[0]).Pixel(3, 3), 0xFF00FF00u);
  EXPECT_EQ(platform::DecodeIconImage(images[1]).Pixel(1, 1), 0xFFFFFFFFu);
  // Not an .ico file, or one whose image lies beyond its end: no images.
  EXPECT_TRUE(platform::IconFileImages(Bytes(40, 0xFF)).empty());
  EXPECT_TRUE(platform::IconFileImages(std::span(file.data(), file.size() - 1)).empty());
}

// The standard 16-colour palette.
const std::set<std::uint32_t> kStandardColours = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};

TEST(IconFileTest, DecodesTheSampleIconInStandardColoursWithItsMask) {
  const platform::Bitmap icon = platform::DecodeIconFile(SampleIconFile());
  ASSERT_EQ(icon.width, 32);
  ASSERT_EQ(icon.height, 32);
  ASSERT_EQ(icon.pixels.size(), 32u * 32u);
  int transparent = 0;
  int opaque = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const std::uint32_t pixel = icon.Pixel(x, y);
      if (pixel >> 24 == 0) {
        ++transparent;
        EXPECT_EQ(pixel, 0u) << x << "," << y;
      } else {
        ++opaque;
        EXPECT_TRUE(kStandardColours.count(pixel)) << x << "," << y << " " << std::hex << pixel;
      }
    }
  }
  EXPECT_GT(transparent, 0) << "the mask is used";
  EXPECT_GT(opaque, 32 * 32 / 3);
}

TEST(IconFileTest, MalformedDataGivesNoImage) {
  const auto sample = SampleIconFile();
  const Bytes bytes(sample.begin(), sample.end());
  ASSERT_EQ(bytes.size(), 6u + 16u + 744u);
  // Every truncation fails cleanly.
  for (std::size_t length : {0u, 5u, 21u, 22u, 61u, 700u, 765u}) {
    EXPECT_TRUE(platform::DecodeIconFile(std::span(bytes.data(), length)).Empty()) << length;
  }
  const struct {
    const char* name;
    std::size_t at;
    std::uint8_t value;
  } patches[] = {
      {"image offset beyond the file", 18, 0xFF},
      {"image size beyond the file", 16, 0xFF},
      {"no images", 4, 0},
      {"a cursor, not an icon", 2, 2},
      {"reserved word set", 0, 1},
      {"header too short", 22, 12},
      {"8 bits per pixel", 22 + 14, 8},
      {"compressed", 22 + 16, 1},
      {"width zero", 22 + 4, 0},
      {"width negative", 22 + 7, 0x80},
      {"odd double height", 22 + 8, 63},
      {"height beyond 256", 22 + 9, 0x10},
  };
  for (const auto& patch : patches) {
    Bytes broken = bytes;
    broken[patch.at] = patch.value;
    EXPECT_TRUE(platform::DecodeIconFile(broken).Empty()) << patch.name;
  }
  // A palette claiming more than 16 colours is read as 16, not beyond.
  Bytes many_colours = bytes;
  many_colours[22 + 32] = 0xFF;
  EXPECT_EQ(platform::DecodeIconFile(many_colours).width, 32);
  // Not an icon at all.
  EXPECT_TRUE(platform::DecodeIconFile(Bytes(766, 0xFF)).Empty());
}

}  // namespace
