// What a writer killed half-way leaves behind: its temporary file beside the
// target, or its work folder in the temporary folder. The target is always
// either the old file or the whole new one, and the next writer of the
// folder removes the leftovers, never the file of a writer that is alive.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "storage/scratch_folder.h"
#include "storage/text_stream.h"
#include "support/test_support.h"

namespace wkalv::test {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Matching(const fs::path& dir, std::string_view prefix) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
  return out;
}

// As they are a little while after the kill: older than any writer's grace.
void Age(const std::vector<fs::path>& paths) {
  for (const fs::path& p : paths)
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::minutes(1));
}

// Runs `work` in a child until it is killed after a random few milliseconds,
// `kills` times over; `after_kill` sees what each kill left.
template <typename Work, typename AfterKill>
void KillRepeatedly(int kills, Work work, AfterKill after_kill) {
  std::mt19937 random(29);
  for (int k = 0; k < kills; ++k) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Once the work has run whole, the kill may come at any moment of it.
      work();
      if (write(ready[1], "r", 1) != 1) _exit(1);
      for (;;) work();
    }
    close(ready[1]);
    char byte = 0;
    EXPECT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    usleep(std::uniform_int_distribution<useconds_t>(0, 4000)(random));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    after_kill();
  }
}

TEST(LeftoversTest, KilledSavesLeaveTheTargetWholeAndTheNextSaveRemovesTheirFiles) {
  TempDir dir;
  const fs::path target = dir / "model.pdb";
  // Big enough that a kill often lands inside the write.
  const std::string old_bytes(300000, 'o'), new_bytes(400000, 'n');
  ASSERT_TRUE(ReplaceFileContents(target, old_bytes));
  KillRepeatedly(
      60,
      [&] {
        (void)SaveFileContents(target, new_bytes);
        (void)SaveFileContents(target, old_bytes);
      },
      [&] {
        const std::string now = ReadFile(target);
        EXPECT_TRUE(now == old_bytes || now == new_bytes) << now.size() << " bytes";
      });
  const std::vector<fs::path> leftovers = Matching(dir.path(), kTempPrefix);
  RecordProperty("leftovers_after_kills", std::to_string(leftovers.size()));
  // Some kill landed inside a write, or the test shows nothing.
  EXPECT_FALSE(leftovers.empty());
  Age(leftovers);
  ASSERT_EQ(SaveFileContents(target, new_bytes), "");
  EXPECT_TRUE(Matching(dir.path(), kTempPrefix).empty());
  EXPECT_EQ(ReadFile(target), new_bytes);
}

TEST(LeftoversTest, TheFileOfAWriterThatIsAliveStays) {
  TempDir dir;
  ReplacingWriter live(dir / "a.txt");
  ASSERT_TRUE(live.is_open());
  live.WriteBytes("half");
  std::vector<fs::path> temps = Matching(dir.path(), kTempPrefix);
  ASSERT_EQ(temps.size(), 1u);
  // Even a writer that has taken long holds its file.
  Age(temps);
  ASSERT_EQ(SaveFileContents(dir / "b.txt", "other"), "");
  EXPECT_EQ(Matching(dir.path(), kTempPrefix), temps);
  EXPECT_TRUE(live.Commit());
  EXPECT_EQ(ReadFile(dir / "a.txt"), "half");
  EXPECT_TRUE(Matching(dir.path(), kTempPrefix).empty());
}

// A writer that has made its file but not yet locked it keeps it, even when
// the file is older than the process that sweeps; a killed writer's bytes
// from before that process go.
TEST(LeftoversTest, AFileItsWriterHasNotYetLockedStays) {
  TempDir dir;
  const auto now = fs::file_time_type::clock::now();
  const fs::path starting = dir / (std::string(kTempPrefix) + "Start1");
  const fs::path killed = dir / (std::string(kTempPrefix) + "Kill01");
  WriteFile(starting, "");
  WriteFile(killed, "half a save");
  fs::last_write_time(starting, std::max(ProcessStartTime() - std::chrono::milliseconds(1),
                                         now - std::chrono::seconds(5)));
  fs::last_write_time(killed, ProcessStartTime() - std::chrono::milliseconds(1));
  ASSERT_EQ(SaveFileContents(dir / "b.txt", "other"), "");
  EXPECT_TRUE(fs::exists(starting));
  EXPECT_FALSE(fs::exists(killed));
}

