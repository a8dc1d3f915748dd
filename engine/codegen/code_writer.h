// Writes source code for a CRC model: C, Python, Verilog or VHDL, from the
// model's parameters alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "code_request.h"

namespace vantrel::codegen {

// Why the request cannot be written (a width above 64, a data width
// outside 1 to 64, a name that is not a plain identifier), or nullopt.
std::optional<std::string> CodeRefusal(const CodeRequest& request);

// The files of the request: for C, PREFIX.h and PREFIX.c, or PREFIX.h
// alone when headerOnly; PREFIX.py, PREFIX.v or PREFIX.vhd otherwise.
// Throws std::invalid_argument with CodeRefusal's message.
std::vector<CodeFile> WriteCode(const CodeRequest& request);

// A C name made from the model's name ("CRC-16/XMODEM" gives
// "crc16_xmodem"), or "crcW" for a model without a name.
std::string DefaultPrefix(const CrcModel& model);

// Why `prefix` cannot name the functions (not a letter followed by letters,
// digits and single underscores, too long, or a keyword), or nullopt.
std::optional<std::string> PrefixRefusal(std::string_view prefix);

}  // namespace vantrel::codegen
