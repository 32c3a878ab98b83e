#pragma once
// Where the caret stops, as the system segments text: grapheme clusters
// from the system's ICU where Windows has it (icu.dll, Windows 10 1903 and
// later), else from Uniscribe's caret stops; words from Uniscribe's word
// stops, which the system's own field follows too.

#include "platform/text_entry_model.h"

namespace platform::win32 {

class WindowsTextBreaks final : public TextBreaks {
 public:
  std::size_t Next(std::u16string_view stretch, std::size_t position, Unit unit) const override;
  std::size_t Previous(std::u16string_view stretch, std::size_t position, Unit unit) const override;
  // Whether clusters come from the system's ICU (flags and emoji sequences
  // whole) rather than from Uniscribe alone.
  static bool HasIcu();
};

}  // namespace platform::win32
