// Work-file writes that the disk refuses: a full disk, a read-only folder, a
// file-size limit below the model's size. Every operation must leave all the
// work files, the model and the selector as they were, say so once, and leave
// no temporary file behind; a planted link must not be followed.
#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "persistence/document_state.h"
#include "persistence/persistence_fixture.h"
#include "storage/text_stream.h"
#include "support/disk_faults.h"
#include "ui/ids.h"

namespace wkalv::test {
namespace {

namespace fs = std::filesystem;

std::string Location(int atom, int x, int group) {
  return "atomlocation(" + std::to_string(atom) + ",l(" + std::to_string(x) +
         ",0,0,0.37,0,0,0,1023)," + std::to_string(group) + ")";
}

std::string Term(int atom, const std::string& orbital, const std::string& state, int partner) {
  return "kalveron(a(" + std::to_string(atom) + ",\"H\",o(\"" + orbital + "\",1,\"" + state +
         "\"," + std::to_string(partner) + ")))";
}

// `n` free hydrogen atoms in a row, about 90 bytes each.
std::string Hydrogens(int n, int x0 = 0) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += CrLf({Location(i, x0 + 1300 * i, 0), Term(i, "1s", "no", 0)});
  return s;
}

// Every file of the folder with its bytes: work files, leftovers, anything.
std::map<std::string, std::string> Folder(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name == "filler") continue;
    files[name] = fs::is_symlink(e.symlink_status()) ? "link" : ReadFile(e.path());
  }
  return files;
}

class WriteFailureTest : public PersistenceTest {
 protected:
  // A model of 40 atoms on screen, moved since its last refresh, with a
  // previous version, a backup and a reaction-log line.
  void MakeModel() {
    EXPECT_TRUE(file.ResetWorkFiles());
    WriteFile(Other(), Hydrogens(12));
    WriteFile(dir / kBackupFile, Hydrogens(14));
    WriteFile(dir / "user.dat", Hydrogens(60, 100));
    LoadWork(Hydrogens(40));
    EXPECT_EQ(file.LogReaction("H + H -> H2 + 436kJ/mol"), 1);
    model.Atom(7).pos_x = 1234;
    // Undo goes back to the other work file, which the faults keep from being copied.
    file.history().Reset();
    ui.messages.clear();
  }

  // What the user could see of the model: every record the walks reach.
  std::string ModelText() const {
    std::string s = std::to_string(model.next_atom()) + "\n";
    for (int i = 1; i < model.next_atom(); ++i)
      s += file.FormatLocation(i, LocationKind::kLong) + Symbol(i) +
           std::to_string(model.BondPartner(i, 0)) + "\n";
    return s;
  }

  // Runs every operation but those named in `fitting` (whose writes the fault
  // lets through) and checks each leaves the folder and the model alone.
  void ExpectEveryOperationRefused(std::initializer_list<std::string> fitting = {});

  void ExpectOneFailureMessage() {
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The work folder " + dir.path().string() +
                                       " is full or read-only; the last change was not made.");
  }
};

struct Operation {
  const char* name;
  std::function<void(DataFile&)> run;
};

const Operation kOperations[] = {
    {"open", [](DataFile& f) { EXPECT_EQ(f.LoadFromFile("user.dat"), 0); }},
    {"append", [](DataFile& f) { f.AppendFile("user.dat"); }},
    {"refresh", [](DataFile& f) { f.Refresh(); }},
    {"bond",
     [](DataFile& f) {
       f.RewriteOrbitals({1, "s", "\xE5", 1}, {2, "s", "\xE5", 1});
     }},
    {"delete", [](DataFile& f) { f.DeleteAtom(3); }},
    {"backup", [](DataFile& f) { EXPECT_EQ(f.Backup(), 0); }},
    {"restore", [](DataFile& f) { EXPECT_EQ(f.Restore(), 0); }},
    {"undo", [](DataFile& f) { EXPECT_EQ(f.Undo(), 0); }},
    {"new atom", [](DataFile& f) { EXPECT_FALSE(f.AppendToWorkFile(CrLf({Location(41, 0, 0)}))); }},
    {"crystal", [](DataFile& f) { EXPECT_FALSE(f.ReplaceWorkFile("1 0 0 0 1e-10 5 Na 0\n")); }},
    {"reaction line", [](DataFile& f) { EXPECT_EQ(f.LogReaction("H + H -> H2"), 0); }},
};

