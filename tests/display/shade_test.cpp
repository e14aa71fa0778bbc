/*
 * Renders small models of spheres through the shading dialog and checks the resulting picture
 * pixel by pixel, using a headless UI in place of windows. In the fixture, Place puts atoms into
 * the model, Set stores the settings, Render runs Shade, and Shade leaves its picture in
 * ui.view_image, where At reads it. Atoms and settings must therefore be in place before Render,
 * and At sees just the latest picture. The palette table test stands apart: it builds its own
 * model for each case and inspects the colour bands directly.
 */
#include "display/shade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "model/display_model.h"
#include "ui/headless_ui.h"
#include "ui/ids.h"

namespace wkalv {
namespace {

// Colour words hold five bits per component, red lowest, then green, then blue. A component c
// comes out at full light as 8 * (c + 1), capped at 255. So 31 gives 256, stored as 255, and 0
// gives 8, which is why pure red is expected as (255, 8, 8) below.
constexpr int16_t kWhite = 0x7FFF;
constexpr int16_t kRed = 31;
constexpr int16_t kBlue = 31 << 10;

// Packs an opaque pixel, alpha on top. Each component must lie in 0..255, since a larger one would
// spill into its neighbour.
uint32_t Rgb(int r, int g, int b) {
  return 0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
         static_cast<uint32_t>(b);
}
int Red(uint32_t p) { return (p >> 16) & 0xFF; }

// A 200 x 200 view whose bounds give 10 logical units per pixel with the
// logical origin at the centre pixel (100, 100). Atoms are placed by pixel
// offsets from there: dx to the right, dy down, dz toward the viewer.
class ShadeTest : public ::testing::Test {
 protected:
  static constexpr int kW = 200, kH = 200, kCx = 100, kCy = 100;

  ShadeTest() {
    // The bounds run left, right, top, bottom: -1000..1000 across and 1000 down to -1000, so 2000
    // units over 200 pixels give the scale of 10.
    model.SetBounds(-kW * 5, kW * 5, kH * 5, -kH * 5);
    ShadeSettings s;
    s.atom_size = 100;
    shade.set_settings(s);
    shade.threads = 2;
  }

  void Place(int dx, int dy, int dz, int16_t radius_px, int16_t color) {
    const int i = model.next_atom();
    // The radius must stay below 3277 pixels, or ten times its value no longer fits the 16-bit
    // field.
    const auto r = static_cast<int16_t>(radius_px * 10);
    // y is negated because logical y grows upward while dy counts down the picture. z is negated
    // because in the default view the smaller z is the nearer one.
    model.AddAtom(i, {static_cast<int16_t>(dx * 10), static_cast<int16_t>(-dy * 10),
                      static_cast<int16_t>(-dz * 10), r, r, r, 0, 0, 0, color, 0});
  }

  void Set(int ambient, int atom_size, int shadows) {
    shade.set_settings({static_cast<int16_t>(ambient), static_cast<int16_t>(atom_size),
                        static_cast<int16_t>(shadows)});
  }

  // The pixel dx, dy away from the centre of the last picture.
  uint32_t At(int dx, int dy) const {
    return ui.view_image.pixels[static_cast<size_t>((kCy + dy) * kW + kCx + dx)];
  }

  // Returns a copy, so a caller can keep one picture while a second Render replaces the one in ui.
  Image Render() {
    shade.Shade(0, {kW, kH});
    return ui.view_image;
  }

