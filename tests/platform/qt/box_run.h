#pragma once
// Runs a message box on the Qt port the way its tests need: opened through
// ShowMessageBox, with the test's own steps run from inside its nested loop.

#include <QPointer>
#include <QTimer>
#include <functional>

#include "platform/message_box.h"
#include "platform/qt/message_box_window.h"

namespace test_support {

struct BoxRun {
  bool found = false;                            // the box was up when the test looked
  bool open_after_body = false;                  // still up after what the test did to it
  QPointer<platform::qt::MessageBoxWindow> box;  // empty once it has been destroyed
};

// Opens the box and runs `while_open` on it from inside its nested loop,
// once it is the active window. Returns once ShowMessageBox has returned. A
// box the test left open is closed afterwards; one that hangs is closed
// after a few seconds, which fails the test.
BoxRun RunBox(const platform::MessageBoxContent& content,
              const std::function<void(platform::qt::MessageBoxWindow&)>& while_open);

// Keeps a failing test from hanging: after a few seconds it closes the box,
// or, when there is none to close and a loop still runs, ends every loop.
// Ending them leaves Qt's quit flag set, which would end every later loop at
// once; a short run of the application's own loop clears it again.
class Watchdog {
 public:
  Watchdog();
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;
  bool Fired() const { return !timer_.isActive(); }

 private:
  QTimer timer_;
  bool exited_ = false;
};

}  // namespace test_support
