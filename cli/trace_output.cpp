#include "trace_output.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "engine/ascii_text.h"
#include "json_text.h"

namespace vantrel::cli {
namespace {

void AppendNumber(std::string& out, std::uint64_t value) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// Each byte value's two hex digits.
constexpr auto kHexPairs = [] {
  std::array<std::array<char, 2>, 256> pairs{};
  for (int b = 0; b < 256; ++b) pairs[b] = {kHexDigitText[b >> 4], kHexDigitText[b & 15]};
  return pairs;
}();

void AppendHex(std::string& out, const std::vector<std::uint8_t>& bytes) {
  const std::size_t at = out.size();
  out.resize(at + 2 * bytes.size());
  char* p = out.data() + at;
  for (std::uint8_t b : bytes) {
    std::memcpy(p, kHexPairs[b].data(), 2);
    p += 2;
  }
}

// The text as a JSON string: quoted as it is when it needs no escape (the
// names and verdicts the tool writes), else by JsonQuote.
void AppendJsonString(std::string& out, std::string_view text) {
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7F || c == '"' || c == '\\') {
      out += JsonQuote(text);
      return;
    }
  }
  out += '"';
  out += text;
  out += '"';
}

// The value right-aligned in `width` characters, written at p; returns
// the end. p has room for width + 20 characters.
char* WriteRight(char* p, std::uint64_t value, std::size_t width) {
  char digits[24];
  const std::size_t n =
      static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
  if (n < width) {
    std::memset(p, ' ', width - n);
    p += width - n;
  }
  std::memcpy(p, digits, n);
  return p + n;
}

// The frame's bits, most significant first, as many as it has.
void AppendBits(std::string& out, const TraceFrame& frame) {
  const std::size_t count = FrameBitCount(frame, false);
  for (std::size_t i = 0; i < count; ++i) {
    out += static_cast<char>('0' + ((frame.bytes[i / 8] >> (7 - i % 8)) & 1));
  }
}

void AppendData(std::string& out, const TraceFrame& frame, const FrameShow& show) {
  if (show.bits) {
    AppendBits(out, frame);
    return;
  }
  AppendHex(out, frame.bytes);
  if (frame.lastBits != 0) {
    out += '(';
    out += static_cast<char>('0' + frame.lastBits);
    out += ')';
  }
}

// "1e-12" style for odds.
std::string Odds(double odds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2g", odds);
  return text;
}

std::string CountsJson(const DirectionCounts& c) {
  return "\"frames\": " + std::to_string(c.frames) + ", \"crc_ok\": " + std::to_string(c.crcOk) +
         ", \"crc_wrong\": " + std::to_string(c.crcWrong) +
         ", \"bcc_ok\": " + std::to_string(c.bccOk) +
         ", \"bcc_wrong\": " + std::to_string(c.bccWrong) +
         ", \"none\": " + std::to_string(c.none) +
         ", \"encrypted\": " + std::to_string(c.encrypted) +
         ", \"unknown\": " + std::to_string(c.unknown) +
         ", \"parity_errors\": " + std::to_string(c.parityErrors) +
         ", \"wrong_frames\": " + std::to_string(c.wrongFrames);
}

std::string FitJson(const TraceFit& fit, bool named) {
  if (!fit.found && !named) return "null";
  std::string out = "{\"name\": " + JsonQuote(fit.name);
  out += ", \"kind\": ";
  out += fit.protocol != nullptr ? "\"protocol\"" : "\"crc\"";
  out += ", \"named\": ";
  out += named ? "true" : "false";
  out += ", \"explains\": " + std::to_string(fit.explained);
  out += ", \"of\": " + std::to_string(fit.frames);
  out += ", \"odds\": " + Odds(fit.odds) + "}";
  return out;
}

std::string FitText(const TraceFit& fit, bool named, std::string_view side) {
  std::string out(side);
  out += " frames: ";
  if (!fit.found && !named) return out + "nothing explains them\n";
  out += fit.name;
  std::string about;
  if (fit.protocol != nullptr && fit.protocol->notes == nullptr) about = fit.protocol->title;
  if (named) about += about.empty() ? "named" : ", named";
  if (!about.empty()) out += " (" + about + ")";
  out += ", ";
  out += std::to_string(fit.explained) + " of " + std::to_string(fit.frames) + " frames explained";
  if (!named) out += "; odds of a chance fit " + Odds(fit.odds);
  return out + "\n";
}

}  // namespace

void AppendFrameLine(std::string& out, std::uint64_t index, const TraceFrame& frame,
                     const FrameVerdict& verdict, const FrameShow& show) {
  // The number, direction and timestamp go into one small block, appended
  // at once.
  char head[6 + 20 + 10 + 10 + 20 + 2];
  char* p = WriteRight(head, index, 6);
  std::memcpy(p, frame.direction == TraceDirection::Reader ? "  reader  " : "  tag     ", 10);
  p += 10;
  if (frame.timestamp) {
    p = WriteRight(p, *frame.timestamp, 10);
  } else {
    std::memcpy(p, "         -", 10);
    p += 10;
  }
  std::memcpy(p, "  ", 2);
  p += 2;
  out.append(head, p);
  AppendData(out, frame, show);
  out += frame.bytes.empty() ? "(empty)  " : "  ";
  AppendVerdictText(out, verdict, frame.direction);
  if (!verdict.parityErrors.empty()) {
    out +=
        verdict.parityErrors.size() == 1 ? "; parity wrong at byte " : "; parity wrong at bytes ";
    for (std::size_t i = 0; i < verdict.parityErrors.size(); ++i) {
      if (i > 0) out += ", ";
      AppendNumber(out, verdict.parityErrors[i]);
    }
  }
  out += '\n';
}

