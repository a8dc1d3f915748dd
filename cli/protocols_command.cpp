// vantrel-crc protocols: the Notes panel's protocols with their settings,
// then the protocols of the standards that trace checks captures against,
// with the checks their frames carry.
#include "command_runs.h"
#include "engine/crc/catalogue.h"
#include "engine/frames/trace_protocols.h"
#include "frame_report.h"
#include "json_text.h"
#include "setting_text.h"

namespace vantrel::cli {
namespace {

// The CRCs a protocol's frames carry, in the order its rules name them.
std::vector<std::string_view> CrcNames(const TraceProtocol& protocol) {
  std::vector<std::string_view> names;
  auto add = [&names](std::string_view name) {
    for (std::string_view known : names) {
      if (known == name) return;
    }
    names.push_back(name);
  };
  for (const TraceRule& rule : protocol.rules) {
    if (rule.carries == Carries::Crc || rule.carries == Carries::BccCrc) {
      add(rule.model.empty() ? protocol.model.name : rule.model);
    }
  }
  return names;
}

bool CarriesBcc(const TraceProtocol& protocol) {
  for (const TraceRule& rule : protocol.rules) {
    if (rule.carries == Carries::Bcc || rule.carries == Carries::BccCrc) return true;
  }
  return false;
}

// "iso14443a        bytes  ISO 14443-A: CRC-16/ISO-IEC-14443-3-A, BCC, odd
// parity; also 14a, ..."
std::string StandardLine(const TraceProtocol& protocol) {
  std::string line(protocol.name);
  line.resize(17, ' ');
  line += protocol.bits ? "bits   " : "bytes  ";
  line += protocol.title;
  line += ':';
  const std::vector<std::string_view> crcs = CrcNames(protocol);
  for (std::size_t i = 0; i < crcs.size(); ++i) {
    line += i == 0 ? " " : ", ";
    line += crcs[i];
    // A CRC outside the catalogue shows its parameters.
    const CrcModel& model = protocol.model;
    if (crcs[i] == model.name && FindCrcModel(model.name) == nullptr) {
      line += " (width " + std::to_string(model.width) + ", poly " +
              FormatHex(model.poly, HexDigits(model.width)) + ", init " +
              FormatHex(model.init, HexDigits(model.width)) + (model.refin ? ", refin" : "") +
              (model.refout ? ", refout" : "") + ", xorout " +
              FormatHex(model.xorout, HexDigits(model.width)) + ")";
    }
  }
  if (crcs.empty()) line += " no CRC";
  if (CarriesBcc(protocol)) line += ", BCC";
  if (protocol.oddParity) line += ", odd parity";
  for (std::size_t i = 0; i < protocol.aliases.size(); ++i) {
    line += i == 0 ? "; also " : ", ";
    line += protocol.aliases[i];
  }
  return line;
}

std::string_view CarriesName(Carries carries) {
  switch (carries) {
    case Carries::Crc:
      return "crc";
    case Carries::Bcc:
      return "bcc";
    case Carries::BccCrc:
      return "bcc+crc";
    case Carries::None:
      return "none";
    case Carries::Encrypted:
      return "encrypted";
  }
  return "none";
}

std::string_view RuleSide(RuleDirection direction) {
  return direction == RuleDirection::Reader ? "reader"
         : direction == RuleDirection::Tag  ? "tag"
                                            : "both";
}

// {"protocol": ..., "title": ..., "mode": "byte", "crcs": [...], "bcc": ...,
// "parity": "odd" or null, "aliases": [...], "rules": [{"kind", "direction",
// "carries", "model"}]}
std::string StandardJson(const TraceProtocol& protocol) {
  std::string out = "{\"protocol\": " + JsonQuote(protocol.name) +
                    ", \"title\": " + JsonQuote(protocol.title) + ", \"mode\": \"" +
                    (protocol.bits ? "bit" : "byte") + "\", \"crcs\": [";
  const std::vector<std::string_view> crcs = CrcNames(protocol);
  for (std::size_t i = 0; i < crcs.size(); ++i) {
    if (i > 0) out += ", ";
    out += JsonQuote(crcs[i]);
  }
  out += "], \"bcc\": ";
  out += CarriesBcc(protocol) ? "true" : "false";
  out += ", \"parity\": ";
  out += protocol.oddParity ? "\"odd\"" : "null";
  out += ", \"aliases\": [";
  for (std::size_t i = 0; i < protocol.aliases.size(); ++i) {
    if (i > 0) out += ", ";
    out += JsonQuote(protocol.aliases[i]);
  }
  out += "], \"rules\": [";
  for (std::size_t i = 0; i < protocol.rules.size(); ++i) {
    const TraceRule& rule = protocol.rules[i];
    if (i > 0) out += ", ";
    out += "{\"kind\": " + JsonQuote(rule.kind) + ", \"direction\": \"" +
           std::string(RuleSide(rule.direction)) + "\", \"carries\": \"" +
           std::string(CarriesName(rule.carries)) + "\", \"model\": ";
    const bool crc = rule.carries == Carries::Crc || rule.carries == Carries::BccCrc;
    out += crc ? JsonQuote(rule.model.empty() ? protocol.model.name : rule.model) : "null";
    out += '}';
  }
  out += "]}";
  return out;
}

}  // namespace

int RunProtocols(const CommandLine& line) {
  OutputBuffer buffer(line.out);
  const bool json = line.given.Has("--json");
  for (const Protocol& protocol : Protocols()) {
    FrameSetting setting =
        SettingOf({protocol.setting, WindowSettingModel(protocol.setting)}, protocol.bitEntry);
    setting.protocol = &protocol;
    if (json) {
      buffer.Append(JsonText(SettingJson(setting)));
    } else {
      std::string text(protocol.name);
      text.resize(17, ' ');
      text += protocol.bitEntry ? "bits   " : "bytes  ";
      // The human setting line ends with the protocol's own name; drop it.
      setting.protocol = nullptr;
      text += SettingHuman(setting);
      buffer.Append(text);
    }
    buffer.Append('\n');
  }
  for (const TraceProtocol& protocol : TraceProtocols()) {
    if (protocol.notes != nullptr) continue;  // listed above
    buffer.Append(json ? StandardJson(protocol) : StandardLine(protocol));
    buffer.Append('\n');
  }
  return 0;
}

}  // namespace vantrel::cli
