#include "platform/fatal_error.h"

#include <QApplication>

namespace platform {

bool CanShowMessageBox() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

}  // namespace platform
