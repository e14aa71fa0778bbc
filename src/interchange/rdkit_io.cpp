/*
 * Converts between RDKit's molecules and the program's own Molecule, in both directions. A file or
 * SMILES text is parsed by RDKit, then Completed checks it, Complete adds hydrogens and any
 * coordinates it lacks, and ToMolecule copies the result out; ReadSdf does this record by record
 * and joins the parts with Append. Writing runs the other way: ToRDKit rebuilds an RDKit molecule
 * for the MOL, SDF, PDB and SMILES writers, while XYZ and CML text is made directly from the
 * Molecule. The public functions silence RDKit's log while they run and turn its exceptions into
 * an error text or an empty result.
 */
#include "interchange/rdkit_io.h"

#include <GraphMol/Conformer.h>
#include <GraphMol/DistGeomHelpers/Embedder.h>
#include <GraphMol/FileParsers/FileParsers.h>
#include <GraphMol/FileParsers/MolSupplier.h>
#include <GraphMol/ForceFieldHelpers/MMFF/MMFF.h>
#include <GraphMol/ForceFieldHelpers/UFF/UFF.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/PeriodicTable.h>
#include <GraphMol/RWMol.h>
#include <GraphMol/SmilesParse/SmilesParse.h>
#include <GraphMol/SmilesParse/SmilesWrite.h>
#include <RDGeneral/RDLog.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>

#include "ui/format.h"

