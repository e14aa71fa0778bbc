/*
 * Turns the program's arguments into a CommandLine and does the work that needs no window. One
 * table, CommandLineOptions, drives the parser, the help text and the manual page, so an option
 * added there reaches all three. ParseCommandLine runs first and stops at the first error;
 * RunWithoutWindow then reports that error or carries out the action, and returns an exit code, or
 * no value when the window may open. In that case QtArguments builds the argv for Qt from the
 * options the parser only passed on. Standard input and output go through files in a scratch
 * folder, because conversion and description work on paths.
 */
#include "app/command_line.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "commands/picture_export.h"
#include "conversion/convert.h"
#include "conversion/describe.h"
#include "interchange/formats.h"
#include "storage/scratch_folder.h"
#include "storage/text_stream.h"
#include "ui/format.h"
#include "ui/translate.h"
#include "workbench/version.h"

namespace wkalv {
namespace fs = std::filesystem;

namespace {

constexpr char kStandardStream[] = "-";

// Leaves "-" as it is, since "/dir/-" would no longer be known as a standard stream; a file of
// that name can still be given as "./-". When no absolute path can be formed, the name is kept as
// typed.
fs::path Absolute(const std::string& name) {
  if (name == kStandardStream) return fs::path(name);
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(name), ec);
  return ec ? fs::path(name) : p;
}

bool IsStandardStream(const fs::path& p) { return p == kStandardStream; }

// The option `arg` names: "--name", "-h", or Qt's "-name" and "--name".
const CommandLineOption* FindOption(std::string_view arg) {
  // The table keeps Qt's names with one dash, so "-style" matches directly and "--style" matches
  // once its first dash is dropped. Our own options need both dashes or their short form. The
  // pointer returned goes into the static table and stays valid.
  for (const CommandLineOption& o : CommandLineOptions()) {
    if (o.name == arg || (!o.short_name.empty() && o.short_name == arg)) return &o;
    // Qt documents its options with one dash and takes them with two as well.
    if (o.for_qt && arg.size() > 1 && arg[0] == '-' && arg.substr(1) == o.name) return &o;
  }
  return nullptr;
}

// "1920x1080" within the limits of a picture.
std::string ParseSize(const std::string& text, int* width, int* height) {
  const std::string bad =
      Fill(Tr("CommandLine", "--size takes WIDTHxHEIGHT, such as 1920x1080, up to %1x%2"),
           {std::to_string(kMaxPictureWidth), std::to_string(kMaxPictureHeight)});
  const size_t x = text.find_first_of("xX");
  // Refuses a text with no separator and one with a side missing, such as "x1080" or "1920x".
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return bad;
  long w = 0, h = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Only the first x is skipped; a second one is no digit and is refused below.
    if (i == x) continue;
    if (text[i] < '0' || text[i] > '9') return bad;
    long& v = i < x ? w : h;
    // "1920" builds up as 1, 19, 192, 1920. The check after it ends the loop above 100000, so v
    // never passes 1000009 and cannot overflow, however many digits are typed.
    v = v * 10 + (text[i] - '0');
    if (v > 100000) return bad;
  }
  if (w < 1 || h < 1 || w > kMaxPictureWidth || h > kMaxPictureHeight) return bad;
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return {};
}

// A folder removed with everything in it at the end of the run (or by the
// next run, when this one is killed).
class Scratch : public ScratchFolder {
 public:
  Scratch() : ScratchFolder(kStreamScratchPrefix) {}
};

// The extension that names what standard input holds: our own data file
// (long or short lines), a MOL or SD file, a PDB file, else SMILES.
std::string KindOfText(const std::string& text) {
  std::istringstream lines(text);
  std::string line, first;
  bool ctab = false, records = false, pdb = false;
  for (int n = 0; n < 40 && std::getline(lines, line); ++n) {
    if (first.empty() && line.find_first_not_of(" \t\r") != std::string::npos)
      first = line.substr(line.find_first_not_of(" \t\r"));
    if (line.find("V2000") != std::string::npos || line.find("V3000") != std::string::npos)
      ctab = true;
    if (line.rfind("$$$$", 0) == 0) records = true;
    for (const char* head : {"ATOM  ", "HETATM", "HEADER", "COMPND", "CRYST1"})
      if (line.rfind(head, 0) == 0) pdb = true;
  }
  // Twelve characters are enough for the longest word compared below, "atomlocation"; the other
  // two are shorter.
  std::string lower = first.substr(0, 12);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The first test that holds wins, and what the first line says goes before the marks found
  // further down.
  if (!first.empty() && first[0] >= '0' && first[0] <= '9') return ".dat";
  if (lower.rfind("atomlocation", 0) == 0 || lower.rfind("kalveron(a(", 0) == 0) return ".dat";
  if (lower.rfind("@<tripos>", 0) == 0) return ".mol2";
  if (!first.empty() && first[0] == '<') return ".cml";
  // The whole text is searched for the record separator, because the first molecule may well be
  // longer than the 40 lines read above.
  if (ctab) return text.find("$$$$") != std::string::npos || records ? ".sdf" : ".mol";
  if (pdb) return ".pdb";
  // Also the answer for empty input.
  return ".smi";
}