void AppendFrameJson(std::string& out, std::uint64_t index, const TraceFrame& frame,
                     const FrameVerdict& verdict, const FrameShow& show) {
  // Everything before the data goes into one small block, appended at once.
  static constexpr std::string_view kIndex = "{\"index\": ";
  static constexpr std::string_view kReader = ", \"direction\": \"reader\", \"timestamp\": ";
  static constexpr std::string_view kTag = ", \"direction\": \"tag\", \"timestamp\": ";
  static constexpr std::string_view kData = ", \"data\": \"";
  char head[kIndex.size() + 20 + kReader.size() + 20 + kData.size()];
  char* p = std::copy(kIndex.begin(), kIndex.end(), head);
  p = std::to_chars(p, p + 20, index).ptr;
  const std::string_view side = frame.direction == TraceDirection::Reader ? kReader : kTag;
  p = std::copy(side.begin(), side.end(), p);
  p = frame.timestamp ? std::to_chars(p, p + 20, *frame.timestamp).ptr : std::copy_n("null", 4, p);
  p = std::copy(kData.begin(), kData.end(), p);
  out.append(head, p);
  AppendHex(out, frame.bytes);
  out += '"';
  if (show.bits || frame.lastBits != 0) {
    out += ", \"bits\": ";
    AppendNumber(out, FrameBitCount(frame, false));
  }
  out += ", \"checks\": [";
  for (std::size_t i = 0; i < verdict.checks.size(); ++i) {
    const CheckResult& check = verdict.checks[i];
    if (i > 0) out += ", ";
    out += check.kind == CheckKind::Crc ? "{\"kind\": \"crc\", \"model\": "
                                        : "{\"kind\": \"bcc\", \"model\": null";
    if (check.kind == CheckKind::Crc) AppendJsonString(out, check.model);
    out += ", \"ok\": ";
    out += check.ok ? "true" : "false";
    out += ", \"want\": \"";
    out += check.want;
    out += "\"}";
  }
  // A verdict is the tool's own words, model names and hex digits: it needs
  // no escape.
  out += "], \"verdict\": \"";
  AppendVerdictText(out, verdict, frame.direction);
  out += '"';
  out += ", \"parity_errors\": [";
  for (std::size_t i = 0; i < verdict.parityErrors.size(); ++i) {
    if (i > 0) out += ", ";
    AppendNumber(out, verdict.parityErrors[i]);
  }
  out += "]}\n";
}

std::string SummaryText(const TraceReport& report) {
  const TraceSummary& s = *report.summary;
  const DirectionCounts total = s.Total();
  std::string out = "Frames: " + std::to_string(s.frames) + " (reader " +
                    std::to_string(s.directions[0].frames) + ", tag " +
                    std::to_string(s.directions[1].frames) + ")\n";
  out += "Checks: crc ok " + std::to_string(total.crcOk) + ", crc wrong " +
         std::to_string(total.crcWrong) + ", bcc ok " + std::to_string(total.bccOk) +
         ", bcc wrong " + std::to_string(total.bccWrong) + "\n";
  out += "No check: none " + std::to_string(total.none) + ", encrypted " +
         std::to_string(total.encrypted) + ", unknown " + std::to_string(total.unknown) + "\n";
  out += "Parity errors: " + std::to_string(total.parityErrors) + "\n";
  out += "Damaged records: " + std::to_string(s.damaged) + "\n";
  out += FitText(*report.fits[0], report.named, "Reader");
  out += FitText(*report.fits[1], report.named, "Tag");
  if (total.wrongFrames > 0) {
    out += "Wrong: " + std::to_string(total.wrongFrames) + " frame" +
           (total.wrongFrames == 1 ? "" : "s") + (s.damaged > 0 ? ", and damaged records\n" : "\n");
  } else {
    out += s.damaged > 0 ? "Wrong: damaged records\n" : "All checks right.\n";
  }
  return out;
}

std::string SummaryJson(const TraceReport& report) {
  const TraceSummary& s = *report.summary;
  std::string out = "{\"summary\": {\"frames\": " + std::to_string(s.frames);
  out += ", \"formats\": [";
  for (std::size_t i = 0; i < report.formats.size(); ++i) {
    if (i > 0) out += ", ";
    out += JsonQuote(report.formats[i]);
  }
  out += "], \"reader\": {" + CountsJson(s.directions[0]) +
         ", \"checked_against\": " + FitJson(*report.fits[0], report.named) + "}";
  out += ", \"tag\": {" + CountsJson(s.directions[1]) +
         ", \"checked_against\": " + FitJson(*report.fits[1], report.named) + "}";
  out += ", \"total\": {" + CountsJson(s.Total()) + "}";
  out += ", \"damaged\": " + std::to_string(s.damaged);
  out += ", \"ok\": ";
  out += s.Wrong() ? "false" : "true";
  out += "}}\n";
  return out;
}

}  // namespace vantrel::cli
