// Verilog 2001: PREFIX_next, the register after one word of D data bits as
// XOR equations, and PREFIX, the clocked register around it.
#include <sstream>

#include "code_text.h"
#include "crc_math.h"
#include "hdl_text.h"
#include "writers.h"

namespace vantrel::codegen {
namespace {

std::string Term(const char* name, int index) {
  return std::string(name) + "[" + std::to_string(index) + "]";
}

// Masking first keeps bits above the width out of the sized constant.
std::string Literal(int width, std::uint64_t value) {
  return std::to_string(width) + "'h" + FormatHex(value & WidthMask(width), HexDigits(width));
}

std::string Range(int width) { return "[" + std::to_string(width - 1) + ":0]"; }

}  // namespace

// The equations go into a combinational module, and a second module wraps it with the register.
// crc holds the unreflected view throughout, so init is loaded without reflection even for a refin
// model, whose bit order is already built into the equations.
std::vector<CodeFile> WriteVerilog(const CodeRequest& request, const std::string& prefix) {
  const CrcModel& m = request.model;
  const int w = m.width;
  const int d = request.dataWidth;
  std::ostringstream out;
  for (const std::string& line : HdlTopLines(request, prefix + ".v")) {
    out << (line.empty() ? "//" : "// " + line) << "\n";
  }
  out << "\n// " << prefix << "_next: the register after one " << d << "-bit word, from\n"
      << "// the register crc (unreflected: crc[" << (w - 1)
      << "] is the bit shifted out first). Combinational.\n"
      << "module " << prefix << "_next (\n"
      << "    input  wire " << Range(w) << " crc,\n"
      << "    input  wire " << Range(d) << " data,\n"
      << "    output wire " << Range(w) << " crc_next\n"
      << ");\n";
  // 26 is the length of "    assign crc_next[10] = "; with a one-digit index the text starts a
  // column earlier, so its first line may break slightly early.
  const std::vector<std::string> rows = NextStateTexts(m, d, {Term, "^", "1'b0"}, 26, "        ");
  for (int i = 0; i < w; ++i) {
    out << "    assign crc_next[" << i << "] = " << rows[static_cast<std::size_t>(i)] << ";\n";
  }
  out << "endmodule\n\n";

  std::string value = "crc";
  if (m.refout && w > 1) {
    // The register is held unreflected; refout reverses it.
    std::vector<std::string> bits;
    // The leftmost item of a concatenation is the top bit, so listing crc[0] first reverses the
    // order: width 4 gives {crc[0], crc[1], crc[2], crc[3]}.
    for (int k = 0; k < w; ++k) bits.push_back(Term("crc", k));
    value = "{" + WrapTerms(bits, ", ", 22, "                      ") + "}";
  }
  const std::uint64_t xorout = static_cast<std::uint64_t>(m.xorout) & WidthMask(w);
  // rst is tested before valid, so a word presented during reset is not taken in. crc_out is a
  // continuous assignment from the register, so it follows the clock edge that takes a word.
  out << "// " << prefix << ": the CRC register, fed " << d << " bits per clock while\n"
      << "// valid is high; rst loads init; crc_out is the CRC of the words fed since.\n"
      << "module " << prefix << " (\n"
      << "    input  wire clk,\n"
      << "    input  wire rst,\n"
      << "    input  wire valid,\n"
      << "    input  wire " << Range(d) << " data_in,\n"
      << "    output wire " << Range(w) << " crc_out\n"
      << ");\n"
      << "    reg  " << Range(w) << " crc;\n"
      << "    wire " << Range(w) << " crc_next;\n\n"
      << "    " << prefix << "_next step (.crc(crc), .data(data_in), .crc_next(crc_next));\n\n"
      << "    always @(posedge clk)\n"
      << "        if (rst)\n"
      << "            crc <= " << Literal(w, static_cast<std::uint64_t>(m.init)) << ";\n"
      << "        else if (valid)\n"
      << "            crc <= crc_next;\n\n"
      << "    assign crc_out = " << value;
  // xorout applies after any reversal, and a zero value adds no operator.
  if (xorout != 0) out << " ^ " << Literal(w, xorout);
  out << ";\nendmodule\n";
  return {{prefix + ".v", out.str()}};
}

}  // namespace vantrel::codegen
