// The catalogue table itself: each algorithm's check value follows from its
// parameters.
#include <gtest/gtest.h>

#include "catalogue.h"
#include "support/bit_serial_crc.h"

namespace vantrel::cli {
namespace {

TEST(CatalogueData, EveryCheckValueIsTheCrcOfTheDigitsOneToNine) {
  ASSERT_FALSE(CatalogueModels().empty());
  for (const CatalogueModel& model : CatalogueModels()) {
    const std::vector<std::uint8_t> digits{'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    const CrcModel params =
        bitserial::Model16(model.poly, model.init, model.reflected, model.xorout);
    EXPECT_EQ(bitserial::OfBytes(params, digits), model.check) << model.name;
  }
}

TEST(CatalogueData, NamesAreUnique) {
  const auto models = CatalogueModels();
  for (std::size_t i = 0; i < models.size(); ++i) {
    for (std::size_t j = i + 1; j < models.size(); ++j) {
      EXPECT_STRNE(models[i].name, models[j].name);
    }
  }
}

TEST(CatalogueData, BitEntryHasNoNames) {
  for (const Start start : {Start::Zero, Start::Ones, Start::Preset3791}) {
    for (const bool complement : {false, true}) {
      for (const Variant& variant : kVariants) {
        EXPECT_EQ(CatalogueName(variant, Settings{true, start, complement}), nullptr)
            << variant.name;
      }
    }
  }
}

}  // namespace
}  // namespace vantrel::cli
