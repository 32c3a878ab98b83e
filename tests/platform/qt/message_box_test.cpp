// The message box as the Qt port draws it, opened through ShowMessageBox
// with the test's steps run from inside its nested loop: its text and how it
// is laid out, its window, the screen it stands on, and how it ends when the
// application or its window does. The keys, clicks and copies that every
// port's box takes are tested once, in tests/platform.
#include "platform/message_box.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRawFont>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/error_box.h"
#include "platform/form.h"
#include "platform/qt/message_box_window.h"
#include "platform/qt/native.h"
#include "tests/lib/recording_clipboard.h"
#include "tests/platform/box_contents.h"
#include "tests/platform/qt/box_run.h"
#include "tests/platform/small_form.h"

namespace {

using box_contents::ErrorBoxContent;
using box_contents::kResultMessage;
using box_contents::ResultBox;
using platform::CopyScope;
using platform::MessageBoxContent;
using platform::MessageIcon;
using platform::qt::MessageBoxWindow;
using platform::qt::OpenMessageBox;
using test_support::BoxRun;
using test_support::RunBox;
using test_support::Watchdog;

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// Types a key into the box's window, the way the window system delivers it:
// to the focused control first, then up to the box.
void Type(MessageBoxWindow& box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(box.windowHandle(), key, modifiers);
}

// The area the text shows in: the scroll area when it scrolls, else the
// text itself.
QRect TextArea(const MessageBoxWindow& box) {
  return box.TextScroller() ? box.TextScroller()->geometry() : box.TextLabel()->geometry();
}

int LineCount(const MessageBoxWindow& box) {
  const int line_height = QFontMetrics(box.TextLabel()->font()).height();
  return (box.TextLabel()->height() + line_height / 2) / line_height;
}

// --- Text -------------------------------------------------------------------

// Every line end starts a new line on screen, and a screen reader reads the
// same lines (the label's text, split at LF); the box's text, which Ctrl+C
// copies, stays as it was.
TEST(MessageBoxText, EveryKindOfLineEndStartsANewLineAndTheTextIsKept) {
  const struct {
    const char* name;
    std::string text;
    int lines;
    const char* read;
  } cases[] = {
      {"lone CR", kResultMessage, 2, "あなたのＨＣは\n   19　　です"},
      {"CR LF", "あなたのＨＣは\r\n   19　　です", 2, "あなたのＨＣは\n   19　　です"},
      {"LF", "あなたのＨＣは\n   19　　です", 2, "あなたのＨＣは\n   19　　です"},
      {"CR CR", "one\r\rthree", 3, "one\n\nthree"},
      {"no line end", "あなたのＨＣは", 1, "あなたのＨＣは"},
      {"empty", "", 1, ""},
  };
  for (const auto& c : cases) {
    const BoxRun run = RunBox(ResultBox(c.text), [&](MessageBoxWindow& box) {
      EXPECT_EQ(LineCount(box), c.lines) << c.name;
      EXPECT_EQ(box.TextLabel()->text(), QString::fromUtf8(c.read)) << c.name;
      EXPECT_EQ(box.Content().text, c.text) << c.name << ": the text itself is kept";
    });
    EXPECT_TRUE(run.found) << c.name;
  }
}

TEST(MessageBoxText, TheResultMessageBreaksOnlyAtItsCarriageReturn) {
  RunBox(ResultBox(kResultMessage), [&](MessageBoxWindow& box) {
    const QFontMetrics metrics(box.TextLabel()->font());
    const int first_line = metrics.horizontalAdvance(QStringLiteral("あなたのＨＣは"));
    const int second_line = metrics.horizontalAdvance(QStringLiteral("   19　　です"));
    EXPECT_NEAR(box.TextLabel()->width(), std::max(first_line, second_line), 1);
  });
}

// The marks that isolate a quoted entry take no room: a one-line message
// quoting Japanese is as wide as its line drawn in the box's font, and not
// narrower, which would cut its end off.
TEST(MessageBoxText, AQuotedLineIsAsWideAsItIsDrawn) {
  MessageBoxContent content = ErrorBoxContent("Hccalc", "'ゴルフのスコア' は浮動小数点数ではありません.");
  content.quoted = {{1, std::string("ゴルフのスコア").size()}};
  RunBox(content, [&](MessageBoxWindow& box) {
    ASSERT_EQ(LineCount(box), 1);
    const QFontMetrics metrics(box.TextLabel()->font());
    EXPECT_NEAR(box.TextLabel()->width(), metrics.horizontalAdvance(box.ShownText()), 1);
  });
}

TEST(MessageBoxText, TheFontShowsJapanese) {
  RunBox(ResultBox(kResultMessage), [&](MessageBoxWindow& box) {
    QTextLayout layout(QStringLiteral("あなたのＨＣは　　です"), box.TextLabel()->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    ASSERT_FALSE(runs.isEmpty());
    for (const QGlyphRun& glyphs : runs) {
      for (const quint32 glyph : glyphs.glyphIndexes()) {
        EXPECT_NE(glyph, 0u) << glyphs.rawFont().familyName().toStdString();
      }
    }
  });
}

TEST(MessageBoxText, TabsAreExpanded) {
  RunBox(ResultBox("a\tb"), [&](MessageBoxWindow& box) {
    const QFontMetrics metrics(box.font());
    EXPECT_GT(box.TextLabel()->width(), metrics.horizontalAdvance("ab") + metrics.horizontalAdvance(' '));
  });
}

// --- A quoted entry -----------------------------------------------------------

const std::string kNotANumberTail = "' は浮動小数点数ではありません.";

// The not-a-number error's box for `entry`, quoting it.
MessageBoxContent NotANumberBox(const std::string& entry) {
  MessageBoxContent content = ErrorBoxContent("Hccalc", "'" + entry + kNotANumberTail);
  content.quoted = {{1, entry.size()}};
  return content;
}

struct QuoteCase {
  const char* name;
  std::string entry;
  friend void PrintTo(const QuoteCase& c, std::ostream* os) { *os << c.name; }
};

class QuotedEntryTest : public RecordingClipboard, public ::testing::WithParamInterface<QuoteCase> {};

// Whatever direction marks the entry holds, the box's own words after it run
// left to right and stand to the right of the entry, as laid out in the
// box's font; and Ctrl+C copies the message as it is, without the marks that
// set the entry apart.
TEST_P(QuotedEntryTest, CannotReorderTheBoxsOwnWords) {
  const MessageBoxContent content = NotANumberBox(GetParam().entry);
  RunBox(content, [&](MessageBoxWindow& box) {
    const QString last_line = box.ShownText().section(u'\n', -1);
    QTextLayout layout(last_line, box.TextLabel()->font());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(100000);
    layout.endLayout();
    const QString tail = FromUtf8(kNotANumberTail);
    ASSERT_TRUE(last_line.endsWith(tail));
    const qsizetype tail_start = last_line.size() - tail.size();
    qreal previous = line.cursorToX(tail_start);
    for (qsizetype i = tail_start + 1; i <= last_line.size(); ++i) {
      const qreal x = line.cursorToX(i);
      EXPECT_GE(x, previous) << "character " << i << " of the box's words moved left";
      previous = x;
    }
    EXPECT_GE(line.cursorToX(tail_start), line.cursorToX(0)) << "the words stand left of the line's start";
    Type(box, Qt::Key_C, Qt::ControlModifier);
  });
  EXPECT_EQ(copies_, std::vector<std::string>{content.text});
}

INSTANTIATE_TEST_SUITE_P(Entries, QuotedEntryTest,
                         ::testing::Values(QuoteCase{"override", "\u202eabc"},
                                           QuoteCase{"stray_isolate_end", "\u2069\u202eabc"},
                                           QuoteCase{"override_on_second_line", "a\n\u202eabc"},
                                           QuoteCase{"arabic", "\u0627\u0628"},
                                           QuoteCase{"right_to_left_embedding", "\u202babc"},
                                           QuoteCase{"override_in_a_long_entry", std::string(3000, '7') + "\u202e"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Layout -----------------------------------------------------------------

// The units, computed here from the box's font, independently of the box.
struct Units {
  int average;
  int height;
  explicit Units(const QFont& font) {
    const QFontMetrics metrics(font);
    average = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52;
    height = metrics.height();
  }
};

void ExpectLaidOut(const MessageBoxWindow& box, const char* what) {
  SCOPED_TRACE(what);
  const Units u(box.font());
  ASSERT_GT(u.average, 0);
  const QRect text = TextArea(box);
  const QRect button = box.Button()->geometry();
  const QFontMetrics metrics(box.font());

  int body_height = text.height();
  if (box.IconLabel() != nullptr) {
    const QRect icon = box.IconLabel()->geometry();
    EXPECT_EQ(icon.topLeft(), QPoint(2 * u.average, u.height)) << "icon in the corner";
    EXPECT_EQ(text.topLeft(), QPoint(icon.right() + 1 + 2 * u.average, u.height)) << "text right of the icon";
    body_height = std::max(body_height, icon.height());
  } else {
    EXPECT_EQ(text.topLeft(), QPoint(2 * u.average, u.height)) << "text margins";
  }
  EXPECT_NEAR(button.width(), std::max(12.5 * u.average, metrics.horizontalAdvance(box.Button()->text()) + 8.0), 0.5);
  EXPECT_NEAR(button.height(), 1.75 * u.height, 0.5);
  EXPECT_NEAR(button.top() - (u.height + body_height), 1.25 * u.height, 0.5) << "gap below the text";
  EXPECT_LE(std::abs(button.left() - (box.width() - (button.right() + 1))), 1) << "button centred";
  EXPECT_EQ(box.width(), std::max(text.right() + 1, button.width() + 2 * u.average) + 2 * u.average) << "client width";
  EXPECT_EQ(box.height(), button.bottom() + 1 + u.height) << "bottom margin";
  EXPECT_EQ(box.minimumSize(), box.maximumSize()) << "fixed size";
}

TEST(MessageBoxLayout, SizedToTheTextWithMarginsAndTheButtonBelow) {
  const struct {
    const char* name;
    MessageBoxContent content;
  } cases[] = {
      {"result message, text wider than button", ResultBox(kResultMessage)},
      {"short text, button wider than text", ResultBox("1")},
      {"caption wider than 12.5 average widths", ResultBox("1", "kotorina", "A very long button caption indeed")},
      {"error box, text beside the stop icon", ErrorBoxContent("Hccalc", "\"abc\" は有効な数値ではありません.")},
      {"error box, text taller than the icon", ErrorBoxContent("Hccalc", "1\n2\n3\n4\n5\n6")},
      {"error box, empty text", ErrorBoxContent("", "")},
  };
  for (const auto& c : cases) {
    const BoxRun run = RunBox(c.content, [&](MessageBoxWindow& box) { ExpectLaidOut(box, c.name); });
    EXPECT_TRUE(run.found) << c.name;
  }
}

TEST(MessageBoxLayout, DrawnInTheMessageBoxFontWhereThePlatformHasOne) {
  const QFont previous = QApplication::font("QMessageBox");
  QFont message_box_font("IPAGothic");
  message_box_font.setPointSize(21);
  QApplication::setFont(message_box_font, "QMessageBox");
  RunBox(ResultBox(kResultMessage), [&](MessageBoxWindow& box) {
    EXPECT_EQ(box.font().family(), "IPAGothic");
    EXPECT_EQ(box.font().pointSize(), 21);
    EXPECT_EQ(box.Button()->font().pointSize(), 21);
    EXPECT_EQ(box.TextLabel()->font().pointSize(), 21);
    ExpectLaidOut(box, "large message-box font");
  });
  QApplication::setFont(previous, "QMessageBox");
}

TEST(MessageBoxLayout, WrapsWithinHalfTheScreenUnlessOneWordIsWider) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  std::string many_words;
  for (int i = 0; i < 400; ++i) many_words += "golf ";
  RunBox(ResultBox(many_words), [&](MessageBoxWindow& box) {
    EXPECT_LE(box.TextLabel()->width(), screen.width() / 2);
    EXPECT_GT(box.TextLabel()->width(), screen.width() / 2 - 60) << "fills the line";
    EXPECT_GT(LineCount(box), 5);
    ExpectLaidOut(box, "many words");
  });
  // A word of up to 200 characters is kept whole; longer runs (a pasted
  // number, say) wrap anywhere, as the next test shows.
  const std::string one_word(50, 'W');
  RunBox(ResultBox(one_word), [&](MessageBoxWindow& box) {
    const int word_width = QFontMetrics(box.font()).horizontalAdvance(FromUtf8(one_word));
    ASSERT_GT(word_width, screen.width() / 2) << "the word must be wider than half the screen";
    EXPECT_NEAR(box.TextLabel()->width(), word_width, 3) << "as wide as the word";
    EXPECT_EQ(LineCount(box), 1);
    EXPECT_GE(box.frameGeometry().left(), screen.left()) << "never left of the screen";
    EXPECT_GE(box.frameGeometry().top(), screen.top());
    ExpectLaidOut(box, "one long word");
  });
}

TEST(MessageBoxLayout, AShortTextNeedsNoScrollBarAndAnOverlongWordWraps) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  RunBox(ErrorBoxContent("Hccalc", std::string(400, 'x')), [&](MessageBoxWindow& box) {
    EXPECT_EQ(box.TextScroller(), nullptr);
    EXPECT_TRUE(screen.contains(box.frameGeometry()));
    // 400 characters do not fit on one line of at most half the screen.
    EXPECT_GE(LineCount(box), 2);
    EXPECT_LE(box.TextLabel()->width(), screen.width() / 2);
    ExpectLaidOut(box, "overlong word");
  });
}

TEST(MessageBoxLayout, AHundredThousandCharacterTextFitsTheScreenAndStaysWhole) {
  const std::string message = "\"" + std::string(100000, '7') + "\" は数値ではありません.";
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const BoxRun run = RunBox(ErrorBoxContent("Hccalc", message), [&](MessageBoxWindow& box) {
    EXPECT_EQ(box.TextLabel()->text(), FromUtf8(message));
    // Under a window manager the frame comes a moment after the box is
    // mapped, and the box is laid out again for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !box.windowHandle()->frameMargins().isNull(); }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.contains(box.frameGeometry()); }, 2000))
        << "box " << box.frameGeometry().width() << "x" << box.frameGeometry().height();
    QPushButton* button = box.Button();
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(screen.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())));
    ASSERT_NE(box.TextScroller(), nullptr);
    EXPECT_TRUE(box.TextScroller()->verticalScrollBar()->isVisible());
    EXPECT_GT(box.TextScroller()->verticalScrollBar()->maximum(), 0);
    // All of the text is laid out, to be scrolled to.
    EXPECT_GT(box.TextLabel()->height(), box.TextScroller()->viewport()->height());
    ExpectLaidOut(box, "scrolling text");
  });
  EXPECT_TRUE(run.found);
}

// What lies below the first screenful is laid out only when it is scrolled
// to; wide characters at the end turn out taller than the digits above them
// let estimate. Scrolled to the end, the box stays at the end as it grows.
TEST(MessageBoxLayout, ScrolledToTheEndItStaysAtTheEndOfTheText) {
  std::string wide;
  for (int i = 0; i < 4000; ++i) wide += "あ";
  const std::string message = "'" + std::string(200000, '7') + "\n" + wide + "' は浮動小数点数ではありません.";
  RunBox(ErrorBoxContent("Hccalc", message), [&](MessageBoxWindow& box) {
    ASSERT_NE(box.TextScroller(), nullptr);
    QScrollBar* bar = box.TextScroller()->verticalScrollBar();
    const int estimated = box.TextLabel()->height();
    bar->setValue(bar->maximum());
    for (int i = 0; i < 5; ++i) {
      box.repaint();
      QCoreApplication::processEvents();
    }
    EXPECT_GT(box.TextLabel()->height(), estimated) << "the end was laid out and found taller";
    EXPECT_EQ(bar->value(), bar->maximum());
  });
}

// Under a window manager the frame settles a moment after the window is
// mapped; on the offscreen platform at once.
void ExpectCentredOn(const QWidget& box, const QRect& screen) {
  const auto centred = [&] {
    const QPoint offset = box.frameGeometry().center() - screen.center();
    return std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1;
  };
  EXPECT_TRUE(QTest::qWaitFor(centred, 2000))
      << "frame " << box.frameGeometry().x() << "," << box.frameGeometry().y() << " " << box.frameGeometry().width()
      << "x" << box.frameGeometry().height();
}

TEST(MessageBoxLayout, CentredOnTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  RunBox(ResultBox(kResultMessage), [&](MessageBoxWindow& box) { ExpectCentredOn(box, screen); });
  RunBox(ErrorBoxContent("Hccalc", "x."), [&](MessageBoxWindow& box) { ExpectCentredOn(box, screen); });
}

// --- Window, keyboard and closing -------------------------------------------

TEST(MessageBoxWindow, CaptionFrameModalityAndFocus) {
  RunBox(ResultBox(kResultMessage), [&](MessageBoxWindow& box) {
    EXPECT_EQ(box.windowTitle(), "kotorina");
    EXPECT_EQ(box.Button()->text(), "OK");
    EXPECT_TRUE(box.Button()->isDefault());
    EXPECT_EQ(box.focusWidget(), box.Button());
    EXPECT_TRUE(QTest::qWaitFor([&] { return box.Button()->hasFocus(); }));
    const Qt::WindowFlags flags = box.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_TRUE(box.isModal());
    EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(QApplication::activeModalWidget(), &box);
    EXPECT_EQ(box.findChildren<QPushButton*>().size(), 1);
    EXPECT_EQ(box.IconLabel(), nullptr) << "the result dialog shows no icon";
  });
}

TEST(MessageBoxWindow, TheErrorBoxShowsCaptionTextStopIconAndOneOkButton) {
  RunBox(ErrorBoxContent("Hccalc", "計算できません."), [&](MessageBoxWindow& box) {
    EXPECT_EQ(box.windowTitle(), "Hccalc");
    EXPECT_EQ(box.TextLabel()->text(), QString::fromUtf8("計算できません."));
    EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
    const auto buttons = box.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.front()->text(), "OK");
    EXPECT_TRUE(buttons.front()->isDefault());
    EXPECT_TRUE(QTest::qWaitFor([&] { return buttons.front()->hasFocus(); }));
    ASSERT_NE(box.IconLabel(), nullptr);
    EXPECT_FALSE(box.IconLabel()->pixmap().isNull()) << "the stop icon";
    EXPECT_TRUE(box.IconLabel()->isVisible());
  });
}

