// Writes Proxmark3 binary traces from tables of frames, so that the tests
// make their own captures: each record a little-endian uint32 timestamp,
// uint16 duration, uint16 length with the tag's top bit, the data, then
// (length - 1) / 8 + 1 parity bytes (one for length 0). Parity is odd per
// byte unless a frame lists the bytes to damage; a bit-oriented frame keeps
// its last byte's bit count in the first parity byte instead.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::tracewriter {

struct Record {
  bool fromTag = false;
  std::uint32_t timestamp = 0;
  std::vector<std::uint8_t> data{};
  std::vector<std::uint32_t> badParity{};  // bytes whose parity bit is flipped
  std::uint8_t lastBits = 0;               // a bit-oriented frame: bits of its last byte (1 to 8)
  std::uint16_t duration = 0;
};

// Hex bytes with optional blanks ("93 20").
std::vector<std::uint8_t> Hex(std::string_view text);

// A string of 0 and 1 (blanks allowed) packed most significant first, and
// the bits of its last byte (1 to 8).
std::vector<std::uint8_t> PackBits(std::string_view bits, std::uint8_t& lastBits);

// The parity bytes of a record: odd parity of each byte, bit 7-j of byte i
// for data byte 8i+j, the listed bytes flipped.
std::vector<std::uint8_t> ParityBytes(std::span<const std::uint8_t> data,
                                      std::span<const std::uint32_t> badParity);

// One record as the recorder stores it.
void AppendRecord(std::string& trace, const Record& record);

// A whole trace.
std::string WriteTrace(std::span<const Record> records);

}  // namespace vantrel::tracewriter
