// The texts of the error reports, the same on every port: the last-resort
// box's, the runtime error line, and what the reports know of any error
// object (its class, its message, whether it is silent, what it quotes).
#include <exception>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "platform/code_address.h"
#include "platform/error_description.h"
#include "platform/fatal_error.h"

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

}  // namespace
