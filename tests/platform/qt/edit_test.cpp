// The entry field on a small window of its own: no length limit, its height
// from the font, the whole text selected on every way in but a left press
// and the window's return, Enter and Esc going nowhere, and a selection that
// shows only while the field has the focus.
#include "platform/edit.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QTest>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/form.h"
#include "platform/form_layout.h"
#include "platform/qt/entry_field.h"
#include "platform/qt/font.h"
#include "platform/qt/native.h"
#include "tests/platform/small_form.h"

namespace {

platform::FormDescription TwoFields(int font_height = -12) {
  platform::FormDescription form;
  form.name = "Fields";
  form.window.caption = "fields";
  form.window.left = 30;
  form.window.top = 30;
  form.window.width = 200;
  form.window.height = 120;
  form.window.font.name = "IPAPGothic";
  form.window.font.height = font_height;
  form.window.text_height = platform::qt::TextHeight(platform::qt::MakeFont("IPAPGothic", -font_height));
  form.controls = {small_form::Control("Edit1", "TEdit", {0, 0, 120, 20}, "", 0),
                   small_form::Control("Edit2", "TEdit", {0, 40, 120, 20}, "", 1)};
  return form;
}

platform::qt::EntryField* EntryOf(TEdit* edit) {
  return static_cast<platform::qt::EntryField*>(platform::qt::Widget(*edit));
}

class EditTest : public ::testing::Test {
 protected:
  QWidget* Window() const { return platform::qt::Widget(*form_); }
  TEdit* Edit1() const { return form_->ControlNamed<TEdit>("Edit1"); }
  TEdit* Edit2() const { return form_->ControlNamed<TEdit>("Edit2"); }

  std::unique_ptr<TForm> form_ = std::make_unique<TForm>(nullptr, TwoFields(), platform::HandlerTable{}, 96);
};

TEST_F(EditTest, KeepsTextFarBeyondQtsDefaultLimit) {
  const std::string long_text(100000, '7');
  Edit1()->SetText(long_text);
  EXPECT_EQ(Edit1()->Text(), long_text);
  EntryOf(Edit1())->SetCursorPosition(Edit1()->Text().size());
  EntryOf(Edit1())->Insert(QString(40000, QChar('1')));
  EXPECT_EQ(Edit1()->Text().size(), 140000u);
}

TEST_F(EditTest, TextIsUtf8BothWays) {
  Edit1()->SetText("７２．５ Ärger");
  EXPECT_EQ(EntryOf(Edit1())->Text(), QString::fromUtf8("７２．５ Ärger"));
  EntryOf(Edit1())->SetText(QString::fromUtf8("コース"));
  EXPECT_EQ(Edit1()->Text(), "コース");
}

TEST(Edit, HeightIsOneLineOfItsFontPlusEight) {
  for (const int pixels : {12, 15, 24}) {
    const TForm form(nullptr, TwoFields(-pixels), platform::HandlerTable{}, 96);
    auto* edit = form.ControlNamed<TEdit>("Edit1");
    platform::qt::EntryField* entry = EntryOf(edit);
    EXPECT_EQ(edit->BoundsRect().height, platform::EditHeight(QFontMetrics(entry->font()).height())) << pixels;
    EXPECT_EQ(entry->font().pixelSize(), pixels);
    // A font changed later changes the height with it.
    QFont larger = entry->font();
    larger.setPixelSize(pixels + 6);
    entry->setFont(larger);
    EXPECT_EQ(edit->BoundsRect().height, QFontMetrics(larger).height() + 8) << pixels + 6;
  }
}

TEST_F(EditTest, SelectsAllOnEveryWayInButALeftPressOrTheWindowsReturn) {
  const struct {
    Qt::FocusReason reason;
    bool selects_all;
  } cases[] = {
      {Qt::TabFocusReason, true},   {Qt::BacktabFocusReason, true},       {Qt::ShortcutFocusReason, true},
      {Qt::OtherFocusReason, true}, {Qt::ActiveWindowFocusReason, false}, {Qt::PopupFocusReason, false},
  };
  for (const auto& c : cases) {
    Edit1()->SetText("Score1");
    EntryOf(Edit1())->SetCursorPosition(2);
    QFocusEvent in(QEvent::FocusIn, c.reason);
    QApplication::sendEvent(EntryOf(Edit1()), &in);
    EXPECT_EQ(Edit1()->SelectedText(), c.selects_all ? "Score1" : "") << c.reason;
    EXPECT_EQ(EntryOf(Edit1())->CursorPosition(), c.selects_all ? 6 : 2) << c.reason;
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(EntryOf(Edit1()), &out);
  }
}

// A popup such as the field's context menu takes the focus without taking
// the selection out of sight; leaving for another control does.
TEST_F(EditTest, ItsSelectionStaysInSightWhileAPopupIsOpen) {
  Edit1()->SetText("Score1");
  platform::qt::EntryField* entry = EntryOf(Edit1());
  const auto selection_shows = [&] {
    return entry->palette().color(QPalette::Inactive, QPalette::Highlight) !=
           entry->palette().color(QPalette::Inactive, QPalette::Base);
  };
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(entry, &in);
  QFocusEvent to_popup(QEvent::FocusOut, Qt::PopupFocusReason);
  QApplication::sendEvent(entry, &to_popup);
  EXPECT_EQ(Edit1()->SelectedText(), "Score1");
  EXPECT_TRUE(selection_shows());
  QFocusEvent away(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(entry, &away);
  EXPECT_FALSE(selection_shows());
}

TEST_F(EditTest, ALeftPressPlacesTheCaretWhereTabSelectsAll) {
  form_->Show();
  Window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  Edit2()->SetText("72");
  platform::qt::EntryField* edit2 = EntryOf(Edit2());
  QTest::mouseClick(edit2, Qt::LeftButton, {}, QPoint(edit2->width() - 4, edit2->height() / 2));
  ASSERT_TRUE(Edit2()->Focused());
  EXPECT_EQ(Edit2()->SelectedText(), "");
  EXPECT_EQ(edit2->CursorPosition(), 2) << "behind the text, where it was pressed";

  QTest::keyClick(edit2, Qt::Key_Tab);
  ASSERT_TRUE(Edit1()->Focused());
  Edit1()->SetText("Score1");
  QTest::keyClick(EntryOf(Edit1()), Qt::Key_Tab);
  ASSERT_TRUE(Edit2()->Focused());
  EXPECT_EQ(Edit2()->SelectedText(), "72");
}

// An entry for numbers asks the input method for Latin input; any other is
// left to the user's input method as it is.
TEST(Edit, AnEntryForNumbersAsksForLatinInput) {
  platform::FormDescription description = TwoFields();
  description.controls[0].latin_input = true;
  const TForm form(nullptr, description, platform::HandlerTable{}, 96);
  const auto hints = [&](const char* name) {
    return Qt::InputMethodHints(platform::qt::Widget(*form.FindControl(name))->inputMethodQuery(Qt::ImHints).toInt());
  };
  EXPECT_TRUE(hints("Edit1").testFlag(Qt::ImhLatinOnly));
  EXPECT_TRUE(hints("Edit1").testFlag(Qt::ImhPreferNumbers));
  EXPECT_TRUE(hints("Edit1").testFlag(Qt::ImhNoPredictiveText));
  EXPECT_EQ(hints("Edit2"), Qt::ImhNone);
}

// A screen reader reads the entry by its accessible name, and its text.
TEST(Edit, ScreenReadersReadItsNameAndText) {
  platform::FormDescription description = TwoFields();
  description.controls[0].accessible_name = "Score 1";
  const TForm form(nullptr, description, platform::HandlerTable{}, 96);
  form.ControlNamed<TEdit>("Edit1")->SetText("Score1");
  QAccessibleInterface* accessible =
      QAccessible::queryAccessibleInterface(platform::qt::Widget(*form.FindControl("Edit1")));
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::EditableText);
  EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Score 1"));
  EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("Score1"));
  ASSERT_NE(accessible->textInterface(), nullptr);
  EXPECT_EQ(accessible->textInterface()->characterCount(), 6);
}

