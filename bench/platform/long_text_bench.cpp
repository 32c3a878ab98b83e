// Long text as a user pastes it: what a paste, a key and a caret blink cost
// in an entry field, and what the error report's box costs, for texts of
// digits from 64 KiB to 10 MiB. The program's entry field (TEdit) runs beside
// Qt's own line edit set up as the program's field once was (no length
// limit), so the two read side by side. Each figure is one operation timed by
// hand (some take seconds), on the offscreen platform unless QT_QPA_PLATFORM
// names another; the counter rss_MB is the resident memory afterwards, to be
// read with one case per process:
//   build/bench/long_text_bench
//   build/bench/long_text_bench --benchmark_filter='paste/1048576/1$'
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s '-screen 0 1280x1024x24' build/bench/long_text_bench
// Goals at 1 MiB: paste -> repainted <= 50 ms, a key at the end <= 16 ms, the
// error box painted <= 250 ms, resident memory <= 64 MB.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "base/exception.h"
#include "core/parse_entry.h"
#include "platform/edit.h"
#include "platform/error_box.h"
#include "platform/form.h"
#include "platform/qt/font.h"
#include "platform/qt/message_box_window.h"
#include "platform/qt/native.h"

namespace {

long ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6) / 1024;
  }
  return 0;
}

std::string Digits(std::size_t length) {
  std::string digits(length, '0');
  for (std::size_t i = 0; i < length; ++i) digits[i] = static_cast<char>('0' + i % 10);
  return digits;
}

double Milliseconds(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

// A window like the main window around one field of the first score's size,
// in the window's font, the focus in the field with its prefilled text
// selected.
platform::FormDescription OneField() {
  platform::FormDescription form;
  form.name = "Bench";
  form.window.caption = "bench";
  form.window.left = 30;
  form.window.top = 30;
  form.window.font.name = "ＭＳ Ｐゴシック";
  form.window.font.height = -12;
  form.window.text_height = platform::qt::TextHeight(platform::qt::MakeFont("ＭＳ Ｐゴシック", 12));
  form.window.auto_size = true;
  form.window.border_width = 8;
  platform::ControlDescription field;
  field.name = "Edit1";
  field.class_name = "TEdit";
  field.width = 49;
  field.height = 20;
  field.text = "Score1";
  field.tab_order = 0;
  form.controls = {field};
  return form;
}

struct Field {
  std::unique_ptr<TForm> form;      // the program's field
  std::unique_ptr<QWidget> window;  // or Qt's line edit on a window of its own
  QWidget* widget = nullptr;

  explicit Field(bool program_field) {
    QWidget* top = nullptr;
    if (program_field) {
      form = std::make_unique<TForm>(nullptr, OneField(), platform::HandlerTable{}, 96);
      widget = platform::qt::Widget(*form->FindControl("Edit1"));
      top = platform::qt::Widget(*form);
    } else {
      window = std::make_unique<QWidget>();
      window->setFont(platform::qt::MakeFont("ＭＳ Ｐゴシック", 12));
      window->resize(65, 36);
      auto* edit = new QLineEdit(QStringLiteral("Score1"), window.get());
      edit->setMaxLength(INT_MAX);
      edit->setGeometry(8, 8, 49, 20);
      widget = edit;
      top = window.get();
    }
    top->show();
    top->activateWindow();
    if (!QTest::qWaitForWindowActive(top)) qWarning("the window was never activated");
    widget->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
};

// Range 0: the length; range 1: 1 for the program's field, 0 for Qt's line
// edit.
void PasteKeyAndBlink(benchmark::State& state, const std::string& step) {
  const QString digits = QString::fromStdString(Digits(static_cast<std::size_t>(state.range(0))));
  for (auto _ : state) {
    const Field field(state.range(1) != 0);
    QGuiApplication::clipboard()->setText(digits);
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(field.widget, Qt::Key_V, Qt::ControlModifier);
    field.widget->repaint();
    double ms = Milliseconds(timer);
    if (step != "paste") {
      timer.restart();
      if (step == "key") QTest::keyClick(field.widget, Qt::Key_5);
      if (step == "backspace") QTest::keyClick(field.widget, Qt::Key_Backspace);
      // "blink": the caret's repaint alone.
      field.widget->repaint();
      ms = Milliseconds(timer);
    }
    state.SetIterationTime(ms / 1000);
    state.counters["rss_MB"] = static_cast<double>(ResidentMegabytes());
  }
}

void Lengths(benchmark::internal::Benchmark* b) {
  for (const int program_field : {0, 1}) {
    for (const int length : {64 << 10, 256 << 10, 1 << 20}) b->Args({length, program_field});
  }
  b->Args({10 << 20, 1});
  b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
}

BENCHMARK_CAPTURE(PasteKeyAndBlink, paste, std::string("paste"))->Apply(Lengths);
BENCHMARK_CAPTURE(PasteKeyAndBlink, key_at_end, std::string("key"))->Apply(Lengths);
BENCHMARK_CAPTURE(PasteKeyAndBlink, backspace_at_end, std::string("backspace"))->Apply(Lengths);
BENCHMARK_CAPTURE(PasteKeyAndBlink, caret_blink, std::string("blink"))->Apply(Lengths);

// The click's road to the error box for an entry of N digits: the entry
// parsed (a number of so many digits is beyond any range), the report's
// text, the box built, shown and painted.
void ErrorBoxForEntry(benchmark::State& state) {
  const std::string entry = Digits(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    platform::MessageBoxContent content = {
        .caption = "kotorina", .icon = platform::MessageIcon::kStop, .copy = platform::CopyScope::kText};
    try {
      ParseEntry(entry, ".");
    } catch (const Exception& error) {
      content.text = platform::WithFullStop(error.Message());
      content.quoted = error.Quoted();
    }
    platform::qt::MessageBoxWindow box(nullptr, QGuiApplication::primaryScreen(), content);
    box.show();
    box.repaint();
    QApplication::processEvents();
    state.SetIterationTime(Milliseconds(timer) / 1000);
    state.counters["rss_MB"] = static_cast<double>(ResidentMegabytes());
  }
}
BENCHMARK(ErrorBoxForEntry)
    ->Arg(64 << 10)
    ->Arg(256 << 10)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
