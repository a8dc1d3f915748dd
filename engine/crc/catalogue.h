// The published catalogue of parametrised CRC algorithms, built into the
// engine from crc-catalogue.tsv.
#pragma once

#include <span>
#include <string_view>

#include "crc_model.h"

namespace vantrel {

// Every catalogue model, in the file's order (by width, then name).
std::span<const CrcModel> CrcCatalogue();

// The model with this primary name or alias, compared without regard to
// case; nullptr when there is none.
const CrcModel* FindCrcModel(std::string_view name);

}  // namespace vantrel
