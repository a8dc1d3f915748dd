// The parities of many bytes at once, against a count of each byte's ones,
// for every length to 64 (around the chunk of 16 and the word of 8).
#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <vector>

#include "engine/frames/byte_parity.h"

namespace vantrel {
namespace {

TEST(OddOnes, AgreesWithACountOfOnesAtEveryLength) {
  std::mt19937 random(64);
  for (std::size_t length = 0; length <= 64; ++length) {
    for (int round = 0; round < 20; ++round) {
      std::vector<std::uint8_t> bytes(length);
      for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
      std::uint64_t expected = 0;
      for (std::size_t k = 0; k < length; ++k) {
        if (std::popcount(bytes[k]) % 2 == 1) expected |= std::uint64_t{1} << k;
      }
      ASSERT_EQ(OddOnes(bytes.data(), length), expected) << length;
    }
  }
}

}  // namespace
}  // namespace vantrel
