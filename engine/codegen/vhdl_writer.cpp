// VHDL 2008: the package PREFIX_pkg with the function PREFIX_next (the
// register after one word of D data bits, as XOR equations) and the entity
// PREFIX, the clocked register around it.
#include <sstream>

#include "code_text.h"
#include "crc_math.h"
#include "hdl_text.h"
#include "writers.h"

namespace vantrel::codegen {
namespace {

std::string Term(const char* name, int index) {
  return std::string(name) + "(" + std::to_string(index) + ")";
}

// A sized bit string such as 5x"1F" needs VHDL 2008 and allows widths that are no multiple of
// four. Digits cut off at the left must be zero, so the value is masked to the width first.
std::string Literal(int width, std::uint64_t value) {
  return std::to_string(width) + "x\"" + FormatHex(value & WidthMask(width), HexDigits(width)) +
         "\"";
}

// downto puts bit width - 1 leftmost, which the refout concatenation counts on.
std::string Vector(int width) {
  return "std_logic_vector(" + std::to_string(width - 1) + " downto 0)";
}

}  // namespace

std::vector<CodeFile> WriteVhdl(const CodeRequest& request, const std::string& prefix) {
  const CrcModel& m = request.model;
  const int w = m.width;
  const int d = request.dataWidth;
  // A function's return type has to be a type name, so the constrained vectors get named subtypes
  // in the package.
  const std::string reg = prefix + "_reg";
  const std::string word = prefix + "_word";
  // One string serves both the declaration and the body, which VHDL requires to match.
  const std::string signature =
      "function " + prefix + "_next(crc : " + reg + ";\n    data : " + word + ") return " + reg;
  std::ostringstream out;
  for (const std::string& line : HdlTopLines(request, prefix + ".vhd")) {
    out << (line.empty() ? "--" : "-- " + line) << "\n";
  }
  out << "\nlibrary ieee;\nuse ieee.std_logic_1164.all;\n\n"
      << "package " << prefix << "_pkg is\n"
      << "  subtype " << reg << " is " << Vector(w) << ";\n"
      << "  subtype " << word << " is " << Vector(d) << ";\n\n"
      << "  -- The register after one " << d << "-bit word, from the register crc\n"
      << "  -- (unreflected: crc(" << (w - 1) << ") is the bit shifted out first).\n"
      << "  " << signature << ";\n"
      << "end package;\n\n"
      << "package body " << prefix << "_pkg is\n"
      << "  " << signature << " is\n"
      << "    variable n : " << reg << ";\n"
      << "  begin\n";
  // 12 is the length of "    n(0) := "; a two-digit index starts one column later, so the wrap
  // limit is approximate. The operator is given bare because NextStateTexts adds the spaces.
  const std::vector<std::string> rows =
      NextStateTexts(m, d, {Term, "xor", "'0'"}, 12, "            ");
  // Each n(i) is computed from crc and data alone, never from n, so the order of these assignments
  // does not matter.
  for (int i = 0; i < w; ++i) {
    out << "    n(" << i << ") := " << rows[static_cast<std::size_t>(i)] << ";\n";
  }
  out << "    return n;\n"
      << "  end function;\n"
      << "end package body;\n\n";

  std::string value = "crc";
  if (m.refout && w > 1) {
    // The register is held unreflected; refout reverses it.
    std::vector<std::string> bits;
    // Concatenation fills from the left, so crc(0) lands in the top bit of crc_out: width 4 gives
    // crc(0) & crc(1) & crc(2) & crc(3).
    for (int k = 0; k < w; ++k) bits.push_back(Term("crc", k));
    value = "(" + WrapTerms(bits, " & ", 14, "              ") + ")";
  }
  const std::uint64_t xorout = static_cast<std::uint64_t>(m.xorout) & WidthMask(w);
  // The library and use clauses are repeated because the earlier ones do not reach this entity.
  // The process wakes on clk alone, which makes rst synchronous, and rst wins over valid. init is
  // loaded unreflected, the form that the next-state function expects.
  out << "library ieee;\nuse ieee.std_logic_1164.all;\nuse work." << prefix << "_pkg.all;\n\n"
      << "-- The CRC register, fed " << d << " bits per clock while valid is high; rst\n"
      << "-- loads init; crc_out is the CRC of the words fed since.\n"
      << "entity " << prefix << " is\n"
      << "  port (\n"
      << "    clk     : in  std_logic;\n"
      << "    rst     : in  std_logic;\n"
      << "    valid   : in  std_logic;\n"
      << "    data_in : in  " << Vector(d) << ";\n"
      << "    crc_out : out " << Vector(w) << ");\n"
      << "end entity;\n\n"
      << "architecture rtl of " << prefix << " is\n"
      << "  signal crc : " << Vector(w) << ";\n"
      << "begin\n"
      << "  process (clk)\n"
      << "  begin\n"
      << "    if rising_edge(clk) then\n"
      << "      if rst = '1' then\n"
      << "        crc <= " << Literal(w, static_cast<std::uint64_t>(m.init)) << ";\n"
      << "      elsif valid = '1' then\n"
      << "        crc <= " << prefix << "_next(crc, data_in);\n"
      << "      end if;\n"
      << "    end if;\n"
      << "  end process;\n\n"
      << "  crc_out <= " << value;
  if (xorout != 0) out << " xor " << Literal(w, xorout);
  out << ";\nend architecture;\n";
  return {{prefix + ".vhd", out.str()}};
}

}  // namespace vantrel::codegen
