// The entry field's editing, as a user meets it through keys, the mouse, the
// clipboard, the input method and accessibility tools; and that it lays out
// only what shows, however long its text.
#include "platform/qt/entry_field.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QStyleHints>
#include <QTest>
#include <QTranslator>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using platform::qt::EntryField;

class EntryFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.resize(200, 40);
    field_ = new EntryField(&window_);
    field_->setGeometry(8, 8, 60, 22);
    window_.show();
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    field_->setFocus(Qt::OtherFocusReason);
  }

  void Keys(const QString& text) { QTest::keyClicks(field_, text); }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(field_, key, modifiers); }

  QWidget window_;
  EntryField* field_ = nullptr;
};

// Keys on "one two three" with the caret at its end: the text and the caret
// (and the selection) afterwards.
struct KeyCase {
  const char* name;
  std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
  const char* text;
  qsizetype cursor;
  const char* selected;
  friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class EntryFieldKeyTest : public EntryFieldTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EntryFieldKeyTest, EditsAsALineEditDoes) {
  field_->SetText(QStringLiteral("one two three"));
  for (const auto& [key, modifiers] : GetParam().keys) Key(key, modifiers);
  EXPECT_EQ(field_->Text(), QString::fromUtf8(GetParam().text));
  EXPECT_EQ(field_->CursorPosition(), GetParam().cursor);
  EXPECT_EQ(field_->SelectedText(), QString::fromUtf8(GetParam().selected));
}

constexpr auto kNone = Qt::NoModifier;
constexpr auto kShift = Qt::ShiftModifier;
constexpr auto kCtrl = Qt::ControlModifier;

