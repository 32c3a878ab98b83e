// The calculate command through the real main window: typing into the entry
// fields, pressing the button, and what the result dialog, the error report
// and the worksheet show afterwards. The calculation's own rules (the order
// of first failures, the worked examples) are the core's tests; these show
// that the window hands it the right texts and shows what comes back.

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/calculation_errors.h"
#include "platform/application.h"
#include "platform/error_boundary.h"
#include "platform/locale_settings.h"
#include "platform/message_box.h"
#include "platform/qt/message_box_window.h"
#include "platform/qt/native.h"
#include "resources/embedded.h"
#include "tests/platform/port_driver.h"
#include "ui/form1.h"
#include "ui/worksheet_instance.h"

namespace {

using Entries = std::array<const char*, 9>;
using platform::qt::MessageBoxWindow;

// What one press of the button led to.
struct Outcome {
  std::optional<std::string> dialog_text;  // the dialog's Ctrl+C text, if one opened
  std::vector<std::string> error_classes;  // errors that reached the error report
  std::vector<std::string> error_messages;
};

std::string NotANumber(const std::string& text) { return "'" + text + "' は浮動小数点数ではありません"; }

std::string Divider() { return std::string(27, '-') + "\r\n"; }

std::string DialogText(const std::string& message) {
  return Divider() + "kotorina\r\n" + Divider() + message + "\r\n" + Divider() + "OK   \r\n" + Divider();
}

std::string ResultMessage(const std::string& handicap) { return "あなたのＨＣは\r   " + handicap + "　　です"; }

QWidget* Widget(TControl* control) { return platform::qt::Widget(*control); }

// Runs `action` on the message box once it is on screen, unless the wait is
// called off first (as after an error, when none comes).
void WhenBoxOpens(std::function<void(MessageBoxWindow*)> action, std::shared_ptr<bool> waiting) {
  if (!*waiting) return;
  if (MessageBoxWindow* box = platform::qt::OpenMessageBox()) {
    *waiting = false;
    action(box);
  } else {
    QTimer::singleShot(5, [action, waiting] { WhenBoxOpens(action, waiting); });
  }
}

class CalculateCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    Worksheet = HandicapWorksheet{};
    application_ =
        std::make_unique<TApplication>("/usr/bin/kotorina", platform::ProgramIdentity{.icon_file = MainIconFile()});
    // Record every error instead of showing the error box; the test of the
    // real report below puts it back.
    application_reporter_ = platform::SetErrorReporter([this](std::exception_ptr error) {
      try {
        std::rethrow_exception(error);
      } catch (const Exception& e) {
        outcome_.error_classes.emplace_back(e.ClassName());
        outcome_.error_messages.push_back(e.Message());
      }
    });
    Application->CreateForm(Form1);
    Form1->Show();
    platform::qt::Widget(*Form1)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(platform::qt::Widget(*Form1)));
  }

  void TearDown() override {
    platform::SetErrorReporter(application_reporter_);
    application_.reset();
    QApplication::processEvents();
  }

  void Type(const Entries& entries) {
    TEdit* const edits[] = {Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4, Form1->Edit5,
                            Form1->Edit6, Form1->Edit7, Form1->Edit8, Form1->Edit9};
    for (int n = 0; n < 9; ++n) edits[n]->SetText(entries[n]);
  }

  // Clicks the button; a dialog that opens is read, then closed with
  // `close_key`.
  Outcome Press(Qt::Key close_key = Qt::Key_Return) {
    outcome_ = {};
    auto waiting = std::make_shared<bool>(true);
    WhenBoxOpens(
        [this, close_key](MessageBoxWindow* box) {
          outcome_.dialog_text = platform::MessageBoxClipboardText(box->Content());
          QTest::keyClick(box, close_key);
        },
        waiting);
    QTest::mouseClick(Widget(Form1->Button1), Qt::LeftButton);
    *waiting = false;
    QApplication::processEvents();
    return outcome_;
  }

  Outcome outcome_;
  platform::ErrorReporter application_reporter_;
  std::unique_ptr<TApplication> application_;
};

TEST_F(CalculateCommand, PrefilledEntriesStopAtTheFirstScoreWithNothingParsed) {
  Worksheet.scores = {1, 2, 3};
  const Outcome outcome = Press();
  EXPECT_FALSE(outcome.dialog_text);
  ASSERT_EQ(outcome.error_classes, std::vector<std::string>{"EConvertError"});
  EXPECT_EQ(outcome.error_messages[0], NotANumber("Score1"));
  const std::array<std::string, 9> prefilled = {"Score1", "Score2", "Score3", "72", "72", "72", "113", "113", "113"};
  EXPECT_EQ(Worksheet.entry_texts, prefilled);
  EXPECT_EQ(Worksheet.scores, (std::array<double, 3>{1, 2, 3}));
  EXPECT_EQ(Worksheet.course_ratings, (std::array<double, 3>{}));
}

TEST_F(CalculateCommand, TheErrorBoxShowsTheMessageWithAFullStopAndTheWindowGoesOn) {
  platform::SetErrorReporter(application_reporter_);
  std::string caption, text;
  bool stop_icon = false;
  auto waiting = std::make_shared<bool>(true);
  WhenBoxOpens(
      [&](MessageBoxWindow* box) {
        caption = box->Content().caption;
        text = box->Content().text;
        stop_icon = box->IconLabel() != nullptr;
        box->Button()->click();
      },
      waiting);
  Form1->Button1->Click();
  *waiting = false;
  EXPECT_EQ(caption, "kotorina");
  EXPECT_EQ(text, NotANumber("Score1") + ".");
  EXPECT_TRUE(stop_icon);
  EXPECT_EQ(Form1->Edit1->Text(), "Score1");
  EXPECT_TRUE(port_driver::Enabled(*Form1));
}

