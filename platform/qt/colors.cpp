#include "platform/qt/colors.h"

#include <QApplication>
#include <QPalette>
#include <variant>

namespace platform::qt {
namespace {

QColor SystemQColor(SystemColor color) {
  const QPalette palette = QApplication::palette();
  switch (color) {
    case SystemColor::kBtnFace:
      return palette.color(QPalette::Active, QPalette::Button);
    case SystemColor::kBtnHighlight:
      return palette.color(QPalette::Active, QPalette::Light);
    case SystemColor::kWindow:
      return palette.color(QPalette::Active, QPalette::Base);
    case SystemColor::kWindowText:
      return palette.color(QPalette::Active, QPalette::WindowText);
  }
  return palette.color(QPalette::Active, QPalette::Button);
}

}  // namespace

QColor ToQColor(const TColor& color) {
  if (const auto* rgb = std::get_if<Rgb>(&color)) return QColor(rgb->red, rgb->green, rgb->blue);
  return SystemQColor(std::get<SystemColor>(color));
}

}  // namespace platform::qt

namespace platform {

Rgb ResolveColor(const TColor& color) {
  const QColor resolved = qt::ToQColor(color);
  return {static_cast<std::uint8_t>(resolved.red()), static_cast<std::uint8_t>(resolved.green()),
          static_cast<std::uint8_t>(resolved.blue())};
}

}  // namespace platform
