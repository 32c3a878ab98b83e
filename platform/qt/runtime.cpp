#include "platform/runtime.h"

#include <cfenv>
#include <cstdlib>

#include "platform/application.h"
#include "platform/application_title.h"
#include "platform/code_address.h"
#include "platform/fatal_error.h"
#include "platform/jpeg_image.h"
#include "platform/locale_settings.h"
#include "platform/qt/caret_rest.h"
#include "platform/qt/guarded_application.h"
#include "platform/qt/session_end.h"

namespace platform {
namespace {

std::uintptr_t startup_address = 0;
QtMessageHandler previous_handler = nullptr;

// Qt reports a start-up it cannot complete (no display, no usable platform
// plug-in) as a fatal message and then aborts. Its warnings before that say
// why; the fatal message itself becomes the run-time error.
void StartUpMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    ReportStartupFailure(startup_address, false);
    std::_Exit(kExitStartupFailure);
  }
  if (previous_handler != nullptr) previous_handler(type, context, message);
}

[[gnu::noinline]] const void* ReturnAddress() { return __builtin_return_address(0); }

}  // namespace

struct Runtime::State {
  std::unique_ptr<qt::GuardedApplication> qt;
  std::unique_ptr<TApplication> application;
  std::unique_ptr<qt::CaretRest> caret_rest;
  bool picture_classes_registered = false;
};

Runtime::Runtime(int& argc, char** argv, std::span<const std::uint8_t> icon_file)
    : state_(std::make_unique<State>()) {
  previous_handler = qInstallMessageHandler(StartUpMessageHandler);
  startup_address = ModuleOffset(ReturnAddress());
  try {
    // Round to nearest, every floating-point exception masked, the x87 unit
    // at its full 64-bit precision: whatever the loader left, the arithmetic
    // starts from the same state on every machine.
    std::fesetenv(FE_DFL_ENV);

    state_->qt = std::make_unique<qt::GuardedApplication>(argc, argv);

    // After Qt's application object, which sets the C library's locale from
    // the environment; the same reading runs again whenever the desktop
    // announces changed settings.
    ReadDecimalSeparator();

    state_->application = std::make_unique<TApplication>(ExecutablePath(), icon_file);
    state_->caret_rest = std::make_unique<qt::CaretRest>();

    RegisterJpegImage();
    state_->picture_classes_registered = true;

    qt::WatchSessionEnd([] {
      if (Application != nullptr) Application->EndLoop();
    });
    qt::EndSessionOnDisplayLoss([] { return Application != nullptr && Application->Running(); });
    started_ = true;
  } catch (...) {
    const std::uintptr_t thrown_at = ThrowSiteOffset(std::current_exception());
    ReportStartupFailure(thrown_at != 0 ? thrown_at : startup_address, state_->qt != nullptr);
    ShutDown();
  }
  qInstallMessageHandler(previous_handler);
}

Runtime::~Runtime() { ShutDown(); }

void Runtime::ShutDown() noexcept {
  qt::StopWatchingSessionEnd();
  if (state_->picture_classes_registered) {
    state_->picture_classes_registered = false;
    UnregisterJpegImage();
  }
  state_->caret_rest.reset();
  state_->application.reset();
  state_->qt.reset();
}

}  // namespace platform
