// Where the caret stops, as the browser's own fields have it: its grapheme
// clusters and words (Intl.Segmenter).
#include "platform/text_entry_model.h"
#include "platform/web/page.h"

namespace platform {
namespace {

class BrowserTextBreaks final : public TextBreaks {
 public:
  std::size_t Next(std::u16string_view stretch, std::size_t position, Unit unit) const override {
    return Ask(stretch, position, unit, true);
  }
  std::size_t Previous(std::u16string_view stretch, std::size_t position, Unit unit) const override {
    return Ask(stretch, position, unit, false);
  }

 private:
  static std::size_t Ask(std::u16string_view stretch, std::size_t position, Unit unit, bool forward) {
    return static_cast<std::size_t>(
        kt_text_break(stretch.data(), stretch.size(), position, unit == Unit::kWord ? 1 : 0, forward ? 1 : 0));
  }
};

}  // namespace

const TextBreaks& SystemTextBreaks() {
  static const BrowserTextBreaks breaks;
  return breaks;
}

}  // namespace platform
