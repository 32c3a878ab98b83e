// What the error box and the result dialog share on every port: the full-stop
// rule of the error report, and what Ctrl+C puts on the clipboard, or
// raises when the clipboard cannot be had.
#include "platform/error_box.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "platform/message_box.h"
#include "tests/lib/recording_clipboard.h"
#include "tests/platform/box_contents.h"

namespace {

using platform::MessageBoxContent;

struct FullStopCase {
  std::string message;
  std::string shown;
  friend void PrintTo(const FullStopCase& c, std::ostream* os) { *os << '"' << c.message << '"'; }
};

class FullStopTest : public ::testing::TestWithParam<FullStopCase> {};

TEST_P(FullStopTest, AppendsFullStopAfterCharactersSortingAfterIt) {
  EXPECT_EQ(platform::WithFullStop(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Messages, FullStopTest,
                         ::testing::Values(
                             // Already ends in one: no second.
                             FullStopCase{"Done.", "Done."},
                             // Characters below ".": unchanged.
                             FullStopCase{"ends in space ", "ends in space "}, FullStopCase{"line\n", "line\n"},
                             FullStopCase{"bang!", "bang!"}, FullStopCase{"(paren)", "(paren)"},
                             FullStopCase{"comma,", "comma,"}, FullStopCase{"dash-", "dash-"},
                             // Characters after ".": a letter, a digit, "/", ":", "?".
                             FullStopCase{"letter", "letter."}, FullStopCase{"digit 7", "digit 7."},
                             FullStopCase{"a/", "a/."}, FullStopCase{"colon:", "colon:."},
                             FullStopCase{"why?", "why?."},
                             // Any non-ASCII character sorts after ".", whatever its length.
                             FullStopCase{"\"abc\" は有効な数値ではありません", "\"abc\" は有効な数値ではありません."},
                             FullStopCase{"café", "café."}, FullStopCase{"全角。", "全角。."}, FullStopCase{"😀", "😀."},
                             // A stray byte stands for itself.
                             FullStopCase{",\x80", ",\x80."},
                             // Empty stays empty.
                             FullStopCase{"", ""}));

const MessageBoxContent kResultBox = box_contents::ResultBox(box_contents::kResultMessage);
const MessageBoxContent kErrorBox =
    box_contents::ErrorBoxContent("Hccalc", "\"Score1\" は有効な数値ではありません.\r\nline two");

TEST(MessageBoxClipboardText, TheWholeBoxIsFiveDividersAroundCaptionTextAndButton) {
  const std::string divider = "---------------------------\r\n";
  EXPECT_EQ(platform::MessageBoxClipboardText(kResultBox),
            divider + "kotorina\r\n" + divider + "あなたのＨＣは\r   19　　です\r\n" + divider + "OK   \r\n" + divider);
  MessageBoxContent other_button = kResultBox;
  other_button.button = "閉じる";
  other_button.caption = "";
  EXPECT_EQ(platform::MessageBoxClipboardText(other_button),
            divider + "\r\n" + divider + "あなたのＨＣは\r   19　　です\r\n" + divider + "閉じる   \r\n" + divider);
}

TEST(MessageBoxClipboardText, TheTextAloneIsTheTextByteForByte) {
  EXPECT_EQ(platform::MessageBoxClipboardText(kErrorBox), kErrorBox.text);
  MessageBoxContent empty = kErrorBox;
  empty.text = "";
  EXPECT_EQ(platform::MessageBoxClipboardText(empty), "");
}

TEST_F(RecordingClipboard, CopyPutsTheBoxsTextOnTheClipboardForEachScope) {
  platform::CopyMessageBox(kResultBox);
  platform::CopyMessageBox(kErrorBox);
  EXPECT_EQ(copies_, (std::vector<std::string>{platform::MessageBoxClipboardText(kResultBox), kErrorBox.text}));
}

TEST_F(RecordingClipboard, AClipboardThatCannotBeOpenedRaisesTheBaseException) {
  available_ = false;
  try {
    platform::CopyMessageBox(kResultBox);
    ADD_FAILURE() << "no error raised";
  } catch (const Exception& e) {
    EXPECT_EQ(e.ClassName(), "Exception");
    EXPECT_EQ(e.Message(), "クリップボードを開くことができません");
  }
  EXPECT_EQ(copies_.size(), 1u) << "the clipboard was tried";

  // No writer at all is the same failure.
  platform::SetClipboardWriter(nullptr);
  EXPECT_THROW(platform::CopyMessageBox(kErrorBox), Exception);
}

}  // namespace
