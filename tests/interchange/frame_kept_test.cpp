// A 3-D file's coordinates keep their frame through an import and an export:
// a ligand docked into a protein, far from the origin, comes back out where
// it was, in every type that holds coordinates, from the command line's
// conversion and from Import followed by Export. The model itself holds the
// molecule centred in the view.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "interchange/formats.h"
#include "interchange_fixture.h"

namespace wkalv::test {
namespace {

// Within half a position unit of the model (a tenth of an ångström at the
// default view size) and the files' decimals.
constexpr double kTolerance = 0.06;

class FrameKeptTest : public InterchangeTest {
 protected:
  // A ligand with its coordinates moved into a pocket far from the origin.
  Molecule Docked() {
    MoleculeRead read = MoleculeFromSmiles("CC(=O)Nc1ccc(O)cc1", 511);  // paracetamol
    EXPECT_TRUE(read.ok()) << read.error;
    for (MolAtom& a : read.molecule.atoms) {
      a.x += 31.2;
      a.y -= 12.5;
      a.z += 44.8;
    }
    return read.molecule;
  }
  void ExpectSameFrame(const Molecule& want, const std::string& file, MoleculeFormat format) {
    const MoleculeRecords back = FormatRow(format).read(ReadFile(file), {511, 0});
    ASSERT_TRUE(back.ok()) << back.error;
    const Molecule& got = back.records.front();
    ASSERT_EQ(got.atoms.size(), want.atoms.size());
    double worst = 0;
    for (size_t i = 0; i < want.atoms.size(); ++i)
      worst = std::max({worst, std::abs(got.atoms[i].x - want.atoms[i].x),
                        std::abs(got.atoms[i].y - want.atoms[i].y),
                        std::abs(got.atoms[i].z - want.atoms[i].z)});
    EXPECT_LE(worst, kTolerance);
  }
};

TEST_F(FrameKeptTest, ADockedLigandStaysInItsPocket) {
  const Molecule docked = Docked();
  const std::string in = (dir / "docked.sdf").string();
  WriteFile(in, MoleculeText(docked, MoleculeFormat::kSdf, nullptr));
  for (const MoleculeFormatRow& row : MoleculeFormats()) {
    if (!row.write || !row.read || row.format == MoleculeFormat::kSmiles) continue;
    SCOPED_TRACE(row.name);
    const std::string out = (dir / (std::string("out") + row.extensions.front())).string();
    // The command line's conversion.
    const Conversion c = ConvertFile(in, out);
    ASSERT_EQ(c.error, "");
    ExpectSameFrame(docked, out, row.format);
    // Import, then Export of what it brought in.
    const ImportOutcome r = ImportFile(in, model, data, ImportMode::kReplace);
    ASSERT_TRUE(r.imported) << r.message;
    ASSERT_EQ(ExportModel(model, data, out, row.format, r.moved), "");
    ExpectSameFrame(docked, out, row.format);
  }
  // The model shows it centred, not 50 ångström away.
  const Molecule shown = Exported();
  double x = 0;
  for (const MolAtom& a : shown.atoms) x += a.x;
  EXPECT_LT(std::abs(x / static_cast<double>(shown.atoms.size())), 5);
}

}  // namespace
}  // namespace wkalv::test
