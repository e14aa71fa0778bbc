// The one model object: the atom, bond and group-velocity tables, the
// model-wide quantities, the view and selection fields, and the view
// projection that painting, the mouse and bonding share.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/atom_access.h"
#include "model/atom_table.h"
#include "model/random.h"

namespace wkalv {

class Ui;

// What a change that failed half-way gives back: the tables and every model
// field, with what the model itself shows on the panels (the symbols of the
// colour panel and the rotation choice that a clear resets).
struct ModelSnapshot {
  AtomTable atoms;
  BondTable bonds;
  GroupVelocityTable group_velocities;
  int16_t next_atom;
  double total_mass, view_size, time_step, temperature;
  int16_t view_dir, selected_group, selected_atom, previous_selected_atom;
  int16_t bound_left, bound_right, bound_top, bound_bottom;
  int16_t group_center_x, group_center_y, group_center_z;
  int16_t draw_order[kMaxAtoms + 1];
  std::vector<std::string> symbols;
  int symbol_selection;
  int rotation;
};

// What a new atom record takes from its location: position, radii, frame,
// colour and group.
struct AtomPlacement {
  int16_t pos_x = 0, pos_y = 0, pos_z = 0;
  int16_t radius_x = 0, radius_y = 0, radius_z = 0;
  double orient_a = 0, orient_b = 0, orient_c = 0;
  int16_t color = 0;
  int16_t group = 0;
};

// Angstroms per position unit at a view size. Loading divides the file's
// values by the view size, so positions and radii are rescaled whenever it
// changes; a file radius is in angstroms (radius times view size times 1e6),
// and every length shown or exported goes through this one factor.
inline double AngstromsPerUnit(double view_size) { return view_size * 1e6; }

class DisplayModel : public AtomAccess {
 public:
  explicit DisplayModel(Ui& ui);

  Ui& ui() { return ui_; }

  // Hooks into the layers above, wired by the workbench:
  // the minimiser resets on every clear and rebuilds its bond list on a move;
  // SetViewSize reloads the current work file; the colour bars follow each
  // load, which may have given the listed symbols other colours.
  std::function<void()> on_clear;
  std::function<void()> on_bonds_changed;
  std::function<void()> reload_work_file;
  std::function<void()> on_loaded;

  // --- tables -------------------------------------------------------------
  AtomRecord& Atom(int i) { return atoms_[static_cast<size_t>(i)]; }
  const AtomRecord& Atom(int i) const { return atoms_[static_cast<size_t>(i)]; }
  bool InUse(int i) const { return i > 0 && i < kMaxAtoms && atoms_[i].radius_x > 0; }
  // Number of atoms a walk visits: records 1..n are in use, n+1 is not.
  int AtomCount() const;
  AtomTable& atoms() { return atoms_; }
  const AtomTable& atoms() const { return atoms_; }
  BondTable& bonds() { return bonds_; }
  const BondTable& bonds() const { return bonds_; }
  GroupVelocity& Group(int g) { return group_velocities_[static_cast<size_t>(g)]; }
  GroupVelocityTable& group_velocities() { return group_velocities_; }
  // The one generator of the run, shared by the dynamics, bonding and the minimiser.
  Random& random() { return random_; }

  // --- operations on atoms --------------------------------------------------
  // Puts atom `i` in use with the placement's values; outside 1..511 it
  // shows the too-many-atoms message instead.
  void AddAtom(int i, const AtomPlacement& p);
  // `n` atoms that found no room, refused as AddAtom refuses one outside the
  // table: counted by the open batch, else announced now.
  void RefuseAtoms(int n);
  void ClearModel();
  void AdvanceNextAtom();
  // While a batch is open, atoms refused for want of room are counted, not
  // announced one by one: the outermost batch ends with one message saying
  // how many were left out (the most that one load of it refused, since a
  // command may load the same file twice). Batches nest.
  class AtomBatch {
   public:
    explicit AtomBatch(DisplayModel& model);
    ~AtomBatch();
    AtomBatch(const AtomBatch&) = delete;
    AtomBatch& operator=(const AtomBatch&) = delete;

