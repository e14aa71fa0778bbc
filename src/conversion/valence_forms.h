// Two spellings of one molecule. Files and RDKit write sulfones, sulfoxides,
// phosphates and perchlorates with more bonds on the middle atom than its
// octet holds (S(=O)(=O)); the orbital model builds them in the
// charge-separated form, each such double bond a single bond between a
// cation and an O- (S2+ with four sigma bonds is built as Si is). Export
// writes the usual form again, so a molecule round-trips unchanged.
#pragma once

#include "interchange/molecule.h"

namespace wkalv {

// Each atom with more bonds than its charge's octet allows gives up double
// bonds to terminal O, S or N neighbours, taking +1 for each and leaving -1
// on the neighbour.
Molecule SeparateCharges(const Molecule& molecule);

// The reverse for atoms of the third period and below (P, S, Cl, Se, ...):
// a cation bonded to a terminal anion of O or S gets its double bond back.
// Nitrogen keeps its charges (a nitro group is written N+ and O-).
Molecule JoinCharges(const Molecule& molecule);

}  // namespace wkalv