void WriteFailureTest::ExpectEveryOperationRefused(std::initializer_list<std::string> fitting) {
  for (const Operation& op : kOperations) {
    if (std::find(fitting.begin(), fitting.end(), op.name) != fitting.end()) continue;
    SCOPED_TRACE(op.name);
    const auto files = Folder(dir.path());
    const std::string before = ModelText();
    const int current = file.second_is_current();
    op.run(file);
    EXPECT_EQ(Folder(dir.path()), files);
    EXPECT_EQ(ModelText(), before);
    EXPECT_EQ(file.second_is_current(), current);
    ExpectOneFailureMessage();
    ui.messages.clear();
  }
}

TEST_F(WriteFailureTest, AFullDiskRefusesEveryWriteAndKeepsEverything) {
  TinyDisk disk(dir.path(), 256);
  WKALV_SKIP_UNLESS_READY(disk);
  MakeModel();
  disk.Fill(0);
  ExpectEveryOperationRefused();
}

TEST_F(WriteFailureTest, AReadOnlyFolderRefusesEveryWriteAndKeepsEverything) {
  MakeModel();
  ReadOnlyFolder read_only(dir.path());
  WKALV_SKIP_UNLESS_READY(read_only);
  ExpectEveryOperationRefused();
  // Even emptying a file needs a new one in the folder.
  const auto files = Folder(dir.path());
  EXPECT_FALSE(file.ResetWorkFiles());
  EXPECT_EQ(Folder(dir.path()), files);
  ExpectOneFailureMessage();
}

TEST_F(WriteFailureTest, AFileSizeLimitFailsTheWriteInsteadOfEndingTheProgram) {
  MakeModel();
  // Far below the model's 3.6 KB; without SIGXFSZ ignored the test would die here.
  FileSizeLimit limit(1000);
  WKALV_SKIP_UNLESS_READY(limit);
  ExpectEveryOperationRefused({"crystal", "reaction line"});
}

TEST_F(WriteFailureTest, BackupThatFailsHalfWayPutsTheRefreshBack) {
  TinyDisk disk(dir.path(), 256);
  WKALV_SKIP_UNLESS_READY(disk);
  MakeModel();
  // Room for the refreshed work file, but not for the new backup beside it.
  disk.Fill(4096);
  const auto files = Folder(dir.path());
  const std::string model_before = ModelText();
  EXPECT_EQ(file.Backup(), 0);
  EXPECT_EQ(Folder(dir.path()), files);
  EXPECT_EQ(ModelText(), model_before);
  EXPECT_EQ(file.second_is_current(), 1);
  ExpectOneFailureMessage();
  // Once there is room again the same Backup goes through, and the old backup
  // was only replaced when the new one was complete.
  fs::remove(dir / "filler");
  ui.messages.clear();
  EXPECT_EQ(file.Backup(), 1);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ReadFile(dir / kBackupFile), WorkText());
}

TEST_F(WriteFailureTest, ChangesNestAndReportOnceForTheOutermost) {
  MakeModel();
  ReadOnlyFolder read_only(dir.path());
  WKALV_SKIP_UNLESS_READY(read_only);
  DocumentState document;
  document.modified = true;
  document.current_file_name = "a.dat";
  {
    WorkChange change(file, &document);
    file.Refresh();
    EXPECT_FALSE(change.ok());
    document.modified = false;
    document.current_file_name = "b.dat";
    model.ClearModel();
    // Later writes of a failed change are not tried: still no message.
    file.Refresh();
    EXPECT_EQ(file.LogReaction("x"), 0);
    EXPECT_TRUE(ui.messages.empty());
  }
  ExpectOneFailureMessage();
  EXPECT_TRUE(document.modified);
  EXPECT_EQ(document.current_file_name, "a.dat");
  EXPECT_EQ(model.AtomCount(), 40);
  EXPECT_EQ(model.Atom(7).pos_x, 1234);
}

