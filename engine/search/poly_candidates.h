// The polynomials a CRC of one width may have, taken from its frames: each
// frame gives S = M x^w + T (its data times x^w plus its CRC register),
// congruent to xorout + init x^L modulo the poly. Combinations in which
// init and xorout cancel are multiples of the poly, so the poly divides
// their greatest common divisor.
#pragma once

#include <optional>
#include <vector>

#include "gf2_poly.h"

namespace vantrel {

struct PolyCandidates {
  std::vector<CrcValue> polys;  // with the x^width term
  // Widths up to kMaxEveryPolyWidth whose multiple has too many factors to
  // split: every poly is to be tried against `multiple` (PolysDividing).
  bool everyPoly = false;
  Gf2Poly multiple;
  // Too many to list: the poly divides one of degree remainderDegree, or
  // anything when -1.
  bool open = false;
  int remainderDegree = -1;
};

// Candidates for width 1 to 64 from frames S[i] of lengthBits[i] data bits.
// initKnown and xorKnown (the register's xorout, before any reflection)
// add constraints. Widths up to 16 fall back to every poly (everyPoly)
// where the multiple has too many factors to split; budget bounds the
// splitting (in bit steps) and is drawn down.
PolyCandidates CandidatePolys(const std::vector<Gf2Poly>& s, const std::vector<long>& lengthBits,
                              int width, std::optional<CrcValue> initKnown,
                              std::optional<CrcValue> xorKnown, long long& budget);

// s mod poly (poly with its x^width term), streamed from the top bit.
CrcValue ReduceMod(const Gf2Poly& s, CrcValue poly, int width);

}  // namespace vantrel
