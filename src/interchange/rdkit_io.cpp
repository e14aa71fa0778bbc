#include "interchange/rdkit_io.h"

#include <GraphMol/Conformer.h>
#include <GraphMol/DistGeomHelpers/Embedder.h>
#include <GraphMol/FileParsers/FileParsers.h>
#include <GraphMol/ForceFieldHelpers/MMFF/MMFF.h>
#include <GraphMol/ForceFieldHelpers/UFF/UFF.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/PeriodicTable.h>
#include <GraphMol/RWMol.h>
#include <GraphMol/SanitException.h>
#include <GraphMol/SmilesParse/SmilesParse.h>
#include <GraphMol/SmilesParse/SmilesWrite.h>
#include <RDGeneral/Invariant.h>
#include <RDGeneral/RDLog.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <system_error>

#include "interchange/cml_reader.h"
#include "interchange/structure_perception.h"
#include "ui/format.h"
#include "ui/translate.h"

namespace wkalv {
namespace {

// Any fixed number: the same SMILES always gets the same coordinates.
constexpr int kEmbedSeed = 0x5eed;
// Force-field steps after the embedding; enough to converge molecules of a few hundred atoms.
constexpr int kRelaxSteps = 2000;
constexpr int kRelaxStepsLarge = 200;
// From the extended tree of a chain: its bonds then lie within a few
// thousandths of an ångström of the force field's minimum.
constexpr int kRelaxStepsChain = 300;
// Atoms, hydrogens counted, from which a molecule is embedded and relaxed as a large one.
constexpr unsigned kLargeMolecule = 100;
// A bond of a planar molecule in space is this share of its atoms' two
// covalent radii long, at least and at most: triple bonds and long single
// ones to hydrogen lie within, the one length of a drawing seldom does.
constexpr double kShortestOfRadii = 0.75;
constexpr double kLongestOfRadii = 1.3;
// Elements up to argon never hold four bonds in one plane.
constexpr int kLastNeverFourInPlane = 18;
// Between the boxes of the separate pieces of one molecule (a salt's ions), in ångström.
constexpr double kPieceGap = 2.5;

// kUnknown means RDKit assigned nothing usable, while kOther means it assigned a set this program
// has no name for, such as SP3D or SP3D2. Keeping the two apart lets a reader of the Molecule tell
// a missing answer from an unusual one.
Hybridisation HybridisationOf(const RDKit::Atom& atom) {
  switch (atom.getHybridization()) {
    case RDKit::Atom::S:
      return Hybridisation::kS;
    case RDKit::Atom::SP:
      return Hybridisation::kSp;
    case RDKit::Atom::SP2:
      return Hybridisation::kSp2;
    case RDKit::Atom::SP3:
      return Hybridisation::kSp3;
    case RDKit::Atom::UNSPECIFIED:
    case RDKit::Atom::OTHER:
      return Hybridisation::kUnknown;
    default:
      return Hybridisation::kOther;
  }
}

// The order is capped at 3, so a quadruple bond comes out as a triple one. A dative bond counts as
// single, and its direction is lost. The result 0 tells ToMolecule to leave the bond out.
int OrderOf(const RDKit::Bond& bond) {
  switch (bond.getBondType()) {
    case RDKit::Bond::SINGLE:
    case RDKit::Bond::DATIVE:
    case RDKit::Bond::DATIVEONE:
    case RDKit::Bond::AROMATIC:  // only left where no Kekulé form exists
      return 1;
    case RDKit::Bond::DOUBLE:
      return 2;
    case RDKit::Bond::TRIPLE:
    case RDKit::Bond::QUADRUPLE:
      return 3;
    default:
      return 0;  // ionic, hydrogen and zero-order bonds are no bonds here
  }
}

// Whether a MOL or SDF record holds coordinates in space rather than a flat
// drawing: the header says so, or a z coordinate does.
bool Has3DCoordinates(const RDKit::ROMol& mol) {
  // This test has to come first: getConformer throws when the molecule has no conformer.
  if (mol.getNumConformers() == 0) return false;
  const RDKit::Conformer& conf = mol.getConformer();
  if (conf.is3D()) return true;
  // The tolerance lets rounding noise in a flat drawing pass as zero. A planar molecule lying
  // exactly in z = 0 without the 3-D flag also counts as a drawing, and so gets new coordinates.
  for (unsigned i = 0; i < mol.getNumAtoms(); ++i)
    if (std::abs(conf.getAtomPos(i).z) > 1e-4) return true;
  return false;
}

// Atoms with the hydrogens they will have.
size_t AtomsWithHydrogens(const RDKit::ROMol& mol) {
  size_t total = mol.getNumAtoms();
  for (const RDKit::Atom* a : mol.atoms()) total += a->getTotalNumHs();
  return total;
}

// A coordinate that is not a number or not finite, named for the user; empty when all are.
std::string BadCoordinate(const RDKit::ROMol& mol) {
  if (mol.getNumConformers() == 0) return {};
  const RDKit::Conformer& conf = mol.getConformer();
  for (unsigned i = 0; i < mol.getNumAtoms(); ++i) {
    const RDGeom::Point3D& p = conf.getAtomPos(i);
    for (double v : {p.x, p.y, p.z}) {
      if (std::isnan(v))
        return Fill(Tr("Message", "Atom %1 has a coordinate that is not a number."),
                    {std::to_string(i + 1)});
      if (!std::isfinite(v))
        return Fill(Tr("Message", "Atom %1 has an infinite coordinate."), {std::to_string(i + 1)});
    }
  }
  return {};
}

// Distance geometry, then ever fewer demands on it: random starting
// coordinates, then no torsion and ring knowledge (which cages such as C60
// defeat), and last our own tree of ideal directions (SF6, whose octahedron
// the embedder has no bounds for).
// Whether every atom has a valence RDKit's table allows. UFF refuses the
// others only after it has allocated its terms, which it then loses.
bool ValencesAsRDKitHasThem(RDKit::RWMol& mol) {
  for (RDKit::Atom* a : mol.atoms()) {
    try {
      a->calcExplicitValence(true);
    } catch (const RDKit::AtomValenceException&) {
      a->calcExplicitValence(false);
      return false;
    }
  }
  return true;
}

// One embedding; false where it fails, also where the embedder refuses an
// atom's valence (a hypervalent bromine) that the force field will not meet.
bool Embedded(RDKit::RWMol& mol, const RDKit::DGeomHelpers::EmbedParameters& params) {
  try {
    return RDKit::DGeomHelpers::EmbedMolecule(mol, params) >= 0;
  } catch (const RDKit::AtomValenceException&) {
    mol.clearConformers();
    return false;
  }
}

bool Embed(RDKit::RWMol& mol) {
  RDKit::DGeomHelpers::EmbedParameters plain = RDKit::DGeomHelpers::KDG;
  plain.randomSeed = kEmbedSeed;
  plain.useRandomCoords = true;
  plain.useBasicKnowledge = false;
  plain.ignoreSmoothingFailures = true;
  plain.maxIterations = 1;
  // A cage (more independent rings than a quarter of its atoms, as C60 and
  // cubane) defeats the torsion knowledge after many seconds of tries: it
  // goes to the plain embedding at once.
  std::vector<int> pieces;
  const unsigned rings =
      mol.getNumBonds() + RDKit::MolOps::getMolFrags(mol, pieces) - mol.getNumAtoms();
  // The torsion knowledge refuses a valence beyond RDKit's table (BrF5)
  // only after it has allocated what it then loses: the plain embedding.
  const bool plain_only = 4 * rings > mol.getNumAtoms() || !ValencesAsRDKitHasThem(mol);
  if (plain_only && Embedded(mol, plain)) return true;
  const bool large = mol.getNumAtoms() > kLargeMolecule;
  RDKit::DGeomHelpers::EmbedParameters params = RDKit::DGeomHelpers::ETKDGv3;
  params.randomSeed = kEmbedSeed;
  // The eigenvector start all but always fails for long chains, and costs
  // seconds before it does: large molecules start from random coordinates at once.
  params.useRandomCoords = large;
  mol.clearConformers();
  if (!plain_only && Embedded(mol, params)) return true;
  if (!large && !plain_only) {
    params.useRandomCoords = true;
    if (Embedded(mol, params)) return true;
  }
  if (Embedded(mol, plain)) return true;
  BuildTreeCoordinates(mol);
  return true;
}

void Relax(RDKit::RWMol& mol, int steps) {
  // The embedding only meets distance bounds; a force field gives the
  // molecule its bond lengths and angles (MMFF where it has parameters).
  try {
    if (RDKit::MMFF::MMFFOptimizeMolecule(mol, steps).first >= 0) return;
    if (ValencesAsRDKitHasThem(mol)) RDKit::UFF::UFFOptimizeMolecule(mol, steps);
  } catch (const std::exception&) {
    // No force field knows the molecule: the coordinates stay as built.
  }
}

// Hydrogens made explicit (none where the file gives its own), coordinates
// made when the input had no 3-D ones, multiple bonds in Kekulé form.
std::string Complete(RDKit::RWMol& mol, size_t max_atoms, bool had_3d) {
  // Count before making them: a huge input must not be embedded.
  const size_t total = AtomsWithHydrogens(mol);
  if (total > max_atoms) return TooManyAtomsText(total, max_atoms);
  RDKit::MolOps::addHs(mol, false, had_3d);
  if (!had_3d) {
    // Distance geometry takes seconds for a large molecule; a chain without
    // rings is built at once as an extended tree, which the force field
    // finishes. A large molecule's embedding is close enough that fewer
    // steps do.
    const bool large = mol.getNumAtoms() > kLargeMolecule;
    if (HasExpandedOctet(mol) && !HasRings(mol)) {
      // Bonds and lone pairs at their ideal directions are the shape itself.
      BuildTreeCoordinates(mol);
    } else if (large && BuildChainCoordinates(mol)) {
      Relax(mol, kRelaxStepsChain);
    } else {
      Embed(mol);
      Relax(mol, large ? kRelaxStepsLarge : kRelaxSteps);
    }
    SpreadFragments(mol, kPieceGap);
  }
  RDKit::MolOps::Kekulize(mol, true);
  return {};
}

Molecule ToMolecule(const RDKit::ROMol& mol) {
  Molecule out;
  const RDKit::Conformer& conf = mol.getConformer();
  for (const RDKit::Atom* a : mol.atoms()) {
    MolAtom m;
    m.symbol = a->getSymbol();
    m.charge = a->getFormalCharge();
    m.isotope = static_cast<int>(a->getIsotope());
    const RDGeom::Point3D& p = conf.getAtomPos(a->getIdx());
    m.x = p.x;
    m.y = p.y;
    m.z = p.z;
    m.hybridisation = HybridisationOf(*a);
    m.radicals = static_cast<int>(a->getNumRadicalElectrons());
    out.atoms.push_back(std::move(m));
  }
  for (const RDKit::Bond* b : mol.bonds()) {
    const int order = OrderOf(*b);
    if (order == 0) continue;
    out.bonds.push_back(
        {static_cast<int>(b->getBeginAtomIdx()), static_cast<int>(b->getEndAtomIdx()), order});
  }
  return out;
}

// The message of a library's exception in our words.
std::string Reason(const std::exception& e) {
  if (const auto* k = dynamic_cast<const RDKit::KekulizeException*>(&e)) {
    std::string atoms;
    for (unsigned i : k->getAtomIndices())
      atoms += (atoms.empty() ? "" : ", ") + std::to_string(i + 1);
    return Fill(
        Tr("Message",
           "Its aromatic ring of atoms %1 cannot be given alternating single and double bonds."),
        {atoms});
  }
  if (const auto* v = dynamic_cast<const RDKit::AtomValenceException*>(&e))
    return Fill(Tr("Message", "Atom %1 has more bonds than its element and charge allow."),
                {std::to_string(v->getAtomIdx() + 1)});
  if (const auto* a = dynamic_cast<const RDKit::AtomSanitizeException*>(&e))
    return Fill(Tr("Message", "Atom %1 is not a chemically sound atom."),
                {std::to_string(a->getAtomIdx() + 1)});
  if (dynamic_cast<const Invar::Invariant*>(&e)) return Tr("Message", "It is not well formed.");
  // The file parsers' "Cannot convert 'nan' to double on line 3".
  const std::string what = Printable(e.what());
  const size_t open = what.find("Cannot convert '");
  const size_t close = open == std::string::npos ? open : what.find('\'', open + 16);
  const size_t line = what.find("line ");
  if (close != std::string::npos) {
    std::string word = what.substr(open + 16, close - open - 16);
    std::string lower = word;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (line == std::string::npos) {
      if (lower.find("nan") != std::string::npos)
        return Tr("Message", "A line has a coordinate that is not a number.");
      if (lower.find("inf") != std::string::npos)
        return Tr("Message", "A line has an infinite coordinate.");
      return Fill(Tr("Message", "A line has '%1' where a number belongs."), {word});
    }
    const std::string number = what.substr(line + 5);
    if (lower.find("nan") != std::string::npos)
      return Fill(Tr("Message", "Line %1 has a coordinate that is not a number."), {number});
    if (lower.find("inf") != std::string::npos)
      return Fill(Tr("Message", "Line %1 has an infinite coordinate."), {number});
    return Fill(Tr("Message", "Line %1 has '%2' where a number belongs."), {number, word});
  }
  return Fill(Tr("Message", "It could not be read: %1"), {what});
}

// RDKit's valence table ends where the chemistry does not (BrF5, IF5 and
// AsF5 are refused, as is any bromine with more than one bond): an atom of
// an element that takes promoted hybrids may have the bonds it has; any
// other atom's valence is checked as RDKit checks it.
// Elements of groups 15 to 18 from the third period on (P to Cl, As to Kr,
// Sb to Xe, ...): those whose atoms take five or six lobes.
bool MayExpandOctet(const RDKit::Atom& atom) {
  const unsigned z = atom.getAtomicNum();
  return (z >= 15 && z <= 18) || (z >= 33 && z <= 36) || (z >= 51 && z <= 54) ||
         (z >= 83 && z <= 86);
}

void SanitizeLeniently(RDKit::RWMol& mol) {
  mol.updatePropertyCache(false);
  for (RDKit::Atom* a : mol.atoms()) {
    try {
      a->calcExplicitValence(true);
    } catch (const RDKit::AtomValenceException&) {
      if (!MayExpandOctet(*a)) throw;
    }
  }
  unsigned failed = 0;
  RDKit::MolOps::sanitizeMol(mol, failed,
                             RDKit::MolOps::SANITIZE_ALL ^ RDKit::MolOps::SANITIZE_PROPERTIES);
  RDKit::MolOps::assignStereochemistry(mol, true, true);
}

void Sanitize(RDKit::RWMol& mol) {
  try {
    RDKit::MolOps::sanitizeMol(mol);
  } catch (const RDKit::AtomValenceException&) {
    SanitizeLeniently(mol);
  }
}

// A parser run as RDKit runs it, and once more unsanitised and sanitised
// leniently where it refused an atom's valence.
RDKit::RWMol* Parse(const std::function<RDKit::RWMol*(bool sanitize)>& parse) {
  try {
    return parse(true);
  } catch (const RDKit::AtomValenceException&) {
    std::unique_ptr<RDKit::RWMol> mol(parse(false));
    if (!mol) throw;
    SanitizeLeniently(*mol);
    return mol.release();
  }
}

RDKit::RWMol* SmilesMol(const std::string& smiles) {
  return Parse([&](bool sanitize) { return RDKit::SmilesToMol(smiles, 0, sanitize); });
}

// A record refused from its text's count, before anything parsed it.
std::string CountedTooManyText(size_t atoms, size_t max_atoms) {
  return Fill(Tr("Message", "The molecule has at least %1 atoms; at most %2 fit in the model."),
              {std::to_string(atoms), std::to_string(max_atoms)});
}

// One record's text, parsed; `in_space` when its coordinates are positions
// in space whatever they look like.
struct Parsed {
  std::unique_ptr<RDKit::RWMol> mol;
  bool in_space = false;
  std::string error;
};

using Counter = std::function<size_t(const std::string&)>;
using RecordParser = std::function<Parsed(const std::string&)>;

// Each record counted from its text first and parsed only when it may fit:
// the records read fill the room in order, and what did not fit is counted.
MoleculeRecords ReadRecords(const std::vector<std::string>& texts, const Counter& count,
                            const RecordParser& parse, const ReadLimits& limits) {
  RDLog::LogStateSetter quiet;
  MoleculeRecords out;
  if (texts.empty()) {
    out.error = Tr("Message", "It holds no molecule.");
    return out;
  }
  if (limits.record > texts.size()) {
    out.error =
        texts.size() == 1
            ? Fill(Tr("Message", "It holds 1 record, not %1."), {std::to_string(limits.record)})
            : Fill(Tr("Message", "It holds %1 records, not %2."),
                   {std::to_string(texts.size()), std::to_string(limits.record)});
    return out;
  }
  size_t used = 0;
  size_t first_too_large = 0;
  bool first_counted = false;    // from the text, hydrogens it leaves implicit not known
  std::string first_unreadable;  // the first unreadable record's message, as a sentence
  bool full = false;
  for (size_t k = 0; k < texts.size(); ++k) {
    if (limits.record && k + 1 != limits.record) continue;
    const std::string& text = texts[k];
    const size_t room = limits.max_atoms - std::min(limits.max_atoms, used);
    const auto leave_out = [&](size_t atoms, bool counted) {
      if (!first_too_large) {
        first_too_large = atoms;
        first_counted = counted;
      }
      ++out.left_out;
      out.left_out_atoms += atoms;
      full = true;
    };
    const size_t counted = count(text);
    // Once one record did not fit, the ones after it are not read either:
    // the molecules keep their order.
    if (full || counted > room) {
      leave_out(counted, true);
      continue;
    }
    std::string error;
    try {
      Parsed p = parse(text);
      if (!p.mol && p.error.empty())
        p.error = Tr("Message", "It is not a molecule the program can read.");
      if (p.mol && p.mol->getNumAtoms() == 0) p.error = Tr("Message", "It holds no atoms.");
      if (p.error.empty()) p.error = BadCoordinate(*p.mol);
      if (p.error.empty()) {
        const size_t atoms = AtomsWithHydrogens(*p.mol);
        if (atoms > room) {
          leave_out(atoms, false);
          continue;
        }
        const bool had_3d = p.in_space || Has3DCoordinates(*p.mol);
        p.error = Complete(*p.mol, room, had_3d);
      }
      if (p.error.empty()) {
        out.records.push_back(ToMolecule(*p.mol));
        used += out.records.back().atoms.size();
        continue;
      }
      error = p.error;
    } catch (const std::exception& e) {
      error = Reason(e);
    } catch (...) {
      error = Tr("Message", "It could not be read.");
    }
    // A record that cannot be read is named and passed over; the others come in.
    const std::string number = std::to_string(k + 1);
    if (out.unreadable.empty())
      first_unreadable =
          texts.size() > 1 ? Fill(Tr("Message", "Record %1: %2"), {number, error}) : error;
    out.unreadable.push_back(
        texts.size() > 1 ? Fill(Tr("Message", "record %1: %2"), {number, error}) : error);
  }
  if (out.records.empty() && !out.unreadable.empty() && out.left_out == 0) {
    out.error = first_unreadable;
    return out;
  }
  if (out.records.empty())
    out.error = first_counted ? CountedTooManyText(first_too_large, limits.max_atoms)
                              : TooManyAtomsText(first_too_large, limits.max_atoms);
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(std::move(line));
  }
  return out;
}

size_t LeadingNumber(std::string_view s) {
  size_t i = 0, v = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
    v = std::min<size_t>(v * 10 + (s[i] - '0'), 1u << 30);
  return v;
}

// A MOL record's atoms as its counts line gives them (V2000 or V3000).
size_t MolAtomCount(const std::string& text) {
  const std::vector<std::string> lines = Lines(text);
  if (lines.size() < 4) return 0;
  if (lines[3].find("V3000") != std::string::npos) {
    for (const std::string& l : lines) {
      const size_t p = l.find("COUNTS");
      if (l.rfind("M  V30", 0) == 0 && p != std::string::npos)
        return LeadingNumber(l.substr(p + 6));
    }
    return 0;
  }
  return LeadingNumber(lines[3].substr(0, 3));
}

// Whether a flat MOL or SDF record (every z zero) is a planar molecule in
// space rather than a drawing. Many writers leave the header's dimension
// code blank; a drawing then tells itself by what a molecule in space never
// has: bonds of one drawn length whatever their atoms (or off from their
// atoms' radii), hydrogens left to the reader, or a light atom with four
// bonds in one plane. A drawing is laid out in space anew; a planar
// molecule keeps the lengths and angles its file gives.
bool FlatRecordInSpace(const std::string& text, const RDKit::ROMol& mol) {
  // The dimension code: columns 21-22 of the header's second line.
  const size_t line2 = text.find('\n');
  const size_t end2 = line2 == std::string::npos ? line2 : text.find('\n', line2 + 1);
  const std::string header =
      line2 == std::string::npos ? "" : text.substr(line2 + 1, end2 - line2 - 1);
  if (header.size() >= 22 && header.compare(20, 2, "2D") == 0) return false;
  if (mol.getNumConformers() == 0 || mol.getNumBonds() == 0) return false;
  const RDKit::Conformer& conf = mol.getConformer();
  const RDKit::PeriodicTable* table = RDKit::PeriodicTable::getTable();
  for (const RDKit::Atom* a : mol.atoms()) {
    if (a->getNumImplicitHs() + a->getNumExplicitHs() > 0) return false;
    if (a->getAtomicNum() <= kLastNeverFourInPlane && a->getDegree() >= 4) return false;
  }
  for (const RDKit::Bond* b : mol.bonds()) {
    const unsigned i = b->getBeginAtomIdx(), j = b->getEndAtomIdx();
    const double length = (conf.getAtomPos(i) - conf.getAtomPos(j)).length();
    const double radii = table->getRcovalent(mol.getAtomWithIdx(i)->getAtomicNum()) +
                         table->getRcovalent(mol.getAtomWithIdx(j)->getAtomicNum());
    if (length < kShortestOfRadii * radii || length > kLongestOfRadii * radii) return false;
  }
  return true;
}

Parsed ParseMolRecord(const std::string& text) {
  Parsed p;
  p.mol.reset(
      Parse([&](bool sanitize) { return RDKit::MolBlockToMol(text, sanitize, false, true); }));
  p.in_space = p.mol && FlatRecordInSpace(text, *p.mol);
  return p;
}

// The heavy atoms a SMILES spells: bracket atoms and the organic subset.
size_t SmilesAtomCount(const std::string& s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '[') {
      ++n;
      const size_t e = s.find(']', i);
      if (e == std::string::npos) break;
      i = e;
    } else if (c == '%') {
      i += 2;  // a two-digit ring number
    } else if (std::string_view("BCNOPSFIbcnops*").find(c) != std::string_view::npos) {
      ++n;
      if ((c == 'C' && i + 1 < s.size() && s[i + 1] == 'l') ||
          (c == 'B' && i + 1 < s.size() && s[i + 1] == 'r'))
        ++i;
    }
  }
  return n;
}

