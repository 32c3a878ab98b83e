// The reports of the errors that end the program, on the Win32 port: where
// an error was raised (every throw noted through the wrapped __cxa_throw,
// the standard library's own included), code addresses as offsets into the
// executable, and where the reports go: standard error always, and a stop
// box while windows can be shown. What every port shares is tested in
// tests/platform.
#include "platform/fatal_error.h"

#include <windows.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "platform/code_address.h"
#include "platform/message_box.h"
#include "platform/win32/message_box_window.h"
#include "tests/platform/win32/gui_test_support.h"

namespace {

DECLARE_EXCEPTION_CLASS(ETestError, Exception);

[[gnu::noinline]] void RaiseTestError() { throw ETestError("raised here"); }
[[gnu::noinline]] void RaiseInTheLibrary() { (void)std::vector<int>().at(1); }

std::exception_ptr Catch(void (*raise)()) {
  try {
    raise();
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

// The executable's image size, from its headers.
std::uintptr_t ImageSize() {
  const auto* base = reinterpret_cast<const unsigned char*>(GetModuleHandleW(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  return nt->OptionalHeader.SizeOfImage;
}

TEST(CodeAddressTest, IsTheOffsetIntoTheExecutable) {
  const std::uintptr_t function = platform::ModuleOffset(reinterpret_cast<const void*>(&RaiseTestError));
  EXPECT_GT(function, 0u);
  EXPECT_LT(function, ImageSize());
  EXPECT_EQ(function, reinterpret_cast<std::uintptr_t>(&RaiseTestError) -
                          reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr)));
}

TEST(ThrowSiteTest, IsNotedForTheStandardLibrarysErrorsToo) {
  const std::exception_ptr error = Catch(RaiseInTheLibrary);
  const std::uintptr_t site = platform::ThrowSiteOffset(error);
  EXPECT_GT(site, 0u);
  EXPECT_LT(site, ImageSize()) << "the library is linked into the executable";
}

// Notes the box a report shows and closes it.
std::optional<platform::MessageBoxContent> ShownBy(const std::function<void()>& report) {
  std::optional<platform::MessageBoxContent> seen;
  const UINT_PTR look = test_support::WhenReady([] { return platform::win32::OpenMessageBoxWindow() != nullptr; },
                                                [&] {
                                                  auto* box = platform::win32::OpenMessageBoxWindow();
                                                  seen = box->Content();
                                                  box->End();
                                                });
  report();
  test_support::Cancel(look);
  return seen;
}

TEST(ReportFatalErrorTest, GoesToStandardErrorAndToAStopBox) {
  ASSERT_TRUE(platform::CanShowMessageBox());
  const std::exception_ptr error = Catch(RaiseTestError);
  const std::string expected =
      platform::LastResortText("ETestError", "fatal_error_test.exe", platform::ThrowSiteOffset(error), "raised here");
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
  EXPECT_EQ(seen->icon, platform::MessageIcon::kStop);

  ::testing::internal::CaptureStderr();
  const auto unseen = ShownBy([] { platform::ReportStartupFailure(0x10, false); });
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Runtime error 217 at 0000000000000010\n");
  EXPECT_FALSE(unseen.has_value());
}

}  // namespace
