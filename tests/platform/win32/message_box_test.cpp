// The message box as the Win32 port draws it, opened through ShowMessageBox
// with the test's steps run from inside its own loop and keys coming through
// SendInput: its text (every line end starts a line, tabs are expanded, a
// quoted entry is isolated), its layout (a word wider than the wrap width
// widens the box, a text taller than the work area scrolls inside it and
// stays whole), its window, and what the system's own keys, clipboard and
// quit do to it. The keys, clicks and copies that every port's box takes are
// tested once, in tests/platform.
#include "platform/message_box.h"

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/message_box_layout.h"
#include "platform/win32/font.h"
#include "platform/win32/message_box_window.h"
#include "platform/win32/native.h"
#include "tests/platform/box_contents.h"
#include "tests/platform/win32/box_run.h"
#include "tests/platform/win32/gui_test_support.h"
#include "tests/platform/win32/screen_reader.h"

namespace {

using box_contents::ErrorBoxContent;
using box_contents::kResultMessage;
using box_contents::ResultBox;
using platform::CopyScope;
using platform::MessageBoxContent;
using platform::MessageIcon;
using platform::win32::MessageBoxWindow;
using platform::win32::OpenMessageBoxWindow;
using test_support::BoxRun;
using test_support::PressKey;
using test_support::RunBox;

RECT ClientRect(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return r;
}

platform::Rect ChildRect(HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

std::wstring FaceName(HFONT font) {
  LOGFONTW logfont{};
  GetObjectW(font, sizeof logfont, &logfont);
  return logfont.lfFaceName;
}

// --- Text -------------------------------------------------------------------

TEST(MessageBoxText, EveryKindOfLineEndStartsANewLineAndTheTextIsKept) {
  const struct {
    std::string text;
    std::vector<std::wstring> lines;
  } cases[] = {
      {"one\rtwo", {L"one", L"two"}},
      {"one\r\ntwo", {L"one", L"two"}},
      {"one\ntwo", {L"one", L"two"}},
      {"one\r\rtwo\n", {L"one", L"", L"two", L""}},
      {"", {L""}},
  };
  for (const auto& c : cases) {
    const BoxRun run = RunBox(ResultBox(c.text), [&](MessageBoxWindow& box) {
      EXPECT_EQ(box.Text().Lines(), c.lines) << c.text;
      EXPECT_EQ(box.Content().text, c.text);
    });
    EXPECT_TRUE(run.found);
  }
}

TEST(MessageBoxText, TheResultMessageBreaksOnlyAtItsCarriageReturn) {
  RunBox(ResultBox(kResultMessage), [](MessageBoxWindow& box) {
    EXPECT_EQ(box.Text().Lines(), (std::vector<std::wstring>{L"あなたのＨＣは", L"   19\u3000\u3000です"}));
  });
}

TEST(MessageBoxText, AQuotedEntryIsShownIsolatedAndCopiedAsItStands) {
  // An entry holding a right-to-left override, quoted in the message.
  const std::string entry = "72\u202E\u00BB";
  const std::string text = "'" + entry + "' は浮動小数点数ではありません.";
  platform::MessageBoxContent content = ErrorBoxContent("kotorina", text);
  content.quoted = {{1, entry.size()}};
  const BoxRun run = RunBox(content, [&](MessageBoxWindow& box) {
    EXPECT_EQ(box.Text().Lines(),
              std::vector<std::wstring>{L"'\u206872\u202E\u00BB\u2069' は浮動小数点数ではありません."})
        << "the override cannot reach the box's own words";
    PressKey('C', {VK_CONTROL});
  });
  EXPECT_TRUE(run.found);
  EXPECT_EQ(test_support::ClipboardText(), text) << "copied as it stands";
}

TEST(MessageBoxText, TabsAreExpandedToEveryEighthAverageCharacter) {
  RunBox(ResultBox("a\tb"), [](MessageBoxWindow& box) {
    ASSERT_EQ(box.Text().Lines().size(), 1u);
    const int tab = 8 * box.Measures().units.average_char_width;
    const int b = platform::win32::TextSize(box.Font(), L"b").cx;
    EXPECT_EQ(box.Text().Extent().cx, tab + b);
  });
}

// --- Layout -----------------------------------------------------------------

TEST(MessageBoxLayout, SizedToTheTextWithMarginsAndTheButtonBelowAsTheRuleSays) {
  RunBox(ResultBox(kResultMessage), [](MessageBoxWindow& box) {
    const platform::MessageBoxMeasures& m = box.Measures();
    const platform::MessageBoxLayout expected = platform::LayOutMessageBox(m);
    const RECT client = ClientRect(box.Handle());
    EXPECT_EQ(client.right, expected.client.width);
    EXPECT_EQ(client.bottom, expected.client.height);
    EXPECT_EQ(ChildRect(box.TextWindow()), expected.text);
    EXPECT_EQ(ChildRect(box.Button()), expected.button);
    EXPECT_FALSE(expected.text_scrolls);
    // The units from the message-box font.
    const SIZE letters = platform::win32::TextSize(box.Font(), L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(m.units.average_char_width, letters.cx / 52);
    EXPECT_EQ(m.units.char_height, letters.cy);
    EXPECT_EQ(m.text.height, 2 * letters.cy) << "two lines";
  });
}

TEST(MessageBoxLayout, DrawnInTheSystemsMessageBoxFont) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
  RunBox(ResultBox(kResultMessage), [&](MessageBoxWindow& box) {
    EXPECT_EQ(FaceName(box.Font()), std::wstring(metrics.lfMessageFont.lfFaceName));
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(box.Button(), WM_GETFONT, 0, 0)), box.Font());
  });
}

