// The catalogue's lookups: by name and by parameters.
#include "engine/crc/catalogue.h"

#include <gtest/gtest.h>

#include "engine/crc/crc_engine.h"

namespace vantrel::testing {
namespace {

struct ByParameters {
  const char* name;
  CrcModel parameters;
  // When false, a difference in refin alone does not rule a model out.
  bool compareRefin;
  const char* found;  // the catalogue name, or nullptr for none
};

void PrintTo(const ByParameters& c, std::ostream* os) { *os << c.name; }

class ModelByParameters : public ::testing::TestWithParam<ByParameters> {};

// Parameters alone, in the catalogue's order: width, poly, init, refin,
// refout, xorout.
CrcModel Parameters(int width, CrcValue poly, CrcValue init, bool refin, bool refout,
                    CrcValue xorout) {
  // The name and the check value are not set, so the lookup has only the six parameters to go by.
  CrcModel model;
  model.width = width;
  model.poly = poly;
  model.init = init;
  model.refin = refin;
  model.refout = refout;
  model.xorout = xorout;
  return model;
}

TEST_P(ModelByParameters, FindsTheCatalogueModel) {
  const ByParameters& c = GetParam();
  const CrcModel* model = FindModelByParameters(c.parameters, c.compareRefin);
  if (c.found == nullptr) {
    // gtest evaluates the streamed message only when the check fails, and then `model` is not
    // null, so the dereference never meets a null pointer.
    EXPECT_EQ(model, nullptr) << model->name;
  } else {
    // Ends the test on a null result before the next line reads through the pointer.
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name, c.found);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModelByParameters,
    ::testing::Values(
        ByParameters{"CrcA", Parameters(16, 0x1021, 0xC6C6, true, true, 0), true,
                     "CRC-16/ISO-IEC-14443-3-A"},
        ByParameters{"Xmodem", Parameters(16, 0x1021, 0, false, false, 0), true, "CRC-16/XMODEM"},
        ByParameters{"OtherInit", Parameters(16, 0x1021, 0x1234, false, false, 0), true, nullptr},
        ByParameters{"OtherWidth", Parameters(17, 0x1021, 0, false, false, 0), true, nullptr},
        // Only refin differs from CRC-16/XMODEM: no model, unless refin is
        // left out.
        ByParameters{"RefinOnly", Parameters(16, 0x1021, 0, true, false, 0), true, nullptr},
        ByParameters{"RefinLeftOut", Parameters(16, 0x1021, 0, true, false, 0), false,
                     "CRC-16/XMODEM"}),
    [](const ::testing::TestParamInfo<ByParameters>& info) {
      // The row's name becomes part of the test's name, so it must be unique among the rows and
      // free of spaces and punctuation.
      return std::string(info.param.name);
    });

// Compares the parameters rather than the names: if two entries shared all six, the lookup could
// return either and the test would still hold. The call leaves compareRefin at its default.
TEST(ModelByParameters, EveryModelIsFoundByItsOwnParameters) {
  for (const CrcModel& model : CrcCatalogue()) {
    const CrcModel* found = FindModelByParameters(model);
    ASSERT_NE(found, nullptr) << model.name;
    EXPECT_EQ(found->width, model.width) << model.name;
    EXPECT_EQ(found->poly, model.poly) << model.name;
    EXPECT_EQ(found->init, model.init) << model.name;
    EXPECT_EQ(found->refin, model.refin) << model.name;
    EXPECT_EQ(found->refout, model.refout) << model.name;
    EXPECT_EQ(found->xorout, model.xorout) << model.name;
  }
}

// Computes each model's CRC over kCheckText with the engine, which ties the catalogue's stored
// check values to its parameters; a mistyped poly or init would show up here.
TEST(CheckText, GivesEveryModelsCheckValue) {
  for (const CrcModel& model : CrcCatalogue()) {
    EXPECT_EQ(CrcEngine(model).Bytes(kCheckText), model.check) << model.name;
  }
}

}  // namespace
}  // namespace vantrel::testing
