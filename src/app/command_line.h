// The program's command line, read before any window exists so that --help,
// --version, a bad argument and a conversion need no display:
//
//   wkalv [--workdir DIR] [FILE...]   the window, with FILE opened (further
//                                     files appended)
//   wkalv --export OUT IN             IN converted to OUT, no window
//   wkalv --picture OUT [--size WxH] IN
//                                     a picture of IN (PNG or SVG), no window
//   wkalv --help | --version
//
// Options are rows of one table; a new option is a new row, a field of
// CommandLine for what it carries and, when it runs without a window, an
// Action of its own.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wkalv {

struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kExport, kPicture };
  Action action = Action::kRun;
  // Files named on the line, absolute: the first is opened, the others appended.
  std::vector<std::filesystem::path> files;
  // The work directory; empty for the current one.
  std::filesystem::path work_dir;
  // --export OUT IN
  std::filesystem::path export_out;
  std::filesystem::path export_in;
  // --picture OUT --size WxH: the picture of the one FILE.
  std::filesystem::path picture_out;
  int picture_width = 1024;
  int picture_height = 768;
};

struct CommandLineOption {
  std::string_view name;  // "--export"
  // Names of the values that follow it, as the help shows them ("OUT IN").
  std::vector<std::string_view> values;
  std::string_view help;
  // Stores the values; a non-empty result is the error to report.
  std::function<std::string(CommandLine&, std::span<const std::string> values)> apply;
};

// The table the parser reads, in the order --help lists it.
const std::vector<CommandLineOption>& CommandLineOptions();

struct ParsedCommandLine {
  CommandLine line;
  std::string error;  // one line; empty when the arguments were good
};

// `args` without the program name. Relative paths are taken in the current
// directory, whatever --workdir says.
ParsedCommandLine ParseCommandLine(std::span<const std::string> args);
std::vector<std::string> ArgumentsOf(int argc, char** argv);

std::string CommandLineHelp();
std::string VersionText();

// Exit codes: 0 done, 1 the work failed, 2 the arguments were wrong.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// What needs no window: the help and the version on `out`, a wrong argument
// or a failed conversion as one line on `err`. The exit code, or nothing
// when the program is to open its window.
std::optional<int> RunWithoutWindow(const ParsedCommandLine& parsed, std::ostream& out,
                                    std::ostream& err);

}  // namespace wkalv