Parsed ParseSmilesRecord(const std::string& smiles) {
  Parsed p;
  p.mol.reset(SmilesMol(smiles));
  if (!p.mol) p.error = Tr("Message", "It is not a SMILES the program can read.");
  return p;
}

size_t PdbAtomCount(const std::string& text) {
  size_t n = 0;
  for (size_t at = 0; at < text.size();) {
    if (text.compare(at, 6, "ATOM  ") == 0 || text.compare(at, 6, "HETATM") == 0) ++n;
    const size_t nl = text.find('\n', at);
    if (nl == std::string::npos) break;
    at = nl + 1;
  }
  return n;
}

bool HasHydrogens(const RDKit::ROMol& mol) {
  for (const RDKit::Atom* a : mol.atoms())
    if (a->getAtomicNum() == 1) return true;
  return false;
}

// A file with its hydrogens: bonds orders from the valences, and no more
// hydrogens than it has.
void TakeHydrogensAsGiven(RDKit::RWMol& mol) {
  mol.updatePropertyCache(false);
  AssignBondOrders(mol);
  for (RDKit::Atom* a : mol.atoms()) {
    a->setNoImplicit(true);
    a->setNumExplicitHs(0);
  }
}

Parsed ParsePdbRecord(const std::string& text) {
  Parsed p;
  p.in_space = true;
  p.mol.reset(RDKit::PDBBlockToMol(text, false, false));
  if (!p.mol) return p;
  if (HasHydrogens(*p.mol)) TakeHydrogensAsGiven(*p.mol);
  Sanitize(*p.mol);
  return p;
}

