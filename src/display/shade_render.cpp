#include "display/shade_render.h"

#include <algorithm>
#include <atomic>
#include <cmath>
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
  };

  explicit ShadowGrid(const ShadeScene& s) {
    for (int j = 1; j <= s.count; ++j) {
      if (s.screen_r[j] <= 0) continue;
      occluders_.push_back({s.screen_x[j], s.screen_y[j], s.screen_z[j], s.screen_r[j],
                            LightDepth(s.screen_x[j], s.screen_y[j], s.screen_z[j])});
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
      if (static_cast<int64_t>(n1_) * n2_ <= (1 << 20) && CountEntries() <= (4 << 20)) break;
      cell_ *= 2;
    }

    start_.assign(static_cast<size_t>(n1_) * n2_ + 1, 0);
    ForEachCell([&](size_t cell, uint16_t) { ++start_[cell + 1]; });
    std::partial_sum(start_.begin(), start_.end(), start_.begin());
    index_.resize(start_.back());
    std::vector<uint32_t> fill(start_.begin(), start_.end() - 1);
    ForEachCell([&](size_t cell, uint16_t k) { index_[fill[cell]++] = k; });
  }

  // Whether any atom nearer the light than the point crosses its light ray.
  bool InShadow(int32_t px, int32_t py, int32_t pz) const {
    if (occluders_.empty()) return false;
    const double q1 = Along1(px, py), q2 = Along2(px, py, pz);
    const int c1 = CellOf(q1, min1_), c2 = CellOf(q2, min2_);
    if (c1 < 0 || c1 >= n1_ || c2 < 0 || c2 >= n2_) return false;
    const size_t cell = static_cast<size_t>(c2) * n1_ + c1;
    const double lp = LightDepth(px, py, pz);
    for (uint32_t e = start_[cell]; e < start_[cell + 1]; ++e) {
      const Occluder& o = occluders_[index_[e]];
      if (!(lp < o.light)) break;
      if (CrossesLightRay(o.x - px, o.y - py, o.z - pz, o.r)) return true;
    }
    return false;
  }

 private:
  static double Along1(double x, double y) { return (4 * x + 3 * y) * 0.2; }
  static double Along2(double x, double y, double z) {
    return (-3 * x + 4 * y + 5 * z) * 0.14142135623730950;
  }
  int CellOf(double q, double min) const { return static_cast<int>(std::floor((q - min) / cell_)); }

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
  double min1_ = 0, min2_ = 0, cell_ = 1;
  int n1_ = 0, n2_ = 0;
  std::vector<uint32_t> start_;  // per cell, into index_
  std::vector<uint16_t> index_;  // occluder numbers, nearest the light first in each cell
};

// Atoms that reach each band of rows, in atom order.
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

Bands SortIntoBands(const ShadeScene& s) {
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
    for (int i = 1; i <= s.count; ++i) {
      int xa, xb, ya, yb;
      if (!Footprint(s, i, &xa, &xb, &ya, &yb)) continue;
      for (int band = ya / kBandRows; band <= yb / kBandRows; ++band) {
        if (pass == 0)
          ++b.start[static_cast<size_t>(band) + 1];
        else
          b.atoms[fill[static_cast<size_t>(band)]++] = static_cast<uint16_t>(i);
      }
    }
  }
  return b;
}

void ShadeBand(const ShadeScene& s, const ShadeSettings& settings, const Bands& bands,
               const ShadowGrid* grid, int band, std::vector<double>& depth,
               std::vector<uint16_t>& owner, Image* image) {
  const int w = s.width;
  const int y_first = band * kBandRows;
  const int y_end = std::min(s.height, y_first + kBandRows);
  const size_t cells = static_cast<size_t>(y_end - y_first) * w;
  std::fill(depth.begin(), depth.begin() + cells, kNoDepth);
  std::fill(owner.begin(), owner.begin() + cells, uint16_t{0});

  for (uint32_t e = bands.start[band]; e < bands.start[band + 1]; ++e) {
    const int i = bands.atoms[e];
    int xa, xb, ya, yb;
    Footprint(s, i, &xa, &xb, &ya, &yb);
    ya = std::max(ya, y_first);
    yb = std::min(yb, y_end - 1);
    const int32_t r = s.screen_r[i], cz = s.screen_z[i];
    const int64_t r2 = Square(r);
    for (int py = ya; py <= yb; ++py) {
      const int64_t dy2 = Square(s.screen_y[i] - py);
      const size_t row = static_cast<size_t>(py - y_first) * w;
      for (int px = xa; px <= xb; ++px) {
        const int64_t d2 = Square(s.screen_x[i] - px) + dy2;
        // Where d2 >= r^2 the sphere test fails anyway (sqrt is monotonic).
        if (d2 >= r2) continue;
        double z;
        if (SphereSurface(r, cz, d2, &z) && IsNearer(z, depth[row + px])) {
          depth[row + px] = z;
          owner[row + px] = static_cast<uint16_t>(i);
        }
      }
    }
  }

  for (int py = y_first; py < y_end; ++py) {
    const size_t row = static_cast<size_t>(py - y_first) * w;
    uint32_t* out = image->pixels.data() + static_cast<size_t>(py) * w;
    for (int px = 0; px < w; ++px) {
      const int best = owner[row + px];
      if (best == 0) continue;
      const int32_t zbest = KeptDepth(depth[row + px]);
      float u =
          DiffuseLight(px - s.screen_x[best], py - s.screen_y[best], zbest - s.screen_z[best]);
      // A point turned away from the light is dark already.
      if (grid && u > 0 && grid->InShadow(px, py, zbest)) u = 0;
      u = WithAmbient(u, settings.ambient);
      out[px] = ShadedPixel(s.color[best], u);
    }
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
    std::vector<double> depth(static_cast<size_t>(kBandRows) * s.width);
    std::vector<uint16_t> owner(depth.size());
    for (int band; (band = next.fetch_add(1)) < bands.count;)
      ShadeBand(s, settings, bands, grid.get(), band, depth, owner, image);
  };
  std::vector<std::thread> helpers;
  for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& t : helpers) t.join();
}

}  // namespace wkalv
