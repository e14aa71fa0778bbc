// The work files: which of the two model files is current, the copies
// between them and the user's files, the rewriting passes and the reaction log.
#include <system_error>

#include "model/display_model.h"
#include "persistence/data_file.h"
#include "persistence/terms.h"
#include "persistence/text_stream.h"
#include "ui/ui.h"

namespace wkalv {
namespace fs = std::filesystem;

namespace {

bool IsAtomNumber(long n) { return n >= 1 && n < kMaxAtoms; }

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

}  // namespace

std::string DataFile::CurrentWorkFile() const {
  return second_is_current_ ? kWorkFile2 : kWorkFile1;
}

std::string DataFile::OtherWorkFile() const { return second_is_current_ ? kWorkFile1 : kWorkFile2; }

std::string DataFile::TextSourceFile() const {
  return text_source_ == 1 ? std::string(kReactionLog) : CurrentWorkFile();
}

void DataFile::ResetAuxFiles() {
  EmptyFile(PathOf(kSpareTextFile));
  EmptyFile(PathOf(kReactionLog));
  log_lines_ = 0;
}

void DataFile::ResetWorkFiles() {
  SwapWorkFiles();
  KeepReplaced(PathOf(OtherWorkFile()));
  EmptyFile(CurrentWorkPath());
  ResetAuxFiles();
}

int DataFile::CopyTextFile(const fs::path& destination, const fs::path& source) {
  WaitCursor wait(cursors_);
  const fs::path to = PathOf(destination);
  const fs::path from = PathOf(source);
  if (SameFile(to, from)) {
    // Emptying the destination first would destroy the source.
    ResetAuxFiles();
    return 1;
  }
  EmptyFile(to);
  ResetAuxFiles();
  TextReader in(from);
  if (!in.is_open()) return 0;
  TextWriter out(to, TextWriter::Mode::kTruncate);
  if (!out.is_open()) return 0;
  // Byte for byte, the last line too when it has no line end.
  for (int c = in.Get(); c != EOF; c = in.Get()) out.Put(c);
  return out.Close() ? 1 : 0;
}

int DataFile::LoadFromFile(const fs::path& name) {
  KeepReplaced(CurrentWorkPath());
  return CopyTextFile(CurrentWorkFile(), name);
}

int DataFile::SaveToFile(const fs::path& name) {
  WaitCursor wait(cursors_);
  const fs::path to = PathOf(name);
  const fs::path from = CurrentWorkPath();
  ResetAuxFiles();
  TextReader in(from);
  if (!in.is_open()) return 0;
  ReplacingWriter out(to);
  if (!out.is_open()) return 0;
  for (int c = in.Get(); c != EOF; c = in.Get()) out.Put(c);
  return out.Commit() ? 1 : 0;
}

void DataFile::AppendFile(const fs::path& name) {
  WaitCursor wait(cursors_);
  const fs::path work = CurrentWorkPath();
  TextReader in(PathOf(name));
  if (!in.is_open()) return;
  KeepReplaced(work);
  std::error_code ec;
  const auto old_size = fs::file_size(work, ec);
  const bool had_size = !ec;
  TextWriter out(work, TextWriter::Mode::kAppend);
  if (!out.is_open()) return;
  AppendFrom(in, out);
  if (!out.Close() && had_size) {
    // A partial append would leave half an atom behind.
    fs::resize_file(work, old_size, ec);
  }
}

void DataFile::AppendFrom(TextReader& in, TextWriter& out) {
  const int offset = model_.next_atom() - 1;
  const int group_base = model_.NextGroupId();
  // Only numbers the loader would accept move behind the model; shifting an
  // atom 0 or a negative partner would land it on one of the model's own atoms.
  const auto shifted = [offset](long n) { return IsAtomNumber(n) ? n + offset : n; };

  std::string line;
  for (bool more = true; more;) {
    more = in.ReadLine(line);
    const LocationKind kind = ParseLocation(line);
    if (kind != LocationKind::kNone) {
      const long atom = shifted(atom_);
      const int16_t group = SaturateInt16(static_cast<long>(group_) + group_base);
      const int16_t r = SaturateInt16(radius_);
      model_.AddAtom(static_cast<int>(atom), pos_x_, pos_y_, pos_z_, r, r, r, orient_a_, orient_b_,
                     orient_c_, color_, group);
      // AddAtom has refused a number outside the table with its message.
      if (!IsAtomNumber(atom)) continue;
      model_.SetSymbol(static_cast<int>(atom), symbol_);
      out.WriteLine(FormatLocation(static_cast<int>(atom), kind));
      continue;
    }
    const OrbitalFields f = ReadOrbitalFields(line);
    if (f.is_term && IsAtomNumber(f.atom)) {
      out.WriteLine(OrbitalTerm(static_cast<int>(shifted(f.atom)), f.symbol, f.orbital,
                                SaturateInt16(f.electrons), f.state,
                                SaturateInt16(shifted(SaturateInt16(f.partner))), true));
    }
  }
}

int DataFile::Backup() {
  Refresh();
  model_.ClearModel();
  LoadWorkFile();
  return CopyTextFile(kBackupFile, CurrentWorkFile());
}

int DataFile::Restore() {
  {
    // Without a readable backup nothing may be emptied.
    TextReader probe(PathOf(kBackupFile));
    if (!probe.is_open()) return 0;
  }
  KeepReplaced(CurrentWorkPath());
  EmptyFile(CurrentWorkPath());
  ResetAuxFiles();
  return CopyTextFile(CurrentWorkFile(), kBackupFile);
}

// The state to go back to is put into the other work file; from there the
// copy is the one-level Undo the two work files have always given, so the
// first Undo after a change gives what it always gave.
int DataFile::Undo() {
  if (history_.undo_count() > 0 && !history_.StepBack(CurrentWorkPath(), PathOf(OtherWorkFile()))) {
    return 0;
  }
  return CopyTextFile(CurrentWorkFile(), OtherWorkFile());
}

int DataFile::Redo() {
  if (!history_.StepForward(CurrentWorkPath(), PathOf(OtherWorkFile()))) return 0;
  return CopyTextFile(CurrentWorkFile(), OtherWorkFile());
}

void DataFile::KeepReplaced(const fs::path& replaced) {
  if (!history_.Keep(replaced)) {
    ui_.SetStatusText("The undo history could not be written; Undo goes back one step only.");
  }
}

std::string DataFile::RefreshedLocation(const std::string& line, LocationKind kind) const {
  Tokens t(line);
  if (kind == LocationKind::kLong) t.Next("(,) ");
  const long m = ReadInt(t.Next("(,) "));
  if (m >= 0 && m < kMaxAtoms) return FormatLocation(static_cast<int>(m), kind);
  return line;
}

bool DataFile::PositionsMatchFile() {
  TextReader in(CurrentWorkPath());
  if (!in.is_open()) return true;
  std::string line;
  for (bool more = true; more;) {
    more = in.ReadLine(line);
    if (ParseLocation(line) == LocationKind::kNone || !model_.InUse(atom_)) continue;
    const AtomRecord& a = model_.Atom(atom_);
    if (a.pos_x != pos_x_ || a.pos_y != pos_y_ || a.pos_z != pos_z_ || a.color != color_ ||
        a.orient_a != orient_a_ || a.orient_b != orient_b_ || a.orient_c != orient_c_) {
      return false;
    }
  }
  return true;
}

void DataFile::StorePositions() {
  if (PositionsMatchFile()) return;
  TextReader in(CurrentWorkPath());
  if (!in.is_open()) return;
  ReplacingWriter out(CurrentWorkPath());
  if (!out.is_open()) return;
  std::string line;
  for (bool more = true; more;) {
    more = in.ReadLine(line);
    const LocationKind kind = ParseLocation(line);
    if (kind != LocationKind::kNone) line = RefreshedLocation(line, kind);
    if (line.empty()) continue;
    out.WriteLine(line);
  }
  out.Commit();
}

void DataFile::RewriteOrbitals(int a, std::string_view name_a, std::string_view state_a,
                               int electrons_a, int b, std::string_view name_b,
                               std::string_view state_b, int electrons_b) {
  TextReader in(CurrentWorkPath());
  if (!in.is_open()) return;
  TextWriter out(PathOf(OtherWorkFile()), TextWriter::Mode::kTruncate);
  if (!out.is_open()) return;
  RewriteOrbitals(in, out, {a, name_a, state_a, electrons_a}, {b, name_b, state_b, electrons_b});
  // A pass that could not be written completely must not become the model.
  if (out.Close()) {
    SwapWorkFiles();
    KeepReplaced(PathOf(OtherWorkFile()));
  }
}

void DataFile::RewriteOrbitals(TextReader& in, TextWriter& out, const OrbitalRewrite& side_a,
                               const OrbitalRewrite& side_b) {
  const int a = side_a.atom, b = side_b.atom;
  const std::string_view name_a = side_a.orbital, name_b = side_b.orbital;
  const bool any = name_a == kAnyOrbital;
  const bool filled_only = name_a == kFilledOnly;

  std::string line;
  for (bool more = true; more;) {
    more = in.ReadLine(line);
    const LocationKind kind = ParseLocation(line);
    const OrbitalFields f = ReadOrbitalFields(line);
    if (f.is_term) {
      const std::string_view suffix = OrbitalSuffix(f.orbital);
      const bool named_a = !suffix.empty() && suffix == name_a;
      const bool named_b = !suffix.empty() && suffix == name_b;
      if (f.atom == a && (named_a || (any && f.partner == b))) {
        line = OrbitalTerm(static_cast<int>(f.atom), TableSymbol(static_cast<int>(f.atom)),
                           f.orbital, side_a.electrons, side_a.state, any ? 0 : b);
      }
      if (f.atom == b && named_b) {
        line = OrbitalTerm(static_cast<int>(f.atom), TableSymbol(static_cast<int>(f.atom)),
                           f.orbital, side_b.electrons, side_b.state, a);
      }
    }
    if (kind != LocationKind::kNone) line = RefreshedLocation(line, kind);
    if (line.empty()) continue;
    if (filled_only && f.is_term && f.electrons <= 0) continue;
    out.WriteLine(line);
  }
}

void DataFile::DeleteAtom(int a) {
  if (a <= 0) return;
  TextReader in(CurrentWorkPath());
  if (!in.is_open()) return;
  TextWriter out(PathOf(OtherWorkFile()), TextWriter::Mode::kTruncate);
  if (!out.is_open()) return;
  DeleteAtom(in, out, a);
  if (out.Close()) {
    SwapWorkFiles();
    KeepReplaced(PathOf(OtherWorkFile()));
  }
}

void DataFile::DeleteAtom(TextReader& in, TextWriter& out, int a) {
  const auto renumber = [a](long n) { return n > a ? n - 1 : n; };

  std::string line;
  bool wrote_last = false;
  for (bool more = true; more;) {
    more = in.ReadLine(line);
    wrote_last = false;
    const LocationKind kind = ParseLocation(line);
    if (kind == LocationKind::kShort) {
      if (atom_ == a) continue;
      const double view_size = model_.view_size();
      out.WriteLine(ShortLine({.atom = static_cast<int>(renumber(atom_)),
                               .x = PositionMetres(pos_x_, view_size),
                               .y = PositionMetres(pos_y_, view_size),
                               .z = PositionMetres(pos_z_, view_size),
                               .radius = PositionMetres(radius_, view_size),
                               .color = color_,
                               .symbol = symbol_,
                               .group = group_}));
      wrote_last = true;
      continue;
    }
    if (kind == LocationKind::kLong) {
      if (atom_ == a || atom_ < 0) continue;
      // Only the number changes; the values are those of the table.
      out.WriteLine(
          LocationTerm(static_cast<int>(renumber(atom_)), model_.Atom(atom_), model_.view_size()));
      wrote_last = true;
      continue;
    }
    const OrbitalFields f = ReadOrbitalFields(line);
    if (!f.is_term || !IsAtomNumber(f.atom) || f.atom == a) continue;
    const bool freed = f.partner == a;
    out.WriteLine(OrbitalTerm(
        static_cast<int>(renumber(f.atom)), TableSymbol(static_cast<int>(f.atom)), f.orbital,
        SaturateInt16(f.electrons), freed ? kFreeState : std::string_view(f.state),
        freed ? 0 : SaturateInt16(renumber(f.partner))));
    wrote_last = true;
  }
  if (!wrote_last) out.Put('\n');
}

int DataFile::LogReaction(std::string_view text) {
  int written = 0;
  {
    WaitCursor wait(cursors_);
    TextWriter out(PathOf(kReactionLog), TextWriter::Mode::kAppend);
    if (out.is_open()) {
      out.Write(text);
      if (!text.empty()) out.Put('\n');
      written = out.Close() ? 1 : 0;
    }
  }
  if (log_lines_ < INT16_MAX) ++log_lines_;
  // Keep the last seven lines in view.
  ui_.ScrollText(log_lines_ < 8 ? 0 : log_lines_ - 7);
  return written;
}

bool DataFile::AppendToWorkFile(std::string_view text) {
  WaitCursor wait(cursors_);
  TextWriter out(CurrentWorkPath(), TextWriter::Mode::kAppend);
  if (!out.is_open()) return false;
  out.Write(text);
  return out.Close();
}

}  // namespace wkalv
