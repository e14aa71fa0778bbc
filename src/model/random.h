// The program's pseudo-random generator: a 32-bit linear congruential
// generator that starts at 1 and is never reseeded, so every run of the
// program draws the same sequence.
#pragma once

#include <cstdint>

namespace wkalv {

class Random {
 public:
  // 0..32767: bits 16..30 of the next state.
  int Next() {
    state_ = state_ * 22695477u + 1u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }
  // 0..n-1 for n in 1..32768. The product is taken in 64 bits so that no n
  // can overflow it; for the n the program uses it equals the 32-bit one.
  int16_t RandomBelow(int n) {
    return static_cast<int16_t>(static_cast<int64_t>(Next()) * n / 32768);
  }

  uint32_t state() const { return state_; }
  void set_state(uint32_t s) { state_ = s; }

 private:
  uint32_t state_ = 1;
};

}  // namespace wkalv