// Lines appended to the log in place go with the change they belong to: a
// later write of the change that fails, or the append itself, leaves the
// log at its old length (after a replace of the log in the same change, too);
// a link in the log's place is not written through.
TEST_F(WriteFailureTest, AppendsToTheLogGoBackWithAFailedChange) {
  struct Case {
    const char* name;
    bool replace_before;  // the change rewrites the log whole before appending
    bool empty_after;     // ... or empties it after
    bool append_fails;    // the limit refuses the append itself
  };
  for (const Case c : {Case{"a later write fails", false, false, false},
                       Case{"the log was replaced first", true, false, false},
                       Case{"the log is emptied after", false, true, false},
                       Case{"the append fails", false, false, true}}) {
    SCOPED_TRACE(c.name);
    ui.messages.clear();
    MakeModel();
    const auto files = Folder(dir.path());
    const std::string before = ModelText();
    const std::string log = ReadFile(dir / kReactionLog);
    {
      // The work file (3.6 KB) is refused; the log (a line) is not, unless
      // the case says so.
      FileSizeLimit limit(c.append_fails ? log.size() + 4 : 1000);
      WKALV_SKIP_UNLESS_READY(limit);
      WorkChange change(file);
      if (c.replace_before) {
        EXPECT_EQ(file.LogReaction("H + H -> H2"), 1);
      }
      const bool appended = file.AppendWorkFile(kReactionLog, "H + H -> H2 + 436kJ/mol\r\n");
      EXPECT_EQ(appended, !c.append_fails);
      if (appended) {
        EXPECT_NE(ReadFile(dir / kReactionLog), log);
      }
      if (c.empty_after) {
        EXPECT_TRUE(file.ResetAuxFiles());
      }
      file.Refresh();
      EXPECT_FALSE(change.ok());
    }
    EXPECT_EQ(Folder(dir.path()), files);
    EXPECT_EQ(ModelText(), before);
    ExpectOneFailureMessage();
  }
  // Outside a change an append that fails cuts off what it wrote at once.
  {
    ui.messages.clear();
    const std::string log = ReadFile(dir / kReactionLog);
    FileSizeLimit limit(log.size() + 4);
    WKALV_SKIP_UNLESS_READY(limit);
    EXPECT_FALSE(file.AppendWorkFile(kReactionLog, "H + H -> H2 + 436kJ/mol\r\n"));
    EXPECT_EQ(ReadFile(dir / kReactionLog), log);
    ExpectOneFailureMessage();
  }
  // A link at the log's name is neither written through nor read, as by a
  // rewrite of the whole log: what it names is left alone, and one message.
  ui.messages.clear();
  const fs::path victim = dir / "victim.txt";
  WriteFile(victim, "keep\r\n");
  fs::remove(dir / kReactionLog);
  fs::create_symlink(victim, dir / kReactionLog);
  EXPECT_FALSE(file.AppendWorkFile(kReactionLog, "line\r\n"));
  EXPECT_EQ(ReadFile(victim), "keep\r\n");
  ExpectOneFailureMessage();
}

