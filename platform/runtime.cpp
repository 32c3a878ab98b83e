#include "platform/runtime.h"

#include <cfenv>
#include <cstdio>

#include "platform/application_title.h"
#include "platform/code_address.h"
#include "platform/fatal_error.h"
#include "platform/jpeg_image.h"
#include "platform/locale_settings.h"
#include "platform/phase_marks.h"

namespace platform {
namespace {

[[gnu::noinline]] const void* ReturnAddress() { return __builtin_return_address(0); }

}  // namespace

Runtime::Runtime(int argc, char** argv, const ProgramIdentity& identity) {
  const std::uintptr_t startup_address = ModuleOffset(ReturnAddress());
  try {
    // Round to nearest, every floating-point exception masked, the x87 unit
    // at its full 64-bit precision: whatever the loader left, the arithmetic
    // starts from the same state on every machine.
    std::fesetenv(FE_DFL_ENV);

    // A screen the port cannot paint on ends the start-up here, before any
    // window could crash the process; no box either, for the same reason.
    // The line says why.
    if (const std::optional<std::string> reason = StartPort(argc, argv)) {
      std::fprintf(stderr, "%s\n", reason->c_str());
      ReportStartupFailure(startup_address, false);
      ShutDown();
      return;
    }

    // After the port's start, which may set the C library's locale from the
    // environment; the same reading runs again whenever the system announces
    // changed settings.
    ReadDecimalSeparator();
    MarkPhase("settings");

    application_ = std::make_unique<TApplication>(ExecutablePath(), identity);
    MarkPhase("application");

    RegisterJpegImage();
    picture_classes_registered_ = true;

    StartWatches();
    MarkPhase("hooks");
    started_ = true;
  } catch (...) {
    const std::uintptr_t thrown_at = ThrowSiteOffset(std::current_exception());
    ReportStartupFailure(thrown_at != 0 ? thrown_at : startup_address, CanShowMessageBox());
    ShutDown();
  }
}

Runtime::~Runtime() { ShutDown(); }

void Runtime::ShutDown() noexcept {
  StopWatches();
  if (picture_classes_registered_) {
    picture_classes_registered_ = false;
    UnregisterJpegImage();
  }
  application_.reset();
  StopPort();
}

}  // namespace platform
