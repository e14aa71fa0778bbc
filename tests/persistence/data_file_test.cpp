// The term format: reading and writing location lines and orbital terms, the
// two-pass loader and the orbital readers.
#include <clocale>
#include <cmath>
#include <string>
#include <vector>

#include "persistence/persistence_fixture.h"
#include "persistence/terms.h"
#include "ui/format.h"
#include "ui/ids.h"

namespace wkalv::test {
namespace {

// A location term holds the atom's number, then x, y, z, radius, three angles and colour, then the
// group. File positions are 1.3 times the model's units at a view size of 1e-9, so 1300 is 1000
// and -650 is -500; a radius of 0.37 is 370 units. An orbital term holds the atom, symbol, orbital
// name, electrons, state and partner.
const std::string kTwoHydrogens = CrLf({
    "atomlocation(1,l(1300,0,0,0.37,0,0,0,1023),1)",
    "kalveron(a(1,\"H\",o(\"1s\",1,\"no\",0)))",
    "atomlocation(2,l(-650,0,0,0.37,0,0,0,1023),1)",
    "kalveron(a(2,\"H\",o(\"1s\",1,\"no\",0)))",
});

using DataFileTest = PersistenceTest;

// Comparing the data file with the constant first lets later tests use the constant in its place.
// The text then goes through the model and back, so a change in number format, order or line ends
// shows up.
TEST_F(DataFileTest, ExampleReadsIntoItsTwoAtomsAndWritesBackByteForByte) {
  const std::string fixture = ReadFile(DataPath("persistence_two_hydrogens.dat"));
  ASSERT_EQ(fixture, kTwoHydrogens);
  LoadWork(fixture);

  EXPECT_EQ(model.AtomCount(), 2);
  EXPECT_EQ(model.next_atom(), 3);
  // Entry 0 is a filler, as atom numbers start at 1.
  const int16_t xs[] = {0, 1000, -500};
  for (int i = 1; i <= 2; ++i) {
    const AtomRecord& a = model.Atom(i);
    EXPECT_EQ(a.pos_x, xs[i]);
    EXPECT_EQ(a.pos_y, 0);
    EXPECT_EQ(a.radius_x, 370);
    EXPECT_EQ(a.radius_z, 370);
    EXPECT_EQ(a.color, 1023);
    EXPECT_EQ(a.group, 1);
    EXPECT_EQ(Symbol(i), "H");
    EXPECT_EQ(a.mass, 1);
  }
  EXPECT_EQ(model.BondPartner(1, 0), 0);

  // Refresh writes the work file anew from the model, so equal text means that loading lost
  // nothing the terms hold.
  file.Refresh();
  EXPECT_EQ(WorkText(), kTwoHydrogens);

  ASSERT_EQ(file.WriteShortFormat(dir / "short.dat"), 1);
  EXPECT_EQ(ReadFile(dir / "short.dat"), ReadFile(DataPath("persistence_two_hydrogens_short.dat")));
  EXPECT_TRUE(ui.messages.empty());
}

// Atoms given by long terms keep the angles written there, as carbon's 1 and hydrogen's 6.2832,
// while those from short lines get 1.0 because such a line has no angles. The charges of Na and Cl
// come from their ion orbital names.
TEST_F(DataFileTest, MixedFileOfBothFormsBondsAndIonsLoads) {
  LoadWork(ReadFile(DataPath("persistence_bonded_and_ions.dat")));
  ASSERT_EQ(model.AtomCount(), 4);
  struct Expect {
    const char* symbol;
    int16_t charge;
    int16_t group;
    int16_t radius;
    int16_t color;
    double orient;
  };
  // Short-line radii are truncated: 1.8e-09 m is just below 180 units.
  const Expect expect[] = {{"C", 0, 1, 770, -32000, 1},
                           {"H", 0, 1, 370, 1023, 6.2832},
                           {"Na", 1, 2, 100, 31, 1.0},
                           {"Cl", -1, 2, 179, 992, 1.0}};
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    const Expect& e = expect[i - 1];
    const AtomRecord& a = model.Atom(i);
    EXPECT_EQ(Symbol(i), e.symbol);
    EXPECT_EQ(a.charge, e.charge);
    EXPECT_EQ(a.group, e.group);
    EXPECT_EQ(a.radius_x, e.radius);
    EXPECT_EQ(a.color, e.color);
    EXPECT_EQ(a.orient_c, e.orient);
  }
  // The bonded mark and the partner numbers give the one bond.
  EXPECT_EQ(model.BondPartner(1, 0), 2);
  EXPECT_EQ(model.BondPartner(2, 0), 1);
  EXPECT_EQ(model.BondPartner(3, 0), 0);
  EXPECT_EQ(file.DescribeOrbitals(1),
            "2sp3' orbital,  1 electron, bonded to Atom #2\n"
            "2sp3` orbital,  1 electron \n"
            "2sp3^ orbital,  2 electrons, lone pair\n"
            "2sp3~ orbital, no electrons \n");
  EXPECT_EQ(file.DescribeOrbitals(3), "+ion1'no electrons \n");
  EXPECT_TRUE(ui.messages.empty());
}

// The writer multiplies by 1.3 and rounds, and the reader divides and must round too. Position 1
// is written as 1.3 rounded to 1 and read as 1 / 1.3 = 0.77, which truncation would turn into 0.
TEST_F(DataFileTest, LongFormPositionsRoundTrip) {
  struct Case {
    int16_t pos;
    std::string file_value;
  };
  const Case cases[] = {{-500, "-650"}, {2300, "2990"}, {1000, "1300"},  {0, "0"},
                        {1, "1"},       {-1, "-1"},     {25000, "32500"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pos);
    model.ClearModel();
    model.AddAtom(1, {c.pos, 0, c.pos, 370, 370, 370, 0, 0, 0, 5, 0});
    const std::string line = file.FormatLocation(1, LocationKind::kLong);
    EXPECT_EQ(line,
              "atomlocation(1,l(" + c.file_value + ",0," + c.file_value + ",0.37,0,0,0,5),0)");
    ASSERT_EQ(file.ParseLocation(line), LocationKind::kLong);
    EXPECT_EQ(file.pos_x(), c.pos);
    EXPECT_EQ(file.pos_z(), c.pos);
    EXPECT_EQ(static_cast<int>(file.radius()), 370);
  }
}

// The single-precision 1e-9 is slightly below the double, so the radius 370 is written as
// 0.3699999895, while the position still rounds to 1300. Ten digits cut the product a little
// short, yet the reader must give at least 370, since the check truncates to int.
TEST_F(DataFileTest, DefaultViewSizeWritesTheSinglePrecisionProduct) {
  model.SetViewSize(static_cast<double>(1e-9f));
  model.AddAtom(1, {1000, 0, 0, 370, 370, 370, 0, 0, 0, 1023, 1});
  const std::string line = file.FormatLocation(1, LocationKind::kLong);
  EXPECT_EQ(line, "atomlocation(1,l(1300,0,0,0.3699999895,0,0,0,1023),1)");
  ASSERT_EQ(file.ParseLocation(line), LocationKind::kLong);
  EXPECT_EQ(static_cast<int>(file.radius()), 370);
  EXPECT_EQ(file.pos_x(), 1000);
}

// Ten significant digits with trailing zeros dropped: pi ends in 2.654 rounded up, and
// 123456789012 becomes 1.23456789e+11 because its tenth digit is a 0. Small and large values
// switch to an exponent, which the reader has to accept as well.
TEST_F(DataFileTest, OrientationAnglesUseTheTenDigitGeneralForm) {
  struct Case {
    double angle;
    std::string text;
  };
  const Case cases[] = {{6.2832, "6.2832"},
                        {1.5e-05, "1.5e-05"},
                        {0, "0"},
                        {-1.0, "-1"},
                        {3.14159265358979, "3.141592654"},
                        {123456789012.0, "1.23456789e+11"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    model.ClearModel();
    model.AddAtom(1, {0, 0, 0, 100, 100, 100, c.angle, 0, 0, 0, 0});
    const std::string line = file.FormatLocation(1, LocationKind::kLong);
    EXPECT_EQ(line, "atomlocation(1,l(0,0,0,0.1," + c.text + ",0,0,0),0)");
  }
}

// A short line gives number, x, y, z and radius in metres, then colour, symbol and group. One unit
// is the view size over 100, here 1e-11 m, so 9.9999e-09 is 999.99 and becomes 999. The radius
// stays a double at this stage, hence the comparison with a tolerance.
TEST_F(DataFileTest, ShortLinesAreTruncatedNotRounded) {
  // 1.0e-08 - a hair is just below 1000 position units.
  ASSERT_EQ(file.ParseLocation("3 9.9999e-09 -4.0e-09 2.5e-10 3.7e-09 -5 Na 4"),
            LocationKind::kShort);
  EXPECT_EQ(file.atom(), 3);
  EXPECT_EQ(file.pos_x(), 999);
  EXPECT_EQ(file.pos_y(), -400);
  EXPECT_EQ(file.pos_z(), 25);
  EXPECT_NEAR(file.radius(), 370, 1e-9);
  EXPECT_EQ(file.color(), -5);
  EXPECT_EQ(file.symbol(), "Na");
  EXPECT_EQ(file.group(), 4);
  EXPECT_EQ(file.orient_a(), 1.0);
  EXPECT_EQ(file.orient_c(), 1.0);
}

TEST_F(DataFileTest, ShortFormWritesPositionTimesViewSizeOverHundred) {
  // Halfway values of the four-digit form: dividing the view size first
  // rounds these the other way.
  struct Case {
    double view_size;
    int16_t value;
    std::string metres;
  };
  // 10005 * 1e-9 / 100 is 1.0005e-07, which prints as 1.000e-07, and 3395 * 3e-10 / 100 is
  // 1.0185e-08, which prints as 1.019e-08. Which way such a half goes depends on the last bit of
  // the double, so the order of multiplication and division matters.
  const Case cases[] = {{1e-9, 10005, "1.000e-07"},
                        {1e-9, -32765, "-3.276e-07"},
                        {3e-10, 3395, "1.019e-08"},
                        {1e-9, -500, "-5.000e-09"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // Setting the view size clears the model, so the atom has to be added after it.
    model.SetViewSize(c.view_size);
    model.AddAtom(1, {c.value, 0, 0, c.value, c.value, c.value, 0, 0, 0, 7, 2});
    model.SetSymbol(1, "C");
    EXPECT_EQ(file.FormatLocation(1, LocationKind::kShort),
              "1 " + c.metres + " 0.000e+00 0.000e+00 " + c.metres + " 7 C 2");
  }
}

// The kind follows from the start of the line: the word in either case with more than an atom
// number in its brackets is a long term, and a digit in the first column makes a short line, even
// if nothing useful follows. A leading space is enough to make a line count as neither.
TEST_F(DataFileTest, LocationLineKinds) {
  struct Case {
    std::string line;
    LocationKind kind;
  };
  const Case cases[] = {
      {"atomlocation(1,l(0,0,0,0.37,0,0,0,1),1)", LocationKind::kLong},
      {"ATOMLOCATION(1,L(0,0,0,0.37,0,0,0,1),1)", LocationKind::kLong},
      {"atomlocation(511,l(0,0,0,1,0,0,0,1),1)", LocationKind::kLong},
      // Recognised whatever its number; the passes leave out numbers outside 1..511.
      {"atomlocation(512,l(0,0,0,1,0,0,0,1),1)", LocationKind::kLong},
      {"atomlocation(3)", LocationKind::kNone},
      {"atomlocation", LocationKind::kNone},
      {"atomlocatio(1,l(0,0,0,1,0,0,0,1),1)", LocationKind::kNone},
      {" 1 0 0 0 1e-9 5 H 1", LocationKind::kNone},
      {"7 abc", LocationKind::kShort},
      {"kalveron(a(1,\"H\",o(\"1s\",1,\"no\",0)))", LocationKind::kNone},
      {"", LocationKind::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(file.ParseLocation(c.line), c.kind);
  }
}

// A missing colour is taken from the location line before, so 777 reaches atoms 2 and 3, while a
// missing group becomes 0 and not the earlier 5. Missing angles are 0 here, unlike the 1.0 of
// short lines.
TEST_F(DataFileTest, LongTermDefaultsAndTheColourCarriedAcrossLines) {
  LoadWork(CrLf({
      "atomlocation(1,l(130,0,0,0.37,0,0,0,777),5)",
      "atomlocation(2,l(260,0,0,0.37,0.5,0.25,0.125))",
      "atomlocation(3,l(390))",
  }));
  EXPECT_EQ(model.AtomCount(), 3);
  const AtomRecord& two = model.Atom(2);
  EXPECT_EQ(two.color, 777);
  EXPECT_EQ(two.group, 0);
  EXPECT_EQ(two.orient_b, 0.25);
  // Without R the radius reads as one position unit.
  const AtomRecord& three = model.Atom(3);
  EXPECT_EQ(three.pos_x, 300);
  EXPECT_EQ(three.radius_x, 1);
  EXPECT_EQ(three.orient_a, 0);
  EXPECT_EQ(three.color, 777);
  EXPECT_TRUE(ui.messages.empty());
}

// Without an orbital term nothing else in the long form names the element, so the writer adds the
// symbol as a third argument. Carbon has an orbital term that names it, and its location line
// stays without one.
TEST_F(DataFileTest, OnlyAtomsWithoutOrbitalsCarryTheirSymbolOnTheLocationTerm) {
  const std::string curium = "atomlocation(1,l(0,0,0,0.37,0,0,0,31),2,\"Cm\")";
  const std::string carbon = "atomlocation(2,l(1300,0,0,0.77,0,0,0,5),2)";
  LoadWork(CrLf({curium, carbon, "kalveron(a(2,\"C\",o(\"2s\",2,\"no\",0)))"}));
  EXPECT_EQ(Symbol(1), "Cm");
  EXPECT_EQ(model.Atom(1).mass, 247);
  // Index 1, because the list is sorted and C from the orbital term comes before Cm.
  EXPECT_EQ(ui.color_panel().ListFind(kSymbolList, "Cm"), 1);
  EXPECT_EQ(file.FormatLocation(1, LocationKind::kLong), curium);
  EXPECT_EQ(file.FormatLocation(2, LocationKind::kLong), carbon);
  EXPECT_EQ(file.FormatLocation(1, LocationKind::kShort),
            "1 0.000e+00 0.000e+00 0.000e+00 3.700e-09 31 Cm 2");
}

// The number alone is enough to move the next number to 8, but the radius stays 0 and the atom is
// not in use. The angles are still set to the 1.0 of short lines.
TEST_F(DataFileTest, ShortLineWithoutValuesTakesANumberButStaysOutOfUse) {
  LoadWork("7 abc\r\n");
  EXPECT_EQ(model.next_atom(), 8);
  EXPECT_EQ(model.AtomCount(), 0);
  EXPECT_EQ(model.Atom(7).radius_x, 0);
  EXPECT_EQ(model.Atom(7).orient_a, 1.0);
  EXPECT_EQ(model.Atom(7).pos_x, 0);
}

// The five are the numbers 0, 512, -1, 512 and 99999 on location lines of both forms. The orbital
// term for atom 0 is dropped without being counted, and the valid atom 1 at the end must still
// load.
TEST_F(DataFileTest, AtomsNumberedOutsideTheTableAreLeftOutWithOneMessage) {
  LoadWork(
      CrLf({"0 0 0 0 3.7e-09 5 H 1", "512 0 0 0 3.7e-09 5 H 1",
            "atomlocation(-1,l(0,0,0,0.37,0,0,0,1),1)", "atomlocation(512,l(0,0,0,0.37,0,0,0,1),1)",
            "atomlocation(99999,l(0,0,0,0.37,0,0,0,1),1)",
            "kalveron(a(0,\"H\",o(\"1s\",1,\"no\",0)))", "1 1.000e-09 0 0 3.7e-09 5 He 1"}));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Maximum Number of Atoms exceeded: 5 atoms were left out.");
  EXPECT_EQ(ui.messages[0].style, kMbOk | kMbIconQuestion);
  EXPECT_EQ(model.next_atom(), 2);
  EXPECT_EQ(Symbol(1), "He");
  EXPECT_EQ(model.Atom(0).radius_x, 0);
}

// Passing false only parses: the fields can be read from the file object, but the model's record
// is not touched. Numbers 1 to 511 are accepted, and with any other the whole line is no term.
TEST_F(DataFileTest, OrbitalTermsAreRecognisedInAnyCaseForAtomsOfTheTable) {
  struct Case {
    std::string line;
    bool is_term;
    int atom;
  };
  const Case cases[] = {
      {"kalveron(a(3,\"C\",o(\"2sp3'\",1,\"no\",0)))", true, 3},
      {"KALVERON(A(3,\"C\",o(\"2sp3'\",1,\"no\",0)))", true, 3},
      {"Kalveron(a(511,\"C\",o(\"2s\",2,\"no\",0)))", true, 511},
      {"kalveron(a(0,\"C\",o(\"2s\",2,\"no\",0)))", false, 0},
      {"kalveron(a(512,\"C\",o(\"2s\",2,\"no\",0)))", false, 0},
      {"kalveron(a(-2,\"C\",o(\"2s\",2,\"no\",0)))", false, 0},
      {"kalveron(b(3,\"C\",o(\"2s\",2,\"no\",0)))", false, 0},
      {"atomlocation(3,l(0,0,0,1,0,0,0,1),1)", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(file.ParseOrbitalTerm(c.line, false), c.is_term);
    // The number is compared for accepted lines only; after a refusal the test asks nothing of
    // atom().
    if (c.is_term) {
      EXPECT_EQ(file.atom(), c.atom);
    }
  }
  ASSERT_TRUE(file.ParseOrbitalTerm("kalveron(a(4,\"Cl\",o(\"-ion1'\",2,\"\xE5\",9)))", false));
  EXPECT_EQ(file.orbital(), "-ion1'");
  EXPECT_EQ(file.electrons(), 2);
  EXPECT_EQ(file.state(), "\xE5");
  EXPECT_EQ(file.partner(), 9);
  EXPECT_EQ(model.Atom(4).symbol[0], '\0');  // not applied
}

// The terms are applied in file order. Sodium's partners arrive as 1, 5 and 1, so 1 keeps slot 0
// with order 2 and 5 takes slot 1.
TEST_F(DataFileTest, AppliedOrbitalTermsSetSymbolMassChargeAndPartners) {
  LoadWork(CrLf({
      "atomlocation(1,l(0,0,0,0.37,0,0,0,1),1)",
      "atomlocation(2,l(1300,0,0,0.37,0,0,0,1),1)",
      "kalveron(a(1,\"Chlorine\",o(\"-ion1'\",2,\"\xE5\",2)))",
      "kalveron(a(2,\"Na\",o(\"+ion1'\",0,\"\xE5\",1)))",
      "kalveron(a(2,\"Na\",o(\"3s\",1,\"no\",5)))",
      "kalveron(a(2,\"Na\",o(\"3p\",1,\"no\",1)))",
  }));
  EXPECT_EQ(Symbol(1), "Chlo");  // only four characters are kept
  EXPECT_EQ(model.Atom(1).charge, -1);
  EXPECT_EQ(Symbol(2), "Na");
  EXPECT_EQ(model.Atom(2).mass, 22);
  // The ion name comes first, and the 3s and 3p terms after it carry no charge, so they must leave
  // the 1 in place.
  EXPECT_EQ(model.Atom(2).charge, 1);
  // The bond table follows PARTNER, not STATE; a second bond raises the order.
  EXPECT_EQ(model.BondPartner(2, 0), 1);
  EXPECT_EQ(model.BondOrder(2, 1), 2);
  EXPECT_EQ(model.BondPartner(2, 1), 5);
  EXPECT_EQ(model.BondPartner(1, 0), 2);
}

// The orbital term fills in symbol and mass, but only a location puts an atom in use, so the count
// stays 0.
TEST_F(DataFileTest, TermForAnAtomWithoutLocationSetsItsRecordOnly) {
  LoadWork("kalveron(a(4,\"O\",o(\"2p(x)\",1,\"no\",0)))\r\n");
  EXPECT_EQ(Symbol(4), "O");
  EXPECT_EQ(model.Atom(4).mass, 15);
  EXPECT_EQ(model.AtomCount(), 0);
}

TEST_F(DataFileTest, LoaderCutsLongLinesIntoPiecesWithOneMessageEach) {
  struct Case {
    size_t length;
    size_t messages;
  };
  // A piece takes up to 128 characters, and when it is full one more is lost. 256 is 128, one lost
  // and 127, which ends normally and gives one message; 257 leaves 128, a second full piece, and
  // gives two. A line of exactly 128 loses its line end, so the next line still starts cleanly.
  const Case cases[] = {{127, 0}, {128, 1}, {200, 1}, {256, 1}, {257, 2}, {300, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    ui.messages.clear();
    LoadWork(std::string(c.length, 'x') + "\r\n" + "1 0 0 0 3.7e-09 5 H 1\r\n");
    ASSERT_EQ(ui.messages.size(), c.messages);
    for (const RecordedMessage& m : ui.messages) {
      EXPECT_EQ(m.owner, Window::kText);
      EXPECT_EQ(m.text, "Error reading disk");
      EXPECT_EQ(m.caption, "");
      EXPECT_EQ(m.style, kMbOk | kMbIconQuestion);
    }
    // Only the line end of an exactly full piece is lost; the next line is whole.
    EXPECT_EQ(model.AtomCount(), 1);
  }
}

// At 129 characters a step, 100000 make 775 full pieces. The messages stop after three, but
// reading goes on, so the location line at the end is still loaded.
TEST_F(DataFileTest, AFileWithoutLineEndsRaisesOnlyAFewMessages) {
  // Opening something that is not a data file must not bury the user in boxes.
  LoadWork(std::string(100000, 'x') + "\r\n" + "1 0 0 0 3.7e-09 5 H 1\r\n");
  EXPECT_EQ(ui.messages.size(), 3u);
  EXPECT_EQ(model.AtomCount(), 1);
}

TEST_F(DataFileTest, RestOfALongLineIsReadAsTheNextLine) {
  // 128 characters, one lost, then a 71-character location line.
  std::string tail = "5 0 0 0 3.7e-09 5 He 2";
  tail += std::string(71 - tail.size(), ' ');
  // The tail has to start right after the 129th x: a short line is recognised only with its number
  // in the first column. The spaces behind it fill the line to 200 characters and do not disturb
  // the group.
  LoadWork(std::string(129, 'x') + tail + "\r\n");
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(model.next_atom(), 6);
  EXPECT_EQ(Symbol(5), "He");
  EXPECT_EQ(model.Atom(5).group, 2);
}

// The term line has 235 characters, which the cutting pass reads as 128, one lost and 106, for one
// message. The pass for orbital terms adds no message of its own and must still find the whole
// term.
TEST_F(DataFileTest, SecondPassReadsLongOrbitalTermsWhole) {
  LoadWork(CrLf({"atomlocation(1,l(0,0,0,0.37,0,0,0,1),1)",
                 "kalveron(a(1,\"H\",o(\"1s\",1,\"no\",0)))" + std::string(200, ' ')}));
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(Symbol(1), "H");
}

// Locations are added before the orbital terms name the elements, so the running total holds the
// cleared mass of each atom at first. It has to be computed again after the terms, which gives
// about 14.03 for two hydrogens and a carbon.
TEST_F(DataFileTest, TotalMassIsTheSumOfTheRealMassesAfterALoad) {
  LoadWork(CrLf({
      "atomlocation(1,l(0,0,0,0.37,0,0,0,1),1)",
      "kalveron(a(1,\"H\",o(\"1s\",1,\"no\",0)))",
      "atomlocation(2,l(1300,0,0,0.37,0,0,0,1),1)",
      "kalveron(a(2,\"H\",o(\"1s\",1,\"no\",0)))",
      "atomlocation(3,l(2600,0,0,0.77,0,0,0,1),1)",
      "kalveron(a(3,\"C\",o(\"2s\",2,\"no\",0)))",
  }));
  // Counting one unit per atom would give 3 u.
  EXPECT_NEAR(model.total_mass() / kAtomicMassKg, 2 * 1.008 + 12.011, 0.02);
}

// Position, radius, colour and group are 16-bit fields, so values beyond them stop at -32768 or
// 32767. NaN becomes 0 and infinity the nearer limit. This holds for both line forms, and for a
// colour too long for any integer type.
TEST_F(DataFileTest, OutOfRangeFileValuesSaturateInsteadOfWrapping) {
  struct Case {
    std::string line;
    int16_t pos_x;
    int16_t radius;
    int16_t color;
    int16_t group;
  };
  const Case cases[] = {
      {"atomlocation(1,l(1e9,0,0,0.37,0,0,0,70000),40000)", 32767, 370, 32767, 32767},
      {"atomlocation(1,l(-1e9,0,0,1e30,0,0,0,-70000),-40000)", -32768, 32767, -32768, -32768},
      {"atomlocation(1,l(nan,0,0,inf,nan,0,0,5),1)", 0, 32767, 5, 1},
      {"atomlocation(1,l(-inf,0,0,nan,0,0,0,99999999999999999999),1)", -32768, 0, 32767, 1},
      {"1 1e300 0 0 3.8e-09 5 H 70000", 32767, 380, 5, 32767},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    LoadWork(c.line + "\r\n");
    const AtomRecord& a = model.Atom(1);
    EXPECT_EQ(a.pos_x, c.pos_x);
    EXPECT_EQ(a.radius_x, c.radius);
    EXPECT_EQ(a.color, c.color);
    EXPECT_EQ(a.group, c.group);
    // A NaN angle in the file must not reach the record, where it would spread through any
    // calculation using it.
    EXPECT_FALSE(std::isnan(a.orient_a));
  }
  // An atom number far beyond the table is refused, not wrapped onto atom 4464.
  ui.messages.clear();
  LoadWork("70000 0 0 0 3.7e-09 5 H 1\r\n");
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(model.next_atom(), 1);
}

// 600 and -3 name no row of the atom table and are skipped without using up a slot, so the valid
// 511 lands in slot 0.
TEST_F(DataFileTest, PartnersOutsideTheTableAreNotEnteredAsBonds) {
  LoadWork(CrLf({
      "atomlocation(1,l(0,0,0,0.37,0,0,0,1),1)",
      "kalveron(a(1,\"H\",o(\"1s\",1,\"\xE5\",600)))",
      "kalveron(a(1,\"H\",o(\"2s\",1,\"\xE5\",-3)))",
      "kalveron(a(1,\"H\",o(\"2p\",1,\"\xE5\",511)))",
  }));
  EXPECT_EQ(model.BondPartner(1, 0), 511);
  EXPECT_EQ(model.BondPartner(1, 1), 0);
}

// 30000 units are written as 39000, which does not fit 16 bits. The reader therefore has to scale
// the file's number first and narrow it afterwards, or the limit would be applied too early.
TEST_F(DataFileTest, PositionsBeyondSixteenBitFileValuesStillRoundTrip) {
  model.AddAtom(1, {30000, -30000, 0, 370, 370, 370, 0, 0, 0, 5, 0});
  const std::string line = file.FormatLocation(1, LocationKind::kLong);
  EXPECT_EQ(line, "atomlocation(1,l(39000,-39000,0,0.37,0,0,0,5),0)");
  ASSERT_EQ(file.ParseLocation(line), LocationKind::kLong);
  EXPECT_EQ(file.pos_x(), 30000);
  EXPECT_EQ(file.pos_y(), -30000);
}

// The four lines end in a bare line feed, two carriage returns with a line feed, the usual pair,
// and nothing at all. All are read, and Refresh writes each with the usual pair again.
TEST_F(DataFileTest, CarriageReturnsAreDroppedAndLoneLineFeedsAccepted) {
  LoadWork(
      "atomlocation(1,l(1300,0,0,0.37,0,0,0,1023),1)\n"
      "kalveron(a(1,\"H\",o(\"1s\",1,\"no\",0)))\r\r\n"
      "atomlocation(2,l(-650,0,0,0.37,0,0,0,1023),1)\r\n"
      "kalveron(a(2,\"H\",o(\"1s\",1,\"no\",0)))");
  EXPECT_EQ(model.AtomCount(), 2);
  EXPECT_EQ(Symbol(1), "H");
  EXPECT_EQ(Symbol(2), "H");
  file.Refresh();
  EXPECT_EQ(WorkText(), kTwoHydrogens);
}

// The writers of location numbers give what printf gives, and the reader
// takes back what strtod takes: halves, signs and negative zeros, whole
// numbers on both sides of 2^53, and a spread of ordinary values.
TEST(NumberTextTest, WritersAndReaderAgreeWithTheCLibrary) {
  // Halves test rounding to even, both signs of zero test the sign, and 9007199254740993 is 2^53 +
  // 1, which a double cannot hold and which becomes 9007199254740992.
  std::vector<double> values = {0.0,
                                -0.0,
                                0.4,
                                0.5,
                                -0.5,
                                1.5,
                                2.5,
                                -2.5,
                                1e15 + 0.5,
                                9007199254740991.0,
                                9007199254740993.0,
                                -9007199254740992.0,
                                1e20,
                                -1e300,
                                123456.789,
                                6.2832};
  // A fixed start makes the 2000 values the same on each run, so a failure can be repeated. The
  // multiplication relies on unsigned overflow wrapping.
  uint64_t state = 12345;
  for (int i = 0; i < 2000; ++i) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    // Shifting by 11 leaves 53 bits, which a double holds exactly; dividing by 2^53 gives a value
    // from 0 up to but not including 1. Taking off 0.5 yields both signs, and the exponent runs
    // from -12 to 27.
    const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;
    const int exponent = static_cast<int>(state % 40) - 12;
    values.push_back((unit - 0.5) * std::pow(10.0, exponent));
  }
  for (const double v : values) {
    SCOPED_TRACE(Format("%.17g", v));
    // Adding 0.0 turns a negative zero into a positive one, so the expected text for -0.5 or -0.0
    // is "0" and not "-0".
    EXPECT_EQ(IntegerText(v), Format("%.0f", Nearest(v) + 0.0));
    EXPECT_EQ(FormatG10(v), FormatG(v, 10));
    const std::string g = FormatG10(v);
    // The shorter text need not give v back, so both readers are compared on the same text and not
    // with v.
    EXPECT_EQ(ReadFloat(g), ParseDouble(g));
  }
}

// In this locale printf and strtod use a decimal comma, which in a term would look like the mark
// between two arguments. Writing, reloading and the short form all run while the locale is set.
TEST_F(DataFileTest, NumbersKeepTheirDecimalPointUnderAGermanLocale) {
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  LoadWork(kTwoHydrogens);
  model.Atom(1).orient_a = 1.5;
  file.Refresh();
  const std::string written = WorkText();
  Reload();
  ASSERT_EQ(file.WriteShortFormat(dir / "short.dat"), 1);
  const std::string short_form = ReadFile(dir / "short.dat");
  // The locale belongs to the whole process, so it is put back before the checks and before other
  // tests run.
  std::setlocale(LC_ALL, "C");

  EXPECT_NE(written.find("atomlocation(1,l(1300,0,0,0.37,1.5,0,0,1023),1)"), std::string::npos);
  EXPECT_EQ(model.Atom(1).orient_a, 1.5);
  EXPECT_EQ(model.Atom(1).radius_x, 370);
  EXPECT_EQ(model.Atom(2).pos_x, -500);
  EXPECT_EQ(short_form.substr(0, 24), "1 1.000e-08 0.000e+00 0.");
}

// A crystal's ions come as short lines without orbital terms: the line
// gives the element's mass and the ion's charge, and every writer keeps the
// charge after the group (lines of uncharged atoms stay as they were).
TEST_F(DataFileTest, IonsOfShortLinesKeepMassAndChargeThroughEveryWriter) {
  // The charge is an optional field after the group. Atom 3 has neither, which reads as group 0
  // and charge 0, and is written back with the group but without a charge.
  LoadWork(CrLf({"1 0.000e+00 0.000e+00 0.000e+00 1.000e-08 -993 Na 0 1",
                 "2 2.820e-08 0.000e+00 0.000e+00 1.810e-08 5 Cl 0 -1",
                 "3 -2.820e-08 0.000e+00 0.000e+00 1.810e-08 5 Cs",
                 "4 0.000e+00 2.820e-08 0.000e+00 1.400e-08 5 O 3 -2"}));
  ASSERT_EQ(model.AtomCount(), 4);
  const struct { int16_t mass, charge; } expected[] = {{22, 1}, {35, -1}, {132, 0}, {15, -2}};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(model.Atom(i).mass, expected[i - 1].mass) << i;
    EXPECT_EQ(model.Atom(i).charge, expected[i - 1].charge) << i;
  }
  // (The radius read is truncated to whole units, as every short line's is.)
  EXPECT_EQ(file.FormatLocation(1, LocationKind::kShort),
            "1 0.000e+00 0.000e+00 0.000e+00 9.990e-09 -993 Na 0 1");
  EXPECT_EQ(file.FormatLocation(3, LocationKind::kShort),
            "3 -2.820e-08 0.000e+00 0.000e+00 1.809e-08 5 Cs 0");
  // The rewriting and deleting passes keep the charges.
  file.Refresh();
  // Deleting atom 1 moves the others down one number: chlorine becomes atom 1 and oxygen atom 3.
  // Their charges have to move with them in the file, because no orbital term could restore them.
  file.DeleteAtom(1);
  model.ClearModel();
  file.LoadWorkFile();
  ASSERT_EQ(model.AtomCount(), 3);
  EXPECT_EQ(model.Atom(1).charge, -1);
  EXPECT_EQ(model.Atom(3).charge, -2);
  EXPECT_EQ(model.Atom(3).group, 3);
  // The short file is written, taken in as the work file and loaded again, so the charge passes
  // through this writer and the reader too.
  ASSERT_EQ(file.WriteShortFormat(dir / "ions.dat"), 1);
  ASSERT_EQ(file.LoadFromFile(dir / "ions.dat"), 1);
  Reload();
  EXPECT_EQ(model.Atom(1).charge, -1);
  EXPECT_EQ(model.Atom(1).mass, 35);
  EXPECT_EQ(model.Atom(3).charge, -2);
}

TEST_F(DataFileTest, ShortFormatWritesEveryNumberBelowNextAtom) {
  LoadWork(CrLf({"atomlocation(1,l(1300,0,0,0.37,0,0,0,1023),1)",
                 "kalveron(a(1,\"H\",o(\"1s\",1,\"no\",0)))",
                 "atomlocation(3,l(-650,0,0,0.37,0,0,0,-3),2)",
                 "kalveron(a(3,\"H\",o(\"1s\",1,\"no\",0)))"}));
  ASSERT_EQ(file.WriteShortFormat(dir / "s.dat"), 1);
  EXPECT_EQ(ReadFile(dir / "s.dat"), CrLf({"1 1.000e-08 0.000e+00 0.000e+00 3.700e-09 1023 H 1",
                                           "2 0.000e+00 0.000e+00 0.000e+00 0.000e+00 0  0",
                                           "3 -5.000e-09 0.000e+00 0.000e+00 3.700e-09 -3 H 2"}));
  // Read back: symbols, positions and groups, but no orbitals; frames all 1.0.
  // Four digits and truncation move a coordinate by up to a unit.
  ASSERT_EQ(file.LoadFromFile(dir / "s.dat"), 1);
  Reload();
  // The count ends at atom 2, which came back with radius 0, although atom 3 behind it is filled.
  EXPECT_EQ(model.AtomCount(), 1);
  EXPECT_EQ(Symbol(1), "H");
  EXPECT_EQ(model.Atom(1).pos_x, 999);
  EXPECT_EQ(model.Atom(1).radius_x, 369);
  EXPECT_EQ(model.Atom(1).orient_b, 1.0);
  EXPECT_EQ(model.Atom(3).pos_x, -499);
  EXPECT_EQ(model.Atom(3).group, 2);
  EXPECT_EQ(file.DescribeOrbitals(1), "");
}

// Ten terms for atom 1 meet nine slots, so the tenth is dropped. The term for atom 2 stands
// between them and must not shift their order, and atom 3 was not asked for and is passed over.
TEST_F(DataFileTest, ReadOrbitalsFillsNineSlotsPerAtomInFileOrder) {
  std::string work;
  for (int k = 0; k < 10; ++k) {
    work += "kalveron(a(1,\"C\",o(\"o" + std::to_string(k) + "\"," + std::to_string(k % 3) +
            ",\"no\",0)))\r\n";
    if (k == 4) work += "Kalveron(a(2,\"Hydrogen\",o(\"1s-extra-long\",1,\"\xE5\",1)))\r\n";
  }
  work += "kalveron(a(3,\"O\",o(\"2s\",2,\"no\",0)))\r\n";
  SetWork(work);

  OrbitalSlots a{}, b{};
  file.ReadOrbitals(1, 2, a, b);
  for (int k = 0; k < kOrbitalSlots; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(a[k].symbol, "C");
    EXPECT_EQ(a[k].orbital, "o" + std::to_string(k));
    EXPECT_EQ(a[k].electrons, k % 3);
    EXPECT_EQ(a[k].state, "no");
    EXPECT_EQ(a[k].partner, 0);
  }
  // These slots keep seven characters of the symbol and of the orbital name, more than the four
  // the atom record holds.
  EXPECT_EQ(b[0].symbol, "Hydroge");
  EXPECT_EQ(b[0].orbital, "1s-extr");
  EXPECT_EQ(b[0].electrons, 1);
  EXPECT_EQ(b[0].state, "\xE5");
  EXPECT_EQ(b[0].partner, 1);
  EXPECT_EQ(b[1].orbital, "");

  // A missing work file leaves the slots as they were. (Terms read before
  // are kept until the program writes a file or reloads the model.)
  std::filesystem::remove(Work());
  Reload();
  OrbitalSlots untouched{};
  untouched[0].orbital = "keep";
  file.ReadOrbitals(1, 2, untouched, b);
  EXPECT_EQ(untouched[0].orbital, "keep");
}

// One or two electrons and none each have their own wording, and another number such as 5 gets no
// wording at all. The state byte 0xE5 adds the partner, and a pair without it is called a lone
// pair. Names with "ion" are printed without the word orbital.
TEST_F(DataFileTest, DescribeOrbitalsListsOneAtomWithItsSpacing) {
  SetWork(CrLf({
      "kalveron(a(1,\"H\",o(\"1s\",1,\"\xE5\",4)))",
      "kalveron(a(2,\"O\",o(\"2sp3'\",2,\"no\",0)))",
      "kalveron(a(2,\"O\",o(\"2sp3`\",1,\"no\",0)))",
      "kalveron(a(2,\"O\",o(\"2p(x)\",0,\"no\",0)))",
      "kalveron(a(2,\"O\",o(\"+ion1'\",0,\"no\",0)))",
      "kalveron(a(2,\"O\",o(\"-ion2'\",2,\"\xE5\",7)))",
      "kalveron(a(2,\"O\",o(\"3d(a)\",5,\"no\",0)))",
  }));
  EXPECT_EQ(file.DescribeOrbitals(1), "1s orbital,  1 electron, bonded to Atom #4\n");
  EXPECT_EQ(file.DescribeOrbitals(2),
            "2sp3' orbital,  2 electrons, lone pair\n"
            "2sp3` orbital,  1 electron \n"
            "2p(x) orbital, no electrons \n"
            "+ion1'no electrons \n"
            "-ion2' 2 electrons, bonded to Atom #7\n"
            "3d(a) orbital,  \n");
  EXPECT_EQ(file.DescribeOrbitals(3), "");
}

// Each line takes 36 characters, so 40 of them would make 1440. The text is cut at 511, which is
// 14 whole lines and 7 characters of the next.
TEST_F(DataFileTest, DescribeOrbitalsStopsAtItsLimit) {
  std::string work;
  for (int k = 0; k < 40; ++k) work += "kalveron(a(1,\"C\",o(\"2s\",2,\"no\",0)))\r\n";
  SetWork(work);
  const std::string text = file.DescribeOrbitals(1);
  EXPECT_EQ(text.size(), 511u);
  EXPECT_EQ(text.substr(0, 33), "2s orbital,  2 electrons, lone pa");
}

// The file keeps its numbers while the scale changes: at twice the view size 1300 reads as 500
// instead of 1000, and the radius 0.37 as 185 instead of 370.
TEST_F(DataFileTest, ChangingTheViewSizeReloadsAtTheNewScale) {
  model.reload_work_file = [this] { file.LoadWorkFile(); };
  LoadWork(kTwoHydrogens);
  // Counted after the load, so that only repaints caused by the new view size are measured.
  const int repaints = ui.view_repaints;
  model.SetViewSize(2e-9);
  EXPECT_EQ(model.AtomCount(), 2);
  EXPECT_EQ(model.Atom(1).pos_x, 500);
  EXPECT_EQ(model.Atom(2).pos_x, -250);
  EXPECT_EQ(model.Atom(1).radius_x, 185);
  EXPECT_EQ(Symbol(2), "H");
  EXPECT_EQ(ui.view_repaints, repaints + 1);
}

// A cross is set first because the loader has to bring back the cursor it found, not just the
// arrow. Clearing the history makes the first entry the loader's own.
TEST_F(DataFileTest, LoaderShowsTheWaitCursorAndRestoresIt) {
  ui.SetCursor(CursorKind::kCross);
  ui.cursor_history.clear();
  LoadWork(kTwoHydrogens);
  ASSERT_GE(ui.cursor_history.size(), 2u);
  EXPECT_EQ(ui.cursor_history.front(), CursorKind::kWait);
  EXPECT_EQ(ui.cursor, CursorKind::kCross);
}

// With no file to open, the load must still end with the normal cursor, and asking for an atom's
// orbitals gives an empty text.
TEST_F(DataFileTest, MissingWorkFileLeavesTheModelEmpty) {
  std::filesystem::remove(Work());
  Reload();
  EXPECT_EQ(model.AtomCount(), 0);
  EXPECT_EQ(file.DescribeOrbitals(1), "");
  EXPECT_EQ(ui.cursor, CursorKind::kArrow);
}

}  // namespace
}  // namespace wkalv::test
