// The software extended arithmetic against the x87 unit of this host, bit
// for bit: results, exception flags, NaN payloads and the odd encodings.
// Built wherever long double is the x87 80-bit format: x86 Linux and the
// mingw-w64 Windows build.

#include <cfenv>
#include <cfloat>
#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include "core/extended.h"
#include "tests/core/extended_cases.h"
#include "tests/core/x87_flags.h"

namespace extended_cases {
namespace {

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64

long double ToNative(const Extended& x) {
  long double v = 0;
  unsigned char bytes[sizeof(long double)] = {};
  const uint64_t sig = x.Significand();
  const uint16_t se = x.SignExponent();
  std::memcpy(bytes, &sig, 8);
  std::memcpy(bytes + 8, &se, 2);
  std::memcpy(&v, bytes, sizeof v);
  return v;
}

Extended FromNative(long double v) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &v, sizeof v);
  uint64_t sig;
  uint16_t se;
  std::memcpy(&sig, bytes, 8);
  std::memcpy(&se, bytes + 8, 2);
  return Extended::FromBits(se, sig);
}

volatile long double native_a, native_b, native_r;
volatile double native_d;

// Kept out of line so that the operation stays between the flag calls.
__attribute__((noinline)) void NativeOp(Op op) {
  switch (op) {
    case Op::kAdd:
      native_r = native_a + native_b;
      break;
    case Op::kSubtract:
      native_r = native_a - native_b;
      break;
    case Op::kMultiply:
      native_r = native_a * native_b;
      break;
    case Op::kDivide:
      native_r = native_a / native_b;
      break;
  }
}
__attribute__((noinline)) void NativeToDouble() { native_d = static_cast<double>(native_a); }

constexpr int kNativeFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW | FE_INEXACT;

Extended RandomNaN(Rng& r) {
  const uint64_t payload = r.Next() & ~kLead;
  const uint64_t sig = kLead | (r.Chance(50) ? payload | (uint64_t{1} << 62) : (payload & ~(uint64_t{1} << 62)) | 1);
  return Extended::FromBits(r.Chance(50) ? 0xFFFF : 0x7FFF, sig);
}

Extended RandomOddEncoding(Rng& r) {
  const uint16_t sign = r.Chance(50) ? 0x8000 : 0;
  switch (r.Below(3)) {
    case 0:  // unnormal
      return Extended::FromBits(static_cast<uint16_t>(sign | r.Between(1, 0x7FFE)), r.Next() & ~kLead);
    case 1:  // pseudo-infinity or pseudo-NaN
      return Extended::FromBits(static_cast<uint16_t>(sign | 0x7FFF), r.Next() & ~kLead);
    default:  // pseudo-denormal
      return Extended::FromBits(sign, r.Next() | kLead);
  }
}

class AgainstX87 : public testing::TestWithParam<Op> {};

TEST_P(AgainstX87, EveryResultAndFlagMatchesBitForBit) {
  const Op op = GetParam();
  Rng r{0x87000u + static_cast<uint64_t>(op)};
  int failures = 0;
  for (int i = 0; i < kCases && failures < 10; ++i) {
    Pair p = RandomPair(op, r);
    if (r.Chance(3)) (r.Chance(50) ? p.a : p.b) = RandomNaN(r);
    if (r.Chance(1)) p = {RandomNaN(r), RandomNaN(r)};
    if (r.Chance(1)) (r.Chance(50) ? p.a : p.b) = RandomOddEncoding(r);
    native_a = ToNative(p.a);
    native_b = ToNative(p.b);
    x87::ClearFlags();
    NativeOp(op);
    const FloatFlags want_flags = x87::Flags() & kNativeFlags;
    const Extended want = FromNative(native_r);
    FloatFlags flags = 0;
    const Extended got = Apply(op, p.a, p.b, flags);
    if (!(got == want) || flags != want_flags) {
      ++failures;
      ADD_FAILURE() << "op " << static_cast<int>(op) << " " << Show(p.a) << " " << Show(p.b) << ": got " << Show(got)
                    << " flags " << flags << ", x87 " << Show(want) << " flags " << want_flags;
    }
  }
  x87::ClearFlags();
}

INSTANTIATE_TEST_SUITE_P(Operations, AgainstX87, testing::Values(Op::kAdd, Op::kSubtract, Op::kMultiply, Op::kDivide),
                         OpName);

TEST(AgainstX87, RoundingToDoubleMatchesBitForBit) {
  Rng r{0x87D0};
  int failures = 0;
  for (int i = 0; i < kCases && failures < 10; ++i) {
    const int64_t e = kBias + (r.Chance(50) ? r.Between(-1022 - 60, -1022 + 4) : r.Between(1020, 1026));
    Extended x = Finite(r.Chance(50), r.Chance(20) ? RandomExponent(r) : e, RandomSignificand(r));
    if (r.Chance(3)) x = RandomNaN(r);
    if (r.Chance(1)) x = Special(r);
    native_a = ToNative(x);
    x87::ClearFlags();
    NativeToDouble();
    const FloatFlags want_flags = x87::Flags() & kNativeFlags;
    const double want = native_d;
    FloatFlags flags = 0;
    const double got = x.ToDouble(flags);
    if (std::memcmp(&got, &want, sizeof got) != 0 || flags != want_flags) {
      ++failures;
      ADD_FAILURE() << Show(x) << ": got " << got << " flags " << flags << ", x87 " << want << " flags " << want_flags;
    }
  }
  x87::ClearFlags();
}

#endif  // x87 long double

}  // namespace
}  // namespace extended_cases
