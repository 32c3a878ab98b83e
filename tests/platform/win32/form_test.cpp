// The form on the Win32 port, where its windows show what the shared tests
// (tests/platform/form_*_test.cpp) cannot: a left press that selects nothing
// and a field left behind that shows no selection, the size fitted to the
// controls and no other, the font at each density, the painting order, and
// the palette for screens of 256 colours or fewer. Clicks come through
// SendInput.
#include "platform/form.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/edit.h"
#include "platform/form_layout.h"
#include "platform/image.h"
#include "platform/jpeg_image.h"
#include "platform/label.h"
#include "platform/picture.h"
#include "platform/win32/font.h"
#include "platform/win32/native.h"
#include "platform/win32/palette.h"
#include "tests/lib/sample_pictures.h"
#include "tests/platform/port_driver.h"
#include "tests/platform/small_form.h"
#include "tests/platform/win32/gui_test_support.h"

namespace {

using platform::FormDescription;
using platform::Rect;

HFONT SmallFormFont(int pixels = 12) { return platform::win32::CreateWindowFont("IPAPGothic", pixels); }

int TextWidth(const std::wstring& text) {
  HFONT font = SmallFormFont();
  const int width = platform::win32::TextSize(font, text).cx;
  DeleteObject(font);
  return width;
}

HWND Window(const TControl* control) { return platform::win32::Window(*control); }
HWND Window(const TForm& form) { return platform::win32::Window(form); }

RECT ClientRect(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return r;
}

class SmallFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<TForm>(nullptr, small_form::Description(), small_form::IgnoreGo(), 96);
    form_->Show();
    ASSERT_TRUE(test_support::BringToFront(Window()));
  }

  HWND Window() const { return ::Window(*form_); }
  TEdit* First() const { return form_->ControlNamed<TEdit>("First"); }
  TEdit* Second() const { return form_->ControlNamed<TEdit>("Second"); }

  std::unique_ptr<TForm> form_;
};

TEST_F(SmallFormTest, ALeftPressPlacesTheCaretAndSelectsNothing) {
  const Rect second = Second()->BoundsRect();
  test_support::LeftClick(Window(), 5 + second.Right() - 4, 5 + second.top + second.height / 2);
  ASSERT_TRUE(Second()->Focused());
  EXPECT_EQ(Second()->SelectedText(), "");
  // Left behind, the first field keeps its selection but shows none of it.
  EXPECT_EQ(GetWindowLongW(::Window(First()), GWL_STYLE) & ES_NOHIDESEL, 0);
}

TEST_F(SmallFormTest, TheLabelsSizeComesFromItsCaptionAndTheWindowGrowsWithIt) {
  auto* label = form_->ControlNamed<TLabel>("Caption");
  const int height = port_driver::TextExtent(*form_, "Caption").height;
  // The controls were moved left by 10, to the corner.
  EXPECT_EQ(label->BoundsRect(), (Rect{70, 4, TextWidth(L"Caption"), height}));
  const int width_before = port_driver::ControlArea(*form_).width;

  const std::string longer(40, 'W');
  label->SetCaption(longer);
  const int label_width = TextWidth(std::wstring(40, L'W'));
  EXPECT_EQ(port_driver::Caption(*label), longer);
  EXPECT_EQ(label->BoundsRect(), (Rect{70, 4, label_width, height}));
  ASSERT_GT(70 + label_width, width_before);
  EXPECT_EQ(port_driver::ControlArea(*form_), (Rect{5, 5, 70 + label_width, 55}));
  const RECT client = ClientRect(Window());
  EXPECT_EQ(client.right, 70 + label_width + 10);
  EXPECT_EQ(client.bottom, 55 + 10);
}