// One line on standard error: what comes from files or names cannot steer the terminal.
int Fail(std::ostream& err, const std::string& why) {
  err << "wkalv: " << EscapeControls(why) << "\n";
  return kExitFailure;
}

// A read-only OUT is replaced only when asked, as the window asks first.
std::string CheckOutput(const CommandLine& line, const fs::path& out) {
  if (line.force || !IsReadOnlyFile(out)) return {};
  return Fill(Tr("CommandLine", "%1 is read-only; it was not replaced (add --force to replace it)"),
              {out.string()});
}

// "mol, sdf, ... or smi": the types written, as --format takes them; in the
// user's language unless `english` (the manual pages).
std::string WrittenTypeWords(bool english = false) {
  std::vector<std::string> words;
  for (const MoleculeFormatRow& row : MoleculeFormats())
    if (row.write) words.push_back(row.extensions.front().substr(1));
  if (words.empty()) return {};
  std::string list = words.front();
  // Joins all but the last word with commas; the last is put in after "or". Three words a, b and c
  // first give "a, b" and then "a, b or c".
  for (size_t i = 1; i + 1 < words.size(); ++i) list += ", " + words[i];
  if (words.size() < 2) return list;
  // The macro only marks the text for translation, so the same literal serves the English manual
  // page and, through Tr, the user's language.
  const char* both = WKALV_TR_NOOP("CommandLine", "%1 or %2");
  return Fill(english ? both : Tr("CommandLine", both), {list, words.back()});
}

// An option's help with the types of the format table put in: %1 the
// extensions read, %2 those written, %3 the types --format takes.
std::string OptionHelp(const CommandLineOption& o, bool english) {
  return Fill(english ? o.help : Tr("CommandLine", o.help),
              {ImportExtensions(), ExportExtensions(), WrittenTypeWords(english)});
}

// Standard input or output needs a work folder of its own: why there is none.
std::string NoScratchText(const ScratchFolder& scratch, bool output_too) {
  const char* text =
      output_too ? WKALV_TR_NOOP("CommandLine",
                                 "no temporary folder could be made in %1 for standard input or "
                                 "output: %2")
                 : WKALV_TR_NOOP("CommandLine",
                                 "no temporary folder could be made in %1 for standard input: %2");
  return Fill(Tr("CommandLine", text), {TemporaryFolder().string(), SystemReason(scratch.error())});
}

int RunExport(const CommandLine& line, std::istream& in, std::ostream& out, std::ostream& err) {
  if (!IsStandardStream(line.export_out)) {
    if (const std::string refused = CheckOutput(line, line.export_out); !refused.empty())
      return Fail(err, refused);
  }
  // Must live until the output has been copied to standard output below, since its folder goes
  // with it at the end of the function.
  Scratch scratch;
  fs::path from = line.export_in, to = line.export_out;
  if ((IsStandardStream(from) || IsStandardStream(to)) && scratch.path().empty())
    return Fail(err, NoScratchText(scratch, true));
  if (IsStandardStream(from)) {
    // Reads standard input to its end before anything is converted, as KindOfText needs the text
    // to choose the extension.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    from = scratch.path() / ("stdin" + KindOfText(text));
    // The unnamed stream closes at the end of this statement, so the text is in the file before
    // ConvertFile opens it.
    std::ofstream(from, std::ios::binary) << text;
  } else if (const std::string why = UnreadableReason(from); !why.empty()) {
    return Fail(err, Fill(Tr("CommandLine", "cannot open %1: %2"), {from.string(), why}));
  }
  // The parser has made sure that export_format is set when OUT is "-". With xyz as the type the
  // file is "stdout.xyz", and its extension tells the type to write.
  if (IsStandardStream(to)) to = scratch.path() / ("stdout." + line.export_format);
  // A record of 0 means that --record was not given; the parser accepts no 0 from the user.
  const Conversion c = ConvertFile(from, to, line.record);
  if (!c.error.empty()) return Fail(err, c.error);
  // Asks line.export_out and not to, which by now names the scratch file.
  if (IsStandardStream(line.export_out)) {
    std::ifstream written(to, std::ios::binary);
    out << written.rdbuf();
    // Flushing here brings out a write error, such as a full disk, while the exit code can still
    // report it.
    out.flush();
    if (!out) return Fail(err, Tr("CommandLine", "standard output could not be written"));
  }
  if (c.losses.empty()) return kExitOk;
  // One line per loss, each prefixed, so that a script can grep them.
  for (size_t at = 0; at <= c.losses.size();) {
    const size_t nl = std::min(c.losses.find('\n', at), c.losses.size());
    err << "wkalv: " << EscapeControls(c.losses.substr(at, nl - at)) << "\n";
    at = nl + 1;
  }
  // The output was written in this case; the code of its own lets a script tell a lossy export
  // from a failed one.
  return kExitLosses;
}

