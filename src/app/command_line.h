// The program's command line, read before any window exists so that --help,
// --version, a bad argument and a conversion need no display. It follows the
// GNU conventions: -h/--help, -v/--version, "--opt value" and "--opt=value"
// for every option that takes one, "--" ends the options, and "-" names
// standard input or output where an option says so.
//
//   wkalv [--workdir DIR] [FILE...]   the window, with FILE opened (further
//                                     files appended)
//   wkalv --export OUT IN             IN converted to OUT, no window
//   wkalv --describe FILE             FILE's formula, mass, bonds and angles
//   wkalv --picture OUT [--size WxH] IN
//                                     a picture of IN (PNG or SVG), no window
//   --force                           lets --export and --picture replace a
//                                     read-only OUT
//   wkalv --help | --version
//
// Qt's own options (-platform, -style, -reverse, ...) are accepted and handed
// to Qt untouched.
//
// Options are rows of one table, which the parser, --help and the manual
// pages read; a new option is a new row, a field of CommandLine for what it
// carries and, when it runs without a window, an Action of its own.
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
  enum class Action { kRun, kHelp, kVersion, kExport, kPicture, kDescribe };
  Action action = Action::kRun;
  // Files named on the line, absolute ("-" stays "-"): the first is opened,
  // the others appended.
  std::vector<std::filesystem::path> files;
  // The work directory; empty for the current one.
  std::filesystem::path work_dir;
  // --export OUT IN; OUT or IN "-" for standard output or input.
  std::filesystem::path export_out;
  std::filesystem::path export_in;
  // --format: the type written to standard output ("xyz"); empty otherwise.
  std::string export_format;
  // --record N: the one molecule of a file of several to convert; 0 for all.
  size_t record = 0;
  // --picture OUT --size WxH: the picture of the one FILE.
  std::filesystem::path picture_out;
  int picture_width = 1024;
  int picture_height = 768;
  // Qt's own options as given, each followed by its value if it has one:
  // handed to QApplication.
  std::vector<std::string> qt_arguments;
  // --force: a read-only OUT is replaced as well.
  bool force = false;
};

struct CommandLineOption {
  std::string_view name;  // "--export"
  // The name of the value that follows it, as the help shows it ("OUT"); an
  // option takes at most one value, so that "--name=value" always works.
  std::vector<std::string_view> values;
  // What --help says of it, marked for translation; %1, %2 and %3 stand for
  // the extensions Import reads, those Export writes and the types --format
  // takes, from the format table.
  const char* help;
  // Stores the value; a non-empty result is the error to report.
  std::function<std::string(CommandLine&, std::span<const std::string> values)> apply;
  std::string_view short_name = {};  // "-h", or empty
  // Qt's own option: written with one dash as Qt documents it ("-style"),
  // two are accepted too; apply is not needed.
  bool for_qt = false;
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

// The help of `program` ("wkalv"), every option of the table.
std::string CommandLineHelp(std::string_view program = "wkalv");
std::string VersionText();
// The manual page (roff) of the program itself ("wkalv") or of its desktop
// launcher ("wkalv-desktop"), made from the same table as the help.
std::string ManualPage(std::string_view program);

// Exit codes: 0 done, 1 the work failed, 2 the arguments were wrong, 3 a
// conversion written with losses (each named on the error output).
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitLosses = 3;

// What needs no window: the help and the version on `out`, a wrong argument
// or a failed conversion as one line on `err`; "-" reads `in` or writes
// `out`. The exit code, or nothing when the program is to open its window.
std::optional<int> RunWithoutWindow(const ParsedCommandLine& parsed, std::ostream& out,
                                    std::ostream& err);
std::optional<int> RunWithoutWindow(const ParsedCommandLine& parsed, std::istream& in,
                                    std::ostream& out, std::ostream& err);

// Why `path` cannot be read, as the system says it ("No such file or
// directory"); empty when it can.
std::string UnreadableReason(const std::filesystem::path& path);

// Whether a window can be opened at all: Qt's platform (from -platform or
// QT_QPA_PLATFORM) needs a display, and X11 or Wayland must name one. Empty
// when it can, else the one line to print.
std::string NoDisplayReason(const CommandLine& line);

// The arguments QApplication is given: the program's name and Qt's options.
// The strings live as long as `storage`.
std::vector<char*> QtArguments(const char* program, const CommandLine& line,
                               std::vector<std::string>& storage);

}  // namespace wkalv
