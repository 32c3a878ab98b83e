#include "core/powers_of_ten.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace {

TEST(PowersOfTen, UpTo10To27AreExact) {
  // 10^27 = 2^27 * 5^27 and 5^27 < 2^64: exact; 10^28 is not.
  for (unsigned i = 0; i <= 27; ++i) {
    FloatFlags flags = 0;
    uint64_t five = 1;
    for (unsigned j = 0; j < i; ++j) five *= 5;
    const Extended exact = Multiply(Extended::FromUint64(five), Extended::FromUint64(uint64_t{1} << (i % 64)), flags);
    EXPECT_EQ(kPowersOfTenSmall[i], exact) << i;
    EXPECT_EQ(flags, 0u);
  }
}

}  // namespace