TEST(MessageBoxWindow, AnEmptyTextAndCaptionGiveAnEmptyBox) {
  const BoxRun run = RunBox(ErrorBoxContent("", ""), [&](MessageBoxWindow& box) {
    EXPECT_TRUE(box.windowTitle().isEmpty());
    EXPECT_TRUE(box.TextLabel()->text().isEmpty());
    EXPECT_TRUE(box.Button()->isVisible());
  });
  EXPECT_TRUE(run.found);
}

TEST(MessageBoxWindow, TheErrorBoxFunctionShowsTheStopBoxWithTheTextAsGiven) {
  std::optional<MessageBoxContent> seen;
  QTimer::singleShot(0, [&] {
    if (MessageBoxWindow* box = OpenMessageBox()) {
      seen = box->Content();
      box->Button()->click();
    }
  });
  const Watchdog watchdog;
  platform::ErrorBox("Hccalc", "ends in a letter");
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->caption, "Hccalc");
  EXPECT_EQ(seen->text, "ends in a letter") << "the full stop is the error report's business";
  EXPECT_EQ(seen->icon, MessageIcon::kStop);
  EXPECT_EQ(seen->copy, CopyScope::kText);
  EXPECT_EQ(seen->button, "OK");
}

// --- The window it belongs to ------------------------------------------------

