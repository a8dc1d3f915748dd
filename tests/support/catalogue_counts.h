// Counts that follow from the catalogue, so that a model added to it
// changes no test: how many models a frame of each entry mode can carry.
#pragma once

#include <cstddef>

#include "engine/crc/catalogue.h"

namespace vantrel::testing {

// Every model in bit entry; in byte entry those whose CRC is whole bytes.
inline std::size_t CatalogueModelsFor(bool bitEntry) {
  std::size_t count = 0;
  for (const CrcModel& model : CrcCatalogue()) {
    if (bitEntry || model.width % 8 == 0) ++count;
  }
  return count;
}

}  // namespace vantrel::testing
