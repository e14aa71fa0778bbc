// Molecule files in and out for the commands: reading any type Import reads
// into the model, and the conversion the command line runs without a window.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "conversion/orbital_import.h"
#include "interchange/molecule.h"

namespace wkalv {

// Reads `path` (its type from the extension) and imports it: each record a
// molecule of its own, side by side, as many as fit. `record` (1 for the
// first) picks one; 0 takes all. The message names the file when it could
// not be read, and says what did not fit.
ImportOutcome ImportFile(const std::filesystem::path& path, DisplayModel& model, DataFile& data,
                         ImportMode mode, size_t record = 0);
// An import in two steps, so that the slow one (reading, embedding,
// relaxing: no model, no work file) runs beside the event loop and the
// quick one (the work file written, the model reloaded) after it, or not at
// all when the user cancelled.
struct PreparedImport {
  Molecule molecule;    // the records side by side
  std::string refusal;  // why nothing can be imported; empty when it can
  std::string more;     // what of the input was left out
};
// Atoms the model has room for in the mode.
size_t ImportRoom(const DisplayModel& model, ImportMode mode);
PreparedImport PrepareFile(const std::filesystem::path& path, size_t room, size_t record = 0);
PreparedImport PrepareSmiles(std::string_view smiles, size_t room);
ImportOutcome ApplyImport(const PreparedImport& prepared, DisplayModel& model, DataFile& data,
                          ImportMode mode);

// The same for one SMILES typed by the user; coordinates are made for it.
ImportOutcome ImportSmiles(std::string_view smiles, DisplayModel& model, DataFile& data,
                           ImportMode mode);

struct Conversion {
  std::string error;   // why nothing was written; empty when the file was
  std::string losses;  // what the written file lacks of the input; empty when nothing
};

// Converts `in` (one of our data files, or anything ImportFile reads) to
// `out`, whose extension names the type, in a work directory of its own so
// that a program running here keeps its work files.
[[nodiscard]] Conversion ConvertFile(const std::filesystem::path& in,
                                     const std::filesystem::path& out, size_t record = 0);

}  // namespace wkalv
