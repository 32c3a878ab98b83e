#include "platform/runtime.h"

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <cfenv>

#include "platform/application.h"
#include "platform/application_title.h"
#include "platform/code_address.h"
#include "platform/fatal_error.h"
#include "platform/jpeg_image.h"
#include "platform/locale_settings.h"
#include "platform/win32/entry_field.h"
#include "platform/win32/window_class.h"

namespace platform {
namespace {

[[gnu::noinline]] const void* ReturnAddress() { return __builtin_return_address(0); }

// The windowing system: the common controls of the manifest's version (the
// entry fields and buttons as the user's theme draws them), and the port's
// window classes. A system that refuses them cannot show the program.
void StartWindowing() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  win32::RegisterMessageBoxClasses();
  win32::RegisterApplicationClass();
  win32::RegisterFormClass();
  win32::RegisterEntryFieldClass();
}

}  // namespace

struct Runtime::State {
  bool com_started = false;
  std::unique_ptr<TApplication> application;
  bool picture_classes_registered = false;
};

Runtime::Runtime(int /*argc*/, char** /*argv*/, const ProgramIdentity& identity) : state_(std::make_unique<State>()) {
  const std::uintptr_t startup_address = ModuleOffset(ReturnAddress());
  try {
    // Round to nearest, every floating-point exception masked, the x87 unit
    // at its full 64-bit precision: whatever the loader left, the arithmetic
    // starts from the same state on every machine.
    std::fesetenv(FE_DFL_ENV);

    // For the accessibility annotations of the controls (and nothing that
    // needs more than this thread).
    state_->com_started = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    StartWindowing();

    // The same reading runs again whenever the system announces changed
    // settings.
    ReadDecimalSeparator();

    state_->application = std::make_unique<TApplication>(ExecutablePath(), identity);

    RegisterJpegImage();
    state_->picture_classes_registered = true;
    started_ = true;
  } catch (...) {
    const std::uintptr_t thrown_at = ThrowSiteOffset(std::current_exception());
    ReportStartupFailure(thrown_at != 0 ? thrown_at : startup_address, true);
    ShutDown();
  }
}

Runtime::~Runtime() { ShutDown(); }

void Runtime::ShutDown() noexcept {
  if (state_->picture_classes_registered) {
    state_->picture_classes_registered = false;
    UnregisterJpegImage();
  }
  state_->application.reset();
  if (state_->com_started) {
    state_->com_started = false;
    CoUninitialize();
  }
}

}  // namespace platform
