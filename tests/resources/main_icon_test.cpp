// The icon file the program carries: one 32 x 32 image of 16 colours from
// the standard palette, with a transparency mask, 744 bytes, read here
// straight from its bytes.
#include <cstdint>
#include <ios>
#include <set>
#include <span>

#include <gtest/gtest.h>

#include "resources/embedded.h"

namespace {

std::uint32_t Le16(std::span<const std::uint8_t> b, std::size_t at) { return b[at] | b[at + 1] << 8; }
std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at) { return Le16(b, at) | Le16(b, at + 2) << 16; }

// The standard 16-colour palette, as 0xRRGGBB.
const std::set<std::uint32_t> kStandardColours = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                                  0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                                  0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

constexpr std::size_t kImageAt = 6 + 16;
constexpr std::size_t kImageSize = 744;
constexpr std::size_t kPaletteAt = kImageAt + 40;
constexpr std::size_t kPixelsAt = kPaletteAt + 16 * 4;
constexpr std::size_t kMaskAt = kPixelsAt + 32 * 32 / 2;

TEST(MainIconTest, IsOneIconOf32By32In16ColoursOf744Bytes) {
  const auto file = MainIconFile();
  ASSERT_EQ(file.size(), kImageAt + kImageSize);
  EXPECT_EQ(Le16(file, 0), 0u);
  EXPECT_EQ(Le16(file, 2), 1u) << "an icon, not a cursor";
  EXPECT_EQ(Le16(file, 4), 1u) << "one image";
  // The directory entry.
  EXPECT_EQ(file[6], 32);
  EXPECT_EQ(file[7], 32);
  EXPECT_EQ(file[8], 16) << "colours";
  EXPECT_EQ(Le16(file, 12), 4u) << "bits per pixel";
  EXPECT_EQ(Le32(file, 14), kImageSize);
  EXPECT_EQ(Le32(file, 18), kImageAt);
  // The image: a bitmap of twice the height, colours and mask, uncompressed.
  EXPECT_EQ(Le32(file, kImageAt), 40u);
  EXPECT_EQ(Le32(file, kImageAt + 4), 32u);
  EXPECT_EQ(Le32(file, kImageAt + 8), 64u);
  EXPECT_EQ(Le16(file, kImageAt + 14), 4u);
  EXPECT_EQ(Le32(file, kImageAt + 16), 0u);
  // Colours, pixels and mask fill the 744 bytes exactly.
  EXPECT_EQ(kMaskAt + 32 * 4, kImageAt + kImageSize);
}

TEST(MainIconTest, DrawsInTheStandardColoursAndUsesItsMask) {
  const auto file = MainIconFile();
  ASSERT_EQ(file.size(), kImageAt + kImageSize);
  for (int i = 0; i < 16; ++i) {
    const std::size_t at = kPaletteAt + 4 * i;  // blue, green, red, 0
    const std::uint32_t rgb = file[at + 2] << 16 | file[at + 1] << 8 | file[at];
    EXPECT_TRUE(kStandardColours.count(rgb)) << "palette entry " << i << " is " << std::hex << rgb;
  }
  int transparent = 0;
  for (std::size_t at = kMaskAt; at < kMaskAt + 32 * 4; ++at) {
    for (int bit = 0; bit < 8; ++bit) transparent += file[at] >> bit & 1;
  }
  EXPECT_GT(transparent, 0) << "the mask is used";
  EXPECT_LT(transparent, 32 * 32 * 2 / 3) << "most of the icon is drawn";
}

}  // namespace
