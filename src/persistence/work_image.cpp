// The work file held in memory during a dynamics tick: the rewriting pass,
// the reload and the orbital reader over its parsed lines, and the one write
// of the files when the tick ends. Each gives what the same operation over
// the file on disk gives, byte for byte and field for field.
#include "persistence/work_image.h"

#include <algorithm>
#include <cstring>

#include "model/element_tables.h"
#include "persistence/work_change_state.h"
#include "storage/text_stream.h"
#include "ui/ids.h"

namespace wkalv {
namespace {

bool IsAtomNumber(long n) { return n >= 1 && n < kMaxAtoms; }

}  // namespace

LocationKey LocationKey::Of(const AtomRecord& a, double view_size, LocationKind kind) {
  LocationKey k;
  // Cleared whole, padding included, so that keys compare as bytes.
  std::memset(&k, 0, sizeof k);
  k.pos_x = a.pos_x;
  k.pos_y = a.pos_y;
  k.pos_z = a.pos_z;
  k.radius_x = a.radius_x;
  k.color = a.color;
  k.group = a.group;
  k.orient_a = a.orient_a;
  k.orient_b = a.orient_b;
  k.orient_c = a.orient_c;
  std::memcpy(k.symbol, a.symbol, sizeof k.symbol);
  k.view_size = view_size;
  k.kind = kind;
  return k;
}

namespace {

// Doubles compare as the bytes of the key do.
bool SameBits(double a, double b) {
  uint64_t x, y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y;
}

}  // namespace

bool LocationKey::Matches(const AtomRecord& a, double size, LocationKind k) const {
  if (pos_x != a.pos_x || pos_y != a.pos_y || pos_z != a.pos_z || radius_x != a.radius_x ||
      color != a.color || group != a.group || kind != k)
    return false;
  if (!SameBits(orient_a, a.orient_a) || !SameBits(orient_b, a.orient_b) ||
      !SameBits(orient_c, a.orient_c) || !SameBits(view_size, size))
    return false;
  return std::memcmp(symbol, a.symbol, sizeof symbol) == 0;
}

bool WorkImage::Index() {
  location_of.fill(-1);
  location_lines.clear();
  for (auto& v : orbitals_of) v.clear();
  orbital_atoms.clear();
  last_location = last_orbital = -1;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const ImageLine& line = lines[static_cast<size_t>(i)];
    if (line.kind == ImageLine::Kind::kLocation) {
      // A second location of one atom would make the reload depend on order.
      if (location_of[line.atom] >= 0) return false;
      location_of[line.atom] = i;
      location_lines.push_back(i);
      last_location = i;
    } else if (line.kind == ImageLine::Kind::kOrbital) {
      std::vector<int>& of = orbitals_of[line.atom];
      if (of.empty()) orbital_atoms.push_back(line.atom);
      of.push_back(i);
      last_orbital = i;
    }
  }
  for (OrbitalEffect& e : effects) e.valid = false;
  return true;
}

std::string WorkImage::Text() const {
  size_t n = 0;
  for (const ImageLine& line : lines) n += line.text.size() + 2;
  std::string text;
  text.reserve(n);
  for (const ImageLine& line : lines) {
    text += line.text;
    text += "\r\n";
  }
  return text;
}

std::string WorkImage::TextBeforeLastPass() const {
  std::vector<const std::string*> texts(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) texts[i] = &lines[i].text;
  for (const Replaced& r : last_pass) texts[static_cast<size_t>(r.line)] = &r.text;
  size_t n = 0;
  for (const std::string* t : texts) n += t->size() + 2;
  std::string text;
  text.reserve(n);
  for (const std::string* t : texts) {
    text += *t;
    text += "\r\n";
  }
  return text;
}

DataFile::ParseFields DataFile::SaveParseFields() const {
  return {atom_,   pos_x_,    pos_y_,    pos_z_,    color_,  partner_, group_, electrons_,
          radius_, orient_a_, orient_b_, orient_c_, symbol_, orbital_, state_};
}

