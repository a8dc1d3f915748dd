// One model's result through the built tool: a catalogue model or a model
// of one's own, its CRC and the CRC as sent, in each output form; refused
// entries and usage errors.
#include <gtest/gtest.h>

#include "json_lines.h"
#include "support/golden_case.h"
#include "tool_process.h"

namespace vantrel::cli::testing {
namespace {

using ::vantrel::testing::GoldenCase;
using ::vantrel::testing::StartsWith;

// A usage error's message is followed by the usage.
const std::string kTry = "Try 'vantrel-crc --help' for more information.\n";

// The plain TESTs further down share this name but not this fixture, because TEST derives straight
// from ::testing::Test. An instantiation puts its prefix before the suite name, as in
// Tsv/ModelOutput, so the filter ModelOutput.* selects the plain tests alone and *ModelOutput.*
// selects both kinds.
class ModelOutput : public ::vantrel::testing::GoldenRuns {};

// A GoldenCase is filled by position: name, arguments, standard input, exit status, standard
// output, standard error. Hexadecimal output is padded to the model's width, so the 82 bits of
// CRC-82/DARC take 21 digits and its CRC keeps a leading 0. The byte order of the Sent line
// follows refout: with it 1EA0 goes out as A01E, without it 31C3 stays 31C3. gtest needs the
// generated case names to be unique within an instantiation and made of letters, digits and
// underscores.
TEST_P(ModelOutput, IsTheModelsCrcAndTheCrcAsSent) {
  ::vantrel::testing::ExpectGolden(VANTREL_CRC_BINARY, GetParam());
}

// Expected values: python3-crccheck (Crc16IsoIec144433A, Crc32, Crc16Xmodem,
// Crc5Epc); ISO/IEC 14443-3 gives 00 00 -> A0 1E and 12 34 -> 26 CF.
INSTANTIATE_TEST_SUITE_P(
    Human, ModelOutput,
    ::testing::Values(
        GoldenCase{"CrcAOfTheCheckDigits",
                   {"--model", "CRC-16/ISO-IEC-14443-3-A", "313233343536373839"},
                   "",
                   0,
                   "Entry: 313233343536373839\n"
                   "Model: CRC-16/ISO-IEC-14443-3-A\n"
                   "CRC:   BF05\n"
                   "Sent:  05BF\n",
                   ""},
        GoldenCase{"CrcAFramesLowByteFirst",
                   {"--model", "crc-a", "0000", "12 34", "50 00"},
                   "",
                   0,
                   "Entry: 0000\nModel: CRC-16/ISO-IEC-14443-3-A\nCRC:   1EA0\nSent:  A01E\n\n"
                   "Entry: 1234\nModel: CRC-16/ISO-IEC-14443-3-A\nCRC:   CF26\nSent:  26CF\n\n"
                   "Entry: 5000\nModel: CRC-16/ISO-IEC-14443-3-A\nCRC:   CD57\nSent:  57CD\n",
                   ""},
        GoldenCase{"EmptyEntry",
                   {"--model", "CRC-A", ""},
                   "",
                   0,
                   "Entry: (empty)\nModel: CRC-16/ISO-IEC-14443-3-A\nCRC:   6363\nSent:  6363\n",
                   ""},
        GoldenCase{"HighByteFirstWithoutRefout",
                   {"--model", "CRC-16/XMODEM"},
                   "313233343536373839\n",
                   0,
                   "Entry: 313233343536373839\nModel: CRC-16/XMODEM\nCRC:   31C3\nSent:  31C3\n",
                   ""},
        GoldenCase{"FourBytesLeastSignificantFirst",
                   {"--model", "CRC-32", "313233343536373839"},
                   "",
                   0,
                   "Entry: 313233343536373839\nModel: CRC-32/ISO-HDLC\nCRC:   CBF43926\n"
                   "Sent:  2639F4CB\n",
                   ""},
        GoldenCase{"WidthNotWholeBytes",
                   {"--model", "CRC-5/EPC-C1G2", "3132"},
                   "",
                   0,
                   "Entry: 3132\nModel: CRC-5/EPC-C1G2\nCRC:   1F\n"
                   "Sent:  no byte form: 5 bits are not whole bytes\n",
                   ""},
        GoldenCase{"WidestModel",
                   {"--model", "CRC-82/DARC", "313233343536373839"},
                   "",
                   0,
                   "Entry: 313233343536373839\nModel: CRC-82/DARC\nCRC:   09EA83F625023801FD612\n"
                   "Sent:  no byte form: 82 bits are not whole bytes\n",
                   ""},
        // The bits of 31 32 most significant first: the byte CRC 1F, its
        // five bits most significant first.
        GoldenCase{"BitEntryFiveBits",
                   {"--bits", "--model", "CRC-5/EPC", "0011000100110010"},
                   "",
                   0,
                   "Entry: 0011000100110010\nModel: CRC-5/EPC-C1G2\nCRC:   1F\nSent:  11111\n",
                   ""},
        // The bits of 31 least significant first, as refin reads the byte:
        // CRC_A 71F4, sent least significant bit first.
        GoldenCase{"BitEntryLeastSignificantBitFirst",
                   {"--bits", "--model", "CRC-A", "10001100"},
                   "",
                   0,
                   "Entry: 10001100\nModel: CRC-16/ISO-IEC-14443-3-A\nCRC:   71F4\n"
                   "Sent:  0010111110001110\n",
                   ""},
        GoldenCase{
            "OwnModelShowsItsParameters",
            {"--width", "16", "--poly", "1021", "--init", "1234", "--xorout", "0",
             "313233343536373839"},
            "",
            0,
            "Entry: 313233343536373839\n"
            "Model: width=16 poly=0x1021 init=0x1234 refin=false refout=false xorout=0x0000\n"
            "CRC:   EDEB\nSent:  EDEB\n",
            ""},
        GoldenCase{"OwnModelEqualToACatalogueModelIsNamed",
                   {"--width=16", "--poly=1021", "--init=c6c6", "--refin", "--refout", "--xorout=0",
                    "0000"},
                   "",
                   0,
                   "Entry: 0000\nModel: CRC-16/ISO-IEC-14443-3-A\nCRC:   1EA0\nSent:  A01E\n",
                   ""}),
    ::vantrel::testing::GoldenCaseName);

// With a model a row has three fields: the entry without its blanks, the CRC and the CRC as sent.
// A CRC with no byte form keeps its tab, so the column count holds. Without a model the entry is
// followed by four results, the first two with their low byte first: 3DBB is CRC-16/ARC's BB3D.
// Entry 01 shows the last two plainly: from a zero start its one set bit reaches the top of the
// register after seven shifts, and the eighth leaves the polynomial itself, 1021 or 8005.
INSTANTIATE_TEST_SUITE_P(Tsv, ModelOutput,
                         ::testing::Values(GoldenCase{"EntryCrcAndSent",
                                                      {"--tsv", "--model", "CRC-A"},
                                                      "0000\r\n12 34\n",
                                                      0,
                                                      "0000\t1EA0\tA01E\n1234\tCF26\t26CF\n",
                                                      ""},
                                           GoldenCase{
                                               "NoByteFormLeavesTheFieldEmpty",
                                               {"--tsv", "--model", "CRC-5/EPC-C1G2", "3132"},
                                               "",
                                               0,
                                               "3132\t1F\t\n",
                                               ""},
                                           GoldenCase{"FourResults",
                                                      {"--tsv", "313233343536373839", "", "01"},
                                                      "",
                                                      0,
                                                      "313233343536373839\t3DBB\t8921\t31C3\tFEE8\n"
                                                      "\t0000\t0000\t0000\t0000\n"
                                                      "01\tC1C0\t8911\t1021\t8005\n",
                                                      ""}),
                         ::vantrel::testing::GoldenCaseName);

// A refused entry makes the exit status 1 but does not stop the run: the good entries before and
// after it still give their results on standard output, and the refusal goes to standard error.
// Lines and positions count from 1, so the G of 12G4 is at position 3, and the line number appears
// just for entries from standard input. In human and TSV form a refusal leaves no row, while JSON
// writes a record with an error key as well as the message, so a reader of the records can still
// match them to the entries.
INSTANTIATE_TEST_SUITE_P(
    Refused, ModelOutput,
    ::testing::Values(
        GoldenCase{"OddDigitsAmongGoodFrames",
                   {"--tsv", "--model", "CRC-A"},
                   "0000\n123\n1234\n",
                   1,
                   "0000\t1EA0\tA01E\n1234\tCF26\t26CF\n",
                   "vantrel-crc: line 2: entry \"123\": odd number of hexadecimal digits (3): a "
                   "frame holds whole bytes\n"},
        GoldenCase{"NotHex",
                   {"--model", "CRC-A", "12G4", "0000"},
                   "",
                   1,
                   "Entry: 0000\nModel: CRC-16/ISO-IEC-14443-3-A\nCRC:   1EA0\nSent:  A01E\n",
                   "vantrel-crc: entry \"12G4\": character 'G' at position 3 is not a hexadecimal "
                   "digit\n"},
        GoldenCase{"NotABit",
                   {"--bits", "--model", "CRC-A", "0120"},
                   "",
                   1,
                   "",
                   "vantrel-crc: entry \"0120\": character '2' at position 3 is not a bit (0 or "
                   "1)\n"},
        GoldenCase{
            "JsonRecordOfARefusal",
            {"--json", "--model", "CRC-A", "abc"},
            "",
            1,
            "{\"entry\": \"abc\", \"error\": \"odd number of hexadecimal digits (3): a frame "
            "holds whole bytes\", \"length\": 3}\n",
            "vantrel-crc: entry \"abc\": odd number of hexadecimal digits (3): a frame holds "
            "whole bytes\n"}),
    ::vantrel::testing::GoldenCaseName);

// A usage error ends with status 2 and an empty standard output, even where a good entry such as
// 0000 was given, which sets it apart from the status 1 of a refused entry. Names are matched
// without regard to case, as crc-a above shows, but CRC_A with an underscore is unknown and only
// earns a suggestion. A polynomial is given without its top term: 107 is 1 0000 0111 in binary,
// nine bits for a width of 8. 0x06 is 110, whose lowest bit, the x^0 term, is clear; the message
// quotes it with its prefix, as typed.
INSTANTIATE_TEST_SUITE_P(
    Usage, ModelOutput,
    ::testing::Values(
        GoldenCase{"UnknownModel",
                   {"--model", "CRC_A", "0000"},
                   "",
                   2,
                   "",
                   StartsWith("vantrel-crc: unknown model \"CRC_A\"; closest names: CRC-A; "
                              "'vantrel-crc models' lists them all\n",
                              kTry)},
        GoldenCase{
            "WidthOutOfRange",
            {"--width", "83", "--poly", "1", "--init", "0", "--xorout", "0"},
            "0000\n",
            2,
            "",
            StartsWith("vantrel-crc: --width \"83\" is not a whole number from 1 to 82\n", kTry)},
        GoldenCase{"ValueTooWide",
                   {"--width", "8", "--poly", "107", "--init", "0", "--xorout", "0"},
                   "",
                   2,
                   "",
                   StartsWith("vantrel-crc: --poly \"107\" does not fit in 8 bits\n", kTry)},
        GoldenCase{
            "EvenPoly",
            {"--width", "8", "--poly", "0x06", "--init", "0", "--xorout", "0"},
            "",
            2,
            "",
            StartsWith(
                "vantrel-crc: --poly \"0x06\" is even: a CRC polynomial needs its x^0 term (an "
                "odd value)\n",
                kTry)},
        GoldenCase{
            "StartWithAModel",
            {"--model", "CRC-A", "--start", "FFFF"},
            "",
            2,
            "",
            StartsWith(
                "vantrel-crc: --start and --complement choose among the window's four results; "
                "a model has its own init and xorout\n",
                kTry)},
        GoldenCase{"JsonAndTsv",
                   {"--json", "--tsv", "01"},
                   "",
                   2,
                   "",
                   StartsWith("vantrel-crc: --json and --tsv cannot be combined\n", kTry)}),
    ::vantrel::testing::GoldenCaseName);

// The record is compared as text, so the order of the keys, the spaces and the padding of each
// number are part of what is fixed here. Width is a JSON number and refin and refout are booleans,
// while register values are hexadecimal strings padded to the width. init is C6C6 although the
// empty entry above has the CRC 6363: refout reverses the register's 16 bits, turning
// 1100011011000110 into 0110001101100011.
TEST(ModelOutput, JsonRecordCarriesTheModelsParameters) {
  const ToolRun run = RunTool({"--json", "--model", "CRC-A", "0000"});
  // An ASSERT ends the test here, and the streamed err shows the tool's own message in place of a
  // confusing mismatch of output below.
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "{\"entry\": \"0000\", \"mode\": \"byte\", \"model\": \"CRC-16/ISO-IEC-14443-3-A\", "
            "\"width\": 16, \"poly\": \"1021\", \"init\": \"C6C6\", \"refin\": true, \"refout\": "
            "true, \"xorout\": \"0000\", \"crc\": \"1EA0\", \"sent\": \"A01E\"}\n");
}

// A width of 3 with poly 3 and init 1 is described by its parameters alone. Giving --refin without
// --refout shows that the two are independent and that the one left out is reported as false.
TEST(ModelOutput, JsonOfAModelOfOnesOwnHasNoName) {
  const ToolRun run = RunTool({"--json", "--bits", "--width", "3", "--poly", "3", "--init", "1",
                               "--refin", "--xorout", "0", "1"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = JsonLines(run.out);
  // lines[0] is read from here on, so a run that printed no record has to stop the test first.
  ASSERT_EQ(lines.size(), 1u);
  // The model key is written with a null value rather than left out: lines is const, and a const
  // lookup needs the key to be present.
  EXPECT_TRUE(lines[0]["model"].is_null());
  EXPECT_EQ(lines[0]["mode"], "bit");
  EXPECT_EQ(lines[0]["width"], 3);
  EXPECT_EQ(lines[0]["poly"], "3");
  EXPECT_EQ(lines[0]["refin"], true);
  EXPECT_EQ(lines[0]["refout"], false);
  // Bit entries are sent as a string of bits, one character for each bit of the width. Here the
  // register 001 has top bit 0, which differs from the entry's bit 1, so it shifts to 010 and
  // takes 010 xor 011 = 001. The zeros have to be kept for the string to be three characters long.
  EXPECT_EQ(lines[0]["sent"].get<std::string>().size(), 3u);
}

// Ties the help text to the tool's real behaviour: the example is run again and its lines are
// looked up in the help. A change to the human form or to a label therefore needs the same change
// in the help.
TEST(ModelOutput, HelpDescribesTheModelOptionsWithTheCrcAExample) {
  const std::string help = RunTool({"--help"}).out;
  // These are looked up as plain substrings, so a reworded placeholder such as NAME or N fails as
  // surely as a missing option; the streamed word tells which one it was.
  for (const char* word : {"--tsv", "--model NAME", "--width N", "--poly P", "--init I", "--refin",
                           "--refout", "--xorout X", "vantrel-crc models [--width N] [--json]",
                           "CRC-16/ISO-IEC-14443-3-A", "$ vantrel-crc --model CRC-A 5000"}) {
    EXPECT_NE(help.find(word), std::string::npos) << word;
  }
  // The example's output is the tool's, line by line.
  const ToolRun example = RunTool({"--model", "CRC-A", "5000"});
  ASSERT_EQ(example.status, 0);
  for (const std::string& line : Lines(example.out)) {
    // The two spaces are the help's indent for example output. The line feeds on both sides make
    // the match cover a whole line, so that "CRC:   CD57" is not found inside a longer one.
    EXPECT_NE(help.find("\n  " + line + "\n"), std::string::npos) << line;
  }
}

// Standard input and output carry bytes as they are on every system: no
// end-of-file byte ends the input, no line end is translated either way, and
// an argument's non-ASCII characters arrive whole (not through a code page).
const std::vector<std::string> kCrcATsv{"--model", "CRC-A", "--tsv"};

// String literals are split after \x1a and \xBF because a hexadecimal escape takes in all the
// digits that follow: "\x1a02" would be one escape, not a byte and two digits. In the first case
// 03 still gives its row, which shows that reading went on past the 0x1A. Messages escape such
// characters as JSON does, with a surrogate pair beyond U+FFFF: F0 9F 98 80 is U+1F600, less
// 0x10000 is F600, whose upper and lower ten bits give D83D and DE00. The message then names the
// first half, at position 1.
INSTANTIATE_TEST_SUITE_P(
    StreamBytes, ModelOutput,
    ::testing::Values(
        // 0x1A is a character of the line like any other, not the input's end.
        GoldenCase{"CtrlZIsNotTheEnd", kCrcATsv,
                   "01\x1a"
                   "02\r\n03\r\n",
                   1, "03\t6365\t6563\n",
                   "vantrel-crc: line 1: entry \"01\\u001A02\": character U+001A at position 3 is "
                   "not a hexadecimal digit\n"},
        // One carriage return before the line feed is dropped, a second one is not.
        GoldenCase{"CrCrLfKeepsOneCr", kCrcATsv, "01\r\r\n02\n", 1, "02\t72EC\tEC72\n",
                   "vantrel-crc: line 1: entry \"01\\r\": character U+000D at position 3 is not "
                   "a hexadecimal digit\n"},
        GoldenCase{"CrLfLines", kCrcATsv, "01\r\n02\r\n", 0, "01\t4077\t7740\n02\t72EC\tEC72\n",
                   ""},
        GoldenCase{"ByteOrderMark", kCrcATsv,
                   "\xEF\xBB\xBF"
                   "01\r\n",
                   0, "01\t4077\t7740\n", ""},
        // Output lines end in a line feed alone.
        GoldenCase{"ArgumentsLineFeeds",
                   {"--model", "CRC-A", "--tsv", "01", "02"},
                   "",
                   0,
                   "01\t4077\t7740\n02\t72EC\tEC72\n",
                   ""},
        // A non-ASCII argument reaches the tool as its UTF-8, not through a
        // code page.
        GoldenCase{"NonAsciiArgument",
                   {"--model", "CRC-A", "--tsv", "31\xC3\xA9"},
                   "",
                   1,
                   "",
                   "vantrel-crc: entry \"31\\u00E9\": character U+00E9 at position 3 is not a "
                   "hexadecimal digit\n"},
        GoldenCase{"ArgumentBeyondFFFF",
                   {"--model", "CRC-A", "--tsv", "\xF0\x9F\x98\x80"},
                   "",
                   1,
                   "",
                   "vantrel-crc: entry \"\\uD83D\\uDE00\": character U+D83D at position 1 is not "
                   "a hexadecimal digit\n"}),
    ::vantrel::testing::GoldenCaseName);

// --model takes the algorithms beside the CRCs for entries too: the value,
// and the value as sent, most significant byte first.
TEST(AlgorithmEntries, GiveTheValueAndItsBytes) {
  // The label is Value here, not CRC, and the alias bcc is shown under its catalogue name. The
  // bytes fold with exclusive or: A5 with 4D is E8, with CA is 22, with 18 is 3A, with 25 is 1F.
  const ToolRun human = RunTool({"--model", "bcc", "A54DCA1825"});
  EXPECT_EQ(human.status, 0);
  EXPECT_EQ(human.out, "Entry: A54DCA1825\nModel: XOR-8\nValue: 1F\nSent:  1F\n");
  // The nine digits' bytes add up to 477, and Adler's low half starts at 1: 478 is 01DE. The high
  // half adds up the running low halves to 2334, which is 091E.
  const ToolRun tsv = RunTool({"--model", "ADLER-32", "--tsv", "313233343536373839"});
  EXPECT_EQ(tsv.out, "313233343536373839\t091E01DE\t091E01DE\n");
  // Fletcher takes both sums modulo 255: 477 leaves 222, DE, and the sum of sums 2325 leaves 30,
  // 1E. The record has a kind and none of the CRC parameters, but the value stays under the key
  // crc.
  const ToolRun json = RunTool({"--model", "FLETCHER-16", "--json", "313233343536373839"});
  EXPECT_EQ(json.out,
            "{\"entry\": \"313233343536373839\", \"mode\": \"byte\", \"model\": \"FLETCHER-16\", "
            "\"kind\": \"fletcher\", \"width\": 16, \"crc\": \"1EDE\", \"sent\": \"1EDE\"}\n");
  // Lines of standard input take the same path as arguments, not the
  // four results' one-pass form.
  const ToolRun lines = RunTool({"--model", "FLETCHER-16", "--json"}, "313233343536373839\n");
  // Comparing with the run above rather than with a second literal keeps the expected value in one
  // place and demands the same bytes from both ways in.
  EXPECT_EQ(lines.out, json.out);
  const ToolRun tsvLines = RunTool({"--model", "ADLER-32", "--tsv"}, "313233343536373839\n");
  EXPECT_EQ(tsvLines.out, tsv.out);
  // Two bits are a well-formed bit entry, so the fault lies in the choice of options: the status
  // is 2, not the 1 of a refused entry.
  const ToolRun bits = RunTool({"--model", "SUM-8", "--bits", "01"});
  EXPECT_EQ(bits.status, 2);
  EXPECT_TRUE(bits.err.starts_with("vantrel-crc: SUM-8 adds bytes: only a byte entry carries it"))
      << bits.err;
}

}  // namespace
}  // namespace vantrel::cli::testing
