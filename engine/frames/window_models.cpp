/*
 * Turns a window setting into CRC parameters and, where the catalogue holds a model with equal
 * parameters, returns that entry in place of the unnamed one.
 */
#include "window_models.h"

#include "engine/crc/catalogue.h"

namespace vantrel {

std::string_view VariantCaption(WindowVariant variant) { return FactsOf(variant).caption; }

std::string_view StartCaption(WindowStart start) {
  switch (start) {
    case WindowStart::Zero:
      return "0000h";
    case WindowStart::Ones:
      return "FFFFh";
    case WindowStart::Preset3791:
      return "3791h";
  }
  return {};
}

bool IsReverse(WindowVariant variant) { return FactsOf(variant).reflected; }

CrcModel WindowSettingModel(const WindowSetting& setting) {
  CrcModel model;
  model.width = 16;
  model.poly = FactsOf(setting.variant).poly;
  model.refin = model.refout = IsReverse(setting.variant);
  switch (setting.start) {
    case WindowStart::Zero:
      model.init = 0x0000;
      break;
    case WindowStart::Ones:
      model.init = 0xFFFF;
      break;
    case WindowStart::Preset3791:
      // 3791h with its 16 bits in reverse order: 0011 0111 1001 0001 read backwards is 1000 1001
      // 1110 1100, which is 89ECh.
      model.init = 0x89EC;
      break;
  }
  model.xorout = setting.complement ? 0xFFFF : 0x0000;
  // Stays last, because the lookup compares the finished parameters.
  const CrcModel* known = FindModelByParameters(model);
  return known != nullptr ? *known : model;
}

}  // namespace vantrel
