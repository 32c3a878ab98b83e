// The 128-bit integer primitives under the software extended arithmetic:
// the portable versions against the compiler's own 128-bit integers.

#include "core/wide_uint.h"

#include <cstdint>

#include <gtest/gtest.h>

#include "tests/core/extended_cases.h"

namespace {

using extended_cases::kCases;
using extended_cases::Rng;

TEST(WideIntegers, PortableVersionsAgreeWithTheCompilers) {
  Rng r{0x128};
  for (int i = 0; i < kCases; ++i) {
    const uint64_t a = r.Chance(20) ? ~uint64_t{0} - static_cast<uint64_t>(r.Below(3)) : r.Next() >> r.Below(64);
    const uint64_t b = r.Chance(20) ? ~uint64_t{0} - static_cast<uint64_t>(r.Below(3)) : r.Next() >> r.Below(64);
    const wide::U128 p = wide::PortableMultiply(a, b);
    const unsigned __int128 q = static_cast<unsigned __int128>(a) * b;
    ASSERT_EQ(p.hi, static_cast<uint64_t>(q >> 64));
    ASSERT_EQ(p.lo, static_cast<uint64_t>(q));
    const uint64_t divisor = b | 1;
    const uint64_t hi = divisor > 1 ? a % divisor : 0, lo = r.Next();
    uint64_t remainder;
    const uint64_t quotient = wide::PortableDivide(hi, lo, divisor, &remainder);
    const unsigned __int128 n = (static_cast<unsigned __int128>(hi) << 64) | lo;
    ASSERT_EQ(quotient, static_cast<uint64_t>(n / divisor)) << hi << " " << lo << " " << divisor;
    ASSERT_EQ(remainder, static_cast<uint64_t>(n % divisor));
  }
}

}  // namespace