INSTANTIATE_TEST_SUITE_P(
    Keys, EntryFieldKeyTest,
    ::testing::Values(
        KeyCase{"backspace", {{Qt::Key_Backspace, kNone}}, "one two thre", 12, ""},
        KeyCase{"left_then_delete", {{Qt::Key_Left, kNone}, {Qt::Key_Delete, kNone}}, "one two thre", 12, ""},
        KeyCase{"home_then_delete", {{Qt::Key_Home, kNone}, {Qt::Key_Delete, kNone}}, "ne two three", 0, ""},
        KeyCase{"ctrl_backspace_a_word", {{Qt::Key_Backspace, kCtrl}}, "one two ", 8, ""},
        KeyCase{"ctrl_left_twice", {{Qt::Key_Left, kCtrl}, {Qt::Key_Left, kCtrl}}, "one two three", 4, ""},
        KeyCase{"shift_home_selects_all", {{Qt::Key_Home, kShift}}, "one two three", 0, "one two three"},
        KeyCase{"shift_left_three",
                {{Qt::Key_Left, kShift}, {Qt::Key_Left, kShift}, {Qt::Key_Left, kShift}},
                "one two three",
                10,
                "ree"},
        KeyCase{"left_collapses_a_selection_to_its_start",
                {{Qt::Key_Left, kShift}, {Qt::Key_Left, kShift}, {Qt::Key_Left, kNone}},
                "one two three",
                11,
                ""},
        KeyCase{"typing_replaces_the_selection", {{Qt::Key_A, kCtrl}, {Qt::Key_X, kNone}}, "x", 1, ""},
        KeyCase{"undo_takes_a_typing_run_at_once",
                {{Qt::Key_X, kNone}, {Qt::Key_Y, kNone}, {Qt::Key_Z, kNone}, {Qt::Key_Z, kCtrl}},
                "one two three",
                13,
                ""},
        KeyCase{"undo_then_redo",
                {{Qt::Key_X, kNone}, {Qt::Key_Y, kNone}, {Qt::Key_Z, kCtrl}, {Qt::Key_Z, kCtrl | kShift}},
                "one two threexy",
                15,
                ""},
        KeyCase{"a_move_ends_the_typing_run",
                {{Qt::Key_X, kNone}, {Qt::Key_Left, kNone}, {Qt::Key_Y, kNone}, {Qt::Key_Z, kCtrl}},
                "one two threex",
                13,
                ""},
        KeyCase{"backspaces_undo_together",
                {{Qt::Key_Backspace, kNone}, {Qt::Key_Backspace, kNone}, {Qt::Key_Z, kCtrl}},
                "one two three",
                13,
                ""},
        KeyCase{"ctrl_shortcut_letters_insert_nothing", {{Qt::Key_Q, kCtrl}}, "one two three", 13, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryFieldTest, BackspaceTakesASurrogatePairWhole) {
  field_->SetText(QString::fromUtf8("a😀"));
  Key(Qt::Key_Backspace);
  EXPECT_EQ(field_->Text(), QStringLiteral("a"));
}

TEST_F(EntryFieldTest, KeepsLineBreaksAndControlCharactersAndShowsThemAsSpaces) {
  const QString text = QStringLiteral("1\r\n2\t3");
  QGuiApplication::clipboard()->setText(text);
  Key(Qt::Key_V, kCtrl);
  EXPECT_EQ(field_->Text(), text);
  QTest::keyClicks(field_, QStringLiteral("4"));
  EXPECT_EQ(field_->Text(), text + "4");
}

TEST_F(EntryFieldTest, CutCopyAndPasteGoThroughTheClipboard) {
  field_->SetText(QStringLiteral("12345"));
  field_->SetSelection(1, 3);
  Key(Qt::Key_C, kCtrl);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("234"));
  Key(Qt::Key_X, kCtrl);
  EXPECT_EQ(field_->Text(), QStringLiteral("15"));
  Key(Qt::Key_End);
  Key(Qt::Key_V, kCtrl);
  EXPECT_EQ(field_->Text(), QStringLiteral("15234"));
  Key(Qt::Key_Z, kCtrl);
  EXPECT_EQ(field_->Text(), QStringLiteral("15"));
}

TEST_F(EntryFieldTest, TextDroppedOnItGoesInWhereItIsDropped) {
  field_->SetText(QStringLiteral("15"));
  QMimeData dragged;
  dragged.setText(QStringLiteral("23"));
  const QPointF between(field_->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() / 2.0 + 1,
                        field_->height() / 2.0);
  QDragEnterEvent enter(between.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, {});
  QApplication::sendEvent(field_, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(between, Qt::CopyAction, &dragged, Qt::LeftButton, {});
  QApplication::sendEvent(field_, &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(field_->Text(), QStringLiteral("1235"));
  Key(Qt::Key_Z, kCtrl);
  EXPECT_EQ(field_->Text(), QStringLiteral("15")) << "one step of undo";
}

TEST_F(EntryFieldTest, DoubleClickSelectsAWordTripleClickEverything) {
  field_->SetText(QStringLiteral("ab cd"));
  field_->SetCursorPosition(0);
  const QPoint inside_ab(6, field_->height() / 2);
  QTest::mouseDClick(field_, Qt::LeftButton, {}, inside_ab);
  EXPECT_EQ(field_->SelectedText(), QStringLiteral("ab"));
  QTest::mousePress(field_, Qt::LeftButton, {}, inside_ab);
  QTest::mouseRelease(field_, Qt::LeftButton, {}, inside_ab);
  EXPECT_EQ(field_->SelectedText(), QStringLiteral("ab cd"));
}

TEST_F(EntryFieldTest, TheInputMethodCommitsAndIsToldOnlyTheTextAroundTheCaret) {
  field_->SetText(QString(1 << 20, QChar(u'7')));
  QInputMethodEvent preedit(QStringLiteral("か"), {});
  QApplication::sendEvent(field_, &preedit);
  EXPECT_EQ(field_->Text().size(), 1 << 20) << "a preedit is not yet text";
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("漢字"));
  QApplication::sendEvent(field_, &commit);
  EXPECT_TRUE(field_->Text().endsWith(QStringLiteral("7漢字")));

  const QString around = field_->inputMethodQuery(Qt::ImSurroundingText).toString();
  EXPECT_LE(around.size(), 2048);
  EXPECT_TRUE(around.endsWith(QStringLiteral("漢字")));
  EXPECT_EQ(field_->inputMethodQuery(Qt::ImCursorPosition).toInt(), around.size());
  EXPECT_EQ(field_->inputMethodQuery(Qt::ImAbsolutePosition).toLongLong(), (1 << 20) + 2);
  EXPECT_TRUE(field_->rect().contains(field_->inputMethodQuery(Qt::ImCursorRectangle).toRect().center()));
}

// As in the toolkit's own line edit under an input method: the selection
// goes as soon as a composition starts, and a click ends the composition
// (here, with no input method to commit it, by dropping it).
TEST_F(EntryFieldTest, ACompositionReplacesTheSelectionAndAClickEndsIt) {
  field_->SetText(QStringLiteral("Score1"));
  field_->SelectAll();
  QInputMethodEvent preedit(QStringLiteral("か"), {});
  QApplication::sendEvent(field_, &preedit);
  EXPECT_EQ(field_->Text(), QString()) << "replaced from the first keystroke";
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("か"));
  QApplication::sendEvent(field_, &commit);
  EXPECT_EQ(field_->Text(), QStringLiteral("か"));

  QInputMethodEvent again(QStringLiteral("な"), {});
  QApplication::sendEvent(field_, &again);
  QTest::mouseClick(field_, Qt::LeftButton, {}, QPoint(2, field_->height() / 2));
  Keys(QStringLiteral("x"));
  EXPECT_EQ(field_->Text(), QStringLiteral("xか"));
}

TEST_F(EntryFieldTest, AccessibilityToolsReadTheTextCaretAndSelection) {
  field_->SetText(QStringLiteral("Score1"));
  field_->SetSelection(0, 5);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field_);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::EditableText);
  QAccessibleTextInterface* text = accessible->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->characterCount(), 6);
  EXPECT_EQ(text->text(0, 6), QStringLiteral("Score1"));
  EXPECT_EQ(text->cursorPosition(), 5);
  int start = -1, end = -1;
  text->selection(0, &start, &end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 5);
  ASSERT_NE(accessible->editableTextInterface(), nullptr);
  accessible->editableTextInterface()->replaceText(5, 6, QStringLiteral("2"));
  EXPECT_EQ(field_->Text(), QStringLiteral("Score2"));

  // Where a character shows on the screen, and which one shows at a point.
  const QRect first = text->characterRect(0);
  const QRect fourth = text->characterRect(3);
  EXPECT_FALSE(first.isEmpty());
  EXPECT_GT(fourth.left(), first.left());
  EXPECT_EQ(text->offsetAtPoint(first.center()), 0);
  EXPECT_EQ(text->offsetAtPoint(fourth.center() + QPoint(-1, 0)), 3);
  EXPECT_EQ(text->offsetAtPoint(field_->mapToGlobal(QPoint(-5, -5))), -1);

  // Before an offset: the unit before the one the offset is in.
  field_->SetText(QStringLiteral("one two"));
  EXPECT_EQ(text->textBeforeOffset(5, QAccessible::WordBoundary, &start, &end), QStringLiteral(" "));
  EXPECT_EQ(start, 3);
  EXPECT_EQ(text->textBeforeOffset(3, QAccessible::WordBoundary, &start, &end), QStringLiteral("one"));
  EXPECT_EQ(text->textBeforeOffset(2, QAccessible::CharBoundary, &start, &end), QStringLiteral("n"));
}

