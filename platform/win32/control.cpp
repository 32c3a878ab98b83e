#include "platform/control.h"

#include "platform/form.h"
#include "platform/win32/native.h"

namespace platform::win32 {
namespace {

constexpr wchar_t kControlProperty[] = L"Kotorina.Control";

}  // namespace

TControl* ControlOf(HWND window) {
  return window != nullptr ? static_cast<TControl*>(GetPropW(window, kControlProperty)) : nullptr;
}

void Bind(HWND window, TControl* control) {
  if (control != nullptr) {
    SetPropW(window, kControlProperty, control);
  } else {
    RemovePropW(window, kControlProperty);
  }
}

}  // namespace platform::win32

TControl::TControl(TForm& owner, const platform::ControlDescription& description, bool windowed,
                   std::unique_ptr<Impl> impl)
    : owner_(owner), name_(description.name), windowed_(windowed), color_(description.color), impl_(std::move(impl)) {
  impl_->accessible_name = description.accessible_name;
  // The accessible name goes to the system once the whole window is built
  // (TForm::ArrangeControls).
  if (HWND window = impl_->window) platform::win32::Bind(window, this);
}

TControl::~TControl() {
  if (HWND window = impl_->window) {
    owner_.ControlGone(*this);
    platform::win32::Bind(window, static_cast<TControl*>(nullptr));
    DestroyWindow(window);
  }
}

platform::Rect TControl::BoundsRect() const {
  if (impl_->window == nullptr) return impl_->bounds;
  RECT r{};
  GetWindowRect(impl_->window, &r);
  MapWindowPoints(nullptr, GetParent(impl_->window), reinterpret_cast<POINT*>(&r), 2);
  const int border = owner_.BorderWidth();
  return {r.left - border, r.top - border, r.right - r.left, r.bottom - r.top};
}

void TControl::SetBoundsRect(const platform::Rect& bounds) {
  const platform::Rect old_bounds = BoundsRect();
  if (bounds == old_bounds) return;
  if (impl_->window != nullptr) {
    const int border = owner_.BorderWidth();
    MoveWindow(impl_->window, border + bounds.left, border + bounds.top, bounds.width, bounds.height, TRUE);
  } else {
    impl_->bounds = bounds;
  }
  platform::win32::BoundsChanged(*this, old_bounds);
}

bool TControl::Focused() const { return impl_->window != nullptr && GetFocus() == impl_->window; }

void TControl::SetFocus(platform::FocusEntry entry) { platform::win32::FocusControl(*this, entry); }

bool TControl::CanTakeFocus() const {
  HWND window = impl_->window;
  return window != nullptr && IsWindowVisible(window) && IsWindowEnabled(window);
}
