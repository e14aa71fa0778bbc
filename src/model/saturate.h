// Number helpers for the model's 16-bit fields: truncation toward zero into a
// narrower integer that cannot overflow (values beyond the target range
// saturate and NaN gives 0), and the nearest integer. File readers, the
// dynamics and the view motion all narrow doubles into 16-bit fields this way.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace wkalv {

template <typename T>
T SaturatingTrunc(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<T>::max()))
    return std::numeric_limits<T>::max();
  if (value <= static_cast<double>(std::numeric_limits<T>::min()))
    return std::numeric_limits<T>::min();
  return static_cast<T>(value);
}

// Nearest integer, halves away from zero.
inline double Nearest(double v) { return v > 0 ? std::trunc(v + 0.5) : std::trunc(v - 0.5); }

// Narrowing into a 16-bit field: out-of-range values saturate, NaN gives 0.
inline int16_t SaturateInt16(long v) {
  if (v > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  if (v < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  return static_cast<int16_t>(v);
}
// Truncates toward zero first.
inline int16_t SaturateInt16(double v) { return SaturatingTrunc<int16_t>(v); }

}  // namespace wkalv
