// The editing model without a window: the caret never inside a cluster,
// undo and redo in runs, the paste policies, the view that follows edits,
// and that a long text is only ever segmented around the place asked about.
#include "platform/text_entry_model.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using platform::PastedLineBreaks;
using platform::TextBreaks;
using platform::TextEntryModel;
using platform::UndoHistory;

// A stand-in for the system's engine, small enough to read: a cluster goes
// on over a low surrogate and over '^' (a combining mark, as it were); words
// start after blanks. It records the longest stretch it was asked about.
class FakeBreaks final : public TextBreaks {
 public:
  std::size_t Next(std::u16string_view stretch, std::size_t position, Unit unit) const override {
    Note(stretch);
    std::size_t at = position + 1;
    if (unit == Unit::kCluster) {
      while (at < stretch.size() && Continues(stretch[at])) ++at;
      return at;
    }
    while (at < stretch.size() && !(stretch[at] != u' ' && stretch[at - 1] == u' ')) ++at;
    return at;
  }
  std::size_t Previous(std::u16string_view stretch, std::size_t position, Unit unit) const override {
    Note(stretch);
    std::size_t at = position - 1;
    if (unit == Unit::kCluster) {
      while (at > 0 && Continues(stretch[at])) --at;
      return at;
    }
    while (at > 0 && !(stretch[at] != u' ' && stretch[at - 1] == u' ')) --at;
    return at;
  }
  mutable std::size_t longest_stretch = 0;

 private:
  static bool Continues(char16_t c) { return c == u'^' || (c >= 0xDC00 && c <= 0xDFFF); }
  void Note(std::u16string_view stretch) const { longest_stretch = std::max(longest_stretch, stretch.size()); }
};

class TextEntryModelTest : public ::testing::Test {
 protected:
  FakeBreaks breaks_;
  TextEntryModel model_{breaks_, PastedLineBreaks::kKept, UndoHistory::kWhole};
};

TEST_F(TextEntryModelTest, SetTextPutsTheCaretAtTheEndAndForgetsUndo) {
  model_.Type(u"x");
  model_.SetText(u"one two");
  EXPECT_EQ(model_.Caret(), 7u);
  EXPECT_FALSE(model_.HasSelection());
  EXPECT_FALSE(model_.CanUndo());
  EXPECT_EQ(model_.FirstVisible(), 0u);
}

TEST_F(TextEntryModelTest, TheCaretNeverStopsInsideACluster) {
  // "a", "e^^" (a letter and two marks), a surrogate pair, "b".
  model_.SetText(u"ae^^\U0001F600b");
  model_.MoveCaret(3, false);
  EXPECT_EQ(model_.Caret(), 1u) << "set inside: back to the cluster's start";
  model_.StepCluster(true, false);
  EXPECT_EQ(model_.Caret(), 4u);
  model_.StepCluster(true, true);
  EXPECT_EQ(model_.Caret(), 6u) << "a surrogate pair whole";
  EXPECT_EQ(model_.SelectedText(), u"\U0001F600");
  model_.Select(5, 2);
  EXPECT_EQ(model_.Anchor(), 4u);
  EXPECT_EQ(model_.Caret(), 1u);
  model_.MoveCaret(4, false);
  model_.DeleteForward(false);
  EXPECT_EQ(model_.Text(), u"ae^^b") << "Delete takes the cluster";
  model_.DeleteBackward(false);
  EXPECT_EQ(model_.Text(), u"ae^b") << "Backspace takes a mark on its own";
}

TEST_F(TextEntryModelTest, ArrowsCollapseASelectionTowardsTheirSide) {
  model_.SetText(u"abcdef");
  model_.Select(1, 4);
  model_.StepCluster(false, false);
  EXPECT_EQ(model_.Caret(), 1u);
  model_.Select(4, 1);
  model_.StepCluster(true, false);
  EXPECT_EQ(model_.Caret(), 4u);
  EXPECT_FALSE(model_.HasSelection());
}

TEST_F(TextEntryModelTest, WordsComeFromTheEngine) {
  model_.SetText(u"one two  three");
  model_.MoveCaret(0, false);
  model_.StepWord(true, false);
  EXPECT_EQ(model_.Caret(), 4u);
  model_.StepWord(true, true);
  EXPECT_EQ(model_.SelectedText(), u"two  ");
  model_.DeleteBackward(true);
  EXPECT_EQ(model_.Text(), u"one three");
  model_.MoveCaret(5, false);
  EXPECT_EQ(model_.WordAt(5, TextEntryModel::BlanksAfterAWord::kLeftOut), std::make_pair(size_t{4}, size_t{9}));
  EXPECT_EQ(model_.WordAt(1, TextEntryModel::BlanksAfterAWord::kLeftOut), std::make_pair(size_t{0}, size_t{3}));
  EXPECT_EQ(model_.WordAt(1, TextEntryModel::BlanksAfterAWord::kTaken), std::make_pair(size_t{0}, size_t{4}));
}

