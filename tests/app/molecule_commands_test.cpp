// File > Import..., File > Export... and Matter > From SMILES... through the
// dispatcher, and an imported molecule that behaves as a hand-built one.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "bonding/bond_builder.h"
#include "dispatch_fixture.h"
#include "interchange/rdkit_io.h"
#include "ui/translate.h"

namespace wkalv::test {
namespace {

namespace fs = std::filesystem;

class MoleculeCommandsTest : public DispatchTest {
 protected:
  void FromSmiles(const std::string& smiles) {
    ui.QueueDialog(DialogScript().SetText(kSmilesEdit, smiles).Press(kDlgOk));
    Send(kCmdFromSmiles);
  }
  // The desktop's file dialog with the name chosen and the type (-1: as it opens).
  void ChooseFile(int command, const std::string& name, int type = -1) {
    ui.QueueDesktopFile(name, std::max(type, 0));
    Send(command);
  }
  std::vector<std::string> LogLines() {
    const std::string log = ReadFile(dir / "KALV.COM");
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < log.size()) {
      size_t end = log.find("\r\n", at);
      if (end == std::string::npos) end = log.size();
      lines.push_back(log.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }
  // Breaks hydrogen `h` off the oxygen and bonds it back as a user would.
  std::vector<std::string> BreakAndRebond(int h, int oxygen) {
    wb.bond_builder().BreakBond(h, 4000, 4000);
    ui.QueueDialog(DialogScript().Press(kBsOk));
    EXPECT_EQ(
        wb.bond_builder().FormBond(h, oxygen, model.ProjectedX(oxygen), model.ProjectedY(oxygen)),
        1);
    return LogLines();
  }
};

TEST_F(MoleculeCommandsTest, ImportedWaterBreaksAndBondsAgainAsAHandBuiltOne) {
  OpenFile((fs::path(WKALV_EXAMPLES_DIR) / "water.dat").string());
  ASSERT_EQ(model.AtomCount(), 3);
  const std::vector<std::string> built = BreakAndRebond(2, 1);

  Send(kCmdClear);
  FromSmiles("O");
  ASSERT_EQ(model.AtomCount(), 3);
  ASSERT_STREQ(model.Atom(1).symbol, "O");
  EXPECT_EQ(wb.bond_builder().GroupFormula(1), "H2O");
  const std::vector<std::string> imported = BreakAndRebond(2, 1);

  ASSERT_EQ(built.size(), 2u);
  EXPECT_EQ(built[0], "H2O -> HO + H - 467kJ/mol");
  EXPECT_EQ(built[1], "H + HO -> H2O + 467kJ/mol");
  EXPECT_EQ(imported, built);
  // The hydrogen is back on the oxygen's freed lobe, a bond's length away.
  const AtomRecord& o = model.Atom(1);
  const AtomRecord& h = model.Atom(2);
  EXPECT_NEAR(std::hypot(o.pos_x - h.pos_x, o.pos_y - h.pos_y, o.pos_z - h.pos_z), 1075, 15);
}

TEST_F(MoleculeCommandsTest, FromSmilesAddsBesideTheModelAndABadOneChangesNothing) {
  AddAtoms({6});
  FromSmiles("CCO");
  EXPECT_EQ(model.AtomCount(), 10);
  EXPECT_STREQ(model.Atom(2).symbol, "C");
  EXPECT_TRUE(commands.files().IsModified());
  const std::string before = WorkFile();
  const size_t messages = ui.messages.size();
  FromSmiles("C1CC");
  ASSERT_EQ(ui.messages.size(), messages + 1);
  EXPECT_NE(ui.messages.back().text.find("C1CC"), std::string::npos);
  EXPECT_EQ(WorkFile(), before);
  EXPECT_EQ(model.AtomCount(), 10);
  // Cancel does nothing.
  ui.QueueDialog(DialogScript().SetText(kSmilesEdit, "N").Press(kDlgCancel));
  Send(kCmdFromSmiles);
  EXPECT_EQ(model.AtomCount(), 10);
}

TEST_F(MoleculeCommandsTest, ImportReplacesTheModelAndUndoBringsItBack) {
  AddAtoms({8});
  WriteFile(dir / "ethene.smi", "C=C ethene\n");
  ui.QueueAnswer(kIdNo);  // the unsaved oxygen is not kept
  ChooseFile(kCmdImport, (dir / "ethene.smi").string());
  ASSERT_EQ(model.AtomCount(), 6);
  EXPECT_EQ(model.BondOrder(1, 2), 2);
  EXPECT_EQ(commands.files().CurrentFileName(), "");
  Send(kCmdUndo);
  EXPECT_EQ(model.AtomCount(), 1);
  EXPECT_STREQ(model.Atom(1).symbol, "O");
}

// The slow part runs beside the event loop; Cancel there leaves every work
// file and the model byte for byte as they were, with no Undo step.
TEST_F(MoleculeCommandsTest, CancelledImportsChangeNothing) {
  FromSmiles("CCO");
  ASSERT_EQ(model.AtomCount(), 9);
  const std::string work = ReadFile(wb.data_file().CurrentWorkPath());
  WriteFile(dir / "ethene.smi", "C=C ethene\n");
  const auto unchanged = [&](const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(ReadFile(wb.data_file().CurrentWorkPath()), work);
    EXPECT_EQ(model.AtomCount(), 9);
    EXPECT_EQ(ui.status_text, kImportCancelledText);
    EXPECT_TRUE(ui.messages.empty());
  };
  ui.QueueCancel();
  FromSmiles("C=C");
  unchanged("From SMILES");
  // Nothing unsaved to ask about: the import goes straight to its work.
  commands.files().SetModified(false);
  ui.QueueCancel();
  ChooseFile(kCmdImport, (dir / "ethene.smi").string());
  unchanged("Import");
  ASSERT_FALSE(ui.busy_texts.empty());
  EXPECT_NE(ui.busy_texts.back().find("ethene.smi"), std::string::npos);
  // Said in the user's language.
  SetTranslateFunction(
      [](const char* context, const char* source) { return std::string(context) + ": " + source; });
  ui.QueueCancel();
  FromSmiles("C=C");
  SetTranslateFunction(nullptr);
  EXPECT_EQ(ui.status_text, std::string("Message: ") + kImportCancelledText);
  // Undo goes back past the SMILES, not over a cancelled import.
  Send(kCmdUndo);
  EXPECT_EQ(model.AtomCount(), 0);
}

TEST_F(MoleculeCommandsTest, ExportWritesTheTypeChosenAndLeavesTheModelsFile) {
  FromSmiles("CC#N");
  // The type list: MOL, SDF, XYZ, PDB, CML, SMILES; a name without an
  // extension takes the chosen type's.
  ChooseFile(kCmdExport, (dir / "acetonitrile").string(), 2);
  const std::string xyz = ReadFile(dir / "acetonitrile.xyz");
  EXPECT_EQ(xyz.substr(0, 2), "6\n");
  EXPECT_NE(ui.status_text.find("acetonitrile.xyz"), std::string::npos);
  ChooseFile(kCmdExport, (dir / "acetonitrile.smi").string());
  EXPECT_EQ(CanonicalSmiles(ReadFile(dir / "acetonitrile.smi")), CanonicalSmiles("CC#N"));
  // The desktop's dialog asks before it replaces a file; Cancel there keeps it.
  Send(kCmdExport);
  EXPECT_EQ(ReadFile(dir / "acetonitrile.xyz"), xyz);
  EXPECT_EQ(commands.files().CurrentFileName(), "");
}

// A ligand docked far from the origin, imported from its 3-D file, goes back
// out where it was, though the view shows it centred; another model in its
// place (Clear, then a SMILES) is written as it is.
TEST_F(MoleculeCommandsTest, ExportKeepsTheFrameOfTheImportedFile) {
  MoleculeRead read = MoleculeFromSmiles("CC(=O)Nc1ccc(O)cc1", 511);
  ASSERT_TRUE(read.ok()) << read.error;
  for (MolAtom& a : read.molecule.atoms) {
    a.x += 30;
    a.y -= 12;
    a.z += 44;
  }
  WriteFile(dir / "docked.sdf", MoleculeText(read.molecule, MoleculeFormat::kSdf, nullptr));
  ChooseFile(kCmdImport, (dir / "docked.sdf").string());
  ASSERT_EQ(model.AtomCount(), static_cast<int>(read.molecule.atoms.size()));
  const auto mean_x = [](const Molecule& m) {
    double x = 0;
    for (const MolAtom& a : m.atoms) x += a.x;
    return x / static_cast<double>(m.atoms.size());
  };
  ChooseFile(kCmdExport, (dir / "back.mol").string());
  const MoleculeRecords back = ReadMolText(ReadFile(dir / "back.mol"), {511, 0});
  ASSERT_TRUE(back.ok()) << back.error;
  const Molecule& got = back.records.front();
  ASSERT_EQ(got.atoms.size(), read.molecule.atoms.size());
  for (size_t i = 0; i < got.atoms.size(); ++i) {
    EXPECT_NEAR(got.atoms[i].x, read.molecule.atoms[i].x, 0.06) << i;
    EXPECT_NEAR(got.atoms[i].y, read.molecule.atoms[i].y, 0.06) << i;
    EXPECT_NEAR(got.atoms[i].z, read.molecule.atoms[i].z, 0.06) << i;
  }
  Send(kCmdClear);
  FromSmiles("CC(=O)Nc1ccc(O)cc1");
  ChooseFile(kCmdExport, (dir / "other.mol").string());
  const MoleculeRecords other = ReadMolText(ReadFile(dir / "other.mol"), {511, 0});
  ASSERT_TRUE(other.ok()) << other.error;
  EXPECT_LT(std::abs(mean_x(other.records.front())), 5);
}

TEST_F(MoleculeCommandsTest, ExportOfAnEmptyModelSaysSo) {
  Send(kCmdExport);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, kNothingToExportText);
}

TEST_F(MoleculeCommandsTest, FilesNamedOnTheCommandLineOpenAndAppend) {
  WriteFile(dir / "a.smi", "O\n");
  WriteFile(dir / "b.smi", "N\n");
  CommandDispatcher& d = commands.dispatcher();
  EXPECT_TRUE(d.OpenNamed(dir / "a.smi"));
  EXPECT_TRUE(d.AppendNamed(dir / "b.smi"));
  EXPECT_EQ(model.AtomCount(), 7);
  EXPECT_TRUE(d.AppendNamed(fs::path(WKALV_EXAMPLES_DIR) / "methane.dat"));
  EXPECT_EQ(model.AtomCount(), 12);
  EXPECT_FALSE(d.OpenNamed(dir / "missing.dat"));
  EXPECT_EQ(model.AtomCount(), 12);
  EXPECT_EQ(ui.messages.size(), 1u);
}

}  // namespace
}  // namespace wkalv::test
