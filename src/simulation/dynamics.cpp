#include "simulation/dynamics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "model/display_model.h"
#include "model/thermal.h"

namespace wkalv {
namespace {

constexpr int32_t kDifferenceCap = 1000;
// A pull along one axis needs the other two differences to be tiny next to
// it: (other two squared) < 2 |difference| + 1 <= 131071, so each <= 362.
constexpr int32_t kPullBand = 362;

int16_t Wrap16(int64_t v) { return static_cast<int16_t>(v); }

// trunc(sqrt(dx² + dy² + dz²)), 0 for a zero vector.
int64_t TruncatedDistance(int64_t dx, int64_t dy, int64_t dz) {
  // 64 bits: a negative difference is not capped, and three squares of
  // 65535 do not fit 32 bits.
  const int64_t s = dx * dx + dy * dy + dz * dz;
  return s > 0 ? static_cast<int64_t>(std::sqrt(static_cast<double>(s))) : 0;
}

int16_t Displacement(int16_t velocity, int32_t k) { return Wrap16(int32_t{5000} * velocity / k); }

// Flips a velocity component toward the inside of the walls: away from the
// upper wall first, then away from the lower one.
void Bounce(int16_t pos, int16_t radius, int16_t low, int16_t high, int16_t& velocity) {
  if (pos > high - radius) velocity = Wrap16(-std::abs(int32_t{velocity}));
  if (pos < low + radius) velocity = Wrap16(std::abs(int32_t{velocity}));
}

}  // namespace

int32_t StepScale(const DisplayModel& model, int32_t minimum) {
  return std::max(TruncToInt32(model.view_size() / model.time_step()), minimum);
}

Dynamics::Dynamics(DisplayModel& model, FormBondFn form_bond)
    : model_(model), form_bond_(std::move(form_bond)), ionic_(model) {}

int16_t Dynamics::FormBond(int i, int j, int x, int y) {
  const int16_t formed = form_bond_ ? form_bond_(i, j, x, y) : int16_t{0};
  if (formed != 0) stale_ = true;
  return formed;
}

void Dynamics::RefreshPositions() {
  const AtomTable& atoms = model_.atoms();
  walk_end_ = kMaxAtoms;
  for (int i = kMaxAtoms - 1; i >= 0; --i) {
    const AtomRecord& a = atoms[i];
    x_[i] = a.pos_x;
    y_[i] = a.pos_y;
    z_[i] = a.pos_z;
    radius_[i] = a.radius_x;
    if (i > 0 && a.radius_x <= 0) walk_end_ = i;
  }
  stale_ = false;
}

int Dynamics::NextCandidate(int i, int from) {
  if (stale_) RefreshPositions();
  const bool hydrogen = model_.Atom(i).mass == 1;
#if defined(__SSE2__)
  // Eight partners at a time in 16 bits. Saturating differences and sums
  // never come out larger than the true values, so no pair that touches or
  // pulls is missed; the few extra ones are sorted out by Interact.
  const __m128i cap = _mm_set1_epi16(static_cast<int16_t>(kDifferenceCap));
  const __m128i band = _mm_set1_epi16(static_cast<int16_t>(kPullBand + 1));
  const __m128i pulls = _mm_set1_epi16(static_cast<int16_t>(hydrogen ? -1 : 0));
  const __m128i zero = _mm_setzero_si128();
  const auto load = [](const int16_t* p) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(p));
  };
  // |difference| in 16 bits, saturated: never more than the true value.
  const auto span = [&](__m128i own, const int16_t* other) {
    const __m128i d = _mm_subs_epi16(own, load(other));
    return _mm_max_epi16(d, _mm_subs_epi16(zero, d));
  };
  // The same with a positive difference capped first, as the pull sees it.
  const auto capped_span = [&](__m128i own, const int16_t* other) {
    const __m128i capped = _mm_min_epi16(_mm_subs_epi16(own, load(other)), cap);
    return _mm_max_epi16(capped, _mm_subs_epi16(zero, capped));
  };
  const __m128i vx = _mm_set1_epi16(x_[i]), vy = _mm_set1_epi16(y_[i]), vz = _mm_set1_epi16(z_[i]);
  const __m128i vr = _mm_set1_epi16(radius_[i]);
  for (int j = from & ~(kLanes - 1); j < walk_end_; j += kLanes) {
    const __m128i reach = _mm_adds_epi16(vr, load(&radius_[j]));
    const __m128i apart = _mm_or_si128(_mm_or_si128(_mm_cmpgt_epi16(span(vx, &x_[j]), reach),
                                                    _mm_cmpgt_epi16(span(vy, &y_[j]), reach)),
                                       _mm_cmpgt_epi16(span(vz, &z_[j]), reach));
    const __m128i ax = capped_span(vx, &x_[j]);
    const __m128i ay = capped_span(vy, &y_[j]);
    const __m128i az = capped_span(vz, &z_[j]);
    const __m128i sx = _mm_cmpgt_epi16(band, ax);
    const __m128i sy = _mm_cmpgt_epi16(band, ay);
    const __m128i sz = _mm_cmpgt_epi16(band, az);
    const __m128i near_axis = _mm_or_si128(
        _mm_or_si128(_mm_and_si128(sx, sy), _mm_and_si128(sx, sz)), _mm_and_si128(sy, sz));
    const __m128i hit =
        _mm_or_si128(_mm_andnot_si128(apart, _mm_set1_epi16(-1)), _mm_and_si128(pulls, near_axis));
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(hit, zero)));
    if (j < from) mask &= ~((1u << (from - j)) - 1);
    if (i >= j && i < j + kLanes) mask &= ~(1u << (i - j));
    if (mask != 0) {
      const int k = j + std::countr_zero(mask);
      return k < walk_end_ ? k : kMaxAtoms;
    }
  }
  return kMaxAtoms;
