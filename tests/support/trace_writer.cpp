/*
 * Turns hex or bit strings into bytes and lays records out as trace bytes. WriteTrace passes each
 * record in order to AppendRecord, which writes the header through PutLe, then the data, then the
 * bytes from ParityBytes. Nothing is kept between calls, and malformed hex throws
 * std::invalid_argument.
 */
#include "trace_writer.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace vantrel::tracewriter {
namespace {

void PutLe(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

int Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw std::invalid_argument("not a hex digit in a test frame");
}

}  // namespace

std::vector<std::uint8_t> Hex(std::string_view text) {
  std::string digits;
  for (char c : text) {
    if (c != ' ') digits += c;
  }
  if (digits.size() % 2 != 0) throw std::invalid_argument("odd hex digits in a test frame");
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(Digit(digits[i]) << 4 | Digit(digits[i + 1])));
  }
  return bytes;
}

std::vector<std::uint8_t> PackBits(std::string_view bits, std::uint8_t& lastBits) {
  std::vector<std::uint8_t> bytes;
  // Starting at 8 makes the first bit open a byte. "1011 001" gives the byte 0xB2 and lastBits 7.
  int used = 8;
  for (char c : bits) {
    if (c == ' ') continue;
    if (used == 8) {
      bytes.push_back(0);
      used = 0;
    }
    if (c == '1') bytes.back() |= static_cast<std::uint8_t>(0x80 >> used);
    ++used;
  }
  lastBits = static_cast<std::uint8_t>(used);
  return bytes;
}

std::vector<std::uint8_t> ParityBytes(std::span<const std::uint8_t> data,
                                      std::span<const std::uint32_t> badParity) {
  // Empty data is handled apart because size() - 1 would wrap around in unsigned arithmetic.
  std::vector<std::uint8_t> parity(data.empty() ? 1 : (data.size() - 1) / 8 + 1, 0);
  for (std::size_t k = 0; k < data.size(); ++k) {
    // An even count of ones gives 1: 0x93 has four ones and gets 1, 0x20 has one and gets 0, so
    // the pair packs to 0x80.
    unsigned bit = (std::popcount(data[k]) & 1u) ^ 1u;
    if (std::ranges::find(badParity, k) != badParity.end()) bit ^= 1u;
    if (bit) parity[k / 8] |= static_cast<std::uint8_t>(0x80 >> (k % 8));
  }
  return parity;
}

void AppendRecord(std::string& trace, const Record& record) {
  PutLe(trace, record.timestamp, 4);
  PutLe(trace, record.duration, 2);
  // The size must stay below 0x8000 to keep clear of the direction bit. Two bytes from the tag
  // give 0x8002, stored as 02 80.
  PutLe(trace, static_cast<std::uint32_t>(record.data.size()) | (record.fromTag ? 0x8000u : 0u), 2);
  trace.append(record.data.begin(), record.data.end());
  std::vector<std::uint8_t> parity = ParityBytes(record.data, record.badParity);
  // ParityBytes returns at least one byte, so parity[0] exists even without data.
  if (record.lastBits != 0) parity[0] = record.lastBits;
  trace.append(parity.begin(), parity.end());
}

std::string WriteTrace(std::span<const Record> records) {
  std::string trace;
  for (const Record& record : records) AppendRecord(trace, record);
  return trace;
}

}  // namespace vantrel::tracewriter
