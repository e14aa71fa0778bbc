#include "display/shade_render.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <thread>
#include <vector>

namespace wkalv {

void FillShadeBackground(int width, int height, Image* image) {
  image->width = width;
  image->height = height;
  image->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), kShadeWhite);
  if (width <= 0 || height <= 0) return;
  uint32_t* p = image->pixels.data();
  const size_t w = static_cast<size_t>(width);
  for (size_t x = 0; x < w; ++x) {
    p[x] = kShadeBlack;
    p[(static_cast<size_t>(height) - 1) * w + x] = kShadeBlack;
  }
  for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
    p[y * w] = kShadeBlack;
    p[y * w + w - 1] = kShadeBlack;
  }
}

namespace {

constexpr int kBandRows = 16;

// The atoms a shadow test may need, looked up by where a point falls in the
// plane perpendicular to the light. Coordinates in that plane: along
// e1 = (4, 3, 0) / 5 and e2 = (-3, 4, 5) / sqrt(50), both perpendicular to
// (3, -4, 5), so the distance of two projections is the distance of a centre
// from the light ray through the other point.
class ShadowGrid {
 public:
  struct Occluder {
    int32_t x, y, z, r;
    double light;  // LightDepth of the centre
    // |v x L|^2 below `hits` surely crosses the ray, at or above `misses`
    // surely not; only between them is the exact test needed. The margins
    // are far wider than the rounding of the square root and the division.
    double hits, misses;
  };

  explicit ShadowGrid(const ShadeScene& s) {
    for (int j = 1; j <= s.count; ++j) {
      if (s.screen_r[j] <= 0) continue;
      const double reach = s.screen_r[j] * 7.07107;
      occluders_.push_back({s.screen_x[j], s.screen_y[j], s.screen_z[j], s.screen_r[j],
                            LightDepth(s.screen_x[j], s.screen_y[j], s.screen_z[j]),
                            reach * reach * (1 - 1e-9), reach * reach * (1 + 1e-9)});
    }
    if (occluders_.empty()) return;
    // Nearest the light first: a cell's list then ends, for a given point, at
    // the first atom that is not nearer the light than the point.
    std::stable_sort(occluders_.begin(), occluders_.end(),
                     [](const Occluder& a, const Occluder& b) { return a.light > b.light; });

    // The points that are ever tested lie in the client area, at depths
    // between the lowest centre and the highest sphere top.
    int64_t zlo = occluders_[0].z, zhi = occluders_[0].z;
    double mean_r = 0;
    for (const Occluder& o : occluders_) {
      zlo = std::min<int64_t>(zlo, o.z);
      zhi = std::max<int64_t>(zhi, static_cast<int64_t>(o.z) + o.r);
      mean_r += o.r;
    }
    mean_r /= static_cast<double>(occluders_.size());
    const double w1 = s.width - 1, h1 = s.height - 1;
    min1_ = -2;
    const double max1 = Along1(w1, h1) + 2;
    min2_ = Along2(w1, 0, static_cast<double>(zlo)) - 2;
    const double max2 = Along2(0, h1, static_cast<double>(zhi)) + 2;

    cell_ = std::max(4.0, mean_r);
    for (;;) {
      n1_ = static_cast<int>((max1 - min1_) / cell_) + 1;
      n2_ = static_cast<int>((max2 - min2_) / cell_) + 1;
      per_cell_ = 1 / cell_;
      if (static_cast<int64_t>(n1_) * n2_ <= (1 << 20) && CountEntries() <= (4 << 20)) break;
      cell_ *= 2;
    }

    start_.assign(static_cast<size_t>(n1_) * n2_ + 1, 0);
    ForEachCell([&](size_t cell, uint16_t) { ++start_[cell + 1]; });
    std::partial_sum(start_.begin(), start_.end(), start_.begin());
    index_.resize(start_.back());
    std::vector<uint32_t> fill(start_.begin(), start_.end() - 1);
    ForEachCell([&](size_t cell, uint16_t k) { index_[fill[cell]++] = k; });
    // Each cell's nearest-the-light occluder, where the walk stops at once
    // for most points.
    first_light_.assign(static_cast<size_t>(n1_) * n2_, -std::numeric_limits<double>::infinity());
    for (size_t cell = 0; cell + 1 < start_.size(); ++cell) {
      if (start_[cell] < start_[cell + 1])
        first_light_[cell] = occluders_[index_[start_[cell]]].light;
    }
  }