// Relies on ParseCommandLine for exactly one file that is not standard input, so front() is valid
// and no scratch folder is needed.
int RunPicture(const CommandLine& line, std::ostream& err) {
  if (const std::string refused = CheckOutput(line, line.picture_out); !refused.empty())
    return Fail(err, refused);
  if (const std::string why = UnreadableReason(line.files.front()); !why.empty())
    return Fail(err,
                Fill(Tr("CommandLine", "cannot open %1: %2"), {line.files.front().string(), why}));
  const std::string error = RenderFileToPicture(line.files.front(), line.picture_out,
                                                line.picture_width, line.picture_height);
  if (error.empty()) return kExitOk;
  return Fail(err, error);
}

int RunDescribe(const CommandLine& line, std::istream& in, std::ostream& out, std::ostream& err) {
  Scratch scratch;
  fs::path from = line.files.front();
  if (IsStandardStream(from)) {
    // The folder matters only for standard input; a named file is described even when no folder
    // could be made.
    if (scratch.path().empty()) return Fail(err, NoScratchText(scratch, false));
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    from = scratch.path() / ("stdin" + KindOfText(text));
    std::ofstream(from, std::ios::binary) << text;
  } else if (const std::string why = UnreadableReason(from); !why.empty()) {
    return Fail(err, Fill(Tr("CommandLine", "cannot open %1: %2"), {from.string(), why}));
  }
  // What --describe prints is read by scripts: its words stay English in
  // every language, its numbers in the C locale's form. Only a failure is
  // told in the user's language.
  FileDescription d;
  {
    // Works until the end of this block, so the description has to be made inside it.
    SourceTextsOnly english;
    d = DescribeFile(from);
  }
  // The error in d was made under the English setting. The file is described once more outside the
  // block to get the same error in the user's language.
  if (!d.error.empty()) return Fail(err, DescribeFile(from).error);
  out << d.text;
  out.flush();
  if (!out) return Fail(err, Tr("CommandLine", "standard output could not be written"));
  return kExitOk;
}

// For options that only choose an action: the empty string it returns is how a handler says that
// nothing was wrong.
std::string Took(CommandLine::Action* action, CommandLine::Action now) {
  *action = now;
  return {};
}

// Qt's options of QGuiApplication and QApplication, as Qt's documentation
// lists them; the window system reads them, we only let them through.
CommandLineOption QtOption(std::string_view name, std::string_view value, const char* help) {
  // The null is the handler: the parser must see for_qt and pass the option on before it would
  // call apply. An empty value name leaves the list of values empty, which means that the option
  // takes none.
  CommandLineOption o{name, {}, help, nullptr, {}, true};
  if (!value.empty()) o.values.push_back(value);
  return o;
}

}  // namespace

