#include "batch.h"

#include <algorithm>
#include <cstring>

#include "engine/ascii_text.h"
#include "engine/calculator.h"
#include "engine/crc/crc_sent.h"
#include "engine/entry_characters.h"
#include "engine/frames/checksum.h"
#include "engine/frames/window_models.h"
#include "json_writer.h"
#include "model_json.h"
#include "model_options.h"
#include "refusal_line.h"
#include "utf8_text.h"
#include "window_calculation.h"

namespace vantrel::cli {
namespace {

// The constant rest of a four results' record is copied in moves of this
// many bytes.
constexpr std::size_t kAfterBlock = 32;

// Writes the low byte of byte as two uppercase hex digits.
inline void PutHexByte(char* out, unsigned byte) {
  std::memcpy(out, kHexPairText[byte & 0xFF].data(), 2);
}

}  // namespace

Batch::Batch(const Options& options, std::ostream& out, std::ostream& err, bool terminal)
    : options_(options),
      out_(out),
      err_(err),
      terminal_(terminal),
      limit_(options.boxes.bitEntry ? kMaxBitEntryLength : kMaxByteEntryLength),
      bytes_(limit_) {
  if (options.algorithm) {
    PrepareAlgorithm(*options.algorithm);
  } else if (options.model) {
    PrepareModel(*options.model);
  } else {
    PrepareFour();
  }
}

// The engine and the constant texts of one model's output.
void Batch::PrepareModel(const CrcModel& model) {
  width_ = model.width;
  engines_.emplace_back(model);
  starts_.push_back(engines_.back().Start());
  modelLine_ =
      "Model: " + (model.name.empty() ? ModelParameters(model) : std::string(model.name)) + "\n";
  Json record = Json::object();
  record["entry"] = kJsonSlot;
  record["mode"] = options_.boxes.bitEntry ? "bit" : "byte";
  AppendMembers(record, ModelJson(model));
  CutModelJson(std::move(record));
  noByteForm_ = "no byte form: " + std::to_string(model.width) + " bits are not whole bytes\n";
}

// The constant texts of an algorithm's output; its value goes out most
// significant byte first.
void Batch::PrepareAlgorithm(const AlgorithmModel& algorithm) {
  width_ = algorithm.width;
  modelLine_ = "Model: " + std::string(algorithm.name) + "\n";
  valueLabel_ = "Value: ";
  Json record = Json::object();
  record["entry"] = kJsonSlot;
  record["mode"] = "byte";
  record["model"] = std::string(algorithm.name);
  record["kind"] = std::string(KindName(algorithm.kind));
  record["width"] = algorithm.width;
  CutModelJson(std::move(record));
}

// The one result's JSON record, given up to the model, cut at its entry,
// its CRC and its CRC as sent (or null).
void Batch::CutModelJson(Json record) {
  record["crc"] = kJsonSlot;
  record["sent"] = kJsonSlot;
  const std::vector<std::string> pieces = JsonFragments(record);
  record["sent"] = nullptr;
  const std::vector<std::string> noSent = JsonFragments(record);
  modelJsonOpening_ = ShortText(pieces[0]);
  modelJson_ = pieces[1];
  modelJsonEnds_ = {ShortText(pieces[2]), ShortText(pieces[3] + "\n"), ShortText(noSent[2] + "\n")};
}

// The window's four variants as models of the chosen start value and
// complement, and the constant text after an entry in the chosen form.
void Batch::PrepareFour() {
  const WindowBoxes& boxes = options_.boxes;
  std::size_t width = 0;
  for (const WindowVariantFacts& variant : kWindowVariantFacts) {
    width = std::max(width, variant.caption.size());
  }
  // The JSON record, its entry and each result's text and register left
  // as slots.
  Json record = Json::object();
  record["entry"] = kJsonSlot;
  record["mode"] = boxes.bitEntry ? "bit" : "byte";
  record["start"] = std::string(StartCaption(boxes.start));
  record["complement"] = boxes.complement;
  record["results"] = Json::array();
  std::string& after = four_.after;
  for (std::size_t i = 0; i < kWindowVariantFacts.size(); ++i) {
    const WindowVariantFacts& variant = kWindowVariantFacts[i];
    const CrcModel model =
        WindowSettingModel(WindowSetting{variant.variant, boxes.start, boxes.complement});
    engines_.emplace_back(model);
    starts_.push_back(engines_.back().Start());
    // Catalogue names belong to byte entry: a bit entry is fed bits, or in
    // the reverse variants each bit as a whole byte.
    const std::string_view name = boxes.bitEntry ? std::string_view() : model.name;
    if (options_.json) {
      Json result = Json::object();
      result["name"] = std::string(variant.caption);
      result["text"] = kJsonSlot;
      result["register"] = kJsonSlot;
      result["model"] = JsonStringOrNull(name);
      AppendMembers(result, ModelParametersJson(model));
      record["results"].push_back(std::move(result));
    } else if (options_.tsv) {
      after += '\t';
      four_.text[i] = after.size();
      after += "0000";
    } else {
      // "Reverse CRC-16  50D8  CRC-16/ARC"
      std::string caption(variant.caption);
      caption.resize(width, ' ');
      after += caption + "  ";
      four_.text[i] = after.size();
      after += "0000" + (name.empty() ? "" : "  " + std::string(name)) + "\n";
    }
  }
  if (options_.json) {
    // The pieces: before the entry, then before and after each result's
    // text and register; the slots become the places of their digits.
    const std::vector<std::string> pieces = JsonFragments(record);
    four_.jsonEntry = ShortText(pieces[0]);
    after = pieces[1];
    for (std::size_t i = 0; i < 4; ++i) {
      four_.text[i] = after.size();
      after += "0000" + pieces[2 + 2 * i];
      four_.reg[i] = after.size();
      after += "0000" + pieces[3 + 2 * i];
    }
    after += '\n';
  }
  if (options_.tsv) after += '\n';
  // Held to whole blocks, so that WriteFour copies it in moves of one size.
  four_.afterSize = after.size();
  after.resize((after.size() + kAfterBlock - 1) / kAfterBlock * kAfterBlock, '\0');
  // The human block's opening, as BeginHumanBlock writes it.
  const std::string_view entry = terminal_ ? "\x1b[1mEntry: " : "Entry: ";
  four_.humanFirst = ShortText(entry);
  four_.humanNext = ShortText("\n" + std::string(entry));
  four_.humanEntryEnd = ShortText(terminal_ ? "\x1b[0m\n" : "\n");
}

void Batch::Flush() {
  out_.Flush();
  err_.Flush();
}

// Plain hex digits (or bits) within the mode's length go straight to the
// core; anything else is refused for the reason the window gives.
void Batch::Entry(std::string_view text, LineNumber line) {
  if (FourInOnePass(text, line)) return;
  if (text.size() > limit_ || !Parse(text)) {
    if (!OneModel() || !ModelFrame(text, line)) RefuseByTheWindowsRule(text, line);
  } else if (OneModel()) {
    ModelResult(text, line);
  } else {
    FourResults(text);
  }
}

// A model's entry in one of the forms frames are copied in ("0x26 0x01",
// "26,01", a trailing comment), or a comment alone, which is skipped.
// False when the window's rule is to say why the entry is refused.
bool Batch::ModelFrame(std::string_view text, LineNumber line) {
  if (IsCommentOnly(text)) return true;
  ReadFrameText(text, options_.boxes.bitEntry, frame_);
  if (frame_.refused) {
    if (frame_.refusal.kind == Refusal::Kind::NotHexDigit ||
        frame_.refusal.kind == Refusal::Kind::NotBinaryDigit) {
      return false;
    }
    const std::u16string entry = Utf8ToUtf16(text);
    Refuse(ShownStart(entry), entry.size(), frame_.refusal.Describe(), line);
    return true;
  }
  const std::string digits(frame_.digits);
  if (digits.size() > limit_ || !Parse(digits)) return false;
  ModelResult(digits, line);
  return true;
}

// An entry longer than the longest the mode takes: refused as the window
// refuses a text beyond its counts.
void Batch::CutEntry(std::string_view start, std::size_t length, LineNumber line) {
  Refusal why;
  why.kind = Refusal::Kind::TooLong;
  why.length = length;
  why.limit = limit_;
  const std::u16string shown = Utf8ToUtf16(start);
  Refuse(ShownStart(shown), length, why.Describe(), line);
}

// Reads the entry into bytes_: pairs of hex digits, a lone last digit
// standing for itself twice (as in the window), or bits. False when a
// character is not taken in the mode.
bool Batch::Parse(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::uint8_t* bytes = bytes_.data();
  if (options_.boxes.bitEntry) {
    unsigned bad = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const unsigned bit = p[i] - static_cast<unsigned>('0');
      bad |= bit;
      bytes[i] = static_cast<std::uint8_t>(bit);
    }
    count_ = n;
    return bad <= 1;
  }
  int bad = 0;
  const std::size_t pairs = n / 2;
  for (std::size_t i = 0; i < pairs; ++i) {
    const int high = kHexByteValues[p[2 * i]];
    const int low = kHexByteValues[p[2 * i + 1]];
    bad |= high | low;
    bytes[i] = static_cast<std::uint8_t>((high << 4) | low);
  }
  count_ = pairs;
  if (n % 2 != 0) {
    const int digit = kHexByteValues[p[n - 1]];
    bad |= digit;
    bytes[count_++] = static_cast<std::uint8_t>(digit * 17);
  }
  return bad >= 0;
}

