#pragma once
// Random operands for the differential tests of the software extended
// arithmetic, weighted toward the cases where roundings go wrong: ties,
// subnormal and overflowing results, cancellation, values next to whole
// numbers. Shared by the tests against MPFR and against the x87 unit.

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "core/extended.h"

#ifndef KOTORINA_DIFFERENTIAL_CASES
#define KOTORINA_DIFFERENTIAL_CASES 1000000
#endif

namespace extended_cases {

inline constexpr int kCases = KOTORINA_DIFFERENTIAL_CASES;
inline constexpr int kBias = 16383;
inline constexpr uint64_t kLead = uint64_t{1} << 63;

struct Rng {
  uint64_t state;
  uint64_t Next() {  // splitmix64
    uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  int64_t Below(int64_t n) { return static_cast<int64_t>(Next() % static_cast<uint64_t>(n)); }
  int64_t Between(int64_t lo, int64_t hi) { return lo + Below(hi - lo + 1); }
  bool Chance(int percent) { return Below(100) < percent; }
};

inline uint64_t RandomSignificand(Rng& r) {
  switch (r.Below(6)) {
    case 0:
      return kLead | r.Next();
    case 1:  // few bits: exact products and sums exactly halfway
      return kLead | (uint64_t{1} << r.Below(63)) | (r.Chance(50) ? uint64_t{1} << r.Below(63) : 0);
    case 2:  // nearly all ones: carries out of the significand
      return ~uint64_t{0} ^ (r.Chance(70) ? uint64_t{1} << r.Below(63) : 0);
    case 3:
      return kLead | static_cast<uint64_t>(r.Below(4));
    case 4:  // a short significand, trailing zeros
      return (kLead | r.Next()) & ~((uint64_t{1} << r.Below(64)) - 1);
    default:  // trailing ones
      return kLead | r.Next() | ((uint64_t{1} << r.Below(64)) - 1);
  }
}

// A finite value with the given biased exponent; from 0 down it becomes a
// subnormal of that scale (never zero).
inline Extended Finite(bool negative, int64_t exponent, uint64_t sig) {
  if (exponent > 0x7FFE) exponent = 0x7FFE;
  if (exponent >= 1) sig |= kLead;
  if (exponent < 1) {
    const int64_t shift = 1 - exponent;
    sig = shift >= 64 ? 1 : sig >> shift;
    if (!sig) sig = 1;
    exponent = 0;
  }
  return Extended::FromBits(static_cast<uint16_t>((negative ? 0x8000 : 0) | exponent), sig);
}

inline int64_t RandomExponent(Rng& r) {
  switch (r.Below(5)) {
    case 0:
      return r.Between(-66, 0x7FFE);
    case 1:
      return r.Between(-66, 80);  // subnormal and smallest normals
    case 2:
      return r.Between(0x7FFE - 80, 0x7FFE);  // near the largest
    default:
      return r.Between(kBias - 70, kBias + 70);  // ordinary magnitudes
  }
}

inline Extended Special(Rng& r) {
  const bool negative = r.Chance(50);
  switch (r.Below(6)) {
    case 0:
      return negative ? -Extended() : Extended();
    case 1:
      return Extended::FromBits(negative ? 0xFFFF : 0x7FFF, kLead);  // infinity
    case 2:
      return Finite(negative, 0x7FFE, ~uint64_t{0});  // largest
    case 3:
      return Finite(negative, 1, kLead);  // smallest normal
    case 4:
      return Extended::FromBits(negative ? 0x8000 : 0, 1);  // smallest subnormal
    default:
      return Finite(negative, kBias + r.Below(64), kLead);  // a power of two
  }
}

enum class Op { kAdd, kSubtract, kMultiply, kDivide };

struct Pair {
  Extended a, b;
};

inline Pair RandomPair(Op op, Rng& r) {
  const bool na = r.Chance(50), nb = r.Chance(50);
  const int64_t ea = RandomExponent(r);
  const uint64_t sa = RandomSignificand(r);
  const Extended a = Finite(na, ea, sa);
  switch (r.Below(9)) {
    case 8: {  // two odd 33-bit significands: the product is often exactly halfway
      const auto odd33 = [&] { return (kLead | (r.Next() >> 1) | (uint64_t{1} << 31)) >> 31 << 31; };
      return {Finite(na, ea, odd33()), Finite(nb, r.Between(kBias - 70, kBias + 70), odd33())};
    }
    case 0:  // independent
      return {a, Finite(nb, RandomExponent(r), RandomSignificand(r))};
    case 1:
    case 2:  // exponents close together: alignment, ties, cancellation
      return {a, Finite(nb, ea + r.Between(-68, 68), RandomSignificand(r))};
    case 3: {  // next to a itself: deep cancellation
      const uint64_t delta = static_cast<uint64_t>(r.Below(5));
      const uint64_t sb = r.Chance(50) ? sa + delta : sa - delta;
      return {a, Finite(nb, ea + r.Between(-1, 1), sb | (ea > 0 ? kLead : 0))};
    }
    case 4: {  // a result at the edge of the range
      const int64_t target = r.Chance(50) ? r.Between(-70, 70) : r.Between(0x7FFE - 3, 0x7FFE + 3);
      int64_t eb = ea;
      if (op == Op::kMultiply) eb = target - ea + kBias;
      if (op == Op::kDivide) eb = ea - target + kBias;
      if (op == Op::kAdd || op == Op::kSubtract)
        return {Finite(na, target, sa), Finite(nb, target, RandomSignificand(r))};
      return {a, Finite(nb, eb, RandomSignificand(r))};
    }
    case 5: {  // whole numbers and their neighbours
      const int64_t e = kBias + r.Below(66);
      return {Finite(na, e, sa), Finite(nb, kBias + r.Below(8), kLead | (static_cast<uint64_t>(r.Below(256)) << 55))};
    }
    case 6:
      return r.Chance(50) ? Pair{Special(r), a} : Pair{a, Special(r)};
    default:
      return {Special(r), Special(r)};
  }
}

inline void PrintTo(Op op, std::ostream* os) { *os << static_cast<int>(op); }

inline std::string OpName(const testing::TestParamInfo<Op>& info) {
  static const char* const kNames[] = {"Add", "Subtract", "Multiply", "Divide"};
  return kNames[static_cast<int>(info.param)];
}

inline Extended Apply(Op op, const Extended& a, const Extended& b, FloatFlags& f) {
  switch (op) {
    case Op::kAdd:
      return Add(a, b, f);
    case Op::kSubtract:
      return Subtract(a, b, f);
    case Op::kMultiply:
      return Multiply(a, b, f);
    default:
      return Divide(a, b, f);
  }
}

inline std::string Show(const Extended& x) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04X:%016llX", x.SignExponent(),
                static_cast<unsigned long long>(x.Significand()));
  return buffer;
}

}  // namespace extended_cases
