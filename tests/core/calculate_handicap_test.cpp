// The whole calculation: what it returns, which failure ends it first, and
// what the worksheet holds afterwards.

#include "core/calculate_handicap.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/calculation_errors.h"
#include "core/error_messages.h"

namespace {

using Texts = std::array<const char*, 9>;

EntryTexts Entries(const Texts& texts) {
  EntryTexts entries;
  for (std::size_t n = 0; n < texts.size(); ++n) entries[n] = texts[n];
  return entries;
}

const Texts kOrdinary = {"90", "85", "100", "72", "72", "72", "113", "113", "113"};

std::string ResultMessage(const std::string& handicap) { return "あなたのＨＣは\r   " + handicap + "　　です"; }

TEST(CalculateHandicap, ReturnsTheResultMessageAndRecordsEveryStep) {
  HandicapWorksheet w;
  EXPECT_EQ(CalculateHandicap(w, Entries(kOrdinary), "."), ResultMessage("19"));
  for (int n = 0; n < 9; ++n) EXPECT_EQ(w.entry_texts[n], kOrdinary[n]);
  EXPECT_EQ(w.scores, (std::array<double, 3>{90, 85, 100}));
  EXPECT_EQ(w.course_ratings, (std::array<double, 3>{72, 72, 72}));
  EXPECT_EQ(w.slope_ratings, (std::array<double, 3>{113, 113, 113}));
  EXPECT_EQ(w.handicap_value, 19);
  EXPECT_EQ(w.handicap_text, "19");
}

TEST(CalculateHandicap, ParsesAndFormatsWithTheSeparatorItIsGiven) {
  HandicapWorksheet w;
  const Texts comma = {"104,5", "100", "89", "72", "72", "72", "113", "113", "113"};
  EXPECT_EQ(CalculateHandicap(w, Entries(comma), ","), ResultMessage("25"));
  EXPECT_THROW(CalculateHandicap(w, Entries(comma), "."), EConvertError);
  // 3 * 2^53 / 3 formats with the separator in its exponent form.
  const Texts large = {"27021597764222976", "0", "0", "0", "0", "0", "113", "113", "113"};
  EXPECT_EQ(CalculateHandicap(w, Entries(large), ","), ResultMessage("9,00719925474099E15"));
}

TEST(CalculateHandicap, SameEntriesTwiceLeaveTheSameWorksheet) {
  HandicapWorksheet first;
  HandicapWorksheet second;
  const Texts texts = {"102", "115", "98", "70.2", "68.4", "74.4", "113", "113", "113"};
  EXPECT_EQ(CalculateHandicap(first, Entries(texts), "."), ResultMessage("33"));
  second = first;
  EXPECT_EQ(CalculateHandicap(second, Entries(texts), "."), ResultMessage("33"));
  EXPECT_EQ(second.entry_texts, first.entry_texts);
  EXPECT_EQ(second.scores, first.scores);
  EXPECT_EQ(second.course_ratings, first.course_ratings);
  EXPECT_EQ(second.slope_ratings, first.slope_ratings);
  EXPECT_EQ(second.handicap_value, first.handicap_value);
  EXPECT_EQ(second.handicap_text, first.handicap_text);
}

// A calculation that fails after an earlier one succeeded: which error ends
// it, and which fields hold this run's values and which the earlier run's.
struct Failure {
  const char* name;
  Texts texts;
  std::string_view error_class;
  int failing_entry;  // 1 to 9; 0 when every entry parses and the arithmetic fails
  bool average_stored;
};

void PrintTo(const Failure& f, std::ostream* os) { *os << f.name; }

class FirstFailure : public testing::TestWithParam<Failure> {};

TEST_P(FirstFailure, EndsTheCalculationAndLeavesTheLaterFieldsAsTheyWere) {
  const Failure& failure = GetParam();
  HandicapWorksheet w;
  CalculateHandicap(w, Entries(kOrdinary), ".");
  const HandicapWorksheet before = w;

  try {
    CalculateHandicap(w, Entries(failure.texts), ".");
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.ClassName(), failure.error_class);
    if (failure.error_class == "EConvertError") {
      EXPECT_EQ(e.Message(), NotANumberMessage(failure.texts[failure.failing_entry - 1]));
    }
  }

  HandicapWorksheet previous = before;
  const int parsed = failure.failing_entry == 0 ? 9 : failure.failing_entry - 1;
  for (int n = 0; n < 9; ++n) {
    EXPECT_EQ(w.entry_texts[n], failure.texts[n]) << "entry text " << n + 1;
    const double expected = n < parsed ? std::stod(failure.texts[n]) : previous.EntryValue(n);
    EXPECT_EQ(w.EntryValue(n), expected) << "value " << n + 1;
  }
  if (failure.average_stored) {
    EXPECT_NE(w.handicap_value, before.handicap_value);
  } else {
    EXPECT_EQ(w.handicap_value, before.handicap_value);
  }
  EXPECT_EQ(w.handicap_text, before.handicap_text);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, FirstFailure,
    testing::Values(
        Failure{"PrefilledTexts",
                {"Score1", "Score2", "Score3", "72", "72", "72", "113", "113", "113"},
                "EConvertError",
                1,
                false},
        Failure{"Entries2And9", {"80", "x", "100", "71", "72", "73", "120", "121", "y"}, "EConvertError", 2, false},
        // Down the columns: the third score comes before the first course rating.
        Failure{
            "Edit3BeforeEdit4", {"80", "81", "bad", "?", "72", "73", "120", "121", "122"}, "EConvertError", 3, false},
        Failure{"LastSlope", {"80", "81", "82", "71", "72", "73", "120", "121", "1,5"}, "EConvertError", 9, false},
        Failure{"BeyondDoubleBeforeNotANumber",
                {"80", "81", "82", "71", "1e400", "x", "120", "121", "122"},
                "EOverflow",
                5,
                false},
        Failure{"ZeroSlope", {"90", "85", "100", "72", "72", "72", "0", "113", "113"}, "EZeroDivide", 0, false},
        Failure{
            "ZeroOverZeroInRoundOne", {"72", "85", "100", "72", "72", "72", "0", "0", "113"}, "EInvalidOp", 0, false},
        Failure{
            "AverageBeyondDouble", {"90", "72", "72", "72", "72", "72", "1e-307", "113", "113"}, "EOverflow", 0, false},
        Failure{"CutOfTwoTo63",
                {"27670116110564327424", "0", "0", "0", "0", "0", "113", "113", "113"},
                "EInvalidOp",
                0,
                true}),
    [](const testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

TEST(CalculateHandicap, AFailedCutLeavesTheAverageAndTheNextRunIsUntouched) {
  HandicapWorksheet w;
  EXPECT_THROW(
      CalculateHandicap(w, Entries({"27670116110564327424", "0", "0", "0", "0", "0", "113", "113", "113"}), "."),
      EInvalidOp);
  EXPECT_EQ(w.handicap_value, std::ldexp(1.0, 63));
  EXPECT_EQ(w.handicap_text, "");
  EXPECT_EQ(CalculateHandicap(w, Entries(kOrdinary), "."), ResultMessage("19"));
}

}  // namespace
