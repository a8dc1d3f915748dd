// The batch: each entry's results computed straight from its bytes through
// the CRC core, with no calculation record, and written through one output
// buffer in the human, JSON or tab-separated form.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "arguments.h"
#include "engine/crc/crc_engine.h"
#include "engine/frames/four_results.h"
#include "engine/frames/frame_text.h"
#include "frame_input.h"
#include "json_writer.h"
#include "output_buffer.h"

namespace vantrel::cli {

class Batch {
 public:
  Batch(const Options& options, std::ostream& out, std::ostream& err, bool terminal);

  // One entry, blanks already dropped. line is its line of standard input,
  // or 0 for an argument.
  void Entry(std::string_view text, LineNumber line);

  // An entry too long to be held: its first bytes, and its length in
  // 16-bit characters.
  void CutEntry(std::string_view start, std::size_t length, LineNumber line);

  // The window's four results in one pass, for standard input's entries
  // when this run computes them (byte entry, no model); nullptr otherwise.
  const vantrel::FourResults* OnePass();

  // An entry of plain digits whose four results the one pass has computed:
  // a FrameReader's plain line, readable FrameReader::kPlainReadable bytes
  // from its start.
  void Computed(std::string_view text, const FourCrcs& crcs) { WriteFour(text, crcs, true); }

  // Writes out what the buffers hold.
  void Flush();
  // Whether a write to standard output has failed.
  bool Failed() const { return out_.Failed(); }

  int Refused() const { return refused_; }

 private:
  void PrepareModel(const CrcModel& model);
  void PrepareAlgorithm(const AlgorithmModel& algorithm);
  bool OneModel() const { return options_.model || options_.algorithm; }
  void PrepareFour();
  void CutModelJson(Json record);
  bool Parse(std::string_view text);
  bool FourInOnePass(std::string_view text, LineNumber line);
  void FourResults(std::string_view text);
  void WriteFour(std::string_view text, const FourCrcs& crcs, bool readable = false);
  void ModelResult(std::string_view text, LineNumber line);
  bool ModelFrame(std::string_view text, LineNumber line);
  void RefuseByTheWindowsRule(std::string_view text, LineNumber line);
  void Refuse(std::u16string_view start, std::size_t length, std::string_view reason,
              LineNumber line);
  void BeginHumanBlock(std::string_view text);
  CrcValue CrcOfBytes(std::size_t engine) const;
  CrcValue CrcOfBits(std::size_t engine) const;
  void AppendCrc(CrcValue crc);
  void AppendSent(CrcValue crc);

  const Options& options_;
  OutputBuffer out_;
  OutputBuffer err_;
  bool terminal_;
  std::size_t limit_;  // longest entry of the mode
  std::vector<CrcEngine> engines_;
  std::vector<CrcValue> starts_;     // each engine's Start(), taken once
  std::vector<std::uint8_t> bytes_;  // the parsed entry: bytes, or bits as 0 and 1
  FrameText frame_;                  // a model's entry in another form
  std::size_t count_ = 0;
  int blocks_ = 0;
  int refused_ = 0;

  // The window's four results of standard input's byte entries in one
  // pass over their digits, made at the first such entry.
  std::optional<vantrel::FourResults> onePass_;

  // What follows an entry's text in its output, with zeros where each
  // result's four digits go: its text at text[i], its register at
  // reg[i] (JSON only). Its first afterSize bytes are the text, the rest
  // padding to whole blocks.
  struct FourForm {
    std::string after;
    std::size_t afterSize = 0;
    std::array<std::size_t, 4> text{};
    std::array<std::size_t, 4> reg{};
    ShortText jsonEntry;  // the JSON record's opening, up to the entry
    // The human block's opening: the first, the next ones (after a blank
    // line), and the end of the entry's line.
    ShortText humanFirst, humanNext, humanEntryEnd;
  } four_;
  int width_ = 0;          // the one model's width
  std::string modelLine_;  // "Model: ...\n"
  // The label of the one result: "CRC:   ", or "Value: " for a checksum
  // that is not a CRC.
  std::string_view valueLabel_ = "CRC:   ";
  // The model's JSON record: its opening, the text between the entry and
  // the CRC, then before the CRC as sent, the record's end, and the end
  // with no CRC as sent.
  ShortText modelJsonOpening_;
  std::string modelJson_;
  std::array<ShortText, 3> modelJsonEnds_;
  std::string noByteForm_;  // the human form's line for a width of no whole bytes
};

}  // namespace vantrel::cli