   private:
    DisplayModel& model_;
    int outer_refused_;
  };
  void TakeSnapshot(ModelSnapshot& s) const;
  void RestoreSnapshot(const ModelSnapshot& s);
  void SetViewSize(double metres);
  void SetSymbol(int i, std::string_view text);
  void SetMassFromSymbol(int i, std::string_view symbol);
  void SetBondAngleFromOrbital(int i, std::string_view orbital_name);
  void SetChargeFromOrbital(int i, std::string_view orbital_name);
  // An ion's charge as its location line gives it (atoms without orbitals).
  void SetCharge(int i, int16_t charge) { atoms_[i].charge = charge; }
  void AddBondPartner(int i, int partner);
  int16_t BondPartner(int i, int slot) const { return bonds_[i][slot].partner; }
  int16_t BondOrder(int i, int partner) const;
  bool IsBonded(int i) const { return bonds_[i][0].partner != 0; }
  int16_t NextGroupId() const;
  void ApplyElementColors();
  void SetColorForSymbol(std::string_view symbol, int16_t color);
  int16_t ColorOfSymbol(std::string_view symbol) const;
  // total_mass = the sum of the real masses of the atoms in use (after a load,
  // when the masses are known).
  void RecomputeTotalMass();
  // For a loader that has the same sum at hand.
  void set_total_mass(double kg) { total_mass_ = kg; }

  int16_t AtomCharge(int i) const override { return atoms_[i].charge; }

  // --- model fields -----------------------------------------------------------
  int16_t next_atom() const { return next_atom_; }
  double total_mass() const { return total_mass_; }
  double view_size() const { return view_size_; }
  double angstroms_per_unit() const { return AngstromsPerUnit(view_size_); }
  double time_step() const { return time_step_; }
  void set_time_step(double s) { time_step_ = s; }
  double temperature() const { return temperature_; }
  void set_temperature(double k) { temperature_ = k; }

  int16_t view_dir() const { return view_dir_; }
  void set_view_dir(int16_t v) { view_dir_ = v; }
  int16_t selected_group() const { return selected_group_; }
  void set_selected_group(int16_t g) { selected_group_ = g; }
  int16_t selected_atom() const { return selected_atom_; }
  void set_selected_atom(int16_t i) { selected_atom_ = i; }
  int16_t previous_selected_atom() const { return previous_selected_atom_; }
  void set_previous_selected_atom(int16_t i) { previous_selected_atom_ = i; }
  void SelectAtom(int16_t i) {
    previous_selected_atom_ = selected_atom_;
    selected_atom_ = i;
  }

  int16_t bound_left() const { return bound_left_; }
  int16_t bound_right() const { return bound_right_; }
  int16_t bound_top() const { return bound_top_; }
  int16_t bound_bottom() const { return bound_bottom_; }
  void SetBounds(int16_t left, int16_t right, int16_t top, int16_t bottom) {
    bound_left_ = left;
    bound_right_ = right;
    bound_top_ = top;
    bound_bottom_ = bottom;
  }

  // Atom numbers in painting order, read from element 1, ended by the first negative.
  int16_t* draw_order() { return draw_order_; }
  const int16_t* draw_order() const { return draw_order_; }

  int16_t group_center_x = 0, group_center_y = 0, group_center_z = 0;

  // --- projection by view_dir ---------------------------------------------------
  double ProjectX(double a, double b) const;
  double ProjectY(double a, double b) const;
  int16_t Depth(int i) const;
  // Projected centre of atom i, truncated toward zero.
  int ProjectedX(int i) const;
  int ProjectedY(int i) const;

 private:
  void ShowTooManyAtoms(int left_out);

  Ui& ui_;
  int batch_depth_ = 0;
  int refused_ = 0;       // by the innermost batch open
  int most_refused_ = 0;  // by one batch of the outermost
  AtomTable atoms_{};
  BondTable bonds_{};
  GroupVelocityTable group_velocities_{};
  Random random_;

  // The last record was taken while a batch was open; its end says so.
  bool filled_in_batch_ = false;
  int16_t next_atom_ = 1;
  double total_mass_ = 0;
  double view_size_ = static_cast<double>(1e-9f);
  double time_step_ = static_cast<double>(2e-13f);
  double temperature_ = 300;
  int16_t view_dir_ = 2802;
  int16_t selected_group_ = 0;
  int16_t selected_atom_ = 0;
  int16_t previous_selected_atom_ = 0;
  int16_t bound_left_ = 0, bound_right_ = 0, bound_top_ = 0, bound_bottom_ = 0;
  // One extra entry stays -1 so that a walk of a full table still ends.
  int16_t draw_order_[kMaxAtoms + 1];
};

}  // namespace wkalv
