// The model as words, for those who cannot see the 3-D view: what the view's
// description says and how one atom reads under the keyboard focus.
#pragma once

#include <QString>

namespace wkalv {

class DisplayModel;

// "Atom 3: H, bonded to O1"; empty for an atom not in use.
QString AtomText(const DisplayModel& model, int atom);

// The molecules by formula, the atom count, the selection and the focused
// atom (0 for none), a sentence each.
QString ViewDescription(const DisplayModel& model, int focus_atom);

}  // namespace wkalv
