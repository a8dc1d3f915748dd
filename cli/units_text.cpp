#include "units_text.h"

namespace vantrel::cli {

void AppendUnitsText(std::string& out, const std::uint8_t* units, std::size_t count,
                     bool bitEntry) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (std::size_t i = 0; i < count; ++i) {
    if (bitEntry) {
      out += static_cast<char>('0' + (units[i] & 1));
    } else {
      out += kDigits[units[i] >> 4];
      out += kDigits[units[i] & 15];
    }
  }
}

}  // namespace vantrel::cli
