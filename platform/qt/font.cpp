#include "platform/qt/font.h"

#include <QFontMetrics>
#include <QStringList>

namespace platform::qt {
namespace {

struct Substitute {
  std::string_view designed;
  const char* installed;
};

// Fonts of the same design and metrics, from fonts-ipafont-gothic.
constexpr Substitute kSubstitutes[] = {
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"MS PGothic", "IPAPGothic"},
    {"ＭＳ ゴシック", "IPAGothic"},
    {"MS Gothic", "IPAGothic"},
};

}  // namespace

QFont MakeFont(std::string_view name, int pixel_size) {
  QStringList families{QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))};
  for (const auto& substitute : kSubstitutes) {
    if (substitute.designed == name) families.append(QString::fromLatin1(substitute.installed));
  }
  QFont font;
  font.setFamilies(families);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixel_size > 0 ? pixel_size : 1);
  font.setBold(false);
  font.setItalic(false);
  return font;
}

int TextHeight(const QFont& font) { return QFontMetrics(font).height(); }

}  // namespace platform::qt
