// The message box as a user meets it on every port: the keys and clicks
// that close it, Ctrl+C and what each kind of box copies, a clipboard that
// cannot be opened, and the window it belongs to, which takes no input while
// the box is up and has its activation and focus back afterwards.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "platform/edit.h"
#include "platform/error_boundary.h"
#include "platform/form.h"
#include "platform/message_box.h"
#include "tests/lib/recording_clipboard.h"
#include "tests/platform/box_contents.h"
#include "tests/platform/port_driver.h"
#include "tests/platform/small_form.h"

namespace {

using box_contents::ErrorBoxContent;
using box_contents::kResultMessage;
using box_contents::ResultBox;
using platform::MessageBoxContent;
using port_driver::Key;
using port_driver::Press;
using port_driver::VisitBox;

// The whole result box as Ctrl+C copies it, written out.
const std::string kDivider = "---------------------------\r\n";
const std::string kResultBoxCopy =
    kDivider + "kotorina\r\n" + kDivider + "あなたのＨＣは\r   19　　です\r\n" + kDivider + "OK   \r\n" + kDivider;

// Records the errors the boundary reports, by message and class.
class ReportedErrors {
 public:
  ReportedErrors() {
    previous_ = platform::SetErrorReporter([this](std::exception_ptr error) {
      try {
        std::rethrow_exception(error);
      } catch (const Exception& e) {
        messages_.push_back(e.Message());
        classes_.emplace_back(e.ClassName());
      }
    });
  }
  ~ReportedErrors() { platform::SetErrorReporter(std::move(previous_)); }
  ReportedErrors(const ReportedErrors&) = delete;
  ReportedErrors& operator=(const ReportedErrors&) = delete;

  std::vector<std::string> messages_;
  std::vector<std::string> classes_;

