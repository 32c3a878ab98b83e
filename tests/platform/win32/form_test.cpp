// The form builder on the Win32 port, with small descriptions of its own:
// handlers bound by name and run inside the error boundary, the keys that
// press a button and those that must not, the Tab cycle from the tab order,
// the focus on activation and on the window's return, the size fitted to
// the controls and no other, the painting order, the scaling rule, and the
// descriptions it refuses. Keys and clicks come through SendInput.
#include "platform/form.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "platform/button.h"
#include "platform/edit.h"
#include "platform/error_boundary.h"
#include "platform/form_layout.h"
#include "platform/image.h"
#include "platform/jpeg_image.h"
#include "platform/label.h"
#include "platform/picture.h"
#include "platform/win32/font.h"
#include "platform/win32/native.h"
#include "platform/win32/palette.h"
#include "tests/lib/sample_pictures.h"
#include "tests/platform/win32/gui_test_support.h"

namespace {

DECLARE_EXCEPTION_CLASS(ETestError, Exception);

using platform::ControlDescription;
using platform::FormDescription;
using platform::Rect;
using test_support::PressKey;
using test_support::Pump;
using test_support::PumpUntil;

ControlDescription Control(const char* name, const char* class_name, Rect bounds, const char* text,
                           std::optional<int> tab_order = std::nullopt) {
  ControlDescription control;
  control.name = name;
  control.class_name = class_name;
  control.left = bounds.left;
  control.top = bounds.top;
  control.width = bounds.width;
  control.height = bounds.height;
  control.text = text;
  control.tab_order = tab_order;
  return control;
}

HFONT SmallFormFont(int pixels = 12) { return platform::win32::CreateWindowFont("IPAPGothic", pixels); }

// The height of "0" in the font the small form is drawn in at 96 dpi.
int RealTextHeight() {
  HFONT font = SmallFormFont();
  const int height = platform::win32::TextHeight(font);
  DeleteObject(font);
  return height;
}

int TextWidth(const std::wstring& text) {
  HFONT font = SmallFormFont();
  const int width = platform::win32::TextSize(font, text).cx;
  DeleteObject(font);
  return width;
}

// Two fields with a button between them in the Tab cycle, though created
// last; the text height matches the font, so nothing is scaled.
FormDescription SmallForm() {
  FormDescription form;
  form.name = "Small";
  form.window.caption = "small";
  form.window.left = 40;
  form.window.top = 40;
  form.window.auto_size = true;
  form.window.border_width = 5;
  form.window.font.name = "IPAPGothic";
  form.window.font.height = -12;
  form.window.text_height = RealTextHeight();
  form.controls = {
      Control("First", "TEdit", {10, 0, 60, 20}, "one", 0),
      Control("Second", "TEdit", {10, 30, 60, 20}, "two", 2),
      Control("Caption", "TLabel", {80, 4, 10, 12}, "Caption"),
      Control("Go", "TButton", {80, 30, 70, 25}, "Go", 1),
  };
  form.controls[3].on_click = "GoClick";
  return form;
}

const platform::HandlerTable kIgnoreGo = {{"GoClick", [](TObject*) {}}};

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
    form_ = std::make_unique<TForm>(nullptr, description_, handlers_, 96);
    form_->Show();
    ASSERT_TRUE(test_support::BringToFront(Window()));
  }

  HWND Window() const { return ::Window(*form_); }
  TEdit* First() const { return form_->ControlNamed<TEdit>("First"); }
  TEdit* Second() const { return form_->ControlNamed<TEdit>("Second"); }
  TButton* Go() const { return form_->ControlNamed<TButton>("Go"); }
  HWND Focused() const { return GetFocus(); }

  test_support::ReportedErrors reported_;
  FormDescription description_ = SmallForm();
  int clicks_ = 0;
  TObject* sender_ = nullptr;
  std::function<void()> on_go_;
  platform::HandlerTable handlers_{{"GoClick", [this](TObject* sender) {
                                      ++clicks_;
                                      sender_ = sender;
                                      if (on_go_) on_go_();
                                    }}};
  std::unique_ptr<TForm> form_;
};