// The small form, shown and active, for a box to belong to.
class OwnerWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<TForm>(nullptr, small_form::Description(), small_form::IgnoreGo(), 96);
    window_ = platform::qt::Widget(*form_);
    form_->Show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
  }

  std::unique_ptr<TForm> form_;
  QWidget* window_ = nullptr;
};

TEST_F(OwnerWindow, CentredOnTheScreenOfTheWindowItBelongsTo) {
  const QRect screen = window_->screen()->geometry();
  RunBox(ResultBox(kResultMessage), [&](MessageBoxWindow& box) {
    EXPECT_EQ(box.screen(), window_->screen());
    ExpectCentredOn(box, screen);
  });
}

// Run with two screens side by side (see tests/platform/qt/CMakeLists.txt);
// on one screen there is nothing to tell apart.
TEST_F(OwnerWindow, TwoScreensCentredOnTheMonitorOfTheWindowItBelongsTo) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.size() < 2) GTEST_SKIP() << "needs a second screen";
  QScreen* other = screens[1];
  ASSERT_NE(other, QGuiApplication::primaryScreen());
  window_->move(other->geometry().topLeft() + QPoint(40, 40));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window_->screen() == other; }));

  std::string many_words;
  for (int i = 0; i < 400; ++i) many_words += "golf ";
  RunBox(ResultBox(many_words), [&](MessageBoxWindow& box) {
    ExpectCentredOn(box, other->geometry());
    EXPECT_LE(box.TextLabel()->width(), other->geometry().width() / 2);
    EXPECT_GT(box.TextLabel()->width(), QGuiApplication::primaryScreen()->geometry().width() / 2)
        << "wrapped within half of this monitor, not of the primary one";
  });
  // A text taller than the other monitor scrolls within that monitor.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window_; }));
  const std::string tall = std::string(2000, '\n') + "end";
  RunBox(ErrorBoxContent("Hccalc", tall), [&](MessageBoxWindow& box) {
    EXPECT_NE(box.TextScroller(), nullptr);
    EXPECT_TRUE(other->availableGeometry().contains(box.frameGeometry()))
        << box.frameGeometry().x() << "," << box.frameGeometry().y() << " " << box.frameGeometry().width() << "x"
        << box.frameGeometry().height() << " on " << box.screen()->name().toStdString();
  });
}

