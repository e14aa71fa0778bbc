/*
 * Gives tests a scratch folder tied to an object's lifetime, whole-file byte access, captured
 * shell output and line splitting.
 */
#include "support/test_support.h"

#include <stdlib.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace wkalv::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "wkalv-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's, so the pattern must be a mutable string.
  char* made = mkdtemp(pattern.data());
  path_ = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  // A file that can't be opened reads as an empty string, just like an empty one.
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Status is -1 if popen fails, else pclose's wait status: exit code 1 arrives as 256.
std::string RunCommand(const std::string& command, int* status) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    *status = -1;
    return out;
  }
  std::array<char, 4096> buffer;
  for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    out.append(buffer.data(), n);
  *status = pclose(pipe);
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(at, end - at));
    // Steps past the newline: "a\n\nb" gives "a", "", "b", while "a\n" gives just "a".
    at = end + 1;
  }
  return out;
}

}  // namespace wkalv::test