namespace wkalv {
namespace {

// Any fixed number: the same SMILES always gets the same coordinates.
constexpr int kEmbedSeed = 0x5eed;
// Force-field steps after the embedding; enough to converge molecules of a few hundred atoms.
constexpr int kRelaxSteps = 2000;
// A large molecule gets a tenth of the steps, because each step costs more as the atom count
// grows.
constexpr int kRelaxStepsLarge = 200;
// Atoms, hydrogens counted, from which a molecule is embedded and relaxed as a large one.
constexpr unsigned kLargeMolecule = 100;
// Records of one SDF file are placed this far apart, in ångström.
constexpr double kRecordGap = 3.0;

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

// Hydrogens made explicit, coordinates made when the input had no 3-D ones,
// multiple bonds in Kekulé form.
std::string Complete(RDKit::RWMol& mol, size_t max_atoms, bool in_space) {
  // Settled before anything is added, since the answer decides both how addHs places the hydrogens
  // and whether the embedding runs at all.
  const bool had_3d = in_space || Has3DCoordinates(mol);
  // Count before making them: a huge input must not be embedded.
  size_t total = mol.getNumAtoms();
  // getTotalNumHs leaves out hydrogens that are already atoms of the graph, so none is counted
  // twice. For the SMILES CCO the sum is 3 + 3 + 2 + 1 = 9.
  for (const RDKit::Atom* a : mol.atoms()) total += a->getTotalNumHs();
  if (total > max_atoms) return TooManyAtomsText(total, max_atoms);
  // The last argument asks for hydrogen positions worked out from the neighbours. Without usable
  // coordinates that would be wasted work, as the embedding places every atom anew.
  RDKit::MolOps::addHs(mol, false, had_3d);
  if (!had_3d) {
    RDKit::DGeomHelpers::EmbedParameters params = RDKit::DGeomHelpers::ETKDGv3;
    params.randomSeed = kEmbedSeed;
    // The eigenvector start all but always fails for long chains, and
    // costs seconds before it does: large molecules start from random
    // coordinates at once.
    const bool large = mol.getNumAtoms() > kLargeMolecule;
    params.useRandomCoords = large;
    // A flat drawing must go, so that the conformer ToMolecule later fetches is the embedded one.
    mol.clearConformers();
    int id = RDKit::DGeomHelpers::EmbedMolecule(mol, params);
    // A small molecule gets a second try from random coordinates. A large one has already started
    // that way, so trying again with the same seed would gain nothing.
    if (id < 0 && !large) {
      params.useRandomCoords = true;
      id = RDKit::DGeomHelpers::EmbedMolecule(mol, params);
    }
    if (id < 0) return "No 3-D coordinates could be found for the molecule.";
    // The embedding only meets distance bounds; a force field gives the
    // molecule its bond lengths and angles (MMFF where it has parameters).
    // A large molecule's embedding is close enough that fewer steps do.
    const int steps = large ? kRelaxStepsLarge : kRelaxSteps;
    // A negative first value means MMFF has no parameters for some atom, and UFF takes over. A
    // value of 1 only means that the steps ran out, and the geometry reached so far is kept.
    if (RDKit::MMFF::MMFFOptimizeMolecule(mol, steps).first < 0)
      RDKit::UFF::UFFOptimizeMolecule(mol, steps);
  }
  // The second argument also clears the aromatic flags, so OrderOf meets plain single and double
  // bonds.
  RDKit::MolOps::Kekulize(mol, true);
  return {};
}

// Needs a molecule with a conformer, which Complete leaves behind. Atoms are copied in index
// order, so RDKit's bond indices hold for out.atoms without translation.
Molecule ToMolecule(const RDKit::ROMol& mol) {
  Molecule out;
  const RDKit::Conformer& conf = mol.getConformer();
  for (const RDKit::Atom* a : mol.atoms()) {
    MolAtom m;
    m.symbol = a->getSymbol();
    m.charge = a->getFormalCharge();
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
    // Only the bond is dropped; its two atoms stay, so an ionic pair becomes two unconnected
    // atoms.
    if (order == 0) continue;
    out.bonds.push_back(
        {static_cast<int>(b->getBeginAtomIdx()), static_cast<int>(b->getEndAtomIdx()), order});
  }
  return out;
}

// `in_space`: the coordinates are positions in space whatever they look like
// (a structure file's always are).
MoleculeRead Completed(std::unique_ptr<RDKit::RWMol> mol, size_t max_atoms, bool in_space = false) {
  MoleculeRead r;
  // Covers both a parser that returned null and a record that parsed but has no atoms.
  if (!mol || mol->getNumAtoms() == 0) {
    r.error = "It holds no molecule.";
    return r;
  }
  // The promise of real positions counts only when there is a conformer to hold them; otherwise
  // the molecule is embedded like any other.
  r.error = Complete(*mol, max_atoms, in_space && mol->getNumConformers() > 0);
  if (r.ok()) r.molecule = ToMolecule(*mol);
  return r;
}

// The exception's own words, first line only.
std::string Reason(const std::exception& e) {
  std::string what = e.what();
  const size_t nl = what.find('\n');
  if (nl != std::string::npos) what.resize(nl);
  return what.empty() ? "It could not be read." : what;
}

// Joins part to all, moved along x so the two do not overlap. If all reaches x = 2.0 and part
// starts at -1.5, the shift is 2.0 + 3.0 + 1.5 = 6.5 and part then starts at 5.0, one gap further
// on. The first record keeps its place, since there is nothing to stand beside.
void Append(Molecule& all, Molecule part) {
  if (!all.atoms.empty() && !part.atoms.empty()) {
    double right = -std::numeric_limits<double>::infinity();
    for (const MolAtom& a : all.atoms) right = std::max(right, a.x);
    double left = std::numeric_limits<double>::infinity();
    for (const MolAtom& a : part.atoms) left = std::min(left, a.x);
    for (MolAtom& a : part.atoms) a.x += right + kRecordGap - left;
  }
  // Taken before the atoms are added, because the bonds of part count from its own first atom.
  // With 9 atoms already in all, a bond 0-1 becomes 9-10.
  const int base = static_cast<int>(all.atoms.size());
  for (MolAtom& a : part.atoms) all.atoms.push_back(std::move(a));
  for (MolBond b : part.bonds) all.bonds.push_back({b.a + base, b.b + base, b.order});
}

// One bad record fails the whole file. The records joined before it are still in the result, so a
// caller must look at ok() before using the molecule.
MoleculeRead ReadSdf(const std::filesystem::path& path, size_t max_atoms) {
  MoleculeRead r;
  // The arguments after the path ask for sanitizing and for keeping the hydrogens the file spells
  // out; the same choice is made for MOL and PDB files.
  RDKit::SDMolSupplier supplier(path.string(), true, false);
  size_t records = 0;
  while (!supplier.atEnd()) {
    std::unique_ptr<RDKit::ROMol> record(supplier.next());
    ++records;
    if (!record) {
      r.error = "Record " + std::to_string(records) + " is not a molecule.";
      return r;
    }
    // The limit holds for the file as a whole, so each record may use only what the earlier ones
    // left. The min keeps the unsigned subtraction from wrapping round.
    const size_t room = max_atoms - std::min(max_atoms, r.molecule.atoms.size());
    MoleculeRead part = Completed(std::make_unique<RDKit::RWMol>(*record), room);
    if (!part.ok()) {
      // Too many atoms counts the whole file, not what was left of it.
      if (part.error.find("atoms") != std::string::npos) {
        // With a limit of 100, 90 atoms held and a record of 20, the text names 110 atoms rather
        // than 20. The record still has its hydrogens uncounted here, because Completed worked on
        // a copy.
        size_t total = r.molecule.atoms.size() + record->getNumAtoms();
        for (const RDKit::Atom* a : record->atoms()) total += a->getTotalNumHs();
        r.error = TooManyAtomsText(total, max_atoms);
      } else {
        r.error = part.error;
      }
      return r;
    }
    Append(r.molecule, std::move(part.molecule));
  }
  if (r.molecule.atoms.empty()) r.error = "It holds no molecule.";
  return r;
}

// Skips blank lines and lines whose first word starts with '#'. Only the first word of a line is
// taken, so "CCO ethanol" gives "CCO" and the name after it is ignored.
std::string FirstSmiles(const std::filesystem::path& path, bool* readable) {
  std::ifstream in(path);
  *readable = static_cast<bool>(in);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first;
    if (words >> first && first[0] != '#') return first;
  }
  return {};
}

// The molecule as RDKit holds it: hydrogens explicit, charges, radicals and
// the conformer as given; stereochemistry from the coordinates.
std::unique_ptr<RDKit::RWMol> ToRDKit(const Molecule& m, std::string* error) {
  auto mol = std::make_unique<RDKit::RWMol>();
  const RDKit::PeriodicTable* table = RDKit::PeriodicTable::getTable();
  for (const MolAtom& a : m.atoms) {
    int number = 0;
    try {
      number = table->getAtomicNumber(a.symbol);
    } catch (const std::exception&) {
      *error = "The element " + a.symbol + " has no number other programs know.";
      return nullptr;
    }
    // The molecule takes ownership through the last argument of addAtom, so the atom must not be
    // deleted here. The same goes for the conformer further down.
    auto* atom = new RDKit::Atom(number);
    atom->setFormalCharge(a.charge);
    // The model already holds its hydrogens as atoms. Without this RDKit would fill open valences
    // with implicit ones and change the molecule.
    atom->setNoImplicit(true);
    // A negative count would turn into a huge number in the unsigned conversion, so it is raised
    // to 0 first.
    atom->setNumRadicalElectrons(static_cast<unsigned>(std::max(0, a.radicals)));
    mol->addAtom(atom, true, true);
  }
  for (const MolBond& b : m.bonds) {
    const RDKit::Bond::BondType type = b.order >= 3   ? RDKit::Bond::TRIPLE
                                       : b.order == 2 ? RDKit::Bond::DOUBLE
                                                      : RDKit::Bond::SINGLE;
    // The atoms were added in the order of m.atoms, so the model's bond indices are RDKit's as
    // well.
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
    // The failed sanitizing may have left no ring information, which the stereochemistry and the
    // writers rely on.
    RDKit::MolOps::fastFindRings(*mol);
  }
  // Runs last because it reads the conformer, the bonds and the ring information set up above.
  RDKit::MolOps::assignStereochemistryFrom3D(*mol);
  return mol;
}

// XYZ has an atom count, a free comment line and then one line per atom. The formula fills the
// comment line; bonds, charges and radicals have no place in the format.
std::string XyzText(const Molecule& m) {
  std::string out = std::to_string(m.atoms.size()) + "\n" + HillFormula(m) + "\n";
  for (const MolAtom& a : m.atoms)
    out += Format("%-2s %12.5f %12.5f %12.5f\n", a.symbol.c_str(), a.x, a.y, a.z);
  return out;
}

// Works one character at a time, so the '&' of an entity just written is not escaped again. An
// apostrophe may stay, as CmlText puts its attributes in double quotes.
std::string XmlEscaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Atom ids count from 1, and the bonds refer to them by the same rule, so both must change
// together. A bond between atoms 0 and 1 is written as "a1 a2".
std::string CmlText(const Molecule& m) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<molecule xmlns=\"http://www.xml-cml.org/schema\" id=\"m1\">\n"
      "  <atomArray>\n";
  for (size_t i = 0; i < m.atoms.size(); ++i) {
    const MolAtom& a = m.atoms[i];
    out += Format("    <atom id=\"a%zu\" elementType=\"%s\"", i + 1, XmlEscaped(a.symbol).c_str());
    if (a.charge != 0) out += Format(" formalCharge=\"%d\"", a.charge);
    // Multiplicity is the number of unpaired electrons plus one: a single radical electron gives
    // 2, a doublet.
    if (a.radicals != 0) out += Format(" spinMultiplicity=\"%d\"", a.radicals + 1);
    out += Format(" x3=\"%.5f\" y3=\"%.5f\" z3=\"%.5f\"/>\n", a.x, a.y, a.z);
  }
  out += "  </atomArray>\n";
  if (!m.bonds.empty()) {
    out += "  <bondArray>\n";
    for (const MolBond& b : m.bonds)
      out += Format("    <bond atomRefs2=\"a%d a%d\" order=\"%d\"/>\n", b.a + 1, b.b + 1, b.order);
    out += "  </bondArray>\n";
  }
  out += "</molecule>\n";
  return out;
}

}  // namespace

