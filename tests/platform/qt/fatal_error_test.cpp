// The reports of the errors that end the program, on the Qt port: where they
// go, standard error always, and a stop box while a display is up. Their
// texts and the throw sites are the same on every port (tests/platform).
#include "platform/fatal_error.h"

#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "platform/code_address.h"
#include "platform/message_box.h"
#include "platform/qt/message_box_window.h"

namespace {

DECLARE_EXCEPTION_CLASS(ETestError, Exception);

[[gnu::noinline]] void RaiseTestError() { throw ETestError("raised here"); }

std::exception_ptr Catch(void (*raise)()) {
  try {
    raise();
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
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
