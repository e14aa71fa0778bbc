// FormBond the long way, as the reference for the program's: every attempt
// reads both atoms' orbitals from the work file piece by piece and runs the
// bond selection dialog through the window system, as if it were shown. The
// second half, once the line is chosen, is the builder's own.
#pragma once

#include <cstdint>
#include <string>

#include "bonding/bond_builder.h"
#include "bonding/bond_dialogs.h"
#include "persistence/data_file.h"
#include "storage/text_stream.h"
#include "workbench/workbench.h"

namespace wkalv::test {

// The work file read through, piece by piece.
inline void PlainReadOrbitals(DataFile& data_file, int a, int b, OrbitalSlots& slots_a,
                              OrbitalSlots& slots_b) {
  TextReader in(data_file.CurrentWorkPath());
  if (in.is_open()) data_file.ReadOrbitals(in, a, b, slots_a, slots_b);
}

inline int16_t PlainFormBond(Workbench& wb, int a, int b, int pointer_x, int pointer_y) {
  DisplayModel& model = wb.model();
  BondBuilder& builder = wb.bond_builder();
  if (a == b || !model.InUse(a) || !model.InUse(b)) return 0;
  wb.document().modified = true;
  BondAttempt& attempt = builder.attempt();
  attempt.target_atom = static_cast<int16_t>(b);
  attempt.moving_atom = static_cast<int16_t>(a);
  attempt.pointer_x = static_cast<int16_t>(pointer_x);
  attempt.pointer_y = static_cast<int16_t>(pointer_y);
  CursorSet cursors(wb.ui());
  cursors.ShowWaitCursor();
  const int was_bonded = model.BondPartner(a, 0);
  const int order = model.BondOrder(b, a) + 1;
  attempt.ClearOrbitals();
  PlainReadOrbitals(wb.data_file(), a, b, attempt.moving_orbitals, attempt.target_orbitals);
  cursors.RestoreCursor();
  wb.ui().RunModal(builder.selection_dialog(), BondSelectionTemplate(), Window::kDisplay);
  cursors.ShowWaitCursor();
  return builder.CarryOutChosenBond(builder.selection_dialog().text, was_bonded, order);
}

}  // namespace wkalv::test