// The CRC of the parsed entry through one engine, as bytes or as bits.
CrcValue Batch::CrcOfBytes(std::size_t engine) const {
  const CrcEngine& e = engines_[engine];
  return e.Finish(e.Update(starts_[engine], std::span(bytes_.data(), count_)));
}

CrcValue Batch::CrcOfBits(std::size_t engine) const {
  const CrcEngine& e = engines_[engine];
  return e.Finish(e.UpdateBits(starts_[engine], std::span(bytes_.data(), count_)));
}

// "Entry: ENTRY" (bold where the terminal shows it), after a blank line
// from the block before.
void Batch::BeginHumanBlock(std::string_view text) {
  if (blocks_++ > 0) out_.Append('\n');
  out_.Append(terminal_ ? "\x1b[1mEntry: " : "Entry: ");
  out_.Append(text.empty() ? std::string_view("(empty)") : text);
  out_.Append(terminal_ ? "\x1b[0m\n" : "\n");
}

// Made at the first use, so that a run on arguments alone spares the
// tables' making.
const vantrel::FourResults* Batch::OnePass() {
  if (options_.model || options_.algorithm || options_.boxes.bitEntry) return nullptr;
  if (!onePass_) {
    onePass_.emplace(options_.boxes.start, options_.boxes.complement);
  }
  return &*onePass_;
}