  // Whether any atom nearer the light than the point crosses its light ray.
  bool InShadow(int32_t px, int32_t py, int32_t pz) const {
    if (occluders_.empty()) return false;
    const double q1 = Along1(px, py), q2 = Along2(px, py, pz);
    const int c1 = CellOf(q1, min1_), c2 = CellOf(q2, min2_);
    if (c1 < 0 || c1 >= n1_ || c2 < 0 || c2 >= n2_) return false;
    const size_t cell = static_cast<size_t>(c2) * n1_ + c1;
    const double lp = LightDepth(px, py, pz);
    if (!(lp < first_light_[cell])) return false;
    for (uint32_t e = start_[cell]; e < start_[cell + 1]; ++e) {
      const Occluder& o = occluders_[index_[e]];
      if (!(lp < o.light)) break;
      const int64_t vx = o.x - px, vy = o.y - py, vz = o.z - pz;
      const int64_t cx = 5 * vy + 4 * vz, cy = 3 * vz - 5 * vx, cz = -4 * vx - 3 * vy;
      const auto cross2 = static_cast<double>(Square(cx) + Square(cy) + Square(cz));
      if (cross2 >= o.misses) continue;
      if (cross2 < o.hits || CrossesLightRay(o.x - px, o.y - py, o.z - pz, o.r)) return true;
    }
    return false;
  }

 private:
  static double Along1(double x, double y) { return (4 * x + 3 * y) * 0.2; }
  static double Along2(double x, double y, double z) {
    return (-3 * x + 4 * y + 5 * z) * 0.14142135623730950;
  }
  // Building and looking up use this one function, so a point and the discs
  // that can cover it always meet in the same cell. Truncation is the floor
  // for the points looked up, which never lie below the grid's corner; for a
  // disc's span it can only widen the span by a cell, which costs nothing.
  int CellOf(double q, double min) const { return static_cast<int>((q - min) * per_cell_); }

  // Squares of cells an occluder's disc can reach, clamped to the grid. The
  // disc is widened a little beyond the radius so that rounding can never
  // leave a covering atom out of a cell.
  bool Span(const Occluder& o, int* a1, int* b1, int* a2, int* b2) const {
    const double reach = o.r * 1.00001 + 2;
    const double q1 = Along1(o.x, o.y), q2 = Along2(o.x, o.y, o.z);
    *a1 = std::max(0, CellOf(q1 - reach, min1_));
    *b1 = std::min(n1_ - 1, CellOf(q1 + reach, min1_));
    *a2 = std::max(0, CellOf(q2 - reach, min2_));
    *b2 = std::min(n2_ - 1, CellOf(q2 + reach, min2_));
    return *a1 <= *b1 && *a2 <= *b2;
  }

  int64_t CountEntries() const {
    int64_t total = 0;
    for (const Occluder& o : occluders_) {
      int a1, b1, a2, b2;
      if (Span(o, &a1, &b1, &a2, &b2)) total += int64_t{b1 - a1 + 1} * (b2 - a2 + 1);
    }
    return total;
  }

  template <typename F>
  void ForEachCell(F f) const {
    for (size_t k = 0; k < occluders_.size(); ++k) {
      int a1, b1, a2, b2;
      if (!Span(occluders_[k], &a1, &b1, &a2, &b2)) continue;
      for (int c2 = a2; c2 <= b2; ++c2)
        for (int c1 = a1; c1 <= b1; ++c1)
          f(static_cast<size_t>(c2) * n1_ + c1, static_cast<uint16_t>(k));
    }
  }

