// A setting as the commands print it: one aligned human line, and the JSON
// setting object.
#pragma once

#include <string>

#include "frame_setting.h"
#include "json_writer.h"

namespace vantrel::cli {

// "Reverse CCITT   FFFFh  1's Compliment  CRC-16/IBM-SDLC  iso15693-tag" for
// the window's settings; the model's name, or its parameters, for models.
std::string SettingHuman(const FrameSetting& setting);

// {"variant": ..., "start": ..., "complement": ..., "mode": ..., "model": ...,
// "protocol": ...} for the window's settings, {"model": ..., "width": ...,
// "poly": ..., "init": ..., "refin": ..., "refout": ..., "xorout": ...} for
// models.
Json SettingJson(const FrameSetting& setting);

}  // namespace vantrel::cli
