#include "trace_output.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "decimal_field.h"
#include "engine/ascii_text.h"
#include "engine/frames/hex_writing.h"
#include "json_text.h"
#include "json_writer.h"
#include "odds_text.h"

namespace vantrel::cli {
namespace {

char* WriteText(char* p, std::string_view text) {
  std::memcpy(p, text.data(), text.size());
  return p + text.size();
}

// The bytes in upper-case hex at p; returns the end.
char* WriteHex(char* p, const FrameBytes& bytes) {
  return WriteHexDigits(p, bytes.data(), bytes.size());
}

// The value's decimal digits at digits (room for 20); returns how many.
std::size_t DecimalDigits(char* digits, std::uint64_t value) {
  return static_cast<std::size_t>(std::to_chars(digits, digits + 20, value).ptr - digits);
}

// The value's decimal digits, written so that they end at end; returns
// how many there are.
std::size_t WriteDigitsBefore(char* end, std::uint64_t value) {
  char digits[20];
  const std::size_t n = DecimalDigits(digits, value);
  std::memcpy(end - n, digits, n);
  return n;
}

char* WriteNumber(char* p, std::uint64_t value) { return p + DecimalDigits(p, value); }

// The indices, ", " between them.
char* WriteIndices(char* p, const std::vector<std::uint32_t>& indices) {
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (i > 0) p = WriteText(p, ", ");
    p = WriteNumber(p, indices[i]);
  }
  return p;
}

// Room the indices take at most: ten digits and ", " each.
std::size_t IndicesBound(const std::vector<std::uint32_t>& indices) { return 12 * indices.size(); }

// The frame's bits, most significant first, as many as it has.
char* WriteBits(char* p, const TraceFrame& frame) {
  const std::size_t count = FrameBitCount(frame, false);
  for (std::size_t i = 0; i < count; ++i) {
    *p++ = static_cast<char>('0' + ((frame.bytes[i / 8] >> (7 - i % 8)) & 1));
  }
  return p;
}

char* WriteData(char* p, const TraceFrame& frame, const FrameShow& show) {
  if (show.bits) return WriteBits(p, frame);
  p = WriteHex(p, frame.bytes);
  if (frame.lastBits != 0) {
    *p++ = '(';
    *p++ = static_cast<char>('0' + frame.lastBits);
    *p++ = ')';
  }
  return p;
}

// The constant pieces of a JSON value made with slots, where the slots at
// the given positions take a bare value (a number, a list) rather than a
// string: the quotes around those are dropped.
std::vector<std::string> BarePieces(const Json& value, std::initializer_list<std::size_t> bare) {
  std::vector<std::string> pieces = JsonFragments(value);
  for (const std::size_t slot : bare) {
    pieces[slot].pop_back();
    pieces[slot + 1].erase(0, 1);
  }
  return pieces;
}

// A frame's JSON record, cut at its index, direction, timestamp, data,
// (bits,) checks, verdict and parity errors.
std::vector<std::string> RecordPieces(bool withBits) {
  Json record = Json::object();
  record["index"] = kJsonSlot;
  record["direction"] = kJsonSlot;
  record["timestamp"] = kJsonSlot;
  record["data"] = kJsonSlot;
  if (withBits) record["bits"] = kJsonSlot;
  record["checks"] = kJsonSlot;
  record["verdict"] = kJsonSlot;
  record["parity_errors"] = kJsonSlot;
  if (withBits) return BarePieces(record, {0, 2, 4, 5, 7});
  return BarePieces(record, {0, 2, 4, 6});
}

// One check's JSON object, cut at its model (a CRC's only), ok and want.
std::vector<std::string> CheckPieces(CheckKind kind) {
  Json check = Json::object();
  check["kind"] = kind == CheckKind::Crc ? "crc" : "bcc";
  check["model"] = kind == CheckKind::Crc ? Json(kJsonSlot) : Json(nullptr);
  check["ok"] = kJsonSlot;
  check["want"] = kJsonSlot;
  return BarePieces(check, {kind == CheckKind::Crc ? std::size_t{1} : std::size_t{0}});
}

std::size_t TotalSize(const std::vector<std::string>& pieces) {
  std::size_t size = 0;
  for (const std::string& piece : pieces) size += piece.size();
  return size;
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

// One direction's line without its end: what explains its frames and how
// many of them.
std::string FitLine(const TraceFit& fit, bool named, std::string_view side) {
  std::string out(side);
  out += " frames: ";
  if (!fit.found && !named) return out + "nothing explains them";
  out += fit.name;
  std::string about;
  if (fit.protocol != nullptr && fit.protocol->notes == nullptr) about = fit.protocol->title;
  if (named) about += about.empty() ? "named" : ", named";
  if (!about.empty()) out += " (" + about + ")";
  out += ", ";
  return out + std::to_string(fit.explained) + " of " + std::to_string(fit.frames) +
         " frames explained";
}

// The lines of both directions' fits. The odds come in the words and form
// that identify and check give them; a protocol chosen for both directions
// is one fit, whose odds count the frames of both, so they are said once.
std::string FitsText(const TraceFit& reader, const TraceFit& tag, bool named) {
  std::string out;
  if (named) return FitLine(reader, true, "Reader") + "\n" + FitLine(tag, true, "Tag") + "\n";
  if (reader.found && tag.found && reader.protocol != nullptr && reader.protocol == tag.protocol &&
      reader.odds == tag.odds) {
    return FitLine(reader, false, "Reader") + "\n" + FitLine(tag, false, "Tag") + "\n" +
           "Both directions: " + std::to_string(reader.explained + tag.explained) +
           " frames explained  " + OddsSentence(reader.chance);
  }
  for (const auto& [fit, side] : {std::pair{&reader, "Reader"}, std::pair{&tag, "Tag"}}) {
    out += FitLine(*fit, false, side);
    out += fit->found ? "  " + OddsSentence(fit->chance) : "\n";
  }
  return out;
}

// Room the verdict's text takes at most, without wording it: a check's
// text is at most "crc wrong " MODEL " (want " WANT ")" and "; ", an
// unknown frame's "unknown (" ELSEWHERE " found on other reader frames)".
std::size_t VerdictBound(const FrameVerdict& verdict) {
  if (verdict.kind != VerdictKind::Checked) return 64 + verdict.elsewhere.size();
  std::size_t size = 0;
  for (const CheckResult& check : verdict.checks) size += 20 + check.model.size() + check.wantSize;
  return size;
}

}  // namespace

FrameWriter::FrameWriter(FrameShow show, bool json)
    : show_(show),
      json_(json),
      record_(RecordPieces(false)),
      bitsRecord_(RecordPieces(true)),
      crcCheck_(CheckPieces(CheckKind::Crc)),
      bccCheck_(CheckPieces(CheckKind::Bcc)),
      recordSize_(TotalSize(bitsRecord_)),
      crcCheckSize_(TotalSize(crcCheck_)),
      bccCheckSize_(TotalSize(bccCheck_)) {}

void FrameWriter::Write(OutputBuffer& out, std::uint64_t index, const TraceFrame& frame,
                        const FrameVerdict& verdict) {
  const std::size_t bound = Bound(frame, verdict);
  if (bound <= OutputBuffer::kCapacity) {
    char* p = out.Reserve(bound);
    out.Commit(static_cast<std::size_t>(WriteFrame(p, index, frame, verdict) - p));
    return;
  }
  std::string text;
  Append(text, index, frame, verdict);
  out.Append(text);
}

void FrameWriter::Append(std::string& out, std::uint64_t index, const TraceFrame& frame,
                         const FrameVerdict& verdict) {
  const std::size_t at = out.size();
  out.resize(at + Bound(frame, verdict));
  out.resize(
      static_cast<std::size_t>(WriteFrame(out.data() + at, index, frame, verdict) - out.data()));
}

// The writer's pieces below are inline, so that a frame's line is written in
// one function rather than through a call for each piece.
inline std::size_t FrameWriter::Bound(const TraceFrame& frame, const FrameVerdict& verdict) {
  // Room for two numbers of 20 digits, the data in hex or bits, the
  // verdict and the parity indices, and 16 bytes of slack for the fixed
  // moves.
  const std::size_t data = show_.bits ? 8 * frame.bytes.size() : 2 * frame.bytes.size() + 3;
  std::size_t size = 64 + data + VerdictBound(verdict) + IndicesBound(verdict.parityErrors) + 16;
  if (!json_) return size + 32;
  size += recordSize_ + 20;
  for (const CheckResult& check : verdict.checks) {
    size += (check.kind == CheckKind::Crc ? crcCheckSize_ : bccCheckSize_) + 7 + check.wantSize +
            ModelJson(check.model).size();
  }
  return size;
}

std::string_view FrameWriter::ModelJson(std::string_view model) {
  for (const auto& [name, json] : models_) {
    if (name.data() == model.data() && name.size() == model.size()) return json;
  }
  bool plain = true;
  for (const char c : model) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7F || c == '"' || c == '\\') plain = false;
  }
  std::string json = plain ? std::string(model) : JsonQuote(model);
  if (!plain) json = json.substr(1, json.size() - 2);
  return models_.emplace_back(model, std::move(json)).second;
}

