// The term format: parsing and writing of location lines and orbital terms,
// the two-pass loader and the readers of one atom's orbitals.
#include "persistence/data_file.h"

#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <system_error>

#include "model/display_model.h"
#include "model/element_tables.h"
#include "persistence/terms.h"
#include "persistence/work_change_state.h"
#include "persistence/work_image.h"
#include "storage/text_stream.h"
#include "ui/format.h"
#include "ui/ids.h"
#include "ui/translate.h"
#include "ui/ui.h"

namespace wkalv {
namespace fs = std::filesystem;

namespace {

// The orbital readers take a file in pieces of at most this many characters.
constexpr size_t kOrbitalPiece = 255;
// The orbital description never grows beyond this.
constexpr size_t kDescriptionLimit = 511;

bool IsAtomNumber(long n) { return n >= 1 && n < kMaxAtoms; }

std::string CutTo(std::string_view text, size_t n) {
  return std::string(text.substr(0, std::min(text.size(), n)));
}

}  // namespace

std::string DataFile::TableSymbol(int i) const {
  if (i < 0 || i >= kMaxAtoms) return {};
  const AtomRecord& a = model_.Atom(i);
  return std::string(a.symbol, strnlen(a.symbol, sizeof a.symbol));
}

DataFile::DataFile(fs::path work_dir, DisplayModel& model, Ui& ui)
    : model_(model),
      ui_(ui),
      cursors_(ui),
      history_(fs::path()),
      started_(fs::file_time_type::clock::now()) {
  // A write beyond the file-size limit must fail like a full disk, not end
  // the program.
  std::signal(SIGXFSZ, SIG_IGN);
  std::error_code ec;
  // Held absolute so that a later change of the current directory cannot move the work files.
  work_dir_ = fs::absolute(work_dir, ec);
  if (ec) work_dir_ = std::move(work_dir);
  history_ = WorkHistory(work_dir_);
}

fs::path DataFile::PathOf(const fs::path& name) const {
  return name.is_absolute() ? name : work_dir_ / name;
}

LocationKind DataFile::ParseLocation(std::string_view text) {
  const double view_size = model_.view_size();
  if (!text.empty() && text[0] >= '0' && text[0] <= '9') {
    Tokens t(text);
    const long atom = ReadInt(t.Next(" "));
    const double x = ReadFloat(t.Next(" "));
    const double y = ReadFloat(t.Next(" "));
    const double z = ReadFloat(t.Next(" "));
    const double r = ReadFloat(t.Next(" "));
    const long color = ReadInt(t.Next(" "));
    const auto symbol = t.Next(" ");
    const long group = ReadInt(t.Next(" "));
    const long charge = ReadInt(t.Next(" "));
    const double unit = view_size / kUnitsPerViewSize;
    atom_ = SaturateInt16(atom);
    pos_x_ = SaturateInt16(x / unit);
    pos_y_ = SaturateInt16(y / unit);
    pos_z_ = SaturateInt16(z / unit);
    radius_ = r / unit;
    color_ = SaturateInt16(color);
    orient_a_ = orient_b_ = orient_c_ = 1.0;
    symbol_ = std::string(symbol.value_or(""));
    group_ = SaturateInt16(group);
    charge_ = SaturateInt16(charge);
    return LocationKind::kShort;
  }
  if (!StartsWithNoCase(text, kLocationHead)) return LocationKind::kNone;

  constexpr std::string_view kSet = "(,)";
  Tokens t(text);
  const auto word = t.Next(kSet);
  const auto atom_token = t.Next(kSet);
  const auto letter = t.Next(kSet);
  if (!word || !atom_token || !letter) return LocationKind::kNone;
  const long atom = ReadInt(atom_token);
  const double x = ReadFloat(t.Next(kSet));
  const double y = ReadFloat(t.Next(kSet));
  const double z = ReadFloat(t.Next(kSet));
  const auto r = t.Next(kSet);
  const double oa = ReadFloat(t.Next(kSet));
  const double ob = ReadFloat(t.Next(kSet));
  const double oc = ReadFloat(t.Next(kSet));
  const auto color = t.Next(kSet);
  const long group = ReadInt(t.Next(kSet));
  const auto symbol = t.Next(kSet);

  const double factor = view_size * kPositionFactor;
  atom_ = SaturateInt16(atom);
  pos_x_ = SaturateInt16(Nearest(x / factor));
  pos_y_ = SaturateInt16(Nearest(y / factor));
  pos_z_ = SaturateInt16(Nearest(z / factor));
  radius_ = r ? ReadFloat(r) / (view_size * kRadiusFactor) + 0.5 : 1.0;
  orient_a_ = oa;
  orient_b_ = ob;
  orient_c_ = oc;
  // A term without a colour takes the one of the location line before it.
  if (color) color_ = SaturateInt16(ReadInt(color));
  group_ = SaturateInt16(group);
  charge_ = 0;
  // Only atoms of elements without orbitals carry their symbol here.
  symbol_.clear();
  if (symbol) {
    std::string_view s = *symbol;
    if (s.starts_with('"')) s.remove_prefix(1);
    if (s.ends_with('"')) s.remove_suffix(1);
    symbol_ = CutTo(s, 4);
  }
  return LocationKind::kLong;
}

bool DataFile::ParseOrbitalTerm(std::string_view text, bool apply) {
  return TakeOrbitalTerm(ReadOrbitalFields(text), apply);
}

bool DataFile::TakeOrbitalTerm(const OrbitalFields& f, bool apply) {
  if (!f.is_term || !IsAtomNumber(f.atom)) return false;
  atom_ = static_cast<int16_t>(f.atom);
  orbital_ = f.orbital;
  electrons_ = SaturateInt16(f.electrons);
  state_ = f.state;
  partner_ = SaturateInt16(f.partner);
  if (apply) {
    const std::string symbol = CutTo(f.symbol, 4);
    model_.SetSymbol(atom_, symbol);
    model_.SetMassFromSymbol(atom_, symbol);
    if (!orbital_.empty()) {
      model_.SetBondAngleFromOrbital(atom_, orbital_);
      model_.SetChargeFromOrbital(atom_, orbital_);
    }
    // A partner outside the table would send every walk over the bonds out of it.
    if (IsAtomNumber(partner_)) model_.AddBondPartner(atom_, partner_);
  }
  return true;
}

std::string DataFile::FormatLocation(int i, LocationKind kind) const {
  if (i < 0 || i >= kMaxAtoms) return {};
  const AtomRecord& a = model_.Atom(i);
  if (kind == LocationKind::kLong) return LocationTerm(i, a, model_.view_size());
  if (kind == LocationKind::kShort) return ShortLine(i, a, TableSymbol(i), model_.view_size());
  return {};
}

void DataFile::LoadWorkFile() {
  if (holding_ && HeldLoad()) return;
  PutHeldOnDisk();
  // A reload reads the file anew; so does the next orbital reader.
  orbitals_kept_ = false;
  WaitCursor wait(cursors_);
  TextReader in(CurrentWorkPath(), false);
  if (in.is_open()) Load(in);
}

void DataFile::Load(TextReader& in) {
  DisplayModel::AtomBatch batch(model_);
  // First pass: every atom gets its place, radius, frame, colour and group.
  // A file that is not a data file (no line ends) would otherwise raise one
  // modal message per piece, thousands of them: a few say enough.
  constexpr int kMaxReadErrorMessages = 3;
  int read_errors = 0;
  std::string line;
  for (bool more = true; more;) {
    line.clear();
    for (;;) {
      const int c = in.Get();
      if (c == EOF) {
        more = false;
        break;
      }
      if (c == '\n') break;
      line.push_back(static_cast<char>(c));
      if (line.size() == kLoaderPiece) {
        if (read_errors++ < kMaxReadErrorMessages)
          ui_.MessageBox(Window::kText, WKALV_TR_NOOP("Message", "Error reading disk"), "",
                         kMbOk | kMbIconQuestion);
        if (in.Get() == EOF) more = false;  // the character after the piece is lost
        break;
      }
    }
    const LocationKind kind = ParseLocation(line);
    if (kind == LocationKind::kNone) continue;
    const int16_t r = SaturateInt16(radius_);
    // A number outside the table is refused, and counted for the one message.
    model_.AddAtom(
        atom_, {pos_x_, pos_y_, pos_z_, r, r, r, orient_a_, orient_b_, orient_c_, color_, group_});
    if (!IsAtomNumber(atom_)) continue;
    model_.SetSymbol(atom_, symbol_);
    // A short line names its element, and often no orbital term follows it
    // (a crystal's ions): the mass and the ion's charge come from the line.
    // A long-form atom gets its mass here only where it has no orbitals.
    if (kind == LocationKind::kShort ? ElementNumber(symbol_) != 0 : SymbolOnLocation(symbol_))
      model_.SetMassFromSymbol(atom_, symbol_);
    if (charge_ != 0) model_.SetCharge(atom_, charge_);
  }

  // Second pass: the orbital terms give symbols, masses, angles, charges and bonds.
  in.Rewind();
  for (bool more = true; more;) {
    more = in.ReadLine(line);
    ParseOrbitalTerm(line, true);
  }
  // Atoms were added while their masses were still unknown.
  model_.RecomputeTotalMass();
  if (model_.on_loaded) model_.on_loaded();
}

std::string ModelFileSizeProblem(const fs::path& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  const auto size = static_cast<uintmax_t>(st.st_size);
  if (size <= kMaxModelFileBytes) return {};
  return Fill(Tr("Message",
                 "%1 is %2, larger than any model WKalv can hold (%3 at most). It was not read."),
              {EscapeControls(path.filename().string()), FormatByteSize(size),
               FormatByteSize(kMaxModelFileBytes)});
}

bool DataFile::IsModelFile(const fs::path& name) {
  PutHeldOnDisk();
  TextReader in(PathOf(name));
  if (!in.is_open()) return false;
  // Probing must not lend its last colour to the next term without one.
  const int16_t color = color_;
  bool any_text = false, any_atom = false;
  std::string piece;
  while (!any_atom && in.ReadPiece(piece, kOrbitalPiece)) {
    if (piece.find_first_not_of(" \t\r\n") == std::string::npos) continue;
    any_text = true;
    const OrbitalFields f = ReadOrbitalFields(piece);
    any_atom = (f.is_term && IsAtomNumber(f.atom)) ||
               (ParseLocation(piece) != LocationKind::kNone && IsAtomNumber(atom_));
  }
  color_ = color;
  // An empty file is an empty model, as Save writes one.
  return any_atom || !any_text;
}

void DataFile::ReadOrbitals(int a, int b, OrbitalSlots& slots_a, OrbitalSlots& slots_b) {
  if (holding_ && HeldReadOrbitals(a, b, slots_a, slots_b)) return;
  PutHeldOnDisk();
  const std::string file = CurrentWorkFile();
  // With nothing written since, the terms parsed last time still stand.
  if (!orbitals_kept_ || kept_file_ != file || kept_writes_ != FileWriteCount()) {
    orbitals_kept_ = false;
    TextReader in(PathOf(file), false);
    if (!in.is_open()) return;
    kept_writes_ = FileWriteCount();
    orbital_index_.Build(in);
    kept_file_ = file;
    orbitals_kept_ = true;
  }
  orbital_index_.Fill(a, b, slots_a, slots_b);
}

void DataFile::ReadOrbitals(TextReader& in, int a, int b, OrbitalSlots& slots_a,
                            OrbitalSlots& slots_b) {
  ReadOrbitalPieces(in, a, b, slots_a, slots_b);
}

std::string DataFile::DescribeOrbitals(int atom) {
  PutHeldOnDisk();
  TextReader in(CurrentWorkPath(), false);
  if (!in.is_open()) return {};
  return DescribeOrbitals(in, atom);
}

std::string DataFile::DescribeOrbitals(TextReader& in, int atom) {
  std::string work;
  std::string piece;
  while (in.ReadPiece(piece, kOrbitalPiece)) {
    if (!ParseOrbitalTerm(piece, false) || atom_ != atom) continue;
    work += orbital_;
    if (orbital_.find("ion") == std::string::npos) work += Tr("AtomInfo", " orbital, ");
    switch (electrons_) {
      case 0:
        work += Tr("AtomInfo", "no electrons");
        break;
      case 1:
        work += Tr("AtomInfo", " 1 electron");
        break;
      case 2:
        work += Tr("AtomInfo", " 2 electrons");
        break;
      default:
        break;
    }
    if (state_ != kFreeState) {
      work += Fill(Tr("AtomInfo", ", bonded to Atom #%1"), {std::to_string(partner_)}) + "\n";
    } else if (electrons_ == 2) {
      work += Tr("AtomInfo", ", lone pair") + "\n";
    } else {
      work += " \n";
    }
    if (work.size() >= kDescriptionLimit) {
      work.resize(kDescriptionLimit);
      break;
    }
  }
  return work;
}

int DataFile::WriteShortFormat(const fs::path& name) {
  WaitCursor wait(cursors_);
  ReplacingWriter out(PathOf(name));
  save_failure_.clear();
  if (out.is_open()) {
    for (int i = 1; i < model_.next_atom(); ++i)
      out.WriteLine(FormatLocation(i, LocationKind::kShort));
    if (out.Commit()) return 1;
  }
  save_failure_ = WriteFailureText(out.target(), out.error(), out.target_existed());
  return 0;
}

}  // namespace wkalv
