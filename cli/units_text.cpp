/*
 * Turns units into digits, adding them to the caller's string.
 */
#include "units_text.h"

#include "engine/ascii_text.h"

namespace vantrel::cli {

void AppendUnitsText(std::string& out, const std::uint8_t* units, std::size_t count,
                     bool bitEntry) {
  for (std::size_t i = 0; i < count; ++i) {
    if (bitEntry) {
      // Only the lowest bit counts, so a unit of 3 gives 1.
      out += static_cast<char>('0' + (units[i] & 1));
    } else {
      out += kHexDigitText[units[i] >> 4];
      out += kHexDigitText[units[i] & 15];
    }
  }
}

}  // namespace vantrel::cli
