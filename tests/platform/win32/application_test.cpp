// The application object on the Win32 port, with small windows of the
// tests' own: the hidden application window that carries the taskbar entry,
// the title and the icons; the error box over the main window and the loop
// going on after it; the main window owned by the application's; the ends
// of the loop (the close box, the taskbar entry's Close, the session's end);
// the program minimized and restored as a whole, the start states; and the
// settings read again when the system announces a change. What every port
// shares is tested in tests/platform.
#include "platform/application.h"

#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "platform/edit.h"
#include "platform/error_boundary.h"
#include "platform/form.h"
#include "platform/locale_settings.h"
#include "platform/message_box.h"
#include "platform/show_command.h"
#include "platform/win32/message_box_window.h"
#include "platform/win32/native.h"
#include "platform/win32/system_message_box.h"
#include "tests/lib/sample_pictures.h"
#include "tests/platform/port_driver.h"
#include "tests/platform/small_form.h"
#include "tests/platform/win32/gui_test_support.h"

namespace {

DECLARE_EXCEPTION_CLASS(ETestError, Exception);
DECLARE_EXCEPTION_CLASS(ETestAbort, EAbort);

using platform::win32::MessageBoxWindow;
using platform::win32::OpenMessageBoxWindow;
using test_support::Pump;
using test_support::PumpUntil;

platform::FormDescription MainDescription() {
  platform::FormDescription description;
  description.name = "MainForm";
  description.class_name = "TMainForm";
  description.window.caption = "コトリナくん";
  description.window.left = 60;
  description.window.top = 60;
  description.window.auto_size = true;
  description.window.border_width = 5;
  description.window.font.name = "IPAPGothic";
  description.controls = {small_form::Control("Edit1", "TEdit", {8, 8, 100, 20}, "Score1", 0),
                          small_form::Control("Caption", "TLabel", {120, 8, 0, 0}, "Score 1")};
  return description;
}

class TMainForm : public TForm {
 public:
  explicit TMainForm(TObject* owner) : TForm(owner, MainDescription()) {}
};

HWND Window(const TForm* form) { return form != nullptr ? platform::win32::Window(*form) : nullptr; }
HWND ApplicationWindow() { return platform::win32::ApplicationWindow(); }

std::wstring Text(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

SIZE IconSize(HICON icon) {
  ICONINFO info{};
  if (icon == nullptr || !GetIconInfo(icon, &info)) return {0, 0};
  BITMAP bitmap{};
  GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
  return {bitmap.bmWidth, info.hbmColor != nullptr ? bitmap.bmHeight : bitmap.bmHeight / 2};
}

struct SeenBox {
  platform::MessageBoxContent content;
  HWND owner = nullptr;
  bool others_disabled = false;
};

// The error box is the system's (platform/win32/system_message_box.h) for a
// text it can show, ours otherwise.
const platform::win32::SystemBox* ShownSystemBox() {
  const platform::win32::SystemBox* box = platform::win32::OpenSystemBox();
  return box != nullptr && box->window != nullptr && IsWindowVisible(box->window) ? box : nullptr;
}

// Ends the open box as its button does.
void EndOpenBox() {
  if (const platform::win32::SystemBox* box = ShownSystemBox()) {
    SendMessageW(box->window, WM_COMMAND, IDOK, 0);
  } else if (MessageBoxWindow* box = OpenMessageBoxWindow()) {
    SendMessageW(box->Button(), BM_CLICK, 0, 0);
  }
}

// Waits (from whatever loop runs) for a message box to come up, notes what
// it shows, then presses its button, or runs `instead` in place of that.
void DismissBoxWhenShown(std::vector<SeenBox>& seen, std::function<void()> instead = nullptr) {
  test_support::WhenReady(
      [] { return OpenMessageBoxWindow() != nullptr || ShownSystemBox() != nullptr; },
      [&seen, instead] {
        const platform::win32::SystemBox* system = ShownSystemBox();
        MessageBoxWindow* ours = OpenMessageBoxWindow();
        HWND box = system != nullptr ? system->window : ours->Handle();
        HWND main = Application && Application->MainForm() ? Window(Application->MainForm()) : nullptr;
        seen.push_back({system != nullptr ? system->content : ours->Content(), GetWindow(box, GW_OWNER),
                        (main == nullptr || !IsWindowEnabled(main)) && !IsWindowEnabled(ApplicationWindow())});
        if (instead) {
          instead();
        } else {
          EndOpenBox();
        }
      });
}

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = std::make_unique<TApplication>(
        "D:\\Tools\\HCCALC.EXE",
        platform::ProgramIdentity{.icon_file = SampleIconFile(), .icon_renderings = {}, .desktop_entry = {}});
  }
  void TearDown() override {
    application_.reset();
    Pump(10);
  }