void DataFile::RestoreParseFields(const ParseFields& f) {
  atom_ = f.atom;
  pos_x_ = f.pos_x;
  pos_y_ = f.pos_y;
  pos_z_ = f.pos_z;
  color_ = f.color;
  partner_ = f.partner;
  group_ = f.group;
  electrons_ = f.electrons;
  radius_ = f.radius;
  orient_a_ = f.orient_a;
  orient_b_ = f.orient_b;
  orient_c_ = f.orient_c;
  symbol_ = f.symbol;
  orbital_ = f.orbital;
  state_ = f.state;
}

bool DataFile::ParseImageLine(WorkImage& image, int index, bool written_here) {
  ImageLine& line = image.lines[static_cast<size_t>(index)];
  const std::string& text = line.text;
  if (text.size() >= kLoaderPiece) return false;
  // A long location without a colour would take the one of the line before.
  color_ = 0;
  const LocationKind kind = ParseLocation(text);
  if (kind != LocationKind::kNone) {
    if (written_here) {
      // FormatLocation's own line: it carries its colour and starts with its atom.
      line.atom = atom_;
    } else if (kind == LocationKind::kLong) {
      // Read after a colour 0 and again after a colour 1: a term that
      // carries its own colour reads the same both times.
      const int16_t after_zero = color_;
      color_ = 1;
      ParseLocation(text);
      if (color_ != after_zero) return false;
    }
    if (!written_here) {
      // The pass finds the atom by the first number of the line.
      Tokens t(text);
      if (kind == LocationKind::kLong) t.Next("(,) ");
      const long m = ReadInt(t.Next("(,) "));
      if (!IsAtomNumber(m) || m != atom_) return false;
    }
    line.kind = ImageLine::Kind::kLocation;
    line.location = kind;
    line.atom = atom_;
    const int16_t r = SaturateInt16(radius_);
    line.placement = {pos_x_,    pos_y_,    pos_z_,    r,      r,     r,
                      orient_a_, orient_b_, orient_c_, color_, group_};
    line.symbol = symbol_;
    line.symbol_listed = false;
    line.symbol_mass = SymbolOnLocation(symbol_) ? static_cast<int16_t>(ElementMass(symbol_)) : -1;
    char field[sizeof AtomRecord::symbol] = {};
    std::memcpy(field, symbol_.data(), std::min(symbol_.size(), sizeof field - 1));
    line.element_mass = ElementMass(field);
    return true;
  }
  line.fields = ReadOrbitalFields(text);
  OrbitalPiece piece;
  const bool read = ReadOrbitalPiece(text, piece);
  if (line.fields.is_term) {
    // The loader, the pass and the orbital reader must all see the same term.
    if (!IsAtomNumber(line.fields.atom) || !read || piece.atom != line.fields.atom) return false;
    line.kind = ImageLine::Kind::kOrbital;
    line.atom = static_cast<int16_t>(line.fields.atom);
    line.piece = std::move(piece);
    return true;
  }
  if (read) return false;
  line.kind = ImageLine::Kind::kOther;
  return true;
}

bool DataFile::BuildImage(WorkImage& image) {
  image.valid = false;
  image.lines.clear();
  image.last_pass.clear();
  image.symbols.clear();
  TextReader in(CurrentWorkPath(), false);
  if (!in.is_open()) return false;
  // Our lines are some forty bytes and more: room for them all at once.
  std::error_code ec;
  const uintmax_t bytes = std::filesystem::file_size(CurrentWorkPath(), ec);
  if (!ec && bytes < kMaxModelFileBytes) image.lines.reserve(static_cast<size_t>(bytes / 40 + 16));
  const ParseFields saved = SaveParseFields();
  std::string text;
  bool ok = true;
  for (bool more = true; more && ok;) {
    more = in.ReadLine(text);
    // The pass drops empty lines, and nothing else reads them.
    if (text.empty()) continue;
    image.lines.emplace_back().text = text;
    ok = ParseImageLine(image, static_cast<int>(image.lines.size()) - 1);
  }
  RestoreParseFields(saved);
  if (!ok || !image.Index()) return false;
  image.file = CurrentWorkFile();
  image.writes = FileWriteCount();
  image.valid = true;
  return true;
}

