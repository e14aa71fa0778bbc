// Carries out and undoes bonds. Forming a bond moves the dropped atom (with
// its rigid group) onto the target lobe, turns it so that its own bonding lobe
// points back along the bond, joins the groups, records the bond in the
// orbital terms of the work file, reloads the model from it and logs the
// reaction with its energy. The work file stays the authority on bonds: the
// tables are only ever rebuilt from it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "bonding/bond_dialogs.h"
#include "bonding/bond_line.h"
#include "bonding/bond_offers.h"
#include "bonding/geometry.h"
#include "model/atom_access.h"
#include "ui/dialog.h"
#include "ui/ui.h"

namespace wkalv {

class DataFile;
class DisplayModel;
struct DocumentState;

// The information text holds at most this many characters.
inline constexpr size_t kInfoTextLimit = 511;

class BondBuilder : public AtomAccess {
 public:
  BondBuilder(DisplayModel& model, DataFile& data_file, Ui& ui, DocumentState& document);

  int16_t AtomCharge(int i) const override;
  double AtomMassKg(int i) const override;
  double AtomRadiusMetres(int i) const override;

  // Offers the bonds between moving atom `moving` and `target` (the pointer,
  // in projected view coordinates, picks the offer chosen in advance) and
  // carries out the chosen one. 1 when a bond was carried out, 0 when the
  // dialog gave nothing usable.
  virtual int16_t FormBond(int moving, int target, int pointer_x, int pointer_y);

  // The second half of FormBond, once the offer line is chosen: places the
  // moving atom of attempt(), joins the groups, rewrites the orbital terms,
  // reloads and logs the reaction. `was_bonded` is the moving atom's first
  // partner and `order` the order of the new bond, both taken before the
  // dialog. 1 when carried out, 0 when the text holds no bond.
  int16_t CarryOutChosenBond(std::string_view text, int was_bonded, int order);

  // Detaches `atom` from its first bond partner and puts it at the view point
  // (u, v). Bonds to further partners stay.
  void BreakBond(int atom, int u, int v);

  // Molecular formula of the atom's group, elements by rising
  // electronegativity (H4C, H2O); the atom's own symbol when it is in no group.
  std::string GroupFormula(int atom) const;

  // Runs the Atom Information Box for the atom.
  void ShowAtomInfo(int atom);
  // Told the number of an atom the Information Box deleted, after the reload
  // that moved the later atoms down by one.
  std::function<void(int atom)> on_atom_deleted;
  // Builds info_text for target_atom.
  const std::string& BuildInfoText();
  const std::string& info_text() const { return info_text_; }

  int16_t target_atom() const { return attempt_.target_atom; }
  int16_t moving_atom() const { return attempt_.moving_atom; }
  const BondAttempt& attempt() const { return attempt_; }
  BondAttempt& attempt() { return attempt_; }
  BondSelectionDialog& selection_dialog() { return selection_dialog_; }

  // The geometry of the last bond formed.
  const Vector3& target_position() const { return target_position_; }
  const Vector3& placement_point() const { return placement_point_; }
  const Vector3& target_lobe() const { return target_lobe_; }
  const Vector3& moving_lobe() const { return moving_lobe_; }

 private:
  // The information box acts on the builder's state: it shows target_atom and
  // can delete it.
  class AtomInfoDialog : public DialogObject {
   public:
    explicit AtomInfoDialog(BondBuilder& builder) : builder_(builder) {}
    void OnInitDialog(Controls& dlg) override;
    void OnCommand(int id, int code, Controls& dlg) override;

   private:
    BondBuilder& builder_;
  };

  // The steps of FormBond. The attempt names the two atoms and the pointer;
  // the dialog's text is the chosen line.
  void BeginAttempt(int moving, int target, int pointer_x, int pointer_y);
  void ChooseOffer();
  // The lobe directions of the chosen orbitals, or the free sides.
  void AimLobes(const ChosenBond& chosen);
  // Puts the moving atom, or its whole group, onto the placement point.
  void PlaceMovingAtom(int was_bonded, bool hydrogen);
  // The reaction line up to its arrow.
  std::string ReactionStart(int was_bonded, int order) const;
  // Joins the groups and writes the bond into the work file.
  void RecordBond(const ChosenBond& chosen);

  // Direction away from the atom's bond partners: the negated sum of the unit
  // vectors to them, divided by their number when `average` is set.
  Vector3 FreeSide(int atom, bool average) const;
  // Turns and moves the moving atom's group onto the placement point and
  // joins it to the target's group.
  void MoveGroupOntoTarget(int a, int b, bool hydrogen);
  void DeleteTargetAtom();
  void Reload();

  DataFile& data_file_;
  Ui& ui_;
  DocumentState& document_;
  CursorSet cursors_;
  BondAttempt attempt_;
  BondSelectionDialog selection_dialog_;
  AtomInfoDialog info_dialog_;

  std::string info_text_;
  Vector3 target_position_;
  Vector3 placement_point_;
  Vector3 target_lobe_;
  Vector3 moving_lobe_;
  // The unsaved flag before the attempt set it.
  bool modified_before_attempt_ = false;
  float target_theta_ = 0, target_phi_ = 0;
  float moving_theta_ = 0, moving_phi_ = 0;
};

}  // namespace wkalv
