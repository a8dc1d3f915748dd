#include "catalogue.h"

namespace vantrel::cli {
namespace {

// Initial value of the unreflected register for a start value box: the
// "3791h" preset is 0x89EC (its reflection, 0x3791, in a reverse register).
std::uint16_t InitialValue(Start start) {
  switch (start) {
    case Start::Zero:
      return 0x0000;
    case Start::Ones:
      return 0xFFFF;
    case Start::Preset3791:
      return 0x89EC;
  }
  return 0x0000;
}

constexpr CatalogueModel kModels[] = {
    // Polynomial 0x8005.
    {"CRC-16/ARC", 0x8005, 0x0000, true, 0x0000, 0xBB3D},
    {"CRC-16/CMS", 0x8005, 0xFFFF, false, 0x0000, 0xAEE7},
    {"CRC-16/DDS-110", 0x8005, 0x800D, false, 0x0000, 0x9ECF},
    {"CRC-16/MAXIM-DOW", 0x8005, 0x0000, true, 0xFFFF, 0x44C2},
    {"CRC-16/MODBUS", 0x8005, 0xFFFF, true, 0x0000, 0x4B37},
    {"CRC-16/UMTS", 0x8005, 0x0000, false, 0x0000, 0xFEE8},
    {"CRC-16/USB", 0x8005, 0xFFFF, true, 0xFFFF, 0xB4C8},
    // Polynomial 0x1021.
    {"CRC-16/GENIBUS", 0x1021, 0xFFFF, false, 0xFFFF, 0xD64E},
    {"CRC-16/GSM", 0x1021, 0x0000, false, 0xFFFF, 0xCE3C},
    {"CRC-16/IBM-3740", 0x1021, 0xFFFF, false, 0x0000, 0x29B1},
    {"CRC-16/IBM-SDLC", 0x1021, 0xFFFF, true, 0xFFFF, 0x906E},
    {"CRC-16/ISO-IEC-14443-3-A", 0x1021, 0xC6C6, true, 0x0000, 0xBF05},
    {"CRC-16/KERMIT", 0x1021, 0x0000, true, 0x0000, 0x2189},
    {"CRC-16/MCRF4XX", 0x1021, 0xFFFF, true, 0x0000, 0x6F91},
    {"CRC-16/RIELLO", 0x1021, 0xB2AA, true, 0x0000, 0x63D0},
    {"CRC-16/SPI-FUJITSU", 0x1021, 0x1D0F, false, 0x0000, 0xE5CC},
    {"CRC-16/TMS37157", 0x1021, 0x89EC, true, 0x0000, 0x26B1},
    {"CRC-16/XMODEM", 0x1021, 0x0000, false, 0x0000, 0x31C3},
};

}  // namespace

std::span<const CatalogueModel> CatalogueModels() { return kModels; }

const char* CatalogueName(const Variant& variant, const Settings& settings) {
  if (settings.bitEntry) return nullptr;
  const std::uint16_t init = InitialValue(settings.start);
  const std::uint16_t xorout = settings.complement ? 0xFFFF : 0x0000;
  for (const CatalogueModel& model : CatalogueModels()) {
    if (model.poly == variant.poly && model.reflected == variant.reflected && model.init == init &&
        model.xorout == xorout) {
      return model.name;
    }
  }
  return nullptr;
}

}  // namespace vantrel::cli
