#include "platform/message_text_layout.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The character that starts at `at`, or the one whose second half is there.
char32_t CharacterAt(std::u16string_view text, std::size_t at) {
  if (IsLowSurrogate(text[at]) && at > 0 && IsHighSurrogate(text[at - 1])) --at;
  const char16_t c = text[at];
  if (IsHighSurrogate(c) && at + 1 < text.size() && IsLowSurrogate(text[at + 1])) {
    return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[at + 1] - 0xDC00);
  }
  return c;
}

bool IsSpace(char32_t c) { return c == u' ' || c == u'\t' || c == 0x3000; }

// Marks drawn onto the character before them, and what joins characters
// into one: a line never breaks before them, nor after a joiner.
bool Attaches(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
         (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0x3099 ||
         c == 0x309A || c == 0x200D || (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0100 && c <= 0xE01EF);
}

// Whether a character may begin at `at`: not the second half of a pair, not
// a mark on the character before, not after a joiner.
bool StartsCharacter(std::u16string_view text, std::size_t at) {
  if (at == 0 || at >= text.size()) return true;
  if (IsLowSurrogate(text[at]) && IsHighSurrogate(text[at - 1])) return false;
  if (Attaches(CharacterAt(text, at))) return false;
  return text[at - 1] != 0x200D;
}

// The marks that steer the direction of the text around them, and the
// invisible joiners and spaces: they take no room of their own.
bool IsFormatMark(char16_t c) {
  return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF;
}

// Scripts written without blanks between words: a line may break between
// any two of their characters.
bool IsIdeographic(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing marks, small kana, the prolonged sound mark and the iteration
// marks: they never begin a line.
bool NeverBeginsALine(char32_t c) {
  static constexpr std::u32string_view kMarks =
      U"、。，．・：；？！゛゜ヽヾゝゞ々〻ー゠）］｝」』】〕〉》〙〗〟”’｣…‥〜"
      U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
      U"ｧｨｩｪｫｯｬｭｮｰ),.:;?!]}％‼⁇⁈⁉";
  return kMarks.find(c) != std::u32string_view::npos;
}

// Opening marks: they never end a line.
bool NeverEndsALine(char32_t c) {
  static constexpr std::u32string_view kMarks = U"（［｛「『【〔〈《〘〖〝“‘｢([{";
  return kMarks.find(c) != std::u32string_view::npos;
}

// The UTF-16 units of valid UTF-8 text: one for each character, two for
// one beyond the first plane.
std::size_t Utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (const char byte : utf8) {
    const auto b = static_cast<unsigned char>(byte);
    if ((b & 0xC0) != 0x80) ++units;
    if (b >= 0xF0) ++units;
  }
  return units;
}

std::u16string ToUtf16(std::string_view utf8) {
  std::u16string text;
  text.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    char32_t c = byte;
    std::size_t length = 1;
    if (byte >= 0xF0) {
      c = byte & 0x07;
      length = 4;
    } else if (byte >= 0xE0) {
      c = byte & 0x0F;
      length = 3;
    } else if (byte >= 0xC0) {
      c = byte & 0x1F;
      length = 2;
    }
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    i += length;
    if (c >= 0x10000) {
      text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      text += static_cast<char16_t>(c);
    }
  }
  return text;
}

int NextTab(int x, int tab_width) { return (x / tab_width + 1) * tab_width; }

// Longer than any word of a message: a run with no place to break that is
// longer still (a pasted number) wraps within the wrap width instead of
// widening the box.
constexpr std::size_t kLongestWord = 200;

// Where the run with no place to break that holds text[at] ends, and
// whether it is longer than that; asked again inside the same run, it
// answers from what it found.
class RunLength {
 public:
  bool LongerThanAWord(std::u16string_view text, std::size_t at) {
    if (at >= from_ && at < to_) return long_;
    from_ = at;
    while (from_ > 0 && at - from_ <= kLongestWord && !MessageBreakBefore(text, from_)) --from_;
    to_ = at + 1;
    while (to_ < text.size() && !MessageBreakBefore(text, to_)) ++to_;
    long_ = to_ - from_ > kLongestWord;
    return long_;
  }

