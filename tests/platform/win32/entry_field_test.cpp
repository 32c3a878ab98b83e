// The port's own entry field as a user works it: the caret and the
// selection by keys (Up and Down as Left and Right) and by the mouse,
// Backspace and Delete, the clipboard and its first line, one step of undo
// taken back by a second, and a megabyte of text that stays whole while only
// its visible slice is measured. Keys come through SendInput, so modifiers are held as on a
// keyboard.
#include "platform/win32/entry_field.h"

#include <windows.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/edit.h"
#include "platform/form.h"
#include "platform/win32/native.h"
#include "tests/platform/small_form.h"
#include "tests/platform/win32/gui_test_support.h"
#include "tests/platform/win32/screen_reader.h"

namespace {

using platform::win32::EntryField;
using test_support::AccessibleClient;
using test_support::PressKey;
using test_support::Type;

platform::FormDescription OneField(const char* text) {
  platform::FormDescription form;
  form.name = "Field";
  form.window.caption = "field";
  form.window.left = 40;
  form.window.top = 40;
  form.window.auto_size = true;
  form.window.border_width = 5;
  form.window.font.name = "IPAPGothic";
  form.controls = {small_form::Control("Edit1", "TEdit", {0, 0, 120, 20}, text, 0)};
  form.controls.front().accessible_name = "Score 1";
  return form;
}

void SetClipboard(const std::wstring& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

class EntryFieldTest : public ::testing::Test {
 protected:
  void Open(const char* text) {
    form_ = std::make_unique<TForm>(nullptr, OneField(text), platform::HandlerTable{}, 96);
    form_->Show();
    ASSERT_TRUE(test_support::BringToFront(platform::win32::Window(*form_)));
    ASSERT_TRUE(test_support::PumpUntil([&] { return Edit()->Focused(); }));
  }
  TEdit* Edit() const { return form_->ControlNamed<TEdit>("Edit1"); }
  HWND Window() const { return platform::win32::Window(*Edit()); }
  EntryField& Field() const { return *EntryField::Of(Window()); }

  std::unique_ptr<TForm> form_;
};

TEST_F(EntryFieldTest, TheCaretMovesByCharactersAndWordsAndShiftSelects) {
  Open("72.5 score one");
  PressKey(VK_HOME);
  EXPECT_EQ(Field().Caret(), 0u);
  PressKey(VK_RIGHT);
  PressKey(VK_RIGHT, {VK_SHIFT});
  EXPECT_EQ(Edit()->SelectedText(), "2");
  PressKey(VK_RIGHT, {VK_CONTROL, VK_SHIFT});
  EXPECT_EQ(Edit()->SelectedText(), "2.5 ");
  PressKey(VK_RIGHT, {VK_CONTROL});
  EXPECT_EQ(Field().Caret(), 11u) << "at the start of the next word";
  PressKey(VK_LEFT, {VK_CONTROL});
  EXPECT_EQ(Field().Caret(), 5u);
  PressKey(VK_END, {VK_SHIFT});
  EXPECT_EQ(Edit()->SelectedText(), "score one");
  PressKey(VK_LEFT);
  EXPECT_EQ(Field().Caret(), 5u) << "Left ends a selection at its start";
  PressKey('A', {VK_CONTROL});
  EXPECT_EQ(Edit()->SelectedText(), "72.5 score one");
}

// As in the system's single-line field: one line, along which Up and Down
// move as Left and Right do.
TEST_F(EntryFieldTest, UpAndDownMoveAlongTheLine) {
  Open("72.5");
  PressKey(VK_HOME);
  PressKey(VK_DOWN);
  EXPECT_EQ(Field().Caret(), 1u);
  PressKey(VK_DOWN, {VK_SHIFT});
  EXPECT_EQ(Edit()->SelectedText(), "2");
  PressKey(VK_UP, {VK_SHIFT});
  PressKey(VK_UP);
  EXPECT_EQ(Field().Caret(), 0u);
  EXPECT_EQ(Edit()->SelectedText(), "");
}

TEST_F(EntryFieldTest, BackspaceAndDeleteRemoveACharacterOrTheSelection) {
  Open("Score😀1");
  PressKey(VK_END);
  PressKey(VK_LEFT);
  PressKey(VK_BACK);
  EXPECT_EQ(Edit()->Text(), "Score1") << "a character outside the BMP goes whole";
  PressKey(VK_HOME);
  PressKey(VK_DELETE);
  EXPECT_EQ(Edit()->Text(), "core1");
  PressKey(VK_END, {VK_SHIFT});
  PressKey(VK_DELETE);
  EXPECT_EQ(Edit()->Text(), "");
  PressKey(VK_BACK);
  EXPECT_EQ(Edit()->Text(), "");
}

TEST_F(EntryFieldTest, CutCopyAndPasteTheClipboardsFirstLine) {
  Open("72.5");
  PressKey('C', {VK_CONTROL});
  EXPECT_EQ(test_support::ClipboardText(), "72.5") << "the whole text was selected on the way in";
  PressKey(VK_END);
  PressKey(VK_LEFT, {VK_SHIFT});
  PressKey('X', {VK_CONTROL});
  EXPECT_EQ(Edit()->Text(), "72.");
  EXPECT_EQ(test_support::ClipboardText(), "5");
  SetClipboard(L"1\r\n2");
  PressKey('V', {VK_CONTROL});
  EXPECT_EQ(Edit()->Text(), "72.1") << "what the clipboard holds up to its first line break";
  PressKey(VK_INSERT, {VK_SHIFT});
  EXPECT_EQ(Edit()->Text(), "72.11");
}

TEST_F(EntryFieldTest, OneStepOfUndoThatASecondTakesBack) {
  Open("72");
  Type(L"90");
  ASSERT_EQ(Edit()->Text(), "90");
  PressKey('Z', {VK_CONTROL});
  EXPECT_EQ(Edit()->Text(), "72") << "the typing undone as one step";
  PressKey('Z', {VK_CONTROL});
  EXPECT_EQ(Edit()->Text(), "90");
}

TEST_F(EntryFieldTest, ADoubleClickSelectsAWordAndAShiftClickExtends) {
  Open("abc def");
  RECT client;
  GetClientRect(Window(), &client);
  // Double-clicked near the start: the first word and the blank after it.
  test_support::LeftClick(Window(), 4, client.bottom / 2);
  test_support::LeftClick(Window(), 4, client.bottom / 2);
  EXPECT_EQ(Edit()->SelectedText(), "abc ");
  PressKey(VK_HOME);
  test_support::LeftClick(Window(), client.right - 3, client.bottom / 2, {VK_SHIFT});
  EXPECT_EQ(Edit()->SelectedText(), "abc def");
}

TEST_F(EntryFieldTest, AMegabyteStaysWholeAndTheViewFollowsTheCaret) {
  Open("");
  const std::wstring megabyte(1 << 20, L'7');
  SetClipboard(megabyte);
  PressKey('V', {VK_CONTROL});
  ASSERT_EQ(Field().Text().size(), megabyte.size());
  EXPECT_EQ(Field().Caret(), megabyte.size());
  EXPECT_GT(Field().FirstVisible(), megabyte.size() - 200) << "the end shows, where the caret is";
  Type(L"1");
  EXPECT_EQ(Edit()->Text().size(), megabyte.size() + 1);
  EXPECT_EQ(Edit()->Text().back(), '1');
  PressKey(VK_HOME);
  EXPECT_EQ(Field().FirstVisible(), 0u);
  PressKey(VK_BACK);
  EXPECT_EQ(Edit()->Text().size(), megabyte.size() + 1) << "nothing before the start";
}

TEST_F(EntryFieldTest, TheStandardEditMessagesAnswer) {
  Open("Score1");
  EXPECT_EQ(GetWindowTextLengthW(Window()), 6);
  SendMessageW(Window(), EM_SETSEL, 1, 3);
  DWORD start = 0, end = 0;
  SendMessageW(Window(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 1u);
  EXPECT_EQ(end, 3u);
  SendMessageW(Window(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"-"));
  EXPECT_EQ(Edit()->Text(), "S-re1");
  SendMessageW(Window(), WM_UNDO, 0, 0);
  EXPECT_EQ(Edit()->Text(), "Score1");
  SendMessageW(Window(), EM_SETSEL, 0, -1);
  EXPECT_EQ(Edit()->SelectedText(), "Score1");
  SendMessageW(Window(), WM_CLEAR, 0, 0);
  EXPECT_EQ(Edit()->Text(), "");
}

// A screen reader finds editable text, reads its name, value, state and caret,
// hears of every change of the value, and may set it, as the user's own
// edit that Ctrl+Z takes back. An object kept after the field is gone says
// so rather than reading freed memory.
TEST_F(EntryFieldTest, AScreenReaderReadsAndSetsEditableText) {
  Open("Score1");
  std::vector<HWND> value_changes;
  static std::vector<HWND>* heard = nullptr;
  heard = &value_changes;
  HWINEVENTHOOK hook = SetWinEventHook(
      EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr,
      [](HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
        if (object == OBJID_CLIENT && child == CHILDID_SELF) heard->push_back(window);
      },
      GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  {
    AccessibleClient field(Window());
    ASSERT_TRUE(field.Found());
    EXPECT_EQ(field.Role(), ROLE_SYSTEM_TEXT);
    EXPECT_EQ(field.Name(), L"Score 1") << "its own name, not its text";
    EXPECT_EQ(field.Value(), L"Score1");
    const long state = field.State();
    EXPECT_NE(state & STATE_SYSTEM_FOCUSABLE, 0);
    EXPECT_NE(state & STATE_SYSTEM_FOCUSED, 0);
    EXPECT_EQ(state & (STATE_SYSTEM_PROTECTED | STATE_SYSTEM_READONLY | STATE_SYSTEM_UNAVAILABLE), 0);

    Type(L"72");
    EXPECT_EQ(field.Value(), L"72");
    ASSERT_TRUE(test_support::PumpUntil([&] { return !value_changes.empty(); })) << "the change is announced";
    EXPECT_EQ(value_changes.front(), Window());

    // The caret object stands where the field's caret is: after "72".
    POINT caret{};
    GetCaretPos(&caret);
    ClientToScreen(Window(), &caret);
    const RECT place = test_support::CaretOnScreen(Window());
    EXPECT_EQ(place.left, caret.x);
    EXPECT_EQ(place.top, caret.y);

    EXPECT_EQ(field.SetValue(L"68\r\n5"), S_OK);
    EXPECT_EQ(Edit()->Text(), "68") << "as a paste: up to the first line break";
    PressKey('Z', {VK_CONTROL});
    EXPECT_EQ(Edit()->Text(), "72");

    EnableWindow(Window(), FALSE);
    EXPECT_NE(field.State() & STATE_SYSTEM_UNAVAILABLE, 0);
    EXPECT_NE(field.SetValue(L"1"), S_OK) << "a disabled field takes no value";
    EXPECT_EQ(Edit()->Text(), "72");
    EnableWindow(Window(), TRUE);
  }
  {
    HWND lone = EntryField::Create(GetParent(Window()), {0, 40, 80, 60}, L"1",
                                   reinterpret_cast<HFONT>(SendMessageW(Window(), WM_GETFONT, 0, 0)),
                                   {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT)});
    AccessibleClient kept(lone);
    ASSERT_TRUE(kept.Found());
    DestroyWindow(lone);
    EXPECT_EQ(kept.AskRole(), CO_E_OBJNOTCONNECTED);
  }
  UnhookWinEvent(hook);
  heard = nullptr;
}

// Where the field shows its caret, from its client's left, and how wide its
// client is.
int CaretX() {
  POINT caret{};
  GetCaretPos(&caret);
  return caret.x;
}

int ClientWidth(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return client.right;
}

// In a right-to-left run the caret goes leftwards as it moves on through
// the text, standing beside the letter it follows, and a click lands where
// the letter is shown.
TEST_F(EntryFieldTest, TheCaretFollowsTheLettersOfARightToLeftRun) {
  Open("");
  const std::wstring hebrew = L"\u05D0\u05D1\u05D2\u05D3\u05D4";  // five letters, alef first
  SetClipboard(L"12 " + hebrew);
  PressKey('V', {VK_CONTROL});
  PressKey(VK_HOME);
  for (int i = 0; i < 4; ++i) PressKey(VK_RIGHT);
  const int after_alef = CaretX();
  for (int i = 0; i < 3; ++i) PressKey(VK_RIGHT);
  const int after_four = CaretX();
  PressKey(VK_HOME);
  const int start = CaretX();
  EXPECT_GT(after_alef, after_four) << "alef is the rightmost letter";
  EXPECT_GT(after_four, start);
  // A click just left of where the caret after alef shows: inside alef or
  // at its left, so the caret lands after it or one letter on.
  test_support::LeftClick(Window(), after_alef - 1, 10);
  EXPECT_TRUE(Field().Caret() == 4u || Field().Caret() == 5u) << Field().Caret();
}

// A long text of right-to-left letters, of flags, of letters with
// combining marks: the caret shows inside the field at either end and
// wherever the arrows take it, and Home brings the text's start back into
// view.
TEST_F(EntryFieldTest, TheCaretStaysInViewOverLongComplexText) {
  const struct {
    const char* what;
    std::wstring unit;
  } cases[] = {
      {"right-to-left", L"\u05E9\u05DC\u05D5\u05DD "},
      {"flags", L"\U0001F1EF\U0001F1F5\U0001F1EB\U0001F1F7"},
      {"combining marks", L"e\u0301a\u0308\u0323 "},
      {"mixed", L"ab \u05D0\u05D1 12 "},
  };
  Open("");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::wstring text;
    while (text.size() < 4000) text += c.unit;
    SendMessageW(Window(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    const int width = ClientWidth(Window());
    PressKey(VK_END);
    EXPECT_GE(CaretX(), 0);
    EXPECT_LE(CaretX(), width);
    for (int i = 0; i < 30; ++i) PressKey(VK_LEFT);
    EXPECT_GE(CaretX(), 0);
    EXPECT_LE(CaretX(), width);
    PressKey(VK_HOME);
    EXPECT_EQ(Field().FirstVisible(), 0u);
    EXPECT_GE(CaretX(), 0);
    EXPECT_LE(CaretX(), width);
    for (int i = 0; i < 60; ++i) PressKey(VK_RIGHT);
    EXPECT_GE(CaretX(), 0);
    EXPECT_LE(CaretX(), width);
  }
}

}  // namespace