// Standard input's byte entries of plain digits that come another way (a
// blank dropped, a carriage return): the one pass over the digits.
// Arguments, few and short, go through the core. False, with nothing
// written, when the entry is not for this path or holds another character.
bool Batch::FourInOnePass(std::string_view text, LineNumber line) {
  if (line == 0 || text.size() > limit_) return false;
  const vantrel::FourResults* onePass = OnePass();
  if (onePass == nullptr) return false;
  const vantrel::FourResults::Scan scan = onePass->Run(text);
  if (scan.digits != text.size()) return false;
  WriteFour(text, scan.crcs);
  return true;
}

// The window's four results of the parsed entry through the core.
void Batch::FourResults(std::string_view text) {
  const bool bits = options_.boxes.bitEntry;
  FourCrcs crcs;
  for (std::size_t i = 0; i < 4; ++i) {
    // In bit entry the forward variants take one bit per item, the reverse
    // ones each bit as a whole byte.
    const bool forwardBits = bits && !kWindowVariantFacts[i].reflected;
    crcs[i] = static_cast<std::uint16_t>(forwardBits ? CrcOfBits(i) : CrcOfBytes(i));
  }
  WriteFour(text, crcs);
}

// One entry's output: its text, then the constant rest with each result's
// digits put in. A reverse result text shows the register's low byte
// first, a forward one its high byte first. A short text that is readable
// kPlainReadable bytes on is copied in one move of that size.
void Batch::WriteFour(std::string_view text, const FourCrcs& crcs, bool readable) {
  const std::string& after = four_.after;
  // The whole record in one reservation: what goes before the entry (a
  // constant of at most ShortText::kLongest bytes, copied whole), the
  // entry, then the constant rest.
  const bool human = !options_.json && !options_.tsv;
  if (human && text.empty()) {
    text = "(empty)";
    readable = false;
  }
  constexpr std::size_t kReadable = FrameReader::kPlainReadable;
  char* out =
      out_.Reserve(2 * ShortText::kLongest + std::max(text.size(), kReadable) + after.size());
  std::size_t at = 0;
  if (options_.json) {
    std::memcpy(out, four_.jsonEntry.Data(), ShortText::kLongest);
    at = four_.jsonEntry.Size();
  } else if (human) {
    const ShortText& opening = blocks_++ > 0 ? four_.humanNext : four_.humanFirst;
    std::memcpy(out, opening.Data(), ShortText::kLongest);
    at = opening.Size();
  }
  if (readable && text.size() <= kReadable) {
    std::memcpy(out + at, text.data(), kReadable);
  } else {
    std::memcpy(out + at, text.data(), text.size());
  }
  at += text.size();
  if (human) {
    const ShortText& closing = four_.humanEntryEnd;
    std::memcpy(out + at, closing.Data(), ShortText::kLongest);
    at += closing.Size();
  }
  out_.Commit(at);
  out = out + at;
  for (std::size_t i = 0; i < after.size(); i += kAfterBlock) {
    std::memcpy(out + i, after.data() + i, kAfterBlock);
  }
  for (std::size_t i = 0; i < 4; ++i) {
    const unsigned reg = crcs[i];
    char* shown = out + four_.text[i];
    if (kWindowVariantFacts[i].reflected) {
      PutHexByte(shown, reg);
      PutHexByte(shown + 2, reg >> 8);
    } else {
      PutHexByte(shown, reg >> 8);
      PutHexByte(shown + 2, reg);
    }
    if (options_.json) {
      PutHexByte(out + four_.reg[i], reg >> 8);
      PutHexByte(out + four_.reg[i] + 2, reg);
    }
  }
  out_.Commit(four_.afterSize);
}

