#include "poly_candidates.h"

#include <cstddef>

namespace vantrel {
namespace {

// The greatest common divisor of the multiples of the poly that the frames
// give; zero when they give none.
Gf2Poly Constraints(const std::vector<Gf2Poly>& s, const std::vector<long>& lengthBits,
                    std::optional<CrcValue> initKnown, std::optional<CrcValue> xorKnown) {
  const std::size_t n = s.size();
  // S' = S - known parts: S' = xorout + init x^L with the known terms removed.
  std::vector<Gf2Poly> reduced(s);
  for (std::size_t i = 0; i < n; ++i) {
    if (xorKnown) reduced[i] ^= Gf2Poly::FromValue(*xorKnown);
    if (initKnown) reduced[i] ^= Gf2Poly::FromValue(*initKnown).Shifted(lengthBits[i]);
  }
  Gf2Poly g;
  auto add = [&g](const Gf2Poly& multiple) { g = Gf2Poly::Gcd(std::move(g), multiple); };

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
    for (std::size_t k = 2; k < firsts.size(); ++k) {
      const std::size_t a = firsts[0], b = firsts[1], c = firsts[k];
      const Gf2Poly ab = reduced[a] ^ reduced[b];
      const Gf2Poly ac = reduced[a] ^ reduced[c];
      add(ab.Shifted(lengthBits[a]) ^ ab.Shifted(lengthBits[c]) ^ ac.Shifted(lengthBits[a]) ^
          ac.Shifted(lengthBits[b]));
    }
  }
  return g;
}

// Every poly of the width: x^width and x^0 set, the rest free.
std::vector<CrcValue> EveryPoly(int width) {
  std::vector<CrcValue> polys;
  const CrcValue top = CrcValue{1} << width;
  if (width == 1) return {top | 1};
  const std::uint64_t middle = std::uint64_t{1} << (width - 1);
  polys.reserve(middle);
  for (std::uint64_t m = 0; m < middle; ++m) polys.push_back(top | (CrcValue{m} << 1) | 1);
  return polys;
}

}  // namespace

CrcValue ReduceMod(const Gf2Poly& s, CrcValue poly, int width) {
  CrcValue acc = 0;
  const std::vector<std::uint64_t>& words = s.Words();
  for (std::size_t w = words.size(); w-- > 0;) {
    const std::uint64_t word = words[w];
    for (int bit = 63; bit >= 0; --bit) {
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
  Gf2Poly g = Constraints(s, lengthBits, initKnown, xorKnown);
  // The poly has an x^0 term, so no power of x divides it.
  if (!g.IsZero()) g = g.ShiftedDown(g.LowestPower());
  const int degree = g.Degree();
  if (!g.IsZero() && degree < width) return out;

  // Enumerate the cofactors Q of degree d (x^0 set) where that is cheap, or
  // every poly of the width, whichever is fewer.
  constexpr int kMaxCofactorDegree = 18;
  const int d = degree - width;
  const bool cofactors = !g.IsZero() && degree < 128 && d <= kMaxCofactorDegree;
  // Frames that give no multiple at all leave nearly every poly open.
  const bool everyPoly = !g.IsZero() && width <= 16 && (!cofactors || d > width);
  if (cofactors && !everyPoly) {
    const CrcValue gv = g.Low();
    if (d == 0) return {{gv}, false, -1};
    const std::uint64_t count = std::uint64_t{1} << (d - 1);
    budget -= static_cast<long long>(count) * (degree + 1);
    for (std::uint64_t m = 0; m < count; ++m) {
      const CrcValue q = (CrcValue{1} << d) | (CrcValue{m} << 1) | 1;
      if (ValueMod(gv, q) == 0) out.polys.push_back(ValueDiv(gv, q));
    }
    return out;
  }
  if (everyPoly) {
    const long long tries = 1LL << (width - 1);
    const long long cost = tries * (degree + 1);
    if (cost <= budget) {
      budget -= cost;
      for (CrcValue p : EveryPoly(width)) {
        if (ReduceMod(g, p, width) == 0) out.polys.push_back(p);
      }
      return out;
    }
  }
  out.open = true;
  out.remainderDegree = degree;
  return out;
}

}  // namespace vantrel