TEST_F(SmallFormTest, NoOtherSizeIsTakenMaximisedDraggedOrAskedFor) {
  const Rect fixed = port_driver::BoundsRect(*form_);
  // Asked for another size, as a window manager or a drag of the frame asks.
  SetWindowPos(Window(), nullptr, 0, 0, fixed.width + 100, fixed.height + 50, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(port_driver::BoundsRect(*form_).Extent(), fixed.Extent());
  MINMAXINFO limits{};
  SendMessageW(Window(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(limits.ptMinTrackSize.x, fixed.width);
  EXPECT_EQ(limits.ptMaxTrackSize.y, fixed.height);
  form_->SetState(platform::WindowState::kMaximized);
  EXPECT_EQ(form_->State(), platform::WindowState::kMaximized);
  EXPECT_TRUE(IsZoomed(Window()));
  EXPECT_EQ(port_driver::BoundsRect(*form_).Extent(), fixed.Extent()) << "maximised, it keeps its size";
  form_->SetState(platform::WindowState::kNormal);
  EXPECT_EQ(form_->State(), platform::WindowState::kNormal);
  EXPECT_EQ(port_driver::BoundsRect(*form_), fixed);
}

TEST(FormBuilder, ShiftsControlsToTheCornerAndFitsTheWindowAroundThem) {
  const TForm form(nullptr, small_form::Description(), small_form::IgnoreGo(), 96);
  // The extents began at x = 10: everything moved left by 10, nothing scaled.
  HFONT font = SmallFormFont();
  const int edit_height = platform::EditHeight(platform::win32::TextSize(font, L"").cy);
  DeleteObject(font);
  EXPECT_EQ(form.FindControl("First")->BoundsRect(), (Rect{0, 0, 60, edit_height}));
  EXPECT_EQ(form.FindControl("Go")->BoundsRect(), (Rect{70, 30, 70, 25}));
  EXPECT_EQ(form.BorderWidth(), 5);
  EXPECT_EQ(port_driver::ControlArea(form), (Rect{5, 5, 140, 55}));
  const RECT client = ClientRect(Window(form));
  EXPECT_EQ(client.right, 140 + 10);
  EXPECT_EQ(client.bottom, 55 + 10);
  // The frame stands where the description puts it.
  EXPECT_EQ(port_driver::BoundsRect(form).TopLeft(), (platform::Point{40, 40}));
  EXPECT_EQ(port_driver::Caption(form), "small");
  EXPECT_EQ(form.Name(), "Small");
  EXPECT_FALSE(port_driver::Visible(form));
}

TEST(FormBuilder, ScalesTheFontToTheDensity) {
  for (const auto& [dpi, pixels] : {std::pair{96, 12}, {120, 15}, {144, 18}, {72, 9}}) {
    const TForm form(nullptr, small_form::Description(), small_form::IgnoreGo(), dpi);
    EXPECT_EQ(port_driver::FontHeight(form), pixels) << dpi;
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Window(form.FindControl("Second")), WM_GETFONT, 0, 0)), sizeof font,
               &font);
    EXPECT_EQ(font.lfHeight, -pixels) << dpi;
    HFONT expected = SmallFormFont(pixels);
    EXPECT_EQ(port_driver::TextExtent(form, "0").height, platform::win32::TextHeight(expected)) << dpi;
    DeleteObject(expected);
  }
}