// What a change keeps to put back has a leftover's name but stays until the
// change ends: a save into the work folder long after the last change, or a
// writer of a run started since, sweeps that folder in the middle of the
// change, and a later write that fails still takes every file back.
TEST_F(WriteFailureTest, WhatAChangeKeepsToPutBackOutlivesSweepsOfTheWorkFolder) {
  struct Case {
    const char* name;
    std::function<void(DataFile&, const fs::path&)> sweep;
  };
  const Case cases[] = {
      {"a save of this run",
       [](DataFile& f, const fs::path& d) { EXPECT_EQ(f.WriteShortFormat(d / "short.dat"), 1); }},
      {"a writer of a run started since",
       [](DataFile&, const fs::path& d) {
         RemoveStaleTempFiles(d, fs::file_time_type::clock::now());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.messages.clear();
    fs::remove(dir / "short.dat");
    MakeModel();
    // The last change was a minute ago.
    const auto minute_ago = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    for (const auto& e : fs::directory_iterator(dir.path()))
      fs::last_write_time(e.path(), minute_ago);
    const auto files = Folder(dir.path());
    const std::string before = ModelText();
    {
      WorkChange change(file);
      // The log, appended to and then replaced, is kept by a second name;
      // the other work file and the spare text by the name their new
      // content had.
      EXPECT_TRUE(file.AppendWorkFile(kReactionLog, "H + H -> H2 + 436kJ/mol\r\n"));
      EXPECT_TRUE(file.ResetAuxFiles());
      file.Refresh();
      ASSERT_TRUE(change.ok());
      c.sweep(file, dir.path());
      // The work file (3.6 KB) is refused.
      FileSizeLimit limit(1000);
      WKALV_SKIP_UNLESS_READY(limit);
      file.Refresh();
      EXPECT_FALSE(change.ok());
    }
    auto after = Folder(dir.path());
    after.erase("short.dat");
    EXPECT_EQ(after, files);
    EXPECT_EQ(ModelText(), before);
    ExpectOneFailureMessage();
  }
}

TEST_F(WriteFailureTest, WorkFilesThatAreLinksAreNeitherReadNorFollowed) {
  const fs::path victim = dir / "victim.dat";
  WriteFile(victim, Hydrogens(2));
  // Start-up empties the new current work file: through a link it would
  // empty whatever the link names.
  fs::create_symlink(victim, dir / kWorkFile2);
  fs::create_symlink(victim, dir / kReactionLog);
  ASSERT_TRUE(file.ResetWorkFiles());
  EXPECT_EQ(ReadFile(victim), Hydrogens(2));
  EXPECT_FALSE(fs::is_symlink(dir / kWorkFile2));
  EXPECT_FALSE(fs::is_symlink(dir / kReactionLog));
  EXPECT_EQ(ReadFile(dir / kWorkFile2), "");

  // A link as the current work file is not read: the model stays empty.
  fs::remove(dir / kWorkFile2);
  fs::create_symlink(victim, dir / kWorkFile2);
  Reload();
  EXPECT_EQ(model.AtomCount(), 0);
  OrbitalSlots a{}, b{};
  file.ReadOrbitals(1, 2, a, b);
  EXPECT_TRUE(a[0].orbital.empty());
  // Nor copied: Undo from a link (with no history to go back through)
  // leaves the current file alone.
  file.history().Reset();
  file.SwapWorkFiles();
  SetWork(Hydrogens(1));
  EXPECT_EQ(file.Undo(), 0);
  EXPECT_EQ(WorkText(), Hydrogens(1));
  EXPECT_EQ(ReadFile(victim), Hydrogens(2));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(WriteFailureTest, AWorkFileThatIsAFolderIsRefused) {
  fs::create_directory(dir / kWorkFile2);
  EXPECT_FALSE(file.ResetWorkFiles());
  EXPECT_TRUE(fs::is_directory(dir / kWorkFile2));
  EXPECT_EQ(file.second_is_current(), 0);
  ExpectOneFailureMessage();
}

TEST_F(WriteFailureTest, LeftoverTemporaryFilesOfEarlierRunsGoAtStartUp) {
  const fs::path old_temp = dir / ".wkalv-Ab12Cd";
  const fs::path other_name = dir / ".wkalv-toolong1";
  const fs::path user_file = dir / ".wkalv-notes";
  for (const fs::path& p : {old_temp, other_name, user_file}) {
    WriteFile(p, "x");
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(1));
  }
  const fs::path fresh = dir / ".wkalv-Zz99Yy";
  WriteFile(fresh, "being written");
  fs::last_write_time(fresh, fs::file_time_type::clock::now() + std::chrono::minutes(1));
  file.RemoveStaleTempFiles(dir.path());
  EXPECT_FALSE(fs::exists(old_temp));
  EXPECT_TRUE(fs::exists(other_name));
  EXPECT_TRUE(fs::exists(user_file));
  EXPECT_TRUE(fs::exists(fresh));
}

TEST_F(WriteFailureTest, ALongNameThatFitsTheFileSystemCanBeSaved) {
  LoadWork(Hydrogens(2));
  // 255 bytes is the longest name ext4 and tmpfs take; the temporary file
  // beside it must not be longer.
  const std::string name = std::string(251, 'n') + ".dat";
  ASSERT_EQ(file.SaveToFile(dir / name), 1);
  EXPECT_EQ(ReadFile(dir / name), Hydrogens(2));
}

}  // namespace
}  // namespace wkalv::test