TEST_F(SmallFormTest, TheFirstFieldOfTheTabCycleHasTheFocusWithItsTextSelected) {
  EXPECT_EQ(Focused(), ::Window(First()));
  EXPECT_EQ(form_->ActiveControl(), First());
  EXPECT_TRUE(First()->Focused());
  EXPECT_EQ(First()->SelectedText(), "one");
  // Typing replaces the selection.
  test_support::Type(L"72");
  EXPECT_EQ(First()->Text(), "72");
}

TEST_F(SmallFormTest, TabFollowsTheTabOrderNotTheCreationOrderAndWraps) {
  EXPECT_EQ(form_->TabOrder(), (std::vector<TControl*>{First(), Go(), Second()}));
  std::vector<HWND> forwards;
  for (int i = 0; i < 3; ++i) {
    PressKey(VK_TAB);
    forwards.push_back(Focused());
  }
  EXPECT_EQ(forwards, (std::vector<HWND>{::Window(Go()), ::Window(Second()), ::Window(First())}));
  EXPECT_EQ(First()->SelectedText(), "one") << "tabbed into, a field selects its whole text";
  std::vector<HWND> backwards;
  for (int i = 0; i < 3; ++i) {
    PressKey(VK_TAB, {VK_SHIFT});
    backwards.push_back(Focused());
  }
  EXPECT_EQ(backwards, (std::vector<HWND>{::Window(Second()), ::Window(Go()), ::Window(First())}));
  EXPECT_EQ(First()->Text(), "one") << "Tab types nothing";
  EXPECT_EQ(Second()->Text(), "two");
}

TEST_F(SmallFormTest, AClickSpaceAndEnterOnTheButtonRunItsHandler) {
  const Rect go = Go()->BoundsRect();
  test_support::LeftClick(Window(), 5 + go.left + go.width / 2, 5 + go.top + go.height / 2);
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(sender_, Go());
  ASSERT_TRUE(Go()->Focused()) << "a click gives the button the focus";
  PressKey(VK_SPACE);
  EXPECT_EQ(clicks_, 2);
  PressKey(VK_RETURN);
  EXPECT_EQ(clicks_, 3);
  Go()->Click();
  EXPECT_EQ(clicks_, 4);
  EXPECT_TRUE(Go()->Focused());
}

TEST_F(SmallFormTest, OtherKeysOnTheButtonDoNotPressIt) {
  Go()->SetFocus();
  ASSERT_TRUE(Go()->Focused());
  for (const WORD key : {WORD{VK_ESCAPE}, WORD{0x41}, WORD{VK_F1}}) PressKey(key);
  PressKey(VK_RETURN, {VK_CONTROL});
  PressKey(VK_RETURN, {VK_MENU});
  EXPECT_EQ(clicks_, 0);
  EXPECT_TRUE(Go()->Focused());
  EXPECT_TRUE(form_->Visible());
}

TEST_F(SmallFormTest, ArrowKeysOnTheButtonMoveAlongTheTabCycle) {
  for (const WORD key : {WORD{VK_RIGHT}, WORD{VK_DOWN}}) {
    Go()->SetFocus();
    PressKey(key);
    EXPECT_EQ(Focused(), ::Window(Second())) << key;
    EXPECT_EQ(Second()->SelectedText(), "two") << key;
  }
  for (const WORD key : {WORD{VK_LEFT}, WORD{VK_UP}}) {
    Go()->SetFocus();
    PressKey(key);
    EXPECT_EQ(Focused(), ::Window(First())) << key;
  }
  EXPECT_EQ(clicks_, 0);
}

TEST_F(SmallFormTest, ArrowKeysInAFieldMoveTheCaretOnly) {
  PressKey(VK_RIGHT);
  EXPECT_EQ(Focused(), ::Window(First()));
  EXPECT_EQ(First()->SelectedText(), "");
  PressKey(VK_LEFT, {VK_SHIFT});
  EXPECT_EQ(First()->SelectedText(), "e");
}

