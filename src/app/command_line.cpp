#include "app/command_line.h"

#include <system_error>

#include "app/shell.h"
#include "commands/picture_export.h"
#include "interchange/convert.h"
#include "interchange/molecule.h"
#include "workbench/version.h"

namespace wkalv {
namespace fs = std::filesystem;

namespace {

fs::path Absolute(const std::string& name) {
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(name), ec);
  return ec ? fs::path(name) : p;
}

const CommandLineOption* FindOption(std::string_view name) {
  for (const CommandLineOption& o : CommandLineOptions())
    if (o.name == name) return &o;
  return nullptr;
}

int RunPicture(const CommandLine& line, std::ostream& err) {
  const std::string error = RenderFileToPicture(line.files.front(), line.picture_out,
                                                line.picture_width, line.picture_height);
  if (error.empty()) return kExitOk;
  err << "wkalv: " << error << "\n";
  return kExitFailure;
}

// "1920x1080" within the limits of a picture.
std::string ParseSize(const std::string& text, int* width, int* height) {
  const std::string bad = "--size takes WIDTHxHEIGHT, such as 1920x1080, up to " +
                          std::to_string(kMaxPictureWidth) + "x" +
                          std::to_string(kMaxPictureHeight);
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return bad;
  long w = 0, h = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i == x) continue;
    if (text[i] < '0' || text[i] > '9') return bad;
    long& v = i < x ? w : h;
    v = v * 10 + (text[i] - '0');
    if (v > 100000) return bad;
  }
  if (w < 1 || h < 1 || w > kMaxPictureWidth || h > kMaxPictureHeight) return bad;
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return {};
}

int RunExport(const CommandLine& line, std::ostream& err) {
  const std::string error = ConvertFile(line.export_in, line.export_out);
  if (error.empty()) return kExitOk;
  err << "wkalv: " << error << "\n";
  return kExitFailure;
}

}  // namespace

const std::vector<CommandLineOption>& CommandLineOptions() {
  static const std::vector<CommandLineOption> options = {
      {"--help",
       {},
       "show this help and end",
       [](CommandLine& c, std::span<const std::string>) {
         c.action = CommandLine::Action::kHelp;
         return std::string();
       }},
      {"--version",
       {},
       "show the version and end",
       [](CommandLine& c, std::span<const std::string>) {
         c.action = CommandLine::Action::kVersion;
         return std::string();
       }},
      {"--workdir",
       {"DIR"},
       "keep the work files in DIR instead of the current directory",
       [](CommandLine& c, std::span<const std::string> v) {
         if (v[0].empty()) return std::string("--workdir needs a directory");
         c.work_dir = Absolute(v[0]);
         return std::string();
       }},
      {"--export",
       {"OUT", "IN"},
       "convert IN (a WKalv data file, .mol, .sdf, .pdb or .smi) to OUT, its type\n"
       "taken from the extension (.mol .sdf .xyz .pdb .cml .smi), without a window",
       [](CommandLine& c, std::span<const std::string> v) {
         if (v[0].empty() || v[1].empty()) return std::string("--export needs OUT and IN");
         if (!FormatOfPath(v[0]))
           return "cannot tell the type of '" + v[0] + "' (use .mol .sdf .xyz .pdb .cml .smi)";
         c.action = CommandLine::Action::kExport;
         c.export_out = Absolute(v[0]);
         c.export_in = Absolute(v[1]);
         return std::string();
       }},
      {"--picture",
       {"OUT"},
       "draw FILE as the window would show it (labels on, the model fitted) into\n"
       "OUT, a .png or .svg picture, without a window",
       [](CommandLine& c, std::span<const std::string> v) {
         const std::string ext = fs::path(v[0]).extension().string();
         if (ext != ".png" && ext != ".svg")
           return "cannot tell the type of '" + v[0] + "' (use .png or .svg)";
         c.action = CommandLine::Action::kPicture;
         c.picture_out = Absolute(v[0]);
         return std::string();
       }},
      {"--size",
       {"WxH"},
       "the picture's size in pixels (default 1024x768)",
       [](CommandLine& c, std::span<const std::string> v) {
         return ParseSize(v[0], &c.picture_width, &c.picture_height);
       }},
  };
  return options;
}

