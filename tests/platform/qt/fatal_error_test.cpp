// The reports of the errors that end the program: their texts, where an
// error was raised, what is known of any error object, and where the reports
// go: standard error always, and a stop box while a display is up.
#include "platform/fatal_error.h"

#include <QTimer>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "platform/code_address.h"
#include "platform/error_description.h"
#include "platform/message_box.h"
#include "platform/qt/message_box_window.h"

namespace {

DECLARE_EXCEPTION_CLASS(ETestError, Exception);
DECLARE_EXCEPTION_CLASS(ETestAbort, EAbort);
DECLARE_EXCEPTION_CLASS(EOtherTestError, ETestError);

TEST(LastResortTextTest, FollowsTheReportFormat) {
  EXPECT_EQ(platform::LastResortText("EConvertError", "kotorina", 0x1A2B, "壊れています"),
            "EConvertErrorがモジュール kotorina の 0000000000001A2B で発生しました。\n壊れています.");
  // A message that ends in a full stop gets no second one; any other ending,
  // even ")" or nothing at all, gets one.
  EXPECT_EQ(platform::LastResortText("E", "m", 0, "done."),
            "Eがモジュール m の 0000000000000000 で発生しました。\ndone.");
  EXPECT_EQ(platform::LastResortText("E", "m", 0, "(x)"), "Eがモジュール m の 0000000000000000 で発生しました。\n(x).");
  EXPECT_EQ(platform::LastResortText("E", "m", 0, ""), "Eがモジュール m の 0000000000000000 で発生しました。\n.");
}

TEST(RuntimeErrorTextTest, NamesCodeAndAddress) {
  EXPECT_EQ(platform::RuntimeErrorText(217, 0xFF38), "Runtime error 217 at 000000000000FF38");
  EXPECT_EQ(platform::FormatCodeAddress(0xFEDCBA9876543210u), "FEDCBA9876543210");
}

[[gnu::noinline]] void RaiseTestError() { throw ETestError("raised here"); }
[[gnu::noinline]] void RaiseOtherTestError() { throw EOtherTestError("raised later"); }

std::exception_ptr Catch(void (*raise)()) {
  try {
    raise();
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

TEST(ThrowSiteTest, PointsIntoTheFunctionThatRaised) {
  const std::exception_ptr error = Catch(RaiseTestError);
  const std::uintptr_t site = platform::ThrowSiteOffset(error);
  const std::uintptr_t function = platform::ModuleOffset(reinterpret_cast<const void*>(&RaiseTestError));
  ASSERT_NE(function, 0u);
  EXPECT_GT(site, function);
  EXPECT_LT(site, function + 256);
}

TEST(ThrowSiteTest, AStaleNoteIsNeverTakenForAnotherErrorsSite) {
  const std::exception_ptr first = Catch(RaiseTestError);
  const std::exception_ptr second = Catch(RaiseOtherTestError);
  // Only the last throw is noted: the first error's site is unknown now,
  // rather than wrongly the second's.
  EXPECT_EQ(platform::ThrowSiteOffset(first), 0u);
  EXPECT_NE(platform::ThrowSiteOffset(second), 0u);
  EXPECT_EQ(platform::ThrowSiteOffset(nullptr), 0u);
  EXPECT_EQ(platform::ModuleOffset(nullptr), 0u);
}

TEST(DescribeErrorTest, NamesClassAndMessageOfEveryKind) {
  using platform::DescribeError;
  const auto test_error = DescribeError(std::make_exception_ptr(ETestError("not a number")));
  EXPECT_EQ(test_error.class_name, "ETestError");
  EXPECT_EQ(test_error.message, "not a number");
  EXPECT_FALSE(test_error.silent);
  EXPECT_TRUE(test_error.quoted.empty());
  const auto quoting = DescribeError(std::make_exception_ptr(ETestError("'x' is not a number", {{1, 1}})));
  EXPECT_EQ(quoting.quoted, (std::vector<TextSpan>{{1, 1}})) << "where the message quotes the user's text";

  EXPECT_EQ(DescribeError(std::make_exception_ptr(EOtherTestError("x"))).class_name, "EOtherTestError");
  EXPECT_EQ(DescribeError(std::make_exception_ptr(Exception("x"))).class_name, "Exception");

  EXPECT_TRUE(DescribeError(std::make_exception_ptr(EAbort(""))).silent);
  const auto derived_abort = DescribeError(std::make_exception_ptr(ETestAbort("quiet")));
  EXPECT_TRUE(derived_abort.silent) << "every kind of abort is silent";
  EXPECT_EQ(derived_abort.class_name, "ETestAbort");

  const auto foreign = DescribeError(std::make_exception_ptr(std::out_of_range("index")));
  EXPECT_EQ(foreign.class_name, "std::out_of_range");
  EXPECT_EQ(foreign.message, "index");
  EXPECT_FALSE(foreign.silent);

  const auto number = DescribeError(std::make_exception_ptr(7));
  EXPECT_EQ(number.class_name, "int");
  EXPECT_FALSE(number.silent);

  const auto nothing = DescribeError(nullptr);
  EXPECT_FALSE(nothing.silent);
}

// Notes the box a report shows and closes it.
std::optional<platform::MessageBoxContent> ShownBy(const std::function<void()>& report) {
  std::optional<platform::MessageBoxContent> seen;
  // Gone with this call, so a report that opens no box leaves no look behind.
  QObject context;
  QTimer::singleShot(0, &context, [&] {
    if (auto* box = platform::qt::OpenMessageBox()) {
      seen = box->Content();
      box->Button()->click();
    }
  });
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] {
    if (auto* box = platform::qt::OpenMessageBox()) box->close();
  });
  guard.start(5000);
  report();
  EXPECT_TRUE(guard.isActive()) << "the box had to be closed by the guard";
  return seen;
}

TEST(ReportFatalErrorTest, GoesToStandardErrorAndToAStopBox) {
  ASSERT_TRUE(platform::CanShowMessageBox());
  const std::exception_ptr error = Catch(RaiseTestError);
  const std::string expected =
      platform::LastResortText("ETestError", "fatal_error_test", platform::ThrowSiteOffset(error), "raised here");
  ::testing::internal::CaptureStderr();
  const auto seen = ShownBy([&] { platform::ReportFatalError(error); });
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), expected + "\n");
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->caption, "アプリケーション エラー");
  EXPECT_EQ(seen->text, expected);
  EXPECT_EQ(seen->icon, platform::MessageIcon::kStop);
}

TEST(ReportStartupFailureTest, GoesToStandardErrorAndToABoxOnlyWhenOneCanBeShown) {
  ::testing::internal::CaptureStderr();
  const auto seen = ShownBy([] { platform::ReportStartupFailure(0xFF38, true); });
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Runtime error 217 at 000000000000FF38\n");
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->caption, "Error");
  EXPECT_EQ(seen->text, "Runtime error 217 at 000000000000FF38");

  ::testing::internal::CaptureStderr();
  const auto unseen = ShownBy([] { platform::ReportStartupFailure(0x10, false); });
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Runtime error 217 at 0000000000000010\n");
  EXPECT_FALSE(unseen.has_value()) << "no box without a display";
}

}  // namespace
