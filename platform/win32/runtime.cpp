#include "platform/runtime.h"

#include <windows.h>

#include <commctrl.h>

#include "platform/phase_marks.h"
#include "platform/win32/accessibility.h"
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

struct Runtime::State {};

void Runtime::StateDeleter::operator()(State* state) const noexcept { delete state; }

std::optional<std::string> Runtime::StartPort(int /*argc*/, char** /*argv*/) {
  state_.reset(new State());
  // COM waits for the first screen reader (accessibility.h).
  MarkPhase("com");
  StartWindowing();
  MarkPhase("toolkit");
  return std::nullopt;
}

void Runtime::StartWatches() {}

void Runtime::StopWatches() noexcept {}

void Runtime::StopPort() noexcept {
  if (state_) win32::StopAccessibility();
  state_.reset();
}

}  // namespace platform
