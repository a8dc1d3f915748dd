// Units as text: bytes as uppercase hex digit pairs, bits as 0 and 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vantrel::cli {

// Appends count units to out: two uppercase hex digits per byte, or with
// bitEntry one 0 or 1 per bit.
void AppendUnitsText(std::string& out, const std::uint8_t* units, std::size_t count, bool bitEntry);

}  // namespace vantrel::cli
