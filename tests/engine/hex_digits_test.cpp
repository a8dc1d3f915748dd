// Hex digits read a chunk at a time: the bytes of digit pairs and where the
// digits stop, against a plain reading, for every length around the chunk
// size and a stop at every place.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/frames/hex_digits.h"
#include "engine/frames/hex_line.h"

namespace vantrel {
namespace {

// Where the digits of text stop, and the bytes of the pairs before, read one
// character at a time.
std::size_t PlainStop(const std::string& text, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  std::size_t n = 0;
  while (n < text.size() && HexDigitValueOf(static_cast<unsigned char>(text[n])) >= 0) ++n;
  for (std::size_t i = 0; i + 1 < n; i += 2) {
    bytes.push_back(
        static_cast<std::uint8_t>(HexDigitValueOf(static_cast<unsigned char>(text[i])) << 4 |
                                  HexDigitValueOf(static_cast<unsigned char>(text[i + 1]))));
  }
  return n;
}

// Gives check texts of random digits of every length up to longest, each
// whole and with a stop at every place by every kind of byte that is no
// digit (blanks, line ends, neighbours of the digit ranges, bytes above
// 127); check returns false to end the walk at a failure.
template <typename Check>
void EveryStop(unsigned seed, std::size_t longest, Check check) {
  static constexpr char kDigits[] = "0123456789abcdefABCDEF";
  const std::string stops = std::string("\n\r\t /:@G`gxX\x7F\x80\xC3\xFF", 17) + '\0';
  std::mt19937 random(seed);
  for (std::size_t length = 0; length <= longest; ++length) {
    std::string digits(length, '0');
    for (char& c : digits) c = kDigits[random() % 22];
    for (std::size_t at = 0; at <= length; ++at) {
      std::string text = digits;
      if (at < length) text[at] = stops[random() % stops.size()];
      if (!check(text)) return;
    }
  }
}

// Every length to past three of the widest chunks (32 bytes).
TEST(ReadHexBytes, AgreesWithAPlainReading) {
  EveryStop(16, 3 * 32 + 20, [](const std::string& text) {
    std::vector<std::uint8_t> expected;
    const std::size_t stop = PlainStop(text, expected);
    std::vector<std::uint8_t> bytes(text.size() / 2 + 1, 0xEE);
    EXPECT_EQ(ReadHexBytes(text, bytes.data()), stop) << text;
    bytes.resize(stop / 2);
    EXPECT_EQ(bytes, expected) << text;
    return !::testing::Test::HasFailure();
  });
}

// Every byte value in the middle of digits, at places in the first, second
// and last of the widest chunks.
TEST(ReadHexBytes, EveryByteValue) {
  for (unsigned c = 0; c < 256; ++c) {
    const bool digit = HexDigitValueOf(static_cast<char16_t>(c)) >= 0;
    for (const std::size_t at : {9u, 40u, 77u}) {
      std::string text(128, 'a');
      text[at] = static_cast<char>(c);
      std::vector<std::uint8_t> bytes(64);
      EXPECT_EQ(ReadHexBytes(text, bytes.data()), digit ? 128u : at) << c << " at " << at;
    }
  }
}

// The wide read of a short line against the plain reading: every length to
// past its 128 bytes, the pairs (a lone last digit paired with itself)
// then zeros.
TEST(ReadHexLine, AgreesWithAPlainReading) {
  if (!CpuHasHexLine()) GTEST_SKIP() << "this CPU has no AVX-512BW";
  EveryStop(17, 140, [](const std::string& text) {
    std::vector<std::uint8_t> expected;
    const std::size_t stop = std::min(PlainStop(text, expected), kHexLineDigits);
    expected.resize(stop / 2);
    if (stop % 2 != 0) {
      const int last = HexDigitValueOf(static_cast<unsigned char>(text[stop - 1]));
      expected.push_back(static_cast<std::uint8_t>(last * 17));
    }
    expected.resize(64, 0);
    std::vector<std::uint8_t> pairs(64, 0xEE);
    EXPECT_EQ(
        ReadHexLine(reinterpret_cast<const unsigned char*>(text.data()), text.size(), pairs.data()),
        stop)
        << text;
    EXPECT_EQ(pairs, expected) << text;
    return !::testing::Test::HasFailure();
  });
}

}  // namespace
}  // namespace vantrel
