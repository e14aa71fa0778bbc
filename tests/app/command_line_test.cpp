// The command line: the options of its table, the refusals of wrong
// arguments, and what runs without a window.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "workbench/version.h"

namespace wkalv::test {
namespace {

namespace fs = std::filesystem;

ParsedCommandLine Parse(std::vector<std::string> args) { return ParseCommandLine(args); }

TEST(CommandLineTest, OptionsAndFilesAreReadInto) {
  const fs::path here = fs::current_path();
  {
    const ParsedCommandLine p = Parse({});
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.line.action, CommandLine::Action::kRun);
  }
  {
    const ParsedCommandLine p = Parse({"a.dat", "--workdir", "/tmp/w", "b.mol"});
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.line.action, CommandLine::Action::kRun);
    ASSERT_EQ(p.line.files.size(), 2u);
    EXPECT_EQ(p.line.files[0], here / "a.dat");  // relative to where it was started
    EXPECT_EQ(p.line.files[1], here / "b.mol");
    EXPECT_EQ(p.line.work_dir, fs::path("/tmp/w"));
  }
  {
    const ParsedCommandLine p = Parse({"--workdir=w", "--", "--odd-name.dat"});
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.line.work_dir, here / "w");
    ASSERT_EQ(p.line.files.size(), 1u);
    EXPECT_EQ(p.line.files[0], here / "--odd-name.dat");
  }
  {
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

TEST(CommandLineTest, WrongArgumentsSayWhatIsWrongInOneLine) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--workdir"}, "--workdir needs 1 value"},
      {{"--export", "out.mol"}, "--export needs 2 values"},
      {{"--export", "out.doc", "in.mol"}, "out.doc"},
      {{"--export", "o.mol", "i.mol", "extra.mol"}, "extra.mol"},
      {{"--version=2"}, "takes no value"},
      {{"--workdir="}, "needs a directory"},
  };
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
  out.str("");
  EXPECT_EQ(RunWithoutWindow(Parse({"--help"}), out, err), kExitOk);
  for (const CommandLineOption& o : CommandLineOptions())
    EXPECT_NE(out.str().find(std::string(o.name)), std::string::npos) << o.name;
  EXPECT_FALSE(RunWithoutWindow(Parse({"a.dat"}), out, err).has_value());
  EXPECT_EQ(err.str(), "");

  TempDir dir;
  WriteFile(dir / "water.smi", "O water\n");
  const std::string in = (dir / "water.smi").string();
  EXPECT_EQ(RunWithoutWindow(Parse({"--export", (dir / "water.xyz").string(), in}), out, err),
            kExitOk);
  EXPECT_EQ(ReadFile(dir / "water.xyz").substr(0, 2), "3\n");
  // Nothing of a program's work files is touched where the conversion runs.
  EXPECT_FALSE(fs::exists(dir / "WKALV1.TMP"));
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
  EXPECT_NE(ReadFile(dir / "h2.mol").find("  1  2  1"), std::string::npos);

  struct Failure {
    std::string in;
    const char* says;
  };
  WriteFile(dir / "bad.smi", "C1CC\n");
  WriteFile(dir / "empty.dat", "");
  for (const Failure& f : {Failure{(dir / "missing.mol").string(), "missing.mol"},
                           Failure{(dir / "bad.smi").string(), "bad.smi"},
                           Failure{(dir / "empty.dat").string(), "no atoms"}}) {
    std::ostringstream e;
    EXPECT_EQ(RunWithoutWindow(Parse({"--export", (dir / "out.mol").string(), f.in}), out, e),
              kExitFailure);
    const std::string said = e.str();
    EXPECT_NE(said.find(f.says), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
  EXPECT_FALSE(fs::exists(dir / "out.mol"));
}

TEST(CommandLineTest, PictureDrawsTheFileWithoutAWindow) {
  {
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
  const QImage picture(QString::fromStdString(png));
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(320, 200));
  // The model is fitted: the middle of the picture is on the molecule.
  EXPECT_NE(picture.pixel(160, 100) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_FALSE(fs::exists(dir / "WKALV1.TMP"));

  std::ostringstream e;
  EXPECT_EQ(RunWithoutWindow(Parse({"--picture", png, (dir / "gone.dat").string()}), out, e),
            kExitFailure);
  const std::string said = e.str();
  EXPECT_NE(said.find("gone.dat"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

}  // namespace
}  // namespace wkalv::test