WorkImage* DataFile::HeldImage() {
  if (!image_) image_ = std::make_unique<WorkImage>();
  WorkImage& image = *image_;
  // Once the tick has changed it, the image is the file.
  if (HasHeldChanges() && image.valid) return &image;
  if (image.valid && image.file == CurrentWorkFile() && image.writes == FileWriteCount())
    return &image;
  if (!BuildImage(image)) return nullptr;
  // The symbols in the colour panel's list are checked at the next load.
  return &image;
}

bool DataFile::HeldRewrite(const OrbitalRewrite& side_a, const OrbitalRewrite& side_b) {
  if (side_a.orbital == kFilledOnly) return false;
  WorkImage* held = HeldImage();
  if (!held) return false;
  WorkImage& image = *held;
  const int a = side_a.atom, b = side_b.atom;
  const std::string_view name_a = side_a.orbital, name_b = side_b.orbital;
  const bool any = name_a == kAnyOrbital;
  // The pass reads every line, so the parse fields end with its last location.
  const std::string last_location =
      image.last_location >= 0 ? image.lines[static_cast<size_t>(image.last_location)].text : "";

  std::vector<WorkImage::Replaced> replaced;
  bool ok = true;
  const auto put = [&](int index, std::string text, bool written_here) {
    ImageLine& line = image.lines[static_cast<size_t>(index)];
    if (text == line.text) return true;
    replaced.push_back({index, std::move(line.text)});
    line.text = std::move(text);
    const int16_t atom = line.atom;
    const ImageLine::Kind kind = line.kind;
    if (!ParseImageLine(image, index, written_here)) return false;
    // A line keeps its kind and its atom, or the indexes would be wrong.
    return line.kind == kind && line.atom == atom;
  };

  const auto rewrite_terms_of = [&](int atom) {
    if (!IsAtomNumber(atom)) return;
    for (const int index : image.orbitals_of[atom]) {
      if (!ok) return;
      const OrbitalFields f = image.lines[static_cast<size_t>(index)].fields;
      const std::string_view suffix = OrbitalSuffix(f.orbital);
      const bool named_a = !suffix.empty() && suffix == name_a;
      const bool named_b = !suffix.empty() && suffix == name_b;
      std::string text;
      bool changed = false;
      if (f.atom == a && (named_a || (any && f.partner == b))) {
        text = OrbitalTerm(static_cast<int>(f.atom), TableSymbol(static_cast<int>(f.atom)),
                           f.orbital, side_a.electrons, side_a.state, any ? 0 : b);
        changed = true;
      }
      if (f.atom == b && named_b) {
        text = OrbitalTerm(static_cast<int>(f.atom), TableSymbol(static_cast<int>(f.atom)),
                           f.orbital, side_b.electrons, side_b.state, a);
        changed = true;
      }
      if (!changed) continue;
      image.effects[static_cast<size_t>(f.atom)].valid = false;
      ok = put(index, std::move(text), false);
    }
  };
  rewrite_terms_of(a);
  if (b != a) rewrite_terms_of(b);

  const double view_size = model_.view_size();
  for (const int index : image.location_lines) {
    if (!ok) break;
    ImageLine& line = image.lines[static_cast<size_t>(index)];
    // The same record gives the same text: a line that reads as the record
    // stays, one that does not is written from it, and reads the same next time.
    if (line.has_key && line.key.Matches(model_.Atom(line.atom), view_size, line.location))
      continue;
    line.has_key = true;
    line.key = LocationKey::Of(model_.Atom(line.atom), view_size, line.location);
    // As RefreshedLocation over the line: one that still reads as the record
    // stays (its parse is at hand), any other is written from the record.
    const AtomRecord& a = model_.Atom(line.atom);
    const AtomPlacement& p = line.placement;
    if (model_.InUse(line.atom) && a.pos_x == p.pos_x && a.pos_y == p.pos_y && a.pos_z == p.pos_z &&
        a.color == p.color && a.orient_a == p.orient_a && a.orient_b == p.orient_b &&
        a.orient_c == p.orient_c && a.radius_x == p.radius_x && a.group == p.group)
      continue;
    ok = put(index, FormatLocation(line.atom, line.location), true);
  }

  if (!ok) {
    // A line the program would not write: put the text back and go to disk.
    for (auto r = replaced.rbegin(); r != replaced.rend(); ++r) {
      image.lines[static_cast<size_t>(r->line)].text = std::move(r->text);
      ParseImageLine(image, r->line);
    }
    image.valid = false;
    return false;
  }
  if (!last_location.empty()) ParseLocation(last_location);

  // The tick is one action: its step is the file it began with (EndTick).
  image.last_pass = std::move(replaced);
  ++held_passes_;
  SwapWorkFiles();
  image.file = CurrentWorkFile();
  return true;
}

