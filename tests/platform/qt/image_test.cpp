// The picture box as a window built from a description shows it: the sample
// picture in the top-left corner of a 105 x 105 box, the window colour in
// the strips the picture leaves free, and nothing but that colour for a
// picture that cannot be used.
#include "platform/image.h"

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/form.h"
#include "platform/jpeg_image.h"
#include "platform/qt/font.h"
#include "platform/qt/native.h"
#include "tests/lib/sample_pictures.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A colour no pixel of the sample has, so that any pixel of it is the
// window's.
constexpr Rgb kWindowColour{200, 120, 210};

class ImageBox : public ::testing::Test {
 protected:
  void SetUp() override { platform::RegisterJpegImage(); }
  void TearDown() override {
    form_.reset();
    platform::UnregisterJpegImage();
  }

  // A window with one picture box of 105 x 105 holding `picture`.
  TImage* Build(const Bytes& picture) {
    platform::FormDescription form;
    form.name = "Pictures";
    form.window.caption = "pictures";
    form.window.width = 200;
    form.window.height = 200;
    form.window.color = kWindowColour;
    // Laid out for the font it is drawn in: nothing is scaled.
    form.window.font.name = "IPAPGothic";
    form.window.text_height = platform::qt::TextHeight(platform::qt::MakeFont("IPAPGothic", 12));
    platform::ControlDescription image;
    image.name = "Image1";
    image.class_name = "TImage";
    image.width = 105;
    image.height = 105;
    image.picture = picture;
    form.controls = {image};
    form_ = std::make_unique<TForm>(nullptr, form, platform::HandlerTable{}, 96);
    return form_->ControlNamed<TImage>("Image1");
  }

  static QImage Render(TImage* image) {
    QWidget* widget = platform::qt::Widget(*image);
    QImage target(widget->size(), QImage::Format_RGB32);
    target.fill(Qt::black);
    widget->render(&target);
    return target;
  }

  static bool IsWindowColour(const QImage& img, QRect area) {
    const QColor window(kWindowColour.red, kWindowColour.green, kWindowColour.blue);
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        if (img.pixelColor(x, y) != window) {
          ADD_FAILURE() << "pixel " << x << "," << y << " is " << img.pixelColor(x, y).name().toStdString();
          return false;
        }
      }
    }
    return true;
  }

  std::unique_ptr<TForm> form_;
};

TEST_F(ImageBox, ShowsThePictureUnscaledAtTopLeftWithWindowColouredStrips) {
  TImage* image = Build(TagPictureData("TJPEGImage", SampleJpegFile()));
  ASSERT_EQ(image->BoundsRect(), (platform::Rect{0, 0, 105, 105}));
  const QImage shown = Render(image);

  auto* jpeg = dynamic_cast<TJPEGImage*>(image->Picture().Graphic());
  ASSERT_NE(jpeg, nullptr);
  const platform::Bitmap& bitmap = jpeg->Bitmap();
  ASSERT_EQ(bitmap.width, 100);
  ASSERT_EQ(bitmap.height, 100);
  int differing = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) differing += shown.pixel(x, y) != bitmap.Pixel(x, y);
  }
  EXPECT_EQ(differing, 0) << "pixel for pixel the decoded picture";

  EXPECT_TRUE(IsWindowColour(shown, QRect(100, 0, 5, 105))) << "strip on the right";
  EXPECT_TRUE(IsWindowColour(shown, QRect(0, 100, 105, 5))) << "strip below";
}

TEST_F(ImageBox, RepaintsReuseTheDecodedPicture) {
  TImage* image = Build(TagPictureData("TJPEGImage", SampleJpegFile()));
  auto* jpeg = dynamic_cast<TJPEGImage*>(image->Picture().Graphic());
  ASSERT_NE(jpeg, nullptr);
  EXPECT_EQ(jpeg->DecodeCount(), 0) << "not decoded before it is first painted";
  const QImage first = Render(image);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Render(image), first);
  EXPECT_EQ(jpeg->DecodeCount(), 1);
}

TEST_F(ImageBox, UnusablePicturesLeaveTheBoxInTheWindowColourAndTheWindowIsBuilt) {
  const auto sample = SampleJpegFile();
  Bytes no_start(sample.begin(), sample.end());
  no_start[1] ^= 0xFF;
  const std::vector<Bytes> pictures = {
      TagPictureData("TPngImage", sample),
      TagPictureData("TJPEGImage", Bytes(sample.begin(), sample.begin() + sample.size() / 3)),
      TagPictureData("TJPEGImage", no_start),
      Bytes{10, 'T', 'J', 'P'},
      Bytes{},
  };
  for (const Bytes& data : pictures) {
    TImage* image = Build(data);
    EXPECT_TRUE(IsWindowColour(Render(image), QRect(0, 0, 105, 105)));
    EXPECT_TRUE(image->Picture().Empty());
  }
}

TEST_F(ImageBox, LoadingAnotherPictureReplacesTheOneShown) {
  TImage* image = Build(TagPictureData("TJPEGImage", SampleJpegFile()));
  const QColor window(kWindowColour.red, kWindowColour.green, kWindowColour.blue);
  EXPECT_NE(Render(image).pixelColor(50, 62), window);
  image->Picture().LoadFromTaggedData(TagPictureData("TUnknown", SampleJpegFile()));
  EXPECT_TRUE(IsWindowColour(Render(image), QRect(0, 0, 105, 105)));
}

}  // namespace
