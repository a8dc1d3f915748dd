// Python 3.8 or later, no imports: PREFIX_init, PREFIX_update,
// PREFIX_finish and the one-shot PREFIX over bytes, bit by bit or through
// one table (slice8 gives the table form: Python gains nothing from it).
#include <sstream>

#include "code_text.h"
#include "crc_math.h"
#include "writers.h"

namespace vantrel::codegen {
namespace {

// The table is copied out because the vector holding it is a temporary. A row takes 8 entries, or
// 4 above width 32; both divide 256, so the last row also ends with a line break before the
// closing bracket.
std::string TableLiteral(const CrcModel& m, const std::string& name) {
  const auto table = SoftwareTables(m, 1)[0];
  const int perLine = m.width > 32 ? 4 : 8;
  std::ostringstream out;
  out << "# " << name << "[b]: the register after the byte b, from a zero register.\n"
      << name << " = (\n";
  for (int i = 0; i < 256; ++i) {
    out << (i % perLine == 0 ? "    " : " ")
        << Hex(table[static_cast<std::size_t>(i)], HexDigits(m.width)) << ",";
    if (i % perLine == perLine - 1) out << "\n";
  }
  out << ")\n\n\n";
  return out.str();
}

// The reflected form shifts right, so the register needs no mask. It also works below width 8: the
// byte may fill bits above the register, but eight shifts move them all out.
std::string BitwiseUpdate(const CrcModel& m) {
  const int w = m.width;
  const std::uint64_t poly = SoftwarePoly(m);
  std::ostringstream out;
  out << "    for byte in data:\n";
  if (m.refin) {
    out << "        crc ^= byte\n"
        << "        for _ in range(8):\n"
        << "            crc = (crc >> 1) ^ " << Hex(poly, HexDigits(w))
        << " if crc & 1 else crc >> 1\n"
        << "    return crc\n";
    return out.str();
  }
  // A register narrower than a byte is worked at the top of a byte.
  const int shift = w < 8 ? 8 - w : 0;
  // For width 5, shift is 3 and held is 8: the generated code moves the register up by 3, uses
  // poly << 3 and tests bit 7. For width 16, shift is 0, the byte enters at << 8 and bit 15 is
  // tested.
  const int held = w < 8 ? 8 : w;
  // Python integers have no fixed size, so each left shift must be cut back to the held width.
  const std::string mask = Hex(WidthMask(held), HexDigits(held));
  std::ostringstream head;
  // The move up happens once per call, ahead of the loop, and the return undoes it, so the
  // register passed between pieces stays right-aligned.
  if (shift > 0) head << "    crc <<= " << shift << "\n";
  out << "        crc ^= byte" << (held > 8 ? " << " + std::to_string(held - 8) : "") << "\n"
      << "        for _ in range(8):\n"
      << "            crc = ((crc << 1) ^ " << Hex(poly << shift, HexDigits(held)) << ") & " << mask
      << " if crc & " << Hex(std::uint64_t{1} << (held - 1), HexDigits(held))
      << " else (crc << 1) & " << mask << "\n"
      << "    return crc" << (shift > 0 ? " >> " + std::to_string(shift) : "") << "\n";
  return head.str() + out.str();
}

// Each byte is XORed with the register bits that leave first, and the result indexes the table. At
// width 8 or less no old bits outlast the step, so the lookup alone is the new register.
std::string TableUpdate(const CrcModel& m, const std::string& table) {
  const int w = m.width;
  std::ostringstream out;
  out << "    for byte in data:\n";
  if (m.refin) {
    out << "        crc = " << (w > 8 ? "(crc >> 8) ^ " : "") << table << "[(crc ^ byte) & 0xFF]\n";
  } else if (w > 8) {
    out << "        crc = ((crc << 8) & " << Hex(WidthMask(w), HexDigits(w)) << ") ^ " << table
        << "[((crc >> " << (w - 8) << ") ^ byte) & 0xFF]\n";
  } else {
    // For width 5 the register is shifted left by 3 to meet the byte's top bits. Table entries are
    // already right-aligned, so nothing is shifted back.
    out << "        crc = " << table << "[((crc" << (w < 8 ? " << " + std::to_string(8 - w) : "")
        << ") ^ byte) & 0xFF]\n";
  }
  out << "    return crc\n";
  return out.str();
}

std::string FinishBody(const CrcModel& m) {
  std::ostringstream out;
  const int w = m.width;
  // The reversal goes through a binary string padded to the full width: at width 5, 3 gives
  // "00011", then "11000", which is 24. Without the padding the leading zeros would be lost.
  const std::string value = m.refin != m.refout && w > 1
                                ? "int(format(crc, \"0" + std::to_string(w) + "b\")[::-1], 2)"
                                : "crc";
  const std::uint64_t xorout = static_cast<std::uint64_t>(m.xorout) & WidthMask(w);
  out << "    return " << value << (xorout ? " ^ " + Hex(xorout, HexDigits(w)) : "") << "\n";
  return out.str();
}

}  // namespace

std::vector<CodeFile> WritePython(const CodeRequest& request, const std::string& prefix) {
  const CrcModel& m = request.model;
  const bool bitwise = request.style == Style::kBitwise;
  std::string table = "_";
  // Only ASCII a to z change, so the prefix crc16 gives _CRC16_TABLE.
  for (char c : prefix) table += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  table += "_TABLE";

  std::ostringstream out;
  out << "\"\"\"" << prefix << ".py: the CRC of a block of bytes, written by vantrel-crc.\n\n";
  for (const std::string& line : ModelLines(m)) out << line << "\n";
  out << "Style "
      << (bitwise ? "bitwise: eight shifts per byte, no table"
                  : "table: one 256-entry table, one lookup per byte")
      << ".\n\n"
      << "Whole block at once:\n"
      << "    crc = " << prefix << "(data)\n"
      << "Block in pieces, in order:\n"
      << "    reg = " << prefix << "_init()\n"
      << "    reg = " << prefix << "_update(reg, piece)   # once per piece\n"
      << "    crc = " << prefix << "_finish(reg)\n"
      << "data is bytes, bytearray or memoryview. The register passed between these\n"
      << "calls is held " << (m.refin ? "reflected" : "unreflected")
      << "; only _finish gives the CRC value itself.\n"
      << "Python 3.8 or later, no imports.\n\"\"\"\n\n\n";
  if (!bitwise) out << TableLiteral(m, table);
  // _init must return the same register form that the update body works on: reflected when refin
  // is set. That is why _finish reverses when refin and refout differ, not whenever refout is set.
  out << "def " << prefix << "_init():\n"
      << "    \"\"\"The register before any data: init"
      << (m.refin ? ", reflected" : ", as it stands") << ".\"\"\"\n"
      << "    return " << Hex(SoftwareInit(m), HexDigits(m.width)) << "\n\n\n"
      << "def " << prefix << "_update(crc, data):\n"
      << "    \"\"\"The register after the bytes of data, from the register crc.\n\n"
      << "    Pieces of a block may be fed in any sizes, in order.\n    \"\"\"\n"
      << (bitwise ? BitwiseUpdate(m) : TableUpdate(m, table)) << "\n\n"
      << "def " << prefix << "_finish(crc):\n"
      << "    \"\"\"The CRC value of the register crc"
      << (m.refin != m.refout && m.width > 1 ? ": reflected, then" : ":")
      << " XORed with xorout.\"\"\"\n"
      << FinishBody(m) << "\n\n"
      << "def " << prefix << "(data):\n"
      << "    \"\"\"The CRC of the bytes of data.\"\"\"\n"
      << "    return " << prefix << "_finish(" << prefix << "_update(" << prefix
      << "_init(), data))\n";
  return {{prefix + ".py", out.str()}};
}

}  // namespace vantrel::codegen
