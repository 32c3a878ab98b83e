// How a box shows a message line by line: line ends, the breaks a long line
// gets for showing, and the quoted entry isolated on every line it touches.
#include "platform/message_display.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using platform::ShownLine;
using platform::ShownLines;

const std::string kFsi = "\u2068";
const std::string kPdi = "\u2069";
const std::string kRlo = "\u202e";
const std::string kTail = "' は浮動小数点数ではありません.";

std::vector<std::string> Texts(const std::vector<ShownLine>& lines) {
  std::vector<std::string> texts;
  for (const ShownLine& line : lines) texts.push_back(line.text);
  return texts;
}

// The message again from the lines' parts and what lies between them.
std::string Reassembled(const std::string& message, const std::vector<ShownLine>& lines) {
  std::string text;
  std::size_t at = 0;
  for (const ShownLine& line : lines) {
    EXPECT_GE(line.message_from, at) << "lines in order";
    text += message.substr(at, line.message_from - at);  // the line end before it
    text += message.substr(line.message_from, line.message_to - line.message_from);
    at = line.message_to;
  }
  return text + message.substr(at);
}

struct QuoteCase {
  const char* name;
  std::string entry;
  std::vector<std::string> shown;  // the lines, the quote's marks included
  friend void PrintTo(const QuoteCase& c, std::ostream* os) { *os << c.name; }
};

class QuotedEntryTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuotedEntryTest, IsIsolatedLineByLineAndTheLinesShowTheWholeMessage) {
  const std::string message = "'" + GetParam().entry + kTail;
  const std::vector<ShownLine> lines = ShownLines(message, {{1, GetParam().entry.size()}});
  EXPECT_EQ(Texts(lines), GetParam().shown);
  EXPECT_EQ(Reassembled(message, lines), message);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, QuotedEntryTest,
    ::testing::Values(
        QuoteCase{"plain", "Score1", {"'" + kFsi + "Score1" + kPdi + kTail}},
        QuoteCase{"override", kRlo + "abc", {"'" + kFsi + kRlo + "abc" + kPdi + kTail}},
        // Its own isolate end would close ours: one more is opened.
        QuoteCase{"stray_isolate_end", kPdi + kRlo + "abc", {"'" + kFsi + kFsi + kPdi + kRlo + "abc" + kPdi + kTail}},
        // An isolate it leaves open is closed before ours.
        QuoteCase{"open_isolate", "\u2067abc", {"'" + kFsi + "\u2067abc" + kPdi + kPdi + kTail}},
        // What it opens and closes itself needs nothing more.
        QuoteCase{"closed_isolate", "\u2067a\u2069", {"'" + kFsi + "\u2067a\u2069" + kPdi + kTail}},
        // Each line of the quote is isolated on its own: a line end ends
        // every isolate, and an override on the next line would be free.
        QuoteCase{"two_lines_cr_lf", "a\r\n" + kRlo + "b", {"'" + kFsi + "a" + kPdi, kFsi + kRlo + "b" + kPdi + kTail}},
        QuoteCase{"lone_cr", "a\rb", {"'" + kFsi + "a" + kPdi, kFsi + "b" + kPdi + kTail}},
        QuoteCase{"paragraph_separator", "a\u2029b", {"'" + kFsi + "a" + kPdi, kFsi + "b" + kPdi + kTail}},
        QuoteCase{"starts_with_line_end", "\nb", {"'" + kFsi + kPdi, kFsi + "b" + kPdi + kTail}},
        QuoteCase{"ends_with_line_end", "a\n", {"'" + kFsi + "a" + kPdi, kTail}},
        // A no-break space and a line separator (no paragraph end) are
        // shown as they are.
        QuoteCase{"no_break_space", "1\u00a02\u20283", {"'" + kFsi + "1\u00a02\u20283" + kPdi + kTail}},
        QuoteCase{"empty", "", {"'" + kTail}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShownLines, EveryKindOfLineEndEndsALineAndShowsNothing) {
  const std::string message = "a\r\nb\rc\nd\u2029e\u0085f\x1cg\x1dh\x1ei";
  const std::vector<ShownLine> lines = ShownLines(message, {});
  EXPECT_EQ(Texts(lines), (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h", "i"}));
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_TRUE(lines[i].ends_message_line) << i;
  EXPECT_FALSE(lines.back().ends_message_line);
  EXPECT_EQ(Reassembled(message, lines), message);
}

TEST(ShownLines, AnEmptyMessageIsOneEmptyLineAndTwoLineEndsThree) {
  EXPECT_EQ(Texts(ShownLines("", {})), std::vector<std::string>{""});
  EXPECT_EQ(Texts(ShownLines("one\r\rthree", {})), (std::vector<std::string>{"one", "", "three"}));
}

TEST(ShownLines, QuotesOutsideTheMessageOrOverlappingTheOneBeforeAreLeftAlone) {
  const std::string message = "'ab' 'cd'";
  EXPECT_EQ(Texts(ShownLines(message, {{7, 5}})), std::vector<std::string>{message}) << "past the end";
  EXPECT_EQ(Texts(ShownLines(message, {{1, 2}, {2, 2}})), std::vector<std::string>{"'" + kFsi + "ab" + kPdi + "' 'cd'"})
      << "overlapping";
  EXPECT_EQ(Texts(ShownLines(message, {{6, 2}, {1, 2}})),
            std::vector<std::string>{"'" + kFsi + "ab" + kPdi + "' '" + kFsi + "cd" + kPdi + "'"})
      << "two, given out of order";
}

// A long line is shown as several, each no longer than asked, and the
// lines still show the whole message, nothing left out or added.
struct LongLineCase {
  const char* name;
  std::string message;
  std::size_t longest;
  std::vector<std::size_t> lengths;  // in bytes, the lines as broken
  friend void PrintTo(const LongLineCase& c, std::ostream* os) { *os << c.name; }
};

class LongLineTest : public ::testing::TestWithParam<LongLineCase> {};

TEST_P(LongLineTest, IsBrokenForShowingWithoutLosingAnything) {
  const LongLineCase& c = GetParam();
  const std::vector<ShownLine> lines = ShownLines(c.message, {}, c.longest);
  std::vector<std::size_t> lengths;
  for (const ShownLine& line : lines) {
    lengths.push_back(line.text.size());
    EXPECT_FALSE(line.ends_message_line);
  }
  EXPECT_EQ(lengths, c.lengths);
  EXPECT_EQ(Reassembled(c.message, lines), c.message);
}

std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LongLineTest,
    ::testing::Values(LongLineCase{"digits_at_the_length", std::string(2500, '7'), 1024, {1024, 1024, 452}},
                      LongLineCase{"exactly_the_length", std::string(1024, '7'), 1024, {1024}},
                      // After the space nearest the end within the last sixteenth.
                      LongLineCase{"words_after_a_space", Repeated("golf ", 500), 1024, {960, 960, 580}},
                      // A character of several bytes counts as one.
                      LongLineCase{"japanese", Repeated("あ", 1500), 1024, {3072, 1428}},
                      // Never before a combining mark: the e and its accent stay together.
                      LongLineCase{"combining_marks", Repeated("e\u0301", 600), 1023, {1536, 264}},
                      // Never between a joiner and what it joins.
                      LongLineCase{"joiners", Repeated("\U0001F468\u200D\U0001F469", 10), 5, {22, 22, 22, 22, 22}},
                      // A byte that begins no character counts as one of its own.
                      LongLineCase{"stray_bytes", std::string(30, '\x80'), 20, {20, 10}},
                      LongLineCase{"no_limit", std::string(5000, '7'), 0, {5000}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShownLines, AQuoteBrokenForShowingIsIsolatedOnEachLine) {
  // An isolate opened on the first shown line and closed on the second.
  const std::string entry = "\u2067" + std::string(30, 'a') + "\u2069" + kRlo + "b";
  const std::string message = "'" + entry + kTail;
  const std::vector<ShownLine> lines = ShownLines(message, {{1, entry.size()}}, 20);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "'" + kFsi + "\u2067" + std::string(18, 'a') + kPdi + kPdi);
  EXPECT_EQ(lines[1].text, kFsi + kFsi + std::string(12, 'a') + "\u2069" + kRlo + "b" + kPdi + "' は浮動");
  EXPECT_EQ(Reassembled(message, lines), message);
}

}  // namespace
