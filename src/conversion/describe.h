// A plain-text account of a model for the command line: what a teacher
// checks by hand (formula, atoms, mass, every bond length and every angle at
// an atom), in the units the program shows them in.
#pragma once

#include <filesystem>
#include <string>

namespace wkalv {

class DisplayModel;
struct CellReadout;

// Lines ending in "\n":
//   Formula: H2O
//   Atoms: 3
//   Mass: 18.015 g/mol
//   Bond O1-H2 0.980 Å
//   Angle H2-O1-H3 104.5°
//   Cell: ...                      (the cell's read-out, when there is one)
// Each bond once, its lower-numbered atom first; the angles at each atom in
// the order of its partners.
std::string DescribeModel(const DisplayModel& model, const CellReadout* cell = nullptr);

struct FileDescription {
  std::string text;   // DescribeModel of the file's model
  std::string error;  // one line when the file could not be read; text is empty then
};

// Reads `in` as the command line's conversion does (our data files and every
// type Import reads) in a work directory of its own, and describes it.
FileDescription DescribeFile(const std::filesystem::path& in);

}  // namespace wkalv
