// The kept orbital terms against the reader that goes through the text
// every time, and when the kept terms are read anew.
#include "persistence/orbital_index.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "persistence/persistence_fixture.h"
#include "storage/text_stream.h"

namespace wkalv {
namespace {

using test::CrLf;

std::string Describe(const OrbitalSlots& slots) {
  std::string s;
  for (const BondOrbital& o : slots)
    s += o.symbol + "|" + o.orbital + "|" + std::to_string(o.electrons) + "|" + o.state + "|" +
         std::to_string(o.partner) + ";";
  return s;
}

// Slots that are not cleared show which fields a term leaves alone.
OrbitalSlots Prefilled() {
  OrbitalSlots slots;
  for (BondOrbital& o : slots) o = {"Zz", "old", 7, "old", 9};
  return slots;
}

std::string Terms(int atom, int count) {
  std::string s;
  for (int k = 0; k < count; ++k)
    s += "kalveron(a(" + std::to_string(atom) + ",\"C\",o(\"2sp3'" + std::to_string(k) + "\"," +
         std::to_string(k % 3) + ",\"no\"," + std::to_string(k) + ")))\r\n";
  return s;
}

struct IndexCase {
  const char* name;
  std::string text;
  int a, b;
};

class OrbitalIndexTest : public ::testing::TestWithParam<IndexCase> {};

TEST_P(OrbitalIndexTest, KeptTermsFillTheSlotsAsTheReaderDoes) {
  const IndexCase& c = GetParam();
  std::istringstream s1(c.text), s2(c.text);
  TextReader once(s1), every_time(s2);
  OrbitalIndex index;
  index.Build(once);
  OrbitalSlots a1 = Prefilled(), b1 = Prefilled(), a2 = Prefilled(), b2 = Prefilled();
  index.Fill(c.a, c.b, a1, b1);
  ReadOrbitalPieces(every_time, c.a, c.b, a2, b2);
  EXPECT_EQ(Describe(a1), Describe(a2));
  EXPECT_EQ(Describe(b1), Describe(b2));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OrbitalIndexTest,
    ::testing::Values(
        IndexCase{"two_atoms", Terms(1, 4) + Terms(2, 3) + Terms(1, 2), 1, 2},
        IndexCase{"more_than_nine", Terms(3, 12) + Terms(4, 11), 4, 3},
        IndexCase{"same_atom_twice", Terms(5, 20), 5, 5},
        IndexCase{"outside_the_table", Terms(600, 3) + Terms(-2, 3) + Terms(1, 2), 600, -2},
        IndexCase{"missing_fields",
                  CrLf({"kalveron(a(1,\"H\",o(\"1s\"", "KALVERON(a(1", "kalveron(a(2,\"O\",o(\"2p",
                        "kalveron(a(2,\"O\",o(\"2s\",2,\"no\""}),
                  1, 2},
        // A line longer than a piece goes on in the next piece, which may
        // itself read as a term.
        IndexCase{"long_line",
                  "kalveron(a(1,\"C\",o(\"2s\",1,\"no\",0)))" + std::string(230, ' ') +
                      "kalveron(a(2,\"N\",o(\"2p(x)\",1,\"no\",0)))\r\n" + Terms(2, 2),
                  1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

class KeptOrbitalsTest : public test::PersistenceTest {
 protected:
  std::string Read(int a) {
    OrbitalSlots slots_a{}, slots_b{};
    file.ReadOrbitals(a, 0, slots_a, slots_b);
    return Describe(slots_a);
  }
};

TEST_F(KeptOrbitalsTest, EveryWriteOfTheWorkFilesIsSeen) {
  LoadWork(CrLf(
      {"atomlocation(1,l(0,0,0,0.37,0,0,0,31),0)", "kalveron(a(1,\"H\",o(\"1s\",1,\"no\",0)))"}));
  const std::string free = Read(1);
  EXPECT_NE(free.find("1s|1|no|0"), std::string::npos);

  file.RewriteOrbitals({1, "s", "bonded", 1}, {});
  // The rewrite has made the other work file current.
  EXPECT_NE(Read(1).find("1s|1|bonded|0"), std::string::npos);

  EXPECT_EQ(file.Undo(), 1);  // copies the previous file over the current one
  EXPECT_EQ(Read(1), free);

  EXPECT_TRUE(file.AppendToWorkFile("kalveron(a(1,\"H\",o(\"2s\",0,\"no\",0)))\n"));
  EXPECT_NE(Read(1).find("2s|0|no|0"), std::string::npos);

  file.SwapWorkFiles();  // back to the file the Undo copied
  EXPECT_EQ(Read(1), free);

  // Written behind the program's back, then reloaded.
  SetWork(CrLf({"kalveron(a(1,\"He\",o(\"1s\",2,\"no\",0)))"}));
  Reload();
  EXPECT_NE(Read(1).find("He|1s|2|no|0"), std::string::npos);
}

}  // namespace
}  // namespace wkalv
