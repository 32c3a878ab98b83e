#include "platform/qt/session_end.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/error_boundary.h"

namespace platform::qt {
namespace {

int wake_pipe[2] = {-1, -1};

void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(wake_pipe[1], &byte, 1);
}

struct Watch {
  std::unique_ptr<QSocketNotifier> notifier;
  std::function<void()> on_session_end;
};

bool (*loop_running_now)() = nullptr;
QtMessageHandler handler_before_watch = nullptr;
bool watching_messages = false;

void EndAsAfterAClose() {
  if (loop_running_now != nullptr && loop_running_now()) {
    std::fflush(nullptr);
    std::_Exit(0);
  }
}

void OnExit() { EndAsAfterAClose(); }

bool IsCompositorLoss(const QString& message) {
  return message.startsWith(QLatin1String("The Wayland connection broke")) ||
         message.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (IsCompositorLoss(message)) EndAsAfterAClose();
  if (handler_before_watch != nullptr) {
    handler_before_watch(type, context, message);
  } else {
    qt_message_output(type, context, message);
  }
}

Watch& TheWatch() {
  static Watch watch;
  return watch;
}

}  // namespace

void WatchSessionEnd(std::function<void()> on_session_end) {
  if (wake_pipe[0] < 0 && pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  Watch& watch = TheWatch();
  watch.on_session_end = std::move(on_session_end);
  watch.notifier = std::make_unique<QSocketNotifier>(wake_pipe[0], QSocketNotifier::Read);
  QObject::connect(watch.notifier.get(), &QSocketNotifier::activated, [] {
    char bytes[16];
    while (read(wake_pipe[0], bytes, sizeof bytes) > 0) {
    }
    Guarded([] {
      if (TheWatch().on_session_end) TheWatch().on_session_end();
    });
  });

  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

void EndSessionOnDisplayLoss(bool (*loop_running)()) {
  static const bool registered = std::atexit(OnExit) == 0;
  (void)registered;
  loop_running_now = loop_running;
  if (!watching_messages) {
    handler_before_watch = qInstallMessageHandler(OnQtMessage);
    watching_messages = true;
  }
}

void StopWatchingSessionEnd() {
  loop_running_now = nullptr;
  if (watching_messages) {
    qInstallMessageHandler(handler_before_watch);
    watching_messages = false;
  }
  signal(SIGTERM, SIG_DFL);
  signal(SIGHUP, SIG_DFL);
  Watch& watch = TheWatch();
  watch.notifier.reset();
  watch.on_session_end = nullptr;
}

}  // namespace platform::qt
