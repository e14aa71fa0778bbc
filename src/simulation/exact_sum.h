// A sum of doubles kept without rounding: every finite double is a multiple of
// 2^-1074 below 2^1024, so the whole range fits a fixed-point number of 32-bit
// digits held in 64-bit words (the spare bits absorb carries). Adding,
// removing and regrouping terms in any order gives the same bits, which lets
// the minimiser update one atom's terms and still return exactly the energy a
// full evaluation returns.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace wkalv {

class ExactSum {
 public:
  // x must be finite; an infinity or NaN makes Value() NaN.
  void Add(double x) {
    const uint64_t bits = std::bit_cast<uint64_t>(x);
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    if (exponent == 0x7FF) {
      non_finite_ = true;
      return;
    }
    // x = mantissa * 2^(shift - 1074); subnormals share the smallest normal's scale.
    const uint64_t mantissa =
        (bits & ((uint64_t{1} << 52) - 1)) | (exponent != 0 ? uint64_t{1} << 52 : 0);
    const int shift = exponent != 0 ? exponent - 1 : 0;
    const unsigned __int128 v = static_cast<unsigned __int128>(mantissa) << (shift & 31);
    const int64_t sign = 1 - 2 * static_cast<int64_t>(bits >> 63);
    int64_t* d = &digit_[shift >> 5];
    d[0] += sign * static_cast<int64_t>(static_cast<uint64_t>(v) & 0xFFFFFFFFu);
    d[1] += sign * static_cast<int64_t>(static_cast<uint64_t>(v >> 32) & 0xFFFFFFFFu);
    d[2] += sign * static_cast<int64_t>(static_cast<uint64_t>(v >> 64));
    if (++load_ >= kMaxLoad) Carry();
  }
  void Add(const ExactSum& other);
  void Subtract(const ExactSum& other);
  void Clear();

  // The exact sum rounded to the nearest double, ties to even.
  double Value() const;

 private:
  static constexpr int kDigits = 67;  // bits 2^-1074 .. beyond 2^1024 with carry room
  // Digits below the top one are brought back into 0..2^32-1 before any of
  // them could reach 2^63.
  static constexpr int64_t kMaxLoad = int64_t{1} << 30;

  void Carry();

  std::array<int64_t, kDigits> digit_{};
  // Bound on |digit| in units of 2^32, for knowing when to carry.
  int64_t load_ = 1;
  bool non_finite_ = false;
};

}  // namespace wkalv