TEST(MessageBoxLayout, WrapsWithinHalfTheScreenUnlessOneWordIsWider) {
  const int half = GetSystemMetrics(SM_CXSCREEN) / 2;
  std::string words;
  for (int i = 0; i < 200; ++i) words += "word ";
  RunBox(ResultBox(words), [&](MessageBoxWindow& box) {
    EXPECT_GT(box.Text().Lines().size(), 1u);
    EXPECT_LE(box.Text().Extent().cx, half);
  });
  // One word wider than half the screen and narrower than all of it: it
  // widens the text and stays on one line.
  HFONT font = platform::win32::CreateMessageFont();
  const int x_width = platform::win32::TextSize(font, L"x").cx;
  DeleteObject(font);
  const std::size_t letters = static_cast<std::size_t>(half * 3 / 2 / x_width);
  const std::string word(letters, 'x');
  RunBox(ResultBox("a " + word), [&](MessageBoxWindow& box) {
    const std::vector<std::wstring> lines = box.Text().Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], std::wstring(letters, L'x'));
    EXPECT_GT(box.Text().Extent().cx, half);
  });
  // Japanese, which has no spaces, breaks between its characters.
  std::string japanese;
  for (int i = 0; i < 120; ++i) japanese += "浮動小数点数";
  RunBox(ResultBox(japanese), [&](MessageBoxWindow& box) {
    EXPECT_GT(box.Text().Lines().size(), 1u);
    EXPECT_LE(box.Text().Extent().cx, half);
  });
}

TEST(MessageBoxLayout, AMegabyteTextFitsTheWorkAreaScrollsAndStaysWhole) {
  // A pasted megabyte of digits quoted whole in the not-a-number message.
  const std::string entry(1 << 20, '7');
  const std::string text = "'" + entry + "' は浮動小数点数ではありません.";
  RunBox(ErrorBoxContent("kotorina", text), [&](MessageBoxWindow& box) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT frame{};
    GetWindowRect(box.Handle(), &frame);
    EXPECT_GE(frame.left, work.left);
    EXPECT_GE(frame.top, work.top);
    EXPECT_LE(frame.right, work.right);
    EXPECT_LE(frame.bottom, work.bottom) << "the button stays in reach";
    EXPECT_TRUE(box.Layout().text_scrolls);
    EXPECT_NE(GetWindowLongW(box.TextWindow(), GWL_STYLE) & WS_VSCROLL, 0);
    // Every character is in some line, in order.
    std::size_t characters = 0;
    for (const std::wstring& line : box.Text().Lines()) characters += line.size();
    EXPECT_EQ(characters, test_support::Wide(text).size());
    // The end can be scrolled to.
    PressKey(VK_END);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(box.TextWindow(), SB_VERT, &info);
    EXPECT_EQ(info.nPos + static_cast<int>(info.nPage), info.nMax + 1);
  });
}

TEST(MessageBoxLayout, StandsWhereTheCentringRulePutsIt) {
  RunBox(ResultBox(kResultMessage), [](MessageBoxWindow& box) {
    RECT frame{};
    GetWindowRect(box.Handle(), &frame);
    const platform::Point expected = platform::CentredOn(box.Measures().monitor, box.Measures().work_area,
                                                         {frame.right - frame.left, frame.bottom - frame.top});
    EXPECT_EQ(frame.left, expected.x);
    EXPECT_EQ(frame.top, expected.y);
  });
}

// --- Window -----------------------------------------------------------------

