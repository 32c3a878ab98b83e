// The message box on the Win32 port, driven as a user would: it is opened
// through ShowMessageBox and, while its own loop runs, keys come through
// SendInput. Both of its uses are covered: the result dialog (no icon,
// Ctrl+C copies the whole box) and the error box (the stop icon, Ctrl+C
// copies the text alone). Its text: every line end starts a line, tabs are
// expanded, a word wider than the wrap width widens the box, a text taller
// than the work area scrolls inside it and stays whole.
#include "platform/message_box.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "platform/edit.h"
#include "platform/error_box.h"
#include "platform/form.h"
#include "platform/message_box_layout.h"
#include "platform/win32/font.h"
#include "platform/win32/message_box_window.h"
#include "platform/win32/native.h"
#include "tests/lib/recording_clipboard.h"
#include "tests/platform/win32/gui_test_support.h"

namespace {

using platform::CopyScope;
using platform::MessageBoxContent;
using platform::MessageIcon;
using platform::win32::MessageBoxWindow;
using platform::win32::OpenMessageBoxWindow;
using test_support::PressKey;

const std::string kResultMessage = "あなたのＨＣは\r   19　　です";

MessageBoxContent ResultBox(const std::string& text, const std::string& caption = "kotorina") {
  return {.caption = caption, .text = text, .icon = MessageIcon::kNone, .copy = CopyScope::kWholeBox, .button = "OK"};
}

MessageBoxContent ErrorBoxContent(const std::string& caption, const std::string& text) {
  return {.caption = caption, .text = text, .icon = MessageIcon::kStop, .copy = CopyScope::kText, .button = "OK"};
}

struct BoxRun {
  bool found = false;            // the box was up when the test looked
  bool open_after_body = false;  // still up after what the test did to it
  bool ended_by_watchdog = false;
};

// Opens the box and runs `while_open` on it from inside its loop, once it
// has the focus. Returns once ShowMessageBox has returned; a box the test
// left open is closed afterwards, one that hangs after a few seconds.
BoxRun RunBox(const MessageBoxContent& content, const std::function<void(MessageBoxWindow&)>& while_open) {
  BoxRun run;
  const UINT_PTR body = test_support::WhenReady(
      [] {
        MessageBoxWindow* box = OpenMessageBoxWindow();
        return box != nullptr && GetFocus() == box->Button();
      },
      [&] {
        MessageBoxWindow* box = OpenMessageBoxWindow();
        run.found = true;
        while_open(*box);
        test_support::Pump(30);
        run.open_after_body = OpenMessageBoxWindow() == box && !box->Ended();
        if (run.open_after_body) PostMessageW(box->Handle(), WM_CLOSE, 0, 0);
      });
  const DWORD started = GetTickCount();
  const UINT_PTR watchdog = test_support::WhenReady([started] { return GetTickCount() - started > 8000; },
                                                    [&] {
                                                      if (MessageBoxWindow* box = OpenMessageBoxWindow()) {
                                                        run.ended_by_watchdog = true;
                                                        box->End();
                                                      }
                                                    });
  platform::ShowMessageBox(content);
  test_support::Cancel(body);
  test_support::Cancel(watchdog);
  EXPECT_FALSE(run.ended_by_watchdog) << "the box had to be ended by the watchdog";
  return run;
}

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
      std::vector<std::wstring> lines;
      for (std::size_t i = 0; i < box.Text().LineCount(); ++i) lines.emplace_back(box.Text().Line(i));
      EXPECT_EQ(lines, c.lines) << c.text;
      EXPECT_EQ(box.Content().text, c.text);
    });
    EXPECT_TRUE(run.found);
  }
}

TEST(MessageBoxText, TheResultMessageBreaksOnlyAtItsCarriageReturn) {
  RunBox(ResultBox(kResultMessage), [](MessageBoxWindow& box) {
    ASSERT_EQ(box.Text().LineCount(), 2u);
    EXPECT_EQ(box.Text().Line(0), L"あなたのＨＣは");
    EXPECT_EQ(box.Text().Line(1), L"   19\u3000\u3000です");
  });
}