TEST_F(EditTest, EnterAndEscAreTakenAndChangeNothing) {
  Edit1()->SetText("72");
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    press.ignore();
    QApplication::sendEvent(EntryOf(Edit1()), &press);
    EXPECT_TRUE(press.isAccepted()) << key;
  }
  EXPECT_EQ(Edit1()->Text(), "72");
}

// The selection's colour in the field as painted.
int HighlightedPixels(TEdit* edit) {
  const QImage image = EntryOf(edit)->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == highlight;
  }
  return count;
}

TEST_F(EditTest, ShowsItsSelectionOnlyWhileFocused) {
  Edit1()->SetText("Score1");
  form_->Show();
  Window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));

  Edit2()->SetFocus();
  Edit1()->SetFocus();
  ASSERT_EQ(Edit1()->SelectedText(), "Score1");
  EXPECT_GT(HighlightedPixels(Edit1()), 50);

  // The window loses the focus to another one (a dialog): the field keeps its
  // selection for its return but does not show it meanwhile.
  QWidget dialog;
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  EXPECT_EQ(Edit1()->SelectedText(), "Score1");
  EXPECT_EQ(HighlightedPixels(Edit1()), 0);

  dialog.close();
  Window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  EXPECT_TRUE(Edit1()->Focused());
  EXPECT_EQ(Edit1()->SelectedText(), "Score1");
  EXPECT_GT(HighlightedPixels(Edit1()), 50);

  // Selected while another field has the focus: not shown either.
  EntryOf(Edit2())->setFocus(Qt::MouseFocusReason);
  EntryOf(Edit1())->SelectAll();
  EXPECT_EQ(HighlightedPixels(Edit1()), 0);
}

}  // namespace
