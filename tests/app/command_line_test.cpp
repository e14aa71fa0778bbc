// The command line: the options of its table, the refusals of wrong
// arguments, and what runs without a window.
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QImage>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "interchange/formats.h"
#include "qtui/translations.h"
#include "support/disk_faults.h"
#include "support/test_support.h"
#include "ui/format.h"
#include "workbench/version.h"

namespace wkalv::test {
namespace {

namespace fs = std::filesystem;

// Takes the command line from argument strings to exit codes without opening a window. Parse gives
// a ParsedCommandLine with either an error or the settings; RunWithoutWindow acts on it, writes to
// the streams it is given and returns an exit code, or no value when a window is to open. The
// tests compare the parsed fields, the text on both streams, the code and the files left in
// temporary folders. Some tests change environment variables or the installed translation, which
// belong to the whole process and not to one test.
ParsedCommandLine Parse(std::vector<std::string> args) { return ParseCommandLine(args); }

TEST(CommandLineTest, OptionsAndFilesAreReadInto) {
  const fs::path here = fs::current_path();
  {
    // An empty line is valid and means a normal start.
    const ParsedCommandLine p = Parse({});
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.line.action, CommandLine::Action::kRun);
  }
  {
    // Files and options may be mixed. The word after --workdir is its value and does not count as
    // a file, so two files remain.
    const ParsedCommandLine p = Parse({"a.dat", "--workdir", "/tmp/w", "b.mol"});
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.line.action, CommandLine::Action::kRun);
    ASSERT_EQ(p.line.files.size(), 2u);
    EXPECT_EQ(p.line.files[0], here / "a.dat");  // relative to where it was started
    EXPECT_EQ(p.line.files[1], here / "b.mol");
    EXPECT_EQ(p.line.work_dir, fs::path("/tmp/w"));
  }
  {
    // After "--" a word is a file even when it starts with dashes. A relative work folder is
    // resolved against the current folder, as the files are.
    const ParsedCommandLine p = Parse({"--workdir=w", "--", "--odd-name.dat"});
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.line.work_dir, here / "w");
    ASSERT_EQ(p.line.files.size(), 1u);
    EXPECT_EQ(p.line.files[0], here / "--odd-name.dat");
  }
  {
    // The word after --export is the output; the remaining file becomes the input, in export_in.
    const ParsedCommandLine p = Parse({"--export", "out.sdf", "in.smi"});
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.line.action, CommandLine::Action::kExport);
    EXPECT_EQ(p.line.export_out, here / "out.sdf");
    EXPECT_EQ(p.line.export_in, here / "in.smi");
  }
  // --help and --version end the reading: what follows is not looked at.
  EXPECT_EQ(Parse({"--help", "--bogus"}).line.action, CommandLine::Action::kHelp);
  EXPECT_EQ(Parse({"--version"}).line.action, CommandLine::Action::kVersion);
}