  HeadlessUi ui;
  DisplayModel model{ui};
  ShadeDialog shade{model, ui};
};

// The clipboard is requested here, yet the empty model stops Shade before it touches the clipboard
// or even the wait cursor.
TEST_F(ShadeTest, EmptyModelShowsTheMessageAndDrawsNothing) {
  shade.Shade(1, {kW, kH});
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "No Objects to Shade - use Matter command");
  EXPECT_EQ(ui.messages[0].caption, "Selection Error");
  EXPECT_EQ(ui.messages[0].owner, Window::kDisplay);
  EXPECT_EQ(ui.messages[0].style, kMbOk);
  EXPECT_TRUE(ui.view_image.pixels.empty());
  EXPECT_EQ(ui.clipboard_sets, 0);
  EXPECT_TRUE(ui.cursor_history.empty());
}

TEST_F(ShadeTest, NothingToShadeRestoresTheCursorAndShowsNoPicture) {
  Place(0, 0, 0, 10, kWhite);
  struct Case {
    const char* what;
    PixelSize size;
    bool bounds_stored;
  };
  // The case without stored bounds has to come last: it overwrites the fixture's bounds and
  // nothing puts them back.
  for (const Case& c : {Case{"zero width", {0, kH}, true}, Case{"zero height", {kW, 0}, true},
                        Case{"view never painted", {kW, kH}, false}}) {
    SCOPED_TRACE(c.what);
    if (!c.bounds_stored) model.SetBounds(0, 0, 0, 0);
    ui.cursor_history.clear();
    shade.Shade(1, c.size);
    EXPECT_TRUE(ui.view_image.pixels.empty());
    EXPECT_EQ(ui.clipboard_sets, 0);
    EXPECT_EQ(ui.cursor_history, (std::vector<CursorKind>{CursorKind::kWait, CursorKind::kArrow}));
  }
  EXPECT_TRUE(ui.messages.empty());
}

// Without an explicit size, Shade asks the view_client_size callback. The bounds are already set
// by the fixture, so the missing callback alone accounts for the empty picture.
TEST_F(ShadeTest, UnwiredViewSizeShadesNothing) {
  Place(0, 0, 0, 10, kWhite);
  shade.Shade(0);
  EXPECT_TRUE(ui.view_image.pixels.empty());
  shade.view_client_size = [] { return PixelSize{kW, kH}; };
  shade.Shade(0);
  EXPECT_EQ(ui.view_image.width, kW);
  EXPECT_EQ(ui.view_image.height, kH);
}

TEST_F(ShadeTest, PictureFillsTheClientAreaAndGoesToTheClipboardOnRequest) {
  Place(0, 0, 0, 10, kWhite);
  shade.Shade(0, {kW, kH});
  EXPECT_EQ(ui.clipboard_sets, 0);
  EXPECT_EQ(ui.cursor_history, (std::vector<CursorKind>{CursorKind::kWait, CursorKind::kArrow}));
  shade.Shade(1, {kW, kH});
  EXPECT_EQ(ui.clipboard_sets, 1);
  EXPECT_EQ(ui.clipboard.width, kW);
  EXPECT_EQ(ui.clipboard.height, kH);
  EXPECT_EQ(ui.clipboard.pixels, ui.view_image.pixels);
  // White inside a one-pixel black frame where no sphere is.
  const Image& im = ui.view_image;
  for (auto [x, y] : {std::pair{0, 0}, {kW - 1, 0}, {0, kH - 1}, {kW - 1, kH - 1}, {kW / 2, 0}})
    EXPECT_EQ(im.pixels[static_cast<size_t>(y * kW + x)], 0xFF000000u) << x << "," << y;
  EXPECT_EQ(im.pixels[static_cast<size_t>(1 * kW + 1)], 0xFFFFFFFFu);
  EXPECT_EQ(im.pixels[static_cast<size_t>((kH - 2) * kW + kW - 2)], 0xFFFFFFFFu);
}

TEST_F(ShadeTest, FullAmbientDrawsFlatDiscsOfTheFullColour) {
  const int16_t color = 10 | 20 << 5 | 31 << 10;  // components 88, 168, 256
  const int r = 20;
  Place(0, 0, 0, r, color);
  // At 100 percent ambient the light adds nothing, so switching shadows on must not change a
  // single pixel.
  for (int shadows : {0, 1}) {
    SCOPED_TRACE(shadows);
    Set(100, 100, shadows);
    Render();
    for (int dy = -r - 1; dy <= r + 1; ++dy) {
      for (int dx = -r - 1; dx <= r + 1; ++dx) {
        // The comparison is strict: a pixel exactly r away from the centre is background. The
        // loops run one pixel past the radius to check that edge.
        const bool inside = dx * dx + dy * dy < r * r;
        ASSERT_EQ(At(dx, dy), inside ? Rgb(88, 168, 255) : 0xFFFFFFFFu) << dx << "," << dy;
      }
    }
  }
}

TEST_F(ShadeTest, NoAmbientLightsTheNormalTowardTheLightFully) {
  // Radius 36: at the offset (15, -20) the surface lies 25 nearer than the
  // centre, so the normal is 5 x (3, -4, 5).
  Place(0, 0, 0, 36, kWhite);
  Set(0, 100, 0);
  Render();
  struct Case {
    int dx, dy, level;
  };
  // The light comes from the direction (3, -4, 5), whose length is the root of 50, about 7.07. The
  // level is 256 times the cosine between normal and light. For (-15, 20) the normal is (-15, 20,
  // 25) and the product is -45 - 80 + 125 = 0; beyond that it turns negative and is held at 0.
  for (const Case& c : {Case{15, -20, 255},   // facing the light
                        Case{0, 0, 181},      // facing the viewer: 256 x 5 / |L|
                        Case{-15, 20, 0},     // at right angles to the light
                        Case{-21, 28, 0}}) {  // turned away
    EXPECT_EQ(At(c.dx, c.dy), Rgb(c.level, c.level, c.level)) << c.dx << "," << c.dy;
  }
}

TEST_F(ShadeTest, AtomSizeScalesTheSphereRadius) {
  struct Case {
    int radius_units, atom_size, pixels;
  };
  // The scaled radius is cut to whole pixels at the end. In the last case, cutting 37.5 to 37
  // first would give 62.9 and a disc one pixel smaller.
  for (const Case& c : {Case{100, 100, 10}, Case{100, 130, 13}, Case{100, 170, 17},
                        // the scale is applied in floating point: 37.5 x 1.7 = 63.75
                        Case{375, 170, 63}}) {
    SCOPED_TRACE(::testing::Message() << c.radius_units << " at " << c.atom_size << "%");
    model.ClearModel();
    const auto r = static_cast<int16_t>(c.radius_units);
    model.AddAtom(1, {0, 0, 0, r, r, r, 0, 0, 0, kRed, 0});
    Set(100, c.atom_size, 0);
    Render();
    EXPECT_NE(At(c.pixels - 1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(At(c.pixels, 0), 0xFFFFFFFFu);
    EXPECT_NE(At(-(c.pixels - 1), 0), 0xFFFFFFFFu);
    EXPECT_EQ(At(-c.pixels, 0), 0xFFFFFFFFu);
    EXPECT_NE(At(0, c.pixels - 1), 0xFFFFFFFFu);
    EXPECT_EQ(At(0, c.pixels), 0xFFFFFFFFu);
  }
}

TEST_F(ShadeTest, NearerSurfaceWinsAndEqualDepthKeepsTheFirstAtom) {
  struct Case {
    int second_dz;  // nearness of the second sphere against the first
    int16_t expected;
  };
  // One pixel of dz is 10 logical units. Blue, placed second, must be strictly nearer to replace
  // red.
  for (const Case& c : {Case{-1, kRed}, Case{0, kRed}, Case{1, kBlue}}) {
    SCOPED_TRACE(c.second_dz);
    model.ClearModel();
    Place(0, 0, 0, 15, kRed);
    Place(0, 0, c.second_dz, 15, kBlue);
    Set(100, 100, 0);
    Render();
    const uint32_t want = c.expected == kRed ? Rgb(255, 8, 8) : Rgb(8, 8, 255);
    for (auto [dx, dy] : {std::pair{0, 0}, {10, 3}, {-7, -9}}) EXPECT_EQ(At(dx, dy), want);
  }
}

TEST_F(ShadeTest, OverlappingSpheresShowTheirIntersection) {
  // Equal spheres 20 apart, the right one 10 nearer: left of the crossing
  // curve the left sphere is nearer, right of it the right one.
  Place(-10, 0, 0, 20, kRed);
  Place(10, 0, 10, 20, kBlue);
  Set(100, 100, 0);
  Render();
  // The right disc starts at -10, so -20 and -12 are covered by the left sphere alone. At -5 both
  // cover the pixel: the left surface is at height 19.4 and the right at 10 + 13.2 = 23.2, so blue
  // wins.
  EXPECT_EQ(At(-20, 0), Rgb(255, 8, 8));
  EXPECT_EQ(At(-12, 0), Rgb(255, 8, 8));
  EXPECT_EQ(At(-5, 0), Rgb(8, 8, 255));
  EXPECT_EQ(At(20, 0), Rgb(8, 8, 255));
}

TEST_F(ShadeTest, AtomSmallerThanAPixelDoesNotHideTheAtomsAfterIt) {
  Place(-40, 0, 0, 10, kRed);
  // Added directly because Place takes whole pixels. The radius of 0.5 pixel is cut to 0, so
  // nothing is drawn, but the atom after it must still appear.
  model.AddAtom(2, {0, 0, 0, 5, 5, 5, 0, 0, 0, kWhite, 0});  // half a pixel
  Place(40, 0, 0, 10, kBlue);
  Set(100, 100, 1);
  Render();
  EXPECT_EQ(At(-40, 0), Rgb(255, 8, 8));
  EXPECT_EQ(At(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(At(40, 0), Rgb(8, 8, 255));
}

TEST_F(ShadeTest, SmallAtomTowardTheLightCastsARoundShadowPatch) {
  Place(0, 0, 0, 40, kWhite);
  // 10 x (3, -4, 5) away: on the light ray through the big sphere's centre.
  Place(30, -40, 50, 6, kWhite);
  Set(25, 100, 0);
  const Image lit = Render();
  Set(25, 100, 1);
  // The shadowed picture has to be rendered last, as At below reads from it.
  const Image shadowed = Render();

  // The ray meets the big sphere near the offset (17, -23).
  const int cx = 17, cy = -23;
  // The shadow has the small atom's radius of 6, foreshortened to about 4.2 along the light's
  // direction, so a radius of 3 stays well inside it. Ambient 25 percent of 256 gives the level
  // 64.
  for (int dy = -3; dy <= 3; ++dy) {
    for (int dx = -3; dx <= 3; ++dx) {
      if (dx * dx + dy * dy <= 9) {
        EXPECT_EQ(At(cx + dx, cy + dy), Rgb(64, 64, 64)) << dx << "," << dy;
      }
    }
  }
  // Farther out on the sphere the light reaches as without shadows.
  for (int k = 0; k < 16; ++k) {
    const double t = k * 3.14159265358979 / 8;
    // The ring of radius 10 lies outside the shadow, still on the big sphere, and clear of the
    // small atom's own disc.
    const int x = kCx + cx + static_cast<int>(std::lround(10 * std::cos(t)));
    const int y = kCy + cy + static_cast<int>(std::lround(10 * std::sin(t)));
    const size_t p = static_cast<size_t>(y * kW + x);
    EXPECT_EQ(shadowed.pixels[p], lit.pixels[p]) << x << "," << y;
    EXPECT_GT(Red(shadowed.pixels[p]), 64);
  }
  // Shows that the patch is bright without shadows, so the 64 above really comes from the shadow.
  EXPECT_GT(Red(lit.pixels[static_cast<size_t>((kCy + cy) * kW + kCx + cx)]), 200);
}

TEST_F(ShadeTest, ShadowsSetInTheDialogApplyToTheNextPicture) {
  Place(0, 0, 0, 40, kWhite);
  Place(30, -40, 50, 6, kWhite);
  Set(25, 100, 0);
  // The script must be queued before RunSetup, which plays it. Shadows start switched off, so the
  // press turns them on.
  ui.QueueDialog(DialogScript().Press(kShShadows).Press(kShOk));
  shade.RunSetup();
  Render();
  EXPECT_EQ(At(17, -23), Rgb(64, 64, 64));
}

TEST_F(ShadeTest, WideViewKeepsItsScale) {
  // 1280 pixels at 26 units each: the bounds span more than 16 bits.
  model.SetBounds(-16640, 16640, 10400, -10400);
  model.AddAtom(1, {0, 0, 0, 260, 260, 260, 0, 0, 0, kRed, 0});
  Set(100, 100, 0);
  shade.Shade(0, {1280, 800});
  const Image& im = ui.view_image;
  ASSERT_EQ(im.width, 1280);
  EXPECT_EQ(im.pixels[400 * 1280 + 640 + 9], Rgb(255, 8, 8));
  EXPECT_EQ(im.pixels[400 * 1280 + 640 + 10], 0xFFFFFFFFu);
}

TEST_F(ShadeTest, FollowsTheViewDirection) {
  // In the Left view the horizontal coordinate is -z.
  model.set_view_dir(kViewLeft);
  // z = 300 lands 30 pixels left of the centre, and with a radius of 10 pixels the centre itself
  // stays bare.
  model.AddAtom(1, {0, 0, 300, 100, 100, 100, 0, 0, 0, kRed, 0});
  Set(100, 100, 0);
  Render();
  EXPECT_EQ(At(-30, 0), Rgb(255, 8, 8));
  EXPECT_EQ(At(0, 0), 0xFFFFFFFFu);
}

TEST(ShadePaletteTest, BandsShadeEachDistinctColourFromDarkToFull) {
  struct Entry {
    int index, red, green, blue;
  };
  struct Case {
    const char* what;
    std::vector<int16_t> colors;
    int bands, per;
    std::vector<Entry> entries;
  };
  std::vector<int16_t> many;
  for (int k = 0; k < 70; ++k) many.push_back(static_cast<int16_t>(k));
  // Bands start at entry 20 and share the 236 entries up to 255, in order of first appearance,
  // with duplicates merged. Step k of a band, counted from 1, holds the full colour times k / per,
  // cut to whole numbers. For pure red, entry 137 is step 118 of 236, so 256 becomes 128 and 8
  // becomes 4. With three colours per is 78, the bands end at 253, and the last two entries stay
  // zero.
  const std::vector<Case> cases = {
      {"pure red",
       {kRed},
       1,
       236,
       {{19, 0, 0, 0}, {20, 1, 0, 0}, {137, 128, 4, 4}, {255, 255, 8, 8}}},
      {"red and blue",
       {kRed, kBlue, kRed},
       2,
       118,
       {{137, 255, 8, 8}, {138, 0, 0, 2}, {255, 8, 8, 255}}},
      {"three colours leave the tail unset",
       {kRed, kBlue, kWhite},
       3,
       78,
       {{253, 255, 255, 255}, {254, 0, 0, 0}, {255, 0, 0, 0}}},
      {"the marker bit makes a colour distinct",
       {kRed, static_cast<int16_t>(0x8000 | kRed)},
       2,
       118,
       {{137, 255, 8, 8}, {255, 255, 8, 8}}},
      {"at most 64 bands",
       many,
       64,
       3,
       {{20, 2, 2, 2}, {22, 8, 8, 8}, {211, 255, 16, 8}, {212, 0, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessUi ui;
    DisplayModel model{ui};
    int i = 1;
    for (int16_t color : c.colors) model.AddAtom(i++, {0, 0, 0, 100, 100, 100, 0, 0, 0, color, 0});
    const ShadePalette p = BuildShadePalette(model);
    EXPECT_EQ(p.version, 0x300);
    EXPECT_EQ(p.band_count, c.bands);
    EXPECT_EQ(p.per, c.per);
    for (const Entry& e : c.entries) {
      const PaletteEntry& got = p.entries[static_cast<size_t>(e.index)];
      EXPECT_EQ(std::vector<int>({got.red, got.green, got.blue, got.flags}),
                std::vector<int>({e.red, e.green, e.blue, 0}))
          << "entry " << e.index;
    }
  }
}

TEST_F(ShadeTest, RedAtomRampsItsBandAndReachesFullRed) {
  Place(0, 0, 0, 36, kRed);
  Set(0, 100, 0);
  Render();
  const ShadePalette& p = shade.palette();
  // A single colour owns the whole range, so red must never fall from entry 20 to 255.
  for (int e = 21; e < 256; ++e)
    EXPECT_GE(p.entries[static_cast<size_t>(e)].red, p.entries[static_cast<size_t>(e - 1)].red);
  EXPECT_EQ(Red(At(15, -20)), 255);
  std::set<int> reds;
  // The white background is left out because its own red of 255 would satisfy the check without
  // the sphere.
  for (uint32_t px : ui.view_image.pixels)
    if (px != 0xFFFFFFFFu && px != 0xFF000000u) reds.insert(Red(px));
  EXPECT_EQ(*reds.rbegin(), 255);
}

}  // namespace
}  // namespace wkalv
