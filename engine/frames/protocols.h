// The protocols of the window's Notes panel by name: each note line names
// one of the window's results under one start value and complement, in
// byte entry or (for the HF tag) in bit entry.
#pragma once

#include <span>
#include <string_view>

#include "window_models.h"

namespace vantrel {

struct Protocol {
  std::string_view name;  // "lf-tag", "iso15693-tag", ...
  WindowSetting setting;
  bool bitEntry = false;  // the note says "Bitwise"
};

// The eight protocols in the order the Notes panel names them.
std::span<const Protocol> Protocols();

// The protocol with this name, compared without regard to case; nullptr
// when there is none.
const Protocol* FindProtocol(std::string_view name);

// The first protocol whose note names this setting in this entry mode, or
// nullptr. Two notes name Reverse CCITT at 0000h; the first is "lf-tag".
const Protocol* ProtocolFor(const WindowSetting& setting, bool bitEntry);

}  // namespace vantrel
