/*
 * Looks up CRC models by linear search, by name or by parameters, and returns a pointer into the
 * catalogue itself, not a copy.
 */
#include "catalogue.h"

#include "crc_catalogue_data.h"
#include "engine/ascii_text.h"

namespace vantrel {
std::span<const CrcModel> CrcCatalogue() { return kCrcCatalogueData; }

const CrcModel* FindCrcModel(std::string_view name) {
  for (const CrcModel& model : CrcCatalogue()) {
    if (EqualsIgnoringCase(model.name, name)) return &model;
    for (std::string_view alias : model.aliases) {
      if (EqualsIgnoringCase(alias, name)) return &model;
    }
  }
  return nullptr;
}

// Values are compared as they stand, without masking to the width, so stray bits above it count as
// a difference. Names and aliases play no part.
const CrcModel* FindModelByParameters(const CrcModel& parameters, bool compareRefin) {
  const CrcModel& p = parameters;
  for (const CrcModel& model : CrcCatalogue()) {
    if (model.width == p.width && model.poly == p.poly && model.init == p.init &&
        (!compareRefin || model.refin == p.refin) && model.refout == p.refout &&
        model.xorout == p.xorout) {
      return &model;
    }
  }
  return nullptr;
}

}  // namespace vantrel
