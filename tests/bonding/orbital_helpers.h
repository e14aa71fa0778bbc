// A BondOrbital written the way the tests read it: symbol, name, electrons,
// and optionally its state and partner.
#pragma once

#include <string>
#include <utility>

#include "persistence/bond_orbital.h"

namespace wkalv::test {

inline BondOrbital Orb(std::string symbol, std::string name, int electrons,
                       std::string state = "no", int partner = 0) {
  BondOrbital o;
  o.symbol = std::move(symbol);
  o.orbital = std::move(name);
  o.electrons = static_cast<int16_t>(electrons);
  o.state = std::move(state);
  o.partner = static_cast<int16_t>(partner);
  return o;
}

}  // namespace wkalv::test
