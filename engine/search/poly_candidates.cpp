#include "poly_candidates.h"

#include <bit>
#include <cstddef>
#include <utility>

#include "every_poly.h"
#include "poly_divisors.h"

namespace vantrel {
namespace {

// The greatest common divisor of the multiples of the poly that the frames
// give; zero when they give none.
// Stops early once the divisor is too small to hold a poly of the width.
Gf2Poly Constraints(const std::vector<Gf2Poly>& s, const std::vector<long>& lengthBits, int width,
                    std::optional<CrcValue> initKnown, std::optional<CrcValue> xorKnown) {
  const std::size_t n = s.size();
  // S' = S - known parts: S' = xorout + init x^L with the known terms removed.
  std::vector<Gf2Poly> withoutKnown;
  if (initKnown || xorKnown) {
    withoutKnown = s;
    for (std::size_t i = 0; i < n; ++i) {
      if (xorKnown) withoutKnown[i] ^= Gf2Poly::FromValue(*xorKnown);
      if (initKnown) withoutKnown[i] ^= Gf2Poly::FromValue(*initKnown).Shifted(lengthBits[i]);
    }
  }
  const std::vector<Gf2Poly>& reduced = initKnown || xorKnown ? withoutKnown : s;
  Gf2Poly g;
  bool tooSmall = false;
  auto add = [&](Gf2Poly multiple) {
    if (tooSmall) return;
    g = Gf2Poly::Gcd(std::move(g), std::move(multiple));
    tooSmall = !g.IsZero() && g.Degree() < width;
  };

  if (initKnown && xorKnown) {
    for (const Gf2Poly& r : reduced) add(r);
  } else if (initKnown) {
    for (std::size_t i = 1; i < n; ++i) add(reduced[0] ^ reduced[i]);
  } else if (xorKnown) {
    // S'_i = init x^Li: S'_0 x^Lj - S'_j x^L0 cancels init.
    for (std::size_t i = 1; i < n; ++i) {
      add(reduced[0].Shifted(lengthBits[i]) ^ reduced[i].Shifted(lengthBits[0]));
    }
  } else {
    // Frames of one length cancel both; three frames of different lengths
    // a, b, k cancel both in (Sa+Sb)(x^La+x^Lk) + (Sa+Sk)(x^La+x^Lb).
    std::vector<std::size_t> firsts;  // first frame of each length
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t same = 0;
      while (same < firsts.size() && lengthBits[firsts[same]] != lengthBits[i]) ++same;
      if (same < firsts.size()) {
        add(reduced[firsts[same]] ^ reduced[i]);
      } else {
        firsts.push_back(i);
      }
    }
    for (std::size_t k = 2; k < firsts.size() && !tooSmall; ++k) {
      const std::size_t a = firsts[0], b = firsts[1], c = firsts[k];
      const Gf2Poly ab = reduced[a] ^ reduced[b];
      const Gf2Poly ac = reduced[a] ^ reduced[c];
      Gf2Poly multiple;
      multiple.AddShifted(ab, static_cast<int>(lengthBits[a]));
      multiple.AddShifted(ab, static_cast<int>(lengthBits[c]));
      multiple.AddShifted(ac, static_cast<int>(lengthBits[a]));
      multiple.AddShifted(ac, static_cast<int>(lengthBits[b]));
      add(std::move(multiple));
    }
  }
  return g;
}

}  // namespace

CrcValue ReduceMod(const Gf2Poly& s, CrcValue poly, int width) {
  CrcValue acc = 0;
  const std::vector<std::uint64_t>& words = s.Words();
  // From the highest set coefficient down: the zeros above it leave acc 0.
  for (std::size_t w = words.size(); w-- > 0;) {
    const std::uint64_t word = words[w];
    const int first = w + 1 == words.size() ? 63 - std::countl_zero(word) : 63;
    for (int bit = first; bit >= 0; --bit) {
      acc = (acc << 1) | ((word >> bit) & 1);
      if ((acc >> width) & 1) acc ^= poly;
    }
  }
  return acc;
}

PolyCandidates CandidatePolys(const std::vector<Gf2Poly>& s, const std::vector<long>& lengthBits,
                              int width, std::optional<CrcValue> initKnown,
                              std::optional<CrcValue> xorKnown, long long& budget) {
  PolyCandidates out;
  Gf2Poly whole = Constraints(s, lengthBits, width, initKnown, xorKnown);
  // The poly has an x^0 term, so no power of x divides it.
  Gf2Poly g = whole.IsZero() ? whole : whole.ShiftedDown(whole.LowestPower());
  const int degree = g.Degree();
  if (!g.IsZero() && degree < width) return out;

  if (g.IsZero()) {  // frames that give no multiple leave nearly every poly open
    out.open = true;
    return out;
  }
  if (degree < 128) {
    std::optional<std::vector<CrcValue>> divisors = DivisorsOfDegree(g.Low(), width, budget);
    if (divisors) {
      out.polys = std::move(*divisors);
      return out;
    }
  }
  // Narrow widths: every poly of the width against the multiple, as it
  // came from the frames (the readings of the CRC that share refin then
  // give multiples alike but for their lowest bytes).
  if (width <= kMaxEveryPolyWidth) {
    out.everyPoly = true;
    out.multiple = std::move(whole);
    return out;
  }
  out.open = true;
  out.remainderDegree = degree;
  return out;
}

}  // namespace vantrel
