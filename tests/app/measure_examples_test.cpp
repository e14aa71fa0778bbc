// The read-outs of measuring on the bundled models: the angles and lengths
// they show are the ones the models were built with.
#include <cmath>
#include <numbers>
#include <sstream>

#include "bonding/measure.h"
#include "conversion/model_export.h"
#include "dispatch_fixture.h"
#include "ui/format.h"

namespace wkalv::test {
namespace {

class MeasureExamplesTest : public DispatchTest {
 protected:
  void Open(const char* name) {
    std::filesystem::copy_file(std::filesystem::path(WKALV_EXAMPLES_DIR) / name, dir.path() / name);
    OpenFile(name);
  }
};

TEST_F(MeasureExamplesTest, WaterShowsTheAngleItsOxygenHolds) {
  Open("water.dat");
  ASSERT_EQ(model.AtomCount(), 3);
  ASSERT_EQ(std::string(model.Atom(1).symbol), "O");
  // The hydrogens sit on two of the oxygen's sp3 lobes, a tetrahedral angle apart.
  EXPECT_NEAR(AtomAngle(model, 2, 1, 3), std::acos(-1.0 / 3) * 180 / std::numbers::pi, 0.2);
  const std::string text = BondGeometryText(model, 1);
  EXPECT_NE(text.find("Angle H2-O1-H3  " + Format("%.1f", AtomAngle(model, 2, 1, 3)) + "°"),
            std::string::npos)
      << text;
}

TEST_F(MeasureExamplesTest, MethaneBondsAreEqualAndTetrahedral) {
  Open("methane.dat");
  ASSERT_EQ(model.AtomCount(), 5);
  const double first = AtomDistance(model, 1, 2);
  for (int h = 3; h <= 5; ++h) EXPECT_NEAR(AtomDistance(model, 1, h), first, 0.003);
  for (int h = 2; h <= 5; ++h)
    for (int k = h + 1; k <= 5; ++k) EXPECT_NEAR(AtomAngle(model, h, 1, k), 109.47, 0.2);
}

// One model, measured as the view size changes by every way there is to
// change it, against the coordinates the XYZ export writes for it.
class MeasureScaleTest : public MeasureExamplesTest {
 protected:
  MeasureScaleTest() {
    view.client_width = 850;
    view.client_height = 720;
    commands.dispatcher().hooks.view_geometry = [this] { return view; };
    commands.dispatcher().hooks.place_view = [this](const ViewGeometry& g) { view = g; };
  }

  struct Xyz {
    double x, y, z;
  };
  std::vector<Xyz> Exported() {
    const auto path = dir.path() / "now.xyz";
    EXPECT_EQ(ExportModel(model, wb.data_file(), path, MoleculeFormat::kXyz), "");
    std::istringstream in(ReadFile(path));
    std::string line;
    std::getline(in, line);
    std::getline(in, line);
    std::vector<Xyz> atoms;
    std::string symbol;
    Xyz a;
    while (in >> symbol >> a.x >> a.y >> a.z) atoms.push_back(a);
    return atoms;
  }

  // Every pair of atoms and a few angles, as Measure shows them and as the
  // export's coordinates give them.
  void ExpectMeasuresMatchTheExport() {
    const std::vector<Xyz> xyz = Exported();
    ASSERT_EQ(static_cast<int>(xyz.size()), model.AtomCount());
    for (int i = 1; i <= model.AtomCount(); ++i) {
      for (int j = i + 1; j <= model.AtomCount(); ++j) {
        const Xyz& a = xyz[i - 1];
        const Xyz& b = xyz[j - 1];
        const double d = std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
        EXPECT_NEAR(AtomDistance(model, i, j), d, 2e-5) << i << "-" << j;
      }
    }
    MeasurePicks picks;
    picks.Pick(1);
    picks.Pick(2);
    const Xyz& c = xyz[0];
    const Xyz& h = xyz[1];
    EXPECT_EQ(picks.Describe(model),
              "C1-C2 " + Format("%.3f", std::hypot(c.x - h.x, c.y - h.y, c.z - h.z)) + " Å");
  }

  ViewGeometry view;
};

TEST_F(MeasureScaleTest, LengthsAreTheExportsAtEveryViewSize) {
  commands.dispatcher().set_fit_after_open(false);
  Open("ethane.dat");
  ASSERT_EQ(model.AtomCount(), 8);
  // The C-C bond as built: the carbon radius (0.7) twice over.
  const double cc = AtomDistance(model, 1, 2);
  EXPECT_NEAR(cc, 1.40, 0.002);
  for (const char* size : {"10", "2.45", "1", "4.7", "20"}) {
    SCOPED_TRACE(testing::Message() << "view size " << size);
    // The edit and a step of +1: the panel's way to a size.
    ui.Panel().SetText(kViewSizeEdit, Format("%g", std::stod(size) - 1));
    Send(kCmdEnlargeView, Window::kControl);
    ASSERT_FLOAT_EQ(static_cast<float>(model.view_size()), std::stof(size) * 1e-10f);
    ExpectMeasuresMatchTheExport();
    // The length itself does not depend on the size (within the rounding
    // of whole position units).
    EXPECT_NEAR(AtomDistance(model, 1, 2), cc, 0.6 * model.angstroms_per_unit() + 0.002);
  }
  const struct {
    const char* what;
    std::function<void()> act;
  } gestures[] = {
      {"Fit", [this] { Send(kCmdFit); }},
      {"wheel in", [this] { commands.dispatcher().ZoomAt(3, 300, 200); }},
      {"wheel out", [this] { commands.dispatcher().ZoomAt(-2, 500, 400); }},
      {"View Size +", [this] { Send(kCmdEnlargeView, Window::kControl); }},
      {"View Size -", [this] { Send(kCmdReduceView, Window::kControl); }},
      {"Fit again", [this] { Send(kCmdFit); }},
  };
  for (const auto& g : gestures) {
    SCOPED_TRACE(g.what);
    const double before = model.view_size();
    g.act();
    EXPECT_NE(model.view_size(), before);
    ExpectMeasuresMatchTheExport();
  }
}

// A teacher's flat SDF water, imported and fitted as the File menu does it:
// Measure reads the file's own length and angle.
TEST_F(MeasureScaleTest, AnImportedFlatWaterMeasuresAsItsFileSays) {
  commands.dispatcher().set_fit_after_open(true);
  WriteFile(dir.path() / "water.sdf", kFlatWaterSdf);
  const double size = model.view_size();
  ui.QueueDesktopFile((dir.path() / "water.sdf").string(), 0);
  Send(kCmdImport);
  ASSERT_EQ(model.AtomCount(), 3);
  ASSERT_NE(model.view_size(), size) << "the import was fitted";
  for (int h : {2, 3}) {
    MeasurePicks picks;
    picks.Pick(1);
    picks.Pick(h);
    EXPECT_EQ(picks.Describe(model), "O1-H" + std::to_string(h) + " 0.980 Å");
  }
  EXPECT_EQ(Format("%.1f", AtomAngle(model, 2, 1, 3)), "104.5");
}

}  // namespace
}  // namespace wkalv::test
