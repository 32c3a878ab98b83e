#include "platform/win32/slice_layout.h"

#include <algorithm>

namespace platform::win32 {

bool SliceLayout::Needed(const wchar_t* text, std::size_t count) {
  return count > 0 && ScriptIsComplex(text, static_cast<int>(count), SIC_COMPLEX) == S_OK;
}

SliceLayout::SliceLayout(HDC dc, const wchar_t* text, std::size_t count) : count_(count) {
  if (count == 0) return;
  const int length = static_cast<int>(count);
  // Glyphs for drawing; a fallback font for what the field's font lacks,
  // as the system's own field draws it.
  if (FAILED(ScriptStringAnalyse(dc, text, length, length * 3 / 2 + 16, -1, SSA_GLYPHS | SSA_FALLBACK | SSA_LINK, 0,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, &analysis_))) {
    analysis_ = nullptr;
  }
}

SliceLayout::~SliceLayout() {
  if (analysis_ != nullptr) ScriptStringFree(&analysis_);
}

int SliceLayout::Width() const {
  const SIZE* size = analysis_ != nullptr ? ScriptString_pSize(analysis_) : nullptr;
  return size != nullptr ? static_cast<int>(size->cx) : 0;
}

int SliceLayout::CaretX(std::size_t index) const {
  if (analysis_ == nullptr || count_ == 0) return 0;
  // The caret before a character stands at its leading edge (the right one
  // in a right-to-left run); at the end, after the last one's trailing edge.
  int x = 0;
  const bool at_end = index >= count_;
  const int character = static_cast<int>(at_end ? count_ - 1 : index);
  if (FAILED(ScriptStringCPtoX(analysis_, character, at_end ? TRUE : FALSE, &x))) return 0;
  return x;
}

std::size_t SliceLayout::IndexAt(int x) const {
  if (analysis_ == nullptr || count_ == 0) return 0;
  int character = 0, trailing = 0;
  if (FAILED(ScriptStringXtoCP(analysis_, std::clamp(x, 0, std::max(0, Width() - 1)), &character, &trailing))) {
    return 0;
  }
  return std::min(count_, static_cast<std::size_t>(std::max(0, character + trailing)));
}

void SliceLayout::Draw(int x, int y, const RECT& clip, std::size_t selection_start, std::size_t selection_end) const {
  if (analysis_ == nullptr) return;
  const int from = static_cast<int>(std::min(selection_start, count_));
  const int to = static_cast<int>(std::min(selection_end, count_));
  ScriptStringOut(analysis_, x, y, ETO_CLIPPED, &clip, from, to, FALSE);
}

}  // namespace platform::win32