TEST_F(SmallFormTest, EnterAndEscInAFieldDoNothingAndGoNowhere) {
  for (const WORD key : {WORD{VK_RETURN}, WORD{VK_ESCAPE}}) PressKey(key);
  PressKey(VK_RETURN, {VK_CONTROL});
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(First()->Text(), "one");
  EXPECT_TRUE(First()->Focused());
  EXPECT_TRUE(form_->Visible());
}

TEST_F(SmallFormTest, AnErrorInAHandlerGoesToTheReportAndTheWindowGoesOn) {
  on_go_ = [] { throw ETestError("'x' is not a number"); };
  Go()->SetFocus();
  PressKey(VK_SPACE);
  ASSERT_EQ(reported_.Messages(), std::vector<std::string>{"'x' is not a number"});
  on_go_ = nullptr;
  PressKey(VK_SPACE);
  EXPECT_EQ(clicks_, 2);
  EXPECT_EQ(reported_.Messages().size(), 1u);
  EXPECT_TRUE(form_->Visible());
}

TEST_F(SmallFormTest, ALeftPressPlacesTheCaretAndSelectsNothing) {
  const Rect second = Second()->BoundsRect();
  test_support::LeftClick(Window(), 5 + second.Right() - 4, 5 + second.top + second.height / 2);
  ASSERT_TRUE(Second()->Focused());
  EXPECT_EQ(Second()->SelectedText(), "");
  // Left behind, the first field keeps its selection but shows none of it.
  EXPECT_EQ(GetWindowLongW(::Window(First()), GWL_STYLE) & ES_NOHIDESEL, 0);
}

TEST_F(SmallFormTest, TheFocusComesBackToTheControlThatHadItWhenTheWindowIsActivatedAgain) {
  // The caret placed in the middle of the second field's text, by a click.
  Second()->SetFocus();
  PressKey(VK_END);
  PressKey(VK_LEFT, {VK_SHIFT});
  ASSERT_EQ(Second()->SelectedText(), "o");
  TForm other(nullptr, SmallForm(), kIgnoreGo, 96);
  other.Show();
  ASSERT_TRUE(test_support::BringToFront(::Window(other)));
  ASSERT_FALSE(Second()->Focused());
  ASSERT_TRUE(test_support::BringToFront(Window()));
  EXPECT_TRUE(PumpUntil([&] { return Second()->Focused(); }));
  EXPECT_EQ(form_->ActiveControl(), Second());
  EXPECT_EQ(Second()->SelectedText(), "o") << "what was selected stays as it was";
}

TEST_F(SmallFormTest, TheLabelsSizeComesFromItsCaptionAndTheWindowGrowsWithIt) {
  auto* label = form_->ControlNamed<TLabel>("Caption");
  const int height = form_->TextExtent("Caption").height;
  // The controls were moved left by 10, to the corner.
  EXPECT_EQ(label->BoundsRect(), (Rect{70, 4, TextWidth(L"Caption"), height}));
  const int width_before = form_->ControlArea().width;

  const std::string longer(40, 'W');
  label->SetCaption(longer);
  const int label_width = TextWidth(std::wstring(40, L'W'));
  EXPECT_EQ(label->Caption(), longer);
  EXPECT_EQ(label->BoundsRect(), (Rect{70, 4, label_width, height}));
  ASSERT_GT(70 + label_width, width_before);
  EXPECT_EQ(form_->ControlArea(), (Rect{5, 5, 70 + label_width, 55}));
  const RECT client = ClientRect(Window());
  EXPECT_EQ(client.right, 70 + label_width + 10);
  EXPECT_EQ(client.bottom, 55 + 10);
}