  std::vector<Occluder> occluders_;
  double min1_ = 0, min2_ = 0, cell_ = 1, per_cell_ = 1;
  int n1_ = 0, n2_ = 0;
  std::vector<uint32_t> start_;      // per cell, into index_
  std::vector<uint16_t> index_;      // occluder numbers, nearest the light first in each cell
  std::vector<double> first_light_;  // per cell, the light depth of its first occluder
};

// Atoms that reach each band of rows, those whose sphere top is nearest first.
struct Bands {
  int count = 0;
  std::vector<uint32_t> start;
  std::vector<uint16_t> atoms;
};

// Rows and columns of the client area an atom's disc can cover.
bool Footprint(const ShadeScene& s, int i, int* xa, int* xb, int* ya, int* yb) {
  const int32_t r = s.screen_r[i];
  if (r <= 0) return false;
  *xa = std::max(0, s.screen_x[i] - r + 1);
  *xb = std::min(s.width - 1, s.screen_x[i] + r - 1);
  *ya = std::max(0, s.screen_y[i] - r + 1);
  *yb = std::min(s.height - 1, s.screen_y[i] + r - 1);
  return *xa <= *xb && *ya <= *yb;
}

// No point of a sphere's surface is nearer than its top, centre depth plus
// radius: sqrt(r^2 - a^2) never passes sqrt(r^2) = r, and adding the centre
// depth keeps the order. The sum is exact in double.
double SphereTop(const ShadeScene& s, int i) {
  return static_cast<double>(s.screen_r[i]) + s.screen_z[i];
}

Bands SortIntoBands(const ShadeScene& s) {
  // Nearest tops first: the spheres in front fill the depth buffer early, and
  // the ones behind them are then turned away without a square root.
  std::vector<uint16_t> order;
  for (int i = 1; i <= s.count; ++i) order.push_back(static_cast<uint16_t>(i));
  std::stable_sort(order.begin(), order.end(),
                   [&s](int a, int b) { return SphereTop(s, a) > SphereTop(s, b); });

  Bands b;
  b.count = (s.height + kBandRows - 1) / kBandRows;
  b.start.assign(static_cast<size_t>(b.count) + 1, 0);
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<uint32_t> fill;
    if (pass == 1) {
      std::partial_sum(b.start.begin(), b.start.end(), b.start.begin());
      b.atoms.resize(b.start.back());
      fill.assign(b.start.begin(), b.start.end() - 1);
    }
    for (const uint16_t i : order) {
      int xa, xb, ya, yb;
      if (!Footprint(s, i, &xa, &xb, &ya, &yb)) continue;
      for (int band = ya / kBandRows; band <= yb / kBandRows; ++band) {
        if (pass == 0)
          ++b.start[static_cast<size_t>(band) + 1];
        else
          b.atoms[fill[static_cast<size_t>(band)]++] = i;
      }
    }
  }
  return b;
}

// The largest h >= 0 with h^2 < room (room > 0): the columns either side of
// a centre whose squared distance stays inside the disc.
int64_t HalfSpan(int64_t room) {
  auto h = static_cast<int64_t>(std::sqrt(static_cast<double>(room)));
  while (h > 0 && h * h >= room) --h;
  while ((h + 1) * (h + 1) < room) ++h;
  return h;
}

// Pixels of a depth row summed up in segments: each segment keeps the
// least depth of its pixels, so a sphere that lies wholly behind all of them
// passes the segment over at once.
constexpr int kSegment = 8;

// One thread's working rows.
struct BandScratch {
  explicit BandScratch(int width)
      : depth(static_cast<size_t>(kBandRows) * width),
        owner(depth.size()),
        least((static_cast<size_t>(width) + kSegment - 1) / kSegment * kBandRows),
        lit_x(static_cast<size_t>(width)),
        nx(lit_x.size()),
        ny(lit_x.size()),
        nz(lit_x.size()),
        light(lit_x.size()),
        color(lit_x.size()),
        shaded(lit_x.size()) {}
  std::vector<double> depth;
  std::vector<uint16_t> owner;
  std::vector<double> least;  // per row and segment, the least depth held
  // One row's covered pixels: column, surface normal and light.
  std::vector<int32_t> lit_x;
  std::vector<double> nx, ny, nz;
  std::vector<float> light;
  std::vector<int16_t> color;
  std::vector<uint32_t> shaded;
  int x_from = 0, x_to = -1;  // the columns the band's atoms reach
};