const std::vector<CommandLineOption>& CommandLineOptions() {
  // Built once, at the first call. The help and the manual keep this order. A handler is called
  // with one value when its entry names one, which is why those handlers may read v[0] without a
  // test.
  static const std::vector<CommandLineOption> options = {
      {"--help",
       {},
       WKALV_TR_NOOP("CommandLine", "show this help and end"),
       [](CommandLine& c, std::span<const std::string>) {
         return Took(&c.action, CommandLine::Action::kHelp);
       },
       "-h"},
      {"--version",
       {},
       WKALV_TR_NOOP("CommandLine", "show the version and end"),
       [](CommandLine& c, std::span<const std::string>) {
         return Took(&c.action, CommandLine::Action::kVersion);
       },
       "-v"},
      {"--workdir",
       {"DIR"},
       WKALV_TR_NOOP("CommandLine", "keep the work files in DIR instead of the current directory"),
       [](CommandLine& c, std::span<const std::string> v) {
         // An empty value can come from "--workdir=" or from a quoted empty argument.
         if (v[0].empty()) return Tr("CommandLine", "--workdir needs a directory");
         c.work_dir = Absolute(v[0]);
         return std::string();
       }},
      {"--export",
       {"OUT"},
       WKALV_TR_NOOP("CommandLine",
                     "convert FILE (a WKalv data file, or %1)\nto OUT, its type taken from the "
                     "extension (%2),\nwithout a window; FILE - reads standard input, OUT - "
                     "writes standard output\n(give --format)"),
       [](CommandLine& c, std::span<const std::string> v) {
         if (v[0].empty()) return Tr("CommandLine", "--export needs OUT");
         const auto f = FormatOfPath(v[0]);
         // A "-" has no extension to tell the type, so it passes here, and the end of
         // ParseCommandLine asks for --format instead.
         if (v[0] != kStandardStream && (!f || !CanExport(*f)))
           return Fill(Tr("CommandLine", "cannot tell the type of '%1' (use %2)"),
                       {v[0], ExportExtensions()});
         // There is one action field, so the last of --export, --picture and --describe on the
         // command line decides what is done.
         c.action = CommandLine::Action::kExport;
         c.export_out = Absolute(v[0]);
         return std::string();
       }},
      {"--format",
       {"TYPE"},
       WKALV_TR_NOOP("CommandLine", "the type --export writes to standard output: %3"),
       [](CommandLine& c, std::span<const std::string> v) {
         std::string type = v[0];
         // Takes ".xyz" as well as "xyz". It is stored without the dot, because RunExport puts its
         // own before it.
         if (!type.empty() && type[0] == '.') type.erase(0, 1);
         // FormatOfPath judges a path by its extension, so the type is given a file name to stand
         // in.
         const auto f = FormatOfPath("x." + type);
         if (type.empty() || !f || !CanExport(*f))
           return Fill(Tr("CommandLine", "--format takes %1, not '%2'"),
                       {WrittenTypeWords(), v[0]});
         c.export_format = type;
         return std::string();
       }},
      {"--describe",
       {},
       WKALV_TR_NOOP("CommandLine",
                     "print FILE's formula (Hill order), atom count and mass, each bond with its\n"
                     "length in angstrom and each angle at an atom, without a window; FILE -\n"
                     "reads standard input"),
       [](CommandLine& c, std::span<const std::string>) {
         return Took(&c.action, CommandLine::Action::kDescribe);
       }},
      {"--record",
       {"N"},
       WKALV_TR_NOOP("CommandLine",
                     "with --export: convert only the Nth molecule of a file of several (1 is\nthe "
                     "first)"),
       [](CommandLine& c, std::span<const std::string> v) {
         const std::string& n = v[0];
         size_t value = 0;
         // Nine digits at most, so the largest number is 999999999 and std::stoul cannot overflow.
         // It is called only when every character is a digit, since it throws on text that holds
         // no number.
         bool good = !n.empty() && n.size() <= 9;
         for (char ch : n) good = good && ch >= '0' && ch <= '9';
         if (good) value = std::stoul(n);
         // Zero is refused because a record of 0 stands for the option not being given.
         if (!good || value == 0)
           return Fill(Tr("CommandLine", "--record takes a number from 1, not '%1'"), {n});
         c.record = value;
         return std::string();
       }},
      {"--picture",
       {"OUT"},
       WKALV_TR_NOOP("CommandLine",
                     "draw FILE as the window would show it (labels on, the model fitted) into\n"
                     "OUT, a .png or .svg picture, without a window"),
       [](CommandLine& c, std::span<const std::string> v) {
         const std::string ext = fs::path(v[0]).extension().string();
         if (ext != ".png" && ext != ".svg")
           return Fill(Tr("CommandLine", "cannot tell the type of '%1' (use .png or .svg)"),
                       {v[0]});
         c.action = CommandLine::Action::kPicture;
         c.picture_out = Absolute(v[0]);
         return std::string();
       }},
      {"--size",
       {"WxH"},
       WKALV_TR_NOOP("CommandLine", "the picture's size in pixels (default 1024x768)"),
       [](CommandLine& c, std::span<const std::string> v) {
         return ParseSize(v[0], &c.picture_width, &c.picture_height);
       }},
      {"--force",
       {},
       WKALV_TR_NOOP("CommandLine", "let --export and --picture replace an OUT that is read-only"),
       [](CommandLine& c, std::span<const std::string>) {
         c.force = true;
         return std::string();
       }},
      QtOption("-platform", "NAME",
               WKALV_TR_NOOP("CommandLine", "the Qt platform plugin (xcb, wayland, offscreen)")),
      QtOption("-platformtheme", "NAME", WKALV_TR_NOOP("CommandLine", "the Qt platform theme")),
      QtOption("-platformpluginpath", "PATH",
               WKALV_TR_NOOP("CommandLine", "where Qt looks for platform plugins")),
      QtOption("-plugin", "NAME", WKALV_TR_NOOP("CommandLine", "load the Qt plugin NAME")),
      QtOption("-display", "DISPLAY",
               WKALV_TR_NOOP("CommandLine", "the X display to open the window on")),
      QtOption(
          "-style", "STYLE",
          WKALV_TR_NOOP("CommandLine", "the widget style (Fusion, Windows, or a style installed)")),
      QtOption("-stylesheet", "FILE",
               WKALV_TR_NOOP("CommandLine", "a Qt style sheet for every window")),
      QtOption("-reverse", "",
               WKALV_TR_NOOP("CommandLine", "lay the windows out from right to left")),
      QtOption("-qwindowgeometry", "GEOMETRY",
               WKALV_TR_NOOP("CommandLine", "the main window's size and place")),
      QtOption("-geometry", "GEOMETRY",
               WKALV_TR_NOOP("CommandLine", "the same as -qwindowgeometry, under X11")),
      QtOption("-qwindowtitle", "TITLE", WKALV_TR_NOOP("CommandLine", "the main window's title")),
      QtOption("-qwindowicon", "FILE", WKALV_TR_NOOP("CommandLine", "the windows' icon")),
      QtOption("-session", "SESSION",
               WKALV_TR_NOOP("CommandLine", "restore the desktop session SESSION")),
      QtOption("-widgetcount", "",
               WKALV_TR_NOOP("CommandLine", "count the widgets left at the end")),
      QtOption("-nograb", "", WKALV_TR_NOOP("CommandLine", "never grab the mouse or keyboard")),
      QtOption("-dograb", "",
               WKALV_TR_NOOP("CommandLine", "grab the mouse and keyboard even under a debugger")),
      QtOption("-sync", "",
               WKALV_TR_NOOP("CommandLine", "talk to the X server synchronously, for debugging")),
  };
  return options;
}

