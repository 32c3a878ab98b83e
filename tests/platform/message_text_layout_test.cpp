// The message text's layout, without a window: a font whose every character
// is 10 pixels wide, save the second half of a pair and the marks on a
// letter, which take none.
#include "platform/message_text_layout.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/message_display.h"

namespace {

using platform::MessageTextLayout;

class EvenFont : public platform::TextMeasure {
 public:
  int LineHeight() const override { return 10; }
  void Advances(std::u16string_view run, std::vector<int>& advances) const override {
    ++runs_measured;
    for (std::size_t i = 0; i < run.size(); ++i) {
      const char16_t c = run[i];
      advances[i] = (c >= 0xDC00 && c <= 0xDFFF) || (c >= 0x0300 && c <= 0x036F) ? 0 : 10;
    }
  }
  mutable int runs_measured = 0;
};

std::vector<platform::ShownLine> Paragraphs(std::string_view text) { return platform::ShownLines(text, {}); }

// Each line's text, from its first piece to the end of its last.
std::vector<std::u16string> LineTexts(MessageTextLayout& layout) {
  std::vector<std::u16string> texts;
  for (const MessageTextLayout::Line& line : layout.LinesMeeting(0, layout.Extent().height)) {
    if (line.pieces.empty()) {
      texts.emplace_back();
      continue;
    }
    // The pieces of a line lie in one stretch of text, tabs between them.
    const std::u16string_view first = line.pieces.front().text, last = line.pieces.back().text;
    texts.emplace_back(first.data(), static_cast<std::size_t>(last.data() + last.size() - first.data()));
  }
  return texts;
}

struct WrapCase {
  const char* name;
  std::string text;
  int wrap_width;
  int max_width;
  std::vector<std::u16string> lines;
  friend void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }
};

class MessageWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(MessageWrapTest, BreaksWhereTheRulesAllow) {
  const WrapCase& c = GetParam();
  EvenFont font;
  MessageTextLayout layout(Paragraphs(c.text), font, 80);
  layout.LayOut(c.wrap_width, c.max_width, 1000);
  EXPECT_EQ(LineTexts(layout), c.lines);
  EXPECT_EQ(layout.Extent().height, 10 * static_cast<int>(c.lines.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageWrapTest,
    ::testing::Values(
        WrapCase{"full_stop_never_begins_a_line", "あいう。", 30, 30, {u"あい", u"う。"}},
        WrapCase{"comma_and_closing_bracket", "「あい」、で", 40, 40, {u"「あ", u"い」、で"}},
        WrapCase{"opening_bracket_never_ends_a_line", "あい「う」", 30, 30, {u"あい", u"「う」"}},
        WrapCase{"small_kana_never_begins_a_line", "あいっ", 20, 20, {u"あ", u"いっ"}},
        WrapCase{"prolonged_sound_mark", "コーヒー", 30, 30, {u"コー", u"ヒー"}},
        WrapCase{"iteration_mark", "人人々", 20, 20, {u"人", u"人々"}},
        WrapCase{"latin_at_blanks", "one two three", 70, 70, {u"one two ", u"three"}},
        WrapCase{"latin_then_japanese", "abcあいう", 50, 50, {u"abcあい", u"う"}},
        WrapCase{"japanese_then_latin", "あいabc def", 40, 40, {u"あい", u"abc ", u"def"}},
        WrapCase{"quoted_entry_breaks_before_the_japanese", "'12345' は数", 80, 200, {u"'12345' ", u"は数"}},
        WrapCase{"long_run_widens_to_the_limit", "aaaaaaaaaa", 30, 50, {u"aaaaa", u"aaaaa"}},
        WrapCase{"long_run_after_a_word", "ab cdefghij", 30, 50, {u"ab ", u"cdefg", u"hij"}},
        WrapCase{"run_longer_than_a_word_wraps_at_the_width",
                 std::string(201, 'a'),
                 500,
                 3000,
                 {std::u16string(50, u'a'), std::u16string(50, u'a'), std::u16string(50, u'a'),
                  std::u16string(50, u'a'), u"a"}},
        WrapCase{"run_as_long_as_a_word_widens", std::string(200, 'a'), 500, 3000, {std::u16string(200, u'a')}},
        WrapCase{"pairs_stay_whole", "😀😀😀", 20, 20, {u"😀😀", u"😀"}},
        WrapCase{"marks_stay_on_their_letter", "e\u0301e\u0301e\u0301", 20, 20, {u"e\u0301e\u0301", u"e\u0301"}},
        WrapCase{"blanks_hang_past_the_end", "ab     ", 20, 20, {u"ab     "}},
        WrapCase{"every_line_end_starts_a_line", "a\r\nb\rc\n\nd", 100, 100, {u"a", u"b", u"c", u"", u"d"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessageTextLayout, BlanksAtALinesEndTakeNoRoomAndTabsStopAtTheirWidth) {
  EvenFont font;
  MessageTextLayout layout(Paragraphs("ab    \na\tb\t\tc"), font, 40);
  layout.LayOut(200, 200, 1000);
  EXPECT_EQ(layout.Extent().width, 130) << "a, tab to 40, b, tab to 80, tab to 120, c";
  const std::vector<MessageTextLayout::Line> lines = layout.LinesMeeting(10, 20);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].top, 10);
  std::vector<int> lefts;
  for (const auto& piece : lines[0].pieces) lefts.push_back(piece.left);
  EXPECT_EQ(lefts, (std::vector<int>{0, 40, 120}));
}

TEST(MessageTextLayout, DirectionMarksTakeNoRoom) {
  EvenFont font;
  const std::vector<platform::ShownLine> lines = platform::ShownLines("'abc' は", {{1, 3}});
  MessageTextLayout layout(lines, font, 80);
  layout.LayOut(1000, 1000, 1000);
  EXPECT_EQ(layout.Extent().width, 70) << "'abc' は with U+2068 and U+2069 around abc";
}

// A pasted megabyte quoted in the error: only what shows is measured, the
// rest when it is scrolled to, and the height follows what was measured.
TEST(MessageTextLayout, AMegabyteIsMeasuredOnlyWhereItShows) {
  const std::string entry(1 << 20, '7');
  const std::string message = "'" + entry + "' は浮動小数点数ではありません.";
  EvenFont font;
  MessageTextLayout layout(platform::ShownLines(message, {{1, entry.size()}}, 1024), font, 80);
  layout.LayOut(500, 800, 300);
  EXPECT_LT(layout.MeasuredUnits(), 10000u);
  const int estimated = layout.Extent().height;
  EXPECT_GT(estimated, 300);

  std::vector<MessageTextLayout::Line> last = layout.LinesMeeting(estimated - 10, estimated);
  EXPECT_LT(layout.MeasuredUnits(), 20000u) << "the end measured, and nothing between";
  // Measured, the end may lie a little higher or lower than estimated.
  const int height = layout.Extent().height;
  last = layout.LinesMeeting(height - 10, height);
  ASSERT_FALSE(last.empty());
  EXPECT_TRUE(last.back().pieces.back().text.ends_with(u"ではありません.")) << "the text's end is on the last line";
  EXPECT_LE(layout.Extent().width, 800);
}

}  // namespace
