#include "platform/win32/accessibility.h"

#include <initguid.h>
#include <objbase.h>
#include <oleacc.h>

#include <string>

#include "platform/win32/wide_text.h"

namespace platform::win32 {

void AnnounceAs(const std::vector<std::pair<HWND, std::string>>& names) {
  if (names.empty()) return;
  IAccPropServices* services = nullptr;
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                              reinterpret_cast<void**>(&services))) ||
      services == nullptr) {
    return;
  }
  for (const auto& [window, name] : names) {
    const std::wstring wide = Widen(name);
    services->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME, wide.c_str());
  }
  services->Release();
}

}  // namespace platform::win32
