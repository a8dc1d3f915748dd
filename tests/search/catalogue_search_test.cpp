// Every catalogue model of width 3 to 64 is found from a few random frames
// built with it, by name, whichever order its CRC bytes (or, in bit frames,
// bits) are sent in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/crc/catalogue.h"
#include "search_frames.h"

namespace vantrel {
namespace {

struct CatalogueCase {
  const CrcModel* model;
  bool swapped;  // the CRC's bytes in the other order than the model sends
};

std::vector<CatalogueCase> CatalogueCases() {
  std::vector<CatalogueCase> cases;
  for (const CrcModel& model : CrcCatalogue()) {
    if (model.width < 3 || model.width > 64) continue;
    cases.push_back({&model, false});
    if (model.width > 8) cases.push_back({&model, true});
  }
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<CatalogueCase>& info) {
  std::string name(info.param.model->name);
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
  return name + (info.param.swapped ? "_swapped" : "");
}

// Whether the report names the model as one of its solutions, with the CRC
// sent in the given order.
bool Names(const SearchReport& report, std::string_view name, SentOrder sent) {
  return std::any_of(report.solutions.begin(), report.solutions.end(),
                     [&](const CrcSolution& s) { return s.model.name == name && s.sent == sent; });
}

class CatalogueSearch : public ::testing::TestWithParam<CatalogueCase> {};

TEST_P(CatalogueSearch, FindsTheModelByName) {
  const CrcModel& model = *GetParam().model;
  SentOrder sent = testing::NaturalOrder(model);
  if (GetParam().swapped) {
    sent = sent == SentOrder::kLsbFirst ? SentOrder::kMsbFirst : SentOrder::kLsbFirst;
  }
  const unsigned seed = static_cast<unsigned>(std::hash<std::string_view>{}(model.name));
  const int count = 4 + static_cast<int>(seed % 3);
  SearchQuery query;
  query.width = model.width;
  query.frames = testing::RandomFrames(model, count, 4, 40, false, sent, seed);
  ASSERT_FALSE(SearchProblem(query));
  const SearchReport report = SearchCrc(query);
  EXPECT_FALSE(report.open);
  EXPECT_TRUE(Names(report, model.name, sent))
      << report.solutions.size() << " solutions, " << report.families.size() << " families";
}

// The same as bit frames of varied bit lengths: refin plays no part, and
// the model is found by its other parameters.
TEST_P(CatalogueSearch, FindsTheModelInBitFrames) {
  const CrcModel& model = *GetParam().model;
  SentOrder sent = testing::NaturalOrder(model);
  if (GetParam().swapped) {
    sent = sent == SentOrder::kLsbFirst ? SentOrder::kMsbFirst : SentOrder::kLsbFirst;
  }
  const unsigned seed = static_cast<unsigned>(std::hash<std::string_view>{}(model.name)) + 1;
  SearchQuery query;
  query.width = model.width;
  query.bits = true;
  query.frames =
      testing::RandomFrames(model, 4 + static_cast<int>(seed % 3), 10, 300, true, sent, seed);
  const SearchReport report = SearchCrc(query);
  EXPECT_FALSE(report.open);
  EXPECT_TRUE(Names(report, model.name, sent));
}

INSTANTIATE_TEST_SUITE_P(EveryModel, CatalogueSearch, ::testing::ValuesIn(CatalogueCases()),
                         CaseName);

}  // namespace
}  // namespace vantrel
