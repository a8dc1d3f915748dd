/*
 * Builds the text fragments that the writers share: hexadecimal constants, the description of a
 * model and the choice of register type.
 */
#include "code_text.h"

#include "crc_math.h"

namespace vantrel::codegen {

std::string Hex(std::uint64_t value, int digits) { return "0x" + FormatHex(value, digits); }

std::vector<std::string> ModelLines(const CrcModel& m) {
  const int digits = HexDigits(m.width);
  auto hex = [&](CrcValue v) { return Hex(static_cast<std::uint64_t>(v), digits); };
  auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
  const std::string name = m.name.empty() ? "a model of one's own" : std::string(m.name);
  return {
      "Model: " + name,
      "  width=" + std::to_string(m.width) + " poly=" + hex(m.poly) + " init=" + hex(m.init) +
          " refin=" + flag(m.refin) + " refout=" + flag(m.refout) + " xorout=" + hex(m.xorout),
      "  check=" + hex(CheckValue(m)) + " (the CRC of the nine ASCII bytes \"123456789\")",
  };
}

// Width 12 gives 16 and width 33 gives 64. Widths above 64 also give 64, so the limit has to be
// enforced earlier, as CodeRefusal does.
int TypeBits(int width) { return width <= 8 ? 8 : width <= 16 ? 16 : width <= 32 ? 32 : 64; }

}  // namespace vantrel::codegen