inline char* FrameWriter::WriteIndex(char* p, std::uint64_t index) {
  // Frames come numbered one after another: the last number's text, one
  // more, is mostly a change of its last digit.
  constexpr std::size_t kWidth = 6;
  constexpr std::size_t kEnd = 20;  // the digits end here in indexText_
  if (index != lastIndex_ + 1 || lastIndex_ == 0) {
    std::memset(indexText_.data(), ' ', indexText_.size());
    indexDigits_ = WriteDigitsBefore(indexText_.data() + kEnd, index);
  } else {
    std::size_t at = kEnd - 1;
    while (indexText_[at] == '9') indexText_[at--] = '0';
    if (indexText_[at] == ' ') {
      indexText_[at] = '1';
      ++indexDigits_;
    } else {
      ++indexText_[at];
    }
  }
  lastIndex_ = index;
  const std::size_t width = std::max(kWidth, indexDigits_);
  if (width <= 16) {
    std::memcpy(p, indexText_.data() + kEnd - width, 16);
  } else {
    std::memcpy(p, indexText_.data() + kEnd - width, width);
  }
  return p + width;
}

inline char* FrameWriter::WriteLineVerdict(char* p, const FrameVerdict& verdict,
                                           TraceDirection direction) {
  // Most frames carry one right CRC: "crc ok MODEL" in one move of constant
  // size, the text made once for the model.
  if (verdict.kind == VerdictKind::Checked && verdict.checks.size() == 1 && verdict.checks[0].ok &&
      verdict.checks[0].kind == CheckKind::Crc) {
    const std::string_view model = verdict.checks[0].model;
    if (model.data() != okModel_.data() || model.size() != okModel_.size()) {
      okModel_ = model;
      okText_ = ShortText("crc ok " + std::string(model));
    }
    if (7 + model.size() <= ShortText::kLongest) {
      std::memcpy(p, okText_.Data(), ShortText::kLongest);
      return p + okText_.Size();
    }
  }
  return WriteVerdictText(p, verdict, direction);
}

