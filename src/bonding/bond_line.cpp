/*
 * Builds the list lines for bond offers and reads a chosen line back into a bond kind and orbital
 * keys. The builders that name orbitals share one tail, so symbols and braces keep one order. The
 * parser walks that order with a cursor, so the sequence of its reads is part of the text format.
 */
#include "bonding/bond_line.h"

#include <optional>

#include "persistence/bond_orbital.h"

namespace wkalv {
namespace {

// Splits a text by requests that each name their own delimiters: a request
// skips delimiters, takes the text up to the next one (or the end) and steps
// past that delimiter; nothing left means the piece is missing.
class Pieces {
 public:
  explicit Pieces(std::string_view text) : text_(text) {}

  std::optional<std::string_view> Next(std::string_view delimiters) {
    // A run of delimiters is skipped whole, so no empty piece is returned: an empty name between
    // braces would shift the pieces after it.
    size_t start = text_.find_first_not_of(delimiters, at_);
    if (start == std::string_view::npos) {
      at_ = text_.size();
      return std::nullopt;
    }
    size_t end = text_.find_first_of(delimiters, start);
    if (end == std::string_view::npos) {
      at_ = text_.size();
      return text_.substr(start);
    }
    at_ = end + 1;
    return text_.substr(start, end - start);
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

std::string KeyOf(const std::optional<std::string_view>& piece) {
  return piece ? OrbitalKey(*piece) : std::string();
}

}  // namespace

std::string OfferTail(const BondOrbital& m, const BondOrbital& t) {
  return m.symbol + "{" + m.orbital + "} and " + t.symbol + "{" + t.orbital + "}";
}

std::string SigmaOfferLine(const BondOrbital& m, const BondOrbital& t) {
  return "sigma bond " + OfferTail(m, t);
}

std::string IonicOfferLine(const BondOrbital& m, const BondOrbital& t) {
  return "ionic bond " + OfferTail(m, t);
}

std::string PiOfferLine(const BondOrbital& m, const BondOrbital& t) {
  return "pi bond " + OfferTail(m, t);
}

std::string AntiBondOfferLine(const BondOrbital& m, const BondOrbital& t) {
  return "sigma bond" + OfferTail(m, t);
}

std::string PairedDativeOfferLine(const BondOrbital& m, const BondOrbital& t,
                                  const BondOrbital& p) {
  return "sigma bond[" + p.orbital + "] " + OfferTail(m, t);
}

std::string HydrogenOfferLine(std::string_view x, std::string_view h, std::string_view m) {
  std::string line(kHydrogenBondPrefix);
  line += ' ';
  line += x;
  line += '-';
  line += h;
  line += '-';
  line += m;
  return line;
}

std::string OrbitalKey(std::string_view name) {
  const size_t at = name.find_first_of("_+-spd");
  if (at == std::string_view::npos) return {};
  return std::string(name.substr(at, kOrbitalTextLimit));
}

ChosenBond ParseChosenBond(std::string_view text) {
  ChosenBond chosen;
  chosen.hydrogen = text.starts_with(kHydrogenBondPrefix);
  Pieces pieces(text);
  // Without this test the first read would take the whole text and leave nothing for the braces.
  if (text.find('[') != std::string_view::npos) {
    pieces.Next("[]");
    chosen.extra = KeyOf(pieces.Next("[]"));
  }
  // The wording before the first brace is dropped. C{2sp3'} and H{1s} gives the keys sp3' and s. A
  // hydrogen line has no braces, so this read takes all of it: the keys stay empty, yet it is
  // valid. Empty text is not.
  if (!pieces.Next("{}")) return chosen;
  chosen.moving_orbital = KeyOf(pieces.Next("{}"));
  pieces.Next("{}");
  chosen.target_orbital = KeyOf(pieces.Next("{}"));
  chosen.valid = true;
  return chosen;
}

}  // namespace wkalv