// Two rows through the window: the texts reach the calculation in the order
// of the columns, and what the user typed stays in the fields.
struct FailingEntries {
  const char* name;
  Entries entries;
  const char* error_class;
  int failing_entry;  // 1 to 9
};

class EntryFailures : public CalculateCommand, public ::testing::WithParamInterface<FailingEntries> {};

TEST_P(EntryFailures, TheFirstFailingEntryDownTheColumnsIsReported) {
  const FailingEntries& c = GetParam();
  Type(c.entries);
  const Outcome outcome = Press();
  EXPECT_FALSE(outcome.dialog_text);
  ASSERT_EQ(outcome.error_classes, std::vector<std::string>{c.error_class});
  if (std::string(c.error_class) == "EConvertError") {
    EXPECT_EQ(outcome.error_messages[0], NotANumber(c.entries[c.failing_entry - 1]));
  }
  for (int n = 0; n < 9; ++n) EXPECT_EQ(Worksheet.entry_texts[n], c.entries[n]) << "entry " << n + 1;
  EXPECT_EQ(Form1->Edit3->Text(), c.entries[2]);
  EXPECT_EQ(Form1->Edit9->Text(), c.entries[8]);
}

INSTANTIATE_TEST_SUITE_P(
    , EntryFailures,
    ::testing::Values(
        FailingEntries{
            "Edit3BeforeEdit4", {"80", "81", "bad", "?", "72", "73", "120", "121", "122"}, "EConvertError", 3},
        FailingEntries{"BeyondDouble", {"80", "81", "82", "71", "1e400", "73", "120", "121", "y"}, "EOverflow", 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalculateCommand, TypedEntriesGiveTheHandicapInTheDialogTwiceAlike) {
  Type({"102", "115", "98", "70.2", "68.4", "74.4", "113", "113", "113"});
  const Outcome first = Press();
  EXPECT_TRUE(first.error_classes.empty());
  EXPECT_EQ(first.dialog_text, DialogText(ResultMessage("33")));
  EXPECT_EQ(Worksheet.handicap_text, "33");
  const Outcome second = Press(Qt::Key_Escape);
  EXPECT_EQ(second.dialog_text, first.dialog_text);
}

TEST_F(CalculateCommand, CtrlCInTheDialogCopiesItsTextAndEnterThenClosesIt) {
  std::vector<std::string> copied;
  const auto previous = platform::SetClipboardWriter([&](std::string_view text) {
    copied.emplace_back(text);
    return true;
  });
  Type({"90", "85", "100", "72", "72", "72", "113", "113", "113"});
  bool still_open_after_copy = false;
  auto waiting = std::make_shared<bool>(true);
  WhenBoxOpens(
      [&](MessageBoxWindow* box) {
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        still_open_after_copy = box->isVisible();
        QTest::keyClick(box, Qt::Key_Return);
      },
      waiting);
  // With the keyboard, as a user does: Space on the focused button.
  Form1->Button1->SetFocus();
  QTest::keyClick(Widget(Form1->Button1), Qt::Key_Space);
  *waiting = false;
  platform::SetClipboardWriter(previous);
  EXPECT_TRUE(still_open_after_copy);
  EXPECT_EQ(copied, std::vector<std::string>{DialogText(ResultMessage("19"))});
  // The main window is active again with its focus where it was.
  QApplication::processEvents();
  EXPECT_TRUE(port_driver::Enabled(*Form1));
  EXPECT_EQ(QApplication::activeWindow(), platform::qt::Widget(*Form1));
  EXPECT_EQ(Form1->ActiveControl(), Form1->Button1);
}

TEST_F(CalculateCommand, EnterInAnEntryAndEscOnTheWindowStartNothing) {
  Type({"90", "85", "100", "72", "72", "72", "113", "113", "113"});
  bool dialog_opened = false;
  auto waiting = std::make_shared<bool>(true);
  WhenBoxOpens(
      [&](MessageBoxWindow* box) {
        dialog_opened = true;
        box->reject();
      },
      waiting);
  Form1->Edit4->SetFocus();
  QTest::keyClick(Widget(Form1->Edit4), Qt::Key_Return);
  QTest::keyClick(Widget(Form1->Edit4), Qt::Key_Enter);
  QTest::keyClick(platform::qt::Widget(*Form1), Qt::Key_Escape);
  QApplication::processEvents();
  *waiting = false;
  EXPECT_FALSE(dialog_opened);
  EXPECT_TRUE(outcome_.error_classes.empty());
  EXPECT_EQ(Worksheet.entry_texts[0], "");
}

// The user switches to a locale whose decimal separator is a comma while the
// program runs; the desktop announces it, and the next calculation follows.
TEST_F(CalculateCommand, ChangedSettingsGiveTheNextCalculationTheNewSeparator) {
  const char* const previous = std::getenv("LC_ALL");
  const std::string saved = previous != nullptr ? previous : "";
  const auto announce = [](const char* locale) {
    setenv("LC_ALL", locale, 1);
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(QApplication::instance(), &change);
    QApplication::processEvents();
  };

  Type({"104,5", "100", "89", "72", "72", "72", "113", "113", "113"});
  announce("C.UTF-8");
  EXPECT_EQ(Press().error_classes, std::vector<std::string>{"EConvertError"});

  announce("de_DE.UTF-8");
  EXPECT_EQ(Press().dialog_text, DialogText(ResultMessage("25")));
  Type({"104.5", "100", "89", "72", "72", "72", "113", "113", "113"});
  EXPECT_EQ(Press().error_classes, std::vector<std::string>{"EConvertError"});

  if (previous != nullptr) {
    setenv("LC_ALL", saved.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
  platform::ReadDecimalSeparator();
}

}  // namespace
