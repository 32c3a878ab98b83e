// What the main window costs at start-up: building it from its description
// (fonts, 23 controls, layout), and painting it whole once it exists.
#include <QImage>
#include <QWidget>

#include <benchmark/benchmark.h>

#include "platform/qt/native.h"
#include "ui/form1.h"

namespace {

void BuildForm1(benchmark::State& state) {
  for (auto _ : state) {
    TForm1 form(nullptr, 96);
    benchmark::DoNotOptimize(form.Edit1);
  }
}
BENCHMARK(BuildForm1)->Unit(benchmark::kMicrosecond);

void PaintForm1(benchmark::State& state) {
  TForm1 form(nullptr, 96);
  QWidget* window = platform::qt::Widget(form);
  QImage target(window->size(), QImage::Format_RGB32);
  for (auto _ : state) {
    window->render(&target);
    benchmark::DoNotOptimize(target.bits());
  }
}
BENCHMARK(PaintForm1)->Unit(benchmark::kMicrosecond);

}  // namespace
