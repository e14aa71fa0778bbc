// Writes the manual page of `wkalv` or `wkalv-desktop` from the option table,
// so the page never tells of an option the program does not have.
// Usage: wkalv-manual PROGRAM OUT
#include <fstream>
#include <iostream>

#include "app/command_line.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: wkalv-manual PROGRAM OUT\n";
    return 2;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << wkalv::ManualPage(argv[1]);
  out.close();
  if (!out) {
    std::cerr << "wkalv-manual: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
