// The published catalogue of parametrised CRC algorithms, built into the
// engine from crc-catalogue.tsv.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "crc_model.h"

namespace vantrel {

// Every catalogue model, in the file's order (by width, then name).
std::span<const CrcModel> CrcCatalogue();

// The model with this primary name or alias, compared without regard to
// case; nullptr when there is none.
const CrcModel* FindCrcModel(std::string_view name);

// The first catalogue model with the parameters of this one (width, poly,
// init, refin, refout and xorout); nullptr when there is none. With
// compareRefin false, refin is left out of the comparison: a CRC over bit
// frames does not depend on it.
const CrcModel* FindModelByParameters(const CrcModel& parameters, bool compareRefin = true);

// The text every check value is the CRC of: the nine ASCII digits
// "123456789".
inline constexpr std::array<std::uint8_t, 9> kCheckText{'1', '2', '3', '4', '5',
                                                        '6', '7', '8', '9'};

}  // namespace vantrel
