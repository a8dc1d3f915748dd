// Pieces of text every writer shares: hex numbers, the model's parameters
// as a comment block, and the software register's type.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/crc/crc_model.h"

namespace vantrel::codegen {

constexpr std::uint64_t WidthMask(int width) {
  return width >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
}

// "0x" and the value in `digits` uppercase hex digits.
std::string Hex(std::uint64_t value, int digits);

// The model's parameters and its check value, a few lines of plain text
// (no comment markers), for the top of every file.
std::vector<std::string> ModelLines(const CrcModel& m);

// The bits of the smallest of 8, 16, 32 and 64 that holds the width.
int TypeBits(int width);

}  // namespace vantrel::codegen
