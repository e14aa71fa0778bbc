/*
 * Creates uniquely named scratch directories for tests and moves whole files to and from strings,
 * in binary mode so that no byte is translated.
 */
#include "support/test_support.h"

#include <fstream>
#include <sstream>
#include <stdlib.h>

namespace wkalv::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "wkalv-test-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  path_ = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace wkalv::test
