/*
 * Holds a fixed table of named check settings and searches it in two ways, by name or by setting
 * and entry mode. Both searches return a pointer into the static table, so it stays valid and the
 * caller does not own it.
 */
#include "protocols.h"

#include "engine/ascii_text.h"

#include <algorithm>

namespace vantrel {
namespace {

using enum WindowVariant;
using enum WindowStart;

// Order matters to ProtocolFor, which takes the first match: "lf-host-harlink" repeats the setting
// of "lf-tag" and is reached by name only. "pellion-host" and "hf-tag" share a setting too, but
// bitEntry tells them apart.
constexpr Protocol kProtocols[] = {
    {"lf-tag", {ReverseCcitt, Zero, false}, false},
    {"lf-tag-oskavel", {ReverseCcitt, Preset3791, false}, false},
    {"lf-host-harlink", {ReverseCcitt, Zero, false}, false},
    {"korvex-host", {ReverseCrc16, Ones, false}, false},
    {"pellion-host", {ForwardCcitt, Ones, true}, false},
    {"hf-tag", {ForwardCcitt, Ones, true}, true},
    {"brevane-host", {ReverseCcitt, Ones, false}, false},
    {"iso15693-tag", {ReverseCcitt, Ones, true}, false},
};

// Whether two settings name the same result, start value and complement.
bool SameSetting(const WindowSetting& a, const WindowSetting& b) {
  return a.variant == b.variant && a.start == b.start && a.complement == b.complement;
}

}  // namespace

std::span<const Protocol> Protocols() { return kProtocols; }

const Protocol* FindProtocol(std::string_view name) {
  for (const Protocol& protocol : kProtocols) {
    if (EqualsIgnoringCase(protocol.name, name)) {
      return &protocol;
    }
  }
  return nullptr;
}

const Protocol* ProtocolFor(const WindowSetting& setting, bool bitEntry) {
  for (const Protocol& protocol : kProtocols) {
    if (protocol.bitEntry == bitEntry && SameSetting(protocol.setting, setting)) return &protocol;
  }
  return nullptr;
}

}  // namespace vantrel
