// Input that would hold the program up and outputs that cannot be written:
// a model file far larger than any model is refused by its size on every way
// in, before a byte of it is read; a conversion or picture that cannot be
// written says truly what failed (the output's folder, the input, the
// temporary folder, the file-size limit) with the path and the system's
// reason, leaves the old output as it was, and replaces a read-only output
// only when told to.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "dispatch_fixture.h"
#include "persistence/data_file.h"
#include "storage/text_stream.h"
#include "support/disk_faults.h"

namespace wkalv::test {
namespace {

namespace fs = std::filesystem;

// A gigabyte of zeros, made at once: the file system keeps no blocks for it.
void MakeHugeFile(const fs::path& path) {
  // O_TRUNC matters when the path already holds a file: the old bytes go first, so what ftruncate
  // then adds reads as zeros from the first byte on.
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  // 2^30 is 1,073,741,824 bytes. In units of 10^9 bytes that rounds to 1.1, the figure the tests
  // look for in the messages.
  ASSERT_EQ(ftruncate(fd, off_t{1} << 30), 0);
  ::close(fd);
}

// A model of two H atoms, each an atomlocation line followed by its kalveron line, ending in CR
// LF. As a char array its sizeof counts the closing NUL, so it is one more than the length of the
// text; the size sum in the test below relies on that.
constexpr char kTwoHydrogens[] =
    "atomlocation(1,l(0,0,0,0.37,0,0,0,1023),1)\r\n"
    "kalveron(a(1,\"H\",o(\"1s\",1,\"\xE5\",2)))\r\n"
    "atomlocation(2,l(962,0,0,0.37,0,0,0,1023),1)\r\n"
    "kalveron(a(2,\"H\",o(\"1s\",1,\"\xE5\",1)))\r\n";

// Looks only at the entries directly in `dir`, not in folders below it, and returns those named
// like temporary files. An empty result means a run cleaned up after itself.
std::vector<fs::path> Leftovers(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    // With position 0, rfind can match only at the start of the name, so this is a prefix test.
    if (name.rfind(kTempPrefix, 0) == 0 || name.rfind("wkalv-", 0) == 0) out.push_back(e.path());
  }
  return out;
}

class HugeModelFileTest : public DispatchTest {};

// Each way in must give exactly one message. All but Recent Files must also leave the work file
// and the number of atoms as they were.
TEST_F(HugeModelFileTest, IsRefusedByItsSizeOnEveryWayIn) {
  const fs::path small = dir / "small.dat";
  const fs::path huge = dir / "huge.dat";
  // `take` runs later, inside the loop, and captures by reference, so it meets the huge file made
  // for that round.
  struct Way {
    const char* name;
    std::function<void()> take;
  };
  const Way ways[] = {
      {"File > Open", [&] { OpenFile(huge.string()); }},
      {"File > Open/Append", [&] { OpenFile(huge.string(), kCmdOpenAppend); }},
      {"the command line", [&] { commands.dispatcher().OpenNamed(huge); }},
      {"appended from the command line", [&] { commands.dispatcher().AppendNamed(huge); }},
      {"a drop", [&] { commands.dispatcher().OpenFiles(Window::kMain, {huge}); }},
      {"Recent Files",
       [&] {
         // The entry was a small model when it was opened.
         WriteFile(small, kTwoHydrogens);
         // Opening the small model puts its path first among the recent files. The messages are
         // then cleared so that only the refusal is counted, and the same path is regrown to a
         // gigabyte before the entry is chosen.
         OpenFile(small.string());
         ui.messages.clear();
         MakeHugeFile(small);
         Send(kCmdRecentFirst);
       }},
  };
  // A saved model, so that no way in asks about unsaved changes first.
  AddAtoms({6});
  SaveAs((dir / "base.dat").string());
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    MakeHugeFile(huge);
    ui.messages.clear();
    // Taken before the way in runs, to show afterwards that the refusal touched neither the work
    // file nor the model.
    const std::string work = WorkFile();
    const int atoms = model.AtomCount();
    way.take();
    // An ASSERT, because the next line reads element 0 and needs it to exist.
    ASSERT_EQ(MessageTexts().size(), 1u) << testing::PrintToString(MessageTexts());
    const std::string said = MessageTexts()[0];
    EXPECT_NE(said.find(" is 1.1 GB, larger than any model WKalv can hold"), std::string::npos)
        << said;
    // Recent Files is left out because its own first step opens the small model after the
    // snapshot, which changes the model before the refusal comes.
    if (std::string(way.name) != "Recent Files") {
      EXPECT_EQ(WorkFile(), work);
      EXPECT_EQ(model.AtomCount(), atoms);
    }
  }
  // One byte under the limit is read as a model file would be.
  ui.messages.clear();
  // With L characters of model text, sizeof is L + 1, so the padding is kMaxModelFileBytes - L - 1
  // spaces and the whole file is kMaxModelFileBytes - 1 bytes. The padding is blanks, so the two
  // atoms are still all there is to read.
  WriteFile(huge,
            std::string(kTwoHydrogens) + std::string(kMaxModelFileBytes - 1, ' ')
                                             .substr(0, kMaxModelFileBytes - sizeof kTwoHydrogens));
  ASSERT_LE(fs::file_size(huge), kMaxModelFileBytes);
  EXPECT_TRUE(commands.dispatcher().OpenNamed(huge));
  EXPECT_EQ(model.AtomCount(), 2);
}