void Batch::AppendCrc(CrcValue crc) {
  const int digits = HexDigits(width_);
  char* out = out_.Reserve(static_cast<std::size_t>(digits));
  for (int i = digits - 1; i >= 0; --i) {
    out[i] = kHexDigitText[static_cast<unsigned>(crc & 0xF)];
    crc >>= 4;
  }
  out_.Commit(static_cast<std::size_t>(digits));
}

// The CRC as sent after the frame: its bytes in hex, or its bits.
void Batch::AppendSent(CrcValue crc) {
  if (options_.algorithm) {
    for (const std::uint8_t byte : ValueBytes(crc, width_, SentOrder::kMsbFirst)) {
      char pair[2];
      PutHexByte(pair, byte);
      out_.Append(std::string_view(pair, 2));
    }
    return;
  }
  const CrcModel& model = *options_.model;
  if (options_.boxes.bitEntry) {
    for (const std::uint8_t bit : SentBits(model, crc)) out_.Append(static_cast<char>('0' + bit));
    return;
  }
  const std::optional<std::vector<std::uint8_t>> bytes = SentBytes(model, crc);
  for (const std::uint8_t byte : *bytes) {
    char pair[2];
    PutHexByte(pair, byte);
    out_.Append(std::string_view(pair, 2));
  }
}

// One catalogue model or model of one's own: its CRC and the CRC as sent.
// A byte frame must hold whole bytes.
void Batch::ModelResult(std::string_view text, LineNumber line) {
  const bool bits = options_.boxes.bitEntry;
  if (!bits && text.size() % 2 != 0) {
    Refusal odd;
    odd.kind = Refusal::Kind::OddDigits;
    odd.length = text.size();
    const std::u16string entry = Utf8ToUtf16(text);
    Refuse(ShownStart(entry), text.size(), odd.Describe(), line);
    return;
  }
  const CrcValue crc = options_.algorithm ? AlgorithmValue(options_.algorithm->algorithm,
                                                           std::span(bytes_.data(), count_))
                       : bits             ? CrcOfBits(0)
                                          : CrcOfBytes(0);
  const bool hasSent = options_.algorithm || bits || width_ % 8 == 0;

  if (options_.json) {
    out_.Append(modelJsonOpening_);
    out_.Append(text);
    out_.Append(modelJson_);
    AppendCrc(crc);
    if (hasSent) {
      out_.Append(modelJsonEnds_[0]);
      AppendSent(crc);
      out_.Append(modelJsonEnds_[1]);
    } else {
      out_.Append(modelJsonEnds_[2]);
    }
  } else if (options_.tsv) {
    out_.Append(text);
    out_.Append('\t');
    AppendCrc(crc);
    out_.Append('\t');
    if (hasSent) AppendSent(crc);
    out_.Append('\n');
  } else {
    BeginHumanBlock(text);
    out_.Append(modelLine_);
    out_.Append(valueLabel_);
    AppendCrc(crc);
    out_.Append("\nSent:  ");
    if (hasSent) {
      AppendSent(crc);
      out_.Append('\n');
    } else {
      out_.Append(noByteForm_);
    }
  }
}

// An entry that is not plain hex digits (or bits) within the mode's length:
// the window's own run says why it refuses it.
void Batch::RefuseByTheWindowsRule(std::string_view text, LineNumber line) {
  const std::u16string entry = Utf8ToUtf16(text);
  WindowBoxes boxes;
  boxes.bitEntry = options_.boxes.bitEntry;
  const EntryOutcome outcome = CalculateAsTheWindow(entry, boxes);
  // The two checks agree on every text (the tests compare them); should
  // they ever differ, the entry is refused all the same rather than lost.
  const std::string reason =
      outcome.refusal ? outcome.refusal->Describe() : "entry is not taken in this mode";
  Refuse(ShownStart(entry), entry.size(), reason, line);
}

// Reports a refused entry on standard error and, with --json, as a record
// of its first characters, its length and the reason.
void Batch::Refuse(std::u16string_view start, std::size_t length, std::string_view reason,
                   LineNumber line) {
  ++refused_;
  const std::string where = line > 0 ? "line " + std::to_string(line) : std::string();
  err_.Append(RefusalLine(where, start, reason));
  err_.Append('\n');
  if (options_.json) {
    out_.Append(RefusalRecord("entry", start, reason, length));
  }
}

}  // namespace vantrel::cli
