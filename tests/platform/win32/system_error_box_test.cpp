// The error box as Windows users know it: the system's own message box, with
// the stop icon, one OK button and the caption it is given, owned by the
// window that was active, centred on that window's monitor by the program's
// rule, modal to the whole program and giving the activation back; a text
// too long for it goes to the program's own box, which scrolls. Its sound
// and its Ctrl+C (the caption, text and button between dividers) are the
// system's own, which wine's box does not have.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/edit.h"
#include "platform/error_box.h"
#include "platform/message_box_layout.h"
#include "platform/win32/message_box_window.h"
#include "platform/win32/native.h"
#include "platform/win32/system_message_box.h"
#include "tests/platform/small_form.h"
#include "tests/platform/win32/gui_test_support.h"

namespace {

using platform::win32::OpenMessageBoxWindow;
using platform::win32::OpenSystemBox;
using platform::win32::SystemBox;

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::vector<HWND> Children(HWND window) {
  std::vector<HWND> children;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  return children;
}

// The system's box, once it shows.
const SystemBox* ShownSystemBox() {
  const SystemBox* box = OpenSystemBox();
  return box != nullptr && box->window != nullptr && IsWindowVisible(box->window) ? box : nullptr;
}

// Which box an error text went to.
enum class Shown { kNone, kSystemBox, kOwnBox };

Shown BoxFor(const std::string& text) {
  Shown shown = Shown::kNone;
  const UINT_PTR look =
      test_support::WhenReady([] { return ShownSystemBox() != nullptr || OpenMessageBoxWindow() != nullptr; },
                              [&] {
                                if (const SystemBox* box = ShownSystemBox()) {
                                  shown = Shown::kSystemBox;
                                  SendMessageW(box->window, WM_COMMAND, IDOK, 0);
                                } else {
                                  shown = Shown::kOwnBox;
                                  OpenMessageBoxWindow()->End();
                                }
                              });
  platform::ErrorBox("Kotorina", text);
  test_support::Cancel(look);
  return shown;
}

// Two small forms, the second active with the focus in its second field.
class SystemErrorBox : public ::testing::Test {
 protected:
  void SetUp() override {
    other_ = std::make_unique<TForm>(nullptr, small_form::Description(), small_form::IgnoreGo(), 96);
    other_->Show();
    form_ = std::make_unique<TForm>(nullptr, small_form::Description(), small_form::IgnoreGo(), 96);
    form_->Show();
    ASSERT_TRUE(test_support::BringToFront(Window(*form_)));
    Second()->SetFocus();
    ASSERT_TRUE(test_support::PumpUntil([this] { return Second()->Focused(); }));
  }
  void TearDown() override {
    EXPECT_FALSE(ended_by_watchdog_) << "the box had to be ended by the watchdog";
    test_support::Cancel(watchdog_);
    test_support::Pump(20);
  }

  static HWND Window(const TForm& form) { return platform::win32::Window(form); }
  TEdit* Second() const { return form_->ControlNamed<TEdit>("Second"); }

  std::unique_ptr<TForm> other_;
  std::unique_ptr<TForm> form_;
  // A box the keys did not reach is ended after a few seconds, which fails
  // the test, rather than hang it.
  const DWORD started_ = GetTickCount();
  bool ended_by_watchdog_ = false;
  const UINT_PTR watchdog_ = test_support::WhenReady([this] { return GetTickCount() - started_ > 8000; },
                                                     [this] {
                                                       if (const SystemBox* box = ShownSystemBox()) {
                                                         ended_by_watchdog_ = true;
                                                         SendMessageW(box->window, WM_COMMAND, IDOK, 0);
                                                       }
                                                     });
};

TEST_F(SystemErrorBox, IsTheSystemsBoxWithTheStopIconOneOkButtonAndTheCaption) {
  const std::string text = "'abc' は浮動小数点数ではありません.";
  bool seen = false;
  test_support::WhenReady([] { return ShownSystemBox() != nullptr; },
                          [&] {
                            const SystemBox& box = *ShownSystemBox();
                            seen = true;
                            EXPECT_EQ(ClassOf(box.window), L"#32770") << "the system's dialog";
                            EXPECT_EQ(TextOf(box.window), L"Kotorina");
                            int buttons = 0, icons = 0;
                            bool text_found = false;
                            for (HWND child : Children(box.window)) {
                              const LONG style = GetWindowLongW(child, GWL_STYLE);
                              if (ClassOf(child) == L"Button") {
                                ++buttons;
                                EXPECT_EQ(TextOf(child), L"OK");
                              } else if ((style & SS_TYPEMASK) == SS_ICON) {
                                ++icons;
                              } else if (TextOf(child) == test_support::Wide(text)) {
                                text_found = true;
                              }
                            }
                            EXPECT_EQ(buttons, 1);
                            EXPECT_EQ(icons, 1) << "the stop icon";
                            EXPECT_TRUE(text_found) << "the message as it stands";
                            // Enter, as the user presses it, dismisses it.
                            test_support::SendKey(VK_RETURN);
                          });
  platform::ErrorBox("Kotorina", text);
  EXPECT_TRUE(seen);
  EXPECT_EQ(OpenSystemBox(), nullptr);
}

TEST_F(SystemErrorBox, OwnedByTheActiveWindowCentredOnItsMonitorAndModalToTheWholeProgram) {
  bool seen = false;
  test_support::WhenReady(
      [] { return ShownSystemBox() != nullptr; },
      [&] {
        const SystemBox& box = *ShownSystemBox();
        seen = true;
        EXPECT_EQ(GetWindow(box.window, GW_OWNER), Window(*form_)) << "owned by the window that was active";
        EXPECT_FALSE(IsWindowEnabled(Window(*form_)));
        EXPECT_FALSE(IsWindowEnabled(Window(*other_))) << "every window of the program waits";
        EXPECT_EQ(GetForegroundWindow(), box.window);

        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(Window(*form_), MONITOR_DEFAULTTONEAREST), &monitor);
        RECT frame{};
        GetWindowRect(box.window, &frame);
        const auto rect = [](const RECT& r) {
          return platform::Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
        };
        const platform::Point expected = platform::CentredOn(rect(monitor.rcMonitor), rect(monitor.rcWork),
                                                             {frame.right - frame.left, frame.bottom - frame.top});
        EXPECT_EQ(frame.left, expected.x);
        EXPECT_EQ(frame.top, expected.y);

        // Typing meant for the window behind reaches nothing.
        test_support::SendKey('X');
        test_support::SendKey(VK_ESCAPE);
      });
  const std::string before = Second()->Text();
  platform::ErrorBox("Kotorina", "x.");
  EXPECT_TRUE(seen);
  EXPECT_EQ(Second()->Text(), before);
  EXPECT_TRUE(IsWindowEnabled(Window(*form_)));
  EXPECT_TRUE(IsWindowEnabled(Window(*other_)));
  EXPECT_TRUE(test_support::PumpUntil([this] { return GetActiveWindow() == Window(*form_) && Second()->Focused(); }))
      << "the window that was active is active again, its focus where it was";
}