// --- Quitting ---------------------------------------------------------------

TEST(MessageBoxQuit, EndsAsIfCancelledWhenTheApplicationQuits) {
  const struct {
    const char* name;
    std::function<void()> quit;
  } cases[] = {
      {"quit", [] { QCoreApplication::quit(); }},
      {"exit", [] { QCoreApplication::exit(0); }},
  };
  for (const auto& c : cases) {
    bool returned = false;
    bool was_open = false;
    int finished_with = -1;
    QPointer<QWidget> box;
    QTimer::singleShot(0, [&] {
      QTimer::singleShot(0, [&] {
        MessageBoxWindow* open = OpenMessageBox();
        box = open;
        was_open = open != nullptr;
        if (open) QObject::connect(open, &QDialog::finished, [&](int result) { finished_with = result; });
        c.quit();
      });
      platform::ShowMessageBox(ResultBox(kResultMessage));
      returned = true;
    });
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [] {
      if (MessageBoxWindow* open = OpenMessageBox()) open->close();
      QCoreApplication::exit(1);
    });
    watchdog.start(5000);
    EXPECT_EQ(QApplication::exec(), 0) << c.name;
    EXPECT_TRUE(was_open) << c.name;
    EXPECT_TRUE(returned) << c.name;
    EXPECT_TRUE(box.isNull()) << c.name;
    EXPECT_EQ(finished_with, QDialog::Rejected) << c.name << ": ended as if cancelled";
    EXPECT_EQ(OpenMessageBox(), nullptr) << c.name;
  }
}

