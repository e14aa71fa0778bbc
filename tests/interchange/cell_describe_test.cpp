// The command line's account of a crystal cell file: its read-out lines
// after the atoms, and a cell's ions with their charges in every export.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "conversion/describe.h"
#include "support/test_support.h"
#include "ui/format.h"

namespace wkalv {
namespace {

// Caesium chloride as the Crystal dialog writes it: caesium in the centre,
// chloride on the eight corners, then the frame line.
std::string CaesiumChlorideFile() {
  std::string text = "1 0.000e+00 0.000e+00 0.000e+00 1.700e-08 5 Cs 0 1\r\n";
  int atom = 2;
  for (int x : {1, -1})
    for (int y : {1, -1})
      for (int z : {1, -1}) {
        const auto m = [](int s) { return Format("%3.3e", s * 2.0615e-8); };
        text += std::to_string(atom++) + " " + m(x) + " " + m(y) + " " + m(z) +
                " 1.810e-08 5 Cl 0 -1\r\n";
      }
  return text + "crystalcell(4.123,4.123,4.123,90,90,90)\r\n";
}

TEST(CellDescribeTest, ACellFileAddsItsGroupNeighboursAndLatticeEnergy) {
  test::TempDir dir;
  const auto path = dir.path() / "cscl.dat";
  std::ofstream(path, std::ios::binary) << CaesiumChlorideFile();
  const FileDescription d = DescribeFile(path);
  ASSERT_EQ(d.error, "");
  for (const char* line :
       {"Atoms: 9\n", "Cell: CsCl, Z = 1", "Cell: Space group Pm-3m (221). Cs+: 8 Cl at 3.571 Å.",
        "Cell: Madelung constant 1.7627 (to Cs+ and Cl- at 3.571 Å)"})
    EXPECT_NE(d.text.find(line), std::string::npos) << line << "\n" << d.text;
}

TEST(CellDescribeTest, AFileWithoutAFrameHasNoCellLines) {
  test::TempDir dir;
  const auto path = dir.path() / "ions.dat";
  std::string text = CaesiumChlorideFile();
  text.erase(text.find("crystalcell"));
  std::ofstream(path, std::ios::binary) << text;
  const FileDescription d = DescribeFile(path);
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.text.find("Cell:"), std::string::npos) << d.text;
}

}  // namespace
}  // namespace wkalv
