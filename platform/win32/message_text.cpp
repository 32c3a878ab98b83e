#include "platform/win32/message_text.h"

#include <usp10.h>

#include <algorithm>

namespace platform::win32 {
namespace {

// Characters measured per call: the system's extents are ints of pixels, so
// a piece of this size never comes near their limit.
constexpr std::size_t kMeasurePiece = 4096;

bool IsLineEnd(wchar_t c) { return c == L'\r' || c == L'\n'; }

// The marks that steer the direction of the text around them, and the
// invisible joiners and spaces: drawn by the script engine, they take no
// room of their own.
bool IsFormatMark(wchar_t c) {
  return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF;
}

// Draws a piece of a line through the system's script engine, which orders
// text of both directions as the Unicode rules say (the isolates around a
// quoted entry among them), draws none of the marks that steer it, and
// takes characters the font lacks from another that has them.
void DrawPiece(HDC dc, int x, int y, const wchar_t* text, int length) {
  SCRIPT_STRING_ANALYSIS analysis = nullptr;
  if (SUCCEEDED(ScriptStringAnalyse(dc, text, length, length * 3 / 2 + 16, -1, SSA_GLYPHS | SSA_FALLBACK, 0, nullptr,
                                    nullptr, nullptr, nullptr, nullptr, &analysis))) {
    const bool drawn = SUCCEEDED(ScriptStringOut(analysis, x, y, 0, nullptr, 0, 0, FALSE));
    ScriptStringFree(&analysis);
    if (drawn) return;
  }
  TextOutW(dc, x, y, text, length);
}
bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == 0x3000; }

// Scripts written without spaces between words: a line may break between
// any two of their characters.
bool IsIdeographic(wchar_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

// Closing marks that never begin a line.
bool NeverBeginsALine(wchar_t c) {
  static constexpr std::wstring_view kMarks = L"、。，．：；？！）」』】〕〉》ー）],.:;?!";
  return kMarks.find(c) != std::wstring_view::npos;
}

// May a line break between text[i - 1] and text[i]?
bool BreakBefore(const std::wstring& text, std::size_t i) {
  const wchar_t before = text[i - 1], at = text[i];
  if (IS_LOW_SURROGATE(at)) return false;
  if (IsSpace(at) || NeverBeginsALine(at)) return false;
  if (IsSpace(before)) return true;
  return IsIdeographic(before) || IsIdeographic(at);
}

}  // namespace

MessageText::MessageText(std::wstring text, HFONT font, int tab_width)
    : text_(std::move(text)), font_(font), tab_width_(std::max(1, tab_width)) {
  advance_.assign(text_.size(), 0);
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, font_);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  line_height_ = metrics.tmHeight;
  std::vector<int> extents(kMeasurePiece);
  for (std::size_t at = 0; at < text_.size();) {
    std::size_t length = std::min(kMeasurePiece, text_.size() - at);
    // A surrogate pair is measured whole.
    if (at + length < text_.size() && length > 1 && IS_HIGH_SURROGATE(text_[at + length - 1])) --length;
    SIZE size{};
    // Without a fit count to fill, every character's extent comes back.
    if (!GetTextExtentExPointW(dc, text_.data() + at, static_cast<int>(length), 0, nullptr, extents.data(), &size)) {
      std::fill_n(extents.begin(), length, 0);
    }
    int before = 0;
    for (std::size_t i = 0; i < length; ++i) {
      const wchar_t c = text_[at + i];
      const int advance = std::max(0, extents[i] - before);
      before = std::max(before, extents[i]);
      advance_[at + i] =
          c == L'\t' || IsLineEnd(c) || IsFormatMark(c) ? 0 : static_cast<std::uint16_t>(std::min(advance, 0xFFFF));
    }
    at += length;
  }
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
}

