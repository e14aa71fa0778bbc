#include <QApplication>
#include <iostream>

#include "app/command_line.h"
#include "app/shell.h"

int main(int argc, char** argv) {
  // The command line is read before Qt is: --help, --version, a wrong
  // argument and a conversion need no display.
  const std::vector<std::string> args = wkalv::ArgumentsOf(argc, argv);
  const wkalv::ParsedCommandLine parsed = wkalv::ParseCommandLine(args);
  if (const std::optional<int> code = wkalv::RunWithoutWindow(parsed, std::cout, std::cerr))
    return *code;
  QApplication app(argc, argv);
  wkalv::ConfigureApplication(app);
  return wkalv::RunProgram(app, parsed.line);
}