inline char* FrameWriter::WriteFrame(char* p, std::uint64_t index, const TraceFrame& frame,
                                     const FrameVerdict& verdict) {
  return json_ ? WriteJson(p, index, frame, verdict) : WriteLine(p, index, frame, verdict);
}

inline char* FrameWriter::WriteLine(char* p, std::uint64_t index, const TraceFrame& frame,
                                    const FrameVerdict& verdict) {
  p = WriteIndex(p, index);
  std::memcpy(p, frame.direction == TraceDirection::Reader ? "  reader  " : "  tag     ", 10);
  p += 10;
  if (frame.timestamp) {
    p = WriteRightTen(p, *frame.timestamp);
  } else {
    std::memcpy(p, "         -", 10);
    p += 10;
  }
  std::memcpy(p, "  ", 2);
  p = WriteData(p + 2, frame, show_);
  if (frame.bytes.empty()) {
    std::memcpy(p, "(empty)  ", 9);
    p += 9;
  } else {
    std::memcpy(p, "  ", 2);
    p += 2;
  }
  p = WriteLineVerdict(p, verdict, frame.direction);
  if (!verdict.parityErrors.empty()) {
    p = WriteText(p, verdict.parityErrors.size() == 1
                         ? std::string_view("; parity wrong at byte ")
                         : std::string_view("; parity wrong at bytes "));
    p = WriteIndices(p, verdict.parityErrors);
  }
  *p++ = '\n';
  return p;
}

char* FrameWriter::WriteJson(char* p, std::uint64_t index, const TraceFrame& frame,
                             const FrameVerdict& verdict) {
  const bool withBits = show_.bits || frame.lastBits != 0;
  const std::vector<std::string>& piece = withBits ? bitsRecord_ : record_;
  std::size_t next = 0;
  p = WriteText(p, piece[next++]);
  p = WriteNumber(p, index);
  p = WriteText(p, piece[next++]);
  p = WriteText(p, DirectionName(frame.direction));
  p = WriteText(p, piece[next++]);
  p = frame.timestamp ? WriteNumber(p, *frame.timestamp) : WriteText(p, "null");
  p = WriteText(p, piece[next++]);
  p = WriteHex(p, frame.bytes);
  p = WriteText(p, piece[next++]);
  if (withBits) {
    p = WriteNumber(p, FrameBitCount(frame, false));
    p = WriteText(p, piece[next++]);
  }
  *p++ = '[';
  for (std::size_t i = 0; i < verdict.checks.size(); ++i) {
    const CheckResult& check = verdict.checks[i];
    if (i > 0) p = WriteText(p, ", ");
    const bool crc = check.kind == CheckKind::Crc;
    const std::vector<std::string>& part = crc ? crcCheck_ : bccCheck_;
    std::size_t at = 0;
    p = WriteText(p, part[at++]);
    if (crc) {
      p = WriteText(p, ModelJson(check.model));
      p = WriteText(p, part[at++]);
    }
    p = WriteText(p, check.ok ? std::string_view("true") : std::string_view("false"));
    p = WriteText(p, part[at++]);
    p = WriteText(p, check.Want());
    p = WriteText(p, part[at]);
  }
  *p++ = ']';
  p = WriteText(p, piece[next++]);
  // A verdict is the tool's own words, model names and hex digits: it needs
  // no escape.
  p = WriteVerdictText(p, verdict, frame.direction);
  p = WriteText(p, piece[next++]);
  *p++ = '[';
  p = WriteIndices(p, verdict.parityErrors);
  *p++ = ']';
  p = WriteText(p, piece[next]);
  *p++ = '\n';
  return p;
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
  out += FitsText(*report.fits[0], *report.fits[1], report.named);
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
