// The icon renderings compiled in for the window's other sizes: each one a
// real picture of the size it is named for, not the empty stand-in the
// build uses for a size that has not been drawn.
#include <QImage>
#include <span>

#include <gtest/gtest.h>

#include "resources/embedded.h"

namespace {

struct Rendering {
  int size;
  std::span<const std::uint8_t> (*file)();
};

class WindowIconTest : public testing::TestWithParam<Rendering> {};

TEST_P(WindowIconTest, IsASquarePngOfItsSizeWithTransparentCorners) {
  const auto file = GetParam().file();
  ASSERT_FALSE(file.empty()) << "not drawn";
  const QImage image = QImage::fromData(file.data(), static_cast<int>(file.size()), "PNG");
  ASSERT_FALSE(image.isNull());
  const int size = GetParam().size;
  EXPECT_EQ(image.size(), QSize(size, size));
  ASSERT_TRUE(image.hasAlphaChannel());
  // The drawing sits on nothing: the top corners show whatever is behind it.
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
  // Something is drawn: the bird's yellow is there.
  bool yellow = false;
  for (int y = 0; y < size && !yellow; ++y)
    for (int x = 0; x < size && !yellow; ++x) yellow = image.pixel(x, y) == 0xFFFFFF00;
  EXPECT_TRUE(yellow);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowIconTest,
                         testing::Values(Rendering{16, WindowIcon16Png}, Rendering{48, WindowIcon48Png},
                                         Rendering{64, WindowIcon64Png}, Rendering{128, WindowIcon128Png},
                                         Rendering{256, WindowIcon256Png}),
                         [](const testing::TestParamInfo<Rendering>& info) {
                           return "Size" + std::to_string(info.param.size);
                         });

}  // namespace