 private:
  platform::ErrorReporter previous_;
};

// --- Keys and clicks ---------------------------------------------------------

using MessageBoxInput = RecordingClipboard;

TEST_F(MessageBoxInput, EveryWayOutClosesTheBoxAndCopiesNothing) {
  const struct {
    const char* name;
    std::function<void()> act;
  } ways[] = {
      {"Return", [] { Press(Key::kReturn); }},
      {"keypad Enter", [] { Press(Key::kKeypadEnter); }},
      {"Esc", [] { Press(Key::kEscape); }},
      {"Space", [] { Press(Key::kSpace); }},
      {"the button", [] { port_driver::ClickBoxButton(); }},
      {"the close box", [] { port_driver::CloseBoxFromItsFrame(); }},
  };
  for (const MessageBoxContent& content : {ResultBox(kResultMessage), ErrorBoxContent("Hccalc", "x.")}) {
    for (const auto& way : ways) {
      const port_driver::BoxVisit visit = VisitBox(content, way.act);
      EXPECT_TRUE(visit.found) << way.name;
      EXPECT_FALSE(visit.open_after) << way.name;
      EXPECT_FALSE(port_driver::BoxOpen()) << way.name;
    }
  }
  EXPECT_TRUE(copies_.empty());
}

// A text taller than the screen scrolls by the keys the button leaves: a
// line, a page, the end (which stays the end as the text below is measured)
// and the top; the box stays open throughout. A text that fits ignores them.
TEST_F(MessageBoxInput, TheKeysScrollATallTextAndNeverCloseTheBox) {
  std::string tall;
  for (int i = 0; i < 3000; ++i) tall += "line " + std::to_string(i) + "\n";
  std::vector<int> positions;
  int most = 0;
  const port_driver::BoxVisit visit = VisitBox(ErrorBoxContent("Hccalc", tall), [&] {
    const auto at = [] { return port_driver::BoxScroll().position; };
    positions.push_back(at());
    Press(Key::kDown);
    positions.push_back(at());
    Press(Key::kPageDown);
    positions.push_back(at());
    Press(Key::kEnd);
    EXPECT_TRUE(port_driver::WaitUntil([] {
      const port_driver::BoxScrolling scroll = port_driver::BoxScroll();
      return scroll.most > 0 && scroll.position == scroll.most;
    })) << "at the end";
    most = port_driver::BoxScroll().most;
    Press(Key::kUp);
    positions.push_back(at());
    Press(Key::kHome);
    positions.push_back(at());
    Press(Key::kPageUp);
    positions.push_back(at());
  });
  EXPECT_TRUE(visit.found);
  EXPECT_TRUE(visit.open_after) << "no scrolling key closes it";
  ASSERT_EQ(positions.size(), 6u);
  EXPECT_EQ(positions[0], 0);
  EXPECT_GT(positions[1], 0) << "a line down";
  EXPECT_GT(positions[2], 2 * positions[1]) << "a page down, more than a line";
  EXPECT_EQ(positions[3], most - positions[1]) << "a line up from the end";
  EXPECT_EQ(positions[4], 0) << "the top";
  EXPECT_EQ(positions[5], 0) << "nothing above the top";

  const port_driver::BoxVisit short_text = VisitBox(ResultBox(kResultMessage), [] {
    for (const Key key : {Key::kDown, Key::kPageDown, Key::kEnd, Key::kUp, Key::kHome}) Press(key);
    EXPECT_EQ(port_driver::BoxScroll().most, 0);
  });
  EXPECT_TRUE(short_text.found);
  EXPECT_TRUE(short_text.open_after);
}

TEST_F(MessageBoxInput, OnlyCtrlAloneWithCCopiesAndCopyingNeverCloses) {
  const struct {
    const char* name;
    Key key;
    unsigned modifiers;
    std::size_t copies;
  } cases[] = {
      {"Ctrl+C", Key::kLetterC, port_driver::kControl, 1},
      {"Ctrl+Shift+C", Key::kLetterC, port_driver::kControl | port_driver::kShift, 0},
      {"Ctrl+Alt+C", Key::kLetterC, port_driver::kControl | port_driver::kAlt, 0},
      {"C", Key::kLetterC, port_driver::kNoModifier, 0},
      {"Ctrl+X", Key::kLetterX, port_driver::kControl, 0},
  };
  for (const auto& c : cases) {
    copies_.clear();
    const port_driver::BoxVisit visit = VisitBox(ResultBox(kResultMessage), [&] { Press(c.key, c.modifiers); });
    EXPECT_TRUE(visit.found) << c.name;
    EXPECT_TRUE(visit.open_after) << c.name;
    EXPECT_EQ(copies_.size(), c.copies) << c.name;
  }
}

// The result box copies the whole box, the error box its text alone; each
// Ctrl+C copies again.
TEST_F(MessageBoxInput, EachBoxCopiesWhatItsKindSaysAndAgainWhenAskedAgain) {
  VisitBox(ResultBox(kResultMessage), [] {
    Press(Key::kLetterC, port_driver::kControl);
    Press(Key::kLetterC, port_driver::kControl);
  });
  EXPECT_EQ(copies_, (std::vector<std::string>{kResultBoxCopy, kResultBoxCopy}));

  copies_.clear();
  const MessageBoxContent error = ErrorBoxContent("Hccalc", "\"Score1\" は有効な数値ではありません.");
  VisitBox(error, [] { Press(Key::kLetterC, port_driver::kControl); });
  EXPECT_EQ(copies_, std::vector<std::string>{error.text});
}

TEST_F(MessageBoxInput, AnUnavailableClipboardIsReportedAndTheBoxStaysOpen) {
  available_ = false;
  const ReportedErrors reported;
  const port_driver::BoxVisit visit =
      VisitBox(ResultBox(kResultMessage), [] { Press(Key::kLetterC, port_driver::kControl); });
  EXPECT_TRUE(visit.open_after);
  EXPECT_EQ(copies_.size(), 1u);
  EXPECT_EQ(reported.messages_, std::vector<std::string>{"クリップボードを開くことができません"});
  EXPECT_EQ(reported.classes_, std::vector<std::string>{"Exception"});
}

// --- The system's clipboard ----------------------------------------------------

// What the box copies reaches the system's clipboard byte for byte, the
// characters it does not show as they are included: a no-break space, a lone
// CR, CR LF and a tab, an override, the line and paragraph separators, a
// character beyond the Basic Multilingual Plane.
TEST(MessageBoxClipboard, CtrlCPutsWhatTheBoxCopiesOnTheSystemsClipboardByteForByte) {
  const auto quoted = [](const std::string& entry) { return "'" + entry + "' は浮動小数点数ではありません."; };
  const struct {
    const char* name;
    MessageBoxContent content;
    std::string copied;
  } cases[] = {
      {"the result box", ResultBox(kResultMessage), kResultBoxCopy},
      {"no-break space", ErrorBoxContent("Hccalc", quoted("1\u00a02")), quoted("1\u00a02")},
      {"lone CR", ErrorBoxContent("Hccalc", quoted("1\r2")), quoted("1\r2")},
      {"CR LF and tab", ErrorBoxContent("Hccalc", quoted("1\r\n\t2")), quoted("1\r\n\t2")},
      {"override", ErrorBoxContent("Hccalc", quoted("\u202eabc")), quoted("\u202eabc")},
      {"separators", ErrorBoxContent("Hccalc", quoted("a\u2028b\u2029c")), quoted("a\u2028b\u2029c")},
      {"beyond the BMP", ErrorBoxContent("Hccalc", quoted("7😀")), quoted("7😀")},
  };
  for (const auto& c : cases) {
    const port_driver::BoxVisit visit = VisitBox(c.content, [] { Press(Key::kLetterC, port_driver::kControl); });
    EXPECT_TRUE(visit.open_after) << c.name;
    EXPECT_EQ(port_driver::ClipboardText(), c.copied) << c.name;
  }
}

// --- The window it belongs to ----------------------------------------------------

// The small form with the focus in its second field, and its button counting
// clicks.
class OwnerWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<TForm>(nullptr, small_form::Description(), handlers_, 96);
    form_->Show();
    ASSERT_TRUE(port_driver::BringToFront(*form_));
  }

  TEdit* Second() const { return form_->ControlNamed<TEdit>("Second"); }
  void ClickGo() const {
    const TControl& go = *form_->FindControl("Go");
    const platform::Rect bounds = go.BoundsRect();
    port_driver::LeftClick(go, {bounds.width / 2, bounds.height / 2});
  }

  int clicks_ = 0;
  platform::HandlerTable handlers_{{"GoClick", [this](TObject*) { ++clicks_; }}};
  std::unique_ptr<TForm> form_;
};

