// The per-tick integer dynamics: free atoms pull on each other, bounce off the
// walls of the visible window and try to bond when they touch; bonded atoms
// move as rigid groups with one velocity per group.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "model/atom_table.h"
#include "simulation/ionic_forces.h"

namespace wkalv {

class DisplayModel;

// moving, target, pointer x, pointer y -> 1 when a bond was formed (the model
// has then been reloaded), 0 otherwise, the model left as it was.
using FormBondFn = std::function<int16_t(int moving, int target, int pointer_x, int pointer_y)>;

// The step scale K = trunc(view size / time step), raised to `minimum`: a
// displacement per tick is 5000 * v / K for a velocity v.
int32_t StepScale(const DisplayModel& model, int32_t minimum);

class Dynamics {
 public:
  static constexpr int32_t kFreeAtomMinScale = 10;
  static constexpr int32_t kGroupMinScale = 1;

  Dynamics(DisplayModel& model, FormBondFn form_bond);

  void FreeAtomStep();
  void GroupStep();

  // The free-atom step in slices, with the same result as FreeAtomStep:
  // Begin, then Continue until it returns true. Between two partners of the
  // pair phase Continue asks `stop` whether to pause there, and then returns
  // false; the next call goes on from that point. Nothing else may change
  // the model between the slices of a step.
  void BeginFreeAtomStep();
  bool ContinueFreeAtomStep(const std::function<bool()>& stop = nullptr);
  // Forgets a step that was begun and not finished.
  void AbandonFreeAtomStep() {
    step_pending_ = false;
    ask_again_.due = false;
  }
  bool step_pending() const { return step_pending_; }

  // The charged free atoms, which move under their own forces at the end
  // of each free-atom step; two of them never meet by the free-atom rules.
  IonicBlock& ionic() { return ionic_; }

 private:
  // The first partner j >= from of atom i that touches it or, i being a
  // hydrogen, lies almost on an axis through it: only such pairs can change
  // anything. kMaxAtoms when the walk ends first.
  int NextCandidate(int i, int from);
  void RefreshPositions();
  // The pull, the thermal kick or the first question to FormBond; a formed
  // bond leaves the second question in ask_again_.
  void Interact(int i, int j);
  int16_t FormBond(int i, int j, int x, int y);

  DisplayModel& model_;
  FormBondFn form_bond_;
  IonicBlock ionic_;
  // A step under way: its scale and the pair where the next slice starts.
  bool step_pending_ = false;
  int32_t step_scale_ = kFreeAtomMinScale;
  int next_i_ = 1;
  int next_j_ = 1;
  // A pair that bonded is asked once more, with the same pointer.
  struct AskAgain {
    bool due = false;
    int i = 0, j = 0, x = 0, y = 0;
  };
  AskAgain ask_again_;
  // Positions and radii of every record, laid out for the scan, and the
  // first record after the walk. A formed bond reloads the model and places
  // atoms anew, so it makes the copy stale; a refused one changes nothing.
  bool stale_ = true;
  int walk_end_ = 1;
  static constexpr int kLanes = 8;
  static constexpr int kPadded = kMaxAtoms + kLanes;
  alignas(16) std::array<int16_t, kPadded> x_{}, y_{}, z_{}, radius_{};
};

}  // namespace wkalv
