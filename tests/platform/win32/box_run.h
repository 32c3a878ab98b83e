#pragma once
// Runs a message box on the Win32 port the way its tests need: opened
// through ShowMessageBox, with the test's own steps run from inside its loop.

#include <functional>

#include "platform/message_box.h"
#include "platform/win32/message_box_window.h"

namespace test_support {

struct BoxRun {
  bool found = false;            // the box was up when the test looked
  bool open_after_body = false;  // still up after what the test did to it
  bool ended_by_watchdog = false;
};

// Opens the box and runs `while_open` on it from inside its loop, once it
// has the focus. Returns once ShowMessageBox has returned; a box the test
// left open is closed afterwards, one that hangs after a few seconds, which
// fails the test.
BoxRun RunBox(const platform::MessageBoxContent& content,
              const std::function<void(platform::win32::MessageBoxWindow&)>& while_open);

}  // namespace test_support
