// The model's fixed tables: 512 atom records (index 0 never an atom), four
// bond-partner slots per atom and one velocity per group id 0..31. A record is
// in use while its radius_x is positive; every walk runs from 1 to the first
// record not in use, so atoms are always numbered 1..n.
#pragma once

#include <array>
#include <cstdint>

namespace wkalv {

inline constexpr int kMaxAtoms = 512;  // records 0..511
inline constexpr int kBondSlots = 4;
inline constexpr int kMaxGroups = 32;
inline constexpr double kAtomicMassKg = 1.6605655e-27;
// All three orientation angles at this value mark a frame that is still free.
inline constexpr double kFreeOrientation = 6.2832;

struct AtomRecord {
  char symbol[5] = {};
  int16_t group = 0;
  float bond_angle = 0;
  double orient_a = 0, orient_b = 0, orient_c = 0;
  int16_t charge = 0;
  int16_t color = 0;
  int16_t mass = 1;
  int16_t radius_x = 0, radius_y = 0, radius_z = 0;
  int16_t vel_x = 0, vel_y = 0, vel_z = 0;
  int16_t pos_x = 0, pos_y = 0, pos_z = 0;
};

struct BondSlot {
  int16_t partner = 0;
  int16_t order = 0;
};

struct GroupVelocity {
  int16_t vel_x = 0, vel_y = 0, vel_z = 0;
};

using AtomTable = std::array<AtomRecord, kMaxAtoms>;
// Sized for 513 rows; rows 0..511 are used and cleared.
using BondTable = std::array<std::array<BondSlot, kBondSlots>, kMaxAtoms + 1>;
using GroupVelocityTable = std::array<GroupVelocity, kMaxGroups>;

}  // namespace wkalv
