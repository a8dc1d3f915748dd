// The lines of `vantrel-crc sum`: "CRC SIZE NAME" as cksum lays them out,
// and the same lines read back for `sum --check`. A name holding a
// backslash, a newline or a carriage return is written escaped ("\\",
// "\n", "\r") on a line that starts with a backslash, as sha256sum does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/crc/crc_model.h"

namespace vantrel::cli {

// The name as a sum line shows it, and whether it had to be escaped.
struct ShownName {
  std::string text;
  bool escaped = false;
};
ShownName ShowName(std::string_view name);

// One sum line with its newline: the CRC in upper-case hex of as many
// digits as the width needs, the size in bytes, the name.
std::string SumLine(CrcValue crc, int width, std::uint64_t size, std::string_view name);

// A sum line read back: the CRC, the size and the name, unescaped.
struct ListedSum {
  CrcValue crc = 0;
  std::uint64_t size = 0;
  std::string name;
};

// The line (without its newline; a carriage return at its end is dropped)
// read as a sum line, or nullopt when it is not one: a CRC of 1 to 32 hex
// digits, one blank, a decimal size, one blank, a name of at least one
// byte; on an escaped line only "\\", "\n" and "\r" escapes in the name.
std::optional<ListedSum> ReadSumLine(std::string_view line);

}  // namespace vantrel::cli
