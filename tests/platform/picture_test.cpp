// TPicture: the tagged form, the registry of graphic classes by name, and the
// JPEG graphic decoding once, and only when its bitmap is first asked for.
#include "platform/picture.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/jpeg_image.h"
#include "tests/lib/sample_pictures.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes TaggedSample() { return TagPictureData("TJPEGImage", SampleJpegFile()); }

// A graphic of the test's own that takes any bytes but "bad".
class TTestGraphic : public TGraphic {
 public:
  bool LoadFromBytes(std::span<const std::uint8_t> bytes) noexcept override {
    bytes_.assign(bytes.begin(), bytes.end());
    return bytes_ != Bytes{'b', 'a', 'd'};
  }
  bool Empty() const noexcept override { return bytes_.empty(); }
  int Width() const noexcept override { return static_cast<int>(bytes_.size()); }
  int Height() const noexcept override { return 1; }
  const platform::Bitmap& Bitmap() noexcept override { return bitmap_; }

 private:
  Bytes bytes_;
  platform::Bitmap bitmap_;
};

// Each test starts with the JPEG class registered, as at start-up, and
// leaves the registry empty again.
class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::RegisterJpegImage(); }
  void TearDown() override {
    for (const std::string& name : TPicture::RegisteredGraphicClasses()) TPicture::UnregisterGraphicClass(name);
  }
};

TEST(TagPictureData, WritesLengthByteNameLittleEndianCountAndBytes) {
  const Bytes bytes = {0xAA, 0xBB, 0xCC};
  const Bytes tagged = TagPictureData("TJPEGImage", bytes);
  const Bytes expected = {10, 'T', 'J', 'P', 'E', 'G', 'I', 'm', 'a', 'g', 'e', 3, 0, 0, 0, 0xAA, 0xBB, 0xCC};
  EXPECT_EQ(tagged, expected);

  const Bytes sample = TaggedSample();
  const std::size_t n = SampleJpegFile().size();
  ASSERT_GT(n, 256u);
  EXPECT_EQ(sample[11], n & 0xFF);
  EXPECT_EQ(sample[12], (n >> 8) & 0xFF);
  EXPECT_EQ(sample[13], (n >> 16) & 0xFF);
  EXPECT_EQ(sample[14], 0);
  EXPECT_EQ(sample.size(), 15 + n);

  EXPECT_EQ(TagPictureData(std::string(255, 'T'), bytes).size(), 1 + 255 + 4 + 3u);
  EXPECT_THROW(TagPictureData(std::string(256, 'T'), bytes), std::length_error);
}

TEST_F(PictureTest, RegistersTheJpegClassOnceUnderItsName) {
  EXPECT_EQ(TPicture::RegisteredGraphicClasses(), std::vector<std::string>{"TJPEGImage"});
  platform::RegisterJpegImage();
  EXPECT_EQ(TPicture::RegisteredGraphicClasses(), std::vector<std::string>{"TJPEGImage"})
      << "registering again lists nothing twice";
  TPicture picture;
  ASSERT_TRUE(picture.LoadFromTaggedData(TaggedSample()));
  EXPECT_NE(dynamic_cast<TJPEGImage*>(picture.Graphic()), nullptr);
}

TEST_F(PictureTest, PicksTheGraphicClassByItsExactName) {
  TPicture::RegisterGraphicClass("TTestGraphic", [] { return std::make_unique<TTestGraphic>(); });
  EXPECT_EQ(TPicture::RegisteredGraphicClasses(), (std::vector<std::string>{"TJPEGImage", "TTestGraphic"}));

  TPicture picture;
  ASSERT_TRUE(picture.LoadFromTaggedData(TagPictureData("TTestGraphic", Bytes{1, 2, 3, 4})));
  EXPECT_NE(dynamic_cast<TTestGraphic*>(picture.Graphic()), nullptr);
  EXPECT_EQ(picture.Width(), 4);
  ASSERT_TRUE(picture.LoadFromTaggedData(TaggedSample()));
  EXPECT_NE(dynamic_cast<TJPEGImage*>(picture.Graphic()), nullptr);
  EXPECT_FALSE(picture.LoadFromTaggedData(TagPictureData("TTESTGRAPHIC", Bytes{1})));
  EXPECT_FALSE(picture.LoadFromTaggedData(TagPictureData("TTestGraphi", Bytes{1})));

  // Registering a name again replaces its factory, in its old place.
  TPicture::RegisterGraphicClass("TJPEGImage", [] { return std::make_unique<TTestGraphic>(); });
  EXPECT_EQ(TPicture::RegisteredGraphicClasses(), (std::vector<std::string>{"TJPEGImage", "TTestGraphic"}));
  ASSERT_TRUE(picture.LoadFromTaggedData(TaggedSample()));
  EXPECT_NE(dynamic_cast<TTestGraphic*>(picture.Graphic()), nullptr);
}

TEST_F(PictureTest, UnregisteringRemovesTheClassButNotLoadedPictures) {
  TPicture loaded;
  ASSERT_TRUE(loaded.LoadFromTaggedData(TaggedSample()));

  platform::UnregisterJpegImage();
  EXPECT_TRUE(TPicture::RegisteredGraphicClasses().empty());
  TPicture later;
  EXPECT_FALSE(later.LoadFromTaggedData(TaggedSample()));
  EXPECT_TRUE(later.Empty());
  EXPECT_EQ(later.Graphic(), nullptr);

  EXPECT_FALSE(loaded.Empty());
  EXPECT_EQ(loaded.Width(), 100);
  EXPECT_EQ(loaded.Graphic()->Bitmap().width, 100) << "and it still draws";
}

