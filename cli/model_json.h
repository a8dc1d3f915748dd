// The one JSON form of a CRC model, shared by every answer that names one.
#pragma once

#include "engine/crc/crc_model.h"
#include "json_writer.h"

namespace vantrel::cli {

// The parameters as JSON members, values in hex without prefix (as many
// digits as the width needs): "width": 16, "poly": "1021", "init": "C6C6",
// "refin": true, "refout": true, "xorout": "0000".
Json ModelParametersJson(const CrcModel& model);

// A model object: "model" (its name, or null for a model of one's own),
// then the parameters as above.
Json ModelJson(const CrcModel& model);

}  // namespace vantrel::cli
