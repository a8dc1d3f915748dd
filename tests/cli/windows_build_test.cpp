// The Windows build answers byte for byte as the Linux build does: each
// command line of the table runs through both (the Windows one under Wine),
// and their exit status, standard output and standard error must agree.
// The Windows program is named by VANTREL_WINDOWS_CRC; without it the
// comparison is skipped.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tool_process.h"

namespace vantrel::cli::testing {
namespace {

// One row of the table. The name doubles as the test's suffix, so it must be unique in the table
// and made of letters and digits. The args leave out the program itself, since RunTool and
// RunWindows each supply their own.
struct Line {
  const char* name;
  std::vector<std::string> args;
  std::string input;  // standard input, a file
};

// GoogleTest finds this by argument lookup and names the row in its messages; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const Line& c, std::ostream* os) { *os << c.name; }

// The Windows program, or nothing when none is given.
const char* WindowsProgram() {
  // A variable that is set but empty counts as unset, so both give null and the tests skip.
  const char* path = std::getenv("VANTREL_WINDOWS_CRC");
  return path != nullptr && *path != '\0' ? path : nullptr;
}

// Wine is the process that starts, and the Windows program is its first argument: {"--json", "01"}
// goes out as {program, "--json", "01"}. Call it only after WindowsProgram() has given a path,
// because building a std::string from null is undefined.
ToolRun RunWindows(const std::vector<std::string>& args, const std::string& input) {
  std::vector<std::string> wineArgs{WindowsProgram()};
  wineArgs.insert(wineArgs.end(), args.begin(), args.end());
  return ::vantrel::testing::RunProcess(VANTREL_WINE_PATH, wineArgs, input);
}

// The leading :: reaches GoogleTest's namespace; a plain testing would find the enclosing
// vantrel::cli::testing first.
class WindowsBuild : public ::testing::TestWithParam<Line> {};

TEST_P(WindowsBuild, AnswersAsTheLinuxBuild) {
  // This check has to come before RunWindows, which relies on the path being there.
  if (WindowsProgram() == nullptr) GTEST_SKIP() << "no Windows build given (VANTREL_WINDOWS_CRC)";
  const Line& c = GetParam();
  // The Linux run is the reference. No expected text is stored here, so a change made alike in
  // both builds passes, and only a difference between them fails.
  const ToolRun linux = RunTool(c.args, c.input);
  const ToolRun windows = RunWindows(c.args, c.input);
  // EXPECT rather than ASSERT, so that one failing row reports status, output and errors together.
  EXPECT_EQ(windows.status, linux.status);
  EXPECT_EQ(windows.out, linux.out);
  EXPECT_EQ(windows.err, linux.err);
}

// Six lines: plain hex, a single byte, an empty line, hex with spaces and a tab around and inside
// it, a line that is not hex, and ten bytes.
const std::string kBatch = "313233\n01\n\n 31 32\t33 \nGG\n0102030405060708090A\n";
// The first line is the frame CheckRight passes as an argument: the three bytes 26 01 00 of the
// Append row with two more after them.
const std::string kFrames = "260100F60A\n022B26A3\n";
// The last two lines differ only in their final byte, CD against CE, so for any one CRC over the
// first two bytes at most one of them can be right.
const std::string kCapture = "R: 93 20\nT: 88 04 A8 1D 39\nR: 50 00 57 CD\nR: 50 00 57 CE\n";
// One Proxmark3 record, a reader's HLTA (50 00 57 CD) whose parity byte marks byte 0 wrong,
// then a record cut short.
const std::string kBinaryTrace(
    "\x00\x00\x00\x00\x10\x00\x04\x00\x50\x00\x57\xCD\x40"
    "\x20\x00\x00\x00\x10\x00\x09\x80\x01",
    22);

// Gives the same text with Windows line ends, so "01\n" grows from three bytes to four. A \r
// already there is kept, so "\r\n" would become "\r\r\n"; pass text with bare \n.
std::string Crlf(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// Many rows aim at what differs between the platforms: CRLF line ends, the byte 1A (which Windows
// text mode takes as end of input), a byte order mark, a missing last line end and non-ASCII
// arguments. Some literals are split after a \x escape because the escape swallows every hex digit
// that follows: "\xBF" joined to "313233" would be read as one oversized character. The closing
// lambda turns each row's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowsBuild,
    ::testing::Values(
        Line{"FourResults", {"313233"}, ""},
        Line{"FourResultsJson", {"--json", "--start", "FFFF", "--complement", "313233"}, ""},
        Line{"BitEntry", {"--bits", "00110001", "1011"}, ""},
        Line{"ModelTsv", {"--model", "CRC-A", "--tsv", "313233", "GG"}, ""},
        Line{"OwnModelJson",
             {"--width", "16", "--poly", "1021", "--init", "FFFF", "--refin", "--refout",
              "--xorout", "FFFF", "--json", "313233"},
             ""},
        Line{"Models", {"models"}, ""},
        Line{"ModelsJson", {"models", "--width", "16", "--json"}, ""},
        Line{"Search",
             {"search", "--width", "16"},
             "30 00 02 A8\r\n\n50\t00 57 CD\n"
             "93 70 01 02 03 04 04 8E 25\n"
             "02 00 A4 04 00 07 EA F8\n"},
        Line{"SearchJson", {"search", "--width", "16", "--json"}, "3000 02A8\n5000 57CD\n"},
        Line{"Append", {"append", "--protocol", "iso15693-tag", "26 01 00"}, ""},
        Line{"AppendJson", {"append", "--model", "CRC-A", "--json", "313233"}, ""},
        Line{"CheckRight", {"check", "--protocol", "iso15693-tag", "260100F60A"}, ""},
        Line{"CheckWrong", {"check", "--protocol", "iso15693-tag", "260100F60B"}, ""},
        Line{"CheckEvery", {"check", "--json", "260100F60A"}, ""},
        Line{"Identify", {"identify"}, kFrames},
        Line{"IdentifyJson", {"identify", "--json", "260100F60A", "022B26A3"}, ""},
        Line{"CodeC", {"code", "--lang", "c", "--model", "CRC-A", "--name", "crc_a"}, ""},
        Line{"CodePythonJson",
             {"code", "--lang", "python", "--style", "bitwise", "--model", "CRC-5/EPC-C1G2",
              "--json"},
             ""},
        Line{"CodeVerilog",
             {"code", "--lang", "verilog", "--data-width", "16", "--model", "CRC-A"},
             ""},
        Line{"CodeVhdl", {"code", "--lang", "vhdl", "--model", "CRC-16/XMODEM"}, ""},
        Line{
            "SearchWithCode", {"search", "--width", "16", "--code", "c"}, "3000 02A8\n5000 57CD\n"},
        Line{"Protocols", {"protocols"}, ""}, Line{"ProtocolsJson", {"protocols", "--json"}, ""},
        Line{"Help", {"--help"}, ""}, Line{"CommandHelp", {"check", "--help"}, ""},
        Line{"Version", {"--version"}, ""}, Line{"UnknownOption", {"--bogus"}, ""},
        Line{"BadWidth", {"models", "--width", "99"}, ""},
        Line{"UnknownVariant", {"check", "--variant", "nope", "01"}, ""},
        Line{"NonAsciiArgument", {"--json", "31\xC3\xA9", "0\xF0\x9F\x98\x80"}, ""},
        Line{"BatchLf", {}, kBatch}, Line{"BatchCrlf", {}, Crlf(kBatch)},
        Line{"BatchJsonCrlf", {"--json"}, Crlf(kBatch)},
        Line{"BatchTsvLf", {"--model", "CRC-16/IBM-SDLC", "--tsv"}, kBatch},
        Line{"BatchTsvCrlf", {"--model", "CRC-16/IBM-SDLC", "--tsv"}, Crlf(kBatch)},
        Line{"BatchBitsCrlf", {"--bits", "--json"}, "0011\r\n10102\r\n1\r\n"},
        Line{"ByteOrderMark",
             {"--json"},
             "\xEF\xBB\xBF"
             "313233\r\n"},
        Line{"CtrlZ",
             {"--json"},
             "01\x1a"
             "02\r\n03\r\n"},
        Line{"CrCrLf", {"--tsv", "--model", "CRC-A"}, "01\r\r\n02\r\n"},
        Line{"NoLastLineEnd", {"--tsv", "--model", "CRC-A"}, "01\r\n02"},
        Line{"CheckCrlf", {"check", "--protocol", "iso15693-tag"}, Crlf(kFrames)},
        Line{"IdentifyCrlf", {"identify", "--json"}, Crlf(kFrames)},
        Line{"AppendCrlf",
             {"append", "--variant", "forward-ccitt", "--start", "FFFF"},
             "313233\r\n01\r\n"},
        // The commands that read captures, files and texts.
        Line{"Trace", {"trace"}, kCapture},
        Line{"TraceJsonCrlf", {"trace", "--json"}, Crlf(kCapture)},
        Line{"TraceBinary", {"trace", "--protocol", "14a"}, kBinaryTrace},
        Line{"IdentifyTrace", {"identify", "--trace", "-", "--direction", "reader"}, kCapture},
        Line{"SumStdin", {"sum"}, "01\x1a\r\n02\r\r\n"},
        Line{"SumJson",
             {"sum", "--json", "--model", "CRC-A", "-"},
             "\xEF\xBB\xBF"
             "0102"},
        Line{"ModelText", {"--model", "CRC-32/ISO-HDLC", "--text", "123456789"}, ""},
        Line{"AppendText", {"append", "--model", "CRC-A", "--text", "P\x01"}, ""},
        Line{"SearchWithoutWidth",
             {"search"},
             "A54DCA18251F\n30BB1D6D132CDED6CC\n237B2ED91E3F8E\n"}),
    [](const ::testing::TestParamInfo<Line>& info) { return std::string(info.param.name); });

// A reader that has gone ends both quietly.
TEST(WindowsBuildOnAClosedPipe, EndsQuietlyAsTheLinuxBuild) {
  if (WindowsProgram() == nullptr) GTEST_SKIP() << "no Windows build given (VANTREL_WINDOWS_CRC)";
  std::string input;
  // 100,000 lines of 7 bytes make 700,000 bytes of input, so there is far more to answer than one
  // short line would give.
  for (int i = 0; i < 100000; ++i) input += "313233\n";
  const ToolRun linux =
      ::vantrel::testing::RunProcessToClosedPipe(VANTREL_CRC_BINARY, {"--tsv"}, input);
  // As in RunWindows, Wine is started and the program's path goes first among its arguments.
  const ToolRun windows = ::vantrel::testing::RunProcessToClosedPipe(
      VANTREL_WINE_PATH, {WindowsProgram(), "--tsv"}, input);
  // Unlike in the table, the two runs are not compared with each other. Each must leave standard
  // error empty and end with a nonzero status, but the two status values may differ.
  EXPECT_EQ(linux.err, "");
  EXPECT_EQ(windows.err, "");
  EXPECT_NE(linux.status, 0);
  EXPECT_NE(windows.status, 0);
}

}  // namespace
}  // namespace vantrel::cli::testing
