// Feeds one input as a work file (and as a file to append) through every
// reader and rewriting pass. Any input must end in a model, never a crash.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/display_model.h"
#include "persistence/data_file.h"
#include "ui/memory_ui.h"

namespace {

const std::filesystem::path& WorkDir() {
  static const std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "wkalv-fuzz-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    if (!made) abort();
    return std::filesystem::path(made);
  }();
  return dir;
}

void Write(const std::filesystem::path& p, const uint8_t* data, size_t size) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  WorkDir();
  // Registered after the directory's construction, so it runs while the path still exists.
  atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(WorkDir(), ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace wkalv;
  MemoryUi ui;
  DisplayModel model(ui);
  DataFile file(WorkDir(), model, ui);
  model.reload_work_file = [&] { file.LoadWorkFile(); };

  Write(file.CurrentWorkPath(), data, size);
  Write(WorkDir() / "input.dat", data, size);
  // The first byte picks the atoms the passes work on, so they meet real terms.
  const int a = size > 0 ? 1 + data[0] % 8 : 1;
  const int b = a % 8 + 1;

  model.ClearModel();
  file.LoadWorkFile();
  OrbitalSlots slots_a{}, slots_b{};
  file.ReadOrbitals(a, b, slots_a, slots_b);
  file.DescribeOrbitals(a);
  for (int i = 1; i < model.next_atom(); ++i) {
    file.FormatLocation(i, LocationKind::kLong);
    file.FormatLocation(i, LocationKind::kShort);
  }

  file.AppendFile(WorkDir() / "input.dat");
  file.Refresh();
  model.ClearModel();
  file.LoadWorkFile();

  file.RewriteOrbitals(a, slots_a[0].orbital.empty() ? "any" : slots_a[0].orbital, "\xE5", 1, b,
                       slots_b[0].orbital, "\xE5", 1);
  file.RewriteOrbitals(0, "filled", "", 0, 0, "", "", 0);
  file.DeleteAtom(a);
  model.SetViewSize(3e-10);
  file.DescribeOrbitals(b);
  return 0;
}
