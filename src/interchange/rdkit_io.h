// Reading and writing molecules in the formats other programs use, through
// RDKit, which nothing outside this folder's sources sees. Readers take a
// file's text, count its atoms before parsing anything, add the hydrogens a
// file leaves implicit (none where the file gives hydrogens of its own), and
// give a molecule without 3-D coordinates (a SMILES, a flat drawing)
// coordinates of its own from a distance-geometry embedding with a fixed
// seed, so the same input always gives the same molecule. Multiple bonds
// come out in Kekulé form.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "interchange/formats.h"
#include "interchange/molecule.h"

namespace wkalv {

// Files larger than this are refused unread: no file of at most 511 atoms
// comes near it, whatever else it carries.
inline constexpr uintmax_t kMostMoleculeFileBytes = 256ull << 20;

// Reads the file with the format's reader; the error says why not.
MoleculeRecords ReadMoleculeFile(const std::filesystem::path& path, MoleculeFormat format,
                                 const ReadLimits& limits);

// One SMILES typed by the user.
struct MoleculeRead {
  Molecule molecule;
  std::string error;  // why nothing was read; empty on success
  bool ok() const { return error.empty(); }
};
MoleculeRead MoleculeFromSmiles(std::string_view smiles, size_t max_atoms);

// The readers of the format table.
MoleculeRecords ReadMolText(const std::string& text, const ReadLimits& limits);
MoleculeRecords ReadSdfText(const std::string& text, const ReadLimits& limits);
MoleculeRecords ReadPdbText(const std::string& text, const ReadLimits& limits);
MoleculeRecords ReadXyzText(const std::string& text, const ReadLimits& limits);
MoleculeRecords ReadMol2Text(const std::string& text, const ReadLimits& limits);
MoleculeRecords ReadCmlText(const std::string& text, const ReadLimits& limits);
MoleculeRecords ReadSmilesText(const std::string& text, const ReadLimits& limits);

// The writers of the format table.
std::string MolText(const Molecule& molecule, std::string* error);
std::string SdfText(const Molecule& molecule, std::string* error);
std::string PdbText(const Molecule& molecule, std::string* error);
std::string XyzText(const Molecule& molecule, std::string* error);
std::string CmlText(const Molecule& molecule, std::string* error);
std::string SmilesText(const Molecule& molecule, std::string* error);

// The text of a file of the format holding the molecule; empty with *error
// set when the molecule cannot be written so.
std::string MoleculeText(const Molecule& molecule, MoleculeFormat format, std::string* error);

// The canonical SMILES of a SMILES text (stereochemistry kept), empty when it
// does not parse; what two spellings of one molecule have in common.
std::string CanonicalSmiles(std::string_view smiles);

// The yardstick for MoleculeFromSmiles: the library's own way to 3-D
// coordinates, ETKDGv3 with the same seed (random starting coordinates where
// its default start fails) and MMFF94 until it converges.
MoleculeRead ReferenceMoleculeFromSmiles(std::string_view smiles);
// The molecule with MMFF94 (UFF where it has no parameters) run from its own
// coordinates until it converges: the minimum its geometry belongs to.
Molecule FullyRelaxed(const Molecule& molecule);

// The message for a molecule too large for the model.
std::string TooManyAtomsText(size_t atoms, size_t max_atoms);

// Text from a file or a library fit to show: its first line, with control
// characters escaped as every message escapes them.
std::string Printable(std::string_view text);

}  // namespace wkalv