int MessageText::Width(std::size_t line_start, std::size_t end) const {
  int x = 0;
  for (std::size_t i = line_start; i < end; ++i) {
    x = text_[i] == L'\t' ? (x / tab_width_ + 1) * tab_width_ : x + advance_[i];
  }
  return x;
}

void MessageText::AddLine(std::size_t start, std::size_t end) {
  lines_.push_back({start, end - start});
  // Blanks at the end of a line hang past it and take no room.
  std::size_t shown = end;
  while (shown > start && IsSpace(text_[shown - 1])) --shown;
  extent_.cx = std::max<LONG>(extent_.cx, Width(start, shown));
}

void MessageText::LayOutParagraph(std::size_t start, std::size_t end, int wrap_width, int max_width) {
  std::size_t line_start = start;
  std::size_t last_break = std::string::npos;  // where the line may end, after the last opportunity
  int x = 0;
  for (std::size_t i = start; i < end; ++i) {
    const wchar_t c = text_[i];
    if (i > line_start && BreakBefore(text_, i)) last_break = i;
    const int next = c == L'\t' ? (x / tab_width_ + 1) * tab_width_ : x + advance_[i];
    if (next > wrap_width && i > line_start && !IsSpace(c)) {
      if (last_break != std::string::npos && last_break > line_start) {
        AddLine(line_start, last_break);
        line_start = last_break;
        last_break = std::string::npos;
        x = Width(line_start, i);
        i = i - 1;  // the character is placed again on the new line
        continue;
      }
      // One run from the line's start: it widens the text, up to the limit,
      // and breaks anywhere beyond it.
      if (next > max_width) {
        std::size_t at = i;
        if (IS_LOW_SURROGATE(text_[at]) && at - 1 > line_start) --at;
        AddLine(line_start, at);
        line_start = at;
        last_break = std::string::npos;
        x = Width(line_start, i);
        i = i - 1;
        continue;
      }
    }
    x = next;
  }
  AddLine(line_start, end);
}

void MessageText::LayOut(int wrap_width, int max_width) {
  lines_.clear();
  extent_ = {0, 0};
  wrap_width = std::max(1, wrap_width);
  max_width = std::max(wrap_width, max_width);
  std::size_t start = 0;
  for (;;) {
    std::size_t end = start;
    while (end < text_.size() && !IsLineEnd(text_[end])) ++end;
    LayOutParagraph(start, end, wrap_width, max_width);
    if (end == text_.size()) break;
    start = end + (text_[end] == L'\r' && end + 1 < text_.size() && text_[end + 1] == L'\n' ? 2 : 1);
  }
  extent_.cy = static_cast<LONG>(lines_.size()) * line_height_;
}

std::wstring_view MessageText::Line(std::size_t index) const {
  return std::wstring_view(text_).substr(lines_[index].start, lines_[index].length);
}

void MessageText::Paint(HDC dc, int x, int y, const RECT& clip) const {
  if (lines_.empty() || line_height_ <= 0) return;
  HGDIOBJ previous = SelectObject(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  const long first = std::max<long>(0, (clip.top - y) / line_height_);
  const long last = std::min<long>(static_cast<long>(lines_.size()), (clip.bottom - y) / line_height_ + 1);
  for (long index = first; index < last; ++index) {
    const LineSpan& line = lines_[static_cast<std::size_t>(index)];
    const int top = y + static_cast<int>(index) * line_height_;
    // Between tabs, a piece at a time.
    std::size_t piece = line.start;
    const std::size_t end = line.start + line.length;
    while (piece < end) {
      std::size_t piece_end = piece;
      while (piece_end < end && text_[piece_end] != L'\t') ++piece_end;
      if (piece_end > piece) {
        const int left = x + Width(line.start, piece);
        if (left < clip.right) DrawPiece(dc, left, top, text_.data() + piece, static_cast<int>(piece_end - piece));
      }
      piece = piece_end + 1;
    }
  }
  SelectObject(dc, previous);
}

}  // namespace platform::win32