std::vector<std::string> ArgumentsOf(int argc, char** argv) {
  std::vector<std::string> args;
  // The program's own name is left out. A null entry becomes an empty string, as a std::string
  // must not be made from null.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  return args;
}

// Goes through the arguments once, then checks what fits together, since options and files may
// come in any order. After an error the line is only partly filled, so a caller must look at error
// first.
ParsedCommandLine ParseCommandLine(std::span<const std::string> args) {
  ParsedCommandLine out;
  CommandLine& line = out.line;
  bool only_files = false;
  bool stop = false;  // --help or --version: nothing after it matters
  for (size_t i = 0; i < args.size() && !stop; ++i) {
    const std::string& arg = args[i];
    // A lone "-" counts as a file, as does an empty argument, and after "--" so does everything,
    // which lets a name such as "-x.mol" through.
    if (only_files || arg.empty() || arg[0] != '-' || arg == kStandardStream) {
      line.files.push_back(Absolute(arg));
      continue;
    }
    if (arg == "--") {
      only_files = true;
      continue;
    }
    // --name=value (and Qt's -name=value).
    std::string_view name = arg;
    std::vector<std::string> values;
    // Splits at the first equals sign, so "--export=a=b.mol" has the value "a=b.mol". File names
    // never get here and keep theirs.
    const size_t eq = arg.find('=');
    if (eq != std::string::npos) {
      name = std::string_view(arg).substr(0, eq);
      values.push_back(arg.substr(eq + 1));
    }
    const CommandLineOption* option = FindOption(name);
    if (!option) {
      out.error = Fill(Tr("CommandLine", "unknown option '%1'"), {name});
      return out;
    }
    // A value was written even when nothing follows the sign, so "--force=" is refused like
    // "--force=1".
    if (!values.empty() && option->values.empty()) {
      out.error = Fill(Tr("CommandLine", "%1 takes no value after '='"), {name});
      return out;
    }
    if (values.empty() && !option->values.empty()) {
      // The next argument is taken whatever it looks like, which is what makes "--export -" work.
      // Moving i on keeps the loop from reading it again as a file or an option.
      if (++i >= args.size()) {
        out.error = Fill(Tr("CommandLine", "%1 needs %2"), {name, option->values.front()});
        return out;
      }
      values.push_back(args[i]);
    }
    if (option->for_qt) {
      // Qt reads its options with one dash and the value as the next argument.
      line.qt_arguments.push_back(std::string(option->name));
      if (!values.empty()) line.qt_arguments.push_back(values.front());
      continue;
    }
    // Only our own options get this far; those for Qt have no handler and have left the loop body
    // above.
    out.error = option->apply(line, values);
    if (!out.error.empty()) return out;
    // An error before --help is still reported, while "--help --nonsense" shows the help.
    stop =
        line.action == CommandLine::Action::kHelp || line.action == CommandLine::Action::kVersion;
  }
  if (stop) return out;
  // This count comes before the test for standard input below, which reads files.front() and so
  // needs a file to be there.
  if (line.action == CommandLine::Action::kPicture && line.files.size() != 1) {
    out.error = line.files.empty()
                    ? Tr("CommandLine", "--picture needs the file to draw")
                    : Fill(Tr("CommandLine", "--picture draws one file; '%1' is one too many"),
                           {line.files[1].filename().string()});
    return out;
  }
  if (line.action == CommandLine::Action::kPicture && IsStandardStream(line.files.front())) {
    out.error = Tr("CommandLine", "--picture draws a file, not standard input");
    return out;
  }
  if (line.action == CommandLine::Action::kDescribe && line.files.size() != 1) {
    out.error = line.files.empty()
                    ? Tr("CommandLine", "--describe needs the file to describe")
                    : Fill(Tr("CommandLine", "--describe reads one file; '%1' is one too many"),
                           {line.files[1].filename().string()});
    return out;
  }
  if (line.action == CommandLine::Action::kExport) {
    if (line.files.size() != 1) {
      out.error = line.files.empty()
                      ? Tr("CommandLine", "--export needs the file to convert")
                      : Fill(Tr("CommandLine", "--export converts one file; '%1' is one too many"),
                             {line.files[1].filename().string()});
      return out;
    }
    // The input moves out of files, which then holds nothing for the window to open.
    line.export_in = line.files.front();
    line.files.clear();
    // The type has exactly one source: --format for standard output, the extension for a named
    // file. Both having none and both being given are refused.
    if (IsStandardStream(line.export_out) && line.export_format.empty()) {
      out.error = Tr("CommandLine", "--export - writes standard output; --format says which type");
      return out;
    }
    if (!IsStandardStream(line.export_out) && !line.export_format.empty()) {
      out.error =
          Fill(Tr("CommandLine", "--format is for --export -; the type of %1 is its extension"),
               {line.export_out.filename().string()});
      return out;
    }
    // Leaves before the checks below, which would refuse --record and --format although they
    // belong to this action.
    return out;
  }
  if (line.record > 0) {
    out.error = Tr("CommandLine", "--record goes with --export");
    return out;
  }
  if (!line.export_format.empty()) {
    out.error = Tr("CommandLine", "--format goes with --export -");
    return out;
  }
  if (line.action == CommandLine::Action::kRun)
    for (const fs::path& f : line.files)
      if (IsStandardStream(f)) {
        out.error = Tr("CommandLine", "the window opens files, not standard input");
        return out;
      }
  return out;
}

