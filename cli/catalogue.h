// Names of the published CRC catalogue algorithms that a setting of the
// window computes.
#pragma once

#include <cstdint>
#include <span>

#include "settings.h"

namespace vantrel::cli {

// One width-16 catalogue algorithm whose polynomial is one of the window's.
struct CatalogueModel {
  const char* name;
  std::uint16_t poly;
  std::uint16_t init;  // initial value of the unreflected register
  bool reflected;      // reflected input and output
  std::uint16_t xorout;
  std::uint16_t check;  // the CRC of the ASCII text "123456789"
};

// The catalogue algorithms with polynomial 0x8005 or 0x1021.
std::span<const CatalogueModel> CatalogueModels();

// Catalogue name of a variant under the given settings, or nullptr when
// none matches. Bit entry feeds bits, not bytes, so no name applies there.
const char* CatalogueName(const Variant& variant, const Settings& settings);

}  // namespace vantrel::cli