// ---------------------------------------------------------- command line --

struct LineRun {
  int code;
  std::string said;  // standard error
};

// Runs a command line inside the test process, so limits and environment variables set by a test
// apply to it. Standard output is collected but not returned. When RunWithoutWindow gives no exit
// code, -1 stands in for it.
LineRun RunLine(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int code = RunWithoutWindow(ParseCommandLine(args), out, err).value_or(-1);
  return {code, err.str()};
}

// The conversion and the picture, one OUT onto another IN.
struct Command {
  const char* name;
  const char* extension;
  // Builds the whole argument list, with OUT before IN. A test can append further options to the
  // result, as the read-only test does with --force.
  std::function<std::vector<std::string>(const fs::path& out, const fs::path& in)> args;
};
const Command kCommands[] = {
    {"--export", ".mol",
     [](const fs::path& out, const fs::path& in) {
       return std::vector<std::string>{"--export", out.string(), in.string()};
     }},
    {"--picture", ".png",
     [](const fs::path& out, const fs::path& in) {
       return std::vector<std::string>{"--picture", out.string(), "--size", "64x48", in.string()};
     }},
};

// The first run must refuse and keep the old bytes; the second differs only by --force at the end
// and must replace them.
TEST(CommandLineOutputTest, AReadOnlyOutIsReplacedOnlyWithForce) {
  for (const Command& c : kCommands) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteFile(dir / "h2.dat", kTwoHydrogens);
    const fs::path out = dir / (std::string("out") + c.extension);
    WriteFile(out, "keep me");
    chmod(out.c_str(), 0444);
    const LineRun refused = RunLine(c.args(out, dir / "h2.dat"));
    EXPECT_EQ(refused.code, kExitFailure);
    // Compared whole, final newline included, so any further output on standard error fails the
    // test too.
    EXPECT_EQ(refused.said, "wkalv: " + out.string() +
                                " is read-only; it was not replaced (add --force to replace it)\n");
    EXPECT_EQ(ReadFile(out), "keep me");

    std::vector<std::string> forced = c.args(out, dir / "h2.dat");
    forced.push_back("--force");
    const LineRun replaced = RunLine(forced);
    EXPECT_EQ(replaced.code, kExitOk) << replaced.said;
    EXPECT_NE(ReadFile(out), "keep me");
    // It stays read-only, as it was.
    EXPECT_EQ(fs::status(out).permissions() & fs::perms::all, fs::perms(0444));
  }
}

