#include "platform/control.h"

#include <QApplication>
#include <QVariant>

#include "platform/form.h"
#include "platform/qt/native.h"

namespace platform::qt {

namespace {
constexpr const char* kControlProperty = "kotorina_control";
}  // namespace

TControl* ControlOf(const QWidget* widget) {
  return widget ? static_cast<TControl*>(widget->property(kControlProperty).value<void*>()) : nullptr;
}

// Ties a widget to the neutral object it stands for.
void Bind(QWidget* widget, TControl* control) {
  widget->setProperty(kControlProperty, QVariant::fromValue<void*>(control));
}

}  // namespace platform::qt

TControl::TControl(TForm& owner, const platform::ControlDescription& description, bool windowed,
                   std::unique_ptr<Impl> impl)
    : owner_(owner), name_(description.name), windowed_(windowed), color_(description.color), impl_(std::move(impl)) {
  QWidget* widget = impl_->widget;
  platform::qt::Bind(widget, this);
  widget->setObjectName(QString::fromStdString(name_));
  if (!description.accessible_name.empty()) {
    widget->setAccessibleName(QString::fromStdString(description.accessible_name));
  }
  // Outside the Tab cycle a windowed control can still be clicked into.
  if (!description.tab_order) widget->setFocusPolicy(windowed ? Qt::ClickFocus : Qt::NoFocus);
}

TControl::~TControl() {
  owner_.ControlGone(*this);
  delete impl_->widget.data();
}

platform::Rect TControl::BoundsRect() const {
  const QRect r = impl_->widget->geometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

void TControl::SetBoundsRect(const platform::Rect& bounds) {
  impl_->widget->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
}

bool TControl::Focused() const { return impl_->widget->hasFocus(); }

void TControl::SetFocus(platform::FocusEntry entry) {
  switch (entry) {
    case platform::FocusEntry::kWindowReturns:
      impl_->widget->setFocus(Qt::ActiveWindowFocusReason);
      return;
    case platform::FocusEntry::kLeftPress:
      impl_->widget->setFocus(Qt::MouseFocusReason);
      return;
    case platform::FocusEntry::kOther:
      impl_->widget->setFocus(Qt::TabFocusReason);
      return;
  }
}

bool TControl::CanTakeFocus() const {
  const QWidget* widget = impl_->widget;
  return widget->isEnabled() && widget->isVisible() && (widget->focusPolicy() & Qt::TabFocus);
}
