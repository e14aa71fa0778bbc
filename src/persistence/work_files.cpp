// The work files: which of the two model files is current, the copies
// between them and the user's files, the rewriting passes and the reaction log.
#include <climits>
#include <system_error>

#include "model/display_model.h"
#include "persistence/data_file.h"
#include "persistence/terms.h"
#include "storage/text_stream.h"
#include "ui/ids.h"
#include "ui/translate.h"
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

bool DataFile::ResetAuxFiles() {
  PutHeldOnDisk();
  WorkChange change(*this);
  const auto nothing = [](TextWriter&) {};
  const bool spare = WriteWorkFile(kSpareTextFile, nothing);
  const bool log = WriteWorkFile(kReactionLog, nothing);
  log_lines_ = 0;
  return spare && log && change.ok();
}

bool DataFile::ResetWorkFiles() {
  PutHeldOnDisk();
  WorkChange change(*this);
  SwapWorkFiles();
  KeepReplaced(PathOf(OtherWorkFile()));
  const bool emptied = WriteWorkFile(CurrentWorkFile(), [](TextWriter&) {}) && ResetAuxFiles();
  return emptied && change.ok();
}

int DataFile::CopyTextFile(const fs::path& destination, const fs::path& source) {
  PutHeldOnDisk();
  WaitCursor wait(cursors_);
  WorkChange change(*this);
  const fs::path to = PathOf(destination);
  const fs::path from = PathOf(source);
  // A work file is read as itself, a user's file wherever its link points.
  const bool follow = !IsWorkFile(from);
  if (SameFile(to, from)) return ResetAuxFiles() && change.ok() ? 1 : 0;
  // Without a source nothing is touched: the destination keeps what it holds.
  if (!TextReader(from, follow).is_open()) return 0;
  if (!ResetAuxFiles()) return 0;
  // Every byte, the last line too when it has no line end; line ends become CR LF.
  bool copied = false;
  const bool written = WriteWorkFile(destination.string(), [&](TextWriter& out) {
    TextReader in(from, follow);
    copied = in.is_open();
    if (!copied) return;
    CopyText(in, out);
  });
  return written && copied && change.ok() ? 1 : 0;
}

int DataFile::LoadFromFile(const fs::path& name) {
  PutHeldOnDisk();
  WorkChange change(*this);
  if (!CopyTextFile(CurrentWorkFile(), name)) return 0;
  KeepReplaced(KeptOriginal(CurrentWorkFile()));
  return 1;
}

int DataFile::SaveToFile(const fs::path& name) {
  PutHeldOnDisk();
  WaitCursor wait(cursors_);
  WorkChange change(*this);
  const fs::path to = PathOf(name);
  const fs::path from = CurrentWorkPath();
  save_failure_.clear();
  {
    TextReader in(from, false);
    if (!in.is_open()) {
      save_failure_ = ReadFailureText(from);
      return 0;
    }
    ReplacingWriter out(to);
    if (out.is_open()) CopyText(in, out);
    if (!out.is_open() || !out.Commit()) {
      save_failure_ = WriteFailureText(out.target(), out.error(), out.target_existed());
      return 0;
    }
  }
  // A save is the way out of a work folder that has turned full or
  // read-only: a reaction log that cannot be emptied afterwards keeps its
  // lines, and the save still counts.
  soft_writes_ = true;
  const bool emptied = ResetAuxFiles();
  soft_writes_ = false;
  if (!emptied) ui_.SetStatusText(Tr("Message", kLogKeptText));
  return 1;
}

void DataFile::AppendFile(const fs::path& name) {
  PutHeldOnDisk();
  WaitCursor wait(cursors_);
  WorkChange change(*this);
  DisplayModel::AtomBatch batch(model_);
  const fs::path chosen = PathOf(name);
  TextReader in(chosen, !IsWorkFile(chosen));
  if (!in.is_open()) return;
  // The model's file and the appended atoms are written whole, or not at all.
  if (WriteWorkFile(CurrentWorkFile(), [&](TextWriter& out) {
        CopyInto(out, CurrentWorkPath(), false);
        AppendFrom(in, out);
      }))
    KeepReplaced(KeptOriginal(CurrentWorkFile()));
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
      model_.AddAtom(static_cast<int>(atom), {pos_x_, pos_y_, pos_z_, r, r, r, orient_a_, orient_b_,
                                              orient_c_, color_, group});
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
  PutHeldOnDisk();
  WorkChange change(*this);
  Refresh();
  if (!change.ok()) return 0;
  model_.ClearModel();
  LoadWorkFile();
  // The previous backup stays until the new one is complete.
  return CopyTextFile(kBackupFile, CurrentWorkFile());
}

