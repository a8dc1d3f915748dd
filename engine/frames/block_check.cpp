/*
 * XORs the bytes into one, starting from zero, so an empty span gives 0.
 */
#include "block_check.h"

namespace vantrel {

std::uint8_t BlockCheck(std::span<const std::uint8_t> bytes) {
  std::uint8_t x = 0;
  for (std::uint8_t b : bytes) x ^= b;
  return x;
}

}  // namespace vantrel
