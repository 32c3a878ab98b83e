#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

int ScreenPixelsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return 96;
  const int dpi = qRound(screen->logicalDotsPerInch());
  return dpi > 0 ? dpi : 96;
}

int ScreenBitsPerPixel() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // A true-colour screen when there is none at all.
  return screen != nullptr ? screen->depth() : 24;
}

}  // namespace platform
