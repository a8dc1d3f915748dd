/*
 * Turns the masks from NextStateEquations into XOR expressions in the caller's HDL syntax, and
 * builds the header text that both languages share. NextStateTexts makes one term for each set bit
 * and hands the list to WrapTerms, which joins the terms and breaks the lines. The writers also
 * call WrapTerms directly to list reversed bits. No state is kept between calls.
 */
#include "hdl_text.h"

#include "code_text.h"
#include "crc_math.h"

namespace vantrel::codegen {

// Entry i is the right-hand side for register bit i, so callers can index the result by bit.
// Register terms come before data terms.
std::vector<std::string> NextStateTexts(const CrcModel& m, int dataWidth, const HdlSyntax& syntax,
                                        std::size_t firstColumn, const std::string& indent) {
  std::vector<std::string> texts;
  for (const NextBit& row : NextStateEquations(m, dataWidth)) {
    std::vector<std::string> terms;
    for (int k = 0; k < m.width; ++k) {
      if ((row.state >> k) & 1u) terms.push_back(syntax.term("crc", k));
    }
    for (int j = 0; j < dataWidth; ++j) {
      if ((row.data >> j) & 1u) terms.push_back(syntax.term("data", j));
    }
    // A row with both masks empty still needs an operand to form a valid assignment.
    if (terms.empty()) terms.push_back(syntax.zero);
    const std::string text = WrapTerms(terms, " " + syntax.op + " ", firstColumn, indent);
    texts.push_back(text);
  }
  return texts;
}

std::string WrapTerms(const std::vector<std::string>& terms, const std::string& op,
                      std::size_t firstColumn, const std::string& indent) {
  // An operator that is a word or a symbol leads the next line; a comma
  // ends its own.
  const bool leads = op.find(',') == std::string::npos;
  std::string text;
  std::size_t column = firstColumn;
  for (std::size_t i = 0; i < terms.size(); ++i) {
    std::string piece = (i == 0 ? "" : op) + terms[i];
    // The first term never wraps. At column 90, " ^ crc[10]" adds 10 and would reach 100, so it
    // moves to a new line.
    if (i > 0 && column + piece.size() > 96) {
      if (leads) {
        // op must begin with a space here: substr(1) drops it so that the operator sits right at
        // the indent.
        piece = op.substr(1) + terms[i];
        text += "\n" + indent;
      } else {
        text += op.substr(0, op.size() - 1) + "\n" + indent;
        piece = terms[i];
      }
      column = indent.size();
    }
    text += piece;
    column += piece.size();
  }
  return text;
}

std::vector<std::string> HdlTopLines(const CodeRequest& request, const std::string& file) {
  const CrcModel& m = request.model;
  const int d = request.dataWidth;
  std::vector<std::string> lines = {
      file + ": the CRC of a stream of " + std::to_string(d) + "-bit words, one word per",
      "clock, written by vantrel-crc.", ""};
  for (const std::string& line : ModelLines(m)) lines.push_back(line);
  lines.push_back("");
  lines.push_back("Each clock with valid high feeds data_in into the register; rst (synchronous,");
  lines.push_back("active high) loads init. crc_out is the CRC of the words fed since the last");
  lines.push_back("reset, refout and xorout applied, without a clock of delay. The first bit on");
  // This must agree with NextStateEquations, which feeds data bit 0 first for refin and bit D-1
  // first otherwise.
  if (m.refin) {
    lines.push_back("the wire is data_in[0] (bytes little-endian, least significant bit first).");
  } else {
    lines.push_back("the wire is data_in[" + std::to_string(d - 1) +
                    "] (bytes big-endian, most significant bit first).");
  }
  lines.push_back("Data comes in whole words of " + std::to_string(d) + " bits.");
  return lines;
}

}  // namespace vantrel::codegen
