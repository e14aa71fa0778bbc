// The forces between ions the long way, as the reference for the fast walk:
// every ordered pair, each ion's sum in the order of its partners.
#pragma once

#include <array>
#include <vector>

#include "simulation/ionic_forces.h"

namespace wkalv::test {

inline void PlainIonicForces(const IonicLaw& law, const std::vector<IonPoint>& ions,
                             std::vector<std::array<double, 3>>& forces) {
  forces.assign(ions.size(), {0, 0, 0});
  for (size_t i = 0; i < ions.size(); ++i) {
    for (size_t j = 0; j < ions.size(); ++j) {
      if (j == i) continue;
      const double s = PairForceOverDistance(law, ions[i], ions[j]);
      forces[i][0] += s * (ions[i].x - ions[j].x);
      forces[i][1] += s * (ions[i].y - ions[j].y);
      forces[i][2] += s * (ions[i].z - ions[j].z);
    }
  }
}

}  // namespace wkalv::test
