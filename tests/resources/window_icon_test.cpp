// The icon renderings compiled in for the window's other sizes: one .ico
// file of uncompressed 32-bit images, each a real picture of its size (not
// the empty stand-in of a size that has not been drawn) and pixel for pixel
// the PNG rendering of that size that the desktop gets.
#include <QImage>
#include <QString>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/icon_file.h"
#include "resources/embedded.h"

namespace {

constexpr int kSizes[] = {16, 48, 64, 128, 256};

class WindowIconTest : public testing::TestWithParam<int> {
 protected:
  static platform::Bitmap Rendering(int size) {
    for (const std::span<const std::uint8_t> image : platform::IconFileImages(WindowIconsFile())) {
      platform::Bitmap bitmap = platform::DecodeIconImage(image);
      if (bitmap.width == size) return bitmap;
    }
    return {};
  }
};

TEST(WindowIconsFileTest, HoldsTheFiveSizesAt32BitsAPixelInOrder) {
  const std::vector<std::span<const std::uint8_t>> images = platform::IconFileImages(WindowIconsFile());
  ASSERT_EQ(images.size(), std::size(kSizes));
  for (std::size_t i = 0; i < images.size(); ++i) {
    ASSERT_GE(images[i].size(), 40u);
    EXPECT_EQ(images[i][14], 32) << "bits per pixel of image " << i;
    EXPECT_EQ(platform::DecodeIconImage(images[i]).width, kSizes[i]);
  }
}

TEST_P(WindowIconTest, IsASquareImageOfItsSizeWithTransparentCorners) {
  const int size = GetParam();
  const platform::Bitmap image = Rendering(size);
  ASSERT_FALSE(image.Empty()) << "not drawn";
  EXPECT_EQ(image.height, size);
  // The drawing sits on nothing: the top corners show whatever is behind it.
  EXPECT_EQ(image.Pixel(0, 0) >> 24, 0u);
  // Something is drawn: the bird's yellow is there.
  bool yellow = false;
  for (const std::uint32_t pixel : image.pixels) yellow = yellow || pixel == 0xFFFFFF00;
  EXPECT_TRUE(yellow);
}

TEST_P(WindowIconTest, IsThePngRenderingPixelForPixel) {
  const int size = GetParam();
  const platform::Bitmap image = Rendering(size);
  ASSERT_FALSE(image.Empty());
  const QString file = QStringLiteral(KOTORINA_RESOURCES_DIR "/kotorina-%1.png").arg(size);
  const QImage png = QImage(file).convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(png.isNull()) << file.toStdString();
  ASSERT_EQ(png.width(), size);
  ASSERT_EQ(png.height(), size);
  int different = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) different += image.Pixel(x, y) != png.pixel(x, y);
  }
  EXPECT_EQ(different, 0) << "run python3 resources/draw_icon.py after changing the design";
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowIconTest, testing::ValuesIn(kSizes),
                         [](const testing::TestParamInfo<int>& info) { return "Size" + std::to_string(info.param); });

}  // namespace
