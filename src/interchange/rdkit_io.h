// Reading and writing molecules in the formats other programs use, through
// RDKit, which nothing outside this file's source sees. Readers add the
// hydrogens a file leaves implicit, with coordinates, and give a file
// without 3-D coordinates (a SMILES, a flat drawing) coordinates of its own
// from a distance-geometry embedding with a fixed seed, so the same input
// always gives the same molecule. Multiple bonds come out in Kekulé form.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "interchange/molecule.h"

namespace wkalv {

struct MoleculeRead {
  Molecule molecule;
  std::string error;  // why nothing was read; empty on success
  bool ok() const { return error.empty(); }
};

// Reads a MOL (V2000 or V3000), SDF (every record, placed side by side),
// PDB or SMILES file (its first SMILES). A molecule with more than
// `max_atoms` atoms, hydrogens counted, is refused before any coordinates
// are made for it.
MoleculeRead ReadMoleculeFile(const std::filesystem::path& path, MoleculeFormat format,
                              size_t max_atoms);
MoleculeRead MoleculeFromSmiles(std::string_view smiles, size_t max_atoms);

// The text of a file of the format holding the molecule; empty with *error
// set when the molecule cannot be written so.
std::string MoleculeText(const Molecule& molecule, MoleculeFormat format, std::string* error);

// The canonical SMILES of a SMILES text (stereochemistry kept), empty when it
// does not parse; what two spellings of one molecule have in common.
std::string CanonicalSmiles(std::string_view smiles);

// The message for a molecule too large for the model.
std::string TooManyAtomsText(size_t atoms, size_t max_atoms);

}  // namespace wkalv
