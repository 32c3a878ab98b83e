// The main window's focus and keys: the first field entered at start-up, the
// Tab cycle both ways, a click against a Tab into a field, the arrow keys on
// the button, and the focus coming back after another window had it.
#include <QTest>
#include <initializer_list>

#include <gtest/gtest.h>

#include "platform/qt/entry_field.h"
#include "platform/qt/native.h"
#include "ui/form1.h"

namespace {

platform::qt::EntryField* EntryOf(TEdit* edit) {
  return static_cast<platform::qt::EntryField*>(platform::qt::Widget(*edit));
}
QWidget* Widget(TControl* control) { return platform::qt::Widget(*control); }

class Form1Focus : public ::testing::Test {
 protected:
  void SetUp() override {
    Window()->show();
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  }
  QWidget* Window() const { return platform::qt::Widget(form); }
  QWidget* Focused() const { return QApplication::focusWidget(); }
  std::string NameOf(QWidget* widget) const { return widget ? widget->objectName().toStdString() : "(none)"; }

  TForm1 form{nullptr, 96};
};

TEST_F(Form1Focus, StartsInTheFirstScoreWithItsTextSelected) {
  ASSERT_EQ(Focused(), Widget(form.Edit1));
  EXPECT_EQ(form.ActiveControl(), form.Edit1);
  EXPECT_EQ(form.Edit1->SelectedText(), "Score1");
  // Typing replaces the placeholder at once.
  QTest::keyClicks(Widget(form.Edit1), "85");
  EXPECT_EQ(form.Edit1->Text(), "85");
}

TEST_F(Form1Focus, TabRunsDownTheColumnsThroughTheButtonAndWraps) {
  const std::vector<std::string> cycle{"Edit1",   "Edit2", "Edit3", "Edit4", "Edit5", "Edit6",
                                       "Button1", "Edit7", "Edit8", "Edit9", "Edit1"};
  std::vector<std::string> forwards{NameOf(Focused())};
  for (std::size_t i = 1; i < cycle.size(); ++i) {
    QTest::keyClick(Focused(), Qt::Key_Tab);
    forwards.push_back(NameOf(Focused()));
  }
  EXPECT_EQ(forwards, cycle);

  std::vector<std::string> backwards{NameOf(Focused())};
  for (std::size_t i = 1; i < cycle.size(); ++i) {
    QTest::keyClick(Focused(), Qt::Key_Tab, Qt::ShiftModifier);
    backwards.push_back(NameOf(Focused()));
  }
  EXPECT_EQ(backwards, std::vector<std::string>(cycle.rbegin(), cycle.rend()));
}

TEST_F(Form1Focus, TabbingIntoAFieldSelectsItAllAndLeavingHidesNothingBehind) {
  QTest::keyClick(Focused(), Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_EQ(Focused(), Widget(form.Edit9));
  EXPECT_EQ(form.Edit9->SelectedText(), "113");
  EXPECT_FALSE(EntryOf(form.Edit1)->HasSelectedText());
}

TEST_F(Form1Focus, AClickPlacesTheCaretWhereATabSelectsAll) {
  platform::qt::EntryField* edit5 = EntryOf(form.Edit5);
  QTest::mouseClick(edit5, Qt::LeftButton, {}, QPoint(edit5->width() - 4, edit5->height() / 2));
  ASSERT_EQ(Focused(), edit5);
  EXPECT_FALSE(edit5->HasSelectedText());
  EXPECT_EQ(edit5->CursorPosition(), 2);  // behind "72", where it was pressed

  QTest::keyClick(edit5, Qt::Key_Tab);
  ASSERT_EQ(Focused(), Widget(form.Edit6));
  EXPECT_EQ(form.Edit6->SelectedText(), "72");
}

TEST_F(Form1Focus, ArrowsOnTheButtonMoveAlongTheCycle) {
  form.Button1->SetFocus();
  ASSERT_EQ(Focused(), Widget(form.Button1));
  const struct {
    Qt::Key key;
    const char* to;
  } cases[] = {{Qt::Key_Right, "Edit7"}, {Qt::Key_Down, "Edit7"}, {Qt::Key_Left, "Edit6"}, {Qt::Key_Up, "Edit6"}};
  for (const auto& c : cases) {
    form.Button1->SetFocus();
    QTest::keyClick(Widget(form.Button1), c.key);
    EXPECT_EQ(NameOf(Focused()), c.to) << QTest::toString(c.key);
    // Arriving by arrow selects the field's text like a Tab does.
    auto* arrived = static_cast<platform::qt::EntryField*>(Focused());
    EXPECT_EQ(arrived->SelectedText(), arrived->Text());
  }
}

TEST_F(Form1Focus, ArrowsInAFieldMoveTheCaretNotTheFocus) {
  QTest::keyClick(Widget(form.Edit1), Qt::Key_Right);
  QTest::keyClick(Widget(form.Edit1), Qt::Key_Left);
  EXPECT_EQ(Focused(), Widget(form.Edit1));
  EXPECT_EQ(EntryOf(form.Edit1)->CursorPosition(), 5);
}

TEST_F(Form1Focus, TheLastFocusedFieldGetsTheFocusBackWithItsCaret) {
  platform::qt::EntryField* edit8 = EntryOf(form.Edit8);
  QTest::mouseClick(edit8, Qt::LeftButton, {}, QPoint(4, edit8->height() / 2));
  ASSERT_EQ(Focused(), edit8);
  QTest::keyClick(edit8, Qt::Key_End);
  const int caret = edit8->CursorPosition();

  QWidget other;  // a dialog's stand-in
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_FALSE(form.Edit8->Focused());

  other.close();
  Window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  EXPECT_EQ(Focused(), edit8);
  EXPECT_FALSE(edit8->HasSelectedText());
  EXPECT_EQ(edit8->CursorPosition(), caret);
}

TEST_F(Form1Focus, LabelsPictureAndCreditBoxNeverTakeTheFocus) {
  for (TControl* control : std::initializer_list<TControl*>{form.Label1, form.Label7, form.Image1, form.Shape1}) {
    EXPECT_EQ(Widget(control)->focusPolicy(), Qt::NoFocus) << control->Name();
    EXPECT_FALSE(control->Windowed()) << control->Name();
  }
  QTest::mouseClick(Widget(form.Label1), Qt::LeftButton);
  EXPECT_EQ(Focused(), Widget(form.Edit1));
}

}  // namespace