// A quoted entry that could reorder the box's own words (an override, a
// right-to-left letter) is isolated from them; the usual entry is shown as
// it is, since the system's box may draw the isolate marks as boxes.
TEST_F(SystemErrorBox, AQuotedEntryThatCouldReorderTheWordsIsIsolated) {
  const struct {
    std::string entry;
    std::wstring shown;
  } cases[] = {
      {"72\u202E\u00BB", L"'\u206872\u202E\u00BB\u2069' は浮動小数点数ではありません."},
      {"\u05D0\u05D1", L"'\u2068\u05D0\u05D1\u2069' は浮動小数点数ではありません."},
      {"Score1", L"'Score1' は浮動小数点数ではありません."},
      {"７２．５", L"'７２．５' は浮動小数点数ではありません."},
  };
  for (const auto& c : cases) {
    std::wstring shown;
    test_support::WhenReady([] { return ShownSystemBox() != nullptr; },
                            [&] {
                              const SystemBox& box = *ShownSystemBox();
                              for (HWND child : Children(box.window)) {
                                if (TextOf(child).find(L"浮動小数点数") != std::wstring::npos) shown = TextOf(child);
                              }
                              SendMessageW(box.window, WM_COMMAND, IDOK, 0);
                            });
    platform::ErrorBox("Kotorina", "'" + c.entry + "' は浮動小数点数ではありません.", {{1, c.entry.size()}});
    EXPECT_EQ(shown, c.shown) << c.entry;
  }
}

TEST_F(SystemErrorBox, EndsWhenTheApplicationQuitsAndHandsTheQuitOn) {
  bool found = false;
  test_support::WhenReady([] { return ShownSystemBox() != nullptr; },
                          [&] {
                            found = true;
                            PostQuitMessage(3);
                          });
  platform::ErrorBox("Kotorina", "x.");
  EXPECT_TRUE(found);
  EXPECT_EQ(OpenSystemBox(), nullptr);
  MSG message{};
  EXPECT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the loop around gets the quit too";
  EXPECT_EQ(message.wParam, 3u);
}

// --- The threshold ----------------------------------------------------------

TEST(SystemBoxThreshold, CountsEachLineByTheFortyCharactersItHolds) {
  const std::size_t most = platform::win32::kSystemBoxMostLines;
  const std::size_t length = platform::win32::kSystemBoxLineLength;
  const auto lines = [](std::size_t count, std::wstring_view line) {
    std::wstring text;
    for (std::size_t i = 0; i < count; ++i) text.append(i > 0 ? L"\r\n" : L"").append(line);
    return text;
  };
  const struct {
    const char* name;
    std::wstring text;
    bool fits;
  } cases[] = {
      {"empty", L"", true},
      {"one line as long as it may be", std::wstring(most * length, L'7'), true},
      {"one character more", std::wstring(most * length + 1, L'7'), false},
      {"as many short lines as it may have", lines(most, L"x"), true},
      {"one line more", lines(most + 1, L"x"), false},
      {"empty lines count", lines(most + 1, L""), false},
      {"a long line takes the room of several", lines(most - 1, std::wstring(length + 1, L'x')), false},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::win32::FitsSystemBox(c.text), c.fits) << c.name;
}

TEST(SystemBoxThreshold, ATextBeyondItGoesToTheProgramsOwnBox) {
  const std::size_t most = platform::win32::kSystemBoxMostLines * platform::win32::kSystemBoxLineLength;
  EXPECT_EQ(BoxFor(std::string(most, '7')), Shown::kSystemBox);
  EXPECT_EQ(BoxFor(std::string(most + 1, '7')), Shown::kOwnBox);
  // The pasted megabyte entry, quoted whole.
  EXPECT_EQ(BoxFor("'" + std::string(1 << 20, '7') + "' は浮動小数点数ではありません."), Shown::kOwnBox);
}

}  // namespace