TEST_F(SmallFormTest, NoOtherSizeIsTakenMaximisedDraggedOrAskedFor) {
  const Rect fixed = form_->BoundsRect();
  // Asked for another size, as a window manager or a drag of the frame asks.
  SetWindowPos(Window(), nullptr, 0, 0, fixed.width + 100, fixed.height + 50, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(form_->BoundsRect().Extent(), fixed.Extent());
  MINMAXINFO limits{};
  SendMessageW(Window(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(limits.ptMinTrackSize.x, fixed.width);
  EXPECT_EQ(limits.ptMaxTrackSize.y, fixed.height);
  form_->SetState(platform::WindowState::kMaximized);
  EXPECT_EQ(form_->State(), platform::WindowState::kMaximized);
  EXPECT_TRUE(IsZoomed(Window()));
  EXPECT_EQ(form_->BoundsRect().Extent(), fixed.Extent()) << "maximised, it keeps its size";
  form_->SetState(platform::WindowState::kNormal);
  EXPECT_EQ(form_->State(), platform::WindowState::kNormal);
  EXPECT_EQ(form_->BoundsRect(), fixed);
}

TEST(FormBuilder, ShiftsControlsToTheCornerAndFitsTheWindowAroundThem) {
  const TForm form(nullptr, SmallForm(), kIgnoreGo, 96);
  // The extents began at x = 10: everything moved left by 10, nothing scaled.
  HFONT font = SmallFormFont();
  const int edit_height = platform::EditHeight(platform::win32::TextSize(font, L"").cy);
  DeleteObject(font);
  EXPECT_EQ(form.FindControl("First")->BoundsRect(), (Rect{0, 0, 60, edit_height}));
  EXPECT_EQ(form.FindControl("Go")->BoundsRect(), (Rect{70, 30, 70, 25}));
  EXPECT_EQ(form.BorderWidth(), 5);
  EXPECT_EQ(form.ControlArea(), (Rect{5, 5, 140, 55}));
  const RECT client = ClientRect(Window(form));
  EXPECT_EQ(client.right, 140 + 10);
  EXPECT_EQ(client.bottom, 55 + 10);
  // The frame stands where the description puts it.
  EXPECT_EQ(form.BoundsRect().TopLeft(), (platform::Point{40, 40}));
  EXPECT_EQ(form.Caption(), "small");
  EXPECT_EQ(form.Name(), "Small");
  EXPECT_FALSE(form.Visible());
}

TEST(FormBuilder, ScalesEveryEdgeOnlyWhenTheTextHeightDiffers) {
  // Designed for characters 5 pixels high: every edge, not every size, is
  // scaled by the real height over 5, so neighbours that touched still touch.
  FormDescription tiny = SmallForm();
  tiny.window.text_height = 5;
  const int real = RealTextHeight();
  ASSERT_NE(real, 5);
  const TForm scaled(nullptr, tiny, kIgnoreGo, 96);
  const auto edge = [&](int designed) { return platform::MulDiv(designed, real, 5); };
  EXPECT_EQ(scaled.FindControl("Go")->BoundsRect(),
            (Rect{edge(80) - edge(10), edge(30), edge(150) - edge(80), edge(55) - edge(30)}));
  // An entry field's height follows its font, not the scaling.
  const Rect first = scaled.FindControl("First")->BoundsRect();
  EXPECT_EQ(first.TopLeft(), (platform::Point{0, 0}));
  EXPECT_EQ(first.width, edge(70) - edge(10));
}

TEST(FormBuilder, ScalesTheFontToTheDensity) {
  for (const auto& [dpi, pixels] : {std::pair{96, 12}, {120, 15}, {144, 18}, {72, 9}}) {
    const TForm form(nullptr, SmallForm(), kIgnoreGo, dpi);
    EXPECT_EQ(form.FontHeight(), pixels) << dpi;
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Window(form.FindControl("Second")), WM_GETFONT, 0, 0)), sizeof font,
               &font);
    EXPECT_EQ(font.lfHeight, -pixels) << dpi;
    HFONT expected = SmallFormFont(pixels);
    EXPECT_EQ(form.TextExtent("0").height, platform::win32::TextHeight(expected)) << dpi;
    DeleteObject(expected);
  }
}

