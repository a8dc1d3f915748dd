/*
 * Writes and parses sum lines of the form CRC, size and name. ShowName and the end of ReadSumLine
 * are inverses, so a name holding line breaks still fits on one line and comes back unchanged. A
 * leading backslash tells the reader whether to undo the escapes.
 */
#include "sum_lines.h"

#include <charconv>

namespace vantrel::cli {

// Backslash, newline and carriage return become two characters each.
ShownName ShowName(std::string_view name) {
  ShownName shown;
  shown.text.reserve(name.size());
  for (char c : name) {
    switch (c) {
      case '\\':
        shown.text += "\\\\";
        shown.escaped = true;
        break;
      case '\n':
        shown.text += "\\n";
        shown.escaped = true;
        break;
      case '\r':
        shown.text += "\\r";
        shown.escaped = true;
        break;
      default:
        shown.text += c;
    }
  }
  return shown;
}

// "\" when the name is escaped, then CRC, size and name.
std::string SumLine(CrcValue crc, int width, std::uint64_t size, std::string_view name) {
  const ShownName shown = ShowName(name);
  // The mark stands before the CRC: a file named a\b gives a line that starts with a backslash and
  // ends in a\\b.
  std::string line = shown.escaped ? "\\" : "";
  line += FormatHex(crc, HexDigits(width));
  line += ' ';
  line += std::to_string(size);
  line += ' ';
  line += shown.text;
  line += '\n';
  return line;
}

// Splits off the CRC and the size at the first two blanks; the rest is the
// name, unescaped when the line starts with a backslash.
std::optional<ListedSum> ReadSumLine(std::string_view line) {
  // Drops the carriage return of a CRLF list. A name's own one is lost only if left unescaped, and
  // SumLine escapes it.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const bool escaped = !line.empty() && line.front() == '\\';
  if (escaped) line.remove_prefix(1);

  ListedSum sum;
  const std::size_t crcEnd = line.find(' ');
  // At most 32 hex digits, which is 128 bits; the model's width is not checked here.
  if (crcEnd == std::string_view::npos || crcEnd == 0 || crcEnd > 32) return std::nullopt;
  const std::string_view crc = line.substr(0, crcEnd);
  if (crc.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) {
    return std::nullopt;
  }
  sum.crc = *ParseHex(crc);

  const std::string_view rest = line.substr(crcEnd + 1);
  const std::size_t sizeEnd = rest.find(' ');
  if (sizeEnd == std::string_view::npos || sizeEnd == 0) return std::nullopt;
  const char* const first = rest.data();
  const auto [end, error] = std::from_chars(first, first + sizeEnd, sum.size);
  // Overflow sets error, and stopping early, as at the x in "12x", leaves end short of the blank.
  if (error != std::errc() || end != first + sizeEnd) return std::nullopt;

  // Later blanks belong to the name, so "a b" stays whole.
  const std::string_view name = rest.substr(sizeEnd + 1);
  if (name.empty()) return std::nullopt;
  if (!escaped) {
    sum.name = name;
    return sum;
  }
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] != '\\') {
      sum.name += name[i];
      continue;
    }
    // Steps to the character after the backslash; a backslash that ends the name makes the line
    // improper.
    if (++i == name.size()) return std::nullopt;
    switch (name[i]) {
      case '\\':
        sum.name += '\\';
        break;
      case 'n':
        sum.name += '\n';
        break;
      case 'r':
        sum.name += '\r';
        break;
      default:
        return std::nullopt;
    }
  }
  return sum;
}

}  // namespace vantrel::cli
