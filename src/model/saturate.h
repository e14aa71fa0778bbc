// Truncation toward zero into a narrower integer that cannot overflow: values
// beyond the target range saturate and NaN gives 0. File readers, the
// dynamics and the view motion all narrow doubles into 16-bit fields this way.
#pragma once

#include <cmath>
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

}  // namespace wkalv