TEST(FormBuilder, PaintsTheBandThePaintedControlsInOrderAndTheWindowedOnesAbove) {
  FormDescription description = SmallForm();
  // A white box under a label with a ground of its own, and a picture whose
  // box is larger than the picture (the 100 x 100 logo in 105 x 105).
  description.controls.push_back(Control("Box", "TShape", {160, 0, 60, 40}, ""));
  description.controls.push_back(Control("OnBox", "TLabel", {170, 10, 10, 12}, "A"));
  description.controls.back().color = Rgb{255, 251, 240};
  description.controls.push_back(Control("Logo", "TImage", {10, 60, 105, 105}, ""));
  description.controls.back().picture = TagPictureData("TJPEGImage", SampleJpegFile());
  // A shape over a field, created after it: the field stays above.
  description.controls.push_back(Control("Cover", "TShape", {10, 0, 20, 10}, ""));
  platform::RegisterJpegImage();
  TForm form(nullptr, description, kIgnoreGo, 96);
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
  FormDescription description = SmallForm();
  description.controls.push_back(Control("Grounded", "TLabel", {170, 10, 10, 12}, "A"));
  description.controls.back().color = Rgb{255, 251, 240};
  description.controls.push_back(Control("Logo", "TImage", {10, 60, 105, 105}, ""));
  description.controls.back().picture = TagPictureData("TJPEGImage", SampleJpegFile());
  platform::RegisterJpegImage();
  TForm form(nullptr, description, kIgnoreGo, 96);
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

TEST(FormBuilder, KeepsTheAccessibleName) {
  FormDescription form = SmallForm();
  form.controls[0].accessible_name = "Score 1";
  const TForm built(nullptr, form, kIgnoreGo, 96);
  EXPECT_EQ(built.FindControl("First")->AccessibleName(), "Score 1");
  EXPECT_EQ(built.FindControl("Second")->AccessibleName(), "");
}

int TopLevelWindowsOfThisThread() {
  int count = 0;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM counter) -> BOOL {
        wchar_t name[64];
        GetClassNameW(window, name, 64);
        if (std::wstring_view(name) == L"KotorinaForm") ++*reinterpret_cast<int*>(counter);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

TEST(FormBuilder, RefusesUnknownClassesHandlersAndDensities) {
  const auto build = [](const FormDescription& description, const platform::HandlerTable& handlers, int dpi = 96) {
    TForm form(nullptr, description, handlers, dpi);
  };
  FormDescription unknown_class = SmallForm();
  unknown_class.controls[2].class_name = "TTrackBar";
  EXPECT_THROW(build(unknown_class, kIgnoreGo), Exception);

  EXPECT_THROW(build(SmallForm(), {}), Exception) << "a handler that does not exist";

  FormDescription handler_on_a_label = SmallForm();
  handler_on_a_label.controls[2].on_click = "GoClick";
  EXPECT_THROW(build(handler_on_a_label, kIgnoreGo), Exception);

  FormDescription no_text_height = SmallForm();
  no_text_height.window.text_height = 0;
  EXPECT_THROW(build(no_text_height, kIgnoreGo), Exception);
  FormDescription no_density = SmallForm();
  no_density.window.pixels_per_inch = 0;
  EXPECT_THROW(build(no_density, kIgnoreGo), Exception);
  EXPECT_THROW(build(SmallForm(), kIgnoreGo, 0), Exception);

  const int windows = TopLevelWindowsOfThisThread();
  EXPECT_THROW(build(unknown_class, kIgnoreGo), Exception);
  EXPECT_EQ(TopLevelWindowsOfThisThread(), windows) << "a refused window leaves nothing behind";
}

TEST(FormBuilder, ControlNamedRefusesAMissingNameOrAnotherClass) {
  const TForm form(nullptr, SmallForm(), kIgnoreGo, 96);
  EXPECT_NE(form.ControlNamed<TEdit>("First"), nullptr);
  EXPECT_THROW(form.ControlNamed<TEdit>("Go"), Exception);
  EXPECT_THROW(form.ControlNamed<TEdit>("Nothing"), Exception);
  EXPECT_EQ(form.FindControl("Nothing"), nullptr);
  EXPECT_EQ(form.Controls().size(), 4u);
  EXPECT_EQ(form.Controls()[2]->Name(), "Caption");
  EXPECT_FALSE(form.Controls()[2]->Windowed());
  EXPECT_TRUE(form.Controls()[3]->Windowed());
}

}  // namespace