TEST(FormBuilder, PaintsTheBandThePaintedControlsInOrderAndTheWindowedOnesAbove) {
  FormDescription description = small_form::Description();
  // A white box under a label with a ground of its own, and a picture whose
  // box is larger than the picture (the 100 x 100 logo in 105 x 105).
  description.controls.push_back(small_form::Control("Box", "TShape", {160, 0, 60, 40}, ""));
  description.controls.push_back(small_form::Control("OnBox", "TLabel", {170, 10, 10, 12}, "A"));
  description.controls.back().color = Rgb{255, 251, 240};
  description.controls.push_back(small_form::Control("Logo", "TImage", {10, 60, 105, 105}, ""));
  description.controls.back().picture = TagPictureData("TJPEGImage", SampleJpegFile());
  // A shape over a field, created after it: the field stays above.
  description.controls.push_back(small_form::Control("Cover", "TShape", {10, 0, 20, 10}, ""));
  platform::RegisterJpegImage();
  TForm form(nullptr, description, small_form::IgnoreGo(), 96);
  form.Show();
  HWND window = Window(form);
  ASSERT_TRUE(test_support::BringToFront(window));
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(test_support::PixelAt(window, 2, 2), face) << "the band";
  EXPECT_EQ(test_support::PixelAt(window, 5 + 150, 5 + 0), RGB(0, 0, 0)) << "the box's outline";
  EXPECT_EQ(test_support::PixelAt(window, 5 + 152, 5 + 30), RGB(255, 255, 255)) << "the box's fill";
  const Rect on_box = form.FindControl("OnBox")->BoundsRect();
  EXPECT_EQ(test_support::PixelAt(window, 5 + on_box.Right() - 1, 5 + on_box.top), RGB(255, 251, 240))
      << "the label's own ground, over the box";
  const Rect logo = form.FindControl("Logo")->BoundsRect();
  auto* image = form.ControlNamed<TImage>("Logo");
  ASSERT_FALSE(image->Picture().Empty());
  const platform::Bitmap& bitmap = image->Picture().Graphic()->Bitmap();
  const std::uint32_t corner = bitmap.Pixel(0, 0);
  EXPECT_EQ(test_support::PixelAt(window, 5 + logo.left, 5 + logo.top),
            RGB((corner >> 16) & 0xFF, (corner >> 8) & 0xFF, corner & 0xFF))
      << "the picture in the box's corner";
  EXPECT_EQ(test_support::PixelAt(window, 5 + logo.left + 102, 5 + logo.top + 50), face)
      << "the strip right of the picture";
  EXPECT_EQ(test_support::PixelAt(window, 5 + logo.left + 50, 5 + logo.top + 103), face) << "the strip below it";
  // The field lies above the shape created after it.
  POINT inside{5 + 5, 5 + 5};
  EXPECT_EQ(ChildWindowFromPoint(window, inside), Window(form.FindControl("First")));
  platform::UnregisterJpegImage();
}

// On a display of 256 colours or fewer the form paints through a palette of
// its own: its ground, its text, black, white and every control's own colour
// come first, so that a picture with more colours than the palette holds
// cannot crowd them out.
TEST(FormBuilder, ThePaletteKeepsTheFormsOwnColoursAheadOfThePictures) {
  FormDescription description = small_form::Description();
  description.controls.push_back(small_form::Control("Grounded", "TLabel", {170, 10, 10, 12}, "A"));
  description.controls.back().color = Rgb{255, 251, 240};
  description.controls.push_back(small_form::Control("Logo", "TImage", {10, 60, 105, 105}, ""));
  description.controls.back().picture = TagPictureData("TJPEGImage", SampleJpegFile());
  platform::RegisterJpegImage();
  TForm form(nullptr, description, small_form::IgnoreGo(), 96);
  HPALETTE palette = platform::win32::MakeFormPalette(form);
  ASSERT_NE(palette, nullptr);
  const UINT count = GetPaletteEntries(palette, 0, 0, nullptr);
  EXPECT_LE(count, 256u);
  std::vector<PALETTEENTRY> entries(count);
  GetPaletteEntries(palette, 0, count, entries.data());
  DeleteObject(palette);
  auto holds = [&](COLORREF colour) {
    for (const PALETTEENTRY& e : entries) {
      if (RGB(e.peRed, e.peGreen, e.peBlue) == colour) return true;
    }
    return false;
  };
  for (const COLORREF colour : {GetSysColor(COLOR_BTNFACE), RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 251, 240)}) {
    EXPECT_TRUE(holds(colour)) << std::hex << colour;
  }
  // The logo, decoded in full colour here, fills the rest.
  EXPECT_EQ(count, 256u);
  platform::UnregisterJpegImage();
}

}  // namespace
