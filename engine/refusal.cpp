/*
 * Builds the one-line text of a refusal from its kind, reading just those fields of the record
 * that the kind fills.
 */
#include "refusal.h"

#include <cstdio>

namespace vantrel {
namespace {

// Shows a character as 'c' when it is printable ASCII, else as U+XXXX.
std::string ShowCharacter(char16_t c) {
  // The range starts above the space, so a space shows as U+0020 and not as a blank between
  // quotes, while 0047h shows as 'G'.
  if (c >= 0x21 && c <= 0x7E) return std::string("'") + static_cast<char>(c) + "'";
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

}  // namespace

std::string Refusal::Describe() const {
  switch (kind) {
    case Kind::NotHexDigit:
      return "character " + ShowCharacter(character) + " at position " + std::to_string(position) +
             " is not a hexadecimal digit";
    case Kind::NotBinaryDigit:
      return "character " + ShowCharacter(character) + " at position " + std::to_string(position) +
             " is not a bit (0 or 1)";
    case Kind::OddDigits:
      return "odd number of hexadecimal digits (" + std::to_string(length) +
             "): a frame holds whole bytes";
    case Kind::LongByte:
      return "byte at position " + std::to_string(position) + " has " + std::to_string(length) +
             " hexadecimal digits; a byte has one or two";
    case Kind::EmptyByte:
      return "no byte at position " + std::to_string(position);
    // Leaves the switch for the return below it, which also serves a value outside the
    // enumeration, so every path returns a text.
    case Kind::TooLong:
      break;
  }
  return "entry has " + std::to_string(length) + " characters; at most " + std::to_string(limit) +
         " are taken";
}

}  // namespace vantrel