// The context menu is a line edit's: the same items, named the same,
// through Qt's translations where they are installed, enabled alike.
// The items of the context menu `widget` opens, with whether each is enabled.
std::vector<std::pair<QString, bool>> ContextMenuItems(QWidget* widget) {
  QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(4, 4), widget->mapToGlobal(QPoint(4, 4)));
  QApplication::sendEvent(widget, &event);
  std::unique_ptr<QMenu> menu(widget->findChild<QMenu*>());
  std::vector<std::pair<QString, bool>> items;
  if (menu == nullptr) return items;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator()) items.emplace_back(action->text(), action->isEnabled());
  }
  return items;
}

// The context menu is a line edit's: the same items, named the same through
// Qt's translations, enabled alike.
TEST_F(EntryFieldTest, TheContextMenuOffersALineEditsItemsInTheToolkitsLanguage) {
  QTranslator japanese;
  ASSERT_TRUE(japanese.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      << "Qt's Japanese texts come with the program's dependencies";
  QCoreApplication::installTranslator(&japanese);
  QGuiApplication::clipboard()->setText(QStringLiteral("x"));
  field_->SetText(QStringLiteral("one two"));
  field_->SetSelection(0, 3);
  const auto items = ContextMenuItems(field_);

  QLineEdit line_edit(QStringLiteral("one two"), &window_);
  line_edit.setSelection(0, 3);
  const std::unique_ptr<QMenu> standard(line_edit.createStandardContextMenu());
  std::vector<std::pair<QString, bool>> expected;
  for (const QAction* action : standard->actions()) {
    if (!action->isSeparator()) expected.emplace_back(action->text(), action->isEnabled());
  }
  QCoreApplication::removeTranslator(&japanese);
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items, expected);
  EXPECT_TRUE(items.front().first.startsWith(QStringLiteral("元に戻す"))) << items.front().first.toStdString();
}

