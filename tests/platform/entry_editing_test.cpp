// Editing in an entry field, the same on every port, with keys as a user
// presses them: where the caret is after the program sets the text, the
// caret stepping over whole clusters, and words as the system's engine has
// them. What differs between the systems' own fields on purpose (a paste of
// several lines, how far undo goes) is in each port's own tests.
#include <memory>

#include <gtest/gtest.h>

#include "platform/edit.h"
#include "platform/form.h"
#include "tests/platform/port_driver.h"
#include "tests/platform/small_form.h"

namespace {

using port_driver::Key;
using port_driver::Press;

class EntryEditingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<TForm>(nullptr, small_form::Description(), small_form::IgnoreGo(), 96);
    form_->Show();
    ASSERT_TRUE(port_driver::BringToFront(*form_));
    ASSERT_TRUE(port_driver::WaitUntil([&] { return Field()->Focused(); }));
  }
  TEdit* Field() const { return form_->ControlNamed<TEdit>("First"); }

  std::unique_ptr<TForm> form_;
};

TEST_F(EntryEditingTest, TheProgramsTextLeavesTheCaretAtItsEnd) {
  Field()->SetText("72");
  EXPECT_EQ(Field()->SelectedText(), "");
  port_driver::Type("5");
  EXPECT_EQ(Field()->Text(), "725");
}

// "e" with a combining acute accent, a character beyond the BMP, "x".
TEST_F(EntryEditingTest, TheCaretNeverStopsInsideACluster) {
  Field()->SetText("e\xCC\x81\xF0\x9F\x98\x80x");
  for (int i = 0; i < 3; ++i) Press(Key::kLeft);
  port_driver::Type("a");
  EXPECT_EQ(Field()->Text(), "ae\xCC\x81\xF0\x9F\x98\x80x") << "three steps back: at the start";
  Press(Key::kRight, port_driver::kShift);
  EXPECT_EQ(Field()->SelectedText(), "e\xCC\x81");
  Press(Key::kRight, port_driver::kShift);
  EXPECT_EQ(Field()->SelectedText(), "e\xCC\x81\xF0\x9F\x98\x80");
}

TEST_F(EntryEditingTest, CtrlArrowsStepByWords) {
  Field()->SetText("72.5 one two");
  Press(Key::kLeft, port_driver::kControl);
  Press(Key::kEnd, port_driver::kShift);
  EXPECT_EQ(Field()->SelectedText(), "two");
  Press(Key::kLeft, port_driver::kControl);
  Press(Key::kLeft, port_driver::kControl);
  Press(Key::kRight, port_driver::kControl | port_driver::kShift);
  EXPECT_EQ(Field()->SelectedText(), "one ");
}

}  // namespace
