#include "tests/platform/qt/box_run.h"

#include <QApplication>
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace test_support {

using platform::qt::MessageBoxWindow;
using platform::qt::OpenMessageBox;

Watchdog::Watchdog() {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    if (MessageBoxWindow* box = OpenMessageBox()) {
      box->close();
    } else {
      exited_ = true;
      QCoreApplication::exit(1);
    }
  });
  timer_.start(5000);
}

Watchdog::~Watchdog() {
  if (exited_) {
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QApplication::exec();
  }
}

BoxRun RunBox(const platform::MessageBoxContent& content, const std::function<void(MessageBoxWindow&)>& while_open) {
  BoxRun run;
  // Looks from every loop that runs until the box is up and active; gone
  // with this call.
  QTimer look;
  look.setInterval(0);
  QObject::connect(&look, &QTimer::timeout, [&] {
    MessageBoxWindow* box = OpenMessageBox();
    if (box == nullptr || QApplication::activeWindow() != box) return;
    look.stop();
    run.box = box;
    run.found = true;
    while_open(*box);
    QCoreApplication::processEvents();
    run.open_after_body = run.box && run.box->isVisible();
    if (run.open_after_body) run.box->reject();
  });
  look.start();
  const Watchdog watchdog;
  platform::ShowMessageBox(content);
  EXPECT_FALSE(watchdog.Fired()) << "the box had to be ended by the watchdog";
  return run;
}

}  // namespace test_support
