/*
 * Checks a request for code, settles the name its functions carry and hands both to the writer for
 * the language. WriteCode runs CodeRefusal before anything else, so a writer starts only with a
 * width of 1 to 64 and, for hardware, a data width in range. A name supplied by the caller is
 * tested and used unchanged; an empty one is replaced by a name derived from the model, which is
 * shaped to pass the same test. The functions between names and enumerators keep no state.
 */
#include "code_writer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

#include "writers.h"

namespace vantrel::codegen {
namespace {

// Shared by DefaultPrefix, which cuts a derived name to this length, and PrefixRefusal, which
// rejects a longer supplied one.
constexpr std::size_t kMaxPrefixLength = 48;

// Words a prefix may not be, in any of the four languages (compared without
// regard to case, as VHDL does), and names the C code itself uses.
constexpr std::array<std::string_view, 196> kReserved = {
    // C99
    "auto", "break", "case", "char", "const", "continue", "default", "do", "double", "else", "enum",
    "extern", "float", "for", "goto", "if", "inline", "int", "long", "register", "restrict",
    "return", "short", "signed", "sizeof", "static", "struct", "switch", "typedef", "union",
    "unsigned", "void", "volatile", "while", "main", "size_t", "uint8_t", "uint16_t", "uint32_t",
    "uint64_t", "bool",
    // Python 3
    "false", "none", "true", "and", "as", "assert", "async", "await", "class", "def", "del", "elif",
    "except", "finally", "from", "global", "import", "in", "is", "lambda", "nonlocal", "not", "or",
    "pass", "raise", "try", "with", "yield",
    // Verilog 2001
    "always", "assign", "begin", "buf", "casex", "casez", "deassign", "defparam", "disable", "edge",
    "end", "endcase", "endfunction", "endmodule", "endtask", "event", "forever", "fork", "function",
    "genvar", "generate", "initial", "inout", "input", "integer", "join", "localparam", "module",
    "negedge", "output", "parameter", "posedge", "real", "reg", "repeat", "task", "time", "wire",
    "wor", "wand", "tri", "supply0", "supply1",
    // VHDL 2008
    "abs", "access", "after", "alias", "all", "architecture", "array", "attribute", "block", "body",
    "buffer", "bus", "component", "configuration", "constant", "context", "disconnect", "downto",
    "elsif", "entity", "exit", "file", "force", "group", "guarded", "impure", "inertial", "label",
    "library", "linkage", "literal", "loop", "map", "mod", "nand", "new", "next", "nor", "null",
    "of", "on", "open", "others", "out", "package", "port", "postponed", "procedure", "process",
    "protected", "pure", "range", "record", "reject", "release", "rem", "report", "rol", "ror",
    "select", "severity", "signal", "shared", "sla", "sll", "sra", "srl", "subtype", "then", "to",
    "transport", "type", "unaffected", "units", "until", "use", "variable", "wait", "when", "xnor",
    "xor", "ieee", "std", "work"};

// The cast to unsigned char matters because std::tolower is undefined for negative values, which a
// plain char may hold for bytes above 0x7F.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// The match is exact and case-sensitive, so "C" gives nullopt. The spellings must stay in step
// with LanguageName for a name to survive the round trip.
std::optional<Language> ParseLanguage(std::string_view name) {
  if (name == "c") return Language::kC;
  if (name == "python") return Language::kPython;
  if (name == "verilog") return Language::kVerilog;
  if (name == "vhdl") return Language::kVhdl;
  return std::nullopt;
}

std::optional<Style> ParseStyle(std::string_view name) {
  if (name == "bitwise") return Style::kBitwise;
  if (name == "table") return Style::kTable;
  if (name == "slice8") return Style::kSlice8;
  return std::nullopt;
}

std::string_view LanguageName(Language language) {
  switch (language) {
    case Language::kC:
      return "c";
    case Language::kPython:
      return "python";
    case Language::kVerilog:
      return "verilog";
    case Language::kVhdl:
      return "vhdl";
  }
  // Reached only by a value that is none of the enumerators; it falls back to the default language
  // of CodeRequest.
  return "c";
}

std::string_view StyleName(Style style) {
  switch (style) {
    case Style::kBitwise:
      return "bitwise";
    case Style::kTable:
      return "table";
    case Style::kSlice8:
      return "slice8";
  }
  return "table";
}

// Shapes the model's name until PrefixRefusal accepts it. The order matters: lowering comes first
// so that "CRC-" is recognised in either case, and the dash goes before other characters turn into
// underscores, or CRC-16 would become crc_16.
std::string DefaultPrefix(const CrcModel& model) {
  if (model.name.empty()) return "crc" + std::to_string(model.width);
  // Lower case, every run of other characters one underscore, and the
  // dash of a leading "CRC-" dropped so that CRC-16 reads crc16.
  std::string name = Lower(model.name);
  // A search limited to position 0 tests for the leading text alone; erasing index 3 removes just
  // the dash.
  if (name.rfind("crc-", 0) == 0) name.erase(3, 1);
  std::string out;
  for (char c : name) {
    const bool word = std::isalnum(static_cast<unsigned char>(c)) != 0;
    if (word) {
      out += c;
    } else if (!out.empty() && out.back() != '_') {
      // An underscore is added only after a letter or digit, so none leads the name and no two
      // stand together, which PrefixRefusal would reject.
      out += '_';
    }
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  // A name starting with a digit, such as "8-bit", becomes crc_8_bit. One without any letter or
  // digit becomes "crc_", which the trimming below reduces to "crc".
  if (out.empty() || !std::isalpha(static_cast<unsigned char>(out[0]))) out = "crc_" + out;
  // The cut can land just after a word and leave an underscore at the end, hence the second trim.
  if (out.size() > kMaxPrefixLength) out.resize(kMaxPrefixLength);
  while (out.back() == '_') out.pop_back();
  // By now the only ground for refusal left is a reserved word: "signal" becomes crc_signal. Those
  // words are short, so the four added characters cannot exceed the length limit.
  if (PrefixRefusal(out)) out = "crc_" + out;
  return out;
}

// The name in double quotes for a message: '"' and '\' take a backslash,
// any byte outside printable ASCII is written \xNN, so that no name sends
// control characters to the terminal.
static std::string QuotedName(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string quoted = "\"";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7E) {
      // The high four bits come first, so a line feed, 0x0A, is written as \x0A.
      quoted += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
    } else {
      // Doubling the backslash keeps a name that really contains the characters \x0A distinct from
      // one containing a line feed.
      if (c == '"' || c == '\\') quoted += '\\';
      quoted += c;
    }
  }
  return quoted + "\"";
}

// The tests run from cheapest to most specific and the first failure gives the message. The empty
// test has to precede the identifier test, which reads the first and last characters.
std::optional<std::string> PrefixRefusal(std::string_view prefix) {
  const std::string quoted = QuotedName(prefix);
  if (prefix.empty()) return std::string("the name of the code must not be empty");
  if (prefix.size() > kMaxPrefixLength) {
    return "the name " + quoted + " is longer than " + std::to_string(kMaxPrefixLength) +
           " characters";
  }
  const bool plain =
      std::isalpha(static_cast<unsigned char>(prefix[0])) &&
      std::all_of(prefix.begin(), prefix.end(),
                  [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }) &&
      prefix.find("__") == std::string_view::npos && prefix.back() != '_';
  if (!plain) {
    return "the name " + quoted +
           " is not a plain identifier (a letter, then letters, digits and single underscores, "
           "not ending in one)";
  }
  const std::string lower = Lower(prefix);
  // The list covers all four languages whatever the request asks for, so "Entity" is refused for C
  // code too.
  if (std::find(kReserved.begin(), kReserved.end(), lower) != kReserved.end()) {
    return "the name " + quoted + " is a reserved word in C, Python, Verilog or VHDL";
  }
  return std::nullopt;
}

// An empty prefix passes, since it asks WriteCode for the model's own name.
std::optional<std::string> CodeRefusal(const CodeRequest& request) {
  const CrcModel& m = request.model;
  if (m.width < 1 || m.width > kMaxCodeWidth) {
    const std::string name = m.name.empty() ? "the model" : std::string(m.name);
    return "code is written for CRC widths 1 to 64; " + name + " is " + std::to_string(m.width) +
           " bits wide";
  }
  const bool hardware =
      request.language == Language::kVerilog || request.language == Language::kVhdl;
  // The software languages ignore the data width, so a C request with a data width of 0 is
  // accepted.
  if (hardware && (request.dataWidth < 1 || request.dataWidth > kMaxDataWidth)) {
    return "the data width must be 1 to 64 bits, not " + std::to_string(request.dataWidth);
  }
  if (!request.prefix.empty()) return PrefixRefusal(request.prefix);
  return std::nullopt;
}

std::vector<CodeFile> WriteCode(const CodeRequest& request) {
  // The writers do not report a bad request themselves, so this check has to stay ahead of the
  // dispatch.
  if (auto refusal = CodeRefusal(request)) throw std::invalid_argument(*refusal);
  const std::string prefix = request.prefix.empty() ? DefaultPrefix(request.model) : request.prefix;
  switch (request.language) {
    case Language::kC:
      return WriteC(request, prefix);
    case Language::kPython:
      return WritePython(request, prefix);
    case Language::kVerilog:
      return WriteVerilog(request, prefix);
    case Language::kVhdl:
      return WriteVhdl(request, prefix);
  }
  return {};
}

}  // namespace vantrel::codegen
