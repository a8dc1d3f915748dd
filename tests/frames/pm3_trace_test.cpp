// The Proxmark3 binary trace: records read back as written (direction,
// timestamp, data, parity bytes, records of length 0), parity bits where
// the layout puts them, and a record that runs past the end reported with
// its byte offset; read the same however the input is split.
#include <gtest/gtest.h>

#include "engine/frames/byte_input.h"
#include "engine/frames/frame_verdict.h"
#include "engine/frames/pm3_trace.h"
#include "support/split_input.h"
#include "support/trace_writer.h"

namespace vantrel {
namespace {

using tracewriter::Hex;
using tracewriter::Record;

struct Read {
  std::vector<TraceFrame> frames;
  std::vector<std::string> damage;
};

Read ReadAll(ByteInput& input) {
  Pm3TraceReader reader(input);
  Read read;
  TraceFrame frame;
  std::string damage;
  for (;;) {
    const TraceStep step = reader.Next(frame, damage);
    if (step == TraceStep::End) break;
    if (step == TraceStep::Damaged) {
      read.damage.push_back(damage);
    } else {
      read.frames.push_back(frame);
    }
  }
  return read;
}

const std::vector<Record>& SampleRecords() {
  static const std::vector<Record> records = {
      {.timestamp = 0, .data = Hex("26"), .duration = 992},
      {.fromTag = true, .timestamp = 2228, .data = Hex("44 00")},
      {.timestamp = 7040},  // length 0: still one parity byte
      {.fromTag = true, .timestamp = 0xFFFFFFFF, .data = Hex("00 00 00 00 00 00 00 00 00")},  // 2
      {.timestamp = 12, .data = Hex("00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF 01")},   // 3
  };
  return records;
}

TEST(Pm3Trace, RecordsReadBackAsWritten) {
  for (std::size_t step : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 20}) {
    const std::string trace = tracewriter::WriteTrace(SampleRecords());
    testing::SplitInput input(trace, step);
    const Read read = ReadAll(input);
    EXPECT_TRUE(read.damage.empty());
    ASSERT_EQ(read.frames.size(), SampleRecords().size()) << "step " << step;
    for (std::size_t i = 0; i < read.frames.size(); ++i) {
      const Record& record = SampleRecords()[i];
      const TraceFrame& frame = read.frames[i];
      EXPECT_EQ(frame.direction, record.fromTag ? TraceDirection::Tag : TraceDirection::Reader);
      EXPECT_EQ(frame.timestamp, record.timestamp);
      EXPECT_EQ(frame.bytes, record.data);
      EXPECT_TRUE(frame.storedParity);
      EXPECT_EQ(frame.parity.size(), Pm3ParityBytes(record.data.size()));
      EXPECT_EQ(frame.parity, tracewriter::ParityBytes(record.data, {}));
    }
  }
}

TEST(Pm3Trace, ParityBytesFollowTheCIntegerDivision) {
  EXPECT_EQ(Pm3ParityBytes(0), 1u);
  EXPECT_EQ(Pm3ParityBytes(1), 1u);
  EXPECT_EQ(Pm3ParityBytes(8), 1u);
  EXPECT_EQ(Pm3ParityBytes(9), 2u);
  EXPECT_EQ(Pm3ParityBytes(16), 2u);
  EXPECT_EQ(Pm3ParityBytes(17), 3u);
}

// The bit after data byte 8i+j is bit 7-j of parity byte i: nine bytes of
// 00 carry parity bits 1, stored as FF 80; a flipped bit of byte 8 is the
// top bit of the second parity byte.
TEST(Pm3Trace, ParityBitOfByte8iPlusJIsBit7MinusJOfByteI) {
  const std::vector<std::uint8_t> data(9, 0x00);
  EXPECT_EQ(tracewriter::ParityBytes(data, {}), Hex("FF 80"));
  const std::vector<std::uint32_t> bad = {8};
  EXPECT_EQ(tracewriter::ParityBytes(data, bad), Hex("FF 00"));
  const std::vector<std::uint32_t> third = {2};
  EXPECT_EQ(tracewriter::ParityBytes(data, third), Hex("DF 80"));

  TraceFrame frame;
  frame.bytes = data;
  frame.parity = Hex("DF 00");
  frame.storedParity = true;
  ProtocolJudge judge(*FindTraceProtocol("iso14443a"));
  FrameVerdict verdict;
  judge.Judge(frame, verdict);
  EXPECT_EQ(verdict.parityErrors, (std::vector<std::uint32_t>{2, 8}));
}

struct DamageCase {
  const char* name;
  std::size_t cut;  // bytes cut from the end of the sample trace
  std::size_t frames;
  const char* damage;
};

class Pm3Damage : public ::testing::TestWithParam<DamageCase> {};

// The sample's last record (17 data bytes) starts at byte offset 49 and
// takes 8 + 17 + 3 = 28 bytes.
TEST_P(Pm3Damage, ARecordPastTheEndEndsTheTraceNamingItsOffset) {
  std::string trace = tracewriter::WriteTrace(SampleRecords());
  ASSERT_EQ(trace.size(), 77u);
  trace.resize(trace.size() - GetParam().cut);
  MemoryInput input(trace);
  const Read read = ReadAll(input);
  EXPECT_EQ(read.frames.size(), GetParam().frames);
  ASSERT_EQ(read.damage.size(), 1u);
  EXPECT_EQ(read.damage[0], GetParam().damage);
}

INSTANTIATE_TEST_SUITE_P(
    Cut, Pm3Damage,
    ::testing::Values(
        DamageCase{"LastParityByte", 1, 4,
                   "record at byte offset 49 runs past the end of the trace: it needs 28 bytes, "
                   "27 are left"},
        DamageCase{"InTheData", 10, 4,
                   "record at byte offset 49 runs past the end of the trace: it needs 28 bytes, "
                   "18 are left"},
        DamageCase{"InTheHeader", 25, 4,
                   "record at byte offset 49 runs past the end of the trace: 3 of its 8 header "
                   "bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

// A length field near its largest value with nothing behind it.
TEST(Pm3Trace, AHugeLengthWithNothingBehindIsDamageNotARead) {
  std::string trace = tracewriter::WriteTrace(SampleRecords());
  const std::size_t at = trace.size();
  trace += std::string("\x01\x00\x00\x00\x00\x00\xFF\xFF", 8);
  MemoryInput input(trace);
  const Read read = ReadAll(input);
  EXPECT_EQ(read.frames.size(), 5u);
  ASSERT_EQ(read.damage.size(), 1u);
  EXPECT_EQ(read.damage[0], "record at byte offset " + std::to_string(at) +
                                " runs past the end of the trace: it needs 36871 bytes, 8 are "
                                "left");
}

TEST(Pm3Trace, AnEmptyTraceHasNoFrames) {
  MemoryInput input(std::string_view{});
  const Read read = ReadAll(input);
  EXPECT_TRUE(read.frames.empty());
  EXPECT_TRUE(read.damage.empty());
}

}  // namespace
}  // namespace vantrel