  // Runs `action` from the loop once it runs.
  static void Soon(std::function<void()> action) {
    test_support::WhenReady([] { return true; }, std::move(action));
  }

  // A reference for CreateForm, which outlives the windows.
  TMainForm*& FormReference() { return form_references_.emplace_back(nullptr); }

  std::deque<TMainForm*> form_references_;
  std::unique_ptr<TApplication> application_;
};

TEST_F(ApplicationTest, IsTheOneApplicationObjectWithItsWindowTitleAndIcons) {
  EXPECT_EQ(Application, application_.get());
  EXPECT_EQ(Application->Title(), "Hccalc");
  HWND window = ApplicationWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Text(window), L"Hccalc") << "the taskbar entry's label";
  RECT frame{};
  GetWindowRect(window, &frame);
  EXPECT_EQ(frame.right - frame.left, 0) << "never seen as a window of its own";
  EXPECT_EQ(frame.bottom - frame.top, 0);
  EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
  EXPECT_EQ(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0) << "a taskbar entry";
  const auto big = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0));
  const auto small = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0));
  EXPECT_EQ(IconSize(big).cx, GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(IconSize(small).cx, GetSystemMetrics(SM_CXSMICON));
  EXPECT_EQ(Application->MainForm(), nullptr);
  EXPECT_FALSE(Application->Terminated());
  EXPECT_FALSE(Application->Running());
  EXPECT_FALSE(IsWindowVisible(window)) << "no taskbar entry before the loop";

  // A second object is not the application.
  TApplication second("D:\\Other.exe", platform::ProgramIdentity{.icon_file = SampleIconFile()});
  EXPECT_EQ(Application, application_.get());
  EXPECT_EQ(ApplicationWindow(), window);
}

TEST_F(ApplicationTest, TheSmallIconIsTheRenderingOfItsSize) {
  // A 16 x 16 PNG of one opaque red pixel scaled up... here, the smallest
  // rendering the identity carries is taken at the system's small size.
  const std::uint8_t png[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49,
                              0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x10, 0x08, 0x02,
                              0x00, 0x00, 0x00, 0x90, 0x91, 0x68, 0x36, 0x00, 0x00, 0x00, 0x17, 0x49, 0x44,
                              0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0x40, 0x05, 0x8C, 0x2A, 0x18,
                              0x55, 0x30, 0x62, 0x14, 0x00, 0x00, 0xD6, 0x8E, 0xFD, 0x01, 0x5F, 0x1C, 0xB3,
                              0xA1, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  application_.reset();
  application_ = std::make_unique<TApplication>(
      "D:\\Tools\\HCCALC.EXE", platform::ProgramIdentity{.icon_file = SampleIconFile(), .icon_renderings = {png}});
  const auto small = reinterpret_cast<HICON>(SendMessageW(ApplicationWindow(), WM_GETICON, ICON_SMALL, 0));
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(IconSize(small).cx, 16);
}

TEST_F(ApplicationTest, ACommandErrorShowsTheBoxOverTheMainWindowAndTheLoopGoesOn) {
  TMainForm*& form = FormReference();
  Application->CreateForm(form);
  std::vector<SeenBox> seen;
  std::vector<std::string> log;
  DismissBoxWhenShown(seen);
  Soon([&] {
    platform::Guarded([&] {
      log.push_back("command");
      throw ETestError("\"abc\" は有効な数値ではありません");
    });
    log.push_back("after report");
    Soon([&] {
      log.push_back("next message");
      form->Close();
    });
  });
  Application->Run();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].content.caption, "Hccalc");
  EXPECT_EQ(seen[0].content.text, "\"abc\" は有効な数値ではありません.");
  EXPECT_EQ(seen[0].content.icon, platform::MessageIcon::kStop);
  EXPECT_EQ(seen[0].content.copy, platform::CopyScope::kText);
  EXPECT_EQ(seen[0].owner, Window(form));
  EXPECT_TRUE(seen[0].others_disabled) << "modal to the whole program";
  EXPECT_EQ(log, (std::vector<std::string>{"command", "after report", "next message"}));
  EXPECT_TRUE(port_driver::Enabled(*form));
}