#else
  const int32_t xi = x_[i], yi = y_[i], zi = z_[i], ri = radius_[i];
  for (int j = from; j < walk_end_; ++j) {
    const int32_t reach = ri + radius_[j];
    const bool touch = std::abs(xi - x_[j]) <= reach && std::abs(yi - y_[j]) <= reach &&
                       std::abs(zi - z_[j]) <= reach;
    const int32_t ax = std::abs(std::min(xi - x_[j], kDifferenceCap));
    const int32_t ay = std::abs(std::min(yi - y_[j], kDifferenceCap));
    const int32_t az = std::abs(std::min(zi - z_[j], kDifferenceCap));
    const int near_axis = (ax <= kPullBand) + (ay <= kPullBand) + (az <= kPullBand);
    if ((touch || (hydrogen && near_axis >= 2)) && j != i) return j;
  }
  return kMaxAtoms;
#endif
}

void Dynamics::Interact(int i, int j) {
  AtomRecord& a = model_.Atom(i);
  const AtomRecord& b = model_.Atom(j);
  // Atoms touch by their true distance; the pull of atoms apart sees each
  // positive difference capped at 1000.
  const int32_t tx = a.pos_x - b.pos_x, ty = a.pos_y - b.pos_y, tz = a.pos_z - b.pos_z;
  const int32_t dx = std::min(tx, kDifferenceCap);
  const int32_t dy = std::min(ty, kDifferenceCap);
  const int32_t dz = std::min(tz, kDifferenceCap);
  const int64_t m = a.mass * TruncatedDistance(dx, dy, dz);
  if (TruncatedDistance(tx, ty, tz) > a.radius_x + b.radius_x) {
    if (m > 0) {
      a.vel_x = Wrap16(a.vel_x + (-dx) / m);
      a.vel_y = Wrap16(a.vel_y + (-dy) / m);
      a.vel_z = Wrap16(a.vel_z + (-dz) / m);
    }
    return;
  }
  const int x = a.pos_x, y = a.pos_y;
  if (FormBond(i, j, x, y) != 0) {
    // A bond was formed: the same pair is asked once more.
    ask_again_ = {true, i, j, x, y};
  } else if (m > 0) {
    const int16_t v = Wrap16(TruncToInt32(AtomThermalSpeed(model_, i)));
    a.vel_x = Wrap16(a.vel_x + v);
    a.vel_y = Wrap16(a.vel_y + v);
    a.vel_z = Wrap16(a.vel_z + v);
  }
}

