#include "platform/message_display.h"

#include <algorithm>

#include "platform/utf8.h"

namespace platform {
namespace {

constexpr char32_t kFirstStrongIsolate = 0x2068;
constexpr char32_t kPopDirectionalIsolate = 0x2069;
constexpr char32_t kZeroWidthJoiner = 0x200D;

// The characters that end a paragraph for the bidirectional algorithm (its
// class B); each ends an isolate too.
bool EndsParagraph(char32_t c) {
  return c == U'\n' || c == U'\r' || (c >= 0x1C && c <= 0x1E) || c == 0x85 || c == 0x2029;
}

bool OpensIsolate(char32_t c) { return c >= 0x2066 && c <= 0x2068; }

struct Character {
  char32_t code;
  std::size_t length;  // in bytes
};

// The character that begins at text[at]; ASCII, most of any message, at once.
[[gnu::always_inline]] inline Character CharacterAt(std::string_view text, std::size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x80) return {byte, 1};
  const std::string_view rest = text.substr(at);
  return {Utf8CodePoint(rest), Utf8CharacterLength(rest)};
}

// Characters drawn together with the one before them: combining marks,
// vowel signs, variation selectors, joiners, skin tones, tags. Not every
// script's, but those a message meets; a break before any other only
// splits how a character is drawn, never the text.
bool BelongsToThePrevious(char32_t c) {
  struct Range {
    char32_t from, to;
  };
  static constexpr Range kRanges[] = {
      {0x0300, 0x036F}, {0x0483, 0x0489},   {0x0591, 0x05C7},   {0x0610, 0x061A},   {0x064B, 0x065F}, {0x0670, 0x0670},
      {0x06D6, 0x06ED}, {0x0E31, 0x0E3A},   {0x0E47, 0x0E4E},   {0x1160, 0x11FF},   {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
      {0x200C, 0x200D}, {0x20D0, 0x20FF},   {0x302A, 0x302F},   {0x3099, 0x309A},   {0xD7B0, 0xD7FF}, {0xFE00, 0xFE0F},
      {0xFE20, 0xFE2F}, {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
  };
  for (const Range& range : kRanges) {
    if (c >= range.from && c <= range.to) return true;
  }
  // The Indic scripts from Devanagari to Malayalam share one plan: the
  // signs at the same places of each 128-character block.
  if (c >= 0x0900 && c < 0x0D80) {
    const char32_t at = c & 0x7F;
    return at <= 0x03 || (at >= 0x3A && at <= 0x4F) || (at >= 0x51 && at <= 0x57) || at == 0x62 || at == 0x63;
  }
  return false;
}

// Whether a shown line that holds `count` characters, the last `previous`,
// is broken before `next`: after a space within the last sixteenth of the
// longest length, at that length where it is safe, at twice it anyway.
bool BreaksBefore(char32_t previous, char32_t next, std::size_t count, std::size_t longest) {
  if (count >= 2 * longest) return true;
  const bool wanted = count >= longest || (previous == U' ' && count >= longest - longest / 16);
  return wanted && previous != kZeroWidthJoiner && !BelongsToThePrevious(next);
}

struct LineBounds {
  std::size_t from;  // the line's characters: [from, to)
  std::size_t to;
  std::size_t next;  // where the next line starts, after the line end
  bool ends_message_line;
};

std::vector<LineBounds> SplitIntoLines(std::string_view message, std::size_t longest) {
  std::vector<LineBounds> lines;
  std::size_t from = 0;
  std::size_t count = 0;
  char32_t previous = 0;
  for (std::size_t i = 0; i < message.size();) {
    const auto [c, length] = CharacterAt(message, i);
    if (EndsParagraph(c)) {
      std::size_t end = i + length;
      if (c == U'\r' && end < message.size() && message[end] == '\n') ++end;
      lines.push_back({from, i, end, true});
      from = i = end;
      count = 0;
      previous = 0;
      continue;
    }
    if (longest > 0 && count > 0 && BreaksBefore(previous, c, count, longest)) {
      lines.push_back({from, i, i, false});
      from = i;
      count = 0;
    }
    previous = c;
    ++count;
    i += length;
  }
  lines.push_back({from, message.size(), message.size(), false});
  return lines;
}

// The isolates a stretch closes that it did not open (they would close
// ours), and those it opens and leaves open (ours must close them).
struct IsolateBalance {
  std::size_t closes_outer = 0;
  std::size_t left_open = 0;
};

IsolateBalance Balance(std::string_view text) {
  IsolateBalance balance;
  for (std::size_t i = 0; i < text.size();) {
    const auto [c, length] = CharacterAt(text, i);
    i += length;
    if (OpensIsolate(c)) {
      ++balance.left_open;
    } else if (c == kPopDirectionalIsolate) {
      if (balance.left_open > 0) {
        --balance.left_open;
      } else {
        ++balance.closes_outer;
      }
    }
  }
  return balance;
}

// The quoted stretches that lie within the message, in order, none
// overlapping the one before.
std::vector<TextSpan> UsableQuotes(std::size_t message_size, std::vector<TextSpan> quoted) {
  std::erase_if(quoted, [&](const TextSpan& span) {
    return span.length == 0 || span.offset > message_size || span.length > message_size - span.offset;
  });
  std::stable_sort(quoted.begin(), quoted.end(),
                   [](const TextSpan& a, const TextSpan& b) { return a.offset < b.offset; });
  std::vector<TextSpan> usable;
  for (const TextSpan& span : quoted) {
    if (usable.empty() || span.offset >= usable.back().offset + usable.back().length) usable.push_back(span);
  }
  return usable;
}

}  // namespace

std::vector<ShownLine> ShownLines(std::string_view message, const std::vector<TextSpan>& quoted,
                                  std::size_t longest_line) {
  const std::vector<TextSpan> quotes = UsableQuotes(message.size(), quoted);
  const std::vector<LineBounds> bounds = SplitIntoLines(message, longest_line);
  std::vector<ShownLine> lines;
  lines.reserve(bounds.size());
  std::size_t first_quote = 0;  // the first that does not end before the line
  for (const LineBounds& line : bounds) {
    ShownLine shown;
    shown.message_from = line.from;
    shown.message_to = line.to;
    shown.ends_message_line = line.ends_message_line;
    std::size_t at = line.from;
    while (first_quote < quotes.size() && quotes[first_quote].offset + quotes[first_quote].length <= line.from) {
      ++first_quote;
    }
    for (std::size_t q = first_quote; q < quotes.size() && quotes[q].offset < line.next; ++q) {
      const std::size_t quote_end = quotes[q].offset + quotes[q].length;
      if (quote_end <= line.from) continue;
      // The quote's part on this line; empty where the quote begins at the
      // line's end.
      const std::size_t part_from = std::min(std::max(quotes[q].offset, line.from), line.to);
      const std::size_t part_to = std::max(part_from, std::min(quote_end, line.to));
      const std::string_view part = message.substr(part_from, part_to - part_from);
      const IsolateBalance balance = Balance(part);
      shown.text.append(message.substr(at, part_from - at));
      for (std::size_t i = 0; i <= balance.closes_outer; ++i) AppendUtf8(shown.text, kFirstStrongIsolate);
      shown.text.append(part);
      for (std::size_t i = 0; i <= balance.left_open; ++i) AppendUtf8(shown.text, kPopDirectionalIsolate);
      at = part_to;
    }
    shown.text.append(message.substr(at, line.to - at));
    lines.push_back(std::move(shown));
  }
  return lines;
}

}  // namespace platform
