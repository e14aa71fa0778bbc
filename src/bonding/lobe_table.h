// Directions of the named orbital lobes in an atom's own frame.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "bonding/geometry.h"

namespace wkalv {

// One lobe: the hybrid or ion kind followed by the lobe suffix (' ` ^ ~ + : for the first to
// sixth lobe), or a plain orbital without suffix.
struct LobeDirection {
  char name[8];  // NUL-terminated
  float theta;   // azimuth in the x-z plane, from +x toward +z, radians
  float phi;     // elevation out of the x-z plane toward +y, radians
};

inline constexpr std::size_t kLobeCount = 109;

extern const std::array<LobeDirection, kLobeCount> LobeTable;

// The record whose name equals `name` exactly, or nullptr.
const LobeDirection* FindLobe(std::string_view name);

// Lobe angles of an orbital name as written in orbital terms: a shell number or ion sign in
// front is skipped (the name is read from its first s, p, d or i). Names without a record,
// such as the d orbitals, give 0.
double LobeTheta(std::string_view orbital);
double LobePhi(std::string_view orbital);

// Unit vector of the direction (theta, phi).
Vector3 LobeVector(double theta, double phi);

}  // namespace wkalv