// Edits from "12345" with the caret at its end, then undo and redo: the text
// after each and where the caret lands.
struct UndoCase {
  const char* name;
  void (*edits)(TextEntryModel&);
  int undos;
  int redos;
  std::u16string text;
  std::size_t caret;
  friend void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.name; }
};

class TextEntryModelUndoTest : public TextEntryModelTest, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(TextEntryModelUndoTest, RunsOfTypingBackspaceOrDeleteAreOneStep) {
  model_.SetText(u"12345");
  GetParam().edits(model_);
  for (int i = 0; i < GetParam().undos; ++i) model_.Undo();
  for (int i = 0; i < GetParam().redos; ++i) model_.Redo();
  EXPECT_EQ(model_.Text(), GetParam().text);
  EXPECT_EQ(model_.Caret(), GetParam().caret);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, TextEntryModelUndoTest,
    ::testing::Values(
        UndoCase{"typing_run", [](TextEntryModel& m) { m.Type(u"a"), m.Type(u"b"), m.Type(u"c"); }, 1, 0, u"12345", 5},
        UndoCase{"a_move_ends_the_run", [](TextEntryModel& m) { m.Type(u"a"), m.MoveCaret(5, false), m.Type(u"b"); }, 1,
                 0, u"12345a", 5},
        UndoCase{"backspace_run", [](TextEntryModel& m) { m.DeleteBackward(false), m.DeleteBackward(false); }, 1, 0,
                 u"12345", 5},
        UndoCase{"delete_run",
                 [](TextEntryModel& m) { m.MoveCaret(0, false), m.DeleteForward(false), m.DeleteForward(false); }, 1, 0,
                 u"12345", 0},
        UndoCase{"typing_then_backspace_are_two_steps",
                 [](TextEntryModel& m) { m.Type(u"ab"), m.DeleteBackward(false); }, 1, 0, u"12345ab", 7},
        UndoCase{"a_paste_is_a_step_of_its_own", [](TextEntryModel& m) { m.Paste(u"x"), m.Paste(u"y"); }, 1, 0,
                 u"12345x", 6},
        UndoCase{"undo_restores_the_selection", [](TextEntryModel& m) { m.Select(1, 3), m.Type(u"z"); }, 1, 0, u"12345",
                 3},
        UndoCase{"redo_after_undo", [](TextEntryModel& m) { m.Type(u"a"), m.Paste(u"b"); }, 2, 2, u"12345ab", 7},
        UndoCase{"an_edit_forgets_redo", [](TextEntryModel& m) { m.Type(u"a"), m.Undo(), m.Type(u"b"), m.Redo(); }, 0,
                 0, u"12345b", 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextEntryModelPaste, EachSystemsPolicyForLineBreaks) {
  FakeBreaks breaks;
  TextEntryModel kept(breaks, PastedLineBreaks::kKept, UndoHistory::kWhole);
  TextEntryModel cut(breaks, PastedLineBreaks::kCutAtTheFirstOne, UndoHistory::kWhole);
  for (TextEntryModel* model : {&kept, &cut}) model->Paste(u"1\r\n2");
  EXPECT_EQ(kept.Text(), u"1\r\n2");
  EXPECT_EQ(cut.Text(), u"1");
  cut.SelectAll();
  EXPECT_TRUE(cut.Paste(u"\n2").changed) << "an empty first line still replaces the selection";
  EXPECT_EQ(cut.Text(), u"");
  EXPECT_FALSE(cut.Paste(u"").changed) << "nothing pasted over nothing";
}

// The text's buffer is placed after where the pasted text sits in memory:
// from many places in a page, a long paste into the middle of a
// text arrives whole, and undo and redo give back each text as it was.
TEST(TextEntryModelPaste, ALongPasteFromAnyPlaceInMemoryArrivesWhole) {
  FakeBreaks breaks;
  std::u16string source(100000 + 64, u'x');
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<char16_t>(u'0' + i % 10);
  for (std::size_t offset = 0; offset < 32; ++offset) {
    SCOPED_TRACE(offset);
    const std::u16string_view pasted = std::u16string_view(source).substr(offset, 100000);
    std::u16string whole(u"a");
    whole.append(pasted).push_back(u'b');
    TextEntryModel model(breaks, PastedLineBreaks::kKept, UndoHistory::kWhole);
    model.SetText(u"ab");
    model.MoveCaret(1, false);
    model.Paste(pasted);
    EXPECT_EQ(model.Text(), whole);
    model.Type(u"!");
    model.Undo();
    model.Undo();
    EXPECT_EQ(model.Text(), u"ab");
    model.Redo();
    EXPECT_EQ(model.Text(), whole);
    model.SetText(pasted.substr(1));
    EXPECT_EQ(model.Text(), pasted.substr(1));
  }
}

TEST(TextEntryModelUndoHistory, OneStepThatASecondUndoTakesBack) {
  FakeBreaks breaks;
  TextEntryModel model(breaks, PastedLineBreaks::kCutAtTheFirstOne, UndoHistory::kOneStepThatUndoesItself);
  model.SetText(u"72");
  model.SelectAll();
  model.Type(u"9");
  model.Type(u"0");
  model.MoveCaret(0, false);
  model.Type(u"-");
  model.Undo();
  EXPECT_EQ(model.Text(), u"90") << "only the last step";
  EXPECT_TRUE(model.CanUndo());
  model.Undo();
  EXPECT_EQ(model.Text(), u"-90") << "a second undo takes the first back";
  model.Undo();
  model.Undo();
  EXPECT_EQ(model.Text(), u"-90");
}

TEST_F(TextEntryModelTest, TheChangeCarriesWhatWasRemoved) {
  model_.SetText(u"Score1");
  model_.SelectAll();
  const platform::TextChange change = model_.Type(u"7");
  EXPECT_EQ(change.position, 0u);
  EXPECT_EQ(change.removed, u"Score1");
  EXPECT_EQ(change.inserted, 1u);
  model_.Type(u"2");
  EXPECT_EQ(model_.DeleteBackward(false).removed, u"2");
  EXPECT_EQ(model_.DeleteBackward(false).removed, u"7") << "a run of Backspace, one step";
  EXPECT_EQ(model_.Undo().removed, u"") << "the typing run";
  EXPECT_EQ(model_.Text(), u"72");
  EXPECT_EQ(model_.Undo().removed, u"72");
  EXPECT_EQ(model_.Text(), u"Score1");
  EXPECT_EQ(model_.Redo().removed, u"Score1");
}

TEST_F(TextEntryModelTest, TheViewFollowsEditsBeforeItAndStartsOnACluster) {
  model_.SetText(u"0123456789");
  model_.SetFirstVisible(6);
  model_.MoveCaret(2, false);
  model_.Type(u"ab");
  EXPECT_EQ(model_.FirstVisible(), 8u) << "on the same characters";
  model_.Select(0, 9);
  model_.DeleteSelection();
  EXPECT_EQ(model_.FirstVisible(), 0u) << "its first character removed";

  // Each character 10 wide but a mark, which has none: what fits in 25
  // before the end never starts on the mark.
  model_.SetText(u"abce^de");
  const auto advances = [&](std::size_t from, std::size_t to, std::vector<int>& out) {
    out.clear();
    int x = 0;
    for (std::size_t i = from; i < to; ++i) out.push_back(x += model_.Text()[i] == u'^' ? 0 : 10);
  };
  EXPECT_EQ(model_.StartFittingBefore(7, 25, 100, advances), 5u);
  EXPECT_EQ(model_.StartFittingBefore(5, 5, 100, advances), 5u) << "not half of e^";
  EXPECT_EQ(model_.StartFittingBefore(5, 25, 100, advances), 2u);
}

// A megabyte without a single boundary the engine could find nearby: every
// step still asks about a stretch around the caret only.
TEST_F(TextEntryModelTest, AMegabyteIsSegmentedOnlyAroundThePlace) {
  std::u16string text(1 << 20, u'7');
  text[1000] = u' ';
  model_.SetText(text);
  model_.MoveCaret(500000, false);
  model_.StepCluster(true, false);
  model_.StepCluster(false, false);
  model_.Type(u"5");
  model_.DeleteBackward(false);
  model_.DeleteForward(false);
  EXPECT_LE(breaks_.longest_stretch, 256u);
  model_.MoveCaret(2000, false);
  model_.StepWord(false, false);
  EXPECT_EQ(model_.Caret(), 1001u);
  EXPECT_LE(breaks_.longest_stretch, 4096u) << "the stretch grows only until the word's start";
}

}  // namespace
