// C99 for a model of width 1 to 64: PREFIX_init, PREFIX_update,
// PREFIX_finish and the one-shot PREFIX, bit by bit, through one table or
// through eight.
#include <algorithm>
#include <bit>
#include <sstream>
#include <vector>

#include "code_text.h"
#include "crc_math.h"
#include "writers.h"

namespace vantrel::codegen {
namespace {

// What every function of one model's code is written from.
struct CModel {
  const CrcModel& m;
  std::string prefix;
  std::string type;  // uint8_t ... uint64_t
  int bits = 8;      // bits of the type
  Style style;
};

// A constant of the register's type, in at least as many digits as the
// width has: UINT64_C for 64-bit ones.
std::string Constant(const CModel& c, std::uint64_t value) {
  const int needed = HexDigits(64 - std::countl_zero(value));
  const std::string hex = Hex(value, std::max(needed, HexDigits(c.m.width)));
  return c.bits == 64 ? "UINT64_C(" + hex + ")" : hex;
}

std::string StyleText(Style style) {
  switch (style) {
    case Style::kBitwise:
      return "bitwise: eight shifts per byte, no table";
    case Style::kTable:
      return "table: one 256-entry table, one lookup per byte";
    case Style::kSlice8:
      return "slice8: eight 256-entry tables, eight bytes per step";
  }
  return "";
}

std::string TopComment(const CModel& c, const std::string& file) {
  std::ostringstream out;
  const std::string& p = c.prefix;
  out << "/* " << file << ": the CRC of a block of bytes, written by vantrel-crc.\n *\n";
  for (const std::string& line : ModelLines(c.m)) out << " * " << line << "\n";
  out << " * Style " << StyleText(c.style) << ".\n"
      << " *\n"
      << " * Whole block at once:\n"
      << " *     " << c.type << " crc = " << p << "(data, len);\n"
      << " * Block in pieces, in order:\n"
      << " *     " << c.type << " reg = " << p << "_init();\n"
      << " *     reg = " << p << "_update(reg, piece, piece_len);   (once per piece)\n"
      << " *     " << c.type << " crc = " << p << "_finish(reg);\n"
      << " * The register passed between these calls is held "
      << (c.m.refin ? "reflected" : "unreflected") << ";\n"
      << " * only _finish gives the CRC value itself. C99; no other files needed.\n"
      << " */\n";
  return out.str();
}

// The table initialiser of `values`, eight (or four, at 64 bits) to a line.
std::string TableRows(const CModel& c, const std::array<std::uint64_t, 256>& values,
                      const std::string& indent) {
  std::ostringstream out;
  const int perLine = c.bits == 64 ? 4 : 8;
  for (int i = 0; i < 256; ++i) {
    out << (i % perLine == 0 ? indent : " ") << Constant(c, values[static_cast<std::size_t>(i)])
        << (i == 255 ? "" : ",");
    if (i % perLine == perLine - 1) out << "\n";
  }
  return out.str();
}

// The loop over bytes that adds one byte to `crc` with `table` (a table of
// 256 entries), then masks the register to its width when that is needed.
std::string ByteLoop(const CModel& c, const std::string& table) {
  const int w = c.m.width;
  const std::string& t = c.type;
  std::ostringstream out;
  out << "    while (len--) {\n";
  if (c.m.refin) {
    if (w > 8) {
      out << "        crc = (" << t << ")((crc >> 8) ^ " << table << "[(crc ^ *data++) & 0xFF]);\n";
    } else {
      out << "        crc = " << table << "[(crc ^ *data++) & 0xFF];\n";
    }
  } else if (w > 8) {
    out << "        crc = (" << t << ")((crc << 8) ^ " << table << "[((crc >> " << (w - 8)
        << ") ^ *data++) & 0xFF]);\n";
  } else if (w == 8) {
    out << "        crc = " << table << "[(crc ^ *data++) & 0xFF];\n";
  } else {
    out << "        crc = " << table << "[((crc << " << (8 - w) << ") ^ *data++) & 0xFF];\n";
  }
  out << "    }\n";
  if (!c.m.refin && w > 8 && w != c.bits) {
    out << "    return (" << t << ")(crc & " << Constant(c, WidthMask(w)) << ");\n";
  } else {
    out << "    return crc;\n";
  }
  return out.str();
}

std::string BitwiseBody(const CModel& c) {
  const int w = c.m.width;
  const std::string& t = c.type;
  const std::uint64_t poly = SoftwarePoly(c.m);
  std::ostringstream out;
  if (c.m.refin) {
    out << "    while (len--) {\n"
        << "        crc = (" << t << ")(crc ^ *data++);\n"
        << "        for (int k = 0; k < 8; k++)\n"
        << "            crc = (" << t << ")((crc & 1) ? (crc >> 1) ^ " << Constant(c, poly)
        << " : crc >> 1);\n"
        << "    }\n"
        << "    return crc;\n";
    return out.str();
  }
  // An unreflected register narrower than a byte is worked at the top of a
  // byte, so that each data byte meets it the same way as a wider one.
  const int shift = w < 8 ? 8 - w : 0;
  const int held = w < 8 ? 8 : w;
  const std::string top = Constant(c, std::uint64_t{1} << (held - 1));
  if (shift > 0) out << "    crc = (" << t << ")(crc << " << shift << ");\n";
  out << "    while (len--) {\n";
  if (held == 8) {
    out << "        crc = (" << t << ")(crc ^ *data++);\n";
  } else {
    out << "        crc = (" << t << ")(crc ^ (" << t << ")*data++ << " << (held - 8) << ");\n";
  }
  out << "        for (int k = 0; k < 8; k++)\n"
      << "            crc = (" << t << ")((crc & " << top << ") ? (crc << 1) ^ "
      << Constant(c, poly << shift) << " : crc << 1);\n"
      << "    }\n";
  if (shift > 0) {
    out << "    return (" << t << ")((crc >> " << shift << ") & " << Constant(c, WidthMask(w))
        << ");\n";
  } else if (w != c.bits) {
    out << "    return (" << t << ")(crc & " << Constant(c, WidthMask(w)) << ");\n";
  } else {
    out << "    return crc;\n";
  }
  return out.str();
}

std::string TableBody(const CModel& c) {
  std::ostringstream out;
  out << "    /* table[b]: the register after the byte b, from a zero register. */\n"
      << "    static const " << c.type << " table[256] = {\n"
      << TableRows(c, SoftwareTables(c.m, 1)[0], "        ") << "    };\n"
      << ByteLoop(c, "table");
  return out.str();
}

// The terms joined by `op`, two to a line, further lines after `indent`.
std::string Joined(const std::vector<std::string>& terms, const std::string& op,
                   const std::string& indent) {
  std::string out;
  for (std::size_t i = 0; i < terms.size(); ++i) {
    if (i > 0) out += op + (i % 2 == 0 ? "\n" + indent : " ");
    out += terms[i];
  }
  return out;
}

// The XOR of the terms as a balanced tree of parenthesised pairs, so that
// no term waits for more than a few others.
std::string Balanced(const std::vector<std::string>& terms, const std::string& indent) {
  if (terms.size() == 1) return "(" + terms[0] + ")";
  std::vector<std::string> level = terms;
  while (level.size() > 1) {
    std::vector<std::string> next;
    for (std::size_t i = 0; i + 1 < level.size(); i += 2) {
      const bool wrap = level[i].size() + level[i + 1].size() > 60;
      next.push_back("(" + level[i] + (wrap ? " ^\n" + indent : " ^ ") + level[i + 1] + ")");
    }
    if (level.size() % 2) next.push_back(level.back());
    level = next;
  }
  return level[0];
}

std::string Slice8Body(const CModel& c) {
  const int w = c.m.width;
  const auto tables = SoftwareTables(c.m, 8);
  std::ostringstream out;
  out << "    /* table[k][b]: the register after the byte b and then k zero bytes,\n"
      << "       from a zero register. */\n"
      << "    static const " << c.type << " table[8][256] = {\n";
  for (int k = 0; k < 8; ++k) {
    out << "        {\n"
        << TableRows(c, tables[static_cast<std::size_t>(k)], "            ") << "        }"
        << (k == 7 ? "\n" : ",\n");
  }
  out << "    };\n";
  // Eight bytes at a time. The register meets only the first n bytes (its
  // low end for a reflected register, its high end otherwise); each byte
  // then looks up its effect after the bytes that follow it. The lookups of
  // the bytes the register does not meet wait for nothing, so they are kept
  // apart, and each sum is a balanced tree, to keep the loop's chain short.
  const int n = (w + 7) / 8;
  std::vector<std::string> load, met, rest;
  for (int j = 0; j < n; ++j) {
    const int shift = 8 * (c.m.refin ? j : n - 1 - j);
    load.push_back("(uint64_t)data[" + std::to_string(j) + "]" +
                   (shift ? " << " + std::to_string(shift) : ""));
    const std::string byte = shift == 56 ? "x >> 56"
                             : shift     ? "(x >> " + std::to_string(shift) + ") & 0xFF"
                                         : "x & 0xFF";
    met.push_back("table[" + std::to_string(7 - j) + "][" + byte + "]");
  }
  for (int j = n; j < 8; ++j) {
    rest.push_back("table[" + std::to_string(7 - j) + "][data[" + std::to_string(j) + "]]");
  }
  const int align = 8 * n - w;
  const std::string reg =
      c.m.refin || align == 0 ? "crc" : "((uint64_t)crc << " + std::to_string(align) + ")";
  out << "    while (len >= 8) {\n"
      << "        uint64_t x = " << reg << " ^ (" << Joined(load, " |", "                     ")
      << ");\n";
  if (rest.empty()) {
    out << "        crc = (" << c.type << ")" << Balanced(met, "              ") << ";\n";
  } else {
    out << "        " << c.type << " met = (" << c.type << ")" << Balanced(met, "              ")
        << ";\n"
        << "        " << c.type << " rest = (" << c.type << ")" << Balanced(rest, "              ")
        << ";\n"
        << "        crc = (" << c.type << ")(met ^ rest);\n";
  }
  out << "        data += 8;\n"
      << "        len -= 8;\n"
      << "    }\n"
      << ByteLoop(c, "table[0]");
  return out.str();
}

std::string FinishBody(const CModel& c) {
  const int w = c.m.width;
  const std::string& t = c.type;
  std::ostringstream out;
  // The register is held reflected for refin; refout wants it the other way
  // round when the two differ.
  if (c.m.refin != c.m.refout && w > 1) {
    out << "    " << t << " value = 0;\n"
        << "    for (int k = 0; k < " << w << "; k++) {\n"
        << "        value = (" << t << ")((value << 1) | (crc & 1));\n"
        << "        crc = (" << t << ")(crc >> 1);\n"
        << "    }\n";
  } else {
    out << "    " << t << " value = crc;\n";
  }
  const std::uint64_t xorout = static_cast<std::uint64_t>(c.m.xorout) & WidthMask(w);
  if (xorout != 0) {
    out << "    return (" << t << ")(value ^ " << Constant(c, xorout) << ");\n";
  } else {
    out << "    return value;\n";
  }
  return out.str();
}

struct CFunction {
  std::string comment;    // what it computes, one or more lines
  std::string signature;  // without the storage class
  std::string body;
};

std::vector<CFunction> Functions(const CModel& c) {
  const std::string& p = c.prefix;
  const std::string& t = c.type;
  std::string update;
  switch (c.style) {
    case Style::kBitwise:
      update = BitwiseBody(c);
      break;
    case Style::kTable:
      update = TableBody(c);
      break;
    case Style::kSlice8:
      update = Slice8Body(c);
      break;
  }
  return {
      {"/* The register before any data: init, " +
           std::string(c.m.refin ? "reflected" : "as it stands") + ". */",
       t + " " + p + "_init(void)", "    return " + Constant(c, SoftwareInit(c.m)) + ";\n"},
      {"/* The register after len more bytes at data, from the register crc. Pieces\n"
       "   of a block may be fed in any sizes, in order; len may be 0. */",
       t + " " + p + "_update(" + t + " crc, const unsigned char *data, size_t len)", update},
      {"/* The CRC value of the register crc" +
           std::string(c.m.refin != c.m.refout && c.m.width > 1 ? ": reflected, then" : ":") +
           " XORed with xorout. */",
       t + " " + p + "_finish(" + t + " crc)", FinishBody(c)},
      {"/* The CRC of the len bytes at data. */",
       t + " " + p + "(const unsigned char *data, size_t len)",
       "    return " + p + "_finish(" + p + "_update(" + p + "_init(), data, len));\n"},
  };
}

std::string Upper(const std::string& text) {
  std::string out = text;
  for (char& ch : out) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
  return out;
}

}  // namespace

std::vector<CodeFile> WriteC(const CodeRequest& request, const std::string& prefix) {
  const int bits = TypeBits(request.model.width);
  const CModel c{request.model, prefix, "uint" + std::to_string(bits) + "_t", bits, request.style};
  const std::string guard = Upper(prefix) + "_H";
  const std::vector<CFunction> functions = Functions(c);

  std::ostringstream header;
  header << TopComment(c, prefix + ".h") << "#ifndef " << guard << "\n#define " << guard
         << "\n\n#include <stddef.h>\n#include <stdint.h>\n\n";
  if (request.headerOnly) {
    for (const CFunction& f : functions) {
      header << f.comment << "\nstatic inline " << f.signature << "\n{\n" << f.body << "}\n\n";
    }
    header << "#endif /* " << guard << " */\n";
    return {{prefix + ".h", header.str()}};
  }
  header << "#ifdef __cplusplus\nextern \"C\" {\n#endif\n\n";
  for (const CFunction& f : functions) header << f.comment << "\n" << f.signature << ";\n\n";
  header << "#ifdef __cplusplus\n}\n#endif\n\n#endif /* " << guard << " */\n";

  std::ostringstream source;
  source << TopComment(c, prefix + ".c") << "#include \"" << prefix << ".h\"\n\n";
  for (std::size_t i = 0; i < functions.size(); ++i) {
    const CFunction& f = functions[i];
    source << f.comment << "\n"
           << f.signature << "\n{\n"
           << f.body << "}\n"
           << (i + 1 < functions.size() ? "\n" : "");
  }
  return {{prefix + ".h", header.str()}, {prefix + ".c", source.str()}};
}

}  // namespace vantrel::codegen
