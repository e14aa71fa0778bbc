#include "simulation/exact_sum.h"

#include <cmath>
#include <limits>

namespace wkalv {
void ExactSum::Add(const ExactSum& other) {
  for (int k = 0; k < kDigits; ++k) digit_[k] += other.digit_[k];
  load_ += other.load_;
  non_finite_ = non_finite_ || other.non_finite_;
  if (load_ >= kMaxLoad) Carry();
}

void ExactSum::Subtract(const ExactSum& other) {
  for (int k = 0; k < kDigits; ++k) digit_[k] -= other.digit_[k];
  load_ += other.load_;
  non_finite_ = non_finite_ || other.non_finite_;
  if (load_ >= kMaxLoad) Carry();
}

void ExactSum::Clear() { *this = ExactSum(); }

void ExactSum::Carry() {
  for (int k = 0; k + 1 < kDigits; ++k) {
    const int64_t carry = digit_[k] >> 32;  // floor division by 2^32
    digit_[k] -= carry * (int64_t{1} << 32);
    digit_[k + 1] += carry;
  }
  load_ = 1;
}

double ExactSum::Value() const {
  if (non_finite_) return std::numeric_limits<double>::quiet_NaN();
  ExactSum s = *this;
  s.Carry();
  // All digits but the top one are now in 0..2^32-1, so the sign is the top's.
  const bool negative = s.digit_[kDigits - 1] < 0;
  if (negative) {
    for (int64_t& d : s.digit_) d = -d;
    s.Carry();
  }
  int h = kDigits - 1;
  while (h >= 0 && s.digit_[h] == 0) --h;
  if (h < 0) return 0.0;

  // The leading three digits hold at least 65 significant bits unless the
  // number is tiny, in which case they hold all of it; below them only
  // whether anything is left matters.
  const int low = h >= 2 ? h - 2 : 0;
  unsigned __int128 top = 0;
  for (int k = low + 2; k >= low; --k) {
    top = (top << 32) | static_cast<uint64_t>(s.digit_[k]);
  }
  bool sticky = false;
  for (int k = 0; k < low; ++k) sticky = sticky || s.digit_[k] != 0;
  const int scale = 32 * low - 1074;  // value = (top + sticky part) * 2^scale

  int lead = 127;
  while (((top >> lead) & 1) == 0) --lead;
  // Keep 53 bits, or fewer where the result is subnormal (scale + r >= -1074).
  int r = lead - 52;
  if (r < -1074 - scale) r = -1074 - scale;
  if (r < 0) r = 0;
  unsigned __int128 kept = top >> r;
  if (r > 0) {
    const unsigned __int128 rest = top & ((static_cast<unsigned __int128>(1) << r) - 1);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (r - 1);
    if (rest > half || (rest == half && (sticky || (kept & 1) != 0))) ++kept;
  }
  const double magnitude = std::ldexp(static_cast<double>(static_cast<uint64_t>(kept)), scale + r);
  return negative ? -magnitude : magnitude;
}

}  // namespace wkalv
