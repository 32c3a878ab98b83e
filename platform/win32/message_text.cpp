#include "platform/win32/message_text.h"

#include <usp10.h>

#include <algorithm>

namespace platform::win32 {
namespace {

// Characters measured per call: the system's extents are ints of pixels, so
// a piece of this size never comes near their limit.
constexpr std::size_t kMeasurePiece = 4096;

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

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

const wchar_t* Wide(std::u16string_view text) { return reinterpret_cast<const wchar_t*>(text.data()); }

}  // namespace

MessageText::FontMeasure::FontMeasure(HFONT font) : font_(font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, font_);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  line_height_ = metrics.tmHeight;
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
}

void MessageText::FontMeasure::Advances(std::u16string_view run, std::vector<int>& advances) const {
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, font_);
  std::vector<int> extents(kMeasurePiece);
  for (std::size_t at = 0; at < run.size();) {
    std::size_t length = std::min(kMeasurePiece, run.size() - at);
    // A surrogate pair is measured whole.
    if (at + length < run.size() && length > 1 && IsHighSurrogate(run[at + length - 1])) --length;
    SIZE size{};
    // Without a fit count to fill, every character's extent comes back.
    if (!GetTextExtentExPointW(dc, Wide(run) + at, static_cast<int>(length), 0, nullptr, extents.data(), &size)) {
      std::fill_n(extents.begin(), length, 0);
    }
    int before = 0;
    for (std::size_t i = 0; i < length; ++i) {
      advances[at + i] = std::max(0, extents[i] - before);
      before = std::max(before, extents[i]);
    }
    at += length;
  }
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
}

MessageText::MessageText(std::vector<ShownLine> lines, HFONT font, int tab_width)
    : font_(font), measure_(font), layout_(std::move(lines), measure_, tab_width) {}

void MessageText::LayOut(int wrap_width, int max_width, int max_height) {
  layout_.LayOut(wrap_width, max_width, max_height);
}

std::vector<std::wstring> MessageText::Lines() {
  std::vector<std::wstring> texts;
  for (int top = 0;;) {
    const std::vector<MessageTextLayout::Line> lines = layout_.LinesMeeting(top, top + 1);
    if (lines.empty()) break;
    const MessageTextLayout::Line& line = lines.front();
    std::wstring text;
    if (!line.pieces.empty()) {
      // The pieces lie in one stretch of text, tabs between them.
      const std::u16string_view first = line.pieces.front().text, last = line.pieces.back().text;
      text.assign(Wide(first), static_cast<std::size_t>(last.data() + last.size() - first.data()));
    }
    texts.push_back(std::move(text));
    top = line.top + layout_.LineHeight();
  }
  return texts;
}

void MessageText::Paint(HDC dc, int x, int y, const RECT& clip) {
  HGDIOBJ previous = SelectObject(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  for (const MessageTextLayout::Line& line : layout_.LinesMeeting(clip.top - y, clip.bottom - y)) {
    for (const MessageTextLayout::Piece& piece : line.pieces) {
      if (x + piece.left >= clip.right) continue;
      DrawPiece(dc, x + piece.left, y + line.top, Wide(piece.text), static_cast<int>(piece.text.size()));
    }
  }
  SelectObject(dc, previous);
}

}  // namespace platform::win32
