// The one-line report of a refused entry on standard error.
#pragma once

#include <string>
#include <string_view>

#include "engine/refusal.h"

namespace vantrel::cli {

// "vantrel-crc: [WHERE: ]entry "ENTRY": REASON", the entry quoted and
// escaped as in JSON and cut short after 32 characters.
std::string RefusalLine(const std::string& where, std::u16string_view entry,
                        std::string_view reason);

// The JSON record of a refused entry, one line: {"KEY": START, "error":
// REASON, "length": LENGTH}, START being the entry's shown start and
// LENGTH its length in 16-bit characters.
std::string RefusalRecord(std::string_view key, std::u16string_view start, std::string_view reason,
                          std::size_t length);

// The same with the reason of a refused run.
inline std::string RefusalLine(const std::string& where, std::u16string_view entry,
                               const Refusal& why) {
  return RefusalLine(where, entry, why.Describe());
}

}  // namespace vantrel::cli
