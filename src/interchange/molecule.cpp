#include "interchange/molecule.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "model/formula.h"

namespace wkalv {

std::optional<MoleculeFormat> FormatOfPath(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".mol") return MoleculeFormat::kMol;
  if (ext == ".sdf" || ext == ".sd") return MoleculeFormat::kSdf;
  if (ext == ".pdb" || ext == ".ent") return MoleculeFormat::kPdb;
  if (ext == ".xyz") return MoleculeFormat::kXyz;
  if (ext == ".cml") return MoleculeFormat::kCml;
  if (ext == ".smi" || ext == ".smiles") return MoleculeFormat::kSmiles;
  return std::nullopt;
}

bool CanImport(MoleculeFormat format) {
  return format == MoleculeFormat::kMol || format == MoleculeFormat::kSdf ||
         format == MoleculeFormat::kPdb || format == MoleculeFormat::kSmiles;
}

std::string HillFormula(const Molecule& molecule) {
  ElementCounts counts;
  for (const MolAtom& a : molecule.atoms) ++counts[a.symbol];
  return HillFormula(counts);
}

}  // namespace wkalv
