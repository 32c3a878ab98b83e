// The entry field on the Win32 port, through TEdit: text of any length in
// UTF-8 both ways,
// its height from its font, the whole text selected on every way in but a
// left press and the window's return, Enter, Esc and Tab typing nothing, the
// selection shown only while focused, and no input method composing in a
// field meant for numbers.
#include "platform/edit.h"

#include <windows.h>

#include <imm.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/form.h"
#include "platform/form_layout.h"
#include "platform/win32/font.h"
#include "platform/win32/native.h"
#include "tests/platform/small_form.h"
#include "tests/platform/win32/gui_test_support.h"

namespace {

using test_support::PressKey;

platform::FormDescription TwoFields(int font_height = -12) {
  platform::FormDescription form;
  form.name = "Fields";
  form.window.caption = "fields";
  form.window.auto_size = true;
  form.window.border_width = 5;
  form.window.font.name = "IPAPGothic";
  form.window.font.height = font_height;
  form.window.text_height = 12;
  for (int i = 0; i < 2; ++i) {
    const std::string name = "Edit" + std::to_string(i + 1);
    platform::ControlDescription edit = small_form::Control(name.c_str(), "TEdit", {0, 30 * i, 120, 20}, "", i);
    edit.latin_input = i == 0;
    form.controls.push_back(edit);
  }
  return form;
}

HWND Window(const TControl* control) { return platform::win32::Window(*control); }

class EditTest : public ::testing::Test {
 protected:
  TEdit* Edit1() const { return form_->ControlNamed<TEdit>("Edit1"); }
  TEdit* Edit2() const { return form_->ControlNamed<TEdit>("Edit2"); }
  void ShowInFront() {
    form_->Show();
    ASSERT_TRUE(test_support::BringToFront(platform::win32::Window(*form_)));
  }

  std::unique_ptr<TForm> form_ = std::make_unique<TForm>(nullptr, TwoFields(), platform::HandlerTable{}, 96);
};

TEST_F(EditTest, KeepsTextFarBeyondTheSystemsDefaultLimit) {
  const std::string long_text(100000, '7');
  Edit1()->SetText(long_text);
  EXPECT_EQ(Edit1()->Text(), long_text);
  // Typed at the end, more still goes in.
  ShowInFront();
  PressKey(VK_END);
  test_support::Type(std::wstring(40, L'1'));
  EXPECT_EQ(Edit1()->Text().size(), 100040u);
}

TEST_F(EditTest, TextIsUtf8BothWays) {
  Edit1()->SetText("７２．５ Ärger 😀");
  wchar_t text[64] = {};
  GetWindowTextW(Window(Edit1()), text, 64);
  EXPECT_EQ(std::wstring(text), L"７２．５ Ärger \U0001F600");
  SetWindowTextW(Window(Edit1()), L"コース");
  EXPECT_EQ(Edit1()->Text(), "コース");
}

TEST(Edit, HeightIsOneLineOfItsFontPlusEight) {
  for (const int pixels : {12, 15, 24}) {
    const TForm form(nullptr, TwoFields(-pixels), platform::HandlerTable{}, 96);
    auto* edit = form.ControlNamed<TEdit>("Edit1");
    HFONT font = platform::win32::CreateWindowFont("IPAPGothic", pixels);
    EXPECT_EQ(edit->BoundsRect().height, platform::EditHeight(platform::win32::TextSize(font, L"").cy)) << pixels;
    DeleteObject(font);
  }
}

TEST_F(EditTest, ALeftPressPlacesTheCaretWhereTabSelectsAll) {
  ShowInFront();
  Edit2()->SetText("72");
  const platform::Rect bounds = Edit2()->BoundsRect();
  test_support::LeftClick(platform::win32::Window(*form_), 5 + bounds.Right() - 6, 5 + bounds.top + bounds.height / 2);
  ASSERT_TRUE(Edit2()->Focused());
  EXPECT_EQ(Edit2()->SelectedText(), "");
  DWORD caret = 0;
  SendMessageW(Window(Edit2()), EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caret));
  EXPECT_EQ(caret, 2u) << "behind the text, where it was pressed";

  PressKey(VK_TAB);
  ASSERT_TRUE(Edit1()->Focused());
  PressKey(VK_TAB);
  ASSERT_TRUE(Edit2()->Focused());
  EXPECT_EQ(Edit2()->SelectedText(), "72");
}

TEST_F(EditTest, EnterEscAndTabTypeNothing) {
  ShowInFront();
  Edit1()->SetText("72");
  PressKey(VK_END);
  // What the keys would type, sent as characters straight to the field.
  for (const wchar_t c : {L'\r', L'\n', L'\x1B', L'\t'}) SendMessageW(Window(Edit1()), WM_CHAR, c, 0);
  for (const WORD key : {WORD{VK_RETURN}, WORD{VK_ESCAPE}}) PressKey(key);
  EXPECT_EQ(Edit1()->Text(), "72");
  EXPECT_TRUE(Edit1()->Focused());
}

// The selection's colour in the field as painted.
int HighlightedPixels(HWND field) {
  RECT client;
  GetClientRect(field, &client);
  int count = 0;
  for (int y = 0; y < client.bottom; ++y) {
    for (int x = 0; x < client.right; ++x) count += test_support::PixelAt(field, x, y) == GetSysColor(COLOR_HIGHLIGHT);
  }
  return count;
}

TEST_F(EditTest, ShowsItsSelectionOnlyWhileFocused) {
  Edit1()->SetText("Score1");
  ShowInFront();
  Edit2()->SetFocus();
  Edit1()->SetFocus();
  ASSERT_EQ(Edit1()->SelectedText(), "Score1");
  EXPECT_GT(HighlightedPixels(Window(Edit1())), 50);
  // The focus goes elsewhere: the field keeps its selection for its return
  // but does not show it meanwhile.
  Edit2()->SetFocus();
  EXPECT_EQ(Edit1()->SelectedText(), "Score1");
  EXPECT_EQ(HighlightedPixels(Window(Edit1())), 0);
}

TEST_F(EditTest, NumbersAreTypedWithoutAnInputMethod) {
  HIMC context = ImmGetContext(Window(Edit1()));
  EXPECT_EQ(context, nullptr) << "a field for numbers";
  if (context != nullptr) ImmReleaseContext(Window(Edit1()), context);
}

}  // namespace