 private:
  std::size_t from_ = 0;
  std::size_t to_ = 0;
  bool long_ = false;
};

}  // namespace

bool MessageBreakBefore(std::u16string_view text, std::size_t at) {
  if (at == 0 || at >= text.size()) return false;
  // Latin text, most of every message, asks only for its blanks.
  if (text[at] < 0x80 && text[at - 1] < 0x80) {
    const char c = static_cast<char>(text[at]), before = static_cast<char>(text[at - 1]);
    return (before == ' ' || before == '\t') && c != ' ' && c != '\t' &&
           std::string_view("),.:;?!]}%").find(c) == std::string_view::npos;
  }
  if (!StartsCharacter(text, at)) return false;
  const char32_t c = CharacterAt(text, at);
  const char32_t before = CharacterAt(text, at - 1);
  if (IsSpace(c) || NeverBeginsALine(c) || NeverEndsALine(before)) return false;
  if (IsSpace(before)) return true;
  return IsIdeographic(before) || IsIdeographic(c);
}

MessageTextLayout::MessageTextLayout(std::vector<ShownLine> lines, const TextMeasure& measure, int tab_width)
    : measure_(measure), tab_width_(std::max(1, tab_width)), line_height_(std::max(1, measure.LineHeight())) {
  paragraphs_.resize(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    paragraphs_[i].utf8 = std::move(lines[i].text);
    paragraphs_[i].units = Utf16Length(paragraphs_[i].utf8);
  }
}

void MessageTextLayout::Measure(Block& paragraph, int wrap_width, int max_width) {
  if (paragraph.text.empty() && !paragraph.utf8.empty()) paragraph.text = ToUtf16(paragraph.utf8);
  const std::u16string_view text = paragraph.text;
  // Each unit's advance, the runs between tabs measured whole.
  std::vector<int> advance(text.size(), 0);
  std::vector<int> run_advances;
  for (std::size_t run = 0; run < text.size();) {
    std::size_t run_end = run;
    while (run_end < text.size() && text[run_end] != u'\t') ++run_end;
    if (run_end > run) {
      run_advances.assign(run_end - run, 0);
      measure_.Advances(text.substr(run, run_end - run), run_advances);
      for (std::size_t i = run; i < run_end; ++i) {
        advance[i] = IsFormatMark(text[i]) ? 0 : std::max(0, run_advances[i - run]);
      }
    }
    run = run_end + 1;
  }
  const auto width = [&](std::size_t from, std::size_t to) {
    int x = 0;
    for (std::size_t i = from; i < to; ++i) x = text[i] == u'\t' ? NextTab(x, tab_width_) : x + advance[i];
    return x;
  };

  std::vector<std::pair<std::size_t, std::size_t>> spans;
  RunLength runs;
  std::size_t line_start = 0;
  std::size_t last_break = 0;  // 0: none on this line yet
  int x = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i > line_start && MessageBreakBefore(text, i)) last_break = i;
    const int next = text[i] == u'\t' ? NextTab(x, tab_width_) : x + advance[i];
    if (next > wrap_width && i > line_start && !IsSpace(text[i]) && advance[i] > 0) {
      std::size_t at = 0;
      if (last_break > line_start) {
        at = last_break;
      } else if (next > max_width || runs.LongerThanAWord(text, line_start)) {
        // One run from the line's start, as wide as the text may grow, or
        // longer than any word (a pasted number): broken anywhere, between
        // characters still.
        at = i;
        while (at > line_start + 1 && !StartsCharacter(text, at)) --at;
      }
      if (at > line_start) {
        spans.emplace_back(line_start, at);
        line_start = at;
        last_break = 0;
        for (std::size_t k = at + 1; k <= i; ++k) {
          if (MessageBreakBefore(text, k)) last_break = k;
        }
        x = width(line_start, i + 1);
        continue;
      }
    }
    x = next;
  }
  spans.emplace_back(line_start, text.size());

  paragraph.lines.clear();
  int top = 0;
  for (const auto& [from, to] : spans) {
    Line line;
    line.top = top;
    for (std::size_t piece = from; piece < to;) {
      std::size_t piece_end = piece;
      while (piece_end < to && text[piece_end] != u'\t') ++piece_end;
      if (piece_end > piece) line.pieces.push_back({text.substr(piece, piece_end - piece), width(from, piece)});
      piece = piece_end + 1;
    }
    // Blanks at the end of a line hang past it and take no room.
    std::size_t shown = to;
    while (shown > from && IsSpace(text[shown - 1])) --shown;
    widest_ = std::max(widest_, width(from, shown));
    paragraph.lines.push_back(std::move(line));
    top += line_height_;
  }
  paragraph.height = top;
  paragraph.measured = true;
  measured_units_ += text.size();
  measured_width_ += width(0, text.size());
}