int DataFile::Restore() {
  PutHeldOnDisk();
  WorkChange change(*this);
  // Without a readable backup nothing is touched.
  if (!CopyTextFile(CurrentWorkFile(), kBackupFile)) return 0;
  KeepReplaced(KeptOriginal(CurrentWorkFile()));
  return 1;
}

// The state to go back to is put into the other work file; from there the
// copy is the one-level Undo the two work files have always given, so the
// first Undo after a change gives what it always gave. The state brings its
// file name back, and is unsaved when it differs from that file.
int DataFile::Undo() {
  PutHeldOnDisk();
  WorkChange change(*this);
  return StepHistory(true);
}

int DataFile::Redo() {
  PutHeldOnDisk();
  WorkChange change(*this);
  return StepHistory(false);
}

int DataFile::StepHistory(bool back) {
  const std::string current_name = document_ ? document_->current_file_name : std::string();
  std::string name = current_name;
  const bool kept = back ? history_.undo_count() > 0 : true;
  if (kept) {
    const bool stepped =
        back ? history_.StepBack(CurrentWorkPath(), current_name, PutInOther(), &name)
             : history_.StepForward(CurrentWorkPath(), current_name, PutInOther(), &name);
    if (!stepped) {
      if (history_.unreadable())
        ui_.MessageBox(Window::kMain,
                       Fill(Tr("Message",
                               "The undo history in %1 cannot be read; nothing was "
                               "changed."),
                            {work_dir_.string()}),
                       "", kMbOk | kMbIconExclamation);
      return 0;
    }
  }
  history_.ActionWalked();
  if (!CopyTextFile(CurrentWorkFile(), OtherWorkFile())) return 0;
  if (document_) {
    document_->current_file_name = name;
    document_->modified = WorkWouldBeLost(name);
  }
  return 1;
}

namespace {

bool ReadAll(const fs::path& path, std::string* bytes) {
  TextReader in(path, false);
  if (!in.is_open()) return false;
  bytes->clear();
  // In blocks, the CRs left out as the character reader leaves them out.
  char block[1 << 16];
  while (const size_t n = in.ReadBytes(block, sizeof block)) {
    for (size_t i = 0; i < n; ++i)
      if (block[i] != '\r') bytes->push_back(block[i]);
  }
  return true;
}

}  // namespace

void DataFile::MarkSynced(const std::string& name) {
  if (name.empty()) return;
  std::string bytes;
  if (ReadAll(CurrentWorkPath(), &bytes))
    synced_[name] = std::move(bytes);
  else
    synced_.erase(name);
}

bool DataFile::WorkWouldBeLost(const std::string& name) {
  std::string bytes;
  if (!ReadAll(CurrentWorkPath(), &bytes)) return model_.InUse(1);
  if (name.empty()) return bytes.find_first_not_of(" \r\n") != std::string::npos;
  const auto synced = synced_.find(name);
  std::error_code ec;
  return synced == synced_.end() || synced->second != bytes || !fs::exists(PathOf(name), ec);
}

WorkHistory::PutState DataFile::PutInOther() {
  return [this](const fs::path& state) {
    return WriteWorkFile(OtherWorkFile(), [&](TextWriter& out) {
      CopyInto(out, state, false, CopySource::kMustExist);
    });
  };
}

void DataFile::KeepReplaced(const fs::path& replaced) {
  // What a failed change wrote is put back; there is nothing to go back from.
  if (change_failed_) return;
  const std::string& name = action_depth_ > 0 ? action_file_name_
                            : document_       ? document_->current_file_name
                                              : action_file_name_;
  if (!history_.Keep(replaced, CurrentWorkPath(), name)) ReportHistoryUnwritten();
}

void DataFile::ReportHistoryUnwritten() {
  ui_.SetStatusText(
      Tr("Message", "The undo history could not be written; Undo goes back one step only."));
}

std::string DataFile::RefreshedLocation(const std::string& line, LocationKind kind) {
  Tokens t(line);
  if (kind == LocationKind::kLong) t.Next("(,) ");
  const long m = ReadInt(t.Next("(,) "));
  if (IsAtomNumber(m)) {
    // A line that still reads as the table has the atom stays as it is:
    // writing it again at another view size would round what the file
    // holds, and Open and Save would no longer give the same bytes.
    if (ParseLocation(line) == kind && atom_ == m && model_.InUse(atom_)) {
      const AtomRecord& a = model_.Atom(atom_);
      if (a.pos_x == pos_x_ && a.pos_y == pos_y_ && a.pos_z == pos_z_ && a.color == color_ &&
          a.orient_a == orient_a_ && a.orient_b == orient_b_ && a.orient_c == orient_c_ &&
          a.radius_x == SaturateInt16(radius_) && a.group == group_)
        return line;
    }
    return FormatLocation(static_cast<int>(m), kind);
  }
  // A number outside the table names no atom; the load left it out, and so
  // does every pass.
  return {};
}

