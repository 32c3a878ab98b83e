// The focus and the keys on a form, on every port, with input as a user
// gives it: the first field of the Tab cycle focused with its text selected,
// the Tab cycle from the tab order, the keys that press a button and those
// that must not, the arrow keys, Enter and Esc inert in a field, an error in
// a handler reported while the window goes on, and the focus kept across a
// change of the active window.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "platform/button.h"
#include "platform/edit.h"
#include "platform/error_boundary.h"
#include "platform/form.h"
#include "tests/platform/port_driver.h"
#include "tests/platform/small_form.h"

namespace {

DECLARE_EXCEPTION_CLASS(ETestError, Exception);

using port_driver::Key;
using port_driver::Press;

class SmallFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = platform::SetErrorReporter([this](std::exception_ptr error) {
      try {
        std::rethrow_exception(error);
      } catch (const Exception& e) {
        reported_.push_back(e.Message());
      }
    });
    form_ = std::make_unique<TForm>(nullptr, small_form::Description(), handlers_, 96);
    form_->Show();
    ASSERT_TRUE(port_driver::BringToFront(*form_));
  }
  void TearDown() override { platform::SetErrorReporter(std::move(previous_)); }

  TEdit* First() const { return form_->ControlNamed<TEdit>("First"); }
  TEdit* Second() const { return form_->ControlNamed<TEdit>("Second"); }
  TButton* Go() const { return form_->ControlNamed<TButton>("Go"); }
  // The control the port's focus is in, if any of the form's.
  TControl* Focused() const {
    for (TControl* control : form_->Controls()) {
      if (control->Focused()) return control;
    }
    return nullptr;
  }

  int clicks_ = 0;
  TObject* sender_ = nullptr;
  std::function<void()> on_go_;
  platform::HandlerTable handlers_{{"GoClick", [this](TObject* sender) {
                                      ++clicks_;
                                      sender_ = sender;
                                      if (on_go_) on_go_();
                                    }}};
  std::unique_ptr<TForm> form_;
  std::vector<std::string> reported_;
  platform::ErrorReporter previous_;
};

TEST_F(SmallFormTest, TheFirstFieldOfTheTabCycleHasTheFocusWithItsTextSelected) {
  EXPECT_EQ(Focused(), First());
  EXPECT_EQ(form_->ActiveControl(), First());
  EXPECT_EQ(First()->SelectedText(), "one");
  // Typing replaces the selection.
  port_driver::Type("72");
  EXPECT_EQ(First()->Text(), "72");
}

TEST_F(SmallFormTest, AFieldSelectsItsTextOnEveryWayInButALeftPressOrTheWindowsReturn) {
  const struct {
    platform::FocusEntry entry;
    const char* selected;
    const char* after_typing;  // "X" typed at once
  } cases[] = {
      {platform::FocusEntry::kOther, "Score1", "X"},
      {platform::FocusEntry::kLeftPress, "", "ScXore1"},
      {platform::FocusEntry::kWindowReturns, "", "ScXore1"},
  };
  for (const auto& c : cases) {
    const int entry = static_cast<int>(c.entry);
    First()->SetText("Score1");
    First()->SetFocus();
    Press(Key::kEnd);
    for (int i = 0; i < 4; ++i) Press(Key::kLeft);
    Second()->SetFocus();
    ASSERT_TRUE(Second()->Focused()) << entry;
    First()->SetFocus(c.entry);
    ASSERT_TRUE(First()->Focused()) << entry;
    EXPECT_EQ(First()->SelectedText(), c.selected) << entry;
    EXPECT_EQ(form_->ActiveControl(), First()) << entry;
    port_driver::Type("X");
    EXPECT_EQ(First()->Text(), c.after_typing) << entry;
  }
}

TEST_F(SmallFormTest, TabFollowsTheTabOrderNotTheCreationOrderAndWraps) {
  EXPECT_EQ(form_->TabOrder(), (std::vector<TControl*>{First(), Go(), Second()}));
  std::vector<TControl*> forwards;
  for (int i = 0; i < 3; ++i) {
    Press(Key::kTab);
    forwards.push_back(Focused());
  }
  EXPECT_EQ(forwards, (std::vector<TControl*>{Go(), Second(), First()}));
  EXPECT_EQ(First()->SelectedText(), "one") << "tabbed into, a field selects its whole text";
  std::vector<TControl*> backwards;
  for (int i = 0; i < 3; ++i) {
    Press(Key::kTab, port_driver::kShift);
    backwards.push_back(Focused());
  }
  EXPECT_EQ(backwards, (std::vector<TControl*>{Second(), Go(), First()}));
  EXPECT_EQ(form_->ActiveControl(), First());
  EXPECT_EQ(First()->Text(), "one") << "Tab types nothing";
  EXPECT_EQ(Second()->Text(), "two");
}

