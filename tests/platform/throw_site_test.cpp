// Where an error was raised, for the last-resort reports: each port notes
// every C++ throw of the process, and the note is the raising function's
// place as an offset into the module that holds it.
#include <cstdint>
#include <exception>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "platform/code_address.h"

namespace {

DECLARE_EXCEPTION_CLASS(ETestError, Exception);
DECLARE_EXCEPTION_CLASS(EOtherTestError, ETestError);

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
}

TEST(ModuleOffsetTest, IsZeroOutsideEveryModule) {
  int on_the_stack = 0;
  EXPECT_EQ(platform::ModuleOffset(&on_the_stack), 0u);
  EXPECT_EQ(platform::ModuleOffset(nullptr), 0u);
}

}  // namespace
