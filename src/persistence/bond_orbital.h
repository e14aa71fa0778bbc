// One orbital of an atom as its orbital term in the work file states it.
// Bonding reads nine of them per atom and decides from them which bonds the
// two atoms allow.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/element_tables.h"  // kOrbitalSlots: nine per atom, as the element table has

namespace wkalv {

// Texts of a slot are cut to this many characters when read.
inline constexpr size_t kOrbitalTextLimit = 7;
// The one-byte state text a bond writes on both of its orbitals.
inline constexpr char kBondedMark = '\xE5';
// The state text of an orbital that is not bonded.
inline constexpr std::string_view kFreeState = "no";

struct BondOrbital {
  std::string symbol;   // element symbol of the atom, the same in every slot
  std::string orbital;  // orbital or lobe name; empty: the slot is not filled
  int16_t electrons = 0;
  std::string state;  // kFreeState while free; any other text means bonded
  int16_t partner = 0;
};

using OrbitalSlots = std::array<BondOrbital, kOrbitalSlots>;

}  // namespace wkalv