TEST_F(EntryFieldTest, ASteadyCaretNeedsNoRepaints) {
  // Counts the field's paints.
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      paints += event->type() == QEvent::Paint;
      return false;
    }
  } counter;
  const int blinking = QGuiApplication::styleHints()->cursorFlashTime();
  ASSERT_GT(blinking, 0);
  field_->installEventFilter(&counter);
  ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints >= 2; }, 3 * blinking)) << "the caret blinks";
  // What the caret's rest does after a while without input.
  QGuiApplication::styleHints()->setCursorFlashTime(0);
  QApplication::processEvents();
  counter.paints = 0;
  QTest::qWait(2 * blinking);
  EXPECT_EQ(counter.paints, 0);
  QGuiApplication::styleHints()->setCursorFlashTime(blinking);
  EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints >= 2; }, 3 * blinking)) << "and blinks again";
  field_->removeEventFilter(&counter);
}

// Text that runs right to left, and flags and letters with their marks: the
// caret stays in view after Home and End, and never stops inside a cluster.
TEST_F(EntryFieldTest, TheCaretStaysInViewInRightToLeftTextAndAmongFlags) {
  const auto caret_shows = [&] {
    field_->repaint();
    return field_->rect().contains(field_->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
  };
  // Text fills the field, not a corner of it with the caret beside: the
  // characters that show span most of its width.
  const auto text_fills = [&] {
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(field_)->textInterface();
    const QRect field(field_->mapToGlobal(QPoint(0, 0)), field_->size());
    QRect shown;
    for (int i = 0; i < field_->Text().size(); ++i) {
      const QRect character = text->characterRect(i);
      if (!character.isEmpty() && field.intersects(character)) shown |= character & field;
    }
    return shown.width() >= field.width() * 2 / 3;
  };
  const struct {
    QString text;
    qsizetype first_cluster;
  } cases[] = {{QString(200, QChar(0x05D0)), 1},
               {QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D ").repeated(40), 1},
               {QString::fromUtf8("🇯🇵").repeated(60), 4},
               {QString::fromUtf8("e\xCC\x81").repeated(100), 2}};
  for (const auto& [text, first_cluster] : cases) {
    field_->SetText(text);
    EXPECT_TRUE(caret_shows()) << "at the end";
    EXPECT_TRUE(text_fills()) << "at the end";
    Key(Qt::Key_Home);
    EXPECT_TRUE(caret_shows()) << "Home";
    Key(Qt::Key_Right);
    EXPECT_EQ(field_->CursorPosition(), first_cluster) << "a whole cluster";
    Key(Qt::Key_End);
    EXPECT_TRUE(caret_shows()) << "End";
    EXPECT_TRUE(text_fills()) << "End";
  }
}

// However long the text, only what shows is laid out, and the caret stays in
// view: at the end after a paste, at the start after Home.
class EntryFieldLengthTest : public EntryFieldTest, public ::testing::WithParamInterface<qsizetype> {};

TEST_P(EntryFieldLengthTest, LaysOutOnlyWhatShowsAndKeepsTheCaretInView) {
  QString digits(GetParam(), QChar(u'0'));
  for (qsizetype i = 0; i < digits.size(); ++i) digits[i] = QChar(char16_t(u'0' + i % 10));
  QGuiApplication::clipboard()->setText(digits);
  Key(Qt::Key_V, kCtrl);
  ASSERT_EQ(field_->Text().size(), GetParam());

  const auto check = [&](const char* after) {
    field_->repaint();
    EXPECT_LE(field_->LaidOutLength(), 1024) << after;
    const QRect caret = field_->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_TRUE(field_->rect().contains(caret.center())) << after;
  };
  check("paste");
  Key(Qt::Key_5);
  EXPECT_EQ(field_->Text().size(), GetParam() + 1);
  check("a key at the end");
  Key(Qt::Key_Home);
  check("Home");
  Key(Qt::Key_End);
  Key(Qt::Key_Backspace);
  EXPECT_EQ(field_->Text(), digits);
  check("BackSpace at the end");
  Key(Qt::Key_A, kCtrl);
  check("select all");
}

INSTANTIATE_TEST_SUITE_P(Lengths, EntryFieldLengthTest, ::testing::Values(10, 100000, 10 << 20));

}  // namespace