bool DataFile::PositionsMatchFile() {
  TextReader in(CurrentWorkPath(), false);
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

void DataFile::StorePositions() { static_cast<void>(WritePositions(false)); }

bool DataFile::StoreMovedPositions() { return WritePositions(true); }

bool DataFile::WritePositions(bool as_change) {
  PutHeldOnDisk();
  if (PositionsMatchFile()) return false;
  TextReader in(CurrentWorkPath(), false);
  if (!in.is_open()) return false;
  // What the screen showed is the state the action began with, unless the
  // move is what the action does.
  struct Restart {
    DataFile& file;
    bool on;
    ~Restart() {
      if (on) file.history_.RestartAction(file.CurrentWorkPath());
    }
  } restart{*this, !as_change};
  return WriteWorkFile(CurrentWorkFile(), [&](TextWriter& out) {
    std::string line;
    for (bool more = true; more;) {
      more = in.ReadLine(line);
      const LocationKind kind = ParseLocation(line);
      if (kind != LocationKind::kNone) line = RefreshedLocation(line, kind);
      if (line.empty()) continue;
      const OrbitalFields f = ReadOrbitalFields(line);
      if (f.is_term && !IsAtomNumber(f.atom)) continue;
      out.WriteLine(line);
    }
  });
}

void DataFile::RewriteOrbitals(const OrbitalRewrite& a, const OrbitalRewrite& b) {
  if (holding_ && HeldRewrite(a, b)) return;
  PutHeldOnDisk();
  TextReader in(CurrentWorkPath(), false);
  if (!in.is_open()) return;
  // A pass that could not be written completely must not become the model.
  if (WriteWorkFile(OtherWorkFile(), [&](TextWriter& out) { RewriteOrbitals(in, out, a, b); })) {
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
    if (f.is_term && !IsAtomNumber(f.atom)) continue;
    if (filled_only && f.is_term && f.electrons <= 0) continue;
    out.WriteLine(line);
  }
}

void DataFile::DeleteAtom(int a) {
  PutHeldOnDisk();
  if (a <= 0) return;
  TextReader in(CurrentWorkPath(), false);
  if (!in.is_open()) return;
  if (WriteWorkFile(OtherWorkFile(), [&](TextWriter& out) { DeleteAtom(in, out, a); })) {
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
      if (atom_ == a || !IsAtomNumber(atom_)) continue;
      const double view_size = model_.view_size();
      out.WriteLine(ShortLine({.atom = static_cast<int>(renumber(atom_)),
                               .x = PositionMetres(pos_x_, view_size),
                               .y = PositionMetres(pos_y_, view_size),
                               .z = PositionMetres(pos_z_, view_size),
                               .radius = PositionMetres(radius_, view_size),
                               .color = color_,
                               .symbol = symbol_,
                               .group = group_,
                               .charge = charge_}));
      wrote_last = true;
      continue;
    }
    if (kind == LocationKind::kLong) {
      if (atom_ == a || !IsAtomNumber(atom_)) continue;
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
  if (holding_) {
    // Written with the tick's work files; the text window follows then.
    TextWriter out(held_log_);
    out.Write(text);
    if (!text.empty()) out.Put('\n');
    if (log_lines_ < INT_MAX) ++log_lines_;
    return 1;
  }
  int written = 0;
  {
    WaitCursor wait(cursors_);
    written = WriteWorkFile(kReactionLog,
                            [&](TextWriter& out) {
                              CopyInto(out, PathOf(kReactionLog), false);
                              out.Write(text);
                              if (!text.empty()) out.Put('\n');
                            })
                  ? 1
                  : 0;
  }
  if (log_lines_ < INT_MAX) ++log_lines_;
  // Keep the last seven lines in view.
  ui_.ScrollText(log_lines_ < 8 ? 0 : log_lines_ - 7);
  return written;
}

bool DataFile::AppendToWorkFile(std::string_view text) {
  PutHeldOnDisk();
  WaitCursor wait(cursors_);
  return WriteWorkFile(CurrentWorkFile(), [&](TextWriter& out) {
    CopyInto(out, CurrentWorkPath(), false);
    out.Write(text);
  });
}

bool DataFile::ReplaceWorkFile(std::string_view text) {
  PutHeldOnDisk();
  WaitCursor wait(cursors_);
  if (!WriteWorkFile(OtherWorkFile(), [&](TextWriter& out) { out.Write(text); })) return false;
  SwapWorkFiles();
  KeepReplaced(PathOf(OtherWorkFile()));
  return true;
}

}  // namespace wkalv
