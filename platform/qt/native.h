#pragma once
// The Qt port's native counterparts of the neutral classes, for the port's
// own files and for the tests that look inside it. Nothing outside
// platform/qt/ and the tests includes this.

#include <QPointer>
#include <QWidget>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/control_keys.h"
#include "platform/form.h"

class QKeyEvent;

// A control is one widget on its window's control area.
struct TControl::Impl {
  QPointer<QWidget> widget;
};

// A window is a top-level widget with an inner widget, inside the border
// band, that the controls lie on.
struct TForm::Impl {
  QPointer<QWidget> window;
  QWidget* control_area = nullptr;
};

namespace platform::qt {

inline QWidget* Widget(const TControl& control) { return control.GetImpl().widget.data(); }
inline QWidget* Widget(const TForm& form) { return form.GetImpl().window.data(); }

// The neutral control a widget stands for; null for any other widget.
TControl* ControlOf(const QWidget* widget);

// Ties a widget to the neutral control it stands for.
void Bind(QWidget* widget, TControl* control);

// A key press as the common keys of controls and boxes see it
// (platform/control_keys.h).
KeyStroke StrokeOf(const QKeyEvent& event);

}  // namespace platform::qt
