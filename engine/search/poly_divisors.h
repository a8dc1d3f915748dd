// The divisors of one degree of a polynomial below degree 128: its small
// irreducible factors (degree 1 to 8) are split off by trial division, and
// divisors of the rest are searched through their cofactors. Frames leave
// such small factors in the poly's multiples (x^8k + 1 = (x^k + 1)^8 divides
// every combination of frames whose lengths differ by whole bytes), so
// splitting them off keeps the search short.
#pragma once

#include <optional>
#include <vector>

#include "engine/crc/crc_model.h"

namespace vantrel {

// The divisors of g (x^0 term set, degree below 128) of the given degree,
// each with its x^0 term; nullopt when finding them would cost more than
// budget (bit steps, drawn down).
std::optional<std::vector<CrcValue>> DivisorsOfDegree(CrcValue g, int degree, long long& budget);

// The product of two polynomials whose degrees add up to less than 128.
CrcValue ValueMul(CrcValue a, CrcValue b);

}  // namespace vantrel
