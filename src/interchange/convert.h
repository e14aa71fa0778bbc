// Molecule files in and out for the commands: reading any type Import reads
// into the model, and the conversion the command line runs without a window.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "interchange/molecule.h"
#include "interchange/orbital_import.h"

namespace wkalv {

// Reads `path` (its type from the extension) and imports it. The message
// names the file when it could not be read.
ImportOutcome ImportFile(const std::filesystem::path& path, DisplayModel& model, DataFile& data,
                         ImportMode mode);
// The same for one SMILES typed by the user; coordinates are made for it.
ImportOutcome ImportSmiles(std::string_view smiles, DisplayModel& model, DataFile& data,
                           ImportMode mode);

// Converts `in` (one of our data files, or anything ImportFile reads) to
// `out`, whose extension names the type, in a work directory of its own so
// that a program running here keeps its work files. Empty on success, else
// one line saying why not.
std::string ConvertFile(const std::filesystem::path& in, const std::filesystem::path& out);

}  // namespace wkalv
