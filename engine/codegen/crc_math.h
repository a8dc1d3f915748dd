// The numbers generated code is made of, computed from a model alone: the
// register's starting value, lookup tables, the check value, and the GF(2)
// equations of the register after D data bits at once.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/crc/crc_model.h"

namespace vantrel::codegen {

// The software register: held reflected (shifting right) for a refin model,
// unreflected and right-aligned otherwise; at most 64 bits.
std::uint64_t SoftwareInit(const CrcModel& m);
// The poly as the software register sees it: reflected for a refin model.
std::uint64_t SoftwarePoly(const CrcModel& m);

// tables[k][b]: the software register after byte b and then k zero bytes,
// from a zero register; `count` tables (1 for table, 8 for slice8).
std::vector<std::array<std::uint64_t, 256>> SoftwareTables(const CrcModel& m, int count);

// The CRC of the nine ASCII bytes "123456789", computed bit by bit.
std::uint64_t CheckValue(const CrcModel& m);

// One equation of the parallel next state: the new register bit is the XOR
// of the old register bits and data bits set in these masks (bit i of
// `state` is register bit i in the unreflected view, bit j of `data` is
// data_in[j]).
struct NextBit {
  std::uint64_t state = 0;
  std::uint64_t data = 0;
};

// The next state after one word of `dataWidth` bits, one equation per
// register bit (index 0 the lowest). The wire order is data_in[D-1] first
// for an unreflected model and data_in[0] first for a reflected one.
std::vector<NextBit> NextStateEquations(const CrcModel& m, int dataWidth);

}  // namespace vantrel::codegen