// An XYZ frame read here: RDKit's reader leaks the molecule it throws out of.
Parsed ParseXyzRecord(const std::string& text) {
  Parsed p;
  p.in_space = true;
  const std::vector<std::string> lines = Lines(text);
  const size_t n = lines.empty() ? 0 : LeadingNumber(lines[0]);
  if (n == 0 || lines.size() < n + 2) {
    p.error = Tr("Message", "Its first line does not give the number of atoms that follow.");
    return p;
  }
  auto mol = std::make_unique<RDKit::RWMol>();
  auto* conf = new RDKit::Conformer(static_cast<unsigned>(n));
  const RDKit::PeriodicTable* table = RDKit::PeriodicTable::getTable();
  for (size_t i = 0; i < n; ++i) {
    const std::string line = std::to_string(i + 3);
    std::istringstream in(lines[i + 2]);
    std::string symbol, xyz[3];
    in >> symbol >> xyz[0] >> xyz[1] >> xyz[2];
    double v[3];
    for (int c = 0; c < 3; ++c) {
      const char* b = xyz[c].data();
      const auto r = std::from_chars(b, b + xyz[c].size(), v[c]);
      if (xyz[c].empty() || r.ec != std::errc() || r.ptr != b + xyz[c].size()) {
        delete conf;
        p.error = Fill(Tr("Message", "Line %1 has '%2' where a coordinate belongs."),
                       {line, Printable(xyz[c])});
        return p;
      }
      if (std::isnan(v[c]))
        p.error = Fill(Tr("Message", "Line %1 has a coordinate that is not a number."), {line});
      if (std::isinf(v[c]))
        p.error = Fill(Tr("Message", "Line %1 has an infinite coordinate."), {line});
      if (!p.error.empty()) {
        delete conf;
        return p;
      }
    }
    int z = -1;
    try {
      z = table->getAtomicNumber(symbol);
    } catch (...) {
      z = -1;
    }
    if (z < 1) {
      delete conf;
      p.error = Fill(Tr("Message", "Line %1 names no element the program knows."), {line});
      return p;
    }
    mol->addAtom(new RDKit::Atom(z), true, true);
    conf->setAtomPos(static_cast<unsigned>(i), RDGeom::Point3D(v[0], v[1], v[2]));
  }
  conf->set3D(true);
  mol->addConformer(conf, true);
  p.mol = std::move(mol);
  BondByDistance(*p.mol);
  if (HasHydrogens(*p.mol)) TakeHydrogensAsGiven(*p.mol);
  Sanitize(*p.mol);
  return p;
}