// ReadSdf recognises this message by the word "atoms" in it, so that word must survive any
// rewording.
std::string TooManyAtomsText(size_t atoms, size_t max_atoms) {
  return "The molecule has " + std::to_string(atoms) + " atoms with its hydrogens; at most " +
         std::to_string(max_atoms) + " fit in the model.";
}

MoleculeRead ReadMoleculeFile(const std::filesystem::path& path, MoleculeFormat format,
                              size_t max_atoms) {
  // Silences RDKit's log until the function returns, and then the earlier log state comes back.
  RDLog::LogStateSetter quiet;
  MoleculeRead r;
  {
    // Opening the file here gives a missing or locked file a plain message of its own, instead of
    // whatever the parser would say. The inner block closes it again before RDKit reads it.
    std::ifstream probe(path);
    if (!probe) {
      r.error = "It cannot be opened.";
      return r;
    }
  }
  try {
    switch (format) {
      case MoleculeFormat::kMol:
        return Completed(
            std::unique_ptr<RDKit::RWMol>(RDKit::MolFileToMol(path.string(), true, false, true)),
            max_atoms);
      case MoleculeFormat::kSdf:
        return ReadSdf(path, max_atoms);
      case MoleculeFormat::kPdb:
        // Passing true for in_space keeps a structure whose atoms all lie in z = 0 from being
        // mistaken for a drawing and embedded anew.
        return Completed(
            std::unique_ptr<RDKit::RWMol>(RDKit::PDBFileToMol(path.string(), true, false)),
            max_atoms, true);
      case MoleculeFormat::kSmiles: {
        bool readable = false;
        const std::string smiles = FirstSmiles(path, &readable);
        if (smiles.empty()) {
          r.error = "It holds no SMILES.";
          return r;
        }
        return MoleculeFromSmiles(smiles, max_atoms);
      }
      case MoleculeFormat::kXyz:
      case MoleculeFormat::kCml:
        r.error = "The program writes this type but does not read it.";
        return r;
    }
  } catch (const std::exception& e) {
    r.error = Reason(e);
  } catch (...) {
    r.error = "It could not be read.";
  }
  return r;
}

