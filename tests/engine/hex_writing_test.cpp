// Bytes written as hex digits a chunk at a time: every length around the
// chunk sizes, every byte value, against snprintf; nothing written past the
// digits.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/frames/hex_writing.h"

namespace vantrel {
namespace {

std::string PlainHex(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  char pair[3];
  for (const std::uint8_t b : bytes) {
    std::snprintf(pair, sizeof pair, "%02X", b);
    text += pair;
  }
  return text;
}

TEST(WriteHexDigits, AgreesWithSnprintfAtEveryLength) {
  for (std::size_t length = 0; length <= 3 * 16 + 9; ++length) {
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + length);
    std::string out(2 * length + 8, '#');
    char* end = WriteHexDigits(out.data(), bytes.data(), length);
    ASSERT_EQ(end, out.data() + 2 * length);
    EXPECT_EQ(out.substr(0, 2 * length), PlainHex(bytes)) << length;
    EXPECT_EQ(out.substr(2 * length), std::string(8, '#')) << length;
  }
}

TEST(WriteHexDigits, EveryByteValue) {
  std::vector<std::uint8_t> bytes(256);
  for (int b = 0; b < 256; ++b) bytes[b] = static_cast<std::uint8_t>(b);
  std::string out(512, '#');
  WriteHexDigits(out.data(), bytes.data(), bytes.size());
  EXPECT_EQ(out, PlainHex(bytes));
}

}  // namespace
}  // namespace vantrel
