// Every frame of each protocol's capture gets its verdict: right frames of
// every kind (BCC answers, short frames, ACKs, nonces, enciphered frames)
// are not called wrong, and every damaged CRC, BCC and parity bit is found;
// the same whether the protocol is named or found by auto, and whether the
// capture is a binary trace or plain lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "captures.h"
#include "engine/crc/catalogue.h"
#include "engine/frames/byte_input.h"
#include "engine/frames/trace_check.h"
#include "engine/frames/trace_open.h"
#include "support/bit_serial_crc.h"

namespace vantrel {
namespace {

using captures::Capture;

struct Seen {
  std::vector<std::string> verdicts;
  std::vector<std::vector<std::uint32_t>> parity;
  std::vector<std::uint64_t> indices;
};

Seen CheckFrames(std::vector<TraceFrame> frames, const TraceScheme& scheme, TraceSummary* summary,
                 std::array<TraceFit, 2>* fits = nullptr) {
  Seen seen;
  TraceChecker checker(
      scheme, [&](std::uint64_t index, const TraceFrame& frame, const FrameVerdict& verdict) {
        seen.indices.push_back(index);
        seen.verdicts.push_back(VerdictText(verdict, frame.direction));
        seen.parity.push_back(verdict.parityErrors);
      });
  for (TraceFrame& frame : frames) checker.Add(frame);
  checker.Finish();
  if (summary) *summary = checker.Summary();
  if (fits) *fits = {checker.Fit(TraceDirection::Reader), checker.Fit(TraceDirection::Tag)};
  return seen;
}

enum class Form { Binary, Lines };

struct VerdictCase {
  const Capture* capture;
  Form form;
  bool autoPick;
};

std::string CaseName(const ::testing::TestParamInfo<VerdictCase>& info) {
  std::string name = info.param.capture->protocol;
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  name += info.param.form == Form::Binary ? "_binary" : "_lines";
  name += info.param.autoPick ? "_auto" : "_named";
  return name;
}

class CaptureVerdicts : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(CaptureVerdicts, EveryFrameGetsItsVerdict) {
  const VerdictCase& c = GetParam();
  const Capture& capture = *c.capture;
  const bool binary = c.form == Form::Binary;
  const std::string text = binary ? captures::BinaryTrace(capture) : captures::PlainLines(capture);
  TraceScheme scheme;
  scheme.bitFrames = !binary && capture.bits;
  if (!c.autoPick) {
    scheme.protocol = FindTraceProtocol(capture.protocol);
    ASSERT_NE(scheme.protocol, nullptr);
  }
  TraceSummary summary;
  std::array<TraceFit, 2> fits;
  const Seen seen =
      CheckFrames(captures::ReadFrames(text, binary, scheme.bitFrames), scheme, &summary, &fits);
  ASSERT_EQ(seen.verdicts.size(), capture.rows.size());
  std::size_t wrong = 0;
  for (std::size_t i = 0; i < capture.rows.size(); ++i) {
    const captures::Row& row = capture.rows[i];
    EXPECT_EQ(seen.indices[i], i + 1);
    EXPECT_EQ(seen.verdicts[i], row.verdict) << "frame " << i + 1 << ": " << row.frame;
    // Parity travels only in binary traces.
    EXPECT_EQ(seen.parity[i], binary ? row.badParity : std::vector<std::uint32_t>{})
        << "frame " << i + 1;
    const std::string verdict = row.verdict;
    if (verdict.find("wrong") != std::string::npos || (binary && !row.badParity.empty())) ++wrong;
  }
  EXPECT_EQ(summary.frames, capture.rows.size());
  EXPECT_EQ(summary.Total().wrongFrames, wrong);
  EXPECT_TRUE(summary.Wrong());
  if (c.autoPick) {
    for (const TraceFit& fit : fits) {
      EXPECT_TRUE(fit.found);
      EXPECT_EQ(fit.name, capture.protocol);
      EXPECT_LE(fit.odds, 1e-6);
    }
  }
}

std::vector<VerdictCase> AllCases() {
  std::vector<VerdictCase> cases;
  for (const Capture& capture : captures::AllCaptures()) {
    for (bool autoPick : {false, true}) {
      // EPC Gen2 comes as lines of bits only: the Proxmark3 records no UHF.
      if (std::string(capture.protocol) != "epc-gen2") {
        cases.push_back({&capture, Form::Binary, autoPick});
      }
      cases.push_back({&capture, Form::Lines, autoPick});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Protocols, CaptureVerdicts, ::testing::ValuesIn(AllCases()), CaseName);

// A model named instead of a protocol: every frame carries it, so a frame
// whose CRC does not fit is wrong; the bytes it should end with are given.
TEST(ModelScheme, NamedModelCallsEveryMisfitWrong) {
  const Capture& lf = captures::AllCaptures().back();
  TraceScheme scheme;
  scheme.model = *FindCrcModel("CRC-16/KERMIT");
  TraceSummary summary;
  const Seen seen =
      CheckFrames(captures::ReadFrames(captures::BinaryTrace(lf), true, false), scheme, &summary);
  EXPECT_EQ(seen.verdicts, (std::vector<std::string>{"crc ok CRC-16/KERMIT", "crc ok CRC-16/KERMIT",
                                                     "crc wrong CRC-16/KERMIT (want 2597)"}));
  EXPECT_EQ(summary.directions[0].crcWrong, 1u);
  EXPECT_EQ(summary.directions[1].crcOk, 1u);
}

// A frame of no bytes (a SOF or EOF marker) carries nothing, under every
// protocol.
TEST(EmptyFrame, IsNoneUnderEveryProtocol) {
  for (const TraceProtocol& protocol : TraceProtocols()) {
    ProtocolJudge judge(protocol);
    TraceFrame frame;
    frame.storedParity = true;
    frame.parity = {0};
    FrameVerdict verdict;
    judge.Judge(frame, verdict);
    EXPECT_EQ(verdict.kind, VerdictKind::None) << protocol.name;
  }
}

// A frame nothing explains is unknown, and says whether a CRC was found on
// other frames of its direction.
TEST(UnknownFrame, SaysWhetherItsDirectionHasACrcElsewhere) {
  FrameVerdict verdict;
  verdict.kind = VerdictKind::Unknown;
  EXPECT_EQ(VerdictText(verdict, TraceDirection::Tag), "unknown (no CRC found on tag frames)");
  verdict.elsewhere = "CRC-16/KERMIT";
  EXPECT_EQ(VerdictText(verdict, TraceDirection::Reader),
            "unknown (CRC-16/KERMIT found on other reader frames)");
}

}  // namespace
}  // namespace vantrel

namespace vantrel {
namespace {

// A table pasted from the client: the bytes it marks with '!' are the
// frame's parity errors, its short frames carry nothing, a continued frame
// is checked whole.
constexpr const char* kCrcA = "crc ok CRC-16/ISO-IEC-14443-3-A";

TEST(TableCapture, MarksShortFramesAndContinuationsReachTheVerdicts) {
  const std::string table =
      "      Start |        End | Src | Data (! denotes parity error)  | CRC | Annotation\n"
      "------------+------------+-----+--------------------------------+-----+-----------\n"
      "          0 |        992 | Rdr |26(7)                           |     | REQA\n"
      "       2228 |       4596 | Tag |44  00                          |     |\n"
      "       7040 |       9504 | Rdr |93  20                          |     | ANTICOLL\n"
      "      10676 |      16564 | Tag |88  04  a8  1d  39              |     |\n"
      "      19072 |      29536 | Rdr |93  70  88  04  a8  1d  39  bb  |     | SELECT_UID\n"
      "            |            |     |3b                              |  ok |\n"
      "      30000 |      31000 | Tag |04  da  17                      |  ok |\n"
      "      40000 |      41000 | Rdr |30! 04  26  ee!                 |  ok | READBLOCK(4)\n"
      "      42000 |      43000 | Tag |0a(4)                           |     |\n";
  MemoryInput input(table);
  OpenedTrace opened = OpenTrace(input, TraceFormat::Auto, false);
  ASSERT_EQ(opened.format, TraceFormat::Table);
  std::vector<TraceFrame> frames;
  TraceFrame frame;
  std::string damage;
  for (TraceStep step; (step = opened.reader->Next(frame, damage)) != TraceStep::End;) {
    ASSERT_EQ(step, TraceStep::Frame) << damage;
    frames.push_back(frame);
  }
  TraceScheme scheme;
  scheme.protocol = FindTraceProtocol("14a");
  TraceSummary summary;
  const Seen seen = CheckFrames(frames, scheme, &summary);
  EXPECT_EQ(seen.verdicts, (std::vector<std::string>{"none", "none", "none", "bcc ok",
                                                     "bcc ok; crc ok CRC-16/ISO-IEC-14443-3-A",
                                                     kCrcA, kCrcA, "none"}));
  EXPECT_EQ(seen.parity[6], (std::vector<std::uint32_t>{0, 3}));
  EXPECT_EQ(summary.directions[0].parityErrors, 2u);
  EXPECT_EQ(summary.Total().wrongFrames, 1u);
}

}  // namespace
}  // namespace vantrel

namespace vantrel {
namespace {

class NotesProtocolCapture : public ::testing::TestWithParam<std::string> {};

// Each protocol of the Notes panel: every frame ends with its CRC (over
// bytes, or over bits for the HF tag), computed here bit by bit; a frame
// with one bit of its CRC flipped is wrong, with the CRC it should carry.
TEST_P(NotesProtocolCapture, EveryFrameCarriesItsCrc) {
  const TraceProtocol* protocol = FindTraceProtocol(GetParam());
  ASSERT_NE(protocol, nullptr);
  const CrcModel& model = protocol->model;
  const bool bits = protocol->bits;
  std::vector<TraceFrame> frames;
  std::vector<std::string> want;
  const std::vector<std::vector<std::uint8_t>> data = {
      {0x31, 0x32, 0x33}, {0xA1, 0x4F, 0x00, 0x7E}, {0x01}, {0x31, 0x32, 0x33}};
  for (std::size_t i = 0; i < data.size(); ++i) {
    TraceFrame& frame = frames.emplace_back();
    frame.direction = i % 2 ? TraceDirection::Tag : TraceDirection::Reader;
    std::vector<std::uint8_t> units = data[i];
    if (bits) units = bitserial::BitsOfBytes(CrcModel{}, data[i]);  // most significant first
    const CrcValue crc =
        bits ? bitserial::OfBits(model, units) : bitserial::OfBytes(model, data[i]);
    std::string hex = FormatHex(crc, 4);
    if (bits) {
      std::vector<std::uint8_t> crcBits;
      for (int b = 15; b >= 0; --b) crcBits.push_back((crc >> b) & 1);
      if (model.refout) std::reverse(crcBits.begin(), crcBits.end());
      units.insert(units.end(), crcBits.begin(), crcBits.end());
    } else if (model.refout) {
      units.push_back(static_cast<std::uint8_t>(crc));
      units.push_back(static_cast<std::uint8_t>(crc >> 8));
      hex = hex.substr(2) + hex.substr(0, 2);
    } else {
      units.push_back(static_cast<std::uint8_t>(crc >> 8));
      units.push_back(static_cast<std::uint8_t>(crc));
    }
    const bool damaged = i == data.size() - 1;
    if (damaged) units.back() ^= 1;
    // Pack the units into the frame's bytes.
    if (bits) {
      frame.bytes.assign((units.size() + 7) / 8, 0);
      for (std::size_t k = 0; k < units.size(); ++k) {
        frame.bytes[k / 8] |= static_cast<std::uint8_t>(units[k] << (7 - k % 8));
      }
      frame.lastBits = static_cast<std::uint8_t>(units.size() % 8);
    } else {
      frame.bytes = units;
    }
    const std::string name(model.name);
    want.push_back(damaged ? "crc wrong " + name + " (want " + hex + ")" : "crc ok " + name);
  }
  TraceScheme scheme;
  scheme.protocol = protocol;
  scheme.bitFrames = bits;
  TraceSummary summary;
  EXPECT_EQ(CheckFrames(frames, scheme, &summary).verdicts, want);
  EXPECT_EQ(summary.Total().crcWrong, 1u);
}

INSTANTIATE_TEST_SUITE_P(Notes, NotesProtocolCapture,
                         ::testing::Values("lf-tag", "lf-tag-oskavel", "lf-host-harlink",
                                           "korvex-host", "pellion-host", "hf-tag", "brevane-host",
                                           "iso15693-tag"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace vantrel
