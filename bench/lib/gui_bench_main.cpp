// The main of every benchmark that needs windows: one application object,
// the same guarded one the program uses, on Qt's offscreen platform unless
// QT_QPA_PLATFORM names another (run under X11 for what a user waits).
#include <benchmark/benchmark.h>

#include "platform/qt/guarded_application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  platform::qt::GuardedApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
