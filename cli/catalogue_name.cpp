/*
 * Finds a catalogue name by way of the engine: the variant and settings become one window setting,
 * and the model made from that carries the name.
 */
#include "catalogue_name.h"

#include "engine/frames/window_models.h"

namespace vantrel::cli {
namespace {

// Any poly other than 0x8005 counts as CCITT here.
WindowVariant EngineVariant(const Variant& variant) {
  if (variant.poly == 0x8005) {
    return variant.reflected ? WindowVariant::ReverseCrc16 : WindowVariant::ForwardCrc16;
  }
  return variant.reflected ? WindowVariant::ReverseCcitt : WindowVariant::ForwardCcitt;
}

}  // namespace

const char* CatalogueName(const Variant& variant, const Settings& settings) {
  if (settings.bitEntry) return nullptr;
  const CrcModel model = WindowSettingModel(
      {EngineVariant(variant), ToWindowStart(settings.start), settings.complement});
  return model.name.empty() ? nullptr : model.name.data();
}

}  // namespace vantrel::cli
