// Numbers right-aligned in ten characters: every digit count, the borders
// between them and between the two parts of the number, zeros inside, and
// numbers too long for the field, against printf's "%10llu".
#include "decimal_field.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

namespace vantrel::cli {
namespace {

std::string Written(std::uint64_t value) {
  char text[24];
  return std::string(text, WriteRightTen(text, value));
}

std::string Printed(std::uint64_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "%10llu", static_cast<unsigned long long>(value));
  return text;
}

TEST(DecimalField, BordersOfEveryLengthAsPrintfWritesThem) {
  std::uint64_t power = 1;
  for (int digits = 1; digits <= 20; ++digits) {
    for (const std::uint64_t value : {power - 1, power, power + 1, 2 * power, 9 * power + 1}) {
      EXPECT_EQ(Written(value), Printed(value)) << value;
    }
    if (digits < 20) power *= 10;
  }
  for (const std::uint64_t value :
       {std::uint64_t{0}, std::uint64_t{100000001}, std::uint64_t{1000000001},
        std::uint64_t{4294967295}, std::uint64_t{9999999999}, std::uint64_t{10000000000},
        ~std::uint64_t{0}}) {
    EXPECT_EQ(Written(value), Printed(value)) << value;
  }
}

TEST(DecimalField, RandomValuesOfTenDigitsAndFewer) {
  std::mt19937_64 random(10);
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t value = random() % (std::uint64_t{1} << (random() % 34 + 1));
    ASSERT_EQ(Written(value), Printed(value)) << value;
  }
}

}  // namespace
}  // namespace vantrel::cli
