// Small helpers shared by the tests: a temporary directory that is removed
// afterwards, and whole-file reads and writes in bytes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace wkalv::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& p);
void WriteFile(const std::filesystem::path& p, const std::string& bytes);

// Runs a shell command and gives its standard output; its exit status in
// *status. For the outside programs that check ours (RDKit, Open Babel).
std::string RunCommand(const std::string& command, int* status);
// The text's lines, without their line ends.
std::vector<std::string> Lines(const std::string& text);

// A teacher's water as a flat SDF record (z all 0, no 2D/3D mark): O-H
// 0.980 Å and 104.5°, lengths an import must keep.
inline constexpr char kFlatWaterSdf[] =
    "water\n  test\n\n  3  2  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    0.9800    0.0000    0.0000 H   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "   -0.2455    0.9487    0.0000 H   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  2  1  0\n  1  3  1  0\nM  END\n$$$$\n";

}  // namespace wkalv::test
