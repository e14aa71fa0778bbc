// The rasterising renderer against the plain per-pixel loop: whole pictures
// must agree bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "compact_scenes.h"
#include "display/shade_plain.h"
#include "display/shade_render.h"
#include "display/shade_scene.h"
#include "display/view_painter.h"
#include "model/display_model.h"
#include "ui/headless_ui.h"
#include "ui/ids.h"

namespace wkalv {
namespace {

::testing::AssertionResult SameImage(const Image& plain, const Image& fast) {
  if (plain.width != fast.width || plain.height != fast.height)
    return ::testing::AssertionFailure() << "sizes differ";
  int64_t differ = 0;
  size_t first = 0;
  for (size_t k = 0; k < plain.pixels.size(); ++k) {
    if (plain.pixels[k] != fast.pixels[k] && differ++ == 0) first = k;
  }
  if (differ == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << differ << " pixels differ, first at (" << first % plain.width << ", "
         << first / plain.width << "): plain " << std::hex << plain.pixels[first] << " fast "
         << fast.pixels[first];
}

int Shaded(const Image& im) {
  int n = 0;
  for (uint32_t p : im.pixels) n += p != kShadeWhite && p != kShadeBlack;
  return n;
}

void Add(DisplayModel& m, int x, int y, int z, int radius, int color) {
  const int i = m.next_atom();
  const auto r = static_cast<int16_t>(radius);
  m.AddAtom(i, {static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(z), r, r, r,
                0, 0, 0, static_cast<int16_t>(color), 0});
}

struct Fixture {
  const char* name;
  int width, height, scale;
  int16_t view_dir;
  std::function<void(DisplayModel&)> build;
  bool casts_shadows = false;  // some shadow must show on a sphere
  bool all_settings = true;    // else only without and with shadows
};

// Positions in logical units; with scale 10 one pixel is 10 units.
void Overlapping(DisplayModel& m) {
  Add(m, 0, 0, 0, 300, 31);
  Add(m, 200, 100, -150, 250, 31 << 5);
  Add(m, -150, 50, 120, 220, 31 << 10);
  Add(m, 80, -200, 40, 400, 0x7FFF);
  Add(m, -300, -250, -300, 180, 0x3DEF);
  Add(m, 400, -50, 200, 150, 12);
}

void DepthTies(DisplayModel& m) {
  for (int c : {31, 31 << 5, 31 << 10}) Add(m, -400, 300, 0, 200, c);  // the same sphere thrice
  Add(m, 300, 300, 0, 200, 31);                                        // concentric, equal tops
  Add(m, 300, 300, -50, 150, 31 << 10);                                // 5 px nearer, 5 px smaller
  Add(m, -300, -300, 0, 200, 0x7FFF);                                  // neighbours one pixel apart
  Add(m, -290, -300, 0, 200, 31);
  Add(m, 300, -300, 0, 205, 31 << 5);  // near-ties that differ below a pixel
  Add(m, 300, -300, 5, 214, 31);
  Add(m, 303, -296, 3, 209, 31 << 10);
}

void Shadows(DisplayModel& m) {
  Add(m, 0, 0, 0, 600, 0x7FFF);
  Add(m, 300, 400, -500, 80, 31);  // on the light ray through the big centre
  Add(m, 150, 450, -400, 60, 31 << 5);
  Add(m, -200, 500, -500, 100, 31 << 10);
  for (int k = 1; k <= 4; ++k) Add(m, -700 + k * 90, -200 - k * 120, -k * 150, 70, 0x3DEF);
  Add(m, 800, 300, 200, 300, 0x7C1F);  // shadowed from behind the others
}

void PartlyOutside(DisplayModel& m) {
  Add(m, -1000, 0, 0, 300, 31);  // across the left edge
  Add(m, 1050, -250, -100, 300, 31 << 5);
  Add(m, 0, 520, 0, 250, 31 << 10);  // across the top
  Add(m, 100, -560, 50, 280, 0x7FFF);
  Add(m, 1200, 850, -600, 154, 31);  // wholly outside, its shadow falls inside
  Add(m, 780, 250, 410, 300, 0x7FFF);
  Add(m, 900, -650, -600, 150, 31 << 5);
  Add(m, 0, 0, 6000, 3000, 0x3DEF);  // larger than the view, far behind
  Add(m, -400, -100, -200, 150, 0x7C1F);
}

void SubPixel(DisplayModel& m) {
  for (int k = 0; k < 30; ++k) {
    const int radius = (k % 3 == 1) ? 6 : 150 + 10 * k;  // some below one pixel
    Add(m, -900 + 60 * k, (k % 5) * 120 - 250, (k % 7) * 60 - 200, radius, k * 997 & 0x7FFF);
  }
}

void ManyColours(DisplayModel& m) {
  for (int k = 0; k < 80; ++k)
    Add(m, -900 + (k % 10) * 200, -420 + (k / 10) * 120, (k % 3) * 100, 130, k * 409 & 0x7FFF);
}

void Crowd(DisplayModel& m) {
  std::mt19937 rng(12345);
  for (int k = 0; k < 511; ++k) {
    const int x = static_cast<int>(rng() % 8001) - 4000;
    const int y = static_cast<int>(rng() % 5001) - 2500;
    const int z = static_cast<int>(rng() % 3001) - 1500;
    const int radius = 200 + static_cast<int>(rng() % 500);
    Add(m, x, y, z, radius, static_cast<int>(rng() % 12) * 2731 & 0x7FFF);
  }
}

// One logical unit per pixel: spheres tens of thousands of pixels wide,
// whose squared distances and depths leave 16 and 32 bits.
void Extremes(DisplayModel& m) {
  Add(m, 32000, 0, 0, 32000, 31);
  Add(m, -32000, -32000, 32767, 30000, 31 << 5);
  Add(m, 0, 30, -32768, 25, 0x7FFF);
  Add(m, -60, -20, -32000, 15, 31 << 10);
}

const Fixture kFixtures[] = {
    {"overlapping spheres", 160, 120, 10, kViewFront, Overlapping, true},
    {"overlapping spheres from the top", 160, 120, 10, kViewTop, Overlapping},
    {"overlapping spheres from the left", 160, 120, 10, kViewLeft, Overlapping},
    {"overlapping spheres from the back", 161, 121, 10, kViewBack, Overlapping},
    {"ties in depth", 160, 120, 10, kViewFront, DepthTies},
    {"shadows", 200, 160, 10, kViewFront, Shadows, true},
    {"atoms partly outside the view", 200, 130, 10, kViewFront, PartlyOutside, true},
    {"atoms below one pixel", 200, 100, 10, kViewFront, SubPixel},
    {"more than 64 colours", 200, 100, 10, kViewFront, ManyColours},
    {"extreme coordinates", 200, 100, 1, kViewFront, Extremes},
    {"511 atoms", 240, 150, 34, kViewFront, Crowd, true, false},
};

const ShadeSettings kSettings[] = {{25, 130, 0}, {25, 130, 1}, {0, 170, 1}, {60, 100, 1}};

TEST(ShadeMatchTest, FastPictureEqualsThePlainLoopBitForBit) {
  for (const Fixture& f : kFixtures) {
    HeadlessUi ui;
    DisplayModel model{ui};
    model.set_view_dir(f.view_dir);
    const int half_w = f.width * f.scale / 2, half_h = f.height * f.scale / 2;
    model.SetBounds(static_cast<int16_t>(-half_w), static_cast<int16_t>(half_w + f.scale),
                    static_cast<int16_t>(half_h), static_cast<int16_t>(-half_h));
    f.build(model);
    Image without_shadows;
    for (const ShadeSettings& s : kSettings) {
      if (!f.all_settings && s.ambient != 25) continue;
      SCOPED_TRACE(::testing::Message() << f.name << ", ambient " << s.ambient << ", size "
                                        << s.atom_size << ", shadows " << s.shadows);
      auto scene = std::make_unique<ShadeScene>();
      ASSERT_TRUE(PrepareShadeScene(model, s, f.width, f.height, scene.get()));
      ASSERT_EQ(scene->scale, f.scale);
      Image plain;
      RenderShadedPlain(*scene, s, &plain);
      ASSERT_GT(Shaded(plain), 0);
      for (unsigned threads : {1u, 3u, 0u}) {
        SCOPED_TRACE(threads);
        Image fast;
        RenderShaded(*scene, s, &fast, threads);
        EXPECT_TRUE(SameImage(plain, fast));
      }
      if (s.shadows == 0) without_shadows = plain;
      if (f.casts_shadows && s.shadows == 1 && s.atom_size == 130) {
        // The fixture must actually cast a shadow for the comparison to mean much.
        EXPECT_NE(plain.pixels, without_shadows.pixels);
      }
    }
  }
}

}  // namespace
}  // namespace wkalv

namespace wkalv {
namespace {

// Rows [from, to) of both pictures.
::testing::AssertionResult SameRows(const Image& plain, const Image& fast, int from, int to) {
  Image a = plain, b = fast;
  const auto first = static_cast<size_t>(from) * plain.width;
  const auto end = static_cast<size_t>(to) * plain.width;
  a.pixels.assign(plain.pixels.begin() + first, plain.pixels.begin() + end);
  b.pixels.assign(fast.pixels.begin() + first, fast.pixels.begin() + end);
  a.height = b.height = to - from;
  return SameImage(a, b);
}

// The compact models the benchmarks shade, on a full-HD view as a paint
// leaves its bounds. The plain loop takes minutes for such a picture in the
// sanitised build, so there it computes a few bands of rows across the
// model; the optimised build compares the whole picture.
TEST(ShadeMatchTest, CompactModelsOnAFullHdViewMatchThePlainLoop) {
#ifdef NDEBUG
  constexpr int kBands = 1;
#else
  constexpr int kBands = 4;
#endif
  constexpr int kBandRows = 12;
  for (const scenes::Compact which : scenes::kAllCompact) {
    HeadlessUi ui;
    DisplayModel model{ui};
    scenes::Build(which, model);
    ASSERT_EQ(model.AtomCount(), 511);
    StoreBounds(model, scenes::View(1920, 1080));
    for (const int16_t shadows : {0, 1}) {
      SCOPED_TRACE(::testing::Message() << scenes::Name(which) << ", shadows " << shadows);
      const ShadeSettings s{25, 130, shadows};
      auto scene = std::make_unique<ShadeScene>();
      ASSERT_TRUE(PrepareShadeScene(model, s, 1920, 1080, scene.get()));
      const int y0 = std::max(scene->y0, 0), y1 = std::min(scene->y1, 1080);
      ASSERT_GT(y1 - y0, 200);
      std::vector<std::pair<int, int>> rows;
      if (kBands == 1) {
        rows.push_back({0, 1080});
      } else {
        for (int k = 0; k < kBands; ++k) {
          const int from = y0 + (y1 - y0) * (2 * k + 1) / (2 * kBands) - kBandRows / 2;
          rows.push_back({from, from + kBandRows});
        }
      }
      Image fast_all, fast_two;
      RenderShaded(*scene, s, &fast_all, 0);
      RenderShaded(*scene, s, &fast_two, 2);
      for (const auto& [from, to] : rows) {
        auto part = std::make_unique<ShadeScene>(*scene);
        part->y0 = std::max(part->y0, from);
        part->y1 = std::min(part->y1, to);
        Image plain;
        RenderShadedPlain(*part, s, &plain);
        ASSERT_GT(Shaded(plain), 2000);
        EXPECT_TRUE(SameRows(plain, fast_all, from, to)) << "rows " << from << ".." << to;
        EXPECT_TRUE(SameRows(plain, fast_two, from, to)) << "rows " << from << ".." << to;
      }
    }
  }
}

}  // namespace
}  // namespace wkalv
