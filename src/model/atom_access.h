// The per-atom quantities that bonding and the information box ask for, with
// the one shared way to put an atom at a point of the view plane.
#pragma once

#include <cstdint>

namespace wkalv {

class DisplayModel;

class AtomAccess {
 public:
  explicit AtomAccess(DisplayModel& model) : model_(model) {}
  virtual ~AtomAccess() = default;

  virtual int16_t AtomCharge(int i) const;
  virtual double AtomMassKg(int i) const;
  virtual double AtomRadiusMetres(int i) const;

  // Sets the two coordinates of atom i that the current view shows from the
  // view point (u, v), then lets the minimiser rebuild its bond list.
  void MoveAtomTo(int i, int u, int v);

 protected:
  DisplayModel& model_;
};

}  // namespace wkalv
