#include "catalogue.h"

#include "crc_catalogue_data.h"

namespace vantrel {
namespace {

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::span<const CrcModel> CrcCatalogue() { return kCrcCatalogueData; }

const CrcModel* FindCrcModel(std::string_view name) {
  for (const CrcModel& model : CrcCatalogue()) {
    if (SameNameIgnoringCase(model.name, name)) return &model;
    for (std::string_view alias : model.aliases) {
      if (SameNameIgnoringCase(alias, name)) return &model;
    }
  }
  return nullptr;
}

}  // namespace vantrel