TEST_F(PictureTest, LoadsTheTaggedSample) {
  TPicture picture;
  ASSERT_TRUE(picture.LoadFromTaggedData(TaggedSample()));
  EXPECT_FALSE(picture.Empty());
  EXPECT_EQ(picture.Width(), 100);
  EXPECT_EQ(picture.Height(), 100);
  auto* jpeg = dynamic_cast<TJPEGImage*>(picture.Graphic());
  ASSERT_NE(jpeg, nullptr);
  EXPECT_TRUE(std::ranges::equal(jpeg->Bytes(), SampleJpegFile()));

  Bytes trailing = TaggedSample();
  trailing.push_back(0x00);
  EXPECT_TRUE(picture.LoadFromTaggedData(trailing)) << "bytes after the picture are ignored";
  EXPECT_EQ(jpeg->Bytes().size(), SampleJpegFile().size());
}

TEST_F(PictureTest, UnusableTaggedDataLeavesThePictureEmpty) {
  TPicture::RegisterGraphicClass("TTestGraphic", [] { return std::make_unique<TTestGraphic>(); });
  TPicture::RegisterGraphicClass("TNullGraphic", [] { return std::unique_ptr<TGraphic>(); });
  TPicture::RegisterGraphicClass("TFailingGraphic", []() -> std::unique_ptr<TGraphic> { throw std::bad_alloc(); });
  TPicture::RegisterGraphicClass("TNoFactory", nullptr);
  const Bytes sample = TaggedSample();
  auto with = [&](auto change) {
    Bytes b = sample;
    change(b);
    return b;
  };
  const struct {
    const char* name;
    Bytes data;
  } cases[] = {
      {"nothing", {}},
      {"empty class name", with([](Bytes& b) { b[0] = 0; })},
      {"name cut short", Bytes(sample.begin(), sample.begin() + 6)},
      {"count cut short", Bytes(sample.begin(), sample.begin() + 13)},
      {"count one beyond the data", Bytes(sample.begin(), sample.end() - 1)},
      {"count 0xFFFFFFFF", with([](Bytes& b) { b[11] = b[12] = b[13] = b[14] = 0xFF; })},
      {"unregistered class", TagPictureData("TGIFImage", SampleJpegFile())},
      {"class name in other case", TagPictureData("TJpegImage", SampleJpegFile())},
      {"name length beyond the name", with([](Bytes& b) { b[0] = 11; })},
      {"registered class, no picture", TagPictureData("TJPEGImage", {})},
      {"registered class, garbage", TagPictureData("TJPEGImage", Bytes(500, 0x42))},
      {"the graphic refuses its bytes", TagPictureData("TTestGraphic", Bytes{'b', 'a', 'd'})},
      {"the factory makes nothing", TagPictureData("TNullGraphic", SampleJpegFile())},
      {"the factory fails", TagPictureData("TFailingGraphic", SampleJpegFile())},
      {"no factory", TagPictureData("TNoFactory", SampleJpegFile())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TPicture picture;
    ASSERT_TRUE(picture.LoadFromTaggedData(sample));
    EXPECT_FALSE(picture.LoadFromTaggedData(c.data)) << "replaces the picture held before";
    EXPECT_TRUE(picture.Empty());
    EXPECT_EQ(picture.Graphic(), nullptr);
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(picture.Height(), 0);
  }
}

TEST_F(PictureTest, DecodesWhenFirstDrawnAndReusesTheBitmap) {
  TPicture picture;
  ASSERT_TRUE(picture.LoadFromTaggedData(TaggedSample()));
  auto& jpeg = dynamic_cast<TJPEGImage&>(*picture.Graphic());
  EXPECT_EQ(jpeg.DecodeCount(), 0) << "loading reads only the headers";

  const platform::Bitmap& first = jpeg.Bitmap();
  EXPECT_EQ(jpeg.DecodeCount(), 1);
  ASSERT_EQ(first.width, 100);
  ASSERT_EQ(first.height, 100);
  const std::uint32_t* pixels = first.pixels.data();
  for (int i = 0; i < 5; ++i) {
    const platform::Bitmap& again = jpeg.Bitmap();
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.pixels.data(), pixels) << "the same bitmap, not a fresh decode";
  }
  EXPECT_EQ(jpeg.DecodeCount(), 1);

  // Loading other bytes starts over: decoded again when next drawn.
  ASSERT_TRUE(jpeg.LoadFromBytes(SampleJpegFile()));
  EXPECT_EQ(jpeg.DecodeCount(), 0);
  EXPECT_EQ(jpeg.Bitmap().width, 100);
  EXPECT_EQ(jpeg.DecodeCount(), 1);
}

TEST_F(PictureTest, DamageFoundWhenFirstDrawnEmptiesThePictureForGood) {
  // Headers intact, the data cut off in the middle of the scan: loading
  // succeeds, drawing finds the damage.
  const auto sample = SampleJpegFile();
  const Bytes cut(sample.begin(), sample.begin() + sample.size() / 2);
  TPicture picture;
  ASSERT_TRUE(picture.LoadFromTaggedData(TagPictureData("TJPEGImage", cut)));
  EXPECT_EQ(picture.Width(), 100);

  auto* jpeg = dynamic_cast<TJPEGImage*>(picture.Graphic());
  ASSERT_NE(jpeg, nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(jpeg->Bitmap().Empty());
  EXPECT_EQ(jpeg->DecodeCount(), 1) << "a failed decoding is not retried on every repaint";
  EXPECT_TRUE(picture.Empty());
  EXPECT_EQ(picture.Width(), 0);
  EXPECT_EQ(picture.Height(), 0);
}

}  // namespace
