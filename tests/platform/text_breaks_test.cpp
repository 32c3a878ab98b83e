// The port's Unicode engine, as the entry field's model asks it: whole
// flags, letters with their combining marks, emoji with their modifiers, and
// words as the system's own field steps over them.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text_entry_model.h"
#include "tests/platform/port_driver.h"

namespace {

using Unit = platform::TextBreaks::Unit;

struct BreakCase {
  const char* name;
  std::u16string text;
  Unit unit;
  std::vector<std::size_t> stops;  // every stop after 0, forward; the same backward
  bool emoji_sequence = false;     // needs more than a character's own properties
  friend void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }
};

class SystemTextBreaksTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(SystemTextBreaksTest, StopsWhereTheSystemsFieldStops) {
  const platform::TextBreaks& breaks = platform::SystemTextBreaks();
  const BreakCase& c = GetParam();
  if (c.emoji_sequence && !port_driver::SegmentsEmojiSequences()) {
    GTEST_SKIP() << "no icu.dll on this system (wine has none): Uniscribe's caret stops alone split emoji sequences";
  }
  std::vector<std::size_t> forward;
  for (std::size_t at = 0; at < c.text.size();) forward.push_back(at = breaks.Next(c.text, at, c.unit));
  EXPECT_EQ(forward, c.stops);
  std::vector<std::size_t> backward;
  for (std::size_t at = c.text.size(); at > 0;)
    backward.insert(backward.begin(), at = breaks.Previous(c.text, at, c.unit));
  backward.erase(backward.begin());
  backward.push_back(c.text.size());
  EXPECT_EQ(backward, c.stops);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SystemTextBreaksTest,
    ::testing::Values(BreakCase{"flags", u"\U0001F1EF\U0001F1F5\U0001F1FA\U0001F1F8", Unit::kCluster, {4, 8}, true},
                      BreakCase{"combining_marks", u"e\u0301\u0323x", Unit::kCluster, {3, 4}},
                      BreakCase{"emoji_modifier", u"\U0001F44D\U0001F3FDx", Unit::kCluster, {4, 5}, true},
                      BreakCase{"surrogate_pair", u"a\U0001F600b", Unit::kCluster, {1, 3, 4}},
                      BreakCase{"words", u"one two  three", Unit::kWord, {4, 9, 14}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
