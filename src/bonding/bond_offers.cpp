#include "bonding/bond_offers.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "bonding/bond_line.h"
#include "bonding/geometry.h"
#include "model/display_model.h"
#include "model/element_tables.h"
#include "ui/controls.h"

namespace wkalv {
namespace {

constexpr int32_t kNoDistance = 10000000;

bool Has(std::string_view s, std::string_view part) {
  return s.find(part) != std::string_view::npos;
}

bool Free(const BondOrbital& o) { return o.state == kFreeState; }

// Truncates toward zero; values no integer can hold give 0.
int64_t Truncate(double v) {
  if (!std::isfinite(v) || std::fabs(v) > 1e15) return 0;
  return static_cast<int64_t>(v);
}

enum class OfferKind { kNone, kSigma, kIonic };

OfferKind StandardKind(const BondOrbital& m, const BondOrbital& t) {
  OfferKind kind = OfferKind::kNone;
  const bool both_free = Free(m) && Free(t);
  if (m.electrons == 1 && t.electrons == 1 && both_free && !Has(m.orbital, "+") &&
      !Has(m.orbital, "-") && !Has(t.orbital, "+") && !Has(t.orbital, "-"))
    kind = OfferKind::kSigma;
  // Ions pair by charge alone; their electron counts say nothing here.
  if (both_free && Has(m.orbital, "+") && Has(t.orbital, "-")) kind = OfferKind::kIonic;
  if (both_free && Has(m.orbital, "-") && Has(t.orbital, "+")) kind = OfferKind::kIonic;
  return kind;
}

bool SharesAxis(std::string_view m, std::string_view t) {
  for (std::string_view axis : {"x", "y", "z"}) {
    if (Has(m, axis) && Has(t, axis)) return true;
  }
  return false;
}

int AddLine(Controls& dlg, int list_id, std::string& text, std::string line) {
  text = std::move(line);
  return dlg.ListAdd(list_id, text);
}

// Squared distance in the view from the pointer to the tip of the target lobe.
int64_t PointerDistance(const BondAttempt& attempt, const DisplayModel& model,
                        std::string_view lobe, bool oriented) {
  const AtomRecord& t = model.Atom(attempt.target_atom);
  const Orientation frame{t.orient_a, t.orient_b, t.orient_c};
  const Vector3 d = LobeWorldDirection(lobe, oriented, frame);
  const double tip_x = static_cast<double>(Truncate(t.pos_x + t.radius_x * d.x));
  const double tip_y = static_cast<double>(Truncate(t.pos_y + t.radius_x * d.y));
  const double tip_z = static_cast<double>(Truncate(t.pos_z + t.radius_x * d.z));
  const int64_t h = Truncate(model.ProjectX(tip_x, tip_z));
  const int64_t v = Truncate(model.ProjectY(tip_y, tip_z));
  const int64_t dx = attempt.pointer_x - h;
  const int64_t dy = attempt.pointer_y - v;
  return dx * dx + dy * dy;
}

}  // namespace

std::string_view AtomSymbol(const AtomRecord& atom) {
  size_t n = 0;
  while (n < sizeof atom.symbol && atom.symbol[n] != '\0') ++n;
  return {atom.symbol, n};
}

namespace {

// The target's lobes point along its frame once it is bonded and turned.
bool TargetIsOriented(const BondAttempt& attempt, const DisplayModel& model) {
  const AtomRecord& target = model.Atom(attempt.target_atom);
  return !IsUnoriented({target.orient_a, target.orient_b, target.orient_c}) &&
         model.IsBonded(attempt.target_atom);
}

// The line chosen in advance among the sigma and ionic offers: the one whose
// target lobe tip lies nearest the pointer, unless a ring rule forces one.
class Preselection {
 public:
  void Consider(int line, std::string_view mo, std::string_view to, int64_t pointer_distance) {
    // Lobes marked ~ or : are never chosen by where the pointer is.
    if (pointer_distance < best_ && to.find_first_of("'`\"^+") != std::string_view::npos)
      Choose(line, pointer_distance);
    // Ring closures: the lobes that close a ring win whatever the pointer says.
    if (Has(mo, "_") || Has(to, "sp2") || (Has(mo, "sp2") && Has(to, "_"))) {
      if (Has(mo, "'") && Has(to, "`")) Choose(line, 0);
      if (Has(mo, "`") && Has(to, "'") && best_ != 0) Choose(line, 0);
    }
    if (Has(mo, "sp2_5") && Has(to, "sp2") && !Has(to, "_")) Choose(line, 0);
  }
  int line() const { return line_; }