MoleculeRead MoleculeFromSmiles(std::string_view smiles, size_t max_atoms) {
  RDLog::LogStateSetter quiet;
  MoleculeRead r;
  const std::string text(smiles);
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    r.error = "The SMILES is empty.";
    return r;
  }
  try {
    // Bad syntax gives a null pointer, whereas an impossible valence throws, so both ways out are
    // needed.
    std::unique_ptr<RDKit::RWMol> mol(RDKit::SmilesToMol(text));
    if (!mol) {
      r.error = "It is not a SMILES the program can read.";
      return r;
    }
    return Completed(std::move(mol), max_atoms);
  } catch (const std::exception& e) {
    r.error = Reason(e);
  } catch (...) {
    r.error = "It is not a SMILES the program can read.";
  }
  return r;
}

std::string MoleculeText(const Molecule& molecule, MoleculeFormat format, std::string* error) {
  RDLog::LogStateSetter quiet;
  std::string unused;
  if (!error) error = &unused;
  error->clear();
  // These two need no RDKit molecule, so an element or valence RDKit objects to does not stop
  // them.
  if (format == MoleculeFormat::kXyz) return XyzText(molecule);
  if (format == MoleculeFormat::kCml) return CmlText(molecule);
  try {
    std::unique_ptr<RDKit::RWMol> mol = ToRDKit(molecule, error);
    if (!mol) return {};
    switch (format) {
      case MoleculeFormat::kMol:
        return RDKit::MolToMolBlock(*mol, true, -1, true);
      case MoleculeFormat::kSdf:
        // An SDF record is a MOL block closed by a line of four dollar signs.
        return RDKit::MolToMolBlock(*mol, true, -1, true) + "$$$$\n";
      case MoleculeFormat::kPdb:
        return RDKit::MolToPDBBlock(*mol, -1, 0);
      case MoleculeFormat::kSmiles: {
        std::string smiles;
        try {
          // Hydrogens go back to being implicit for a shorter SMILES. removeHs sanitizes its
          // result and throws on an unusual valence; the SMILES is then written with every
          // hydrogen spelled out.
          std::unique_ptr<RDKit::ROMol> heavy(
              RDKit::MolOps::removeHs(static_cast<const RDKit::ROMol&>(*mol)));
          smiles = RDKit::MolToSmiles(*heavy);
        } catch (const std::exception&) {
          smiles = RDKit::MolToSmiles(*mol);
        }
        return smiles + "\n";
      }
      default:
        break;
    }
  } catch (const std::exception& e) {
    *error = Reason(e);
    return {};
  }
  *error = "The type cannot be written.";
  return {};
}

std::string CanonicalSmiles(std::string_view smiles) {
  RDLog::LogStateSetter quiet;
  try {
    std::unique_ptr<RDKit::RWMol> mol(RDKit::SmilesToMol(std::string(smiles)));
    return mol ? RDKit::MolToSmiles(*mol) : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace wkalv