namespace {

// "--export OUT" as the help and the manual show an option.
std::string Head(const CommandLineOption& o) {
  std::string head;
  if (!o.short_name.empty()) head += std::string(o.short_name) + ", ";
  head += o.name;
  for (std::string_view v : o.values) head += " " + std::string(v);
  return head;
}

std::string HelpRows(bool for_qt) {
  std::string text;
  for (const CommandLineOption& o : CommandLineOptions()) {
    if (o.for_qt != for_qt) continue;
    std::string head = "  " + Head(o);
    // The help starts in column 24. "  --size WxH" has 12 characters and is padded to 24; "
    // -qwindowgeometry GEOMETRY" has 27, so its help begins on the next line. A head of exactly 24
    // breaks too, since no blank would be left between.
    if (head.size() < 24)
      head.resize(24, ' ');
    else
      head += "\n" + std::string(24, ' ');
    std::string help = OptionHelp(o, false);
    // Indents the further lines of a help text to the same column. The search goes on behind the
    // line end just handled, and the blanks put in contain no new one.
    for (size_t p = help.find('\n'); p != std::string::npos; p = help.find('\n', p + 1))
      help.insert(p + 1, std::string(24, ' '));
    text += head + help + "\n";
  }
  return text;
}

// The words of the help, in the user's language unless `english` (the
// manual pages are written at build time, in English).
std::string Summary(bool english) {
  const char* text =
      WKALV_TR_NOOP("CommandLine",
                    "Interactive molecular modelling. FILE is opened in the window (a WKalv data\n"
                    "file, or molecules as %1);\nfurther files are appended.\n");
  return Fill(english ? text : Tr("CommandLine", text), {ImportExtensions()});
}
std::string ExitStatus(bool english) {
  // The codes are written out in the text, so they have to be kept in step with the kExit
  // constants.
  const char* text = WKALV_TR_NOOP(
      "CommandLine",
      "Exit status: 0 when done, 1 when the work failed, 2 for wrong arguments, 3 when\n"
      "--export wrote its file but something of the input could not be kept (each\n"
      "loss is named on the error output).\n");
  return english ? text : Tr("CommandLine", text);
}

// Text for roff: a leading dot or quote would be a request, a backslash an
// escape, and a dash a hyphen.
std::string Roff(std::string_view text) {
  std::string out;
  bool line_start = true;
  for (char c : text) {
    // The mark put in prints nothing, but the dot or quote is then no longer the first character
    // of its line. A piece counts as starting a line, because it may be placed at one.
    if (line_start && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
    line_start = c == '\n';
  }
  return out;
}

std::string ManualRows(bool for_qt) {
  std::string text;
  for (const CommandLineOption& o : CommandLineOptions()) {
    if (o.for_qt != for_qt) continue;
    text += ".TP\n.B " + Roff(Head(o)) + "\n";
    std::string help = OptionHelp(o, true);
    // Roff breaks the lines itself, so the breaks meant for the help's column become blanks.
    std::replace(help.begin(), help.end(), '\n', ' ');
    // Needs a help text that is not empty. It is done before Roff, while the first character is
    // still the letter and not an escape.
    help[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(help[0])));
    // The full stop is added here, so the help texts in the table end without one.
    text += Roff(help) + ".\n";
  }
  return text;
}

}  // namespace