// Every option that takes a value takes it both ways, "--opt=value" and
// "--opt value"; the short forms, "--" and Qt's options follow GNU and Qt.
TEST(CommandLineTest, OptionsFollowTheGnuConventions) {
  // A good value for each option of the table that takes one.
  const std::map<std::string_view, std::string> good = {
      {"--workdir", "w"},  {"--export", "o.xyz"},      {"--format", "xyz"}, {"--picture", "o.png"},
      {"--size", "64x48"}, {"-platform", "offscreen"}, {"--record", "2"}};
  // The loop runs over the program's own table, so a new option with a value fails here until it
  // gets an entry in the map above. Qt's options are left out, since they are only passed on and
  // are checked further down.
  for (const CommandLineOption& o : CommandLineOptions()) {
    ASSERT_LE(o.values.size(), 1u) << o.name << ": --opt=value needs one value at most";
    if (o.values.empty() || o.for_qt) continue;
    ASSERT_TRUE(good.count(o.name)) << "give " << o.name << " a value in this test";
    const std::string v = good.at(o.name);
    std::vector<std::string> tail = {"in.dat"};
    // These two options are refused on their own: --format needs --export to standard output, and
    // --record needs --export. Without the longer tail the parse would end in an error and the
    // comparison below would say nothing.
    if (o.name == "--format") tail = {"--export", "-", "in.dat"};
    if (o.name == "--record") tail = {"--export", "o.mol", "in.sdf"};
    // For --size the two lines are "--size 64x48 in.dat" and "--size=64x48 in.dat", and both must
    // parse to the same settings.
    std::vector<std::string> spaced = {std::string(o.name), v},
                             joined = {std::string(o.name) + "=" + v};
    spaced.insert(spaced.end(), tail.begin(), tail.end());
    joined.insert(joined.end(), tail.begin(), tail.end());
    const ParsedCommandLine a = Parse(spaced), b = Parse(joined);
    EXPECT_EQ(a.error, "") << o.name;
    EXPECT_EQ(b.error, "") << o.name;
    EXPECT_EQ(a.line.action, b.line.action) << o.name;
    EXPECT_EQ(a.line.work_dir, b.line.work_dir) << o.name;
    EXPECT_EQ(a.line.export_out, b.line.export_out) << o.name;
    EXPECT_EQ(a.line.export_format, b.line.export_format) << o.name;
    EXPECT_EQ(a.line.picture_out, b.line.picture_out) << o.name;
    EXPECT_EQ(a.line.picture_width, b.line.picture_width) << o.name;
  }
  EXPECT_EQ(Parse({"-h"}).line.action, CommandLine::Action::kHelp);
  EXPECT_EQ(Parse({"-v"}).line.action, CommandLine::Action::kVersion);
  {
    // The file of --export may come before or after it.
    const ParsedCommandLine p = Parse({"in.smi", "--export=out.xyz"});
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.line.export_in, fs::current_path() / "in.smi");
    EXPECT_EQ(p.line.export_out, fs::current_path() / "out.xyz");
  }
  {
    // "-" is standard input or output, a value like any other.
    const ParsedCommandLine p = Parse({"--export", "-", "--format=.sdf", "-"});
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.line.export_out, fs::path("-"));
    EXPECT_EQ(p.line.export_in, fs::path("-"));
    // The type may be given with its dot; the dot is gone from the stored name.
    EXPECT_EQ(p.line.export_format, "sdf");
  }
  {
    // Qt's options go to Qt in the form it reads, one dash and the value
    // apart; after "--" they are files.
    const ParsedCommandLine p =
        Parse({"-platform", "offscreen", "--style=Fusion", "-reverse", "a.dat", "--", "-style"});
    EXPECT_EQ(p.error, "");
    // "--style=Fusion" arrives as the two words "-style" and "Fusion", while -reverse has no value
    // and stays one word. The "-style" after "--" is missing here because it is a file.
    EXPECT_EQ(p.line.qt_arguments,
              (std::vector<std::string>{"-platform", "offscreen", "-style", "Fusion", "-reverse"}));
    ASSERT_EQ(p.line.files.size(), 2u);
    EXPECT_EQ(p.line.files[1], fs::current_path() / "-style");
    // The caller owns the storage, and it lives here as long as the argument vector built with it.
    std::vector<std::string> storage;
    const std::vector<char*> argv = QtArguments("wkalv", p.line, storage);
    // One program name, five words for Qt and the closing null pointer make seven; the files are
    // not handed to Qt.
    ASSERT_EQ(argv.size(), 7u);
    EXPECT_STREQ(argv[0], "wkalv");
    EXPECT_STREQ(argv[4], "Fusion");
    EXPECT_EQ(argv[6], nullptr);
  }
}

// The help and the manual pages are read from the table: each option is in
// both, and the page is roff that starts with its title.
TEST(CommandLineTest, HelpAndManualPagesListEveryOption) {
  const std::string help = CommandLineHelp();
  for (std::string_view program : {"wkalv", "wkalv-desktop"}) {
    const std::string page = ManualPage(program);
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix. The same form is used throughout these tests.
    EXPECT_EQ(page.rfind(".TH ", 0), 0u) << program;
    for (const CommandLineOption& o : CommandLineOptions()) {
      std::string roff;
      // In roff a literal dash is written with a backslash, so "--help" stands in the page as
      // "\-\-help" and a search for the plain name would miss it.
      for (char c : o.name) roff += c == '-' ? std::string("\\-") : std::string(1, c);
      EXPECT_NE(page.find(roff), std::string::npos) << program << " " << o.name;
      EXPECT_NE(help.find(std::string(o.name)), std::string::npos) << o.name;
      if (!o.short_name.empty()) {
        // The help shows both names together, short one first, as in "-h, --help".
        EXPECT_NE(help.find(std::string(o.short_name) + ", " + std::string(o.name)),
                  std::string::npos);
      }
    }
    // No line of the text may start a roff request by accident.
    const std::set<std::string> requests = {".TH", ".SH", ".SS", ".TP", ".PP",
                                            ".B",  ".BR", ".nf", ".fi"};
    std::istringstream lines(page);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line[0] == '.') {
        // The request is the first word of the line. A request that stands alone, such as ".TP",
        // has no space; find then returns npos and substr takes the whole line.
        EXPECT_TRUE(requests.count(line.substr(0, line.find(' ')))) << program << ": " << line;
      }
    }
  }
}