void MessageTextLayout::Estimate(Block& paragraph) const {
  const double per_unit = measured_units_ > 0 ? static_cast<double>(measured_width_) / measured_units_
                                              : static_cast<double>(line_height_) / 2;
  const double lines =
      std::max(1.0, std::ceil(static_cast<double>(paragraph.units) * per_unit / std::max(1, below_width_)));
  paragraph.height = static_cast<int>(lines) * line_height_;
}

void MessageTextLayout::LayOut(int wrap_width, int max_width, int max_height) {
  wrap_width_ = std::max(1, wrap_width);
  max_width_ = std::max(wrap_width_, max_width);
  widest_ = 0;
  measured_units_ = 0;
  measured_width_ = 0;
  for (Block& paragraph : paragraphs_) {
    paragraph.measured = false;
    paragraph.lines.clear();
  }
  int height = 0;
  std::size_t index = 0;
  for (; index < paragraphs_.size() && height <= max_height; ++index) {
    Block& paragraph = paragraphs_[index];
    paragraph.top = height;
    Measure(paragraph, wrap_width_, max_width_);
    height += paragraph.height;
  }
  first_below_ = index;
  int width = widest_;
  if (index < paragraphs_.size()) {
    // The paragraphs below are laid out within the text's width when they
    // are asked for, a run wider than it broken anywhere.
    width = std::max(width, wrap_width_);
    below_width_ = width;
    for (; index < paragraphs_.size(); ++index) {
      Block& paragraph = paragraphs_[index];
      paragraph.top = height;
      Estimate(paragraph);
      height += paragraph.height;
    }
  }
  extent_ = {width, height};
}

std::vector<MessageTextLayout::Line> MessageTextLayout::LinesMeeting(int top, int bottom) {
  std::vector<Line> lines;
  auto paragraph = std::partition_point(paragraphs_.begin(), paragraphs_.end(),
                                        [&](const Block& p) { return p.top + p.height <= top; });
  for (; paragraph != paragraphs_.end() && paragraph->top < bottom; ++paragraph) {
    if (!paragraph->measured) {
      const int estimated = paragraph->height;
      Measure(*paragraph, below_width_, below_width_);
      const int change = paragraph->height - estimated;
      if (change != 0) {
        for (auto after = paragraph + 1; after != paragraphs_.end(); ++after) after->top += change;
        extent_.height += change;
      }
    }
    for (const Line& line : paragraph->lines) {
      const int line_top = paragraph->top + line.top;
      if (line_top + line_height_ <= top || line_top >= bottom) continue;
      lines.push_back(line);
      lines.back().top = line_top;
    }
  }
  return lines;
}

}  // namespace platform
