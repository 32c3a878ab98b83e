#include "platform/win32/accessible_object.h"

#include <objbase.h>
#include <oleacc.h>

#include <algorithm>
#include <atomic>
#include <new>

#include "platform/win32/accessibility.h"

namespace platform::win32 {
namespace {

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

HRESULT ToBstr(const std::wstring& text, BSTR* out) {
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// The object a window of ours answers with. It holds the system's proxy
// for the same client area and passes it every question it does not answer
// itself. No C++ exception leaves it: the caller is the system's code, or
// another program.
class AccessibleObject final : public IAccessible, public IOleWindow {
 public:
  AccessibleObject(HWND window, const AccessibleKind& kind, IAccessible* proxy)
      : window_(window), kind_(kind), proxy_(proxy) {}

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (id == IID_IUnknown || id == IID_IDispatch || id == IID_IAccessible) {
      *out = static_cast<IAccessible*>(this);
    } else if (id == IID_IOleWindow) {
      *out = static_cast<IOleWindow*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // IOleWindow: how a client finds the window an object stands for.
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* out) override {
    if (out == nullptr) return E_POINTER;
    *out = window_;
    return IsWindow(window_) ? S_OK : CO_E_OBJNOTCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // IDispatch: clients of this interface call it directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible: what the kind says of the window itself; the rest is the
  // proxy's.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
    if (kind_.name == nullptr || !IsSelf(child)) return Ask([&] { return proxy_->get_accName(child, out); });
    return Answer(out, [&] { return ToBstr(kind_.name(window_), out); });
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
    if (kind_.value == nullptr || !IsSelf(child)) return Ask([&] { return proxy_->get_accValue(child, out); });
    return Answer(out, [&] { return ToBstr(kind_.value(window_), out); });
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    if (kind_.set_value == nullptr || !IsSelf(child)) return Ask([&] { return proxy_->put_accValue(child, value); });
    return Ask([&] {
      const std::wstring_view text(value != nullptr ? value : L"", value != nullptr ? SysStringLen(value) : 0);
      return kind_.set_value(window_, text) ? S_OK : E_ACCESSDENIED;
    });
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override {
    if (!IsSelf(child)) return Ask([&] { return proxy_->get_accRole(child, out); });
    return Answer(out, [&] {
      out->vt = VT_I4;
      out->lVal = kind_.role;
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
    if (kind_.state == nullptr || !IsSelf(child)) return Ask([&] { return proxy_->get_accState(child, out); });
    return Answer(out, [&] {
      const HRESULT asked = proxy_->get_accState(child, out);
      const long proxy_state = SUCCEEDED(asked) && out->vt == VT_I4 ? out->lVal : 0;
      VariantClear(out);
      out->vt = VT_I4;
      out->lVal = kind_.state(window_, proxy_state);
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** out) override {
    return Ask([&] { return proxy_->get_accParent(out); });
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* out) override {
    return Ask([&] { return proxy_->get_accChildCount(out); });
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    return Ask([&] { return proxy_->get_accChild(child, out); });
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
    return Ask([&] { return proxy_->get_accDescription(child, out); });
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override {
    return Ask([&] { return proxy_->get_accHelp(child, out); });
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return Ask([&] { return proxy_->get_accHelpTopic(file, child, topic); });
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
    return Ask([&] { return proxy_->get_accKeyboardShortcut(child, out); });
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
    return Ask([&] { return proxy_->get_accFocus(out); });
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
    return Ask([&] { return proxy_->get_accSelection(out); });
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
    return Ask([&] { return proxy_->get_accDefaultAction(child, out); });
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    return Ask([&] { return proxy_->accSelect(flags, child); });
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
    return Ask([&] { return proxy_->accLocation(left, top, width, height, child); });
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* out) override {
    return Ask([&] { return proxy_->accNavigate(direction, start, out); });
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* out) override {
    return Ask([&] { return proxy_->accHitTest(x, y, out); });
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return Ask([&] { return proxy_->accDoDefaultAction(child); });
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return Ask([&] { return proxy_->put_accName(child, name); });
  }

 private:
  ~AccessibleObject() { proxy_->Release(); }

  // Runs a question while the window lives, and keeps every C++ exception
  // on this side.
  template <typename Question>
  HRESULT Ask(Question&& question) {
    if (!IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    try {
      return question();
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    } catch (...) {
      return E_FAIL;
    }
  }
  template <typename Out, typename Question>
  HRESULT Answer(Out* out, Question&& question) {
    if (out == nullptr) return E_POINTER;
    return Ask(question);
  }
  HRESULT Answer(VARIANT* out, auto&& question) {
    if (out == nullptr) return E_POINTER;
    VariantInit(out);
    return Ask(question);
  }

  HWND window_;
  const AccessibleKind& kind_;
  IAccessible* proxy_;
  std::atomic<ULONG> references_{1};
};

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(std::max(0, GetWindowTextLengthW(window))) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(std::max(0, GetWindowTextW(window, text.data(), static_cast<int>(text.size())))));
  return text;
}

}  // namespace

const AccessibleKind kStaticTextKind{
    .role = ROLE_SYSTEM_STATICTEXT,
    .name = WindowText,
    .state = [](HWND, long proxy_state) -> long {
      return (proxy_state & ~(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED)) | STATE_SYSTEM_READONLY;
    },
};

LRESULT AnswerAccessibleObject(HWND window, WPARAM wparam, LPARAM lparam, const AccessibleKind& kind) {
  // The first question of any client starts COM and gives the names, also
  // for the objects the system answers with below.
  StartAccessibility();
  // Only the client area is ours to describe; the frame, the caret and the
  // rest stay the system's. (The object id comes sign-extended in a 64-bit
  // LPARAM.)
  if (static_cast<LONG>(lparam) != OBJID_CLIENT) return DefWindowProcW(window, WM_GETOBJECT, wparam, lparam);
  IAccessible* proxy = nullptr;
  if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&proxy))) ||
      proxy == nullptr) {
    return DefWindowProcW(window, WM_GETOBJECT, wparam, lparam);
  }
  auto* object = new (std::nothrow) AccessibleObject(window, kind, proxy);
  if (object == nullptr) {
    proxy->Release();
    return DefWindowProcW(window, WM_GETOBJECT, wparam, lparam);
  }
  // The handover takes a reference of its own; ours goes once it is made.
  // It fails where COM is not started on this thread, and the client then
  // gets the system's own proxy instead.
  const LRESULT answer = LresultFromObject(IID_IAccessible, wparam, static_cast<IAccessible*>(object));
  object->Release();
  return answer > 0 ? answer : DefWindowProcW(window, WM_GETOBJECT, wparam, lparam);
}

}  // namespace platform::win32