bool DataFile::HeldLoad() {
  WorkImage* held = HeldImage();
  if (!held) return false;
  WorkImage& image = *held;
  Controls& colors = ui_.ColorPanel();
  // A symbol new to the colour panel's list is added where the loader meets
  // it; the full load does that in its order.
  for (const std::string& s : image.symbols)
    if (colors.ListFind(kSymbolList, s) < 0) return false;

  orbitals_kept_ = false;
  WaitCursor wait(cursors_);
  DisplayModel::AtomBatch batch(model_);
  for (const int index : image.location_lines) {
    ImageLine& line = image.lines[static_cast<size_t>(index)];
    model_.AddAtom(line.atom, line.placement);
    if (line.symbol.empty() || line.symbol_listed) {
      // What SetSymbol leaves when the colour panel has the symbol already
      // (the check above): it is one of the image's symbols.
      char(&field)[sizeof AtomRecord::symbol] = model_.Atom(line.atom).symbol;
      std::memset(field, 0, sizeof field);
      std::memcpy(field, line.symbol.data(), std::min<size_t>(line.symbol.size(), 4));
    } else {
      model_.SetSymbol(line.atom, line.symbol);
      line.symbol_listed = true;
      // The list holds the symbol as the record keeps it.
      const std::string listed(model_.Atom(line.atom).symbol);
      if (!listed.empty() &&
          std::find(image.symbols.begin(), image.symbols.end(), listed) == image.symbols.end())
        image.symbols.push_back(listed);
    }
    if (line.symbol_mass >= 0) model_.Atom(line.atom).mass = line.symbol_mass;
  }
  for (const int atom : image.orbital_atoms) {
    OrbitalEffect& effect = image.effects[static_cast<size_t>(atom)];
    AtomRecord& record = model_.Atom(atom);
    auto& bonds = model_.bonds()[static_cast<size_t>(atom)];
    if (!effect.valid) {
      // The fields the line was read into are the ones the term gives.
      for (const int index : image.orbitals_of[atom])
        TakeOrbitalTerm(image.lines[static_cast<size_t>(index)].fields, true);
      std::memcpy(effect.symbol, record.symbol, sizeof effect.symbol);
      effect.mass = record.mass;
      effect.bond_angle = record.bond_angle;
      effect.charge = record.charge;
      effect.bonds = bonds;
      effect.element_mass = ElementMass(record.symbol);
      effect.valid = true;
      const std::string symbol(record.symbol);
      if (!symbol.empty() &&
          std::find(image.symbols.begin(), image.symbols.end(), symbol) == image.symbols.end())
        image.symbols.push_back(symbol);
      continue;
    }
    std::memcpy(record.symbol, effect.symbol, sizeof record.symbol);
    record.mass = effect.mass;
    record.bond_angle = effect.bond_angle;
    record.charge = effect.charge;
    bonds = effect.bonds;
  }
  // The total over the walk, term by term as RecomputeTotalMass adds it.
  double sum = 0;
  for (int i = 1; model_.InUse(i); ++i) {
    const int line = image.location_of[static_cast<size_t>(i)];
    const OrbitalEffect& effect = image.effects[static_cast<size_t>(i)];
    const float mass = !image.orbitals_of[static_cast<size_t>(i)].empty() ? effect.element_mass
                       : line >= 0 ? image.lines[static_cast<size_t>(line)].element_mass
                                   : ElementMass(model_.Atom(i).symbol);
    sum += mass * kAtomicMassKg;
  }
  model_.set_total_mass(sum);
  // The parse fields as the two passes of the loader leave them.
  if (image.last_location >= 0)
    ParseLocation(image.lines[static_cast<size_t>(image.last_location)].text);
  if (image.last_orbital >= 0)
    TakeOrbitalTerm(image.lines[static_cast<size_t>(image.last_orbital)].fields, false);
  if (model_.on_loaded) model_.on_loaded();
  return true;
}

