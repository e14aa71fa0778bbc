/*
 * Reads CML text in one forward pass without building a tree. Parser::Run jumps from one '<' to
 * the next and picks a handler by what follows. Start and End check that tags nest and pass
 * prefix-free names on to Opened and Closed, which build molecules on a stack and move the
 * finished ones into the document. The first failure is kept as the error text and ends the pass.
 * Molecules finished before it stay in the result, so a caller must look at the error first.
 */
#include "interchange/cml_reader.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "ui/translate.h"

namespace wkalv {
namespace {

using Attributes = std::map<std::string, std::string>;

// The name without its namespace prefix ("cml:atom" is "atom").
std::string Local(std::string_view name) {
  const size_t colon = name.find(':');
  return std::string(colon == std::string_view::npos ? name : name.substr(colon + 1));
}

// Copies `in` with its entities replaced. "&#65;" and "&#x41;" both give 'A'. An '&' without a ';'
// or with an unknown name returns false, which Start turns into an error.
bool Decode(std::string_view in, std::string* out) {
  out->clear();
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '&') {
      *out += in[i];
      continue;
    }
    const size_t end = in.find(';', i);
    if (end == std::string_view::npos) return false;
    const std::string_view e = in.substr(i + 1, end - i - 1);
    if (e == "amp")
      *out += '&';
    else if (e == "lt")
      *out += '<';
    else if (e == "gt")
      *out += '>';
    else if (e == "quot")
      *out += '"';
    else if (e == "apos")
      *out += '\'';
    else if (e.size() > 1 && e[0] == '#') {
      unsigned code = 0;
      const bool hex = e[1] == 'x';
      const std::string_view digits = e.substr(hex ? 2 : 1);
      const auto r =
          std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
      // from_chars stops quietly at the first character it cannot use, so the end pointer is
      // checked too: "&#12z;" is refused. "&#x;" has no digits and fails through ec.
      if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return false;
      // Only plain characters matter in the attributes we read.
      *out += code < 128 ? static_cast<char>(code) : '?';
    } else {
      return false;
    }
    // Leaves i on the ';', and the loop's own ++i then steps past it.
    i = end;
  }
  return true;
}