std::vector<std::string> ArgumentsOf(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  return args;
}

ParsedCommandLine ParseCommandLine(std::span<const std::string> args) {
  ParsedCommandLine out;
  CommandLine& line = out.line;
  bool only_files = false;
  bool stop = false;  // --help or --version: nothing after it matters
  for (size_t i = 0; i < args.size() && !stop; ++i) {
    const std::string& arg = args[i];
    if (only_files || arg.empty() || arg[0] != '-' || arg == "-") {
      line.files.push_back(Absolute(arg));
      continue;
    }
    if (arg == "--") {
      only_files = true;
      continue;
    }
    // --name=value for an option with one value.
    std::string_view name = arg;
    std::vector<std::string> values;
    const size_t eq = arg.find('=');
    if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = std::string_view(arg).substr(0, eq);
      values.push_back(arg.substr(eq + 1));
    }
    const CommandLineOption* option = FindOption(name);
    if (!option) {
      out.error = "unknown option '" + std::string(name) + "'";
      return out;
    }
    if (!values.empty() && option->values.size() != 1) {
      out.error = std::string(name) + " takes no value after '='";
      return out;
    }
    while (values.size() < option->values.size()) {
      if (++i >= args.size()) {
        out.error = std::string(name) + " needs " + std::to_string(option->values.size()) +
                    (option->values.size() == 1 ? " value" : " values");
        return out;
      }
      values.push_back(args[i]);
    }
    out.error = option->apply(line, values);
    if (!out.error.empty()) return out;
    stop =
        line.action == CommandLine::Action::kHelp || line.action == CommandLine::Action::kVersion;
  }
  if (line.action == CommandLine::Action::kPicture && line.files.size() != 1) {
    out.error = line.files.empty() ? "--picture needs the file to draw"
                                   : "--picture draws one file; '" +
                                         line.files[1].filename().string() + "' is one too many";
    return out;
  }
  if (line.action == CommandLine::Action::kExport && !line.files.empty()) {
    out.error = "--export converts one file; '" + line.files.front().filename().string() +
                "' is one too many";
  }
  return out;
}

std::string CommandLineHelp() {
  std::string text =
      "Usage: wkalv [OPTION...] [FILE...]\n"
      "Interactive molecular modelling. FILE is opened in the window (a WKalv data\n"
      "file, or a molecule as .mol, .sdf, .pdb or .smi); further files are appended.\n"
      "\nOptions:\n";
  for (const CommandLineOption& o : CommandLineOptions()) {
    std::string head = "  " + std::string(o.name);
    for (std::string_view v : o.values) head += " " + std::string(v);
    if (head.size() < 22)
      head.resize(22, ' ');
    else
      head += "\n" + std::string(22, ' ');
    std::string help(o.help);
    for (size_t p = help.find('\n'); p != std::string::npos; p = help.find('\n', p + 1))
      help.insert(p + 1, std::string(22, ' '));
    text += head + help + "\n";
  }
  text += "\nExit status: 0 when done, 1 when the work failed, 2 for wrong arguments.\n";
  return text;
}

std::string VersionText() { return kProgramTitle; }

std::optional<int> RunWithoutWindow(const ParsedCommandLine& parsed, std::ostream& out,
                                    std::ostream& err) {
  if (!parsed.error.empty()) {
    err << "wkalv: " << parsed.error << " (see wkalv --help)\n";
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
      return RunExport(parsed.line, err);
    case CommandLine::Action::kPicture:
      return RunPicture(parsed.line, err);
    case CommandLine::Action::kRun:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace wkalv
