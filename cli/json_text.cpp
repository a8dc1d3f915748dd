/*
 * Converts text to JSON literals through one 16-bit routine; the 8-bit overload turns its input
 * into UTF-16 first, so both kinds of text get the same escapes.
 */
#include "json_text.h"

#include "engine/ascii_text.h"
#include "utf8_text.h"

namespace vantrel::cli {
namespace {

void AppendUnicodeEscape(std::string& out, char16_t c) {
  out += "\\u";
  // Four digits, highest first: 0x2019 is cut by the shifts 12, 8, 4 and 0 into 2, 0, 1 and 9.
  for (int shift = 12; shift >= 0; shift -= 4) out += kHexDigitText[(c >> shift) & 0xF];
}

}  // namespace

std::string JsonQuote(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (const char16_t c : text) {
    switch (c) {
      case u'"':
        out += "\\\"";
        break;
      case u'\\':
        out += "\\\\";
        break;
      case u'\b':
        out += "\\b";
        break;
      case u'\f':
        out += "\\f";
        break;
      case u'\n':
        out += "\\n";
        break;
      case u'\r':
        out += "\\r";
        break;
      case u'\t':
        out += "\\t";
        break;
      default:
        // Each 16-bit unit is escaped by itself, so a character beyond U+FFFF comes out as the two
        // escapes of its surrogate pair, as JSON expects.
        if (c < 0x20 || c >= 0x7F) {
          AppendUnicodeEscape(out, c);
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
  return out;
}

std::string JsonQuote(std::string_view utf8) { return JsonQuote(Utf8ToUtf16(utf8)); }

}  // namespace vantrel::cli