Parsed ParseMol2Record(const std::string& text) {
  Parsed p;
  p.in_space = true;
  p.mol.reset(Parse([&](bool sanitize) { return RDKit::Mol2BlockToMol(text, sanitize, false); }));
  if (!p.mol) p.error = Tr("Message", "It is not a MOL2 molecule the program can read.");
  return p;
}

// Splits text into the records that begin at lines for which `starts` holds
// (the lines before the first belong to none).
std::vector<std::string> SplitAt(const std::string& text,
                                 const std::function<bool(const std::string&)>& starts) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (starts(line)) out.emplace_back();
    if (!out.empty()) out.back() += line + "\n";
  }
  return out;
}

std::unique_ptr<RDKit::RWMol> CmlToRDKit(const CmlMolecule& m, std::string* error, bool* in_space) {
  auto mol = std::make_unique<RDKit::RWMol>();
  const RDKit::PeriodicTable* table = RDKit::PeriodicTable::getTable();
  std::map<std::string, unsigned> index;
  bool hydrogens = false, xyz = true;
  for (const CmlAtom& a : m.atoms) {
    int z = -1;
    try {
      z = a.element.empty() ? -1 : table->getAtomicNumber(a.element);
    } catch (...) {
      z = -1;
    }
    if (z < 1) {
      *error = Fill(Tr("Message", "Atom %1 has no element the program knows."),
                    {std::to_string(index.size() + 1)});
      return nullptr;
    }
    auto* atom = new RDKit::Atom(z);
    atom->setFormalCharge(a.charge);
    if (a.isotope > 0) atom->setIsotope(static_cast<unsigned>(a.isotope));
    if (a.spin > 1) atom->setNumRadicalElectrons(static_cast<unsigned>(a.spin - 1));
    hydrogens |= z == 1;
    xyz &= a.has_xyz;
    if (!index.emplace(a.id, mol->addAtom(atom, true, true)).second && !a.id.empty()) {
      *error = Fill(Tr("Message", "Two atoms have the id %1."), {Printable(a.id)});
      return nullptr;
    }
  }
  for (const CmlBond& b : m.bonds) {
    const auto ia = index.find(b.a), ib = index.find(b.b);
    if (ia == index.end() || ib == index.end() || ia->second == ib->second) {
      *error = "A bond names an atom the molecule does not have.";
      return nullptr;
    }
    const RDKit::Bond::BondType type = b.order == 4   ? RDKit::Bond::AROMATIC
                                       : b.order == 3 ? RDKit::Bond::TRIPLE
                                       : b.order == 2 ? RDKit::Bond::DOUBLE
                                                      : RDKit::Bond::SINGLE;
    if (mol->getBondBetweenAtoms(ia->second, ib->second)) continue;
    mol->addBond(ia->second, ib->second, type);
    if (type == RDKit::Bond::AROMATIC) {
      mol->getAtomWithIdx(ia->second)->setIsAromatic(true);
      mol->getAtomWithIdx(ib->second)->setIsAromatic(true);
    }
  }
  bool flat = true;
  for (const CmlAtom& a : m.atoms) flat &= a.has_xy || a.has_xyz;
  if (xyz || flat) {
    auto* conf = new RDKit::Conformer(mol->getNumAtoms());
    for (size_t i = 0; i < m.atoms.size(); ++i)
      conf->setAtomPos(static_cast<unsigned>(i),
                       RDGeom::Point3D(m.atoms[i].x, m.atoms[i].y, xyz ? m.atoms[i].z : 0));
    conf->set3D(xyz);
    mol->addConformer(conf, true);
  }
  *in_space = xyz;
  // A file with hydrogens gives them all; one without leaves them to us.
  if (hydrogens) {
    for (RDKit::Atom* a : mol->atoms()) a->setNoImplicit(true);
  }
  Sanitize(*mol);
  return mol;
}