bool DataFile::HeldReadOrbitals(int a, int b, OrbitalSlots& slots_a, OrbitalSlots& slots_b) {
  WorkImage* held = HeldImage();
  if (!held) return false;
  const WorkImage& image = *held;
  const auto piece = [&](int index) -> const OrbitalPiece& {
    return image.lines[static_cast<size_t>(index)].piece;
  };
  if (a != b && IsAtomNumber(a) && IsAtomNumber(b)) {
    // Each atom takes its own first nine terms.
    const auto& of_a = image.orbitals_of[static_cast<size_t>(a)];
    const auto& of_b = image.orbitals_of[static_cast<size_t>(b)];
    for (size_t k = 0; k < of_a.size() && k < kOrbitalSlots; ++k)
      piece(of_a[k]).ApplyTo(slots_a[k]);
    for (size_t k = 0; k < of_b.size() && k < kOrbitalSlots; ++k)
      piece(of_b[k]).ApplyTo(slots_b[k]);
    return true;
  }
  int filled_a = 0, filled_b = 0;
  for (int i = 0; i < static_cast<int>(image.lines.size()); ++i) {
    if (image.lines[static_cast<size_t>(i)].kind != ImageLine::Kind::kOrbital) continue;
    const OrbitalPiece& p = piece(i);
    if (p.atom == a && filled_a < kOrbitalSlots) {
      p.ApplyTo(slots_a[filled_a++]);
    } else if (p.atom == b && filled_b < kOrbitalSlots) {
      p.ApplyTo(slots_b[filled_b++]);
    }
  }
  return true;
}

void DataFile::PutHeldOnDisk() {
  if (HasHeldChanges()) {
    const int passes = held_passes_;
    held_passes_ = 0;
    const std::string log = std::move(held_log_);
    held_log_.clear();
    if (passes >= 2) {
      const std::string before = image_->TextBeforeLastPass();
      WriteWorkFile(OtherWorkFile(), [&](TextWriter& out) { out.WriteBytes(before); });
    }
    if (passes >= 1) {
      const std::string text = image_->Text();
      WriteWorkFile(CurrentWorkFile(), [&](TextWriter& out) { out.WriteBytes(text); });
    }
    if (!log.empty()) AppendWorkFile(kReactionLog, log);
    if (image_) {
      image_->file = CurrentWorkFile();
      image_->writes = FileWriteCount();
      image_->valid = image_->valid && !change_failed_;
    }
    // Keep the last seven lines of the log in view.
    if (!log.empty()) ui_.ScrollText(log_lines_ < 8 ? 0 : log_lines_ - 7);
  }
  if (held_change_) {
    --change_depth_;
    WorkChange::End(*this, std::move(held_change_));
  }
}

void DataFile::BeginTick(bool in_memory) {
  // However many bonds it forms, a tick is one step back for Undo. The
  // action opens with the tick's first change (BeginAction): most ticks
  // change nothing and cost nothing.
  in_tick_ = true;
  holding_ = in_memory;
  // The orbital reader's own copy is not kept up to date in memory.
  if (holding_) orbitals_kept_ = false;
}

void DataFile::EndTick() {
  PutHeldOnDisk();
  holding_ = false;
  in_tick_ = false;
  if (tick_action_) {
    const uint64_t after_put = FileWriteCount();
    tick_action_ = false;
    EndAction();
    // The history writes only its own state files: the work file on disk is
    // still the text held, and the next tick goes on from it unread.
    if (image_ && image_->valid && image_->writes == after_put && image_->file == CurrentWorkFile())
      image_->writes = FileWriteCount();
  }
}

}  // namespace wkalv
