// How long the message box takes: building and laying it out, for the result
// message, an ordinary error and the not-a-number message of a pasted text of
// 100,000 characters without a blank; and from the call until its window is
// on screen (exposed). Run on the offscreen platform for the box's own cost,
// under X11 for what a user waits:
//   build/bench/platform/message_box_bench
//   QT_QPA_PLATFORM=xcb xvfb-run -a build/bench/platform/message_box_bench
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/message_box.h"
#include "platform/qt/message_box_window.h"

namespace {

using platform::MessageBoxContent;
using platform::qt::MessageBoxWindow;

const MessageBoxContent kResult = {.caption = "kotorina", .text = "あなたのＨＣは\r   19　　です"};
const MessageBoxContent kError = {.caption = "kotorina",
                                  .text = "'abc' は浮動小数点数ではありません.",
                                  .icon = platform::MessageIcon::kStop,
                                  .copy = platform::CopyScope::kText};

MessageBoxContent LongError() {
  MessageBoxContent content = kError;
  content.text = "'" + std::string(100000, '7') + "' は浮動小数点数ではありません.";
  return content;
}

QWidget& Owner() {
  static QWidget* owner = [] {
    auto* window = new QWidget;
    window->resize(400, 300);
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) qWarning("the owner window was never exposed");
    return window;
  }();
  return *owner;
}

void BuildAndLayOut(benchmark::State& state, const MessageBoxContent& content) {
  QWidget& owner = Owner();
  for (auto _ : state) {
    MessageBoxWindow box(&owner, owner.screen(), content);
    benchmark::DoNotOptimize(box.Button());
  }
}
BENCHMARK_CAPTURE(BuildAndLayOut, ResultMessage, kResult);
BENCHMARK_CAPTURE(BuildAndLayOut, ShortError, kError);
BENCHMARK_CAPTURE(BuildAndLayOut, HundredThousandCharacterError, LongError())->Unit(benchmark::kMillisecond);

// From ShowMessageBox until the window system has exposed the box; the
// closing afterwards is not counted.
void ShowUntilExposed(benchmark::State& state, const MessageBoxContent& content) {
  Owner().activateWindow();
  for (auto _ : state) {
    QElapsedTimer clock;
    QTimer::singleShot(0, [&] {
      MessageBoxWindow* box = platform::qt::OpenMessageBox();
      if (box == nullptr) return;
      while (!box->windowHandle()->isExposed()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
      box->reject();
    });
    clock.start();
    platform::ShowMessageBox(content);
  }
}
BENCHMARK_CAPTURE(ShowUntilExposed, ResultMessage, kResult)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);
BENCHMARK_CAPTURE(ShowUntilExposed, HundredThousandCharacterError, LongError())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
