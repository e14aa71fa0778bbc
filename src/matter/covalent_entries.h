// Entries of the Periodic Table beyond the element tables' lists, built by
// the same construction: charged atoms that bond covalently, each with the
// electrons of its charge (N+ and B- bond as C does, O+ as N, O- and N2- as
// F, C- as N, S+ as P, S2+ as Si), and the hybrids with one electron in each
// lobe that atoms of the third period and below need for five or six bonds
// (sp3d: PCl5, SF4, ClF3, XeF2, AsF5; sp3d2h: SF6, XeF4, BrF5, SeF6), with
// sp and sp2 where the element tables give none.
#pragma once

#include <string>
#include <string_view>

#include "matter/orbital_construction.h"

namespace wkalv {

// The charges an element's atom may carry while bonded ("1,-1,"), those the
// ion list does not have already; empty for elements outside the p block.
std::string CovalentIonList(int element);

// Whether the charge is one of CovalentIonList's for the element.
bool IsCovalentIon(int element, int charge);

// The promoted hybrids an element may take ("sp3d,sp3d2h,"); empty for most.
std::string PromotedHybridList(int element);

// What the dialog's Hybrids and Ions lists offer: the element table's
// entries, then the ones above.
std::string PeriodicTableHybrids(int element);
std::string PeriodicTableIons(int element);

// Outer electrons of a main-group element (6 for S); 0 for the others.
int OuterElectrons(int element);

// Whether the element's promoted hybrids take its outer shell's empty d
// orbitals in place of the filled inner ones the element tables give it
// (As to I, Kr and Xe): the inner ones are then the core, as S's 2p are.
bool PromotesIntoOuterD(int element);
// The electrons of those inner d orbitals; 0 for the other elements.
int InnerDElectrons(int element);
// Gives the slots the outer shell's empty d orbitals in place of the inner
// filled ones, for such an element; leaves them as they are for the others.
void TakeOuterD(ConstructionSlots& slots, int element);
// Whether the orbital is a lobe of a promoted hybrid ("sp3d~", "sp3d2h:").
bool IsPromotedLobe(std::string_view orbital);

}  // namespace wkalv
