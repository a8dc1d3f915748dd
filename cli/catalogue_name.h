// Names of the published CRC catalogue algorithms that a setting of the
// window computes.
#pragma once

#include "window_boxes.h"

namespace vantrel::cli {

// Catalogue name of a variant under the given boxes, or nullptr when none
// matches. Bit entry feeds bits, not bytes, so no name applies there.
const char* CatalogueName(WindowVariant variant, const WindowBoxes& boxes);

}  // namespace vantrel::cli
