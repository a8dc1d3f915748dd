#include "catalogue.h"

#include <vector>

#include "engine/crc/catalogue.h"
#include "engine/frames/window_models.h"

namespace vantrel::cli {
namespace {

WindowVariant EngineVariant(const Variant& variant) {
  if (variant.poly == 0x8005) {
    return variant.reflected ? WindowVariant::ReverseCrc16 : WindowVariant::ForwardCrc16;
  }
  return variant.reflected ? WindowVariant::ReverseCcitt : WindowVariant::ForwardCcitt;
}

// The width-16 models of the engine's catalogue with one of the window's
// two polys, in the catalogue's order. Catalogue names are literals, so
// their data is zero-terminated.
std::vector<CatalogueModel> WindowPolyModels() {
  std::vector<CatalogueModel> models;
  for (const CrcModel& model : CrcCatalogue()) {
    if (model.width != 16 || (model.poly != 0x8005 && model.poly != 0x1021) ||
        model.refin != model.refout) {
      continue;
    }
    models.push_back({model.name.data(), static_cast<std::uint16_t>(model.poly),
                      static_cast<std::uint16_t>(model.init), model.refin,
                      static_cast<std::uint16_t>(model.xorout),
                      static_cast<std::uint16_t>(model.check)});
  }
  return models;
}

}  // namespace

std::span<const CatalogueModel> CatalogueModels() {
  static const std::vector<CatalogueModel> models = WindowPolyModels();
  return models;
}

const char* CatalogueName(const Variant& variant, const Settings& settings) {
  if (settings.bitEntry) return nullptr;
  const CrcModel model = WindowSettingModel(
      {EngineVariant(variant), ToWindowStart(settings.start), settings.complement});
  return model.name.empty() ? nullptr : model.name.data();
}

}  // namespace vantrel::cli