TEST_F(SmallFormTest, AClickSpaceAndEnterOnTheButtonRunItsHandler) {
  const platform::Rect go = Go()->BoundsRect();
  port_driver::LeftClick(*Go(), {go.width / 2, go.height / 2});
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(sender_, Go());
  ASSERT_EQ(Focused(), Go()) << "a click gives the button the focus";
  Press(Key::kSpace);
  EXPECT_EQ(clicks_, 2);
  Press(Key::kReturn);
  EXPECT_EQ(clicks_, 3);
  Press(Key::kKeypadEnter);
  EXPECT_EQ(clicks_, 4);
  Go()->Click();
  EXPECT_EQ(clicks_, 5);
  EXPECT_EQ(Focused(), Go());
}

TEST_F(SmallFormTest, OtherKeysOnTheButtonDoNotPressIt) {
  Go()->SetFocus();
  ASSERT_EQ(Focused(), Go());
  for (const Key key : {Key::kEscape, Key::kLetterA, Key::kF1}) Press(key);
  Press(Key::kReturn, port_driver::kControl);
  Press(Key::kReturn, port_driver::kAlt);
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(Focused(), Go());
  EXPECT_TRUE(port_driver::Visible(*form_));
}

TEST_F(SmallFormTest, ArrowKeysOnTheButtonMoveAlongTheTabCycle) {
  for (const Key key : {Key::kRight, Key::kDown}) {
    Go()->SetFocus();
    Press(key);
    EXPECT_EQ(Focused(), Second()) << static_cast<int>(key);
    EXPECT_EQ(Second()->SelectedText(), "two") << static_cast<int>(key);
  }
  for (const Key key : {Key::kLeft, Key::kUp}) {
    Go()->SetFocus();
    Press(key);
    EXPECT_EQ(Focused(), First()) << static_cast<int>(key);
  }
  EXPECT_EQ(clicks_, 0);
}

TEST_F(SmallFormTest, ArrowKeysInAFieldMoveTheCaretOnly) {
  Press(Key::kRight);
  EXPECT_EQ(Focused(), First());
  EXPECT_EQ(First()->SelectedText(), "");
  Press(Key::kLeft, port_driver::kShift);
  EXPECT_EQ(First()->SelectedText(), "e");
}

TEST_F(SmallFormTest, EnterAndEscInAFieldDoNothingAndGoNowhere) {
  for (const Key key : {Key::kReturn, Key::kKeypadEnter, Key::kEscape}) Press(key);
  Press(Key::kReturn, port_driver::kControl);
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(First()->Text(), "one");
  EXPECT_EQ(Focused(), First());
  EXPECT_TRUE(port_driver::Visible(*form_));
}

TEST_F(SmallFormTest, AnErrorInAHandlerGoesToTheReportAndTheWindowGoesOn) {
  on_go_ = [] { throw ETestError("'x' is not a number"); };
  Go()->SetFocus();
  Press(Key::kSpace);
  ASSERT_EQ(reported_, std::vector<std::string>{"'x' is not a number"});
  on_go_ = nullptr;
  Press(Key::kSpace);
  EXPECT_EQ(clicks_, 2);
  EXPECT_EQ(reported_.size(), 1u);
  EXPECT_TRUE(port_driver::Visible(*form_));
}

TEST_F(SmallFormTest, TheFocusComesBackToTheControlThatHadItWhenTheWindowIsActivatedAgain) {
  Second()->SetFocus();
  Press(Key::kEnd);
  Press(Key::kLeft, port_driver::kShift);
  ASSERT_EQ(Second()->SelectedText(), "o");
  TForm other(nullptr, small_form::Description(), small_form::IgnoreGo(), 96);
  other.Show();
  ASSERT_TRUE(port_driver::BringToFront(other));
  ASSERT_FALSE(Second()->Focused());
  ASSERT_TRUE(port_driver::BringToFront(*form_));
  EXPECT_TRUE(port_driver::WaitUntil([&] { return Second()->Focused(); }));
  EXPECT_EQ(form_->ActiveControl(), Second());
  EXPECT_EQ(Second()->SelectedText(), "o") << "what was selected stays as it was";
}

}  // namespace
