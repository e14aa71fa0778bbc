/*
 * Puts the model into translated sentences. ViewDescription walks the atoms once to count
 * molecules by formula, then adds the selection and, through AtomText, the focused atom. Both
 * functions only read the model and keep nothing between calls, so the caller must ask again after
 * a change.
 */
#include "screen/view_text.h"

#include <QCoreApplication>
#include <QStringList>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bonding/bond_offers.h"
#include "model/display_model.h"
#include "model/formula.h"

namespace wkalv {
namespace {

QString Latin1(std::string_view s) {
  // The length is passed because a string_view need not end in a null character.
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

QString SymbolOf(const DisplayModel& model, int atom) {
  return Latin1(AtomSymbol(model.Atom(atom)));
}

}  // namespace

QString AtomText(const DisplayModel& model, int atom) {
  if (!model.InUse(atom)) return {};
  QStringList partners;
  for (int slot = 0; slot < kBondSlots; ++slot) {
    const int p = model.BondPartner(atom, slot);
    // Slots without a positive atom number, or naming an atom not in use, are skipped.
    if (p > 0 && model.InUse(p)) partners << SymbolOf(model, p) + QString::number(p);
  }
  if (partners.isEmpty())
    return QCoreApplication::translate("ViewText", "Atom %1: %2, not bonded")
        .arg(atom)
        .arg(SymbolOf(model, atom));
  // The number fills %1 first; the two texts then go in together, so a percent sign in one is not
  // taken for a marker.
  return QCoreApplication::translate("ViewText", "Atom %1: %2, bonded to %3")
      .arg(atom)
      .arg(SymbolOf(model, atom), partners.join(QStringLiteral(", ")));
}

QString ViewDescription(const DisplayModel& model, int focus_atom) {
  // Each molecule once by its formula, in the order of its first atom; atoms
  // in no group stand alone.
  std::vector<std::pair<std::string, int>> formulas;
  std::set<int> groups;
  int atoms = 0;
  // Atoms are numbered from 1 without gaps; the walk stops at the first number not in use.
  for (int i = 1; model.InUse(i); ++i) {
    ++atoms;
    const int group = model.Atom(i).group;
    // Group 0 skips the set, so each ungrouped atom counts by itself. Two waters in groups 1 and 2
    // with a lone Ar between them give "2 H2O, Ar" and 7 atoms.
    if (group != 0 && !groups.insert(group).second) continue;
    const std::string formula = HillFormula(GroupElements(model, i));
    // A search in the vector keeps the order of first appearance, which a map would sort away.
    auto it = std::find_if(formulas.begin(), formulas.end(),
                           [&](const auto& f) { return f.first == formula; });
    if (it == formulas.end()) {
      formulas.emplace_back(formula, 1);
    } else {
      ++it->second;
    }
  }
  if (atoms == 0)
    return QCoreApplication::translate("ViewText", "The view is empty. Press Insert to add atoms.");
  QStringList parts;
  for (const auto& [formula, count] : formulas)
    parts << (count == 1 ? Latin1(formula)
                         : QString::number(count) + QLatin1Char(' ') + Latin1(formula));
  QStringList sentences;
  sentences << QCoreApplication::translate("ViewText", "The model: %1.")
                   .arg(parts.join(QStringLiteral(", ")));
  sentences << (atoms == 1 ? QCoreApplication::translate("ViewText", "One atom.")
                           : QCoreApplication::translate("ViewText", "%1 atoms.").arg(atoms));
  const int selected = model.selected_atom();
  // With no valid selection the sentence is left out.
  if (model.InUse(selected)) {
    const int group = model.Atom(selected).group;
    const QString formula = Latin1(HillFormula(GroupElements(model, selected)));
    sentences << (group == 0 ? QCoreApplication::translate("ViewText", "Selected: atom %1, %2.")
                                   .arg(selected)
                                   .arg(formula)
                             : QCoreApplication::translate("ViewText",
                                                           "Selected: the molecule %1 of atom %2.")
                                   .arg(formula)
                                   .arg(selected));
  }
  // Put in front, so a screen reader says the focused atom first.
  if (model.InUse(focus_atom))
    sentences.prepend(QCoreApplication::translate("ViewText", "Keyboard focus: %1.")
                          .arg(AtomText(model, focus_atom)));
  return sentences.join(QLatin1Char(' '));
}

}  // namespace wkalv