// The molecule as RDKit holds it: hydrogens explicit, charges, radicals,
// isotopes and the conformer as given; stereochemistry from the coordinates.
std::unique_ptr<RDKit::RWMol> ToRDKit(const Molecule& m, std::string* error) {
  auto mol = std::make_unique<RDKit::RWMol>();
  const RDKit::PeriodicTable* table = RDKit::PeriodicTable::getTable();
  for (const MolAtom& a : m.atoms) {
    int number = 0;
    try {
      number = table->getAtomicNumber(a.symbol);
    } catch (const std::exception&) {
      *error = Fill(Tr("Message", "The element %1 has no number other programs know."),
                    {Printable(a.symbol)});
      return nullptr;
    }
    auto* atom = new RDKit::Atom(number);
    atom->setFormalCharge(a.charge);
    atom->setNoImplicit(true);
    atom->setNumRadicalElectrons(static_cast<unsigned>(std::max(0, a.radicals)));
    if (a.isotope > 0) atom->setIsotope(static_cast<unsigned>(a.isotope));
    mol->addAtom(atom, true, true);
  }
  for (const MolBond& b : m.bonds) {
    const RDKit::Bond::BondType type = b.order >= 3   ? RDKit::Bond::TRIPLE
                                       : b.order == 2 ? RDKit::Bond::DOUBLE
                                                      : RDKit::Bond::SINGLE;
    mol->addBond(static_cast<unsigned>(b.a), static_cast<unsigned>(b.b), type);
  }
  auto* conf = new RDKit::Conformer(mol->getNumAtoms());
  for (size_t i = 0; i < m.atoms.size(); ++i)
    conf->setAtomPos(static_cast<unsigned>(i),
                     RDGeom::Point3D(m.atoms[i].x, m.atoms[i].y, m.atoms[i].z));
  conf->set3D(true);
  mol->addConformer(conf, true);
  try {
    RDKit::MolOps::sanitizeMol(*mol);
  } catch (const std::exception&) {
    // An unusual valence is the model's to have; write it as it is.
    mol->updatePropertyCache(false);
    RDKit::MolOps::fastFindRings(*mol);
  }
  RDKit::MolOps::assignStereochemistryFrom3D(*mol);
  // Five and six bonds give every shape a "stereo" label, even PCl5 with
  // five equal neighbours, and a T-shaped BrF3 a square-planar one; only
  // tetrahedral centres carry one worth writing.
  for (RDKit::Atom* a : mol->atoms()) {
    const auto tag = a->getChiralTag();
    const bool tetrahedral =
        tag == RDKit::Atom::CHI_TETRAHEDRAL_CW || tag == RDKit::Atom::CHI_TETRAHEDRAL_CCW;
    if (a->getDegree() > 4 || !tetrahedral) a->setChiralTag(RDKit::Atom::CHI_UNSPECIFIED);
  }
  return mol;
}

