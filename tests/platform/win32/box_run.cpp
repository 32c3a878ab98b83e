#include "tests/platform/win32/box_run.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "tests/platform/win32/gui_test_support.h"

namespace test_support {

using platform::win32::MessageBoxWindow;
using platform::win32::OpenMessageBoxWindow;

BoxRun RunBox(const platform::MessageBoxContent& content, const std::function<void(MessageBoxWindow&)>& while_open) {
  BoxRun run;
  const UINT_PTR body = WhenReady(
      [] {
        MessageBoxWindow* box = OpenMessageBoxWindow();
        return box != nullptr && GetFocus() == box->Button();
      },
      [&] {
        MessageBoxWindow* box = OpenMessageBoxWindow();
        run.found = true;
        while_open(*box);
        Pump(30);
        run.open_after_body = OpenMessageBoxWindow() == box && !box->Ended();
        if (run.open_after_body) PostMessageW(box->Handle(), WM_CLOSE, 0, 0);
      });
  const DWORD started = GetTickCount();
  const UINT_PTR watchdog = WhenReady([started] { return GetTickCount() - started > 8000; },
                                      [&] {
                                        if (MessageBoxWindow* box = OpenMessageBoxWindow()) {
                                          run.ended_by_watchdog = true;
                                          box->End();
                                        }
                                      });
  platform::ShowMessageBox(content);
  Cancel(body);
  Cancel(watchdog);
  EXPECT_FALSE(run.ended_by_watchdog) << "the box had to be ended by the watchdog";
  return run;
}

}  // namespace test_support