TEST(MessageBoxWindow, CaptionFrameAndFocus) {
  RunBox(ResultBox(kResultMessage, "Hccalc"), [](MessageBoxWindow& box) {
    wchar_t caption[32] = {};
    GetWindowTextW(box.Handle(), caption, 32);
    EXPECT_EQ(std::wstring(caption), L"Hccalc");
    const LONG style = GetWindowLongW(box.Handle(), GWL_STYLE);
    EXPECT_NE(style & WS_SYSMENU, 0) << "the close box";
    EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
    EXPECT_NE(GetWindowLongW(box.Handle(), GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, 0) << "no icon in the caption";
    EXPECT_EQ(GetForegroundWindow(), box.Handle());
    EXPECT_EQ(GetFocus(), box.Button());
    EXPECT_NE(GetWindowLongW(box.Button(), GWL_STYLE) & BS_DEFPUSHBUTTON, 0);
    EXPECT_TRUE(box.Measures().icon.width == 0);
  });
}

TEST(MessageBoxWindow, ItsErrorBoxShowsCaptionTextStopIconAndOneOkButton) {
  bool seen = false;
  test_support::WhenReady(
      [] { return OpenMessageBoxWindow() != nullptr; },
      [&] {
        MessageBoxWindow& box = *OpenMessageBoxWindow();
        seen = true;
        EXPECT_EQ(box.Content().icon, MessageIcon::kStop);
        EXPECT_EQ(box.Content().text, "'abc' は浮動小数点数ではありません.");
        EXPECT_EQ(box.Content().copy, CopyScope::kText);
        EXPECT_EQ(box.Measures().icon.width, GetSystemMetrics(SM_CXICON));
        // The stop icon painted in its place.
        const platform::Rect& icon = box.Layout().icon;
        EXPECT_NE(test_support::PixelAt(box.Handle(), icon.left + icon.width / 2, icon.top + icon.height / 2),
                  GetSysColor(COLOR_BTNFACE));
        wchar_t caption[32] = {};
        GetWindowTextW(box.Button(), caption, 32);
        EXPECT_EQ(std::wstring(caption), L"OK");
        box.End();
      });
  // The program's own box, as a text too long for the system's box gets
  // it (tests/platform/win32/system_error_box_test.cpp).
  platform::ShowMessageBox(ErrorBoxContent("kotorina", "'abc' は浮動小数点数ではありません."));
  EXPECT_TRUE(seen);
}

// A screen reader reads the message as the box's static text, '&' and
// line breaks as they stand, where the system's proxy alone would give a
// bare client area.
TEST(MessageBoxWindow, AScreenReaderReadsTheMessageAsTheBoxsText) {
  const std::string message = "Tom & Jerry\r\n" + kResultMessage;
  RunBox(ResultBox(message), [&](MessageBoxWindow& box) {
    test_support::AccessibleClient text(box.TextWindow());
    ASSERT_TRUE(text.Found());
    EXPECT_EQ(text.Role(), ROLE_SYSTEM_STATICTEXT);
    EXPECT_EQ(text.Name(), test_support::Wide(message));
    EXPECT_NE(text.State() & STATE_SYSTEM_READONLY, 0);
    EXPECT_EQ(text.State() & STATE_SYSTEM_FOCUSABLE, 0) << "the focus stays on the button";
  });
}

TEST(MessageBoxWindow, AnEmptyTextAndCaptionGiveAnEmptyBox) {
  RunBox(ResultBox("", ""), [](MessageBoxWindow& box) {
    EXPECT_EQ(GetWindowTextLengthW(box.Handle()), 0);
    EXPECT_EQ(box.Text().Lines().size(), 1u);
  });
}

// The system's own key for closing a window reaches the box's frame.
TEST(MessageBoxWindow, AltF4ClosesTheBox) {
  const BoxRun run = RunBox(ResultBox(kResultMessage), [](MessageBoxWindow&) { PressKey(VK_F4, {VK_MENU}); });
  EXPECT_TRUE(run.found);
  EXPECT_FALSE(run.open_after_body);
}

TEST(MessageBoxClipboard, AClipboardHeldByAnotherThreadIsReportedAndTheBoxStaysOpen) {
  test_support::ReportedErrors reported;
  HANDLE held = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::thread holder([&] {
    OpenClipboard(nullptr);
    SetEvent(held);
    WaitForSingleObject(release, 10000);
    CloseClipboard();
  });
  WaitForSingleObject(held, 5000);
  const BoxRun run = RunBox(ResultBox(kResultMessage), [](MessageBoxWindow&) { PressKey('C', {VK_CONTROL}); });
  SetEvent(release);
  holder.join();
  CloseHandle(held);
  CloseHandle(release);
  EXPECT_TRUE(run.open_after_body);
  EXPECT_EQ(reported.Messages(), std::vector<std::string>{"クリップボードを開くことができません"});
}

// --- Quitting ---------------------------------------------------------------

TEST(MessageBoxModality, EndsAsIfCancelledWhenTheApplicationQuitsAndHandsTheQuitOn) {
  bool found = false;
  const UINT_PTR quit = test_support::WhenReady([] { return OpenMessageBoxWindow() != nullptr; },
                                                [&] {
                                                  found = true;
                                                  PostQuitMessage(3);
                                                });
  platform::ShowMessageBox(ResultBox(kResultMessage));
  test_support::Cancel(quit);
  EXPECT_TRUE(found);
  EXPECT_EQ(OpenMessageBoxWindow(), nullptr);
  MSG message{};
  EXPECT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the loop around gets the quit too";
  EXPECT_EQ(message.wParam, 3u);
}

}  // namespace
