#include "platform/win32/accessibility.h"

#include <initguid.h>
#include <objbase.h>
#include <oleacc.h>

#include <string>

#include "platform/win32/wide_text.h"

namespace platform::win32 {
namespace {

// The user interface thread's alone, as every window of ours.
struct AccessibilityState {
  bool started = false;
  bool com_started = false;
  std::vector<std::pair<HWND, std::string>> pending;
};

AccessibilityState& State() {
  static AccessibilityState state;
  return state;
}

void Annotate(const std::vector<std::pair<HWND, std::string>>& names) {
  if (names.empty()) return;
  IAccPropServices* services = nullptr;
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                              reinterpret_cast<void**>(&services))) ||
      services == nullptr) {
    return;
  }
  for (const auto& [window, name] : names) {
    // A window gone before anyone asked needs no name.
    if (!IsWindow(window)) continue;
    const std::wstring wide = Widen(name);
    services->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME, wide.c_str());
  }
  services->Release();
}

}  // namespace

void AnnounceAs(const std::vector<std::pair<HWND, std::string>>& names) {
  AccessibilityState& state = State();
  if (state.started) {
    Annotate(names);
  } else {
    state.pending.insert(state.pending.end(), names.begin(), names.end());
  }
}

void StartAccessibility() {
  AccessibilityState& state = State();
  if (state.started) return;
  state.started = true;
  // For the annotations and the objects handed to clients (and nothing that
  // needs more than this thread).
  state.com_started = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  std::vector<std::pair<HWND, std::string>> pending;
  pending.swap(state.pending);
  Annotate(pending);
}

void StopAccessibility() noexcept {
  AccessibilityState& state = State();
  if (state.com_started) CoUninitialize();
  state = AccessibilityState{};
}

}  // namespace platform::win32