TEST(LeftoversTest, KilledRunsWorkFoldersGoWithTheNextRunButALiveOneStays) {
  TempDir tmp;
  const std::string old_tmpdir = getenv("TMPDIR") ? getenv("TMPDIR") : "";
  setenv("TMPDIR", tmp.path().c_str(), 1);
  // Each run is killed in the middle of its work, its folder made and filled.
  constexpr int kKills = 10;
  for (int k = 0; k < kKills; ++k) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ScratchFolder scratch(kExportScratchPrefix);
      if (scratch.path().empty()) _exit(1);
      WriteFile(scratch.path() / "WKALV1.TMP", std::string(100000, 'w'));
      if (write(ready[1], "r", 1) != 1) _exit(1);
      for (;;) pause();
    }
    close(ready[1]);
    char byte = 0;
    EXPECT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    // The killed run's folder stays until a later run finds it stale.
    EXPECT_FALSE(Matching(tmp.path(), kExportScratchPrefix).empty());
  }
  const std::vector<fs::path> killed = Matching(tmp.path(), kExportScratchPrefix);
  // A slow machine may take long enough that later runs already found the first ones stale.
  EXPECT_LE(killed.size(), static_cast<size_t>(kKills));
  Age(killed);
  {
    const ScratchFolder live(kPictureScratchPrefix);
    ASSERT_FALSE(live.path().empty()) << live.failure();
    Age({live.path()});
    const ScratchFolder next(kExportScratchPrefix);
    ASSERT_FALSE(next.path().empty());
    std::vector<fs::path> left = Matching(tmp.path(), "wkalv-");
    std::sort(left.begin(), left.end());
    std::vector<fs::path> expected = {live.path(), next.path()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    // Someone else's folder of that name, and a link of it, are not ours to remove.
    fs::create_symlink(tmp.path(), tmp / "wkalv-export-Link00");
    Age({tmp / "wkalv-export-Link00"});
    RemoveStaleScratchFolders(tmp.path());
    EXPECT_TRUE(fs::exists(fs::symlink_status(tmp / "wkalv-export-Link00")));
    EXPECT_TRUE(fs::exists(live.path()));
  }
  EXPECT_EQ(Matching(tmp.path(), "wkalv-").size(), 1u);  // the link
  if (old_tmpdir.empty()) {
    unsetenv("TMPDIR");
  } else {
    setenv("TMPDIR", old_tmpdir.c_str(), 1);
  }
}

// A run that has made its folder but not yet locked it (a stall between the
// two calls under load) keeps it, even when the sweeping run started after
// the folder was made; a killed run's folder goes at once, aged or not.
TEST(LeftoversTest, AFolderItsRunHasNotYetLockedStaysAndAKilledRunsGoesAtOnce) {
  TempDir tmp;
  const std::string old_tmpdir = getenv("TMPDIR") ? getenv("TMPDIR") : "";
  setenv("TMPDIR", tmp.path().c_str(), 1);
  const fs::path starting = tmp / "wkalv-stream-Start1";
  fs::create_directory(starting);
  // Made just before this process started, as far as the clock allows.
  const auto now = fs::file_time_type::clock::now();
  fs::last_write_time(starting, std::max(ProcessStartTime() - std::chrono::milliseconds(1),
                                         now - std::chrono::seconds(5)));
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ScratchFolder scratch(kExportScratchPrefix);
    if (scratch.path().empty() || write(ready[1], "r", 1) != 1) _exit(1);
    for (;;) pause();
  }
  close(ready[1]);
  char byte = 0;
  EXPECT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  ASSERT_EQ(Matching(tmp.path(), kExportScratchPrefix).size(), 1u);
  {
    const ScratchFolder next(kPictureScratchPrefix);
    ASSERT_FALSE(next.path().empty()) << next.failure();
    EXPECT_TRUE(fs::exists(starting));
    EXPECT_TRUE(Matching(tmp.path(), kExportScratchPrefix).empty());
  }
  if (old_tmpdir.empty()) {
    unsetenv("TMPDIR");
  } else {
    setenv("TMPDIR", old_tmpdir.c_str(), 1);
  }
}

}  // namespace
}  // namespace wkalv::test
