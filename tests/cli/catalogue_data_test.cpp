// The catalogue table itself: each algorithm's check value follows from its
// parameters.
#include <gtest/gtest.h>

#include "catalogue_name.h"
#include "engine/crc/catalogue.h"
#include "support/bit_serial_crc.h"

namespace vantrel::cli {
namespace {

// Recomputes every model's stored check value with bitserial::OfBytes, compares the names pair by
// pair, and asks for the catalogue name of every bit entry setting, all by direct calls without
// starting the tool.
TEST(CatalogueData, EveryCheckValueIsTheCrcOfTheDigitsOneToNine) {
  const std::vector<std::uint8_t> digits{'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  // With an empty table the loop below would pass without checking anything.
  ASSERT_FALSE(CrcCatalogue().empty());
  for (const CrcModel& model : CrcCatalogue()) {
    EXPECT_EQ(bitserial::OfBytes(model, digits), model.check) << model.name;
  }
}

TEST(CatalogueData, NamesAreUnique) {
  const auto models = CrcCatalogue();
  for (std::size_t i = 0; i < models.size(); ++i) {
    for (std::size_t j = i + 1; j < models.size(); ++j) {
      EXPECT_NE(models[i].name, models[j].name);
    }
  }
}

TEST(CatalogueData, BitEntryHasNoNames) {
  for (const Start start : {Start::Zero, Start::Ones, Start::Preset3791}) {
    for (const bool complement : {false, true}) {
      for (const Variant& variant : kVariants) {
        // The leading true stays fixed while start, complement and variant run through every
        // combination.
        EXPECT_EQ(CatalogueName(variant, Settings{true, start, complement}), nullptr)
            << variant.name;
      }
    }
  }
}

}  // namespace
}  // namespace vantrel::cli