// Each fault once, for both commands: the one line names what failed. In
// the texts, "@" stands for OUT's extension.
TEST(CommandLineOutputTest, EachFailureSaysWhatReallyFailed) {
  // A non-empty string is the reason the private mounts cannot be had, and the test is then
  // skipped with that reason.
  if (const std::string why = EnterPrivateMounts(); !why.empty()) GTEST_SKIP() << why;
  using Held = std::vector<std::shared_ptr<void>>;
  // `says` lists texts that must all appear in the message; `never_says` lists those that would
  // blame the wrong thing, such as the input when the output's disk is full.
  struct Fault {
    const char* name;
    // Sets the fault up in `dir` and returns OUT; what must live as long as
    // the fault goes into `held`.
    std::function<fs::path(const TempDir& dir, const std::string& ext, Held& held)> make;
    std::vector<std::string> says;
    std::vector<std::string> never_says;
  };
  // Makes the set-up for both full-disk cases. The flag is captured by value because the inner
  // lambda outlives this call.
  const auto full_disk_with = [](bool old_there) {
    return [old_there](const TempDir& dir, const std::string& ext, Held& held) {
      fs::create_directory(dir / "out");
      auto disk = std::make_shared<TinyDisk>(dir / "out", 256);
      // The old output has to be written before the disk is filled, while there is still room for
      // it.
      if (old_there) WriteFile(dir / "out" / ("old" + ext), "the old output");
      disk->Fill(0);
      held.push_back(disk);
      return dir / "out" / ((old_there ? "old" : "new") + ext);
    };
  };
  const Fault faults[] = {
      {"a full disk under OUT, OUT there",
       full_disk_with(true),
       {"Could not write old@ in the folder ", "/out: No space left on device.",
        "The old@ that was there is unchanged."},
       {"Cannot read", "temporary"}},
      {"a full disk under OUT, no OUT yet",
       full_disk_with(false),
       {"Could not write new@ in the folder ", "No space left on device. Nothing was written."},
       {"that was there", "Cannot read"}},
      {"a read-only folder of OUT",
       [](const TempDir& dir, const std::string& ext, Held& held) {
         fs::create_directory(dir / "out");
         // Written before the folder turns read-only, for the same reason of order.
         WriteFile(dir / "out" / ("old" + ext), "the old output");
         held.push_back(std::make_shared<ReadOnlyFolder>(dir / "out"));
         return dir / "out" / ("old" + ext);
       },
       {"Could not write old@ in the folder ", "Read-only file system.",
        "The old@ that was there is unchanged."},
       {"Cannot read"}},
      {"OUT is a folder",
       [](const TempDir& dir, const std::string& ext, Held&) {
         // OUT itself is a directory here, so the loop below finds no regular file and skips the
         // comparison of old and new content.
         fs::create_directory(dir / ("out" + ext));
         return dir / ("out" + ext);
       },
       {"Could not write out@ in the folder ",
        ": it is a folder, not a file. Nothing was written."},
       {"full", "read-only", "that was there"}},
      {"a full temporary folder",
       [](const TempDir& dir, const std::string& ext, Held& held) {
         fs::create_directory(dir / "tmp");
         auto disk = std::make_shared<TinyDisk>(dir / "tmp", 64);
         disk->Fill(0);
         held.push_back(disk);
         // Only the temporary folder is full; OUT lies in `dir`, outside it. The variable holds
         // for the whole process until the loop unsets it.
         setenv("TMPDIR", (dir / "tmp").c_str(), 1);
         WriteFile(dir / ("old" + ext), "the old output");
         return dir / ("old" + ext);
       },
       {"in the temporary folder ", "/tmp", "No space left on device."},
       {"Cannot read", "Could not write old"}},
      {"the file-size limit",
       [](const TempDir& dir, const std::string& ext, Held& held) {
         WriteFile(dir / ("old" + ext), "the old output");
         // The limit comes last, after the 14 characters of the old output are written, and lasts
         // as long as `held` keeps it.
         held.push_back(std::make_shared<FileSizeLimit>(100));
         return dir / ("old" + ext);
       },
       {"the file-size limit of this session was reached"},
       {"Cannot read"}},
  };
  for (const Command& c : kCommands) {
    for (const Fault& f : faults) {
      SCOPED_TRACE(std::string(c.name) + ", " + f.name);
      TempDir dir;
      WriteFile(dir / "h2.dat", kTwoHydrogens);
      // Declared after `dir`, so it is destroyed first if the round ends early. A shared_ptr<void>
      // still destroys the object by its real type, which lets different kinds of fault share one
      // vector.
      Held held;
      const fs::path out = f.make(dir, c.extension, held);
      const bool was_file = fs::is_regular_file(out);
      const std::string before = was_file ? ReadFile(out) : "";
      const LineRun run = RunLine(c.args(out, dir / "h2.dat"));
      if (was_file) {
        EXPECT_EQ(ReadFile(out), before);
      }
      // The old content and the leftovers are checked while the fault is still in place; it is
      // lifted only afterwards.
      EXPECT_TRUE(Leftovers(out.parent_path()).empty());
      held.clear();
      // Otherwise the next round would look for temporary files in a folder that goes away with
      // this round's `dir`.
      unsetenv("TMPDIR");
      EXPECT_EQ(run.code, kExitFailure);
      EXPECT_EQ(std::count(run.said.begin(), run.said.end(), '\n'), 1) << run.said;
      for (std::string s : f.says) {
        // The text is a copy, so the table keeps its "@" for the other command: "Could not write
        // old@" becomes "Could not write old.mol" for --export and "Could not write old.png" for
        // --picture.
        if (const size_t at = s.find('@'); at != std::string::npos) s.replace(at, 1, c.extension);
        EXPECT_NE(run.said.find(s), std::string::npos) << s << "\n" << run.said;
      }
      // These are searched for as they stand, without putting in an extension.
      for (const std::string& s : f.never_says)
        EXPECT_EQ(run.said.find(s), std::string::npos) << s << "\n" << run.said;
    }
  }
}

