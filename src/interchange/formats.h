// The molecule file formats, one row each: the names a file of the format
// ends in, the line of the file dialogs' type lists, its reader and writer,
// and whether one file holds several molecules. The dialogs, the command
// line, the help and the tests all list the formats from here, so a new
// format is one row plus its reader and writer.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "interchange/molecule.h"

namespace wkalv {

// What a reader made of a file's text: its records in order, as many as fit.
struct MoleculeRecords {
  std::vector<Molecule> records;
  std::string error;  // why nothing was read; empty on success
  // Records after the ones read that were left out for want of room, and their atoms.
  size_t left_out = 0;
  size_t left_out_atoms = 0;
  // Records that could not be read, each with why ("record 3: ...").
  std::vector<std::string> unreadable;
  bool ok() const { return error.empty(); }
};

struct ReadLimits {
  // Atoms, hydrogens counted, the records read may have together.
  size_t max_atoms = 511;
  // Only this record (1 for the first); 0 for all that fit.
  size_t record = 0;
};

using MoleculeReader = MoleculeRecords (*)(const std::string& text, const ReadLimits& limits);
// The file's text; empty with *error set when the molecule cannot be written so.
using MoleculeWriter = std::string (*)(const Molecule& molecule, std::string* error);

struct MoleculeFormatRow {
  MoleculeFormat format;
  const char* name;  // "MOL", as messages and the help name it
  // Lower case, dot included; the first is the one a name without one gets.
  std::vector<std::string> extensions;
  const char* filter;    // "MOL_files  *.mol": name and pattern, as the file dialogs list them
  MoleculeReader read;   // null: the program does not read the format
  MoleculeWriter write;  // null: nor write it
  bool several;          // one file may hold several molecules
};

std::span<const MoleculeFormatRow> MoleculeFormats();
const MoleculeFormatRow& FormatRow(MoleculeFormat format);

// The format a file name's extension names (any case); nothing for other
// names, our data files among them.
std::optional<MoleculeFormat> FormatOfPath(const std::filesystem::path& path);
bool CanImport(MoleculeFormat format);
bool CanExport(MoleculeFormat format);

// The type lists of the Import and Export dialogs; Import's ends with all files.
std::span<const char* const> ImportTypeLines();
std::span<const char* const> ExportTypeLines();

// ".mol .sdf .sd ..." of the formats read (or written), for messages and help.
std::string ImportExtensions();
std::string ExportExtensions();
// "MOL, SDF, ... or SMILES" of the formats written.
std::string ExportNames();

// The help's table of the formats (HTML rows of name, extensions, read,
// written, several molecules), put where a help page has kFormatsMarker.
std::string FormatsHtml();
inline constexpr char kFormatsMarker[] = "<!-- molecule formats -->";

}  // namespace wkalv
