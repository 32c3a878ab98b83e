// The picture the program hands the taskbar, Alt+Tab and Task View for its
// one entry (the window manager's iconic thumbnail and live preview). Wine
// has no window manager of that kind to ask for it, so what is tested is
// the picture that would be handed over: the main window's client area as
// the window draws it, its controls included, whether the window shows or
// not; the thumbnail within the size asked for, with the window's
// proportions; every pixel opaque.
#include "platform/win32/taskbar_preview.h"

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/form.h"
#include "platform/win32/native.h"
#include "tests/platform/small_form.h"
#include "tests/platform/win32/gui_test_support.h"

namespace {

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
  std::uint32_t At(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
};

// The bitmap's pixels; deletes it.
Pixels Take(HBITMAP bitmap) {
  Pixels pixels;
  DIBSECTION section{};
  if (bitmap == nullptr || GetObjectW(bitmap, sizeof section, &section) != sizeof section) return pixels;
  pixels.width = section.dsBm.bmWidth;
  pixels.height = section.dsBm.bmHeight;
  EXPECT_EQ(section.dsBm.bmBitsPixel, 32);
  const auto* bits = static_cast<const std::uint32_t*>(section.dsBm.bmBits);
  pixels.argb.assign(bits, bits + static_cast<std::size_t>(pixels.width) * pixels.height);
  DeleteObject(bitmap);
  return pixels;
}

std::uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

class TaskbarPreview : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<TForm>(nullptr, small_form::Description(), small_form::IgnoreGo(), 96);
    form_->Show();
    test_support::Pump(50);
  }
  HWND Window() const { return platform::win32::Window(*form_); }
  SIZE Client() const {
    RECT r{};
    GetClientRect(Window(), &r);
    return {r.right, r.bottom};
  }
  std::unique_ptr<TForm> form_;
};

TEST_F(TaskbarPreview, TheLivePreviewIsTheClientAreaAsTheWindowDrawsIt) {
  const Pixels preview = Take(platform::win32::TaskbarLivePreview(Window(), Window()).bitmap);
  const SIZE client = Client();
  ASSERT_EQ(preview.width, client.cx);
  ASSERT_EQ(preview.height, client.cy);
  // Compared with the screen where nothing blinks: outside the control
  // that has the focus, whose caret comes and goes.
  RECT focused{};
  if (HWND focus = GetFocus(); focus != nullptr && GetParent(focus) == Window()) {
    GetWindowRect(focus, &focused);
    MapWindowPoints(nullptr, Window(), reinterpret_cast<POINT*>(&focused), 2);
  }
  int compared = 0;
  for (int y = 0; y < preview.height; y += 3) {
    for (int x = 0; x < preview.width; x += 3) {
      if (PtInRect(&focused, {x, y})) continue;
      ++compared;
      ASSERT_EQ(preview.At(x, y) & 0xFFFFFFu, Rgb(test_support::PixelAt(Window(), x, y))) << "at " << x << "," << y;
      ASSERT_EQ(preview.At(x, y) >> 24, 0xFFu) << "opaque";
    }
  }
  EXPECT_GT(compared, 0);
  // The controls are in it: the button's face differs from the window's
  // margin somewhere inside it.
  const platform::Rect go = form_->FindControl("Go")->BoundsRect();
  const int border = form_->BorderWidth();
  bool button_drawn = false;
  for (int x = go.left; x < go.Right() && !button_drawn; ++x) {
    button_drawn = preview.At(border + x, border + go.top + go.height / 2) != preview.At(1, 1);
  }
  EXPECT_TRUE(button_drawn);
}

TEST_F(TaskbarPreview, TheProgramMinimizedStillHandsOverTheWindowsPicture) {
  // As the window looks without the focus, which it loses as it hides.
  SetFocus(nullptr);
  test_support::Pump(20);
  const Pixels shown = Take(platform::win32::TaskbarThumbnail(Window(), {4000, 4000}));
  ShowWindow(Window(), SW_HIDE);
  const Pixels hidden = Take(platform::win32::TaskbarThumbnail(Window(), {4000, 4000}));
  EXPECT_EQ(hidden.width, shown.width);
  EXPECT_EQ(hidden.height, shown.height);
  EXPECT_TRUE(hidden.argb == shown.argb) << "the hidden window's picture differs from the shown one's";
}

TEST_F(TaskbarPreview, TheThumbnailFitsTheSizeAskedForWithTheWindowsProportions) {
  const SIZE client = Client();
  const struct {
    SIZE most;
  } cases[] = {{{200, 120}}, {{120, 200}}, {{client.cx / 3, client.cy}}, {{4000, 4000}}, {{1, 1}}};
  for (const auto& c : cases) {
    const Pixels thumbnail = Take(platform::win32::TaskbarThumbnail(Window(), c.most));
    ASSERT_GT(thumbnail.width, 0);
    EXPECT_LE(thumbnail.width, std::min(c.most.cx, client.cx));
    EXPECT_LE(thumbnail.height, std::min(c.most.cy, client.cy));
    // One side as large as allowed; the other in proportion, to a pixel.
    EXPECT_TRUE(thumbnail.width == std::min(c.most.cx, client.cx) || thumbnail.height == std::min(c.most.cy, client.cy))
        << c.most.cx << "x" << c.most.cy;
    EXPECT_LE(std::abs(thumbnail.width * client.cy - thumbnail.height * client.cx), std::max(client.cx, client.cy))
        << c.most.cx << "x" << c.most.cy;
    for (std::uint32_t pixel : thumbnail.argb) ASSERT_EQ(pixel >> 24, 0xFFu) << "opaque";
  }
}

TEST(TaskbarPreviewWithoutWindow, HandsOverNothing) {
  EXPECT_EQ(platform::win32::TaskbarThumbnail(nullptr, {200, 120}), nullptr);
  EXPECT_EQ(platform::win32::TaskbarLivePreview(nullptr, nullptr).bitmap, nullptr);
}

}  // namespace
