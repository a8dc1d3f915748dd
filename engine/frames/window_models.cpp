#include "window_models.h"

#include "engine/crc/catalogue.h"

namespace vantrel {

std::string_view VariantCaption(WindowVariant variant) {
  switch (variant) {
    case WindowVariant::ReverseCrc16:
      return "Reverse CRC-16";
    case WindowVariant::ReverseCcitt:
      return "Reverse CCITT";
    case WindowVariant::ForwardCcitt:
      return "Forward CCITT";
    case WindowVariant::ForwardCrc16:
      return "Forward CRC-16";
  }
  return {};
}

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

bool IsReverse(WindowVariant variant) {
  return variant == WindowVariant::ReverseCrc16 || variant == WindowVariant::ReverseCcitt;
}

CrcModel WindowSettingModel(const WindowSetting& setting) {
  CrcModel model;
  model.width = 16;
  const bool crc16 = setting.variant == WindowVariant::ReverseCrc16 ||
                     setting.variant == WindowVariant::ForwardCrc16;
  model.poly = crc16 ? 0x8005 : 0x1021;
  model.refin = model.refout = IsReverse(setting.variant);
  switch (setting.start) {
    case WindowStart::Zero:
      model.init = 0x0000;
      break;
    case WindowStart::Ones:
      model.init = 0xFFFF;
      break;
    case WindowStart::Preset3791:
      model.init = 0x89EC;
      break;
  }
  model.xorout = setting.complement ? 0xFFFF : 0x0000;
  for (const CrcModel& known : CrcCatalogue()) {
    if (known.width == model.width && known.poly == model.poly && known.init == model.init &&
        known.refin == model.refin && known.refout == model.refout &&
        known.xorout == model.xorout) {
      return known;
    }
  }
  return model;
}

}  // namespace vantrel
