#include "matter/covalent_entries.h"

#include <algorithm>
#include <sstream>
#include <string_view>
#include <vector>

#include "matter/orbital_construction.h"
#include "model/element_tables.h"

namespace wkalv {
namespace {

// Groups 13 to 17 of the periods 2 to 6, by element number: the noble
// gases' d orbitals are filled ones in the element tables, so they take none.
bool InPBlock(int e) {
  return (e >= 5 && e <= 9) || (e >= 13 && e <= 17) || (e >= 31 && e <= 35) ||
         (e >= 49 && e <= 53) || (e >= 81 && e <= 85);
}

int Period(int e) { return e <= 10 ? 2 : e <= 18 ? 3 : e <= 36 ? 4 : e <= 54 ? 5 : 6; }

std::vector<std::string> Items(const std::string& list) {
  std::vector<std::string> out;
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ',');)
    if (!item.empty()) out.push_back(item);
  return out;
}

// The element's valence d orbitals are all empty, free to take part in lobes.
bool EmptyD(int e) {
  bool any = false;
  for (int k = 0; k < kConstructionSlots; ++k) {
    const std::string name = OrbitalName(e, k);
    if (name.find("d(") == std::string::npos) continue;
    any = true;
    if (OrbitalElectrons(e, k) != 0) return false;
  }
  return any;
}

bool IsNobleGas(int e) { return e == 18 || e == 36 || e == 54 || e == 86; }

// The element tables give the element its filled inner d orbitals ((n-1)d10).
bool FilledInnerD(int e) {
  bool any = false;
  for (int k = 0; k < kConstructionSlots; ++k) {
    if (OrbitalName(e, k).find("d(") == std::string::npos) continue;
    any = true;
    if (OrbitalElectrons(e, k) != 2) return false;
  }
  return any;
}

// Electrons of the s and p orbitals.
int SpElectrons(int e) {
  int n = 0;
  for (int k = 0; k < kConstructionSlots; ++k)
    if (OrbitalName(e, k).find("d(") == std::string::npos) n += OrbitalElectrons(e, k);
  return n;
}

}  // namespace

bool PromotesIntoOuterD(int e) {
  // Five electrons and more: enough to bond five or six times (As on).
  return (InPBlock(e) || IsNobleGas(e)) && Period(e) >= 4 && FilledInnerD(e) && SpElectrons(e) >= 5;
}

bool IsPromotedLobe(std::string_view orbital) {
  // A lobe is its hybrid's name and one suffix character.
  if (orbital.size() < 2) return false;
  const std::string_view hybrid = orbital.substr(0, orbital.size() - 1);
  return hybrid == "sp3d" || hybrid == "sp3d2h";
}

int InnerDElectrons(int e) {
  if (!PromotesIntoOuterD(e)) return 0;
  int n = 0;
  for (int k = 0; k < kConstructionSlots; ++k)
    if (OrbitalName(e, k).find("d(") != std::string::npos) n += OrbitalElectrons(e, k);
  return n;
}

void TakeOuterD(ConstructionSlots& slots, int e) {
  if (!PromotesIntoOuterD(e)) return;
  // The shell of the s orbital ("5s": 5) is the one whose d orbitals are empty.
  const std::string shell = OrbitalName(e, 0).substr(0, OrbitalName(e, 0).find('s'));
  for (OrbitalSlot& slot : slots) {
    const size_t d = slot.name.find("d(");
    if (d == std::string::npos || d == 0) continue;
    slot.name = shell + slot.name.substr(d);
    slot.electrons = 0;
  }
}

int OuterElectrons(int e) {
  if (!InPBlock(e)) return 0;
  int n = 0;
  for (int k = 0; k < kConstructionSlots; ++k) {
    const std::string name = OrbitalName(e, k);
    if (name.find("d(") == std::string::npos) n += OrbitalElectrons(e, k);
  }
  return n;
}

std::string CovalentIonList(int e) {
  const int outer = OuterElectrons(e);
  if (outer == 0) return {};
  const std::vector<std::string> have = Items(IonList(e));
  std::string out;
  for (int q : {1, -1, -2, 2, 3}) {
    const int left = outer - q;
    if (left < 1 || left > 7) continue;
    // N2- bonds as F; the more negative ions of heavier elements are ionic only.
    if (q == -2 && outer != 5) continue;
    // S2+ and Cl3+ are the middle atoms of sulfones and perchlorates.
    if (q >= 2 && Period(e) < 3) continue;
    const std::string item = std::to_string(q);
    if (std::find(have.begin(), have.end(), item) == have.end()) out += item + ",";
  }
  return out;
}

bool IsCovalentIon(int e, int charge) {
  const std::vector<std::string> items = Items(CovalentIonList(e));
  return std::find(items.begin(), items.end(), std::to_string(charge)) != items.end();
}

std::string PromotedHybridList(int e) {
  // Five or six lobes from s, p and empty d orbitals, for atoms with enough
  // electrons to bond that often: P, S, Cl (and Si for SiF6 2-); from the
  // fourth period on (As to I, Kr, Xe) the outer shell's empty d orbitals,
  // the filled inner ones staying the core.
  const bool empty_d = InPBlock(e) && Period(e) >= 3 && EmptyD(e) && OuterElectrons(e) >= 4;
  if (!empty_d && !PromotesIntoOuterD(e)) return {};
  // The charge-separated middle atoms bond as the element before them does:
  // S2+ of SO3 takes sp2 as Si would.
  std::string out;
  const std::vector<std::string> have = Items(HybridList(e));
  for (const char* h : {"sp", "sp2"})
    if (std::find(have.begin(), have.end(), h) == have.end()) out += std::string(h) + ",";
  return out + "sp3d,sp3d2h,";
}

std::string PeriodicTableHybrids(int e) {
  std::string list = HybridList(e);
  const std::string more = PromotedHybridList(e);
  if (more.empty()) return list;
  return list.rfind("No ", 0) == 0 ? more : list + more;
}

std::string PeriodicTableIons(int e) {
  std::string list = IonList(e);
  const std::string more = CovalentIonList(e);
  if (more.empty()) return list;
  return list.rfind("No ", 0) == 0 ? list + "," + more : list + more;
}

}  // namespace wkalv