// Standard input and output: "-" for --export's file and for OUT, the type
// of what comes in told from its content.
TEST(CommandLineTest, ExportReadsStandardInputAndWritesStandardOutput) {
  struct Case {
    std::string in;
    const char* format;
    const char* starts;
  };
  // The expected starts tell the types apart. Water in SMILES names one atom, but the XYZ count is
  // 3 because the hydrogens are written too; the data file with two bonded hydrogens becomes
  // "[H][H]"; the single table row becomes one atom.
  const Case cases[] = {
      {"O water\n", "xyz", "3\n"},
      {"atomlocation(1,l(0,0,0,0.37,0,0,0,1023),1)\r\n"
       "kalveron(a(1,\"H\",o(\"1s\",1,\"\xE5\",2)))\r\n"
       "atomlocation(2,l(962,0,0,0.37,0,0,0,1023),1)\r\n"
       "kalveron(a(2,\"H\",o(\"1s\",1,\"\xE5\",1)))\r\n",
       "smi", "[H][H]"},
      {"1 1.000e-08 0.000e+00 0.000e+00 3.700e-09 1023 H 1\r\n", "xyz", "1\n"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.in);
    std::ostringstream out, err;
    EXPECT_EQ(RunWithoutWindow(Parse({"--export", "-", "--format", c.format, "-"}), in, out, err),
              kExitOk)
        << err.str();
    EXPECT_EQ(out.str().rfind(c.starts, 0), 0u) << c.in << " gave " << out.str();
  }
  // A molecule that cannot be read says so, and nothing goes to the output.
  std::istringstream in("C1CC\n");
  // The input opens ring bond 1 and never closes it, so it is not a complete SMILES string.
  std::ostringstream out, err;
  EXPECT_EQ(RunWithoutWindow(Parse({"--export", "-", "--format", "mol", "-"}), in, out, err),
            kExitFailure);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("wkalv: "), std::string::npos);
}

