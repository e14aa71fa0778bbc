// A bond builder over a real work file in a temporary directory, with the
// helpers that write atoms in the work-file layout and read the results back.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bonding/bond_builder.h"
#include "model/display_model.h"
#include "persistence/data_file.h"
#include "persistence/document_state.h"
#include "support/test_support.h"
#include "ui/format.h"
#include "ui/headless_ui.h"

namespace wkalv::test {

// Built with the count constructor, so the single mark character becomes a string that fits
// Orbital::state.
inline const std::string kMark(1, kBondedMark);

// The defaults describe an unbonded orbital, so {"1s", 1} is a free one. A bonded pair needs the
// mark and the partner's number written on both atoms.
struct Orbital {
  std::string name;
  int electrons;
  std::string state = "no";
  int partner = 0;
};

// For atom 1, "H" and {"1s", 1} this gives kalveron(a(1,"H",o("1s",1,"no",0))), without a line
// end.
inline std::string Term(int atom, const std::string& symbol, const Orbital& o) {
  return Format("kalveron(a(%d,\"%s\",o(\"%s\",%d,\"%s\",%d)))", atom, symbol.c_str(),
                o.name.c_str(), o.electrons, o.state.c_str(), o.partner);
}

// The lines of one atom in the work-file layout. Positions and radii are in
// model units; the file holds positions times 1.3 and radii in thousandths.
inline std::string AtomLines(int atom, const std::string& symbol, int x, int y, int z, int radius,
                             int group, const std::vector<Orbital>& orbitals) {
  // An x of 2000 is written as 2600 and a radius of 370 as 0.37; dividing by 1000.0 keeps the
  // fraction.
  std::string s = Format("atomlocation(%d,l(%ld,%ld,%ld,%s,0,0,0,31),%d)\r\n", atom,
                         std::lround(x * 1.3), std::lround(y * 1.3), std::lround(z * 1.3),
                         FormatG(radius / 1000.0, 10).c_str(), group);
  for (const Orbital& o : orbitals) s += Term(atom, symbol, o) + "\r\n";
  return s;
}

inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    // An unterminated last line is kept, while a final line end adds no empty entry. Empty text
    // gives an empty list, which the tests' Log().empty() relies on.
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

inline Vector3 Between(const AtomRecord& from, const AtomRecord& to) {
  // The factor 1.0 makes each difference a double, since braces reject a computed int there as
  // narrowing.
  return {1.0 * to.pos_x - from.pos_x, 1.0 * to.pos_y - from.pos_y, 1.0 * to.pos_z - from.pos_z};
}

inline double Length(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

inline double Distance(const AtomRecord& a, const AtomRecord& b) { return Length(Between(a, b)); }

inline double AngleDegrees(const Vector3& p, const Vector3& q) {
  const double cosine = (p.x * q.x + p.y * q.y + p.z * q.z) / (Length(p) * Length(q));
  // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN; the
  // clamp prevents that.
  return std::acos(std::fmax(-1.0, std::fmin(1.0, cosine))) * 180 / 3.14159265358979;
}

class BondBuilderTest : public ::testing::Test {
 protected:
  BondBuilderTest() {
    model_.on_bonds_changed = [this] { ++bond_list_rebuilds_; };
    // EXPECT, because ASSERT returns from its function and cannot be used in a constructor.
    EXPECT_TRUE(file_.ResetWorkFiles());
  }

  void Load(const std::string& lines) {
    // The file is written first because the model is then filled from it, the old atoms having
    // been cleared.
    WriteFile(file_.CurrentWorkPath(), lines);
    model_.ClearModel();
    file_.LoadWorkFile();
  }

  std::string Work() const { return ReadFile(file_.CurrentWorkPath()); }
  std::vector<std::string> Log() const { return SplitLines(ReadFile(dir_ / kReactionLog)); }
  bool WorkHas(int atom, const std::string& symbol, const Orbital& o) const {
    return Work().find(Term(atom, symbol, o) + "\r\n") != std::string::npos;
  }

  int Form(int moving, int target, DialogScript script, int px = 0, int py = 0) {
    // Queued before the call, because FormBond runs the dialog before it returns.
    ui_.QueueDialog(std::move(script));
    return builder_.FormBond(moving, target, px, py);
  }

  const AtomRecord& Atom(int i) const { return model_.Atom(i); }

  // Declaration order matters: later members are built from earlier ones, and the directory is
  // destroyed last.
  TempDir dir_;
  HeadlessUi ui_;
  DisplayModel model_{ui_};
  DataFile file_{dir_.path(), model_, ui_};
  DocumentState document_;
  BondBuilder builder_{model_, file_, ui_, document_};
  int bond_list_rebuilds_ = 0;
};

}  // namespace wkalv::test
