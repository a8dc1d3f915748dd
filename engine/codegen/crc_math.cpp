#include "crc_math.h"

namespace vantrel::codegen {
namespace {

constexpr std::uint64_t Mask(int width) {
  return width >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
}

// One bit into an unreflected register of the model's width.
std::uint64_t ShiftBit(const CrcModel& m, std::uint64_t reg, unsigned bit) {
  const unsigned top = static_cast<unsigned>(reg >> (m.width - 1)) & 1u;
  reg = (reg << 1) & Mask(m.width);
  return (top ^ bit) ? reg ^ static_cast<std::uint64_t>(m.poly) : reg;
}

// One byte into an unreflected register, its bits in the order refin gives.
std::uint64_t ShiftByte(const CrcModel& m, std::uint64_t reg, unsigned byte) {
  for (int i = 0; i < 8; ++i) reg = ShiftBit(m, reg, (byte >> (m.refin ? i : 7 - i)) & 1u);
  return reg;
}

std::uint64_t ToSoftware(const CrcModel& m, std::uint64_t reg) {
  return m.refin ? static_cast<std::uint64_t>(Reflect(reg, m.width)) : reg;
}

}  // namespace

std::uint64_t SoftwareInit(const CrcModel& m) {
  return ToSoftware(m, static_cast<std::uint64_t>(m.init) & Mask(m.width));
}

std::uint64_t SoftwarePoly(const CrcModel& m) {
  return ToSoftware(m, static_cast<std::uint64_t>(m.poly) & Mask(m.width));
}

std::vector<std::array<std::uint64_t, 256>> SoftwareTables(const CrcModel& m, int count) {
  std::vector<std::array<std::uint64_t, 256>> tables(static_cast<std::size_t>(count));
  for (unsigned b = 0; b < 256; ++b) {
    std::uint64_t reg = ShiftByte(m, 0, b);
    for (int k = 0; k < count; ++k) {
      tables[static_cast<std::size_t>(k)][b] = ToSoftware(m, reg);
      reg = ShiftByte(m, reg, 0);
    }
  }
  return tables;
}

std::uint64_t CheckValue(const CrcModel& m) {
  std::uint64_t reg = static_cast<std::uint64_t>(m.init) & Mask(m.width);
  for (char c : std::string_view("123456789"))
    reg = ShiftByte(m, reg, static_cast<unsigned char>(c));
  if (m.refout) reg = static_cast<std::uint64_t>(Reflect(reg, m.width));
  return (reg ^ static_cast<std::uint64_t>(m.xorout)) & Mask(m.width);
}

std::vector<NextBit> NextStateEquations(const CrcModel& m, int dataWidth) {
  // The step is linear over GF(2): the register after a word is the XOR of
  // the effects of each old register bit and each data bit alone, so one
  // run from each unit vector gives one column of the matrix.
  auto run = [&](std::uint64_t reg, int dataBit) {
    for (int t = 0; t < dataWidth; ++t) {
      const int j = m.refin ? t : dataWidth - 1 - t;
      reg = ShiftBit(m, reg, j == dataBit ? 1u : 0u);
    }
    return reg;
  };
  std::vector<NextBit> rows(static_cast<std::size_t>(m.width));
  for (int k = 0; k < m.width; ++k) {
    const std::uint64_t column = run(std::uint64_t{1} << k, -1);
    for (int i = 0; i < m.width; ++i) {
      if ((column >> i) & 1u) rows[static_cast<std::size_t>(i)].state |= std::uint64_t{1} << k;
    }
  }
  for (int j = 0; j < dataWidth; ++j) {
    const std::uint64_t column = run(0, j);
    for (int i = 0; i < m.width; ++i) {
      if ((column >> i) & 1u) rows[static_cast<std::size_t>(i)].data |= std::uint64_t{1} << j;
    }
  }
  return rows;
}

}  // namespace vantrel::codegen
