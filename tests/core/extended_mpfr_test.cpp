// The software extended arithmetic against MPFR at 64 bits with the
// extended exponent range and subnormals, an exact model independent of any
// processor: every result and every exception flag.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <gtest/gtest.h>
#include <mpfr.h>

#include "core/extended.h"
#include "tests/core/extended_cases.h"

namespace extended_cases {
namespace {

// ---- MPFR as the model ----------------------------------------------------

class Mpfr {
 public:
  explicit Mpfr(mpfr_prec_t precision) { mpfr_init2(x_, precision); }
  ~Mpfr() { mpfr_clear(x_); }
  Mpfr(const Mpfr&) = delete;
  mpfr_ptr get() { return x_; }

 private:
  mpfr_t x_;
};

void SetExact(mpfr_ptr out, const Extended& x) {
  const int e = x.SignExponent() & 0x7FFF;
  if (e == 0x7FFF) {
    mpfr_set_inf(out, x.IsNegative() ? -1 : 1);
    return;
  }
  if (x.Significand() == 0) {
    mpfr_set_zero(out, x.IsNegative() ? -1 : 1);
    return;
  }
  mpfr_set_uj(out, x.Significand(), MPFR_RNDN);
  mpfr_mul_2si(out, out, (e == 0 ? 1 : e) - kBias - 63, MPFR_RNDN);
  if (x.IsNegative()) mpfr_neg(out, out, MPFR_RNDN);
}

Extended FromMpfr(mpfr_srcptr r) {
  const bool negative = mpfr_signbit(r);
  if (mpfr_nan_p(r)) return Extended::FromBits(0xFFFF, 0xC000000000000000u);
  if (mpfr_inf_p(r)) return Extended::FromBits(negative ? 0xFFFF : 0x7FFF, kLead);
  if (mpfr_zero_p(r)) return Extended::FromBits(negative ? 0x8000 : 0, 0);
  Mpfr t(64);
  mpfr_abs(t.get(), r, MPFR_RNDN);
  const mpfr_exp_t e = mpfr_get_exp(r);
  mpfr_mul_2si(t.get(), t.get(), 64 - e, MPFR_RNDN);
  return Finite(negative, e - 1 + kBias, mpfr_get_uj(t.get(), MPFR_RNDN));
}

struct Model {
  Extended value;
  FloatFlags flags;
  bool tie;  // the exact result lay halfway between two extended values
};

using MpfrOp = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

MpfrOp MpfrFor(Op op) {
  switch (op) {
    case Op::kAdd:
      return mpfr_add;
    case Op::kSubtract:
      return mpfr_sub;
    case Op::kMultiply:
      return mpfr_mul;
    default:
      return mpfr_div;
  }
}

// Rounds at full precision in MPFR's unbounded range first, then brings
// the result into the format's exponent range with subnormals, the ternary
// value guarding against double rounding (mpfr_check_range and
// mpfr_subnormalize). Tininess is judged after rounding, on the first result.
template <typename Compute>
Model Emulate(mpfr_prec_t precision, mpfr_exp_t emin, mpfr_exp_t emax, mpfr_exp_t min_normal_exp, Compute compute) {
  const mpfr_exp_t saved_emin = mpfr_get_emin(), saved_emax = mpfr_get_emax();
  Mpfr wider(precision + 1), r(precision);
  const int wider_exact = compute(wider.get());
  mpfr_clear_flags();
  int t = compute(r.get());
  const bool tiny = mpfr_regular_p(r.get()) && mpfr_get_exp(r.get()) < min_normal_exp;
  const bool tie = wider_exact == 0 && t != 0 && mpfr_regular_p(r.get());

  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
  t = mpfr_check_range(r.get(), t, MPFR_RNDN);
  t = mpfr_subnormalize(r.get(), t, MPFR_RNDN);
  FloatFlags flags = 0;
  if (mpfr_nanflag_p()) flags |= kFlagInvalid;
  if (mpfr_divby0_p()) flags |= kFlagZeroDivide;
  if (mpfr_overflow_p()) flags |= kFlagOverflow;
  if (t != 0) flags |= kFlagInexact;
  if (tiny && t != 0) flags |= kFlagUnderflow;
  mpfr_set_emin(saved_emin);
  mpfr_set_emax(saved_emax);
  return {FromMpfr(r.get()), flags, tie && !(flags & kFlagOverflow)};
}

Model MpfrModel(Op op, const Extended& a, const Extended& b) {
  Mpfr x(64), y(64);
  SetExact(x.get(), a);
  SetExact(y.get(), b);
  const MpfrOp f = MpfrFor(op);
  return Emulate(64, -16444, 16384, -16381, [&](mpfr_ptr out) { return f(out, x.get(), y.get(), MPFR_RNDN); });
}

class AgainstMpfr : public testing::TestWithParam<Op> {};

TEST_P(AgainstMpfr, EveryResultAndFlagMatches) {
  const Op op = GetParam();
  Rng r{0x5EED0000u + static_cast<uint64_t>(op)};
  int failures = 0, ties = 0, subnormal = 0, overflowed = 0, cancelled = 0;
  for (int i = 0; i < kCases && failures < 10; ++i) {
    const Pair p = RandomPair(op, r);
    FloatFlags flags = 0;
    const Extended got = Apply(op, p.a, p.b, flags);
    const Model want = MpfrModel(op, p.a, p.b);
    const bool same_value = want.value.IsNaN() ? got.IsNaN() : got == want.value;
    if (!same_value || flags != want.flags) {
      ++failures;
      ADD_FAILURE() << "op " << static_cast<int>(op) << " " << Show(p.a) << " " << Show(p.b) << ": got " << Show(got)
                    << " flags " << flags << ", want " << Show(want.value) << " flags " << want.flags;
    }
    ties += want.tie;
    subnormal += (want.value.SignExponent() & 0x7FFF) == 0 && !want.value.IsZero();
    overflowed += (want.flags & kFlagOverflow) != 0;
    cancelled += (p.a.SignExponent() & 0x7FFF) - (got.SignExponent() & 0x7FFF) > 20 && !got.IsZero() &&
                 (op == Op::kAdd || op == Op::kSubtract);
  }
  std::printf("    %d cases: %d ties, %d subnormal results, %d overflows, %d deep cancellations\n", kCases, ties,
              subnormal, overflowed, cancelled);
  // The generator must keep reaching the hard cases.
  EXPECT_GT(subnormal, kCases / 100);
  EXPECT_GT(overflowed, kCases / 100);
  // A quotient of 64-bit values is never halfway unless it is subnormal.
  if (op != Op::kDivide) {
    EXPECT_GT(ties, kCases / 100);
  }
  if (op == Op::kAdd || op == Op::kSubtract) {
    EXPECT_GT(cancelled, kCases / 100);
  }
}

INSTANTIATE_TEST_SUITE_P(Operations, AgainstMpfr, testing::Values(Op::kAdd, Op::kSubtract, Op::kMultiply, Op::kDivide),
                         OpName);

TEST(AgainstMpfr, RoundingToDoubleMatches) {
  Rng r{0xD0B1E};
  int failures = 0, subnormal = 0, overflowed = 0, ties = 0;
  for (int i = 0; i < kCases && failures < 10; ++i) {
    // Exponents around the double range, significands with few or many bits.
    const int64_t e = r.Chance(10) ? RandomExponent(r)
                                   : kBias + (r.Chance(50) ? r.Between(-1022 - 60, -1022 + 4) : r.Between(1020, 1026));
    // 54 significant bits, the last one set: exactly halfway between doubles.
    const uint64_t sig = r.Chance(25) ? ((kLead | r.Next()) >> 10 << 10) | (uint64_t{1} << 10) : RandomSignificand(r);
    const Extended x =
        r.Chance(30) ? Finite(r.Chance(50), kBias + r.Between(-30, 60), sig) : Finite(r.Chance(50), e, sig);
    FloatFlags flags = 0;
    const double got = x.ToDouble(flags);
    Mpfr xm(64);
    SetExact(xm.get(), x);
    const Model want =
        Emulate(53, -1073, 1024, -1021, [&](mpfr_ptr out) { return mpfr_set(out, xm.get(), MPFR_RNDN); });
    FloatFlags ignored = 0;
    const double want_double = want.value.ToDouble(ignored);  // exact: want has 53 bits
    if (std::memcmp(&got, &want_double, sizeof got) != 0 || flags != want.flags) {
      ++failures;
      ADD_FAILURE() << Show(x) << ": got " << got << " flags " << flags << ", want " << want_double << " flags "
                    << want.flags;
    }
    subnormal += want_double != 0 && std::fabs(want_double) < DBL_MIN;
    overflowed += (want.flags & kFlagOverflow) != 0;
    ties += want.tie;
  }
  std::printf("    %d cases: %d ties, %d subnormal results, %d overflows\n", kCases, ties, subnormal, overflowed);
  EXPECT_GT(subnormal, kCases / 100);
  EXPECT_GT(overflowed, kCases / 100);
  EXPECT_GT(ties, kCases / 100);
}

TEST(AgainstMpfr, DoublesLoadExactly) {
  Rng r{0xF00D};
  for (int i = 0; i < kCases / 10; ++i) {
    uint64_t bits = r.Next();
    if (r.Chance(20)) bits &= 0x800FFFFFFFFFFFFFu;  // subnormal
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (std::isnan(d)) continue;
    FloatFlags flags = 0;
    const Extended x = Extended::FromDouble(d, flags);
    Mpfr m(64);
    mpfr_set_d(m.get(), d, MPFR_RNDN);
    ASSERT_EQ(x, FromMpfr(m.get())) << d;
    ASSERT_EQ(flags, 0u);
    ASSERT_EQ(x.ToDouble(flags), d);
    ASSERT_EQ(flags, 0u);
  }
}

}  // namespace
}  // namespace extended_cases