// Splits on any run of white space, line breaks included. Blank text gives an empty list.
std::vector<std::string> Words(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The whole string must be a number: "1.5" passes, "1.5 " and "" do not. Opened relies on the
// empty case to refuse an x3 that comes without y3 or z3.
bool Number(const std::string& s, double* v) {
  const char* b = s.data();
  const char* e = b + s.size();
  while (b < e && *b == ' ') ++b;
  // from_chars takes a leading minus but not a plus.
  if (b < e && *b == '+') ++b;
  const auto r = std::from_chars(b, e, *v);
  return r.ec == std::errc() && r.ptr == e;
}

// Unlike Number it skips no spaces. A value too large for int fails through ec, and `v` then keeps
// what it had.
bool Integer(const std::string& s, int* v) {
  const char* b = s.data();
  const char* e = b + s.size();
  if (b < e && *b == '+') ++b;
  const auto r = std::from_chars(b, e, *v);
  return r.ec == std::errc() && r.ptr == e;
}

// 0 means unknown, which Opened refuses. Aromatic is 4, the code CmlBond::order uses.
int BondOrder(const std::string& o) {
  if (o == "1" || o == "S" || o == "s") return 1;
  if (o == "2" || o == "D" || o == "d") return 2;
  if (o == "3" || o == "T" || o == "t") return 3;
  if (o == "A" || o == "a" || o == "1.5") return 4;
  return 0;
}

// Good for one Run, which moves the document out. It only views the text, so the text must outlive
// it. Each handler starts with at_ on a '<' and must either move at_ past it or set an error, or
// Run would find the same '<' forever.
class Parser {
 public:
  explicit Parser(std::string_view text) : t_(text) {}

  CmlDocument Run() {
    while (doc_.error.empty() && at_ < t_.size()) {
      // Text between tags is passed over here, so only tags and their attributes have any effect.
      const size_t lt = t_.find('<', at_);
      if (lt == std::string_view::npos) break;
      at_ = lt;
      // The longer openings must be tested before "<!", which matches them too. Otherwise "<!-- a
      // > b -->" would end at its first '>'.
      if (Starts("<!--"))
        Skip("-->");
      else if (Starts("<![CDATA["))
        Skip("]]>");
      else if (Starts("<?"))
        Skip("?>");
      else if (Starts("<!"))
        Skip(">");
      else if (Starts("</"))
        End();
      else
        Start();
    }
    // Run can leave the loop simply because no '<' is left, so elements still open are checked
    // here, and text with no element at all just below.
    if (doc_.error.empty() && !open_.empty())
      Fail(WKALV_TR_NOOP("Message", "it ends inside an element"));
    if (doc_.error.empty() && !seen_element_)
      Fail(WKALV_TR_NOOP("Message", "it holds no XML element"));
    return std::move(doc_);
  }

 private:
  bool Starts(std::string_view s) const { return t_.substr(at_, s.size()) == s; }
  void Skip(std::string_view end) {
    const size_t e = t_.find(end, at_);
    if (e == std::string_view::npos)
      return Fail(WKALV_TR_NOOP("Message", "a comment or declaration is not closed"));
    at_ = e + end.size();
  }
  // `why` is one of the marked texts, translated here.
  void Fail(const char* why) {
    // Keeps the first failure.
    if (!doc_.error.empty()) return;
    size_t line = 1;
    for (size_t i = 0; i < at_ && i < t_.size(); ++i) line += t_[i] == '\n';
    doc_.error = Fill(Tr("Message", "It is not XML the program can read: %1 (line %2)."),
                      {Tr("Message", why), std::to_string(line)});
  }

  void End() {
    const size_t gt = t_.find('>', at_);
    if (gt == std::string_view::npos)
      return Fail(WKALV_TR_NOOP("Message", "a closing tag is not closed"));
    // Skips the two characters "</". Blanks before the '>' are trimmed next, so "</atom >" closes
    // "<atom>".
    std::string_view name = t_.substr(at_ + 2, gt - at_ - 2);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\n' ||
                             name.back() == '\r'))
      name.remove_suffix(1);
    at_ = gt + 1;
    // Names are compared as written, prefix included, and only the innermost open element may
    // close: "<a><b></a>" fails. "</>" matches nothing, as Start refuses empty names.
    if (open_.empty() || open_.back() != name)
      return Fail(WKALV_TR_NOOP("Message", "a closing tag does not match"));
    open_.pop_back();
    Closed(Local(name));
  }

  void Start() {
    // Works on its own index and moves at_ only once the whole tag has been read, so that an error
    // points at the tag's start.
    size_t i = at_ + 1;
    const auto space = [&](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    const size_t name_start = i;
    while (i < t_.size() && !space(t_[i]) && t_[i] != '>' && t_[i] != '/') ++i;
    const std::string name(t_.substr(name_start, i - name_start));
    if (name.empty()) return Fail(WKALV_TR_NOOP("Message", "a tag has no name"));
    Attributes attrs;
    for (;;) {
      while (i < t_.size() && space(t_[i])) ++i;
      if (i >= t_.size()) return Fail(WKALV_TR_NOOP("Message", "a tag is not closed"));
      if (t_[i] == '>' || t_.substr(i, 2) == "/>") break;
      const size_t key_start = i;
      while (i < t_.size() && t_[i] != '=' && !space(t_[i]) && t_[i] != '>') ++i;
      const std::string key(t_.substr(key_start, i - key_start));
      while (i < t_.size() && space(t_[i])) ++i;
      if (i >= t_.size() || t_[i] != '=')
        return Fail(WKALV_TR_NOOP("Message", "an attribute has no value"));
      ++i;
      while (i < t_.size() && space(t_[i])) ++i;
      if (i >= t_.size() || (t_[i] != '"' && t_[i] != '\''))
        return Fail(WKALV_TR_NOOP("Message", "a value is not quoted"));
      const char q = t_[i++];
      // Only the quote that opened the value closes it, so "it's" may hold an apostrophe and a '>'
      // inside quotes does not end the tag.
      const size_t end = t_.find(q, i);
      if (end == std::string_view::npos)
        return Fail(WKALV_TR_NOOP("Message", "a value is not closed"));
      std::string value;
      // Decoded after the closing quote is found, so a &quot; inside the value cannot end it.
      if (!Decode(t_.substr(i, end - i), &value))
        return Fail(WKALV_TR_NOOP("Message", "an entity is not known"));
      attrs[Local(key)] = value;
      i = end + 1;
    }
    // The loop above stops only at '>' or "/>", so one character tells them apart.
    const bool empty = t_[i] == '/';
    at_ = i + (empty ? 2 : 1);
    seen_element_ = true;
    // An empty element is opened and closed at once and never enters open_, so no closing tag is
    // expected for it.
    Opened(Local(name), attrs);
    if (empty)
      Closed(Local(name));
    else
      open_.push_back(name);
  }

  // Atoms and bonds go to the innermost open molecule and are ignored outside one. Other element
  // names pass without effect.
  void Opened(const std::string& name, const Attributes& a) {
    if (name == "molecule") {
      stack_.emplace_back();
    } else if (name == "atom" && !stack_.empty()) {
      CmlAtom atom;
      // An absent attribute and an empty one look the same here, so both leave the CmlAtom
      // default, such as -1 for hydrogens.
      const auto get = [&](const char* k) {
        const auto it = a.find(k);
        return it == a.end() ? std::string() : it->second;
      };
      atom.id = get("id");
      atom.element = get("elementType");
      if (!get("formalCharge").empty() && !Integer(get("formalCharge"), &atom.charge))
        return Fail(WKALV_TR_NOOP("Message", "a formal charge is not a whole number"));
      if (!get("isotopeNumber").empty() && !Integer(get("isotopeNumber"), &atom.isotope))
        return Fail(WKALV_TR_NOOP("Message", "an isotope is not a whole number"));
      if (!get("spinMultiplicity").empty() && !Integer(get("spinMultiplicity"), &atom.spin))
        return Fail(WKALV_TR_NOOP("Message", "a spin multiplicity is not a whole number"));
      if (!get("hydrogenCount").empty() && !Integer(get("hydrogenCount"), &atom.hydrogens))
        return Fail(WKALV_TR_NOOP("Message", "a hydrogen count is not a whole number"));
      // 3-D coordinates win where both kinds are given.
      if (!get("x3").empty()) {
        if (!Number(get("x3"), &atom.x) || !Number(get("y3"), &atom.y) ||
            !Number(get("z3"), &atom.z))
          return Fail(WKALV_TR_NOOP("Message", "a coordinate is not a number"));
        atom.has_xyz = true;
      } else if (!get("x2").empty()) {
        if (!Number(get("x2"), &atom.x) || !Number(get("y2"), &atom.y))
          return Fail(WKALV_TR_NOOP("Message", "a coordinate is not a number"));
        atom.has_xy = true;
      }
      stack_.back().atoms.push_back(std::move(atom));
    } else if (name == "atomArray" && !stack_.empty() && a.count("atomID")) {
      // Without atomID the atomArray is a mere wrapper, and its atom children come through Opened
      // one by one.
      ArrayAtoms(a);
    } else if (name == "bond" && !stack_.empty()) {
      // The ids are not looked up here, so a bond may come before its atoms; matching them is left
      // to the caller.
      const auto refs = a.find("atomRefs2");
      if (refs == a.end()) return Fail(WKALV_TR_NOOP("Message", "a bond names no atoms"));
      const std::vector<std::string> ids = Words(refs->second);
      if (ids.size() != 2) return Fail(WKALV_TR_NOOP("Message", "a bond does not name two atoms"));
      const auto o = a.find("order");
      // A missing order means a single bond, while an order that is given but unknown is refused.
      const int order = o == a.end() ? 1 : BondOrder(o->second);
      if (order == 0)
        return Fail(WKALV_TR_NOOP("Message", "a bond order is not 1, 2, 3 or aromatic"));
      stack_.back().bonds.push_back({ids[0], ids[1], order});
    }
  }

  // The array form: one attribute per property, a value per atom.
  void ArrayAtoms(const Attributes& a) {
    // at() would throw without atomID; Opened has checked for it.
    const std::vector<std::string> ids = Words(a.at("atomID"));
    const auto list = [&](const char* k) {
      const auto it = a.find(k);
      return it == a.end() ? std::vector<std::string>() : Words(it->second);
    };
    const auto elements = list("elementType"), x3 = list("x3"), y3 = list("y3"), z3 = list("z3"),
               charges = list("formalCharge");
    if (elements.size() != ids.size())
      return Fail(WKALV_TR_NOOP("Message", "an atom array's lists differ in length"));
    for (size_t k = 0; k < ids.size(); ++k) {
      CmlAtom atom;
      atom.id = ids[k];
      atom.element = elements[k];
      // Coordinates are used only when all three lists have a value for each atom. Otherwise
      // has_xyz stays false.
      if (x3.size() == ids.size() && y3.size() == ids.size() && z3.size() == ids.size()) {
        if (!Number(x3[k], &atom.x) || !Number(y3[k], &atom.y) || !Number(z3[k], &atom.z))
          return Fail(WKALV_TR_NOOP("Message", "a coordinate is not a number"));
        atom.has_xyz = true;
      }
      if (charges.size() == ids.size() && !Integer(charges[k], &atom.charge))
        return Fail(WKALV_TR_NOOP("Message", "a formal charge is not a whole number"));
      stack_.back().atoms.push_back(std::move(atom));
    }
  }

  // A nested molecule closes first and so comes before its parent in the document. A molecule with
  // no atoms of its own is dropped: a wrapper around two molecules yields two entries, not three.
  void Closed(const std::string& name) {
    if (name != "molecule" || stack_.empty()) return;
    CmlMolecule m = std::move(stack_.back());
    stack_.pop_back();
    if (!m.atoms.empty()) doc_.molecules.push_back(std::move(m));
  }

  std::string_view t_;
  size_t at_ = 0;
  bool seen_element_ = false;
  // Element names as written, innermost last.
  std::vector<std::string> open_;
  // Molecules begun but not yet closed, innermost last.
  std::vector<CmlMolecule> stack_;
  CmlDocument doc_;
};

}  // namespace

// The result owns its strings, so `text` is needed only during the call.
CmlDocument ParseCml(std::string_view text) { return Parser(text).Run(); }

}  // namespace wkalv
