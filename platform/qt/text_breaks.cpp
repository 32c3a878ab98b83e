// Where the caret stops, as the toolkit's own line edit has it: its text
// layout's grapheme clusters and its word steps (Ctrl+arrows).
#include <QString>
#include <QTextLayout>

#include "platform/text_entry_model.h"

namespace platform {
namespace {

class ToolkitTextBreaks final : public TextBreaks {
 public:
  // The layout only segments here: no font is loaded and nothing is shaped
  // until a line is laid out, which never happens.
  std::size_t Next(std::u16string_view stretch, std::size_t position, Unit unit) const override {
    const QTextLayout layout(Of(stretch));
    return static_cast<std::size_t>(layout.nextCursorPosition(static_cast<int>(position), ModeOf(unit)));
  }
  std::size_t Previous(std::u16string_view stretch, std::size_t position, Unit unit) const override {
    const QTextLayout layout(Of(stretch));
    return static_cast<std::size_t>(layout.previousCursorPosition(static_cast<int>(position), ModeOf(unit)));
  }

 private:
  static QTextLayout::CursorMode ModeOf(Unit unit) {
    return unit == Unit::kWord ? QTextLayout::SkipWords : QTextLayout::SkipCharacters;
  }
  static QString Of(std::u16string_view stretch) {
    return QString(reinterpret_cast<const QChar*>(stretch.data()), static_cast<qsizetype>(stretch.size()));
  }
};

}  // namespace

const TextBreaks& SystemTextBreaks() {
  static const ToolkitTextBreaks breaks;
  return breaks;
}

}  // namespace platform
