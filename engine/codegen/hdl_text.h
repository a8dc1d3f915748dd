// What the Verilog and VHDL writers share: the next-state equations as
// wrapped text, and the comment lines at the top of each file.
#pragma once

#include <string>
#include <vector>

#include "code_request.h"

namespace vantrel::codegen {

// "crc[3] ^ crc[5] ^ data[0]" for register bit `bit` of the next state,
// with `index` making one term ("crc", 3 -> "crc[3]" or "crc(3)"), `op` the
// XOR operator, `zero` the text of no term at all, wrapped at about 96
// columns with `indent` on each further line.
struct HdlSyntax {
  std::string (*term)(const char* name, int index);
  std::string op;
  std::string zero;
};
std::vector<std::string> NextStateTexts(const CrcModel& m, int dataWidth, const HdlSyntax& syntax,
                                        std::size_t firstColumn, const std::string& indent);

// The terms joined by `op` (" ^ ", " xor ", ", "...), wrapped at about 96
// columns with `indent` before each further line; the first line starts at
// `firstColumn`. A wrapped line starts with the operator when it is one.
std::string WrapTerms(const std::vector<std::string>& terms, const std::string& op,
                      std::size_t firstColumn, const std::string& indent);

// The lines at the top of a Verilog or VHDL file, without comment markers.
std::vector<std::string> HdlTopLines(const CodeRequest& request, const std::string& file);

}  // namespace vantrel::codegen
