// The text forms of a capture: the Proxmark3 client's table as users paste
// it (header in either client's words, rules and banners passed over,
// continuation rows, '!' parity marks, short frames, colour codes), plain
// lines with each way of giving the direction, lines of bits, and the
// format told apart by content.
#include <gtest/gtest.h>

#include "engine/frames/byte_input.h"
#include "engine/frames/text_traces.h"
#include "engine/frames/trace_open.h"
#include "support/trace_writer.h"

namespace vantrel {
namespace {

using tracewriter::Hex;

// Frames and damage messages go into separate lists, so the tests can check the order within each
// list but not where a message fell between two frames.
struct Got {
  std::vector<TraceFrame> frames;
  std::vector<std::string> damage;
};

// Calls Next until it reports End. Damage is recorded and the loop goes on, which lets the tests
// see whether a reader recovers after a bad line. One frame and one damage string are handed to
// each call, so results are copied into the lists before the next step can overwrite them.
Got ReadAll(TraceReader& reader) {
  Got got;
  TraceFrame frame;
  std::string damage;
  for (;;) {
    const TraceStep step = reader.Next(frame, damage);
    if (step == TraceStep::End) return got;
    if (step == TraceStep::Damaged) {
      got.damage.push_back(damage);
    } else {
      got.frames.push_back(frame);
    }
  }
}

// Goes through OpenTrace, so the format argument takes part in the test, unlike the plain-line
// tests that build their reader directly. The input is declared before the opened reader and so
// outlives it, and reading is finished before either is destroyed.
Got ReadText(std::string_view text, TraceFormat format, bool bits = false) {
  MemoryInput input(text);
  OpenedTrace opened = OpenTrace(input, format, bits);
  return ReadAll(*opened.reader);
}

// A table as the newer client prints it, with its banner lines.
constexpr std::string_view kNewTable =
    "[=] downloading tracelog data from device\n"
    "[+] Recorded activity (trace len = 163 bytes)\n"
    "[=] start = start of start frame end = end of frame. src = source of transfer\n"
    "\n"
    "      Start |        End | Src | Data (! denotes parity error)                         "
    "| CRC | Annotation\n"
    "------------+------------+-----+------------------------------------------------------"
    "+-----+--------------------\n"
    "          0 |        992 | Rdr |52(7)                                                 "
    "|     | WUPA\n"
    "       2228 |       4596 | Tag |44  00                                                "
    "|     | \n"
    "       7040 |       9504 | Rdr |93  20                                                "
    "|     | ANTICOLL\n"
    "      10676 |      16564 | Tag |88  04  a8  1d  39                                    "
    "|     | \n"
    "      19072 |      29536 | Rdr |93  70  88  04  a8  1d  39  bb  3b                    "
    "|  ok | SELECT_UID\n"
    "      40000 |      60000 | Tag |00  11  22  33  44  55  66  77  88  99  aa  bb  cc  dd  "
    "|     | \n"
    "            |            |     |ee  ff  cc  69                                        "
    "|  ok | \n"
    "      70000 |      71000 | Rdr |30! 04  26  ee!                                       "
    "|  ok | READBLOCK(4)\n"
    "      72000 |      72500 | Tag |0a(4)                                                 "
    "|     | ACK\n";

// The same rows as an older client prints them ("Annot"), pasted from a
// terminal with colour codes and Windows line ends, CRC bytes in brackets.
constexpr std::string_view kOldTable =
    "     Start |       End | Src | Data (! denotes parity error)   | CRC | Annot\r\n"
    "-----------|-----------|-----|---------------------------------|-----|------\r\n"
    "          0|        992| Rdr | \x1b[33m52(7)\x1b[0m             |     | WUPA\r\n"
    "      19072|      29536| Rdr | 93  70  88  04  a8  1d  39 [bb  3b] | \x1b[32m ok \x1b[0m| "
    "SELECT_UID\r\n";

// The table has nine data rows but eight frames, because the row with empty time and source cells
// continues the one above it. Banner, header and rule lines must give neither a frame nor damage,
// even though the header has the same column bars as the data rows.
TEST(Pm3Table, ReadsRowsContinuationsMarksAndShortFrames) {
  const Got got = ReadText(kNewTable, TraceFormat::Table);
  EXPECT_TRUE(got.damage.empty());
  // This must stop the test on a mismatch, since the loop below indexes the eight expected entries
  // by frame number.
  ASSERT_EQ(got.frames.size(), 8u);
  struct Want {
    TraceDirection direction;
    std::uint64_t start;
    const char* bytes;
    // Number of bits used in the last byte, or 0 when the frame ends on a whole byte: 52(7) gives
    // 7 and 44 00 gives 0.
    std::uint8_t lastBits;
    // Zero-based indexes of the bytes followed by '!': in "30! 04 26 ee!" these are 0 and 3, and
    // the marks themselves leave the byte values unchanged.
    std::vector<std::uint32_t> marked;
  };
  // The frame at 40000 joins the 14 bytes of its first row to the 4 of the continuation row, 18 in
  // all, and keeps the first row's start time and direction.
  const Want want[] = {
      {TraceDirection::Reader, 0, "52", 7, {}},
      {TraceDirection::Tag, 2228, "44 00", 0, {}},
      {TraceDirection::Reader, 7040, "93 20", 0, {}},
      {TraceDirection::Tag, 10676, "88 04 A8 1D 39", 0, {}},
      {TraceDirection::Reader, 19072, "93 70 88 04 A8 1D 39 BB 3B", 0, {}},
      {TraceDirection::Tag, 40000, "00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF CC 69", 0, {}},
      {TraceDirection::Reader, 70000, "30 04 26 EE", 0, {0, 3}},
      {TraceDirection::Tag, 72000, "0A", 4, {}},
  };
  for (std::size_t i = 0; i < got.frames.size(); ++i) {
    const TraceFrame& frame = got.frames[i];
    EXPECT_EQ(frame.direction, want[i].direction) << i;
    EXPECT_EQ(frame.timestamp, want[i].start) << i;
    EXPECT_EQ(frame.bytes, Hex(want[i].bytes)) << i;
    EXPECT_EQ(frame.lastBits, want[i].lastBits) << i;
    EXPECT_EQ(frame.markedParity, want[i].marked) << i;
    // A table only marks bytes with '!'; it has no parity bytes to keep, so the frame must not
    // claim stored ones as a frame from a binary trace does.
    EXPECT_FALSE(frame.storedParity);
  }
}

// Auto is used here, so the format must also be recognised through the colour codes and line ends
// before a row can be read.
TEST(Pm3Table, ReadsTheOlderClientsHeaderColoursAndLineEnds) {
  const Got got = ReadText(kOldTable, TraceFormat::Auto);
  EXPECT_TRUE(got.damage.empty());
  ASSERT_EQ(got.frames.size(), 2u);
  EXPECT_EQ(got.frames[0].bytes, Hex("52"));
  EXPECT_EQ(got.frames[0].lastBits, 7);
  // The bytes in square brackets belong to the frame: bb 3b must come out as its last two bytes,
  // with the brackets dropped.
  EXPECT_EQ(got.frames[1].bytes, Hex("93 70 88 04 A8 1D 39 BB 3B"));
}

// These rows come without a header, which a forced Table format must accept.
TEST(Pm3Table, ARowThatHoldsNoFrameIsDamageAndTheRestStillComes) {
  const Got got = ReadText(
      "  1 |  2 | Rdr |93  20 |  |\n"
      "  3 |  4 | Tag |88  0x  a8 |  |\n"
      "  5 |  6 | Rdr |26(7) |  |\n",
      TraceFormat::Table);
  ASSERT_EQ(got.frames.size(), 2u);
  EXPECT_EQ(got.frames[0].bytes, Hex("93 20"));
  EXPECT_EQ(got.frames[1].bytes, Hex("26"));
  ASSERT_EQ(got.damage.size(), 1u);
  // Lines count from 1 over the input, while positions count from 1 within the data cell: in "88
  // 0x" the two spaces take positions 3 and 4, the 0 is 5 and the x is 6.
  EXPECT_EQ(got.damage[0], "line 2: character 'x' at position 6 is not a hexadecimal digit");
}

struct LineCase {
  const char* line;
  TraceDirection direction;
  const char* bytes;
  std::uint8_t lastBits;
};

class PlainLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(PlainLine, GivesItsDirectionAndBytes) {
  MemoryInput input(std::string_view(GetParam().line));
  // The second argument selects bit strings; false means the digits are hexadecimal bytes.
  PlainLinesReader reader(input, false);
  const Got got = ReadAll(reader);
  EXPECT_TRUE(got.damage.empty());
  // Exactly one frame also covers the case with a comment line and a blank line in front, which
  // must be passed over without damage.
  ASSERT_EQ(got.frames.size(), 1u);
  EXPECT_EQ(got.frames[0].direction, GetParam().direction);
  EXPECT_EQ(got.frames[0].bytes, Hex(GetParam().bytes));
  EXPECT_EQ(got.frames[0].lastBits, GetParam().lastBits);
  EXPECT_FALSE(got.frames[0].timestamp);
}

// A line with no direction mark counts as the reader's. A colon can end the mark or separate
// bytes, as "T: 88:04" shows, and digits may run together, so 9320 equals 93 20.
INSTANTIATE_TEST_SUITE_P(
    Directions, PlainLine,
    ::testing::Values(LineCase{"R: 93 20", TraceDirection::Reader, "93 20", 0},
                      LineCase{"T: 44 00\n", TraceDirection::Tag, "44 00", 0},
                      LineCase{"Rdr 9320", TraceDirection::Reader, "93 20", 0},
                      LineCase{"Tag: 88 04 a8 1d 39", TraceDirection::Tag, "88 04 A8 1D 39", 0},
                      LineCase{"> 26(7)", TraceDirection::Reader, "26", 7},
                      LineCase{"<\t0A(4)\r\n", TraceDirection::Tag, "0A", 4},
                      LineCase{"  50 00 57 CD  ", TraceDirection::Reader, "50 00 57 CD", 0},
                      LineCase{"# a comment\n\nt:3004", TraceDirection::Tag, "30 04", 0},
                      LineCase{"R: 0x93, 0x20", TraceDirection::Reader, "93 20", 0},
                      LineCase{"T: 88:04:a8:1d:39", TraceDirection::Tag, "88 04 A8 1D 39", 0},
                      LineCase{"> 30! 04 26 EE", TraceDirection::Reader, "30 04 26 EE", 0}));

// Spaces do not count as bits. The first line has 22 bits: 80, 02, then 011101, which is padded
// with zeros on the right to 01110100, or 74, with 6 bits used. The count is then 2 * 8 + 6 = 22.
TEST(PlainLines, ReadBitsPackedMostSignificantFirst) {
  MemoryInput input(std::string_view("R: 1000 0000 0000 0010 011101\nT: 1010101111001101\n"));
  PlainLinesReader reader(input, true);
  const Got got = ReadAll(reader);
  ASSERT_EQ(got.frames.size(), 2u);
  EXPECT_EQ(got.frames[0].bytes, Hex("80 02 74"));
  EXPECT_EQ(got.frames[0].lastBits, 6);
  EXPECT_EQ(FrameBitCount(got.frames[0], false), 22u);
  EXPECT_EQ(got.frames[1].bytes, Hex("AB CD"));
  EXPECT_EQ(FrameBitCount(got.frames[1], false), 16u);
}

struct BadLineCase {
  const char* text;
  bool bits;
  const char* damage;
};

class BadPlainLine : public ::testing::TestWithParam<BadLineCase> {};

TEST_P(BadPlainLine, IsDamageNamingItsLine) {
  MemoryInput input(std::string_view(GetParam().text));
  PlainLinesReader reader(input, GetParam().bits);
  const Got got = ReadAll(reader);
  // Each text pairs one good line with one bad one, in either order, so a bad line must neither
  // end the reading nor spoil its neighbour.
  EXPECT_EQ(got.frames.size(), 1u);
  ASSERT_EQ(got.damage.size(), 1u);
  EXPECT_EQ(got.damage[0], GetParam().damage);
}

// Positions start after the direction mark, so the G of "T: 9G" is at 2. The line number is that
// of the bad line, whether it comes first or second.
INSTANTIATE_TEST_SUITE_P(
    Damage, BadPlainLine,
    ::testing::Values(
        BadLineCase{"R: 93 20\nT: 9G\n", false,
                    "line 2: character 'G' at position 2 is not a hexadecimal digit"},
        BadLineCase{"R: 932\nT: 44 00\n", false,
                    "line 1: odd number of hexadecimal digits (3): a frame holds whole bytes"},
        BadLineCase{"R: 26(9)\nT: 44 00\n", false,
                    "line 1: the bit count in parentheses is not 1 to 8"},
        BadLineCase{"R: 0101\nT: 012\n", true,
                    "line 2: character '2' at position 3 is not a bit (0 or 1)"}));

struct SniffCase {
  // Becomes part of the test's name, so it must be unique in the list and use only characters
  // GoogleTest accepts there.
  const char* name;
  std::string head;
  TraceFormat format;
};

class Sniff : public ::testing::TestWithParam<SniffCase> {};

TEST_P(Sniff, TellsTheFormatByContent) {
  EXPECT_EQ(SniffTraceFormat(GetParam().head), GetParam().format);
}

// Bit strings are recognised as Lines too; whether digits are bits or hex is a separate argument
// to the reader. Empty input also falls to Lines.
INSTANTIATE_TEST_SUITE_P(
    Formats, Sniff,
    ::testing::Values(SniffCase{"Binary",
                                tracewriter::WriteTrace(std::vector<tracewriter::Record>{
                                    {.data = Hex("26")}}),
                                TraceFormat::Proxmark3},
                      SniffCase{"NewTable", std::string(kNewTable), TraceFormat::Table},
                      SniffCase{"OldTableWithColours", std::string(kOldTable), TraceFormat::Table},
                      SniffCase{"Lines", "R: 93 20\nT: 88 04 A8 1D 39\n", TraceFormat::Lines},
                      SniffCase{"Bits", "1000000000000010011101\n", TraceFormat::Lines},
                      SniffCase{"Empty", "", TraceFormat::Lines}),
    [](const auto& info) { return std::string(info.param.name); });

// Names match regardless of case, as PM3 shows, and an unknown name gives no value instead of
// falling back to Auto.
TEST(TraceFormat, NamesAndTheForcedFormatWins) {
  EXPECT_EQ(TraceFormatNamed("PM3"), TraceFormat::Proxmark3);
  EXPECT_EQ(TraceFormatNamed("table"), TraceFormat::Table);
  EXPECT_EQ(TraceFormatNamed("plain"), TraceFormat::Lines);
  EXPECT_EQ(TraceFormatNamed("xml"), std::nullopt);
  // A table read as plain lines is damage on every row, not frames.
  const Got got = ReadText("  0 | 992 | Rdr |52(7) |  | WUPA\n", TraceFormat::Lines);
  EXPECT_TRUE(got.frames.empty());
  EXPECT_EQ(got.damage.size(), 1u);
}

}  // namespace
}  // namespace vantrel
