// vantrel-crc trace run as a process: the worked example of the help, man
// page and README (an ISO 14443-A capture with one damaged frame, then
// identify --trace on it), --bad-only, binary traces on standard input with
// a damaged record, the pinned JSON keys and the summary, the exit
// statuses, and --trace on check, identify and search.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "json_lines.h"
#include "support/golden_case.h"
#include "support/process.h"
#include "support/trace_writer.h"
#include "tool_process.h"

namespace vantrel::cli::testing {
namespace {

using ::vantrel::testing::GoldenCase;

// The worked example: anticollision, SELECT, two reads and HLTA; the first
// read's answer arrives with a damaged CRC.
const std::string kCapture =
    "R: 93 20\n"
    "T: 88 04 A8 1D 39\n"
    "R: 93 70 88 04 A8 1D 39 BB 3B\n"
    "T: 04 DA 17\n"
    "R: 30 04 26 EE\n"
    "T: 00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF CC 96\n"
    "R: 30 05 AF FF\n"
    "R: 50 00 57 CD\n";

// The counts follow from kCapture. Frames 3, 4, 5, 7 and 8 have a right CRC and frame 6 a wrong
// one; frames 2 and 3 have a right BCC; frame 1 has no check. Four reader frames (3, 5, 7, 8) and
// two tag frames (2, 4) are thus explained, six in all. The odds for six frames are 256 to the
// sixth power, or 2 to the 48th, about 281 trillion. Any change to the capture must be carried
// through these lines.
const std::string kSummary =
    "Frames: 8 (reader 5, tag 3)\n"
    "Checks: crc ok 5, crc wrong 1, bcc ok 2, bcc wrong 0\n"
    "No check: none 1, encrypted 0, unknown 0\n"
    "Parity errors: 0\n"
    "Damaged records: 0\n"
    "Reader frames: iso14443a (ISO 14443-A), 4 of 5 frames explained\n"
    "Tag frames: iso14443a (ISO 14443-A), 2 of 3 frames explained\n"
    "Both directions: 6 frames explained  Chance: 1 in 256 for one frame; these 6 frames: about 1 "
    "in 280 trillion; 118 parameter sets tried: chance alone gives a fit about 1 in 340 billion.\n"
    "Wrong: 1 frame\n";

// Frame 6 ends in CC96 where CC69 is right, so the last two digits are swapped. The dash stands in
// the time column, because text lines carry no timestamp. The line is kept apart from the other
// frames so that the full listing and the --bad-only run expect the very same text.
const std::string kWrongLine =
    "     6  tag              -  00112233445566778899AABBCCDDEEFFCC96  crc wrong "
    "CRC-16/ISO-IEC-14443-3-A (want CC69)\n";

// A binary trace of three records, the last cut short by one byte.
std::string CutBinaryTrace() {
  using tracewriter::Hex;
  // A record without fromTag comes out as a reader frame, and badParity lists byte positions
  // counted from 0, so {1} marks the second byte, 04.
  const std::vector<tracewriter::Record> records = {
      {.timestamp = 0, .data = Hex("26")},
      {.fromTag = true, .timestamp = 2228, .data = Hex("44 00")},
      {.timestamp = 7040, .data = Hex("30 04 26 EE"), .badParity = {1}},
  };
  std::string trace = tracewriter::WriteTrace(records);
  // The first two records fill 21 bytes and the third needs 13, so taking one byte away leaves 12,
  // the numbers the expected message gives. The cut record counts as damaged and not as a frame,
  // which is why its parity error is missing from that summary as well.
  trace.pop_back();
  return trace;
}

// A type of its own gives these rows their own suite name; the running and comparing come from the
// shared golden-case support.
class TraceRuns : public ::vantrel::testing::GoldenRuns {};

// One row is one run of the built tool, with the status, output and messages it should give.
TEST_P(TraceRuns, GiveTheirVerdictsAndStatus) {
  ::vantrel::testing::ExpectGolden(VANTREL_CRC_BINARY, GetParam());
}

// A row holds its name, arguments, standard input, status, output and messages; nullptr as the
// last gives no message text to compare with. Status 0 means nothing wrong, 1 a wrong check,
// parity error, damaged input or a file that cannot be opened, and 2 a usage error. A parity error
// makes a frame wrong even when its CRC is right, so --bad-only still prints it. In the Gen2 row
// the last five bits are the CRC: 11101 is 1D and right, while 11100 is 1C and wrong. Length 4
// picks reader frames 5, 7 and 8 of kCapture, length 18 its one damaged tag frame.
INSTANTIATE_TEST_SUITE_P(
    Rows, TraceRuns,
    ::testing::Values(
        GoldenCase{"WorkedExample",
                   {"trace"},
                   kCapture,
                   1,
                   "     1  reader           -  9320  none\n"
                   "     2  tag              -  8804A81D39  bcc ok\n"
                   "     3  reader           -  93708804A81D39BB3B  bcc ok; crc ok "
                   "CRC-16/ISO-IEC-14443-3-A\n"
                   "     4  tag              -  04DA17  crc ok CRC-16/ISO-IEC-14443-3-A\n"
                   "     5  reader           -  300426EE  crc ok CRC-16/ISO-IEC-14443-3-A\n" +
                       kWrongLine +
                       "     7  reader           -  3005AFFF  crc ok CRC-16/ISO-IEC-14443-3-A\n"
                       "     8  reader           -  500057CD  crc ok CRC-16/ISO-IEC-14443-3-A\n" +
                       kSummary,
                   ""},
        GoldenCase{"BadOnly", {"trace", "--bad-only", "-"}, kCapture, 1, kWrongLine + kSummary, ""},
        // Each direction fits something else, so each line gives its own odds.
        GoldenCase{
            "EachDirectionItsOwnFitAndOdds",
            {"trace", "--bad-only"},
            "R: 01029242CCB6\nT: 0102FF4FA2\nR: 030405060754EA15C0\nT: 0304050607FFCE64\n"
            "R: 08090A0B0C0D8B7D6DE1\nT: 08090A0B0C0DFF9E33\n",
            0,
            "Frames: 6 (reader 3, tag 3)\n"
            "Checks: crc ok 6, crc wrong 0, bcc ok 0, bcc wrong 0\n"
            "No check: none 0, encrypted 0, unknown 0\n"
            "Parity errors: 0\n"
            "Damaged records: 0\n"
            "Reader frames: CRC-32/ISO-HDLC, 3 of 3 frames explained  Chance: about 1 in 4.3 "
            "billion for one frame; these 3 frames: about 1 in 10^28; 118 parameter sets "
            "tried: chance alone gives a fit about 1 in 10^26.\n"
            "Tag frames: felica (FeliCa), 3 of 3 frames explained  Chance: 1 in 65 536 for one "
            "frame; these 3 frames: about 1 in 280 trillion; 118 parameter sets tried: chance "
            "alone gives a fit about 1 in 120 billion.\n"
            "All checks right.\n",
            ""},
        GoldenCase{"AllRightIsStatus0",
                   {"trace", "--protocol", "LF-TAG", "--bad-only"},
                   "> 10 20 30 25 97\n< AB CD BE 56\n",
                   0,
                   "Frames: 2 (reader 1, tag 1)\n"
                   "Checks: crc ok 2, crc wrong 0, bcc ok 0, bcc wrong 0\n"
                   "No check: none 0, encrypted 0, unknown 0\n"
                   "Parity errors: 0\n"
                   "Damaged records: 0\n"
                   "Reader frames: lf-tag (named), 1 of 1 frames explained\n"
                   "Tag frames: lf-tag (named), 1 of 1 frames explained\n"
                   "All checks right.\n",
                   ""},
        GoldenCase{"BinaryTraceWithADamagedRecordAndAParityError",
                   {"trace", "--protocol", "14a"},
                   CutBinaryTrace(),
                   1,
                   "     1  reader           0  26  none\n"
                   "     2  tag           2228  4400  none\n"
                   "Frames: 2 (reader 1, tag 1)\n"
                   "Checks: crc ok 0, crc wrong 0, bcc ok 0, bcc wrong 0\n"
                   "No check: none 2, encrypted 0, unknown 0\n"
                   "Parity errors: 0\n"
                   "Damaged records: 1\n"
                   "Reader frames: iso14443a (ISO 14443-A, named), 0 of 1 frames explained\n"
                   "Tag frames: iso14443a (ISO 14443-A, named), 0 of 1 frames explained\n"
                   "Wrong: damaged records\n",
                   "vantrel-crc: trace: standard input: record at byte offset 21 runs past the "
                   "end of the trace: it needs 13 bytes, 12 are left\n"},
        GoldenCase{
            "ParityErrorOfABinaryRecord",
            {"trace", "--protocol", "14a", "--bad-only"},
            tracewriter::WriteTrace(std::vector<tracewriter::Record>{
                {.timestamp = 7040, .data = tracewriter::Hex("30 04 26 EE"), .badParity = {1}}}),
            1,
            "     1  reader        7040  300426EE  crc ok CRC-16/ISO-IEC-14443-3-A; parity "
            "wrong at byte 1\n"
            "Frames: 1 (reader 1, tag 0)\n"
            "Checks: crc ok 1, crc wrong 0, bcc ok 0, bcc wrong 0\n"
            "No check: none 0, encrypted 0, unknown 0\n"
            "Parity errors: 1\n"
            "Damaged records: 0\n"
            "Reader frames: iso14443a (ISO 14443-A, named), 1 of 1 frames explained\n"
            "Tag frames: iso14443a (ISO 14443-A, named), 0 of 0 frames explained\n"
            "Wrong: 1 frame\n",
            ""},
        GoldenCase{"BitsOfAnEpcGen2Capture",
                   {"trace", "--bits", "--protocol", "gen2"},
                   "R: 1000000000000010011101\n"
                   "T: 1010101111001101\n"
                   "R: 1000000000000010011100\n",
                   1,
                   "     1  reader           -  1000000000000010011101  crc ok CRC-5/EPC-C1G2\n"
                   "     2  tag              -  1010101111001101  none\n"
                   "     3  reader           -  1000000000000010011100  crc wrong CRC-5/EPC-C1G2 "
                   "(want 1D)\n"
                   "Frames: 3 (reader 2, tag 1)\n"
                   "Checks: crc ok 1, crc wrong 1, bcc ok 0, bcc wrong 0\n"
                   "No check: none 1, encrypted 0, unknown 0\n"
                   "Parity errors: 0\n"
                   "Damaged records: 0\n"
                   "Reader frames: epc-gen2 (EPC Gen2, named), 1 of 2 frames explained\n"
                   "Tag frames: epc-gen2 (EPC Gen2, named), 0 of 1 frames explained\n"
                   "Wrong: 1 frame\n",
                   ""},
        GoldenCase{"TablePastedFromTheClient",
                   {"trace", "--protocol", "14a", "--bad-only"},
                   "      Start |        End | Src | Data (! denotes parity error)  | CRC | "
                   "Annotation\n"
                   "------------+------------+-----+--------------------------------+-----+----\n"
                   "          0 |        992 | Rdr |26(7)                           |     | REQA\n"
                   "       2228 |       4596 | Tag |44  00                          |     |\n"
                   "      40000 |      41000 | Rdr |30! 04  26  ee                  |  ok | "
                   "READBLOCK(4)\n",
                   1,
                   "     3  reader       40000  300426EE  crc ok CRC-16/ISO-IEC-14443-3-A; parity "
                   "wrong at byte 0\n"
                   "Frames: 3 (reader 2, tag 1)\n"
                   "Checks: crc ok 1, crc wrong 0, bcc ok 0, bcc wrong 0\n"
                   "No check: none 2, encrypted 0, unknown 0\n"
                   "Parity errors: 1\n"
                   "Damaged records: 0\n"
                   "Reader frames: iso14443a (ISO 14443-A, named), 1 of 2 frames explained\n"
                   "Tag frames: iso14443a (ISO 14443-A, named), 0 of 1 frames explained\n"
                   "Wrong: 1 frame\n",
                   ""},
        GoldenCase{"UnknownProtocol",
                   {"trace", "--protocol", "14c"},
                   "",
                   2,
                   "",
                   "vantrel-crc: protocol \"14c\" is not known; 'vantrel-crc protocols' lists "
                   "them\n"
                   "Usage: vantrel-crc trace [--protocol NAME|auto] [--format NAME] [--json] "
                   "[--bad-only]\n"
                   "                         [--bits] [FILE ...]\n"
                   "Try 'vantrel-crc trace --help' for more information.\n"},
        GoldenCase{"UnknownFormat",
                   {"trace", "--format", "xml"},
                   "",
                   2,
                   "",
                   "vantrel-crc: format \"xml\" is not auto, proxmark3, table or lines\n"
                   "Usage: vantrel-crc trace [--protocol NAME|auto] [--format NAME] [--json] "
                   "[--bad-only]\n"
                   "                         [--bits] [FILE ...]\n"
                   "Try 'vantrel-crc trace --help' for more information.\n"},
        GoldenCase{"MissingFile",
                   {"trace", "/nonexistent/capture.trace"},
                   "",
                   1,
                   "",
                   "vantrel-crc: trace: cannot open /nonexistent/capture.trace: No such file or "
                   "directory\n"},
        GoldenCase{
            "IdentifyOnTheReadersFramesOfTheCapture",
            {"identify", "--trace", "-", "--direction", "reader", "--length", "4"},
            kCapture,
            0,
            "Frames: 3\n"
            "  fits     CRC-16/ISO-IEC-14443-3-A  --width 16 --poly 1021 --init C6C6 --refin "
            "--refout --xorout 0000\n"
            "Identified: one setting fits every frame.\n"
            "Chance: 1 in 65 536 for one frame; these 3 frames: about 1 in 280 tril"
            "lion; 112 parameter sets tried: chance alone gives a fit about 1 in 700 000.\n",
            ""},
        GoldenCase{
            "CheckTheTagsFrames",
            {"check", "--model", "CRC-A", "--trace", "-", "--direction", "tag", "--length", "18"},
            kCapture,
            1,
            "wrong  00112233445566778899AABBCCDDEEFF CC96  expected CC69\n",
            ""},
        GoldenCase{
            "DamageInTheCaptureIsAWarningAndStatus1",
            {"identify", "--trace", "-", "--direction", "reader"},
            "R: 30 04 26 EE\nR: 30 0G\nR: 30 05 AF FF\n",
            1,
            "Frames: 2\n"
            "  fits     CRC-16/ISO-IEC-14443-3-A  --width 16 --poly 1021 --init C6C6 --refin "
            "--refout --xorout 0000\n"
            "Identified: one setting fits every frame.\n"
            "Chance: 1 in 65 536 for one frame; these 2 frames: about 1 in 4.3 bill"
            "ion; 112 parameter sets tried: chance alone gives a fit about 1 in 2700.\n",
            "vantrel-crc: identify: standard input: line 2: character 'G' at position 4 "
            "is not a hexadecimal digit\n"},
        GoldenCase{"DirectionNeedsTrace",
                   {"check", "--model", "CRC-A", "--direction", "tag", "300426EE"},
                   "",
                   2,
                   "",
                   nullptr},
        GoldenCase{
            "FramesBesideTrace", {"identify", "--trace", "-", "300426EE"}, "", 2, "", nullptr},
        GoldenCase{"FileBesideTrace",
                   {"check", "--model", "CRC-A", "--trace", "-", "--text", "abc"},
                   "",
                   2,
                   "",
                   nullptr},
        GoldenCase{"DirectionIsReaderOrTag",
                   {"identify", "--trace", "-", "--direction", "card"},
                   "",
                   2,
                   "",
                   nullptr}),
    ::vantrel::testing::GoldenCaseName);

// The keys that --json pins for each frame, then one summary object; the
// status agrees with the summary.
TEST(TraceJson, PinsTheFrameKeysAndEndsWithTheSummary) {
  // The same capture as the WorkedExample row, so both output forms are held to the same verdicts.
  const ToolRun run = RunTool({"trace", "--json"}, kCapture);
  // Frame 6 is wrong, and that alone makes the status 1; the JSON form does not change it.
  EXPECT_EQ(run.status, 1);
  const std::vector<nlohmann::json> lines = JsonLines(run.out);
  // Eight frames and the summary. Asserted, because the lines are indexed below without a further
  // check.
  ASSERT_EQ(lines.size(), 9u);
  for (std::size_t i = 0; i < 8; ++i) {
    const nlohmann::json& frame = lines[i];
    // The index counts from 1, as the first column of the plain listing does.
    EXPECT_EQ(frame["index"], i + 1);
    EXPECT_TRUE(frame["direction"] == "reader" || frame["direction"] == "tag");
    // Lines of text carry no time, so the key is there with null, where the plain listing prints a
    // dash.
    EXPECT_TRUE(frame["timestamp"].is_null());
    EXPECT_TRUE(frame["data"].is_string());
    EXPECT_TRUE(frame["checks"].is_array());
    EXPECT_TRUE(frame["verdict"].is_string());
    // Lists the positions of bytes with wrong parity; the key stays an array for frames without
    // any, as in this capture.
    EXPECT_TRUE(frame["parity_errors"].is_array());
  }
  EXPECT_EQ(lines[0]["data"], "9320");
  // The frame 93 20 carries no check, so the list is empty and not null, and the verdict is the
  // word none.
  EXPECT_EQ(lines[0]["checks"], nlohmann::json::array());
  EXPECT_EQ(lines[0]["verdict"], "none");
  // The BCC is the XOR of the four bytes before it: 88 ^ 04 = 8C, ^ A8 = 24, ^ 1D = 39. It belongs
  // to no CRC model, hence the null. The want key is present for right checks too, and gives the
  // CRC bytes in the order they have in the frame. The comparison ignores the order of keys within
  // an object but not the order of the checks, so BCC must come before CRC.
  EXPECT_EQ(lines[2]["checks"], nlohmann::json::parse(R"([
      {"kind": "bcc", "model": null, "ok": true, "want": "39"},
      {"kind": "crc", "model": "CRC-16/ISO-IEC-14443-3-A", "ok": true, "want": "BB3B"}])"));
  // The verdict joins the checks in the same order, with the wording of the plain listing.
  EXPECT_EQ(lines[2]["verdict"], "bcc ok; crc ok CRC-16/ISO-IEC-14443-3-A");
  // A frame can hold several checks, but this one has its CRC alone, so it sits at position 0. The
  // frame carries CC96.
  EXPECT_EQ(lines[5]["checks"][0]["ok"], false);
  EXPECT_EQ(lines[5]["checks"][0]["want"], "CC69");
  // The summary comes last, after the frames it counts, under a key that the frame objects are not
  // expected to have.
  const nlohmann::json& summary = lines[8]["summary"];
  EXPECT_EQ(summary["frames"], 8);
  // A list, and the tool found the format by itself, as no --format was given.
  EXPECT_EQ(summary["formats"], nlohmann::json::parse(R"(["lines"])"));
  EXPECT_EQ(summary["total"]["crc_wrong"], 1);
  // Both directions have their own counts beside the total; the wrong frame came from the tag.
  EXPECT_EQ(summary["tag"]["wrong_frames"], 1);
  // What the direction was checked against has a kind as well as a name: here a protocol, whose
  // frames may carry a BCC, a CRC, both or neither.
  EXPECT_EQ(summary["reader"]["checked_against"]["name"], "iso14443a");
  EXPECT_EQ(summary["reader"]["checked_against"]["kind"], "protocol");
  // Must be false whenever the status is 1 for a wrong frame, as in this run.
  EXPECT_EQ(summary["ok"], false);
}

// A frame whose line is longer than the output buffer (the longest record,
// every parity bit wrong) is written whole, and the next frame's line
// follows it.
TEST(TraceLines, ALineLongerThanTheOutputBufferIsWrittenWhole) {
  // No fromTag, so this is a reader frame; the 7 shows up in the time column of the expected line.
  tracewriter::Record record{.timestamp = 7};
  for (std::uint32_t i = 0; i < 0x7FFF; ++i) {
    // The cast keeps the low eight bits. As 7 is odd, each run of 256 bytes holds all 256 values,
    // so a lost or repeated piece of the line would show in the comparison.
    record.data.push_back(static_cast<std::uint8_t>(i * 7));
    // Marking each byte makes the parity list the longest part of the line.
    record.badParity.push_back(i);
  }
  std::string trace = tracewriter::WriteTrace(std::vector<tracewriter::Record>{record});
  // A second trace is simply appended: the input is a plain run of records, so the two read as one
  // capture. Its single byte 26 has no check and no parity error.
  trace += tracewriter::WriteTrace(
      std::vector<tracewriter::Record>{{.fromTag = true, .timestamp = 9, .data = {0x26}}});
  // With --bad-only the second frame gets no line, so the summary must come right after the long
  // one.
  const ToolRun run = RunTool({"trace", "--protocol", "14a", "--bad-only"}, trace);
  EXPECT_EQ(run.status, 1);
  std::string hex;
  // Plural, as more than one byte is listed; a single position is worded "at byte 1" in the golden
  // rows.
  std::string parity = "; parity wrong at bytes ";
  for (std::uint32_t i = 0; i < 0x7FFF; ++i) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // High digit first: the second data byte is 7 and gives "07".
    hex += kDigits[record.data[i] >> 4];
    hex += kDigits[record.data[i] & 15];
    parity += (i > 0 ? ", " : "") + std::to_string(i);
  }
  // Stops after "crc " because the test does not work out whether these bytes happen to end in a
  // right CRC.
  const std::string head = "     1  reader           7  " + hex + "  crc ";
  // A failure prints the first 100 characters, since the whole line would swamp the report.
  ASSERT_EQ(run.out.compare(0, head.size(), head), 0) << run.out.substr(0, 100);
  // The first line end closes the long line, so nothing in it may have been broken up by one.
  const std::size_t end = run.out.find('\n');
  ASSERT_NE(end, std::string::npos);
  // Confirms that the case is still long enough to mean something. The data gives 65 534 digits
  // and the parity list about 218 000 characters, together some 283 800, against a bound of 262
  // 144. A shorter wording of the list could bring the line under the bound.
  EXPECT_GT(end, std::size_t{256 * 1024});
  // Compares the tail backwards from the line end, so the part between head and parity list may
  // have any length.
  EXPECT_EQ(run.out.compare(end - parity.size(), parity.size(), parity), 0);
  // Shows that output goes on correctly after the long line, with nothing lost or repeated at the
  // join.
  EXPECT_EQ(run.out.compare(end + 1, 8, "Frames: "), 0);
}

// A capture of more frames than search takes: the first 256 are searched,
// and it says so.
TEST(TraceOption, SearchTakesTheFirst256FramesAndSaysSo) {
  std::string capture;
  // Two different frames, 300 times over, make 600, well past the limit of 256.
  for (int i = 0; i < 300; ++i) capture += "R: 30 04 26 EE\nR: 30 05 AF FF\n";
  const ToolRun run = RunTool({"search", "--width", "16", "--trace", "-"}, capture);
  // The notice belongs on standard error, so that it does not mix with the results on standard
  // output.
  EXPECT_NE(run.err.find("vantrel-crc: search: the capture holds more frames; the first 256 are "
                         "searched\n"),
            std::string::npos)
      << run.err;
  // Cutting the capture short must not stop the search: the frames that are kept still lead to the
  // model.
  EXPECT_NE(run.out.find("CRC-16/ISO-IEC-14443-3-A"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace vantrel::cli::testing