std::string CommandLineHelp(std::string_view program) {
  return Fill(Tr("CommandLine", "Usage: %1 [OPTION...] [FILE...]"), {program}) + "\n" +
         Summary(false) + "\n" + Tr("CommandLine", "Options:") + "\n" + HelpRows(false) + "\n" +
         Tr("CommandLine", "Qt's options, handed to the window system:") + "\n" + HelpRows(true) +
         "\n" + ExitStatus(false);
}

std::string VersionText() { return kProgramTitle; }

std::string ManualPage(std::string_view program) {
  // Any name but "wkalv" gets the page of the launcher; the two differ in name line, description,
  // environment and cross-reference.
  const bool launcher = program != "wkalv";
  std::string upper(program);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  // The third field of the title line is the date. It stays empty, so the page does not change
  // with the day it is made.
  std::string page = ".TH " + Roff(upper) + " 1 \"\" \"" + Roff(kProgramTitle) +
                     "\" \"User Commands\"\n.SH NAME\n" + Roff(program) + " \\- ";
  page += launcher ? "start WKalv in a work folder of its own, as the desktop menu does\n"
                   : "interactive molecular modelling for chemistry lessons\n";
  page += ".SH SYNOPSIS\n.B " + Roff(program) + "\n[\\fIOPTION\\fR...] [\\fIFILE\\fR...]\n";
  page += ".SH DESCRIPTION\n";
  if (launcher) {
    page +=
        "Runs\n.BR wkalv (1)\nin \\fI$WKALV_WORKDIR\\fR, else in "
        "\\fI$XDG_DATA_HOME/wkalv\\fR (\\fI~/.local/share/wkalv\\fR), creating the folder and "
        "copying the examples into it on the first start. WKalv keeps its work files in the "
        "folder it runs in. A second start in the same folder hands its files to the running "
        "program, which opens them, and ends.\n.PP\nEvery option of\n.BR wkalv (1)\n"
        "is accepted:\n";
  } else {
    page += Roff(Summary(true)) +
            ".PP\nWKalv keeps its work files (WKALV1.TMP, WKALV2.TMP, WKALV3.TMP, KALV.COM, "
            "WKALV.TXT and the undo history) in the current directory, or in the one "
            "\\fB\\-\\-workdir\\fR names. Only one WKalv runs in a folder: a second start there "
            "hands its files to the running one, which opens them and comes to the front, and "
            "ends.\n";
  }
  page += ".SH OPTIONS\n" + ManualRows(false);
  page += ".SS \"Qt's options\"\nHanded to the window system as Qt reads them; one dash or two.\n" +
          ManualRows(true);
  page += ".SH \"EXIT STATUS\"\n" + Roff(ExitStatus(true));
  page += ".SH ENVIRONMENT\n";
  if (launcher) page += ".TP\n.B WKALV_WORKDIR\nThe work folder.\n";
  page +=
      ".TP\n.B QT_QPA_PLATFORM\nThe window system, as \\fB\\-platform\\fR.\n"
      ".TP\n.B QT_STYLE_OVERRIDE\nThe widget style, as \\fB\\-style\\fR.\n";
  // Between .nf and .fi roff keeps the line breaks, so each example command stays on its own line.
  page += ".SH EXAMPLES\n.nf\n" + Roff(program) +
          " examples/water.dat\nwkalv \\-\\-export ethanol.mol ethanol.smi\n"
          "echo CCO | wkalv \\-\\-export \\- \\-\\-format xyz \\-\n.fi\n";
  page += ".SH \"SEE ALSO\"\n.BR " + std::string(launcher ? "wkalv" : "wkalv\\-desktop") + " (1)\n";
  return page;
}

std::string UnreadableReason(const fs::path& path) {
  // Opens the file instead of looking at its permission bits, so the system itself gives the
  // answer and, in errno, the reason.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  std::error_code ec;
  // A directory can be opened for reading, so it passes the test above and needs this one.
  if (fs::is_directory(path, ec)) return std::strerror(EISDIR);
  return {};
}

