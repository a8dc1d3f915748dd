// Names of the published CRC catalogue algorithms that a setting of the
// window computes.
#pragma once

#include "settings.h"

namespace vantrel::cli {

// Catalogue name of a variant under the given settings, or nullptr when
// none matches. Bit entry feeds bits, not bytes, so no name applies there.
const char* CatalogueName(const Variant& variant, const Settings& settings);

}  // namespace vantrel::cli
