#include "platform/qt/destroyed_window.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <xcb/xcb.h>

#include "platform/qt/x11.h"

namespace platform::qt {
namespace {

class DestroyNotifyFilter : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
    if (type != QByteArrayLiteral("xcb_generic_event_t")) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY) return false;
    const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
    for (QWidget* window : QApplication::topLevelWidgets()) {
      // internalWinId() never makes a native window; a window the toolkit
      // destroyed itself has none any more, or another id, and is left alone.
      if (window->internalWinId() != destroyed->window) continue;
      // After the event at hand: closing runs handlers that may open boxes.
      QMetaObject::invokeMethod(
          window,
          [target = QPointer<QWidget>(window)] {
            if (target) target->close();
          },
          Qt::QueuedConnection);
    }
    return false;
  }
};

}  // namespace

void CloseWindowsDestroyedByOthers() {
  if (X11Connection() == nullptr) return;
  static DestroyNotifyFilter filter;
  QCoreApplication::instance()->installNativeEventFilter(&filter);
}

}  // namespace platform::qt
