/*
 * Checks the text form of a bond offer in both directions. The writers turn orbitals into the line
 * shown in the list, and ParseChosenBond turns such a line back into a bond kind and the keys of
 * its orbitals. The wording is therefore a format that both sides depend on, down to spaces and
 * brackets.
 */
#include "bonding/bond_line.h"

#include <gtest/gtest.h>

#include <string>

namespace wkalv {
namespace {

// Builds a free orbital. The electron count does not appear in any written line, so one electron
// will do throughout.
BondOrbital Orb(std::string symbol, std::string name, int electrons = 1) {
  BondOrbital o;
  o.symbol = std::move(symbol);
  o.orbital = std::move(name);
  o.electrons = static_cast<int16_t>(electrons);
  o.state = "no";
  return o;
}

// The moving orbital comes first and the target second. An anti-bond line differs from a sigma
// line only by the missing space after "bond", and the paired dative line puts its third argument
// in brackets ahead of the other two.
TEST(OfferLineTest, EachKindIsWrittenAsTheListShowsIt) {
  const BondOrbital o = Orb("O", "sp3'");
  const BondOrbital h = Orb("H", "1s");
  const BondOrbital n = Orb("N", "sp3'");
  const BondOrbital b = Orb("B", "sp2'");
  const BondOrbital pair = Orb("N", "sp3^");
  const struct {
    std::string line, expected;
  } cases[] = {
      {SigmaOfferLine(o, h), "sigma bond O{sp3'} and H{1s}"},
      {IonicOfferLine(Orb("Na", "+ion1'"), Orb("Cl", "-ion1'")),
       "ionic bond Na{+ion1'} and Cl{-ion1'}"},
      {PiOfferLine(Orb("C", "2p(x)"), Orb("C", "2p(x)")), "pi bond C{2p(x)} and C{2p(x)}"},
      {AntiBondOfferLine(o, h), "sigma bondO{sp3'} and H{1s}"},
      {PairedDativeOfferLine(n, b, pair), "sigma bond[sp3^] N{sp3'} and B{sp2'}"},
      {HydrogenOfferLine("O", "H", "N"), "hydrogen bond O-H-N"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.line, c.expected);
}

// A key starts at the first of the characters _ + - s p d, so "2sp3'" becomes "sp3'" and "1s"
// becomes "s". A valid result does not promise two keys: a hydrogen bond has none, and a cut-off
// line can leave one empty.
TEST(ParseChosenBondTest, ReadsKindAndOrbitalKeys) {
  const struct {
    const char* text;
    bool valid, hydrogen;
    const char *moving, *target, *extra;
  } cases[] = {
      {"sigma bond H{1s} and H{1s}", true, false, "s", "s", ""},
      {"sigma bond O{2sp3'} and H{1s}", true, false, "sp3'", "s", ""},
      {"ionic bond Na{+ion1'} and Cl{-ion1'}", true, false, "+ion1'", "-ion1'", ""},
      {"pi bond C{2p(x)} and C{2p(x)}", true, false, "p(x)", "p(x)", ""},
      {"sigma bondO{2sp3'} and H{1s}", true, false, "sp3'", "s", ""},
      {"sigma bond[2sp3^] N{2sp3'} and B{2sp2'}", true, false, "sp3'", "sp2'", "sp3^"},
      {"hydrogen bond O-H-N", true, true, "", "", ""},
      // Lines run together after a close through the system menu: the first bond counts.
      {"sigma bond H{1s} and C{2sp3`}sigma bond H{1s} and C{2sp3^}", true, false, "s", "sp3`", ""},
      // A name without any of _ + - s p d has no key.
      {"sigma bond X{ion} and Y{1s}", true, false, "", "s", ""},
      // Pieces that are missing read as empty names.
      {"sigma bond H{1s", true, false, "s", "", ""},
      {"", false, false, "", "", ""},
      {"{{{", false, false, "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const ChosenBond chosen = ParseChosenBond(c.text);
    EXPECT_EQ(chosen.valid, c.valid);
    EXPECT_EQ(chosen.hydrogen, c.hydrogen);
    EXPECT_EQ(chosen.moving_orbital, c.moving);
    EXPECT_EQ(chosen.target_orbital, c.target);
    EXPECT_EQ(chosen.extra, c.extra);
  }
}

// The limit applies to the key, after the leading digit is dropped: "2sp3_5" with eight quotes
// gives "sp3_5''", which is seven characters. Cutting the full name first would leave only six.
TEST(ParseChosenBondTest, LongOrbitalPiecesAreCutToSevenCharacters) {
  const std::string longer(300, 'p');
  const ChosenBond chosen =
      ParseChosenBond("sigma bond[" + longer + "] A{2sp3_5''''''''} and B{" + longer + "}");
  EXPECT_EQ(chosen.extra, "ppppppp");
  EXPECT_EQ(chosen.moving_orbital, "sp3_5''");
  EXPECT_EQ(chosen.target_orbital, "ppppppp");
}

}  // namespace
}  // namespace wkalv