// Standard input or output needs a work folder in the temporary folder: when
// none can be made there, the one line names that folder and the system's reason.
TEST(CommandLineTest, StandardStreamsWithoutATemporaryFolderSayWhy) {
  // Only the first folder is made read-only. The second stays writable, so that the case which
  // exports to a file in it can fail only over the temporary folder.
  TempDir tmp, out_dir;
  ReadOnlyFolder read_only(tmp.path());
  WKALV_SKIP_UNLESS_READY(read_only);
  // Root writes through any permission, so the folder is then a read-only mount.
  const std::string reason = std::strerror(geteuid() == 0 ? EROFS : EACCES);
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // The wording follows the command: an export with "-" on either side names input or output,
  // while --describe has no output file and names the input alone.
  const Case cases[] = {
      {{"--export", "-", "--format", "xyz", "-"}, "for standard input or output"},
      {{"--export", (out_dir / "water.xyz").string(), "-"}, "for standard input or output"},
      {{"--describe", "-"}, "for standard input"},
  };
  const char* old_tmpdir = getenv("TMPDIR");
  // The value is copied before setenv runs, because setenv may invalidate what getenv returned.
  // Afterwards the old pointer serves only to tell whether the variable was set.
  const std::string kept_tmpdir = old_tmpdir ? old_tmpdir : "";
  setenv("TMPDIR", tmp.path().c_str(), 1);
  for (const Case& c : cases) {
    std::istringstream in("O water\n");
    std::ostringstream out, err;
    EXPECT_EQ(RunWithoutWindow(Parse(c.args), in, out, err), kExitFailure) << c.args[0];
    EXPECT_EQ(out.str(), "");
    // The whole text is compared, so an extra line or a second message would fail as well.
    EXPECT_EQ(err.str(), "wkalv: no temporary folder could be made in " + tmp.path().string() +
                             " " + c.says + ": " + reason + "\n");
  }
  // Unset and empty are different states of the variable, so one that was unset is removed again
  // and not set to an empty string.
  if (old_tmpdir) {
    setenv("TMPDIR", kept_tmpdir.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
}

// A window needs a display; without one the start ends with one line before
// Qt is asked. Files named for the window must be readable first.
TEST(CommandLineTest, AWindowStartNeedsADisplayAndReadableFiles) {
  // A null pointer stands for a variable that is not set; can says whether a window could open
  // with these settings.
  struct Env {
    const char* platform;
    const char* display;
    const char* wayland;
    std::vector<std::string> args;
    bool can;
  };
  // The rows cover how the choice is made. A platform needs its own kind of display, so xcb does
  // not run on a Wayland display alone. In a list such as "wayland;xcb" one usable entry is
  // enough. A -platform argument wins over the environment, what follows the colon in "xcb:nograb"
  // does not hinder the match, and -display counts like DISPLAY.
  const Env cases[] = {
      {nullptr, nullptr, nullptr, {}, false},
      {"offscreen", nullptr, nullptr, {}, true},
      {nullptr, ":0", nullptr, {}, true},
      {nullptr, nullptr, "wayland-0", {}, true},
      {"xcb", nullptr, "wayland-0", {}, false},
      {"wayland", ":0", nullptr, {}, false},
      {"wayland;xcb", ":0", nullptr, {}, true},
      {"xcb", nullptr, nullptr, {"-display", ":1"}, true},
      {nullptr, nullptr, nullptr, {"-platform", "offscreen"}, true},
      {"offscreen", ":0", nullptr, {"-platform", "xcb:nograb"}, true},
      {"offscreen", nullptr, nullptr, {"--platform=xcb"}, false},
  };
  // Each row sets or removes all three variables, so nothing of the row before it or of the
  // desktop that runs the tests takes part.
  auto put = [](const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  };
  for (const Env& e : cases) {
    put("QT_QPA_PLATFORM", e.platform);
    put("DISPLAY", e.display);
    put("WAYLAND_DISPLAY", e.wayland);
    const ParsedCommandLine p = Parse(e.args);
    ASSERT_EQ(p.error, "");
    const std::string why = NoDisplayReason(p.line);
    EXPECT_EQ(why.empty(), e.can) << (e.platform ? e.platform : "-") << " " << why;
    std::ostringstream out, err;
    const std::optional<int> code = RunWithoutWindow(p, out, err);
    // A missing code means that the start goes on to the window. It must be missing exactly when a
    // display was found, so this agrees with NoDisplayReason above.
    EXPECT_EQ(code.has_value(), !e.can);
    if (!e.can) {
      EXPECT_EQ(*code, kExitFailure);
      const std::string said = err.str();
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
  }
  // With the offscreen platform the display check passes, which leaves the unreadable file as the
  // only reason to stop.
  put("QT_QPA_PLATFORM", "offscreen");
  std::ostringstream out, err;
  EXPECT_EQ(RunWithoutWindow(Parse({"/nonexistent/model.dat"}), out, err), kExitFailure);
  EXPECT_EQ(err.str(), "wkalv: cannot open /nonexistent/model.dat: No such file or directory\n");
}

TEST(CommandLineTest, WrongArgumentsSayWhatIsWrongInOneLine) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--workdir"}, "--workdir needs DIR"},
      {{"--export", "out.mol"}, "--export needs the file"},
      {{"--export", "out.doc", "in.mol"}, "out.doc"},
      {{"--export", "o.mol", "i.mol", "extra.mol"}, "extra.mol"},
      {{"--version=2"}, "takes no value"},
      {{"-reverse=1"}, "takes no value"},
      {{"--workdir="}, "needs a directory"},
      {{"-platform"}, "-platform needs NAME"},
      // One dash is for the short options and Qt's; ours are long.
      {{"-workdir", "w"}, "unknown option '-workdir'"},
      {{"--export", "-", "in.mol"}, "--format"},
      {{"--export", "o.mol", "--format", "xyz", "in.mol"}, "--format is for --export -"},
      {{"--format=doc"}, "not 'doc'"},
      {{"--format", "xyz", "a.dat"}, "goes with --export"},
      {{"--picture", "o.png", "-"}, "not standard input"},
      {{"-"}, "not standard input"},
  };
  // Each case is checked twice: the parse names the mistake, and running the same result prints
  // one line on the error output, leaves the normal output empty and returns the usage code. A
  // mistake therefore stops the program before it does any work.
  for (const Case& c : cases) {
    const ParsedCommandLine p = Parse(c.args);
    EXPECT_NE(p.error.find(c.says), std::string::npos) << c.args[0] << ": " << p.error;
    std::ostringstream out, err;
    EXPECT_EQ(RunWithoutWindow(p, out, err), kExitUsage);
    EXPECT_EQ(out.str(), "");
    const std::string e = err.str();
    EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
  }
}

TEST(CommandLineTest, HelpVersionAndExportRunWithoutAWindow) {
  std::ostringstream out, err;
  EXPECT_EQ(RunWithoutWindow(Parse({"--version"}), out, err), kExitOk);
  EXPECT_EQ(out.str(), std::string(kProgramTitle) + "\n");
  // The stream is shared by the runs, so the version text is emptied out before the help is
  // collected.
  out.str("");
  EXPECT_EQ(RunWithoutWindow(Parse({"--help"}), out, err), kExitOk);
  for (const CommandLineOption& o : CommandLineOptions())
    EXPECT_NE(out.str().find(std::string(o.name)), std::string::npos) << o.name;
  // Without arguments there is nothing to do here: no code comes back, and the caller opens the
  // window.
  EXPECT_FALSE(RunWithoutWindow(Parse({}), out, err).has_value());
  EXPECT_EQ(err.str(), "");

  TempDir dir;
  WriteFile(dir / "water.smi", "O water\n");
  const std::string in = (dir / "water.smi").string();
  EXPECT_EQ(RunWithoutWindow(Parse({"--export", (dir / "water.xyz").string(), in}), out, err),
            kExitOk)
      << err.str();
  EXPECT_EQ(ReadFile(dir / "water.xyz").substr(0, 2), "3\n");
  // Nothing of a program's work files is touched where the conversion runs.
  EXPECT_FALSE(fs::exists(dir / "WKALV1.TMP"));
  // The current folder may hold a work file of another run. Its presence alone proves nothing, so
  // it counts against the conversion only when it is newer than the output.
  EXPECT_FALSE(fs::exists(fs::current_path() / "WKALV1.TMP") &&
               fs::last_write_time(fs::current_path() / "WKALV1.TMP") >
                   fs::last_write_time(dir / "water.xyz"));

  // One of our own data files converts as well.
  WriteFile(dir / "h2.dat",
            "atomlocation(1,l(0,0,0,0.37,0,0,0,1023),1)\r\n"
            "kalveron(a(1,\"H\",o(\"1s\",1,\"\xE5\",2)))\r\n"
            "atomlocation(2,l(962,0,0,0.37,0,0,0,1023),1)\r\n"
            "kalveron(a(2,\"H\",o(\"1s\",1,\"\xE5\",1)))\r\n");
  EXPECT_EQ(
      RunWithoutWindow(Parse({"--export", (dir / "h2.mol").string(), (dir / "h2.dat").string()}),
                       out, err),
      kExitOk);
  // This is the bond line of a MOL file in columns of three: atom 1, atom 2, bond order 1. It
  // shows that the bond came across, not only the two atoms.
  EXPECT_NE(ReadFile(dir / "h2.mol").find("  1  2  1"), std::string::npos);

  struct Failure {
    std::string in;
    const char* says;
  };
  WriteFile(dir / "bad.smi", "C1CC\n");
  WriteFile(dir / "empty.dat", "");
  for (const Failure& f : {Failure{(dir / "missing.mol").string(), "No such file or directory"},
                           Failure{dir.path().string(), "Is a directory"},
                           Failure{(dir / "bad.smi").string(), "bad.smi"},
                           Failure{(dir / "empty.dat").string(), "no atoms"}}) {
    // Each failure gets a stream of its own, so that the count below sees the lines of one run.
    std::ostringstream e;
    EXPECT_EQ(RunWithoutWindow(Parse({"--export", (dir / "out.mol").string(), f.in}), out, e),
              kExitFailure);
    const std::string said = e.str();
    EXPECT_NE(said.find(f.says), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
  // All four failures named this output, and none of them may leave a file behind, not even an
  // empty one.
  EXPECT_FALSE(fs::exists(dir / "out.mol"));
}

TEST(CommandLineTest, DescribePrintsFormulaMassBondsAndAngles) {
  TempDir dir;
  std::ostringstream out, err;
  // Water from a flat SDF file: the lengths and the angle are the file's, and
  // those the XYZ export writes for the same file.
  WriteFile(dir / "water.sdf", kFlatWaterSdf);
  const std::string sdf = (dir / "water.sdf").string();
  ASSERT_EQ(RunWithoutWindow(Parse({"--describe", sdf}), out, err), kExitOk) << err.str();
  EXPECT_EQ(err.str(), "");
  ASSERT_EQ(RunWithoutWindow(Parse({"--export", (dir / "w.xyz").string(), sdf}), out, err),
            kExitOk);
  std::istringstream xyz(ReadFile(dir / "w.xyz"));
  std::string line, symbol;
  // An XYZ file starts with the atom count and a title line; both are skipped before the
  // coordinates are read.
  std::getline(xyz, line);
  std::getline(xyz, line);
  double p[3][3];
  for (auto& a : p) xyz >> symbol >> a[0] >> a[1] >> a[2];
  const auto length = [&](int i, int j) {
    return std::hypot(p[i][0] - p[j][0], p[i][1] - p[j][1], p[i][2] - p[j][2]);
  };
  // The angle at the oxygen, row 0: the dot product of the vectors to the two hydrogens, divided
  // by the product of their lengths, gives the cosine, and the factor 180 / pi turns radians into
  // degrees.
  const double angle = std::acos(((p[1][0] - p[0][0]) * (p[2][0] - p[0][0]) +
                                  (p[1][1] - p[0][1]) * (p[2][1] - p[0][1]) +
                                  (p[1][2] - p[0][2]) * (p[2][2] - p[0][2])) /
                                 (length(0, 1) * length(0, 2))) *
                       180 / std::numbers::pi;
  const std::string text = out.str();
  EXPECT_EQ(text.rfind("Formula: H2O\nAtoms: 3\nMass: 18.01", 0), 0u) << text;
  // The expected text is built from the exported coordinates, so the two commands must agree. The
  // fixed numbers further down also catch an error that both would share.
  EXPECT_NE(text.find(Format("Bond O1-H2 %.3f Å\n", length(0, 1))), std::string::npos) << text;
  EXPECT_NE(text.find(Format("Bond O1-H3 %.3f Å\n", length(0, 2))), std::string::npos) << text;
  EXPECT_NE(text.find(Format("Angle H2-O1-H3 %.1f°\n", angle)), std::string::npos) << text;
  // The hydrogens are not bonded to each other, and a pair that is merely near must not be listed.
  EXPECT_EQ(text.find("Bond H2-H3"), std::string::npos) << text;
  EXPECT_NE(text.find("Bond O1-H2 0.980 Å\nBond O1-H3 0.980 Å\nAngle H2-O1-H3 104.5°\n"),
            std::string::npos)
      << text;

  // Our own files, in Hill order; every bond once.
  out.str("");
  ASSERT_EQ(
      RunWithoutWindow(
          Parse({"--describe", (fs::path(WKALV_EXAMPLES_DIR) / "ethane.dat").string()}), out, err),
      kExitOk);
  const std::string ethane = out.str();
  EXPECT_EQ(ethane.rfind("Formula: C2H6\nAtoms: 8\n", 0), 0u) << ethane;
  // Counting the letter is enough because no other capital B occurs in this output. Ethane has one
  // C-C and six C-H bonds, seven in all; a bond listed from both of its ends would give more.
  EXPECT_EQ(std::count(ethane.begin(), ethane.end(), 'B'), 7) << ethane;  // "Bond" lines
  EXPECT_NE(ethane.find("Bond C1-C2 1.399 Å\n"), std::string::npos) << ethane;

  // Exit codes as --export's.
  std::ostringstream e;
  EXPECT_EQ(RunWithoutWindow(Parse({"--describe", (dir / "gone.dat").string()}), out, e),
            kExitFailure);
  EXPECT_NE(e.str().find("gone.dat"), std::string::npos) << e.str();
  // No file and two files are both mistakes in the call, unlike the missing file above, which is a
  // failure of the run.
  EXPECT_EQ(RunWithoutWindow(Parse({"--describe"}), out, e), kExitUsage);
  EXPECT_EQ(RunWithoutWindow(Parse({"--describe", "a.dat", "b.dat"}), out, e), kExitUsage);
}

// Every type Import reads is read by --describe as well: ethane written out
// in each type the program writes, and ethanol in the one it only reads.
TEST(CommandLineTest, DescribeReadsEveryTypeImportReads) {
  TempDir dir;
  const std::string ethane = (fs::path(WKALV_EXAMPLES_DIR) / "ethane.dat").string();
  // Counts the types really tried, so that a table without readable types cannot pass by doing
  // nothing.
  int read = 0;
  for (const MoleculeFormatRow& row : MoleculeFormats()) {
    if (!row.read) continue;
    SCOPED_TRACE(row.name);
    std::ostringstream out, err;
    fs::path file = dir / ("ethane" + row.extensions.front());
    const char* expected = "Formula: C2H6\nAtoms: 8\n";
    int bonds = 7;
    // A type that can be written is tested on a file the program has just exported, so a fault in
    // either direction shows up here. A new type that is only read stops at the assertion in the
    // other branch until a sample file is chosen for it.
    if (row.write) {
      ASSERT_EQ(RunWithoutWindow(Parse({"--export", file.string(), ethane}), out, err), kExitOk)
          << err.str();
    } else {
      ASSERT_EQ(row.format, MoleculeFormat::kMol2) << "a type read only wants a file here";
      file = fs::path(WKALV_TEST_DATA) / "../interchange/fuzz/corpus/ethanol.mol2";
      expected = "Formula: C2H6O\nAtoms: 9\n";
      // Both molecules are without rings and have one bond fewer than atoms: ethanol 9 and 8,
      // ethane 8 and 7.
      bonds = 8;
    }
    out.str("");
    ASSERT_EQ(RunWithoutWindow(Parse({"--describe", file.string()}), out, err), kExitOk)
        << err.str();
    const std::string text = out.str();
    EXPECT_EQ(text.rfind(expected, 0), 0u) << text;
    size_t lines = 0;
    // The newline in the search text makes sure that only lines beginning with the word are
    // counted.
    for (size_t at = text.find("\nBond "); at != std::string::npos;
         at = text.find("\nBond ", at + 1))
      ++lines;
    EXPECT_EQ(lines, static_cast<size_t>(bonds)) << text;
    ++read;
  }
  EXPECT_GT(read, 0);
}

// A script tells "converted" (0) from "converted with losses" (3, each loss
// on a line of its own) and from "failed" (1); --record picks one molecule.
TEST(CommandLineTest, ExportSaysWhatItLostWithAnExitCodeOfItsOwn) {
  TempDir dir;
  WriteFile(dir / "two.smi", "CCO ethanol\nO water\n");
  WriteFile(dir / "xef6.smi", "F[Xe](F)(F)(F)(F)F\n");  // six bonds and a lone pair: no entry
  const std::string out_mol = (dir / "out.mol").string();
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* says;  // on the error output; empty for nothing
  };
  // A file with two records converts without complaint when no record is named. Asking for the
  // third of two is a failure of the run, but --record without --export is a mistake in the call,
  // so the two get different codes.
  const Case cases[] = {
      {{"--export", out_mol, (dir / "two.smi").string()}, kExitOk, ""},
      {{"--export", out_mol, "--record", "2", (dir / "two.smi").string()}, kExitOk, ""},
      {{"--export", out_mol, "--record", "3", (dir / "two.smi").string()},
       kExitFailure,
       "holds 2 records"},
      {{"--export", out_mol, (dir / "xef6.smi").string()}, kExitLosses, "Xe 2 lost its 6 bonds"},
      {{"--record", "2", (dir / "two.smi").string()}, kExitUsage, "--record goes with --export"},
  };
  for (const Case& c : cases) {
    // The trace names the file and, in the longer rows, the record number, which is argument 3;
    // the shorter rows show their first argument instead.
    SCOPED_TRACE(c.args.back() + " " + c.args[c.args.size() > 3 ? 3 : 0]);
    std::ostringstream out, err;
    EXPECT_EQ(RunWithoutWindow(ParseCommandLine(c.args), out, err), c.code);
    if (*c.says == 0) {
      EXPECT_EQ(err.str(), "");
    } else {
      EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
      // Every line is the program's own.
      std::istringstream lines(err.str());
      for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.rfind("wkalv: ", 0), 0u);
    }
  }
  // The second record alone: water's three atoms.
  std::ostringstream out, err;
  // The last export above left xenon fluoride in the output file, so the second record is
  // converted once more before the file is read. Its counts line then starts with 3 atoms and 2
  // bonds.
  const std::vector<std::string> second = {"--export", out_mol, "--record", "2",
                                           (dir / "two.smi").string()};
  ASSERT_EQ(RunWithoutWindow(ParseCommandLine(second), out, err), kExitOk);
  EXPECT_NE(ReadFile(dir / "out.mol").find("  3  2  0"), std::string::npos)
      << ReadFile(dir / "out.mol");
  // --help names the code.
  EXPECT_NE(CommandLineHelp().find("3 when"), std::string::npos);
}

TEST(CommandLineTest, PictureDrawsTheFileWithoutAWindow) {
  {
    // The size is accepted before --picture as well as after it, so the check that they belong
    // together cannot depend on the order.
    const ParsedCommandLine p = Parse({"--size", "640x480", "--picture", "o.png", "in.dat"});
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.line.action, CommandLine::Action::kPicture);
    EXPECT_EQ(p.line.picture_width, 640);
    EXPECT_EQ(p.line.picture_height, 480);
    EXPECT_EQ(p.line.picture_out, fs::current_path() / "o.png");
  }
  // The largest picture is allowed, one pixel more on either side is not.
  {
    const ParsedCommandLine p = Parse({"--size", "7680x4320", "--picture", "o.png", "in.dat"});
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.line.picture_width, 7680);
    EXPECT_EQ(p.line.picture_height, 4320);
    EXPECT_NE(Parse({"--size", "7680x4321", "--picture", "o.png", "in.dat"}).error, "");
    EXPECT_NE(Parse({"--size", "7681x4320", "--picture", "o.png", "in.dat"}).error, "");
  }
  // A size that is zero or has the wrong separator is answered with the expected form, one that is
  // too large with the limit.
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } const wrong[] = {
      {{"--picture", "o.jpg", "in.dat"}, "use .png or .svg"},
      {{"--picture", "o.png"}, "needs the file"},
      {{"--picture", "o.png", "a.dat", "b.dat"}, "one too many"},
      {{"--picture", "o.png", "--size", "0x10", "a.dat"}, "WIDTHxHEIGHT"},
      {{"--picture", "o.png", "--size", "7681x10", "a.dat"}, "7680x4320"},
      {{"--picture", "o.png", "--size", "640*480", "a.dat"}, "WIDTHxHEIGHT"},
  };
  for (const Case& c : wrong) {
    const ParsedCommandLine p = Parse(c.args);
    EXPECT_NE(p.error.find(c.says), std::string::npos) << p.error;
  }

  TempDir dir;
  WriteFile(dir / "h2.dat",
            "atomlocation(1,l(0,0,0,0.37,0,0,0,1023),1)\r\n"
            "kalveron(a(1,\"H\",o(\"1s\",1,\"\xE5\",2)))\r\n"
            "atomlocation(2,l(962,0,0,0.37,0,0,0,1023),1)\r\n"
            "kalveron(a(2,\"H\",o(\"1s\",1,\"\xE5\",1)))\r\n");
  std::ostringstream out, err;
  const std::string png = (dir / "h2.png").string();
  ASSERT_EQ(
      RunWithoutWindow(Parse({"--picture", png, "--size", "320x200", (dir / "h2.dat").string()}),
                       out, err),
      kExitOk)
      << err.str();
  // The picture is read back from disk, so a file that is missing or not a valid PNG shows up as a
  // null image.
  const QImage picture(QString::fromStdString(png));
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(320, 200));
  // The model is fitted: the middle of the picture is on the molecule.
  EXPECT_NE(picture.pixel(160, 100) & 0xFFFFFF, 0xFFFFFFu);
  // Drawing leaves no work file next to the model it was given.
  EXPECT_FALSE(fs::exists(dir / "WKALV1.TMP"));

  std::ostringstream e;
  EXPECT_EQ(RunWithoutWindow(Parse({"--picture", png, (dir / "gone.dat").string()}), out, e),
            kExitFailure);
  const std::string said = e.str();
  // The message names the file that is missing, not the picture, which still exists from the run
  // above.
  EXPECT_NE(said.find("gone.dat"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// Under a German desktop the command line speaks German, as main() loads the
// translation before it reads the line (no application exists yet), while
// what --describe prints for scripts and the manual pages stay English.
TEST(CommandLineTest, AGermanDesktopGetsGermanWordsButTheSameDescriptions) {
  const fs::path examples(WKALV_EXAMPLES_DIR);
  struct Run {
    int code;
    std::string out, err;
  };
  // The exit code is taken without asking whether there is one, so this helper is only for lines
  // that end without a window. Standard input is empty.
  auto run = [](std::vector<std::string> args) {
    std::istringstream in;
    std::ostringstream out, err;
    const int code = *RunWithoutWindow(Parse(std::move(args)), in, out, err);
    return Run{code, out.str(), err.str()};
  };
  const TempDir dir;
  const std::vector<std::vector<std::string>> described = {
      {"--describe", (examples / "water.dat").string()},
      {"--describe", (examples / "nacl_cell.dat").string()},
  };
  // The English texts have to be collected before the translation is installed, since they are
  // what the German runs are compared with.
  std::vector<Run> english;
  for (const auto& args : described) english.push_back(run(args));
  const std::string english_help = CommandLineHelp();
  const std::string manual = ManualPage("wkalv");

  // The destructor takes the translation out again on each way out of the test, also when an
  // assertion below returns early. Otherwise later tests in this process would get German
  // messages.
  struct English {
    ~English() { RemoveTranslations(); }
  } back_to_english;
  ASSERT_EQ(InstallTranslations(QLocale(QLocale::German, QLocale::Germany)), "de");
  for (size_t i = 0; i < described.size(); ++i) {
    SCOPED_TRACE(described[i].back());
    const Run german = run(described[i]);
    EXPECT_EQ(german.code, kExitOk) << german.err;
    // The description is compared as a whole, so a translated word or a decimal comma would both
    // fail.
    EXPECT_EQ(german.out, english[i].out);
  }
  // The crystal example is there for its cell line, and this makes sure that the comparison above
  // really covered one.
  EXPECT_NE(english[1].out.find("Cell: "), std::string::npos) << english[1].out;
  EXPECT_EQ(ManualPage("wkalv"), manual);

  // Every line of the help but the options' names is German.
  const std::string help = CommandLineHelp();
  EXPECT_EQ(help.rfind("Aufruf: wkalv [OPTION...] [FILE...]\n", 0), 0u) << help;
  std::istringstream lines(english_help);
  for (std::string line; std::getline(lines, line);) {
    const size_t words = line.find_first_not_of(' ', line[2] == '-' ? line.find("  ", 2) : 0);
    // A line with no text after the option's name has nothing to compare. Texts shorter than 12
    // characters are passed over too, as so short a piece may well stand in the German help by
    // chance.
    if (words == std::string::npos || line.size() - words < 12) continue;
    EXPECT_EQ(help.find(line.substr(words)), std::string::npos) << "still English: " << line;
  }
  // Refusals and failures too, with their names put in.
  const struct {
    std::vector<std::string> args;
    int code;
    std::string starts;
  } refused[] = {
      {{"--bogus"}, kExitUsage, "wkalv: unbekannte Option „--bogus“ (siehe wkalv --help)\n"},
      {{"--export", "a.xyz"}, kExitUsage, "wkalv: --export braucht die umzuwandelnde Datei"},
      {{"--size", "0x0"}, kExitUsage, "wkalv: --size erwartet BREITExHÖHE"},
      {{"--export", (dir.path() / "out.xyz").string(), (dir.path() / "gone.dat").string()},
       kExitFailure,
       "wkalv: " + (dir.path() / "gone.dat").string() + " lässt sich nicht öffnen: "},
      {{"--export", (dir.path() / "no" / "out.xyz").string(), (examples / "water.dat").string()},
       kExitFailure,
       "wkalv: out.xyz ließ sich im Ordner " + (dir.path() / "no").string() + " nicht schreiben: "},
  };
  // Only the start of each message is compared. Where it ends in the system's own reason, that
  // part is left open, but the file and folder names before it must be filled in.
  for (const auto& r : refused) {
    SCOPED_TRACE(r.args.front());
    const Run german = run(r.args);
    EXPECT_EQ(german.code, r.code);
    EXPECT_EQ(german.err.rfind(r.starts, 0), 0u) << german.err;
  }
}

}  // namespace
}  // namespace wkalv::test