 private:
  void Choose(int line, int64_t distance) {
    best_ = distance;
    line_ = line;
  }
  int64_t best_ = kNoDistance;
  int line_ = 0;
};

// The sigma and ionic offers, each pair of filled slots in order; returns the
// pre-selected line, which is also the list's selection.
int AddStandardOffers(Controls& dlg, int list_id, std::string& text, const BondAttempt& attempt,
                      const DisplayModel& model) {
  const bool oriented = TargetIsOriented(attempt, model);
  Preselection preselection;
  int next = 0;
  for (const BondOrbital& m : attempt.moving_orbitals) {
    for (const BondOrbital& t : attempt.target_orbitals) {
      if (m.orbital.empty() || t.orbital.empty()) continue;
      const OfferKind kind = StandardKind(m, t);
      if (kind != OfferKind::kNone) {
        AddLine(dlg, list_id, text,
                kind == OfferKind::kSigma ? SigmaOfferLine(m, t) : IonicOfferLine(m, t));
        preselection.Consider(next, m.orbital, t.orbital,
                              PointerDistance(attempt, model, t.orbital, oriented));
        ++next;
      }
      dlg.ListSetSelection(list_id, preselection.line());
    }
  }
  return preselection.line();
}

// Two single electrons in free p orbitals along the same axis.
void AddPiOffers(Controls& dlg, int list_id, std::string& text, const BondAttempt& attempt) {
  for (const BondOrbital& m : attempt.moving_orbitals) {
    for (const BondOrbital& t : attempt.target_orbitals) {
      if (m.orbital.empty() || t.orbital.empty()) continue;
      if (m.electrons == 1 && t.electrons == 1 && Free(m) && Free(t) && Has(m.orbital, "p") &&
          Has(t.orbital, "p") && SharesAxis(m.orbital, t.orbital))
        AddLine(dlg, list_id, text, PiOfferLine(m, t));
    }
  }
}

// A hydrogen target bonded to a more electronegative atom offers a hydrogen
// bond, which then is the visible selection.
void AddHydrogenOffers(Controls& dlg, int list_id, std::string& text, const BondAttempt& attempt,
                       const DisplayModel& model) {
  const BondOrbital& h = attempt.target_orbitals[0];
  if (ElementNumber(h.symbol) != 1) return;  // deuterium as well
  for (const BondOrbital& t : attempt.target_orbitals) {
    if (t.partner <= 0 || t.partner >= kMaxAtoms) continue;
    const std::string_view x = AtomSymbol(model.Atom(t.partner));
    if (Electronegativity(x) > Electronegativity("H")) {
      AddLine(dlg, list_id, text,
              HydrogenOfferLine(x, h.symbol, attempt.moving_orbitals[0].symbol));
      dlg.ListSetSelection(list_id, 0);
    }
  }
}

}  // namespace

int FillBondOffers(Controls& dlg, int list_id, std::string& text, const BondAttempt& attempt,
                   const DisplayModel& model) {
  const int preselected = AddStandardOffers(dlg, list_id, text, attempt, model);
  AddPiOffers(dlg, list_id, text, attempt);
  AddHydrogenOffers(dlg, list_id, text, attempt, model);
  return preselected;
}

void AddAntiBondOffers(Controls& dlg, int list_id, std::string& text, const BondAttempt& attempt) {
  for (const BondOrbital& m : attempt.moving_orbitals) {
    for (const BondOrbital& t : attempt.target_orbitals) {
      if (m.orbital.empty() || t.orbital.empty()) continue;
      const bool one_and_two =
          (m.electrons == 1 && t.electrons == 2) || (m.electrons == 2 && t.electrons == 1);
      if (one_and_two && Free(m) && Free(t)) AddLine(dlg, list_id, text, AntiBondOfferLine(m, t));
    }
  }
  dlg.ListSetSelection(list_id, 0);
}

void AddDativeOffers(Controls& dlg, int list_id, std::string& text, const BondAttempt& attempt) {
  const auto has_d_orbital = [](std::string_view o) {
    for (std::string_view d : {"d(a)", "d(b)", "d(c)", "d(d)", "d(e)"}) {
      if (Has(o, d)) return true;
    }
    return false;
  };
  const auto& moving = attempt.moving_orbitals;
  const auto& targets = attempt.target_orbitals;
  for (int i = 0; i < kOrbitalSlots; ++i) {
    const BondOrbital& m = moving[i];
    for (int j = 0; j < kOrbitalSlots; ++j) {
      const BondOrbital& t = targets[j];
      if (m.orbital.empty() || t.orbital.empty()) continue;
      const bool both_free = Free(m) && Free(t);
      const bool no_d = !has_d_orbital(m.orbital) && !has_d_orbital(t.orbital);
      if (m.electrons == 0 && t.electrons == 2 && both_free && no_d)
        AddLine(dlg, list_id, text, SigmaOfferLine(m, t));
      if (m.electrons == 2 && t.electrons == 0 && both_free && no_d)
        AddLine(dlg, list_id, text, SigmaOfferLine(m, t));
      // The pair is the last other single electron of the moving atom; the
      // slot number of the target orbital is left out as well.
      int paired = -1;
      for (int k = 0; k < kOrbitalSlots; ++k) {
        if (moving[k].electrons == 1 && k != i && k != j) paired = k;
      }
      const auto plain = [](std::string_view o) {
        return o.find_first_of("+-d") == std::string_view::npos;
      };
      if (m.electrons == 1 && t.electrons == 2 && both_free && plain(m.orbital) &&
          plain(t.orbital) && paired >= 0) {
        AddLine(dlg, list_id, text, PairedDativeOfferLine(m, t, moving[paired]));
        dlg.ListSetSelection(list_id, 0);
      }
    }
  }
  dlg.ListSetSelection(list_id, 0);
}

bool HasStandardOffers(const BondAttempt& attempt, const DisplayModel& model) {
  // The tests of FillBondOffers that add a line, without building one.
  for (const BondOrbital& m : attempt.moving_orbitals) {
    if (m.orbital.empty()) continue;
    for (const BondOrbital& t : attempt.target_orbitals) {
      if (t.orbital.empty()) continue;
      if (StandardKind(m, t) != OfferKind::kNone) return true;
      if (m.electrons == 1 && t.electrons == 1 && Free(m) && Free(t) && Has(m.orbital, "p") &&
          Has(t.orbital, "p") && SharesAxis(m.orbital, t.orbital))
        return true;
    }
  }
  if (ElementNumber(attempt.target_orbitals[0].symbol) != 1) return false;
  for (const BondOrbital& t : attempt.target_orbitals) {
    if (t.partner <= 0 || t.partner >= kMaxAtoms) continue;
    if (Electronegativity(AtomSymbol(model.Atom(t.partner))) > Electronegativity("H")) return true;
  }
  return false;
}

}  // namespace wkalv