TEST(MessageBoxText, AQuotedEntryIsShownIsolatedAndCopiedAsItStands) {
  // An entry holding a right-to-left override, quoted in the message.
  const std::string entry = "72\u202E\u00BB";
  const std::string text = "'" + entry + "' は浮動小数点数ではありません.";
  platform::MessageBoxContent content = ErrorBoxContent("kotorina", text);
  content.quoted = {{1, entry.size()}};
  const BoxRun run = RunBox(content, [&](MessageBoxWindow& box) {
    ASSERT_EQ(box.Text().LineCount(), 1u);
    EXPECT_EQ(box.Text().Line(0), L"'\u206872\u202E\u00BB\u2069' は浮動小数点数ではありません.")
        << "the override cannot reach the box's own words";
    PressKey('C', {VK_CONTROL});
  });
  EXPECT_TRUE(run.found);
  EXPECT_EQ(test_support::ClipboardText(), text) << "copied as it stands";
}

TEST(MessageBoxText, TabsAreExpandedToEveryEighthAverageCharacter) {
  RunBox(ResultBox("a\tb"), [](MessageBoxWindow& box) {
    ASSERT_EQ(box.Text().LineCount(), 1u);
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
    EXPECT_GT(box.Text().LineCount(), 1u);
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
    ASSERT_EQ(box.Text().LineCount(), 2u);
    EXPECT_EQ(box.Text().Line(1), std::wstring(letters, L'x'));
    EXPECT_GT(box.Text().Extent().cx, half);
  });
  // Japanese, which has no spaces, breaks between its characters.
  std::string japanese;
  for (int i = 0; i < 120; ++i) japanese += "浮動小数点数";
  RunBox(ResultBox(japanese), [&](MessageBoxWindow& box) {
    EXPECT_GT(box.Text().LineCount(), 1u);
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
    for (std::size_t i = 0; i < box.Text().LineCount(); ++i) characters += box.Text().Line(i).size();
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

TEST(MessageBoxWindow, TheErrorBoxShowsCaptionTextStopIconAndOneOkButton) {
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
  platform::ErrorBox("kotorina", "'abc' は浮動小数点数ではありません.");
  EXPECT_TRUE(seen);
}

TEST(MessageBoxWindow, AnEmptyTextAndCaptionGiveAnEmptyBox) {
  RunBox(ResultBox("", ""), [](MessageBoxWindow& box) {
    EXPECT_EQ(GetWindowTextLengthW(box.Handle()), 0);
    EXPECT_EQ(box.Text().LineCount(), 1u);
  });
}

TEST_F(RecordingClipboard, EveryWayOutClosesTheBox) {
  const std::vector<std::pair<const char*, std::function<void(MessageBoxWindow&)>>> ways = {
      {"Enter", [](MessageBoxWindow&) { PressKey(VK_RETURN); }},
      {"Esc", [](MessageBoxWindow&) { PressKey(VK_ESCAPE); }},
      {"Space", [](MessageBoxWindow&) { PressKey(VK_SPACE); }},
      {"Alt+F4", [](MessageBoxWindow&) { PressKey(VK_F4, {VK_MENU}); }},
      {"the close box", [](MessageBoxWindow& box) { SendMessageW(box.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
      {"the button",
       [](MessageBoxWindow& box) {
         const platform::Rect b = box.Layout().button;
         test_support::LeftClick(box.Handle(), b.left + b.width / 2, b.top + b.height / 2);
       }},
  };
  for (const auto& [name, way] : ways) {
    const BoxRun run = RunBox(ResultBox(kResultMessage), way);
    EXPECT_TRUE(run.found) << name;
    EXPECT_FALSE(run.open_after_body) << name;
  }
  EXPECT_TRUE(copies_.empty());
}

TEST_F(RecordingClipboard, OnlyCtrlAloneWithCCopiesAndCopyingNeverCloses) {
  const BoxRun run = RunBox(ResultBox(kResultMessage), [](MessageBoxWindow&) {
    PressKey('C', {VK_CONTROL, VK_SHIFT});
    PressKey('C', {VK_CONTROL, VK_MENU});
    PressKey('C');
    PressKey('C', {VK_CONTROL});
  });
  EXPECT_TRUE(run.open_after_body);
  ASSERT_EQ(copies_.size(), 1u);
  const std::string d = std::string(27, '-') + "\r\n";
  EXPECT_EQ(copies_[0], d + "kotorina\r\n" + d + kResultMessage + "\r\n" + d + "OK   \r\n" + d);
}

TEST_F(RecordingClipboard, AnUnavailableClipboardIsReportedAndTheBoxStaysOpen) {
  available_ = false;
  test_support::ReportedErrors reported;
  const BoxRun run = RunBox(ResultBox(kResultMessage), [](MessageBoxWindow&) { PressKey('C', {VK_CONTROL}); });
  EXPECT_TRUE(run.open_after_body);
  EXPECT_EQ(reported.Messages(), std::vector<std::string>{"クリップボードを開くことができません"});
}

TEST(MessageBoxClipboard, CtrlCPutsTheResultBoxOnTheClipboardByteForByte) {
  RunBox(ResultBox(kResultMessage), [](MessageBoxWindow&) { PressKey('C', {VK_CONTROL}); });
  const std::string d = std::string(27, '-') + "\r\n";
  EXPECT_EQ(test_support::ClipboardText(), d + "kotorina\r\n" + d + kResultMessage + "\r\n" + d + "OK   \r\n" + d);
}

TEST(MessageBoxClipboard, CtrlCPutsTheErrorBoxsTextOnTheClipboardByteForByte) {
  // A no-break space, a lone carriage return, a character outside the
  // Basic Multilingual Plane: all copied as they stand.
  const std::string text = "'7\u00A07\r😀' は浮動小数点数ではありません.";
  RunBox(ErrorBoxContent("kotorina", text), [](MessageBoxWindow&) { PressKey('C', {VK_CONTROL}); });
  EXPECT_EQ(test_support::ClipboardText(), text);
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

// --- Modality ---------------------------------------------------------------

platform::FormDescription OwnerForm() {
  platform::FormDescription form;
  form.name = "Owner";
  form.window.caption = "owner";
  form.window.left = 30;
  form.window.top = 30;
  form.window.auto_size = true;
  form.window.border_width = 5;
  form.window.font.name = "IPAPGothic";
  platform::ControlDescription edit;
  edit.name = "Edit1";
  edit.class_name = "TEdit";
  edit.width = 100;
  edit.height = 20;
  edit.text = "Score1";
  edit.tab_order = 0;
  platform::ControlDescription edit2 = edit;
  edit2.name = "Edit2";
  edit2.top = 30;
  edit2.tab_order = 1;
  form.controls = {edit, edit2};
  return form;
}

TEST(MessageBoxModality, TheOwnerTakesNoInputWhileOpenAndGetsActivationAndFocusBack) {
  TForm owner(nullptr, OwnerForm(), {}, 96);
  owner.Show();
  HWND window = platform::win32::Window(owner);
  ASSERT_TRUE(test_support::BringToFront(window));
  auto* second = owner.ControlNamed<TEdit>("Edit2");
  second->SetFocus();
  const BoxRun run = RunBox(ResultBox(kResultMessage), [&](MessageBoxWindow& box) {
    EXPECT_FALSE(IsWindowEnabled(window));
    EXPECT_EQ(GetWindow(box.Handle(), GW_OWNER), window) << "the box belongs to the window that was active";
    // Typing goes to the box, not to the window behind it.
    test_support::Type(L"x");
    EXPECT_EQ(second->Text(), "Score1");
  });
  EXPECT_TRUE(run.found);
  EXPECT_TRUE(IsWindowEnabled(window));
  EXPECT_TRUE(test_support::PumpUntil([&] { return GetActiveWindow() == window && second->Focused(); }));
  EXPECT_EQ(second->SelectedText(), "Score1") << "given back as it was";
}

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