// Runs a writer over the molecule made RDKit's, its failure in our words.
std::string Written(const Molecule& molecule, std::string* error,
                    const std::function<std::string(RDKit::RWMol&)>& write) {
  RDLog::LogStateSetter quiet;
  std::string unused;
  if (!error) error = &unused;
  error->clear();
  try {
    std::unique_ptr<RDKit::RWMol> mol = ToRDKit(molecule, error);
    if (!mol) return {};
    return write(*mol);
  } catch (const std::exception& e) {
    *error = Reason(e);
  }
  return {};
}

}  // namespace

std::string Printable(std::string_view text) {
  return EscapeControls(text.substr(0, std::min(text.find_first_of("\r\n"), text.size())));
}

std::string TooManyAtomsText(size_t atoms, size_t max_atoms) {
  return Fill(
      Tr("Message", "The molecule has %1 atoms with its hydrogens; at most %2 fit in the model."),
      {std::to_string(atoms), std::to_string(max_atoms)});
}

MoleculeRecords ReadMolText(const std::string& text, const ReadLimits& limits) {
  return ReadRecords({text}, MolAtomCount, ParseMolRecord, limits);
}

MoleculeRecords ReadSdfText(const std::string& text, const ReadLimits& limits) {
  std::vector<std::string> records(1);
  for (const std::string& line : Lines(text)) {
    if (line.rfind("$$$$", 0) == 0) {
      records.emplace_back();
      continue;
    }
    records.back() += line + "\n";
  }
  // Nothing but blanks after the last $$$$ is no record.
  if (records.back().find_first_not_of(" \t\r\n") == std::string::npos) records.pop_back();
  return ReadRecords(records, MolAtomCount, ParseMolRecord, limits);
}