void RasteriseBand(const ShadeScene& s, const Bands& bands, int band, BandScratch& b) {
  const int w = s.width;
  const int segments = (w + kSegment - 1) / kSegment;
  const int y_first = band * kBandRows;
  const int y_end = std::min(s.height, y_first + kBandRows);
  const size_t rows = static_cast<size_t>(y_end - y_first);
  std::fill(b.depth.begin(), b.depth.begin() + rows * w, kNoDepth);
  std::fill(b.owner.begin(), b.owner.begin() + rows * w, uint16_t{0});
  std::fill(b.least.begin(), b.least.begin() + rows * segments, kNoDepth);
  b.x_from = w;
  b.x_to = -1;

  // The atoms come nearest top first, not in atom order, so a pixel goes to
  // the nearest surface and, among equally near ones, to the lowest atom
  // number: the atom the plain loop's strict comparison in atom order keeps.
  for (uint32_t e = bands.start[band]; e < bands.start[band + 1]; ++e) {
    const int i = bands.atoms[e];
    int xa = 0, xb = -1, ya = 0, yb = -1;
    Footprint(s, i, &xa, &xb, &ya, &yb);
    ya = std::max(ya, y_first);
    yb = std::min(yb, y_end - 1);
    b.x_from = std::min(b.x_from, xa);
    b.x_to = std::max(b.x_to, xb);
    const int32_t r = s.screen_r[i], cz = s.screen_z[i], cx = s.screen_x[i];
    const int64_t r2 = Square(r);
    const double top = SphereTop(s, i);
    for (int py = ya; py <= yb; ++py) {
      const int64_t dy2 = Square(s.screen_y[i] - py);
      // Where d2 >= r^2 the sphere test fails anyway (sqrt is monotonic).
      if (dy2 >= r2) continue;
      const int64_t half = HalfSpan(r2 - dy2);
      const int x_from = static_cast<int>(std::max<int64_t>(xa, cx - half));
      const int x_to = static_cast<int>(std::min<int64_t>(xb, cx + half));
      const size_t row = static_cast<size_t>(py - y_first);
      double* held = b.depth.data() + row * w;
      uint16_t* who = b.owner.data() + row * w;
      double* least = b.least.data() + row * segments;
      for (int px = x_from; px <= x_to;) {
        const int seg = px / kSegment;
        const int seg_last = std::min(x_to, seg * kSegment + kSegment - 1);
        // Every pixel of the segment is held by a surface nearer than the top.
        if (least[seg] > top) {
          px = seg_last + 1;
          continue;
        }
        bool taken = false;
        for (; px <= seg_last; ++px) {
          if (held[px] > top) continue;
          double z;
          if (!SphereSurface(r, cz, Square(cx - px) + dy2, &z)) continue;
          if (IsNearer(z, held[px]) || (z == held[px] && i < who[px])) {
            held[px] = z;
            who[px] = static_cast<uint16_t>(i);
            taken = true;
          }
        }
        if (taken) {
          const int first = seg * kSegment, end = std::min(w, first + kSegment);
          least[seg] = *std::min_element(held + first, held + end);
        }
      }
    }
  }
}

void LightBand(const ShadeScene& s, const ShadeSettings& settings, const ShadowGrid* grid, int band,
               BandScratch& b, Image* image) {
  const int w = s.width;
  const int y_first = band * kBandRows;
  const int y_end = std::min(s.height, y_first + kBandRows);
  for (int py = y_first; py < y_end; ++py) {
    const size_t row = static_cast<size_t>(py - y_first) * w;
    const uint16_t* who = b.owner.data() + row;
    const double* held = b.depth.data() + row;
    // The covered pixels first, so that the light runs over plain arrays.
    size_t n = 0;
    for (int px = b.x_from; px <= b.x_to; ++px) {
      const int best = who[px];
      if (best == 0) continue;
      b.lit_x[n] = px;
      b.nx[n] = px - s.screen_x[best];
      b.ny[n] = py - s.screen_y[best];
      b.nz[n] = KeptDepth(held[px]) - s.screen_z[best];
      b.color[n] = s.color[best];
      ++n;
    }
    for (size_t k = 0; k < n; ++k) b.light[k] = DiffuseLightOf(b.nx[k], b.ny[k], b.nz[k]);
    if (grid) {
      for (size_t k = 0; k < n; ++k) {
        // A point turned away from the light is dark already.
        const int px = b.lit_x[k];
        if (b.light[k] > 0 && grid->InShadow(px, py, KeptDepth(held[px]))) b.light[k] = 0;
      }
    }
    const int16_t ambient = settings.ambient;
    for (size_t k = 0; k < n; ++k)
      b.shaded[k] = ShadedPixel(b.color[k], WithAmbient(b.light[k], ambient));
    uint32_t* out = image->pixels.data() + static_cast<size_t>(py) * w;
    for (size_t k = 0; k < n; ++k) out[b.lit_x[k]] = b.shaded[k];
  }
}

}  // namespace

void RenderShaded(const ShadeScene& s, const ShadeSettings& settings, Image* image,
                  unsigned threads) {
  FillShadeBackground(s.width, s.height, image);
  if (s.count <= 0 || s.width <= 0 || s.height <= 0) return;

  const Bands bands = SortIntoBands(s);
  std::unique_ptr<ShadowGrid> grid;
  if (settings.shadows == 1) grid = std::make_unique<ShadowGrid>(s);

  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  threads = std::min<unsigned>(threads, static_cast<unsigned>(bands.count));
  std::atomic<int> next{0};
  auto work = [&] {
    BandScratch scratch(s.width);
    for (int band; (band = next.fetch_add(1)) < bands.count;) {
      if (bands.start[band] == bands.start[band + 1]) continue;  // no atom reaches it
      RasteriseBand(s, bands, band, scratch);
      LightBand(s, settings, grid.get(), band, scratch, image);
    }
  };
  std::vector<std::thread> helpers;
  for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& t : helpers) t.join();
}

}  // namespace wkalv
