// What a file leaves out and the program works out for itself, on RDKit's
// molecule (this header is for the folder's own sources): bonds from the
// distances of a file that gives none, bond orders from the atoms' valences
// where every hydrogen is there, coordinates where the embedding finds none,
// and the separate pieces of a salt set apart.
#pragma once

#include <GraphMol/RWMol.h>

#include <string>

namespace wkalv {

// Single bonds between atoms closer than their covalent radii allow (plus a
// tolerance), for a file of coordinates alone. Metals of groups 1 and 2 are
// left unbonded: in such files they are ions.
void BondByDistance(RDKit::RWMol& mol);

// Raises single bonds to double and triple ones until each atom has the
// valence its element and charge want, the hydrogens being all there.
// Atoms whose valence could not be filled stay as they are.
void AssignBondOrders(RDKit::RWMol& mol);

// Coordinates built outward from each piece's first atom, every atom's
// neighbours at the directions its bonds and lone pairs take (linear to
// octahedral), at covalent bond lengths; for what distance geometry cannot
// embed (SF6). Rings are closed only as far as the tree allows.
void BuildTreeCoordinates(RDKit::RWMol& mol);

// The same tree for a molecule without rings, each bond's torsion anti (an
// extended chain: no atom comes near another) and every stereocentre and
// double bond as the molecule has it; for large chains, where distance
// geometry takes seconds. False, the molecule untouched, where it has rings
// or its stereochemistry cannot be built so.
bool BuildChainCoordinates(RDKit::RWMol& mol);

// Whether an atom has more than four electron domains, bonds and lone pairs
// (SF6, PCl5, XeF4, BrF3): shapes the tree builds as they are, which
// distance geometry and the force fields do not know.
bool HasExpandedOctet(const RDKit::ROMol& mol);
bool HasRings(const RDKit::ROMol& mol);

// Moves the molecule's separate pieces (the ions of a salt) apart along x,
// `gap` ångström between their boxes.
void SpreadFragments(RDKit::RWMol& mol, double gap);

}  // namespace wkalv
