// The model as other programs see it, and its files: bond orders from the
// orbitals bonded between two atoms (sigma plus pi), ionic pairs as charges
// without a bond, hydrogen bonds (which bond no orbital) left out, formal
// charges from each atom's electrons against its element's, coordinates in
// ångström.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "interchange/molecule.h"

namespace wkalv {

class DataFile;
class DisplayModel;

// The atoms 1, 2, ... of the model in order, with the bonds of the current work file.
Molecule MoleculeFromModel(const DisplayModel& model, const DataFile& data);

// Writes the model to `path` in the format, through a temporary file that
// replaces `path` only once complete and synced. Empty on success, else the
// message for the user.
// `moved` is what an import moved the atoms by (ImportOutcome::moved): taken
// off, the file is in the frame of the input.
[[nodiscard]] std::string ExportModel(const DisplayModel& model, const DataFile& data,
                                      const std::filesystem::path& path, MoleculeFormat format,
                                      const std::array<double, 3>& moved = {});

// Writes text to `path` as safely as a save: a temporary file in the same
// directory, synced, renamed over the target. Empty on success, else why not.
[[nodiscard]] std::string WriteFileSafely(const std::filesystem::path& path, std::string_view text);

}  // namespace wkalv