TEST(MessageBoxQuit, ReturnsWhenTheWindowItBelongsToIsDestroyed) {
  auto* window = new QWidget;
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QPointer<MessageBoxWindow> box;
  bool belonged = false;
  QTimer::singleShot(0, [&] {
    box = OpenMessageBox();
    belonged = box && box->parentWidget() == window;
    delete window;
  });
  const Watchdog watchdog;
  platform::ShowMessageBox(ResultBox(kResultMessage));
  EXPECT_FALSE(watchdog.Fired()) << "the box had to be ended by the watchdog";
  EXPECT_TRUE(belonged);
  EXPECT_TRUE(box.isNull());
}

// Closed whichever way, the box is gone, not merely hidden.
TEST(MessageBoxWindow, OnceClosedItIsDestroyed) {
  const struct {
    const char* name;
    std::function<void(MessageBoxWindow&)> act;
  } ways[] = {
      {"Esc", [](MessageBoxWindow& box) { Type(box, Qt::Key_Escape); }},
      {"the button", [](MessageBoxWindow& box) { box.Button()->click(); }},
      {"the window manager's close", [](MessageBoxWindow& box) { box.windowHandle()->close(); }},
  };
  for (const auto& way : ways) {
    const BoxRun run = RunBox(ResultBox(kResultMessage), way.act);
    EXPECT_TRUE(run.found) << way.name;
    EXPECT_TRUE(run.box.isNull()) << way.name;
  }
}

TEST(MessageBoxQuit, ReturnsWhenHiddenByOtherMeans) {
  const BoxRun run = RunBox(ResultBox(kResultMessage), [](MessageBoxWindow& box) { box.hide(); });
  EXPECT_TRUE(run.found);
  EXPECT_FALSE(run.open_after_body);
  EXPECT_TRUE(run.box.isNull());
}

}  // namespace
