// Feeds one input as a work file (and as a file to append) through every
// reader and rewriting pass. Any input must end in a model, never a crash.
// The passes run in memory, over strings, as the file operations run them
// over the work files.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/display_model.h"
#include "persistence/data_file.h"
#include "storage/text_stream.h"
#include "ui/headless_ui.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace wkalv;
  HeadlessUi ui;
  DisplayModel model(ui);
  // Nothing is read from or written to this directory: every pass is given its text.
  DataFile file(".", model, ui);
  std::string current(reinterpret_cast<const char*>(data), size);
  const std::string input = current;
  const auto load = [&] {
    TextReader in(TextReader::kFromText, current);
    file.Load(in);
  };
  model.reload_work_file = load;
  // One pass from the current text to the next one, which then becomes current.
  const auto pass = [&](auto run) {
    std::string next;
    {
      TextReader in(TextReader::kFromText, current);
      TextWriter out(next);
      run(in, out);
    }
    current = std::move(next);
  };
  const auto describe = [&](int atom) {
    TextReader in(TextReader::kFromText, current);
    file.DescribeOrbitals(in, atom);
  };

  // The first byte picks the atoms the passes work on, so they meet real terms.
  const int a = size > 0 ? 1 + data[0] % 8 : 1;
  const int b = a % 8 + 1;

  model.ClearModel();
  load();
  OrbitalSlots slots_a{}, slots_b{};
  {
    TextReader in(TextReader::kFromText, current);
    file.ReadOrbitals(in, a, b, slots_a, slots_b);
  }
  describe(a);
  for (int i = 1; i < model.next_atom(); ++i) {
    file.FormatLocation(i, LocationKind::kLong);
    file.FormatLocation(i, LocationKind::kShort);
  }

  {
    // The appended text goes behind the current one, as on the end of the work file.
    TextReader in(TextReader::kFromText, input);
    TextWriter out(current);
    file.AppendFrom(in, out);
  }
  pass([&](TextReader& in, TextWriter& out) { file.RewriteOrbitals(in, out, {}, {}); });
  model.ClearModel();
  load();

  const std::string name_a = slots_a[0].orbital.empty() ? "any" : slots_a[0].orbital;
  pass([&](TextReader& in, TextWriter& out) {
    file.RewriteOrbitals(in, out, {a, name_a, "\xE5", 1}, {b, slots_b[0].orbital, "\xE5", 1});
  });
  pass([&](TextReader& in, TextWriter& out) {
    file.RewriteOrbitals(in, out, {0, kFilledOnly, "", 0}, {});
  });
  pass([&](TextReader& in, TextWriter& out) { file.DeleteAtom(in, out, a); });
  model.SetViewSize(3e-10);
  describe(b);
  return 0;
}
