#include "tests/platform/win32/screen_reader.h"

#include <objbase.h>

namespace test_support {
namespace {

VARIANT Self() {
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  return self;
}

std::wstring Take(BSTR text) {
  std::wstring taken = text != nullptr ? std::wstring(text, SysStringLen(text)) : std::wstring();
  SysFreeString(text);
  return taken;
}

}  // namespace

AccessibleClient::AccessibleClient(HWND window) {
  // As a screen reader's thread would be; the test's thread stays in its
  // apartment for the rest of the run.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&object_)))) {
    object_ = nullptr;
  }
}

AccessibleClient::~AccessibleClient() {
  if (object_ != nullptr) object_->Release();
}

HRESULT AccessibleClient::AskRole() const {
  VARIANT role;
  VariantInit(&role);
  const HRESULT result = object_->get_accRole(Self(), &role);
  VariantClear(&role);
  return result;
}

long AccessibleClient::Role() const {
  VARIANT role;
  VariantInit(&role);
  if (FAILED(object_->get_accRole(Self(), &role)) || role.vt != VT_I4) return 0;
  return role.lVal;
}

long AccessibleClient::State() const {
  VARIANT state;
  VariantInit(&state);
  if (FAILED(object_->get_accState(Self(), &state)) || state.vt != VT_I4) return 0;
  return state.lVal;
}

std::wstring AccessibleClient::Name() const {
  BSTR name = nullptr;
  if (FAILED(object_->get_accName(Self(), &name))) return {};
  return Take(name);
}

std::wstring AccessibleClient::Value() const {
  BSTR value = nullptr;
  if (FAILED(object_->get_accValue(Self(), &value))) return {};
  return Take(value);
}

HRESULT AccessibleClient::SetValue(const std::wstring& value) const {
  BSTR text = SysAllocStringLen(value.data(), static_cast<UINT>(value.size()));
  const HRESULT result = object_->put_accValue(Self(), text);
  SysFreeString(text);
  return result;
}

RECT CaretOnScreen(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) || info.hwndCaret != window) return {};
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&info.rcCaret), 2);
  return info.rcCaret;
}

}  // namespace test_support