TEST(CommandLineOutputTest, NamesAndTextFromFilesReachTheTerminalEscaped) {
  TempDir dir;
  // The name holds an ESC and a BEL byte, and the content starts with an ESC, so both the name and
  // the text of the file could carry control bytes into the message.
  const fs::path in = dir / "evil\x1b]0;owned\x07.dat";
  WriteFile(in, "\x1b[2J not a model");
  for (const Command& c : kCommands) {
    SCOPED_TRACE(c.name);
    const LineRun run =
        RunLine(c.args(dir / (std::string("o") + c.extension), dir / "gone\x1b[31m.dat"));
    EXPECT_EQ(run.code, kExitFailure);
    EXPECT_EQ(run.said.find('\x1b'), std::string::npos) << run.said;
    // One ESC byte must come out as the four characters \x1B, with capital hex digits, while the
    // printable rest of the name stays as it is.
    EXPECT_NE(run.said.find("gone\\x1B[31m.dat: No such file or directory"), std::string::npos)
        << run.said;
    // This input exists but is no model, so the failure comes from its content, not from a missing
    // file as above.
    const LineRun bad = RunLine(c.args(dir / (std::string("o") + c.extension), in));
    EXPECT_EQ(bad.code, kExitFailure);
    EXPECT_EQ(bad.said.find('\x1b'), std::string::npos) << bad.said;
    EXPECT_EQ(bad.said.find('\x07'), std::string::npos) << bad.said;
    EXPECT_NE(bad.said.find("evil\\x1B]0;owned\\x07.dat"), std::string::npos) << bad.said;
  }
  // A wrong argument is echoed escaped as well.
  const LineRun wrong = RunLine({"--\x1b[5mblink"});
  // A bad argument ends with the usage code, not with the failure code of a run that was
  // understood but could not be done.
  EXPECT_EQ(wrong.code, kExitUsage);
  EXPECT_NE(wrong.said.find("'--\\x1B[5mblink'"), std::string::npos) << wrong.said;
}

TEST(CommandLineOutputTest, AHugeModelFileIsRefusedAtOnceWithItsSize) {
  TempDir dir;
  // Made once for both commands, since it serves only as their input.
  MakeHugeFile(dir / "huge.dat");
  for (const Command& c : kCommands) {
    SCOPED_TRACE(c.name);
    const LineRun run = RunLine(c.args(dir / (std::string("o") + c.extension), dir / "huge.dat"));
    EXPECT_EQ(run.code, kExitFailure);
    EXPECT_NE(run.said.find("huge.dat is 1.1 GB, larger than any model"), std::string::npos)
        << run.said;
  }
}

}  // namespace
}  // namespace wkalv::test