// Returns an empty string when a window may be tried. It has to be asked before the Qt application
// is made, since Qt ends the program when it cannot start a platform.
std::string NoDisplayReason(const CommandLine& line) {
  std::string platform;
  std::string display;
  // A name counts only when another argument follows it as its value, and a later one replaces an
  // earlier one.
  for (size_t i = 0; i + 1 < line.qt_arguments.size(); ++i) {
    if (line.qt_arguments[i] == "-platform") platform = line.qt_arguments[i + 1];
    if (line.qt_arguments[i] == "-display") display = line.qt_arguments[i + 1];
  }
  auto env = [](const char* name) {
    const char* v = std::getenv(name);
    return std::string(v ? v : "");
  };
  // The command line goes before the environment. With neither, both window systems are wanted and
  // either display will do.
  if (platform.empty()) platform = env("QT_QPA_PLATFORM");
  // "wayland;xcb" is a list to try in turn; "xcb:opt=1" carries options.
  bool wants_x11 = platform.empty(), wants_wayland = platform.empty();
  // For "wayland;xcb:opt=1" the pieces are "wayland" and "xcb:opt=1", and the second is cut to
  // "xcb". An empty platform gives one empty piece, which changes nothing; start then passes the
  // size and the loop ends.
  for (size_t start = 0; start <= platform.size();) {
    size_t end = platform.find(';', start);
    if (end == std::string::npos) end = platform.size();
    const std::string one = platform.substr(start, end - start);
    const std::string base = one.substr(0, one.find(':'));
    if (base == "xcb") wants_x11 = true;
    if (base.rfind("wayland", 0) == 0) wants_wayland = true;
    // Anything else (offscreen, vnc, eglfs, ...) brings its own screen.
    if (!base.empty() && base != "xcb" && base.rfind("wayland", 0) != 0) return {};
    start = end + 1;
  }
  if (display.empty()) display = env("DISPLAY");
  if (wants_x11 && !display.empty()) return {};
  if (wants_wayland && !env("WAYLAND_DISPLAY").empty()) return {};
  return Tr("CommandLine",
            "cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not set); "
            "--export and --picture work without one");
}

// The pointers returned lead into storage, so the caller must keep it alive and unchanged for as
// long as Qt uses them.
std::vector<char*> QtArguments(const char* program, const CommandLine& line,
                               std::vector<std::string>& storage) {
  storage.clear();
  storage.emplace_back(program ? program : "wkalv");
  storage.insert(storage.end(), line.qt_arguments.begin(), line.qt_arguments.end());
  std::vector<char*> argv;
  // Taken only when storage is complete, because a string added later could move the others and
  // leave the pointers dangling.
  for (std::string& s : storage) argv.push_back(s.data());
  // The null that ends an argv is part of the vector, so the argument count is its size less one.
  argv.push_back(nullptr);
  return argv;
}

std::optional<int> RunWithoutWindow(const ParsedCommandLine& parsed, std::ostream& out,
                                    std::ostream& err) {
  return RunWithoutWindow(parsed, std::cin, out, err);
}

std::optional<int> RunWithoutWindow(const ParsedCommandLine& parsed, std::istream& in,
                                    std::ostream& out, std::ostream& err) {
  // Comes before the switch, because after an error the action may be set although its file or
  // format is missing.
  if (!parsed.error.empty()) {
    err << "wkalv: "
        << Fill(Tr("CommandLine", "%1 (see wkalv --help)"), {EscapeControls(parsed.error)}) << "\n";
    return kExitUsage;
  }
  switch (parsed.line.action) {
    case CommandLine::Action::kHelp:
      out << CommandLineHelp();
      return kExitOk;
    case CommandLine::Action::kVersion:
      out << VersionText() << "\n";
      return kExitOk;
    case CommandLine::Action::kExport:
      return RunExport(parsed.line, in, out, err);
    case CommandLine::Action::kPicture:
      return RunPicture(parsed.line, err);
    case CommandLine::Action::kDescribe:
      return RunDescribe(parsed.line, in, out, err);
    case CommandLine::Action::kRun:
      // Every file is tried before the window opens, so the first unreadable one ends the start
      // with a message on the terminal.
      for (const fs::path& f : parsed.line.files)
        if (const std::string why = UnreadableReason(f); !why.empty())
          return Fail(err, Fill(Tr("CommandLine", "cannot open %1: %2"), {f.string(), why}));
      if (const std::string why = NoDisplayReason(parsed.line); !why.empty()) return Fail(err, why);
      // No exit code: the caller goes on to open the window.
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace wkalv
