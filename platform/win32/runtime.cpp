#include "platform/runtime.h"

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include "platform/phase_marks.h"
#include "platform/win32/entry_field.h"
#include "platform/win32/window_class.h"

namespace platform {
namespace {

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
};

void Runtime::StateDeleter::operator()(State* state) const noexcept { delete state; }

std::optional<std::string> Runtime::StartPort(int /*argc*/, char** /*argv*/) {
  state_.reset(new State());
  // For the accessibility annotations of the controls (and nothing that
  // needs more than this thread).
  state_->com_started = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  MarkPhase("com");
  StartWindowing();
  MarkPhase("toolkit");
  return std::nullopt;
}

void Runtime::StartWatches() {}

void Runtime::StopWatches() noexcept {}

void Runtime::StopPort() noexcept {
  if (state_ && state_->com_started) CoUninitialize();
  state_.reset();
}

}  // namespace platform
