/*
 * Turns an orbital name into the direction its lobe points in the atom's own frame. Each table row
 * pairs a lobe name with two angles: theta turns in the x-z plane from +x toward +z, and phi lifts
 * out of it toward +y. LobeTheta and LobePhi each look the name up separately, and LobeVector
 * joins the angles into a vector; LobeWorldDirection chains the three before applying the frame.
 * The table is constant, so no call depends on an earlier one.
 */
#include "bonding/lobe_table.h"

#include <cmath>

namespace wkalv {

namespace {

// Angles in radians; the table holds single-precision values.
constexpr float k30 = 0.52359878f;
constexpr float k60 = 1.04719755f;
constexpr float k90 = 1.57079633f;
constexpr float k108 = 1.88495559f;
constexpr float k120 = 2.0943951f;
constexpr float k150 = 2.61799388f;
constexpr float k180 = 3.14159264f;
constexpr float k210 = 3.66519143f;
constexpr float k225 = 3.92699082f;
constexpr float k234 = 4.08407045f;
constexpr float k240 = 4.18879021f;
constexpr float k270 = 4.71238898f;
// The sine of -0.34 is about -1/3, so three lobes 120 degrees apart in theta each stand about
// 109.5 degrees from the one along +y.
constexpr float kTetrahedralDrop = -0.34f;  // below the x-z plane
constexpr float kPyramidDrop = -0.5f;       // square pyramid base
// Used with both signs at one theta, which puts the two tilted lobes about 90 degrees apart.
constexpr float kRingTilt = 0.785f;         // out of the ring plane

}  // namespace

// In the sp2_ and sp3_ rows the ' and ` lobes lie at 0 and some angle, and the others point away
// from their bisector: for sp2_5, 108 / 2 + 180 = 234. A row beyond kLobeCount does not compile;
// one too few leaves a value-initialised entry at the end.
extern const std::array<LobeDirection, kLobeCount> LobeTable = {{
    {"ion1'", 0, 0},
    {"ion2'", 0, 0},
    {"ion2`", k180, 0},
    {"ion3'", 0, 0},
    {"ion3`", k60, 0},
    {"ion3^", k210, 0},
    {"ion4'", 0, k90},
    {"ion4`", k30, kTetrahedralDrop},
    {"ion4^", k150, kTetrahedralDrop},
    {"ion4~", k270, kTetrahedralDrop},
    {"ion5'", 0, k90},
    {"ion5`", 0, kPyramidDrop},
    {"ion5^", k90, kPyramidDrop},
    {"ion5~", k180, kPyramidDrop},
    {"ion5+", k270, kPyramidDrop},
    {"ion6'", 0, k90},
    {"ion6`", 0, -k90},
    {"ion6^", 0, 0},
    {"ion6~", k90, 0},
    {"ion6+", k180, 0},
    {"ion6:", k270, 0},
    {"s", k180, 0},
    {"p(x)", 0, 0},
    {"p(y)", 0, k90},
    {"p(z)", k90, 0},
    {"sp'", 0, 0},
    {"sp`", k180, 0},
    {"sp_5'", 0, 0},
    {"sp_5`", k108, 0},
    {"sp_6'", 0, 0},
    {"sp_6`", k108, 0},
    {"sp2_3'", 0, 0},
    {"sp2_3`", k60, 0},
    {"sp2_3^", k210, 0},
    {"sp2_4'", 0, 0},
    {"sp2_4`", k90, 0},
    {"sp2_4^", k225, 0},
    {"sp2_5'", 0, 0},
    {"sp2_5`", k108, 0},
    {"sp2_5^", k234, 0},
    {"sp2'", 0, 0},
    {"sp2`", k120, 0},
    {"sp2^", k240, 0},
    {"sp3'", 0, k90},
    {"sp3`", k30, kTetrahedralDrop},
    {"sp3^", k150, kTetrahedralDrop},
    {"sp3~", k270, kTetrahedralDrop},
    {"sp3_3'", 0, 0},
    {"sp3_3`", k60, 0},
    {"sp3_3^", k210, kRingTilt},
    {"sp3_3~", k210, -kRingTilt},
    {"sp3_4'", 0, 0},
    {"sp3_4`", k90, 0},
    {"sp3_4^", k225, kRingTilt},
    {"sp3_4~", k225, -kRingTilt},
    {"sp3_5'", 0, 0},
    {"sp3_5`", k108, 0},
    {"sp3_5^", k234, kRingTilt},
    {"sp3_5~", k234, -kRingTilt},
    {"sp3_6'", 0, 0},
    {"sp3_6`", k120, 0},
    {"sp3_6^", k240, kRingTilt},
    {"sp3_6~", k240, -kRingTilt},
    {"dsp2'", k90, 0},
    {"dsp2`", 0, 0},
    {"dsp2^", k180, 0},
    {"dsp2~", k270, 0},
    {"dsp3'", 0, -k90},
    {"dsp3`", 0, k90},
    {"dsp3^", 0, 0},
    {"dsp3~", k120, 0},
    {"dsp3+", k240, 0},
    {"d2sp2'", 0, k90},
    {"d2sp2`", 0, kPyramidDrop},
    {"d2sp2^", k90, kPyramidDrop},
    {"d2sp2~", k180, kPyramidDrop},
    {"d2sp2+", k270, kPyramidDrop},
    {"d2sp3'", 0, k90},
    {"d2sp3`", 0, -k90},
    {"d2sp3^", 0, 0},
    {"d2sp3~", k90, 0},
    {"d2sp3+", k180, 0},
    {"d2sp3:", k270, 0},
    {"sp3d2'", 0, k90},
    {"sp3d2`", 0, -k90},
    {"sp3d2^", 0, 0},
    {"sp3d2~", k90, 0},
    {"sp3d2+", k180, 0},
    {"sp3d2:", k270, 0},
    {"d3s'", 0, k90},
    {"d3s`", k30, kTetrahedralDrop},
    {"d3s^", k150, kTetrahedralDrop},
    {"d3s~", k270, kTetrahedralDrop},
    {"d4s'", 0, k90},
    {"d4s`", 0, kPyramidDrop},
    {"d4s^", k90, kPyramidDrop},
    {"d4s~", k180, kPyramidDrop},
    {"d4s+", k270, kPyramidDrop},
    // Main-group atoms with five and six bonds: the lobes that get lone
    // pairs first are equatorial (five) and opposite each other (six).
    {"sp3d~", 0, 0},
    {"sp3d^", k120, 0},
    {"sp3d`", k240, 0},
    {"sp3d'", 0, k90},
    {"sp3d+", 0, -k90},
    {"sp3d2h~", 0, k90},
    {"sp3d2h^", 0, -k90},
    {"sp3d2h`", 0, 0},
    {"sp3d2h'", k90, 0},
    {"sp3d2h+", k180, 0},
    {"sp3d2h:", k270, 0},
}};

// Matches the whole name exactly, so sp3d2' and sp3d2h' stay distinct. The pointer refers into the
// table; null means no such row.
const LobeDirection* FindLobe(std::string_view name) {
  for (const LobeDirection& lobe : LobeTable) {
    if (name == lobe.name) return &lobe;
  }
  return nullptr;
}

namespace {

// Orbital names carry a shell number (2p(x)) or a charge sign (+ion3^) in front of the part
// the table knows; that part starts at the first s, p, d or i.
const LobeDirection* FindOrbitalLobe(std::string_view orbital) {
  // 3d(a) is cut to d(a), which has no row, so the result is null.
  const std::size_t start = orbital.find_first_of("spdi");
  if (start == std::string_view::npos) return nullptr;
  return FindLobe(orbital.substr(start));
}

}  // namespace

// An unknown name gives 0 here and in LobePhi, hence the +x direction, the same as p(x).
double LobeTheta(std::string_view orbital) {
  const LobeDirection* lobe = FindOrbitalLobe(orbital);
  return lobe != nullptr ? lobe->theta : 0.0;
}

double LobePhi(std::string_view orbital) {
  const LobeDirection* lobe = FindOrbitalLobe(orbital);
  return lobe != nullptr ? lobe->phi : 0.0;
}

// The result has unit length: sp3` gives about (0.816, -0.333, 0.471). Passing theta + pi and -phi
// negates all three components, which LobeWorldDirection uses to reverse a lobe.
Vector3 LobeVector(double theta, double phi) {
  return {std::cos(phi) * std::cos(theta), std::sin(phi), std::sin(theta) * std::cos(phi)};
}

}  // namespace wkalv
