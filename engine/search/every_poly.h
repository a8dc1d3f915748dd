// Every poly of a narrow width (16 or less) tried against multiples of the
// unknown poly, each of any degree: a poly stays a candidate for a multiple
// when it divides it. One byte table per poly serves every multiple, so the
// cost is about 2^(width-1) (256 + the multiples' bytes) steps.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "gf2_poly.h"

namespace vantrel {

inline constexpr int kMaxEveryPolyWidth = 16;

// For each multiple, the polys of the width (with their x^width and x^0
// terms) that divide it, in increasing order. Width 1 to
// kMaxEveryPolyWidth; a zero multiple is divided by every poly.
std::vector<std::vector<CrcValue>> PolysDividing(std::span<const Gf2Poly> multiples, int width);

// Calls each(poly, remainders) for every poly of the width, in increasing
// order, with the remainder of each multiple divided by it.
void ForEveryPoly(std::span<const Gf2Poly> multiples, int width,
                  const std::function<void(CrcValue, std::span<const CrcValue>)>& each);

}  // namespace vantrel
