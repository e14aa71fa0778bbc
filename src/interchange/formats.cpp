/*
 * Answers questions about molecule formats from one static table that MoleculeFormats builds and
 * hands out as a span. The other functions walk its rows in order, so a lookup, a dialog list, a
 * message and the help table cannot disagree. A null reader or writer pointer in a row is what
 * marks a format as not importable or not exportable. The dialogs' lists are built from the table
 * once and kept, while the message and help strings are put together anew on each call.
 */
#include "interchange/formats.h"

#include <algorithm>
#include <cctype>

#include "interchange/rdkit_io.h"
#include "ui/translate.h"

namespace wkalv {

// The static array is filled on the first call and lives until the program ends, so spans, row
// references and the filter pointers taken from it stay valid. The initialisers are positional and
// must follow the field order of MoleculeFormatRow: reader, then writer, then whether one file
// holds several molecules.
std::span<const MoleculeFormatRow> MoleculeFormats() {
  using F = MoleculeFormat;
  // The order of the dialogs' type lists and of the help.
  static const MoleculeFormatRow rows[] = {
      {F::kMol,
       "MOL",
       {".mol"},
       WKALV_TR_NOOP("FileType", "MOL_files  *.mol"),
       ReadMolText,
       MolText,
       false},
      {F::kSdf,
       "SDF",
       {".sdf", ".sd"},
       WKALV_TR_NOOP("FileType", "SD_files  *.sdf"),
       ReadSdfText,
       SdfText,
       true},
      {F::kXyz,
       "XYZ",
       {".xyz"},
       WKALV_TR_NOOP("FileType", "XYZ_files  *.xyz"),
       ReadXyzText,
       XyzText,
       true},
      {F::kPdb,
       "PDB",
       {".pdb", ".ent"},
       WKALV_TR_NOOP("FileType", "PDB_files  *.pdb"),
       ReadPdbText,
       PdbText,
       false},
      {F::kCml,
       "CML",
       {".cml"},
       WKALV_TR_NOOP("FileType", "CML_files  *.cml"),
       ReadCmlText,
       CmlText,
       true},
      {F::kMol2,
       "MOL2",
       {".mol2"},
       WKALV_TR_NOOP("FileType", "MOL2_files  *.mol2"),
       ReadMol2Text,
       nullptr,
       true},
      {F::kSmiles,
       "SMILES",
       {".smi", ".smiles"},
       WKALV_TR_NOOP("FileType", "SMILES  *.smi"),
       ReadSmilesText,
       SmilesText,
       true},
  };
  return rows;
}

// A value without a row would be treated as the first row, MOL, so the enum and the table must
// grow together.
const MoleculeFormatRow& FormatRow(MoleculeFormat format) {
  for (const MoleculeFormatRow& row : MoleculeFormats())
    if (row.format == format) return row;
  return MoleculeFormats().front();  // every format has its row
}

std::optional<MoleculeFormat> FormatOfPath(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  // The extension is lowered because the table holds lower case: "Water.SDF" gives ".sdf" and
  // finds the SDF row. The unsigned char parameter matters, as std::tolower is undefined for
  // negative values.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const MoleculeFormatRow& row : MoleculeFormats())
    if (std::find(row.extensions.begin(), row.extensions.end(), ext) != row.extensions.end())
      return row.format;
  return std::nullopt;
}

bool CanImport(MoleculeFormat format) { return FormatRow(format).read != nullptr; }
bool CanExport(MoleculeFormat format) { return FormatRow(format).write != nullptr; }

namespace {

std::vector<const char*> Lines(bool readable) {
  std::vector<const char*> out;
  for (const MoleculeFormatRow& row : MoleculeFormats())
    if (readable ? row.read != nullptr : row.write != nullptr) out.push_back(row.filter);
  if (readable) out.push_back(WKALV_TR_NOOP("FileType", "all_files  *.*"));
  return out;
}

std::string Extensions(bool readable) {
  std::string out;
  for (const MoleculeFormatRow& row : MoleculeFormats()) {
    if (readable ? row.read == nullptr : row.write == nullptr) continue;
    // The space depends on whether anything was written yet, not on a loop index, so it also falls
    // right between rows: ".mol .sdf .sd".
    for (const std::string& e : row.extensions) out += (out.empty() ? "" : " ") + e;
  }
  return out;
}

}  // namespace

// The vector is static because the returned span only points into it.
std::span<const char* const> ImportTypeLines() {
  static const std::vector<const char*> lines = Lines(true);
  return lines;
}

std::span<const char* const> ExportTypeLines() {
  static const std::vector<const char*> lines = Lines(false);
  return lines;
}

std::string ImportExtensions() { return Extensions(true); }
std::string ExportExtensions() { return Extensions(false); }

std::string ExportNames() {
  std::vector<std::string> names;
  for (const MoleculeFormatRow& row : MoleculeFormats())
    if (row.write) names.emplace_back(row.name);
  std::string out;
  // The names are gathered first so that the last is known and gets " or ". A single name would
  // stand alone, since i == 0 is tested first.
  for (size_t i = 0; i < names.size(); ++i)
    out += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
  return out;
}

std::string FormatsHtml() {
  // The help is read in the user's language; the types' names are the same in all.
  std::string out = "<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\">\n<tr>";
  for (const char* head : {WKALV_TR_NOOP("Help", "Type"), WKALV_TR_NOOP("Help", "Names"),
                           WKALV_TR_NOOP("Help", "Import"), WKALV_TR_NOOP("Help", "Export"),
                           WKALV_TR_NOOP("Help", "Several molecules")})
    out += "<th>" + Tr("Help", head) + "</th>";
  out += "</tr>\n";
  const std::string yes = Tr("Help", "yes"), no = Tr("Help", "no");
  for (const MoleculeFormatRow& row : MoleculeFormats()) {
    std::string names;
    // The inner parentheses make "*" + e a std::string first; two bare literals cannot be added.
    for (const std::string& e : row.extensions) names += (names.empty() ? "" : " ") + ("*" + e);
    out += "<tr><td>" + std::string(row.name) + "</td><td>" + names + "</td><td>" +
           (row.read ? yes : no) + "</td><td>" + (row.write ? yes : no) + "</td><td>" +
           (row.several ? Tr("Help", "yes, side by side") : no) + "</td></tr>\n";
  }
  return out + "</table>\n";
}

}  // namespace wkalv
