// The work files: the current/other selector, copies, Undo, Backup and
// Restore, Append, the rewriting passes, atom deletion and the reaction log.
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <functional>
#include <string>

#include "persistence/persistence_fixture.h"
#include "persistence/terms.h"

namespace wkalv::test {
namespace {

namespace fs = std::filesystem;

// State byte these tests put into a term for a bonded orbital, followed by a partner number. A
// free orbital has "no" and partner 0 instead.
const std::string kMark = "\xE5";

// File coordinates are 1.3 times the model's at the view size the fixture sets: x 1300 loads as
// pos_x 1000, -650 as -500, and a pos_x of 2300 is written back as 2990.
std::string Location(int atom, int x, int group) {
  return "atomlocation(" + std::to_string(atom) + ",l(" + std::to_string(x) +
         ",0,0,0.37,0,0,0,1023)," + std::to_string(group) + ")";
}

// The head is a parameter because AppendFile writes its terms with "Kalveron", while the rewriting
// passes and OrbitalTerm use the lower-case form. Comparisons are byte for byte, so the case
// matters.
std::string Term(int atom, const std::string& symbol, const std::string& orbital, int electrons,
                 const std::string& state, int partner, const std::string& head = "kalveron") {
  return head + "(a(" + std::to_string(atom) + ",\"" + symbol + "\",o(\"" + orbital + "\"," +
         std::to_string(electrons) + ",\"" + state + "\"," + std::to_string(partner) + ")))";
}

const std::string kTwoHydrogens = CrLf({Location(1, 1300, 1), Term(1, "H", "1s", 1, "no", 0),
                                        Location(2, -650, 1), Term(2, "H", "1s", 1, "no", 0)});

class WorkFilesTest : public PersistenceTest {
 protected:
  // As the program starts: the second work file becomes current.
  void StartUp() { EXPECT_TRUE(file.ResetWorkFiles()); }
};

TEST_F(WorkFilesTest, SelectorAndTextSourceNameTheFiles) {
  EXPECT_EQ(file.CurrentWorkFile(), "WKALV1.TMP");
  EXPECT_EQ(file.OtherWorkFile(), "WKALV2.TMP");
  file.SwapWorkFiles();
  EXPECT_EQ(file.CurrentWorkFile(), "WKALV2.TMP");
  EXPECT_EQ(file.OtherWorkFile(), "WKALV1.TMP");
  EXPECT_EQ(file.TextSourceFile(), "KALV.COM");
  // Source 0 stands for the work file, here WKALV2.TMP because of the swap above, and no longer
  // for the reaction log.
  file.SetTextSource(0);
  EXPECT_EQ(file.TextSourceFile(), "WKALV2.TMP");
  EXPECT_EQ(file.TextSourcePath(), dir / "WKALV2.TMP");
}

// ResetWorkFiles swaps first and then empties the file that has become current. The previous run's
// text in WKALV1.TMP therefore survives as the other file, which is what a later Undo needs.
TEST_F(WorkFilesTest, StartUpEmptiesTheNewCurrentFileAndTheLogButKeepsTheOthers) {
  WriteFile(dir / "WKALV1.TMP", kTwoHydrogens);
  WriteFile(dir / "WKALV2.TMP", "old\r\n");
  WriteFile(dir / "WKALV3.TMP", "backup\r\n");
  WriteFile(dir / "KALV.COM", "H + H -> H2\r\n");
  WriteFile(dir / "WKALV.TXT", "spare\r\n");
  StartUp();
  EXPECT_EQ(file.CurrentWorkFile(), "WKALV2.TMP");
  EXPECT_EQ(ReadFile(dir / "WKALV2.TMP"), "");
  EXPECT_EQ(ReadFile(dir / "WKALV1.TMP"), kTwoHydrogens);
  EXPECT_EQ(ReadFile(dir / "WKALV3.TMP"), "backup\r\n");
  EXPECT_EQ(ReadFile(dir / "KALV.COM"), "");
  EXPECT_EQ(ReadFile(dir / "WKALV.TXT"), "");
  EXPECT_EQ(file.log_lines(), 0);
}

TEST_F(WorkFilesTest, UndoAfterStartUpBringsBackThePreviousRun) {
  WriteFile(dir / "WKALV1.TMP", kTwoHydrogens);
  StartUp();
  Reload();
  EXPECT_EQ(model.AtomCount(), 0);

  ASSERT_EQ(file.Undo(), 1);
  // Undo leaves the same bytes in both work files, so this swap only changes which name is
  // current. The tests do it because the Undo command does, and Reload then reads the restored
  // text.
  file.SwapWorkFiles();
  Reload();
  EXPECT_EQ(model.AtomCount(), 2);
  EXPECT_EQ(ReadFile(dir / "WKALV1.TMP"), ReadFile(dir / "WKALV2.TMP"));

  // A second Undo finds both files alike and shows the same model.
  ASSERT_EQ(file.Undo(), 1);
  file.SwapWorkFiles();
  Reload();
  EXPECT_EQ(model.AtomCount(), 2);
  // The second hydrogen was stored at x = -650, and -650 / 1.3 = -500.
  EXPECT_EQ(model.Atom(2).pos_x, -500);
}

TEST_F(WorkFilesTest, UndoGoesBackOnePassAndEmptiesTheLog) {
  StartUp();
  LoadWork(kTwoHydrogens);
  // Each target gives atom, orbital name, new state and electron count; the partner written into
  // one term is the atom of the other target. Here the term of atom 1 gets partner 2 and that of
  // atom 2 gets partner 1.
  file.RewriteOrbitals({1, "s", kMark, 1}, {2, "s", kMark, 1});
  Reload();
  EXPECT_EQ(file.LogReaction("H + H -> H2 + 436kJ/mol"), 1);
  EXPECT_EQ(model.BondPartner(1, 0), 2);

  ASSERT_EQ(file.Undo(), 1);
  file.SwapWorkFiles();
  Reload();
  EXPECT_EQ(model.BondPartner(1, 0), 0);
  EXPECT_EQ(WorkText(), kTwoHydrogens);
  EXPECT_EQ(ReadFile(dir / "KALV.COM"), "");
  EXPECT_EQ(file.log_lines(), 0);
}

// Two passes use up both files: the first writes WKALV1.TMP, the second reads that and overwrites
// WKALV2.TMP, where the loaded text was. The state between the passes is then the one in the other
// file.
TEST_F(WorkFilesTest, UndoAfterTwoPassesBringsBackTheStateBetweenThem) {
  StartUp();
  LoadWork(kTwoHydrogens);
  file.RewriteOrbitals({1, "s", kMark, 1}, {2, "s", kMark, 1});
  const std::string between = WorkText();
  // The second target names just the partner whose bonds are to be freed; its other fields keep
  // their defaults.
  file.RewriteOrbitals({1, "any", "no", 1}, {.atom = 2});
  Reload();
  EXPECT_EQ(model.BondPartner(1, 0), 0);

  ASSERT_EQ(file.Undo(), 1);
  file.SwapWorkFiles();
  Reload();
  EXPECT_EQ(WorkText(), between);
  EXPECT_EQ(model.BondPartner(1, 0), 2);
  EXPECT_EQ(model.BondPartner(2, 0), 1);
}

TEST_F(WorkFilesTest, ClearFollowedByUndoBringsTheClearedModelBack) {
  StartUp();
  LoadWork(kTwoHydrogens);
  model.ClearModel();
  // Clearing the table alone leaves the file as it was. The reset makes the other file current and
  // empties it, so the cleared model's text stays behind for Undo.
  EXPECT_TRUE(file.ResetWorkFiles());
  Reload();
  EXPECT_EQ(model.AtomCount(), 0);
  ASSERT_EQ(file.Undo(), 1);
  file.SwapWorkFiles();
  Reload();
  EXPECT_EQ(model.AtomCount(), 2);
}

// Bytes within a line pass through unchanged, but a bare LF becomes CR LF. An existing CR LF is
// not doubled, a last line without an end gets none, and lines of 300 and 600 characters come out
// uncut.
TEST_F(WorkFilesTest, CopyKeepsEveryByteAndALastLineWithoutLineEnd) {
  struct Case {
    std::string source;
    std::string copy;
  };
  const Case cases[] = {
      {"a\nb", "a\r\nb"},
      {"a\r\nb\r\n", "a\r\nb\r\n"},
      {"\xE5\x01\xFF\n", "\xE5\x01\xFF\r\n"},
      {"no line end at all", "no line end at all"},
      {"", ""},
      {std::string(300, 'q') + "\n" + std::string(600, 'r'),
       std::string(300, 'q') + "\r\n" + std::string(600, 'r')},
  };
  for (const Case& c : cases) {
    WriteFile(dir / "src.dat", c.source);
    // The destination comes first and is a name inside the work directory; the source is a full
    // path.
    ASSERT_EQ(file.CopyTextFile("dst.dat", dir / "src.dat"), 1);
    EXPECT_EQ(ReadFile(dir / "dst.dat"), c.copy);
  }
}

// The copy adds no line end to the last line, so the loader has to accept atom 2 from a line that
// stops at the end of the file.
TEST_F(WorkFilesTest, OpenKeepsALastLocationLineWithoutLineEnd) {
  WriteFile(dir / "user.dat",
            "atomlocation(1,l(1300,0,0,0.37,0,0,0,1023),1)\r\n"
            "atomlocation(2,l(-650,0,0,0.37,0,0,0,1023),1)");
  ASSERT_EQ(file.LoadFromFile(dir / "user.dat"), 1);
  Reload();
  EXPECT_EQ(model.AtomCount(), 2);
}

TEST_F(WorkFilesTest, EveryCopyEmptiesTheReactionLog) {
  EXPECT_EQ(file.LogReaction("H + H -> H2"), 1);
  WriteFile(dir / "WKALV.TXT", "x");
  WriteFile(dir / "user.dat", kTwoHydrogens);
  ASSERT_EQ(file.LoadFromFile(dir / "user.dat"), 1);
  EXPECT_EQ(ReadFile(dir / "KALV.COM"), "");
  EXPECT_EQ(ReadFile(dir / "WKALV.TXT"), "");
  EXPECT_EQ(file.log_lines(), 0);
}

TEST_F(WorkFilesTest, CopyFromAMissingFileFailsAndKeepsTheWorkFile) {
  SetWork(kTwoHydrogens);
  // A failed open must return before the work file is touched, and must still put the cursor back
  // to the arrow.
  EXPECT_EQ(file.LoadFromFile(dir / "missing.dat"), 0);
  EXPECT_EQ(ui.cursor, CursorKind::kArrow);
  EXPECT_EQ(WorkText(), kTwoHydrogens);
}

// Source and destination are the same file here. A copy that emptied its destination before
// reading would lose the model.
TEST_F(WorkFilesTest, OpeningTheCurrentWorkFileItselfKeepsIt) {
  SetWork(kTwoHydrogens);
  EXPECT_EQ(file.LoadFromFile(Work()), 1);
  EXPECT_EQ(WorkText(), kTwoHydrogens);
}

// Saving copies the current work file and does not look at the table. A caller that wants moved
// atoms in the saved file has to refresh first.
TEST_F(WorkFilesTest, SaveWritesTheWorkFileAsItIs) {
  LoadWork(kTwoHydrogens);
  model.Atom(1).pos_x = 42;  // moved since the last refresh: not saved
  ASSERT_EQ(file.SaveToFile(dir / "saved.dat"), 1);
  EXPECT_EQ(ReadFile(dir / "saved.dat"), kTwoHydrogens);
  // A relative name is taken from the work directory, not from the directory the process runs in.
  ASSERT_EQ(file.SaveToFile("relative.dat"), 1);
  EXPECT_EQ(ReadFile(dir / "relative.dat"), kTwoHydrogens);
}

TEST_F(WorkFilesTest, FailedSaveReportsFailureAndKeepsTheOldFile) {
  WriteFile(dir / "saved.dat", "precious\r\n");
  // Three different failures follow: no work file to read, a target directory that does not exist,
  // and a target name held by a directory. Each must return 0 and leave what was at the target
  // alone.
  fs::remove(Work());
  EXPECT_EQ(file.SaveToFile(dir / "saved.dat"), 0);
  EXPECT_EQ(ReadFile(dir / "saved.dat"), "precious\r\n");

  SetWork(kTwoHydrogens);
  EXPECT_EQ(file.SaveToFile(dir / "no-such-dir" / "saved.dat"), 0);
  fs::create_directory(dir / "folder.dat");
  EXPECT_EQ(file.SaveToFile(dir / "folder.dat"), 0);
  EXPECT_TRUE(fs::is_directory(dir / "folder.dat"));

  // No temporary file is left behind.
  for (const auto& e : fs::directory_iterator(dir.path())) {
    EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
  }
}

TEST_F(WorkFilesTest, SaveReplacesTheFileButKeepsItsPermissions) {
  SetWork(kTwoHydrogens);
  WriteFile(dir / "saved.dat", "old\r\n");
  // The mode differs from what a newly created file would normally get, so a save that puts a new
  // file in place without carrying the mode over fails here.
  fs::permissions(dir / "saved.dat",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_EQ(file.SaveToFile(dir / "saved.dat"), 1);
  EXPECT_EQ(ReadFile(dir / "saved.dat"), kTwoHydrogens);
  // perms::all covers just the read, write and execute bits, so set-id and sticky bits do not
  // enter the comparison.
  EXPECT_EQ(fs::status(dir / "saved.dat").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(WorkFilesTest, SaveThroughALinkReplacesTheFileItNames) {
  SetWork(kTwoHydrogens);
  WriteFile(dir / "target.dat", "old\r\n");
  fs::create_symlink(dir / "target.dat", dir / "link.dat");
  ASSERT_EQ(file.SaveToFile(dir / "link.dat"), 1);
  EXPECT_TRUE(fs::is_symlink(dir / "link.dat"));
  EXPECT_EQ(ReadFile(dir / "target.dat"), kTwoHydrogens);
}

TEST_F(WorkFilesTest, BackupRefreshesAndRestoreBringsItBack) {
  StartUp();
  LoadWork(kTwoHydrogens);
  model.Atom(1).pos_x = 2300;  // moved in memory only
  ASSERT_EQ(file.Backup(), 1);
  EXPECT_EQ(model.Atom(1).pos_x, 2300);
  const std::string backup = ReadFile(dir / "WKALV3.TMP");
  // Unlike SaveToFile, Backup writes the table's positions out before copying: 2300 * 1.3 = 2990.
  EXPECT_NE(backup.find(Location(1, 2990, 1)), std::string::npos);

  LoadWork("");
  ASSERT_EQ(file.Restore(), 1);
  Reload();
  EXPECT_EQ(WorkText(), backup);
  EXPECT_EQ(model.AtomCount(), 2);
  EXPECT_EQ(model.Atom(1).pos_x, 2300);
}

TEST_F(WorkFilesTest, RestoreWithoutBackupTouchesNothing) {
  StartUp();
  LoadWork(kTwoHydrogens);
  // A successful copy empties the log, so the line logged here shows that a Restore with no backup
  // file stops before that step.
  EXPECT_EQ(file.LogReaction("kept"), 1);
  EXPECT_EQ(file.Restore(), 0);
  EXPECT_EQ(WorkText(), kTwoHydrogens);
  EXPECT_EQ(ReadFile(dir / "KALV.COM"), "kept\r\n");
  EXPECT_EQ(file.log_lines(), 1);
}

// Appended atoms are shifted by the last used number, 5, and groups by 3, one past the model's
// group 2; group 1000 does not raise that. So atom 3 in group 4 becomes atom 8 in group 7. Partner
// numbers shift with the atoms, but a partner of 0 stays 0.
TEST_F(WorkFilesTest, AppendNumbersNewAtomsBehindTheModelInANewGroup) {
  std::string model_file;
  const int groups[] = {0, 1, 2, 2, 1000, 1};
  // The first entry of groups is a filler, as atoms count from 1. Atoms 1 to 5 get groups 1, 2, 2,
  // 1000 and 1.
  for (int i = 1; i <= 5; ++i) model_file += Location(i, i * 130, groups[i]) + "\r\n";
  StartUp();
  LoadWork(model_file);
  ASSERT_EQ(model.next_atom(), 6);

  WriteFile(
      dir / "more.dat",
      CrLf({"comment lines are not copied", Location(1, 0, 0), Term(1, "H", "1s", 1, kMark, 2),
            "KALVERON(A(2,\"H\",o(\"1s\",1,\"\xE5\",1)))", "3 1e-09 0 0 3.8e-09 9 He 4",
            Term(3, "He", "1s", 2, "no", 0), Location(512, 0, 0)}));
  file.AppendFile(dir / "more.dat");
  // In the table at once, before any reload.
  EXPECT_EQ(model.next_atom(), 9);
  EXPECT_EQ(model.Atom(6).group, 3);
  EXPECT_EQ(model.Atom(8).group, 7);
  EXPECT_EQ(Symbol(8), "He");

  const std::string work = WorkText();
  // Cutting at the old length works because an append leaves the text before it unchanged and only
  // adds behind it.
  const std::string appended = work.substr(model_file.size());
  EXPECT_EQ(appended, CrLf({"atomlocation(6,l(0,0,0,0.37,0,0,0,1023),3)",
                            "Kalveron(a(6,\"H\",o(\"1s\",1,\"\xE5\",7)))",
                            "Kalveron(a(7,\"H\",o(\"1s\",1,\"\xE5\",6)))",
                            "8 1.000e-09 0.000e+00 0.000e+00 3.800e-09 9 He 7",
                            "Kalveron(a(8,\"He\",o(\"1s\",2,\"no\",0)))"}));

  Reload();
  EXPECT_EQ(model.BondPartner(6, 0), 7);
  EXPECT_EQ(model.BondPartner(7, 0), 6);
  EXPECT_EQ(Symbol(6), "H");
  EXPECT_EQ(model.Atom(5).group, 1);
}

// Number 511 is the last the table takes. The first appended atom gets it; the second would be
// 512, so it is left out and one message is shown.
TEST_F(WorkFilesTest, AppendBeyondTheTableShowsTheMessageAndWritesNoLocation) {
  LoadWork("510 0 0 0 3.8e-09 5 H 1\r\n");
  ASSERT_EQ(model.next_atom(), 511);
  const std::string before = WorkText();
  WriteFile(dir / "more.dat", CrLf({"1 0 0 0 3.8e-09 5 C 0", "2 0 0 0 3.8e-09 5 C 0"}));
  file.AppendFile(dir / "more.dat");
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(WorkText(), before + "511 0.000e+00 0.000e+00 0.000e+00 3.800e-09 5 C 1\r\n");
}

// The message counts atoms, not lines: the short line for 0 and the location for -1 make two, and
// the orbital term of atom 0 adds nothing. The partner -2 is written unshifted, since adding the
// offset 2 would make it 0, and it loads as no bond.
TEST_F(WorkFilesTest, AppendLeavesTheModelsAtomsAloneForNumbersOutsideTheTable) {
  LoadWork(kTwoHydrogens);
  const std::string before = WorkText();
  // Atom numbers 0 and -1 are refused as in Open; shifted by the offset of 2
  // they would replace atoms 2 and 1 of the model.
  WriteFile(dir / "more.dat",
            CrLf({"0 0 0 0 3.8e-09 5 X 0", "atomlocation(-1,l(0,0,0,0.37,0,0,0,1),0)",
                  Term(0, "X", "1s", 1, "no", 0), "1 0 0 0 3.8e-09 5 He 0",
                  Term(1, "He", "1s", 2, kMark, -2)}));
  file.AppendFile(dir / "more.dat");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Maximum Number of Atoms exceeded: 2 atoms were left out.");
  EXPECT_EQ(WorkText(), before + CrLf({"3 0.000e+00 0.000e+00 0.000e+00 3.800e-09 5 He 2",
                                       Term(3, "He", "1s", 2, kMark, -2, "Kalveron")}));
  Reload();
  EXPECT_EQ(model.AtomCount(), 3);
  EXPECT_EQ(model.Atom(2).pos_x, -500);
  EXPECT_EQ(Symbol(2), "H");
  EXPECT_EQ(model.BondPartner(3, 0), 0);
}

// Each pass starts from the same loaded text, with atoms 0 and 600 outside the table. Loading
// shows one message for both; after the pass neither may be in the file, so the reload shows none.
TEST_F(WorkFilesTest, EveryPassLeavesOutAtomsNumberedOutsideTheTable) {
  // A short atom 0 kept by a pass would come back without its symbol (the
  // table has no record 0 to take it from) and be refused again at each load.
  const std::string outside =
      CrLf({"0 1.000e-09 0 0 3.8e-09 5 He 1", Term(0, "He", "1s", 2, "no", 0),
            "atomlocation(600,l(0,0,0,0.37,0,0,0,1),1)", Term(600, "He", "1s", 2, "no", 0)});
  const struct {
    const char* name;
    std::function<void()> pass;
  } passes[] = {
      {"refresh", [this] { file.Refresh(); }},
      {"bond rewrite",
       [this] {
         file.RewriteOrbitals({1, "s", kMark, 1}, {2, "s", kMark, 1});
       }},
      {"deletion", [this] { file.DeleteAtom(2); }},
      {"stored positions",
       [this] {
         // StorePositions leaves the file alone when no atom has moved, so a move is needed for it
         // to write at all.
         model.Atom(1).pos_x = 2300;
         file.StorePositions();
       }},
  };
  for (const auto& p : passes) {
    SCOPED_TRACE(p.name);
    StartUp();
    LoadWork(kTwoHydrogens + outside);
    ASSERT_EQ(ui.messages.size(), 1u);
    // The list collects messages across loads. Without clearing it, the check after the reload and
    // the count in the next round would see this load's message.
    ui.messages.clear();
    p.pass();
    const std::string text = WorkText();
    // The atoms in range are plain "H", so "He" can come only from the two refused ones.
    EXPECT_EQ(text.find("He"), std::string::npos) << text;
    EXPECT_EQ(text.find("(600"), std::string::npos) << text;
    Reload();
    EXPECT_TRUE(ui.messages.empty());
  }
}

// Files of this process may not grow beyond `bytes` while it lives, so that a
// write fails after its file opened, as on a full disk.
class FileSizeLimit {
 public:
  // Exceeding the limit raises SIGXFSZ, which by default ends the process. Ignoring it first makes
  // the write fail with an error instead. Only the soft limit is lowered, because an ordinary
  // process could not raise a lowered hard limit again.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit goes back before the handler does; the other way round, a write in between could
  // still end the process.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, old_handler_);
  }
  // A copy would restore the limit and handler a second time, possibly while another object still
  // relies on them.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*old_handler_)(int) = SIG_DFL;
};

TEST_F(WorkFilesTest, AnAppendThatCannotBeWrittenWhollyLeavesTheWorkFileAsItWas) {
  StartUp();
  LoadWork(kTwoHydrogens);
  const std::string before = WorkText();
  std::string more;
  for (int i = 1; i <= 200; ++i) more += Location(i, 0, 0) + "\r\n";
  WriteFile(dir / "more.dat", more);
  {
    // The 300 spare bytes hold six whole lines of 44 bytes and part of a seventh, out of 200
    // lines. The write therefore fails midway, and the lines that did fit must be taken back too.
    const FileSizeLimit limit(before.size() + 300);
    file.AppendFile(dir / "more.dat");
  }
  EXPECT_EQ(WorkText(), before);
}

TEST_F(WorkFilesTest, ASaveThatCannotBeWrittenWhollyKeepsTheFileThatWasThere) {
  StartUp();
  std::string big = kTwoHydrogens;
  for (int i = 3; i <= 200; ++i) big += Location(i, 0, 0) + "\r\n";
  LoadWork(big);
  WriteFile(dir / "saved.dat", "the user's earlier save\r\n");
  // The result is kept outside the block so that the checks run after the limit is lifted. It
  // covers the whole process, so a test report written to a file could be cut short as well.
  int result = -1;
  {
    const FileSizeLimit limit(1000);
    result = file.SaveToFile(dir / "saved.dat");
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadFile(dir / "saved.dat"), "the user's earlier save\r\n");
}

// A pass writes the table's positions along with the new states, hence 2990 for the atom moved to
// 2300. The comment line is carried over, the empty line is not.
TEST_F(WorkFilesTest, BondRewriteMarksBothOrbitalsAndSwaps) {
  StartUp();
  LoadWork(kTwoHydrogens + "a comment\r\n\r\n");
  model.Atom(2).pos_x = 2300;
  file.RewriteOrbitals({1, "s", kMark, 1}, {2, "s", kMark, 1});
  EXPECT_EQ(file.CurrentWorkFile(), "WKALV1.TMP");
  EXPECT_EQ(WorkText(), CrLf({Location(1, 1300, 1), Term(1, "H", "1s", 1, kMark, 2),
                              Location(2, 2990, 1), Term(2, "H", "1s", 1, kMark, 1), "a comment"}));
  // The version before the pass stays in the other file.
  EXPECT_EQ(ReadFile(Other()), kTwoHydrogens + "a comment\r\n\r\n");
}

TEST_F(WorkFilesTest, RewriteMatchesTheLobeNameFromItsFirstShellLetter) {
  struct Case {
    std::string orbital;
    std::string name;
    bool rewritten;
  };
  // The name is compared with the part of the orbital from its first shell letter on: "2sp3'" is
  // matched by "sp3'", while "1s" gives "s" and so is not matched by "1s". Orbitals without a
  // shell letter, such as "+ion1'" and "_", are compared whole.
  const Case cases[] = {
      {"2sp3'", "sp3'", true},    {"2sp3'", "sp3`", false}, {"2p(x)", "p(x)", true},
      {"+ion1'", "+ion1'", true}, {"1s", "1s", false},      {"xyz", "", false},
      {"3d(a)", "d(a)", true},    {"_", "_", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orbital + " / " + c.name);
    LoadWork(CrLf({Location(1, 0, 0), Term(1, "C", c.orbital, 1, "no", 0)}));
    file.RewriteOrbitals({1, c.name, kMark, 2}, {});
    const std::string expected =
        c.rewritten ? Term(1, "C", c.orbital, 2, kMark, 0) : Term(1, "C", c.orbital, 1, "no", 0);
    EXPECT_EQ(WorkText(), CrLf({Location(1, 0, 0), expected}));
  }
}

TEST_F(WorkFilesTest, RewriteWithAnyFreesEveryOrbitalBondedToThePartner) {
  LoadWork(CrLf({Location(1, 0, 0), Location(2, 1300, 0), Location(3, 2600, 0),
                 Term(1, "C", "2sp2'", 1, kMark, 2), Term(1, "C", "2p(z)", 1, kMark, 2),
                 Term(1, "C", "2sp2`", 1, kMark, 3), Term(2, "C", "2sp2'", 1, kMark, 1)}));
  // One call frees the orbitals of the first target's atom, so the bond needs a second call with
  // the atoms exchanged. The term of atom 1 bonded to atom 3 must keep its state.
  file.RewriteOrbitals({1, "any", "no", 1}, {.atom = 2});
  file.RewriteOrbitals({2, "any", "no", 1}, {.atom = 1});
  EXPECT_EQ(WorkText(),
            CrLf({Location(1, 0, 0), Location(2, 1300, 0), Location(3, 2600, 0),
                  Term(1, "C", "2sp2'", 1, "no", 0), Term(1, "C", "2p(z)", 1, "no", 0),
                  Term(1, "C", "2sp2`", 1, kMark, 3), Term(2, "C", "2sp2'", 1, "no", 0)}));
}

// The symbol in the file is replaced by the table's on rewriting, so a changed element reaches the
// file with the next pass.
TEST_F(WorkFilesTest, RewriteTakesTheSymbolFromTheTable) {
  LoadWork(CrLf({Location(1, 0, 0), Term(1, "N", "2s", 2, "no", 0)}));
  model.SetSymbol(1, "P");
  file.RewriteOrbitals({1, "s", "no", 1}, {});
  EXPECT_EQ(WorkText(), CrLf({Location(1, 0, 0), Term(1, "P", "2s", 1, "no", 0)}));
}

TEST_F(WorkFilesTest, RefreshKeepsShortLinesShort) {
  LoadWork(CrLf({"1 1.0e-08 0 0 3.8e-09 5 H 1", Term(1, "H", "1s", 1, "no", 0)}));
  // In short lines one model unit is 1e-11, so a pos_y of 50 is written as 5.000e-10. The x of
  // 1.0e-08 loads as 999 units, not 1000, and comes back as 9.990e-09.
  model.Atom(1).pos_y = 50;
  file.Refresh();
  EXPECT_EQ(WorkText(), CrLf({"1 9.990e-09 5.000e-10 0.000e+00 3.800e-09 5 H 1",
                              Term(1, "H", "1s", 1, "no", 0)}));
}

TEST_F(WorkFilesTest, FilledPassDropsEmptyOrbitalsFromTheModel) {
  StartUp();
  LoadWork(
      CrLf({Location(1, 0, 0), Term(1, "C", "2s", 2, "no", 0), Term(1, "C", "2p(x)", 0, "no", 0),
            Term(1, "C", "2p(y)", -1, "no", 0), Term(1, "C", "2p(z)", 1, "no", 0)}));
  // The name "filled" with atom 0 selects a pass over the whole file that drops terms with zero or
  // fewer electrons. It has to come before the save, which copies the file as it stands.
  file.RewriteOrbitals({0, "filled", "", 0}, {});
  ASSERT_EQ(file.SaveToFile(dir / "saved.dat"), 1);
  const std::string expected =
      CrLf({Location(1, 0, 0), Term(1, "C", "2s", 2, "no", 0), Term(1, "C", "2p(z)", 1, "no", 0)});
  EXPECT_EQ(ReadFile(dir / "saved.dat"), expected);
  EXPECT_EQ(WorkText(), expected);
}

// The selector may move only once the new file is written. If it moved after a failure, the
// current name would point at the directory and the model's text would be out of reach.
TEST_F(WorkFilesTest, FailedRewriteChangesNothing) {
  StartUp();
  LoadWork(kTwoHydrogens);
  fs::create_directory(Other());  // the other file cannot be written
  file.Refresh();
  EXPECT_EQ(file.CurrentWorkFile(), "WKALV2.TMP");
  EXPECT_EQ(WorkText(), kTwoHydrogens);
  file.DeleteAtom(1);
  EXPECT_EQ(file.CurrentWorkFile(), "WKALV2.TMP");
}

// Numbers above 2 go down by one, in atoms and partners alike: atom 3 becomes 2, atom 5 becomes 4,
// and the partner 3 of atom 1 becomes 2. Terms that named atom 2 as partner are freed. The comment
// is dropped and, being the last line, leaves an empty one.
TEST_F(WorkFilesTest, DeleteRenumbersAndFreesOrbitalsBondedToTheDeletedAtom) {
  StartUp();
  LoadWork(CrLf({Location(1, 0, 1), Term(1, "C", "2sp3'", 1, kMark, 3), Location(2, 1300, 1),
                 Term(2, "O", "2p(x)", 1, kMark, 3), Location(3, 2600, 1),
                 Term(3, "H", "1s", 1, kMark, 2), Term(3, "H", "2s", 1, kMark, 1),
                 "5 1.0e-08 0 0 3.8e-09 5 He 1", "a comment"}));
  file.DeleteAtom(2);
  EXPECT_EQ(WorkText(),
            CrLf({Location(1, 0, 1), Term(1, "C", "2sp3'", 1, kMark, 2), Location(2, 2600, 1),
                  Term(2, "H", "1s", 1, "no", 0), Term(2, "H", "2s", 1, kMark, 1),
                  "4 9.990e-09 0.000e+00 0.000e+00 3.800e-09 5 He 1", ""}));
  Reload();
  // Atom 4 is still in the file, but number 3 is unused, and the count does not go past that gap.
  EXPECT_EQ(model.AtomCount(), 2);
  EXPECT_EQ(Symbol(2), "H");
  EXPECT_EQ(model.BondPartner(1, 0), 2);
  EXPECT_EQ(model.BondPartner(2, 0), 1);

  const std::string before = WorkText();
  // No atom has number 0, so the request must leave the text unchanged.
  file.DeleteAtom(0);
  EXPECT_EQ(WorkText(), before);
}

TEST_F(WorkFilesTest, DeleteOfTheLastLinesAtomEndsWithOneEmptyLine) {
  LoadWork(Location(1, 0, 0) + "\r\n" + Location(2, 1300, 0));  // no final line end
  file.DeleteAtom(2);
  EXPECT_EQ(WorkText(), CrLf({Location(1, 0, 0), ""}));
}

TEST_F(WorkFilesTest, ReactionLogLinesAndTheScrollPosition) {
  struct Case {
    int lines;
    int scroll;
  };
  // The scroll position is the line count less 7, but not below 0: 7 lines give 0, 8 give 1 and 10
  // give 3.
  const Case cases[] = {{1, 0}, {7, 0}, {8, 1}, {10, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    EXPECT_TRUE(file.ResetAuxFiles());
    for (int k = 0; k < c.lines; ++k) EXPECT_EQ(file.LogReaction("line"), 1);
    EXPECT_EQ(file.log_lines(), c.lines);
    EXPECT_EQ(ui.text_scroll, c.scroll);
  }
  EXPECT_TRUE(file.ResetAuxFiles());
  EXPECT_EQ(file.LogReaction("H + H3C -> H4C + 413kJ/mol"), 1);
  // An empty reaction writes nothing, yet it reports success and is counted. The file ends up with
  // two lines while log_lines is 3.
  EXPECT_EQ(file.LogReaction(""), 1);
  EXPECT_EQ(file.LogReaction("H4C -> H + H3C - 413kJ/mol"), 1);
  EXPECT_EQ(ReadFile(dir / "KALV.COM"),
            "H + H3C -> H4C + 413kJ/mol\r\nH4C -> H + H3C - 413kJ/mol\r\n");
  EXPECT_EQ(file.log_lines(), 3);
}

TEST_F(WorkFilesTest, ALogLongerThanSixteenBitsIsStillFollowed) {
  // One tick's worth of lines, held in memory, so that the file is written once.
  constexpr int kLines = 40000;
  // Between BeginTick and EndTick log lines are collected, so 40000 calls do not each open the
  // file. The number is above 32767, where a signed 16-bit count would wrap.
  file.BeginTick(true);
  for (int k = 0; k < kLines; ++k) ASSERT_EQ(file.LogReaction("Hydrogen Bond +5KJ/mol"), 1);
  file.EndTick();
  EXPECT_EQ(file.log_lines(), kLines);
  EXPECT_EQ(ui.text_scroll, kLines - 7);
}

TEST_F(WorkFilesTest, LostLogLineStillAdvancesTheScrollPosition) {
  // A directory under the log's name makes each write fail. The count goes on regardless, so nine
  // lost lines still give a scroll position of 9 - 7 = 2.
  fs::create_directory(dir / "KALV.COM");
  for (int k = 0; k < 9; ++k) EXPECT_EQ(file.LogReaction("lost"), 0);
  EXPECT_EQ(file.log_lines(), 9);
  EXPECT_EQ(ui.text_scroll, 2);
  EXPECT_EQ(ui.cursor, CursorKind::kArrow);
}

TEST_F(WorkFilesTest, BuildersAppendTermsWithLineEnds) {
  SetWork(kTwoHydrogens);
  // Callers pass lines ending in a bare LF, and the append turns that into CR LF. OrbitalTerm
  // itself returns the term without a line end, so the caller has to add it.
  ASSERT_TRUE(file.AppendToWorkFile(Term(3, "He", "1s", 2, "no", 0) + "\n"));
  EXPECT_EQ(WorkText(), kTwoHydrogens + CrLf({Term(3, "He", "1s", 2, "no", 0)}));
  EXPECT_EQ(OrbitalTerm(3, "C", "2s", 2, "no", 0), "kalveron(a(3,\"C\",o(\"2s\",2,\"no\",0)))");
}

}  // namespace
}  // namespace wkalv::test
