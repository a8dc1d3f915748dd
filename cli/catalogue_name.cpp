#include "catalogue_name.h"

namespace vantrel::cli {

const char* CatalogueName(WindowVariant variant, const WindowBoxes& boxes) {
  if (boxes.bitEntry) return nullptr;
  const CrcModel model = WindowSettingModel({variant, boxes.start, boxes.complement});
  return model.name.empty() ? nullptr : model.name.data();
}

}  // namespace vantrel::cli