MoleculeRecords ReadPdbText(const std::string& text, const ReadLimits& limits) {
  return ReadRecords({text}, PdbAtomCount, ParsePdbRecord, limits);
}

MoleculeRecords ReadXyzText(const std::string& text, const ReadLimits& limits) {
  // Frames one after the other: a count, a comment, that many atoms.
  std::vector<std::string> frames;
  const std::vector<std::string> lines = Lines(text);
  for (size_t i = 0; i < lines.size();) {
    if (lines[i].find_first_not_of(" \t") == std::string::npos) {
      ++i;
      continue;
    }
    const size_t n = LeadingNumber(lines[i]);
    std::string frame;
    const size_t end = std::min(lines.size(), i + 2 + n);
    for (size_t k = i; k < end; ++k) frame += lines[k] + "\n";
    frames.push_back(std::move(frame));
    i = end;
  }
  return ReadRecords(
      frames, [](const std::string& t) { return LeadingNumber(t); }, ParseXyzRecord, limits);
}

MoleculeRecords ReadMol2Text(const std::string& text, const ReadLimits& limits) {
  const std::vector<std::string> records =
      SplitAt(text, [](const std::string& l) { return l.rfind("@<TRIPOS>MOLECULE", 0) == 0; });
  const auto count = [](const std::string& t) {
    const std::vector<std::string> lines = Lines(t);
    return lines.size() > 2 ? LeadingNumber(lines[2]) : 0;
  };
  return ReadRecords(records, count, ParseMol2Record, limits);
}

MoleculeRecords ReadCmlText(const std::string& text, const ReadLimits& limits) {
  CmlDocument doc = ParseCml(text);
  MoleculeRecords out;
  if (!doc.error.empty()) {
    out.error = doc.error;
    return out;
  }
  // Records by number; the parsed document is the text each one stands for.
  std::vector<std::string> numbers;
  for (size_t k = 0; k < doc.molecules.size(); ++k) numbers.push_back(std::to_string(k));
  const auto count = [&](const std::string& k) {
    return doc.molecules[std::stoul(k)].atoms.size();
  };
  const auto parse = [&](const std::string& k) {
    Parsed p;
    p.mol = CmlToRDKit(doc.molecules[std::stoul(k)], &p.error, &p.in_space);
    return p;
  };
  return ReadRecords(numbers, count, parse, limits);
}

MoleculeRecords ReadSmilesText(const std::string& text, const ReadLimits& limits) {
  // One SMILES per line, a name after it; # starts a comment line.
  std::vector<std::string> smiles;
  for (const std::string& line : Lines(text)) {
    std::istringstream words(line);
    std::string first;
    if (words >> first && first[0] != '#') smiles.push_back(first);
  }
  if (smiles.empty()) {
    MoleculeRecords out;
    out.error = Tr("Message", "It holds no SMILES.");
    return out;
  }
  return ReadRecords(smiles, SmilesAtomCount, ParseSmilesRecord, limits);
}

MoleculeRecords ReadMoleculeFile(const std::filesystem::path& path, MoleculeFormat format,
                                 const ReadLimits& limits) {
  MoleculeRecords out;
  const MoleculeFormatRow& row = FormatRow(format);
  if (!row.read) {
    out.error = Fill(Tr("Message", "The program writes %1 files but does not read them."),
                     {std::string(row.name)});
    return out;
  }
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size > kMostMoleculeFileBytes) {
    out.error =
        Fill(Tr("Message", "It is %1 MB long, far more than a molecule of the model's size needs."),
             {std::to_string(size >> 20)});
    return out;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    out.error = Tr("Message", "It cannot be opened.");
    return out;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    out.error = Tr("Message", "It cannot be read.");
    return out;
  }
  return row.read(text.str(), limits);
}

MoleculeRead MoleculeFromSmiles(std::string_view smiles, size_t max_atoms) {
  MoleculeRead r;
  const std::string text(smiles);
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    r.error = Tr("Message", "The SMILES is empty.");
    return r;
  }
  MoleculeRecords records = ReadRecords({text}, SmilesAtomCount, ParseSmilesRecord, {max_atoms, 0});
  r.error = records.error;
  if (r.ok()) r.molecule = std::move(records.records.front());
  return r;
}