TEST_F(OwnerWindow, TakesNoInputWhileABoxIsOpenAndGetsActivationAndFocusBack) {
  for (const MessageBoxContent& content : {ResultBox(kResultMessage), ErrorBoxContent("Hccalc", "x.")}) {
    Second()->SetFocus();
    ASSERT_TRUE(port_driver::WaitUntil([this] { return Second()->Focused(); }));
    const std::string before = Second()->Text();
    const std::string selected_before = Second()->SelectedText();
    const port_driver::BoxVisit visit = VisitBox(content, [this] {
      port_driver::Type("x");
      ClickGo();
      Press(Key::kEscape);
    });
    EXPECT_TRUE(visit.found);
    EXPECT_FALSE(visit.open_after);
    EXPECT_EQ(Second()->Text(), before) << "a key typed while the box was up";
    EXPECT_EQ(clicks_, 0) << "a click into the blocked window";

    ASSERT_TRUE(port_driver::WaitUntil([this] { return Second()->Focused(); })) << "the focus given back";
    EXPECT_EQ(Second()->SelectedText(), selected_before) << "given back as it was";
    EXPECT_TRUE(port_driver::Enabled(*form_));
    ClickGo();
    EXPECT_TRUE(port_driver::WaitUntil([this] { return clicks_ == 1; })) << "clicks go through again";
    clicks_ = 0;
  }
}

}  // namespace
