// Runs the file commands (Open, Append, Save, Save As, Backup, Restore, Undo,
// Redo, a bond, a deletion) on a work folder in a temporary directory, in an
// order the input chooses, on a user's file the input holds, with writes now
// and then refused by a file-size limit. After every command either it went
// through, or the work files and the model are exactly as before it.
//
// Input: the first byte is the number of commands (1..16), then one byte per
// command; the rest is the user's file.
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "model/display_model.h"
#include "persistence/data_file.h"
#include "persistence/document_state.h"
#include "storage/text_stream.h"
#include "ui/headless_ui.h"

namespace {

namespace fs = std::filesystem;
using namespace wkalv;

const fs::path& WorkDir() {
  static const fs::path dir = [] {
    std::string pattern = (fs::temp_directory_path() / "wkalv-fuzz-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    if (!made) abort();
    return fs::path(made);
  }();
  return dir;
}

void Write(const fs::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every file of the work folder but the user's and the undo history's: a
// history that cannot keep a state forgets all of them, by design.
std::map<std::string, std::string> WorkFiles() {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(WorkDir())) {
    const std::string name = e.path().filename().string();
    if (name.rfind("user", 0) == 0 || name.rfind("WKALVU", 0) == 0) continue;
    files[name] = Read(e.path());
  }
  return files;
}

std::string ModelText(const DisplayModel& model, const DataFile& file) {
  std::string s = std::to_string(model.next_atom()) + "\n";
  for (int i = 1; i < model.next_atom(); ++i)
    s += file.FormatLocation(i, LocationKind::kLong) + model.Atom(i).symbol +
         std::to_string(model.BondPartner(i, 0)) + "\n";
  return s;
}

// Writes beyond `bytes` fail while it lives (SIGXFSZ is ignored by the persistence object).
class SizeLimit {
 public:
  explicit SizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit lower = old_;
    lower.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lower);
  }
  ~SizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

 private:
  rlimit old_{};
};

void Reload(DisplayModel& model, DataFile& file) {
  model.ClearModel();
  file.LoadWorkFile();
}

// One command as the dispatcher runs it. `arg` picks atoms and options.
void Run(int command, int arg, DisplayModel& model, DataFile& file, DocumentState& document) {
  WorkChange change(file, &document);
  switch (command) {
    case 0:  // Open
      if (!file.LoadFromFile("user.dat")) return;
      Reload(model, file);
      model.ApplyElementColors();
      file.Refresh();
      if (!change.ok()) return;
      document.modified = false;
      Reload(model, file);
      return;
    case 1:  // Open/Append
      file.AppendFile("user.dat");
      model.ApplyElementColors();
      file.Refresh();
      if (change.ok()) Reload(model, file);
      return;
    case 2:  // Save
      if (file.SaveToFile("user-saved.dat")) document.modified = false;
      return;
    case 3:  // Save As, with the options the argument picks
      file.RewriteOrbitals({0, arg & 1 ? kFilledOnly : "", "", 0}, {});
      if (!change.ok()) return;
      if (file.SaveToFile("user-as.dat") && (arg & 2) && !file.WriteShortFormat("user-as.dat"))
        return;
      Reload(model, file);
      return;
    case 4:
      // A refused backup leaves everything as it was, which the checks see.
      if (!file.Backup()) return;
      return;
    case 5:
      if (file.Restore()) Reload(model, file);
      return;
    case 6:
    case 7:
      if (command == 6 ? file.Undo() : file.Redo()) {
        model.ClearModel();
        file.SwapWorkFiles();
        file.LoadWorkFile();
      }
      return;
    case 8: {  // a bond between two atoms the argument picks, as the bond builder writes it
      OrbitalSlots slots_a{}, slots_b{};
      const int a = 1 + arg % 8, b = 1 + (arg / 8) % 8;
      if (a == b) return;
      file.ReadOrbitals(a, b, slots_a, slots_b);
      file.RewriteOrbitals({a, slots_a[0].orbital, "\xE5", 1}, {b, slots_b[0].orbital, "\xE5", 1});
      if (change.ok()) Reload(model, file);
      if (change.ok() && !file.LogReaction("H + H -> H2")) return;
      return;
    }
    case 9:
      file.DeleteAtom(1 + arg % 8);
      if (change.ok()) Reload(model, file);
      return;
    default:  // a new atom from the Periodic Table
      file.Refresh();
      if (change.ok() && file.AppendToWorkFile("atomlocation(" + std::to_string(model.next_atom()) +
                                               ",l(0,0,0,0.37,0,0,0,1023),0)\n"))
        Reload(model, file);
      return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  WorkDir();
  // Registered after the directory's construction, so it runs while the path still exists.
  atexit([] {
    std::error_code ec;
    fs::remove_all(WorkDir(), ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t count = 1 + data[0] % 16;
  if (size < 1 + count) return 0;
  const std::string_view user(reinterpret_cast<const char*>(data) + 1 + count, size - 1 - count);

  std::error_code ec;
  for (const auto& e : fs::directory_iterator(WorkDir())) fs::remove_all(e.path(), ec);
  Write(WorkDir() / "user.dat", user);

  HeadlessUi ui;
  DisplayModel model(ui);
  DataFile file(WorkDir(), model, ui);
  DocumentState document;
  model.reload_work_file = [&] { file.LoadWorkFile(); };
  if (!file.ResetWorkFiles()) return 0;

  for (size_t i = 0; i < count; ++i) {
    const int op = data[1 + i];
    const int command = op % 11;
    const int arg = op / 11;
    // One command in four runs under a file-size limit that some writes exceed.
    const bool limited = (op & 0xC0) == 0xC0;
    const auto files = WorkFiles();
    const std::string before = ModelText(model, file);
    const DocumentState document_before = document;
    const size_t messages = ui.messages.size();
    {
      std::unique_ptr<SizeLimit> limit;
      if (limited) limit = std::make_unique<SizeLimit>(64 + 97 * static_cast<rlim_t>(arg));
      Run(command, arg, model, file, document);
    }
    const std::string failed = file.WriteFailedMessage();
    bool refused = false;
    for (size_t m = messages; m < ui.messages.size(); ++m)
      refused = refused || ui.messages[m].text == failed;
    if (refused) {
      // A refused command leaves everything as it was, and says so once.
      if (WorkFiles() != files) abort();
      if (ModelText(model, file) != before) abort();
      if (document.modified != document_before.modified) abort();
      size_t said = 0;
      for (size_t m = messages; m < ui.messages.size(); ++m) said += ui.messages[m].text == failed;
      if (said != 1) abort();
    }
  }
  return 0;
}
