// The texts of bond offers. The selection list shows them, and FormBond reads
// the bond kind and the orbital names back out of the chosen one, so the two
// sides meet only through these builders and ParseChosenBond.
#pragma once

#include <string>
#include <string_view>

#include "persistence/bond_orbital.h"

namespace wkalv {

inline constexpr std::string_view kHydrogenBondPrefix = "hydrogen bond";

// M.symbol{M.orbital} and T.symbol{T.orbital}
std::string OfferTail(const BondOrbital& m, const BondOrbital& t);

std::string SigmaOfferLine(const BondOrbital& m, const BondOrbital& t);
std::string IonicOfferLine(const BondOrbital& m, const BondOrbital& t);
std::string PiOfferLine(const BondOrbital& m, const BondOrbital& t);
// Written without the blank after "bond", which tells it apart on screen.
std::string AntiBondOfferLine(const BondOrbital& m, const BondOrbital& t);
// `p` is the moving atom's orbital that becomes a lone pair.
std::string PairedDativeOfferLine(const BondOrbital& m, const BondOrbital& t, const BondOrbital& p);
// X-H-M: the atom X holding the target hydrogen, the hydrogen, the moving atom.
std::string HydrogenOfferLine(std::string_view x, std::string_view h, std::string_view m);

// The part of an orbital name by which orbital terms are matched: from its
// first character among _ + - s p d, at most seven characters; empty when the
// name has none of them.
std::string OrbitalKey(std::string_view name);

struct ChosenBond {
  bool valid = false;     // false: nothing to carry out
  bool hydrogen = false;  // moves and groups only, no orbital changes
  std::string moving_orbital;
  std::string target_orbital;
  std::string extra;  // becomes a lone pair of the moving atom; empty if none
};

// Reads the first bond of a chosen text. Only the first one counts: after a
// close through the system menu the text may hold several lines run together.
ChosenBond ParseChosenBond(std::string_view text);

}  // namespace wkalv