void Dynamics::FreeAtomStep() {
  BeginFreeAtomStep();
  ContinueFreeAtomStep();
}

void Dynamics::BeginFreeAtomStep() {
  step_scale_ = StepScale(model_, kFreeAtomMinScale);
  step_pending_ = true;
  next_i_ = 1;
  next_j_ = 1;
}

bool Dynamics::ContinueFreeAtomStep(const std::function<bool()>& stop) {
  if (!step_pending_) return true;
  stale_ = true;
  // A slice may end between the two questions about one pair.
  const auto ask_again = [&] {
    const AskAgain ask = ask_again_;
    ask_again_.due = false;
    FormBond(ask.i, ask.j, ask.x, ask.y);
  };
  if (ask_again_.due) ask_again();
  for (int i = next_i_; model_.InUse(i); ++i) {
    for (int j = i == next_i_ ? next_j_ : 1; !model_.IsBonded(i); ++j) {
      j = NextCandidate(i, j);
      if (j >= kMaxAtoms) break;
      // Two ions meet by their own forces alone.
      if (ionic_.Moves(i) && ionic_.Moves(j)) continue;
      Interact(i, j);
      if (ask_again_.due && !(stop && stop())) ask_again();
      if (stop && stop()) {
        next_i_ = i;
        next_j_ = j + 1;
        return false;
      }
    }
  }
  step_pending_ = false;
  const int32_t k = step_scale_;
  for (int i = 1; model_.InUse(i); ++i) {
    AtomRecord& a = model_.Atom(i);
    if (model_.IsBonded(i) || ionic_.Moves(i)) continue;
    a.pos_x = Wrap16(a.pos_x + Displacement(a.vel_x, k));
    a.pos_y = Wrap16(a.pos_y + Displacement(a.vel_y, k));
    a.pos_z = Wrap16(a.pos_z + Displacement(a.vel_z, k));
  }
  for (int i = 1; model_.InUse(i); ++i) {
    AtomRecord& a = model_.Atom(i);
    if (model_.IsBonded(i) || ionic_.Moves(i)) continue;
    Bounce(a.pos_x, a.radius_x, model_.bound_left(), model_.bound_right(), a.vel_x);
    Bounce(a.pos_y, a.radius_x, model_.bound_bottom(), model_.bound_top(), a.vel_y);
    // Depth has no walls of its own: it uses the vertical ones.
    Bounce(a.pos_z, a.radius_x, model_.bound_bottom(), model_.bound_top(), a.vel_z);
  }
  ionic_.Step(k);
  return true;
}

void Dynamics::GroupStep() {
  const int32_t k = StepScale(model_, kGroupMinScale);
  // Groups are expected to be numbered 1, 2, 3 ...; the first number without
  // an atom ends the walk.
  for (int g = 1; g < kMaxGroups; ++g) {
    const GroupVelocity& v = model_.Group(g);
    const int16_t dx = Displacement(v.vel_x, k);
    const int16_t dy = Displacement(v.vel_y, k);
    const int16_t dz = Displacement(v.vel_z, k);
    bool any = false;
    for (int i = 1; model_.InUse(i); ++i) {
      AtomRecord& a = model_.Atom(i);
      if (a.group != g) continue;
      any = true;
      a.pos_x = Wrap16(a.pos_x + dx);
      a.pos_y = Wrap16(a.pos_y + dy);
      a.pos_z = Wrap16(a.pos_z + dz);
    }
    if (!any) break;
  }
  for (int g = 1; g < kMaxGroups; ++g) {
    GroupVelocity& v = model_.Group(g);
    bool any = false;
    for (int i = 1; model_.InUse(i); ++i) {
      const AtomRecord& a = model_.Atom(i);
      if (a.group != g) continue;
      any = true;
      Bounce(a.pos_x, a.radius_x, model_.bound_left(), model_.bound_right(), v.vel_x);
      Bounce(a.pos_y, a.radius_x, model_.bound_bottom(), model_.bound_top(), v.vel_y);
      Bounce(a.pos_z, a.radius_x, model_.bound_bottom(), model_.bound_top(), v.vel_z);
    }
    if (!any) break;
  }
}

}  // namespace wkalv