TEST_F(ApplicationTest, AnErrorEscapingAWindowProcedureIsReportedAndTheLoopGoesOn) {
  test_support::ReportedErrors reported;
  TMainForm*& form = FormReference();
  Application->CreateForm(form);
  // The label's painting raises, the first time: inside the window's
  // WM_PAINT, a Win32 frame that no C++ error may cross.
  int paints = 0;
  form->FindControl("Caption")->GetImpl().paint = [&paints](HDC, int, int) {
    if (++paints == 1) throw ETestError("painting failed");
  };
  Soon([&] {
    RedrawWindow(Window(form), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Soon([&] {
      RedrawWindow(Window(form), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      form->Close();
    });
  });
  Application->Run();
  EXPECT_EQ(reported.Messages(), std::vector<std::string>{"painting failed"});
  EXPECT_GE(paints, 2) << "the window is painted again after the error";
  EXPECT_FALSE(GetUpdateRect(Window(form), nullptr, FALSE))
      << "the failed painting left nothing to paint over and over";
}

class TSelfCheckingForm : public TForm {
 public:
  static TSelfCheckingForm* ref;
  explicit TSelfCheckingForm(TObject* owner) : TForm(owner, MainDescription()), referred_at_once(ref == this) {}
  bool referred_at_once;
};
TSelfCheckingForm* TSelfCheckingForm::ref = nullptr;

TEST_F(ApplicationTest, TheFirstFormIsTheMainWindowOwnedByTheApplicationsWindow) {
  Application->CreateForm(TSelfCheckingForm::ref);
  ASSERT_NE(TSelfCheckingForm::ref, nullptr);
  EXPECT_TRUE(TSelfCheckingForm::ref->referred_at_once);
  EXPECT_EQ(Application->MainForm(), TSelfCheckingForm::ref);
  HWND first = Window(TSelfCheckingForm::ref);
  EXPECT_FALSE(IsWindowVisible(first)) << "hidden until the loop runs";
  EXPECT_EQ(GetWindow(first, GW_OWNER), ApplicationWindow()) << "so it has no taskbar entry of its own";
  EXPECT_EQ(GetWindowLongW(first, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
  EXPECT_EQ(Text(first), L"コトリナくん") << "the title bar shows the window's own caption";
  EXPECT_EQ(SendMessageW(first, WM_GETICON, ICON_BIG, 0), SendMessageW(ApplicationWindow(), WM_GETICON, ICON_BIG, 0))
      << "and the application's icon";

  TMainForm*& second = FormReference();
  Application->CreateForm(second);
  EXPECT_EQ(Application->MainForm(), TSelfCheckingForm::ref);
  HWND second_window = Window(second);
  Application->DestroyForms();
  EXPECT_EQ(TSelfCheckingForm::ref, nullptr);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(Application->MainForm(), nullptr);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_FALSE(IsWindow(second_window));
}

TEST_F(ApplicationTest, TheApplicationsEndDestroysItsFormsAndItsWindow) {
  TMainForm*& form = FormReference();
  Application->CreateForm(form);
  HWND window = Window(form);
  HWND application_window = ApplicationWindow();
  application_.reset();
  EXPECT_EQ(form, nullptr);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(IsWindow(application_window));
  EXPECT_EQ(Application, nullptr);
}

TEST_F(ApplicationTest, TheCloseBoxEndsTheLoopWithTheTaskbarEntryShownTillThen) {
  TMainForm*& form = FormReference();
  Application->CreateForm(form);
  bool was_visible = false, was_running = false, entry_shown = false;
  Soon([&] {
    was_visible = port_driver::Visible(*form);
    was_running = Application->Running();
    entry_shown = IsWindowVisible(ApplicationWindow()) != FALSE;
    // The close box, as the window manager asks.
    SendMessageW(Window(form), WM_SYSCOMMAND, SC_CLOSE, 0);
  });
  Application->Run();
  EXPECT_TRUE(was_visible);
  EXPECT_TRUE(was_running);
  EXPECT_TRUE(entry_shown) << "the taskbar entry shows while the loop runs";
  EXPECT_TRUE(Application->Terminated());
  EXPECT_FALSE(Application->Running());
  EXPECT_NE(form, nullptr) << "still owned until the windows are destroyed";
}

TEST_F(ApplicationTest, TheTaskbarEntrysCloseClosesTheMainWindowButNotWhileABoxIsUp) {
  TMainForm*& form = FormReference();
  Application->CreateForm(form);
  bool closed_with_box_up = false;
  std::vector<SeenBox> seen;
  DismissBoxWhenShown(seen, [&] {
    SendMessageW(ApplicationWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump(50);
    closed_with_box_up = Application->Terminated();
    MSG quit;
    closed_with_box_up = closed_with_box_up || PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE);
    EndOpenBox();
  });
  Soon([] {
    platform::Guarded([] { throw ETestError("a box"); });
    Soon([] { SendMessageW(ApplicationWindow(), WM_SYSCOMMAND, SC_CLOSE, 0); });
  });
  Application->Run();
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_FALSE(closed_with_box_up);
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(ApplicationTest, TheSessionsEndEndsTheLoopAsAfterAClose) {
  TMainForm*& form = FormReference();
  Application->CreateForm(form);
  LRESULT may_end = FALSE;
  Soon([&] {
    may_end = SendMessageW(ApplicationWindow(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
    SendMessageW(ApplicationWindow(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  });
  Application->Run();
  EXPECT_EQ(may_end, TRUE) << "nothing vetoes the session's end";
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(ApplicationTest, MinimizingTheMainWindowMinimizesTheProgramAsAWholeAndRestoringBringsItBack) {
  TMainForm*& form = FormReference();
  Application->CreateForm(form);
  HWND main = Window(form);
  struct Seen {
    bool main_visible, entry_visible, entry_iconic, other_visible;
    platform::WindowState state;
  };
  std::vector<Seen> seen;
  TForm other(nullptr, MainDescription());
  const auto note = [&] {
    seen.push_back({IsWindowVisible(main) != FALSE, IsWindowVisible(ApplicationWindow()) != FALSE,
                    IsIconic(ApplicationWindow()) != FALSE, IsWindowVisible(Window(&other)) != FALSE, form->State()});
  };
  Soon([&] {
    other.Show();
    test_support::BringToFront(main);
    // The main window's minimize button.
    SendMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    note();
    // The taskbar entry restores the program.
    SendMessageW(ApplicationWindow(), WM_SYSCOMMAND, SC_RESTORE, 0);
    PumpUntil([&] { return GetActiveWindow() == main; });
    note();
    // The taskbar entry minimizes it again, clicked while the program is in
    // front.
    SendMessageW(ApplicationWindow(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    note();
    SendMessageW(ApplicationWindow(), WM_SYSCOMMAND, SC_RESTORE, 0);
    PumpUntil([&] { return GetActiveWindow() == main; });
    form->Close();
  });
  Application->Run();
  ASSERT_EQ(seen.size(), 3u);
  using enum platform::WindowState;
  EXPECT_FALSE(seen[0].main_visible);
  EXPECT_FALSE(seen[0].other_visible) << "all its windows go";
  EXPECT_TRUE(seen[0].entry_visible && seen[0].entry_iconic) << "only the taskbar entry stays";
  EXPECT_EQ(seen[0].state, kMinimized);
  EXPECT_TRUE(seen[1].main_visible);
  EXPECT_TRUE(seen[1].other_visible);
  EXPECT_FALSE(seen[1].entry_iconic);
  EXPECT_EQ(seen[1].state, kNormal);
  EXPECT_FALSE(seen[2].main_visible);
  EXPECT_EQ(seen[2].state, kMinimized);
  EXPECT_TRUE(form->FindControl("Edit1")->Focused() || GetActiveWindow() == main);
}

TEST_F(ApplicationTest, AMinimizedStartShowsOnlyTheTaskbarEntryUntilRestored) {
  TMainForm*& form = FormReference();
  Application->CreateForm(form);
  form->SetState(platform::WindowState::kMinimized);
  bool main_visible = true, entry_iconic = false, restored_visible = false;
  platform::WindowState restored_state = platform::WindowState::kMinimized;
  Soon([&] {
    main_visible = IsWindowVisible(Window(form)) != FALSE;
    entry_iconic = IsIconic(ApplicationWindow()) != FALSE && IsWindowVisible(ApplicationWindow()) != FALSE;
    SendMessageW(ApplicationWindow(), WM_SYSCOMMAND, SC_RESTORE, 0);
    restored_visible = IsWindowVisible(Window(form)) != FALSE;
    restored_state = form->State();
    form->Close();
  });
  Application->Run();
  EXPECT_FALSE(main_visible);
  EXPECT_TRUE(entry_iconic);
  EXPECT_TRUE(restored_visible);
  EXPECT_EQ(restored_state, platform::WindowState::kNormal);
}

TEST_F(ApplicationTest, AMaximizedStartKeepsTheFixedSize) {
  TMainForm*& form = FormReference();
  Application->CreateForm(form);
  const platform::Rect normal = port_driver::BoundsRect(*form);
  form->SetState(platform::WindowState::kMaximized);
  bool zoomed = false;
  platform::Rect maximized;
  Soon([&] {
    zoomed = IsZoomed(Window(form)) != FALSE;
    maximized = port_driver::BoundsRect(*form);
    form->Close();
  });
  Application->Run();
  EXPECT_TRUE(zoomed);
  EXPECT_EQ(maximized.Extent(), normal.Extent());
}

// The user's decimal separator set in the regional settings, as the
// settings dialog sets it; the original is put back afterwards.
class SettingsTest : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    wchar_t saved[16] = {};
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, saved, 16);
    saved_ = saved;
  }
  void TearDown() override {
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_.c_str());
    platform::ReadDecimalSeparator();
    ApplicationTest::TearDown();
  }
  static int PendingReads() {
    int count = 0;
    MSG message;
    std::vector<MSG> taken;
    while (PeekMessageW(&message, ApplicationWindow(), WM_APP + 1, WM_APP + 1, PM_REMOVE)) taken.push_back(message);
    for (const MSG& m : taken) PostMessageW(m.hwnd, m.message, m.wParam, m.lParam);
    count = static_cast<int>(taken.size());
    return count;
  }

  std::wstring saved_;
};

TEST_F(SettingsTest, AnnouncementsRereadTheDecimalSeparatorWhenTheLoopComesRound) {
  SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L".");
  platform::ReadDecimalSeparator();
  ASSERT_EQ(platform::DecimalSeparator(), ".");

  SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L",");
  // A change of any section, announced twice in a row.
  SendMessageW(ApplicationWindow(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
  SendMessageW(ApplicationWindow(), WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
  EXPECT_EQ(platform::DecimalSeparator(), ".") << "read when the loop comes round, not inside the announcement";
  EXPECT_EQ(PendingReads(), 1) << "one read for the burst";
  Pump(50);
  EXPECT_EQ(platform::DecimalSeparator(), ",");

  // A new taskbar reads them again too.
  SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L".");
  SendMessageW(ApplicationWindow(), RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  Pump(50);
  EXPECT_EQ(platform::DecimalSeparator(), ".");

  // Other messages read nothing.
  SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L",");
  SendMessageW(ApplicationWindow(), WM_DISPLAYCHANGE, 32, MAKELPARAM(1280, 1024));
  Pump(50);
  EXPECT_EQ(platform::DecimalSeparator(), ".");
}

// The show command the launcher puts into the process's start-up
// information, read by a copy of this program started with it.
TEST(StartShowCommandTest, IsWhatTheLauncherAskedOrTheDefault) {
  if (const char* expected = std::getenv("KOTORINA_EXPECTED_SHOW_COMMAND")) {
    EXPECT_EQ(platform::StartShowCommand(), std::atoi(expected));
    return;
  }
  wchar_t program[MAX_PATH];
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  for (const int command : {-1, SW_SHOWMINNOACTIVE, SW_SHOWMAXIMIZED, SW_SHOWNORMAL}) {
    const int expected = command < 0 ? platform::kShowDefault : command;
    SetEnvironmentVariableW(L"KOTORINA_EXPECTED_SHOW_COMMAND", std::to_wstring(expected).c_str());
    std::wstring line = L"\"" + std::wstring(program) + L"\" --gtest_filter=StartShowCommandTest.*";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (command >= 0) {
      startup.dwFlags = STARTF_USESHOWWINDOW;
      startup.wShowWindow = static_cast<WORD>(command);
    }
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(program, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    WaitForSingleObject(process.hProcess, 60000);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(code, 0u) << "started with show command " << command;
  }
  SetEnvironmentVariableW(L"KOTORINA_EXPECTED_SHOW_COMMAND", nullptr);
}

}  // namespace