std::string MolText(const Molecule& m, std::string* error) {
  return Written(m, error,
                 [](RDKit::RWMol& mol) { return RDKit::MolToMolBlock(mol, true, -1, true); });
}

std::string SdfText(const Molecule& m, std::string* error) {
  const std::string block = MolText(m, error);
  return block.empty() ? block : block + "$$$$\n";
}

std::string PdbText(const Molecule& m, std::string* error) {
  return Written(m, error, [](RDKit::RWMol& mol) { return RDKit::MolToPDBBlock(mol, -1, 0); });
}

std::string XyzText(const Molecule& m, std::string* error) {
  return Written(m, error, [](RDKit::RWMol& mol) { return RDKit::MolToXYZBlock(mol); });
}

std::string CmlText(const Molecule& m, std::string* error) {
  return Written(m, error, [&m](RDKit::RWMol& mol) {
    std::string text = RDKit::MolToCMLBlock(mol, -1, true);
    // RDKit's writer gives the spin only for the whole molecule; each
    // radical atom gets its own, so that a reader knows which atom it is.
    for (size_t i = 0; i < m.atoms.size(); ++i) {
      if (m.atoms[i].radicals <= 0) continue;
      const std::string tag = "<atom id=\"a" + std::to_string(i) + "\"";
      const size_t at = text.find(tag);
      if (at == std::string::npos) continue;
      text.insert(at + tag.size(),
                  " spinMultiplicity=\"" + std::to_string(m.atoms[i].radicals + 1) + "\"");
    }
    return text;
  });
}

std::string SmilesText(const Molecule& m, std::string* error) {
  return Written(m, error, [](RDKit::RWMol& mol) {
    std::string smiles;
    // The hydrogens left implicit; an atom beyond RDKit's valences (a
    // hypervalent bromine) keeps the molecule unsanitised for it.
    const bool sanitize = ValencesAsRDKitHasThem(mol);
    try {
      std::unique_ptr<RDKit::ROMol> heavy(
          RDKit::MolOps::removeHs(static_cast<const RDKit::ROMol&>(mol), false, false, sanitize));
      smiles = RDKit::MolToSmiles(*heavy);
    } catch (const std::exception&) {
      smiles = RDKit::MolToSmiles(mol);
    }
    return smiles + "\n";
  });
}

std::string MoleculeText(const Molecule& molecule, MoleculeFormat format, std::string* error) {
  const MoleculeFormatRow& row = FormatRow(format);
  if (!row.write) {
    if (error)
      *error = Fill(Tr("Message", "The program reads %1 files but does not write them."),
                    {std::string(row.name)});
    return {};
  }
  return row.write(molecule, error);
}

namespace {

// MMFF94 (UFF where it has no parameters) until the minimiser converges.
void RelaxToConvergence(RDKit::RWMol& mol) {
  constexpr int kSteps = 10000;
  constexpr int kRounds = 100;
  try {
    for (int k = 0; k < kRounds; ++k) {
      const int status = RDKit::MMFF::MMFFOptimizeMolecule(mol, kSteps).first;
      if (status == 0) return;
      if (status < 0) break;
    }
    if (!ValencesAsRDKitHasThem(mol)) return;
    for (int k = 0; k < kRounds && RDKit::UFF::UFFOptimizeMolecule(mol, kSteps).first == 1; ++k) {
    }
  } catch (const std::exception&) {
    // Neither force field knows the molecule: it stays as it is.
  }
}

}  // namespace

MoleculeRead ReferenceMoleculeFromSmiles(std::string_view smiles) {
  RDLog::LogStateSetter quiet;
  MoleculeRead r;
  try {
    std::unique_ptr<RDKit::RWMol> mol(SmilesMol(std::string(smiles)));
    if (!mol) {
      r.error = Tr("Message", "It is not a SMILES the program can read.");
      return r;
    }
    RDKit::MolOps::addHs(*mol);
    RDKit::DGeomHelpers::EmbedParameters params = RDKit::DGeomHelpers::ETKDGv3;
    params.randomSeed = kEmbedSeed;
    if (RDKit::DGeomHelpers::EmbedMolecule(*mol, params) < 0) {
      // What the library's documentation advises when its default start fails.
      params.useRandomCoords = true;
      if (RDKit::DGeomHelpers::EmbedMolecule(*mol, params) < 0) {
        r.error = Tr("Message", "It has no 3-D coordinates.");
        return r;
      }
    }
    RelaxToConvergence(*mol);
    RDKit::MolOps::Kekulize(*mol, true);
    r.molecule = ToMolecule(*mol);
  } catch (const std::exception& e) {
    r.error = Reason(e);
  }
  return r;
}

Molecule FullyRelaxed(const Molecule& molecule) {
  RDLog::LogStateSetter quiet;
  std::string error;
  Molecule out = molecule;
  try {
    std::unique_ptr<RDKit::RWMol> mol = ToRDKit(molecule, &error);
    if (!mol) return out;
    RelaxToConvergence(*mol);
    const RDKit::Conformer& conf = mol->getConformer();
    for (size_t i = 0; i < out.atoms.size(); ++i) {
      const RDGeom::Point3D& p = conf.getAtomPos(static_cast<unsigned>(i));
      out.atoms[i].x = p.x;
      out.atoms[i].y = p.y;
      out.atoms[i].z = p.z;
    }
  } catch (const std::exception&) {
    // The molecule as it came.
  }
  return out;
}

std::string CanonicalSmiles(std::string_view smiles) {
  RDLog::LogStateSetter quiet;
  try {
    std::unique_ptr<RDKit::RWMol> mol(SmilesMol(std::string(smiles)));
    return mol ? RDKit::MolToSmiles(*mol) : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace wkalv
