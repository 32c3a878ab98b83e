// The reports of the errors that end the program, on every port: standard
// error always, and a stop box while one can be shown.
#include <exception>
#include <string>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "platform/application_title.h"
#include "platform/code_address.h"
#include "platform/fatal_error.h"
#include "platform/message_box.h"
#include "tests/platform/port_driver.h"

namespace {

DECLARE_EXCEPTION_CLASS(ETestError, Exception);

[[gnu::noinline]] void RaiseTestError() { throw ETestError("raised here"); }

std::exception_ptr Caught() {
  try {
    RaiseTestError();
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

TEST(ReportFatalErrorTest, GoesToStandardErrorAndToAStopBox) {
  ASSERT_TRUE(platform::CanShowMessageBox());
  const std::exception_ptr error = Caught();
  const std::string expected = platform::LastResortText("ETestError", platform::ExecutableFileName(),
                                                        platform::ThrowSiteOffset(error), "raised here");
  ::testing::internal::CaptureStderr();
  const auto seen = port_driver::BoxShownBy([&] { platform::ReportFatalError(error); });
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), expected + "\n");
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->caption, "アプリケーション エラー");
  EXPECT_EQ(seen->text, expected);
  EXPECT_EQ(seen->icon, platform::MessageIcon::kStop);
}

TEST(ReportStartupFailureTest, GoesToStandardErrorAndToABoxOnlyWhenOneCanBeShown) {
  ::testing::internal::CaptureStderr();
  const auto seen = port_driver::BoxShownBy([] { platform::ReportStartupFailure(0xFF38, true); });
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Runtime error 217 at 000000000000FF38\n");
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->caption, "Error");
  EXPECT_EQ(seen->text, "Runtime error 217 at 000000000000FF38");
  EXPECT_EQ(seen->icon, platform::MessageIcon::kStop);

  ::testing::internal::CaptureStderr();
  const auto unseen = port_driver::BoxShownBy([] { platform::ReportStartupFailure(0x10, false); });
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Runtime error 217 at 0000000000000010\n");
  EXPECT_FALSE(unseen.has_value()) << "no box without a display";
}

}  // namespace
