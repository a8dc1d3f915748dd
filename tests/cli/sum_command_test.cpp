// vantrel-crc sum: one cksum-style line per file for one model, standard
// input streamed, names escaped as sha256sum escapes them, JSON records,
// and sum --check reading the lines back.
#include <gtest/gtest.h>

#include <boost/crc.hpp>
#include <random>
#include <string>
#include <vector>

#include "json_lines.h"
#include "scratch_dir.h"
#include "tool_process.h"

namespace vantrel::cli::testing {
namespace {

std::string Hex32(std::uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

struct SumCase {
  const char* what;
  std::vector<std::string> options;  // before the file "check.txt" (holding 123456789)
  std::string line;                  // the line sum writes for it
};

class SumOfCheckFile : public ::testing::TestWithParam<SumCase> {};

// The catalogue's check values, from a file, for the default model and
// others, named and by their parameters.
TEST_P(SumOfCheckFile, GivesTheModelsCheckValue) {
  const ScratchDir dir;
  const std::string path = dir.Write("check.txt", "123456789");
  std::vector<std::string> args{"sum"};
  args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
  args.push_back(path);
  const ToolRun run = RunTool(args);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, GetParam().line + " " + path + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Models, SumOfCheckFile,
    ::testing::Values(SumCase{"default_CRC32_ISO_HDLC", {}, "CBF43926 9"},
                      SumCase{"CRC16_XMODEM", {"--model", "CRC-16/XMODEM"}, "31C3 9"},
                      SumCase{"CRC3_GSM_one_digit", {"--model", "crc-3/gsm"}, "4 9"},
                      SumCase{"CRC40_GSM", {"--model=CRC-40/GSM"}, "D4164FC646 9"},
                      SumCase{"CRC82_DARC", {"--model", "CRC-82/DARC"}, "09EA83F625023801FD612 9"},
                      SumCase{
                          "parameters",
                          {"--width", "16", "--poly", "1021", "--init", "FFFF", "--xorout", "0"},
                          "29B1 9"}),
    [](const auto& info) { return std::string(info.param.what); });

// Standard input, without FILE or as -, is streamed whatever its length
// and named -; a long file agrees with Boost.CRC.
TEST(SumCommand, StreamsStandardInputAndLongFiles) {
  const std::string bytes = RandomFileBytes(3 * 1024 * 1024 + 7, 19);
  boost::crc_32_type reference;
  reference.process_bytes(bytes.data(), bytes.size());
  const std::string want = Hex32(reference.checksum()) + " " + std::to_string(bytes.size());

  EXPECT_EQ(RunTool({"sum"}, bytes).out, want + " -\n");
  const ToolRun dash = RunTool({"sum", "-"}, bytes);
  EXPECT_EQ(dash.status, 0) << dash.err;
  EXPECT_EQ(dash.out, want + " -\n");

  const ScratchDir dir;
  const std::string path = dir.Write("image.bin", bytes);
  EXPECT_EQ(RunTool({"sum", path}).out, want + " " + path + "\n");
  EXPECT_EQ(RunTool({"sum"}, "").out, "00000000 0 -\n");
}

// Names holding a backslash, a newline or a carriage return are escaped,
// the line then starting with a backslash; sum --check reads them back.
TEST(SumCommand, EscapesNamesAndChecksThemBack) {
  const ScratchDir dir;
  const std::string plain = dir.Write("plain file.bin", "123456789");
  const std::string odd = dir.Write("a\\b\nc\rd", "123456789");
  if (!std::filesystem::exists(odd)) {
    GTEST_SKIP() << "this system's file names take no backslash, line feed or carriage return";
  }
  const ToolRun run = RunTool({"sum", plain, odd});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string base = dir.Path("");
  EXPECT_EQ(run.out, "CBF43926 9 " + plain + "\n\\CBF43926 9 " + base + "a\\\\b\\nc\\rd\n");

  const std::string list = dir.Write("list.txt", run.out);
  const ToolRun check = RunTool({"sum", "--check", list});
  EXPECT_EQ(check.status, 0) << check.err;
  EXPECT_EQ(check.out, plain + ": OK\n\\" + base + "a\\\\b\\nc\\rd: OK\n");
  EXPECT_EQ(check.err, "");
}

// A file that cannot be read is named on standard error and the status is
// 1; the others are still summed.
TEST(SumCommand, UnreadableFilesGiveStatusOne) {
  const ScratchDir dir;
  const std::string good = dir.Write("good.bin", "123456789");
  const std::string missing = dir.Path("missing.bin");
  if (!::vantrel::testing::HasGlibcErrorTexts()) {
    GTEST_SKIP() << "the system's own error texts are not the GNU C library's (a folder read is "
                    "\"Permission denied\" on Windows)";
  }
  const ToolRun run = RunTool({"sum", missing, dir.Path(""), good});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "CBF43926 9 " + good + "\n");
  EXPECT_EQ(run.err, "vantrel-crc: \"" + missing +
                         "\": No such file or directory\nvantrel-crc: \"" + dir.Path("") +
                         "\": Is a directory\n");
}

TEST(SumCommand, JsonGivesOneRecordPerFile) {
  const ScratchDir dir;
  const std::string good = dir.Write("good.bin", "123456789");
  const std::string missing = dir.Path("missing.bin");
  const ToolRun run = RunTool({"sum", "--json", "--model", "CRC-16/KERMIT", good, missing});
  EXPECT_EQ(run.status, 1);
  const auto records = JsonLines(run.out);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]["file"], good);
  EXPECT_EQ(records[0]["crc"], "2189");
  EXPECT_EQ(records[0]["size"], 9);
  EXPECT_EQ(records[0]["model"], "CRC-16/KERMIT");
  EXPECT_EQ(records[0]["width"], 16);
  EXPECT_EQ(records[1]["file"], missing);
  EXPECT_EQ(records[1]["error"], "No such file or directory");
  EXPECT_FALSE(records[1].contains("crc"));
}

// --check compares CRC and size: a changed file fails, a missing one
// fails to be read, a line that is no sum line is reported; any of them
// gives status 1 and a closing warning.
TEST(SumCheck, SaysOkOrFailedPerFile) {
  const ScratchDir dir;
  const std::string same = dir.Write("same.bin", "123456789");
  const std::string changed = dir.Write("changed.bin", "123456789");
  const ToolRun sums = RunTool({"sum", "--model", "CRC-16/XMODEM", same, changed});
  ASSERT_EQ(sums.status, 0) << sums.err;
  dir.Write("changed.bin", "123456780");

  struct Case {
    std::string list;
    int status;
    std::string out;
    std::string err;
  };
  const std::string missing = dir.Path("gone.bin");
  const Case cases[] = {
      {sums.out, 1, same + ": OK\n" + changed + ": FAILED\n",
       "vantrel-crc: WARNING: 1 computed CRC did NOT match\n"},
      {"31C3 10 " + same + "\n", 1, same + ": FAILED\n",  // the size differs
       "vantrel-crc: WARNING: 1 computed CRC did NOT match\n"},
      {"31c3 9 " + same + "\r\n\n", 0, same + ": OK\n", ""},
      {"31C3 9 " + missing + "\n", 1, missing + ": FAILED open or read\n",
       "vantrel-crc: \"" + missing +
           "\": No such file or directory\n"
           "vantrel-crc: WARNING: 1 listed file could not be read\n"},
      {"\n\r\n", 1, "", "vantrel-crc: \"-\": no sum lines\n"},  // checks nothing
      {"31C3 9 -\n", 1, "-: FAILED open or read\n",             // the list is standard input
       "vantrel-crc: \"-\": standard input holds the list\n"
       "vantrel-crc: WARNING: 1 listed file could not be read\n"},
      {"31C3 " + same + "\n31C3 9 " + same, 1, same + ": OK\n",
       "vantrel-crc: \"-\": line 1 is not a sum line (CRC SIZE NAME)\n"
       "vantrel-crc: WARNING: 1 line is improperly formatted\n"},
  };
  for (const Case& c : cases) {
    const ToolRun run = RunTool({"sum", "--model", "CRC-16/XMODEM", "--check", "-"}, c.list);
    EXPECT_EQ(run.status, c.status) << c.list;
    EXPECT_EQ(run.out, c.out) << c.list;
    EXPECT_EQ(run.err, c.err) << c.list;
  }
}

TEST(SumCheck, JsonGivesBothCrcsAndSizes) {
  const ScratchDir dir;
  const std::string file = dir.Write("f.bin", "123456789");
  const ToolRun run = RunTool({"sum", "--check", "-", "--json"}, "CBF43927 9 " + file + "\n");
  EXPECT_EQ(run.status, 1);
  const auto records = JsonLines(run.out);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["file"], file);
  EXPECT_EQ(records[0]["ok"], false);
  EXPECT_EQ(records[0]["crc"], "CBF43926");
  EXPECT_EQ(records[0]["listed_crc"], "CBF43927");
  EXPECT_EQ(records[0]["size"], 9);
  EXPECT_EQ(records[0]["listed_size"], 9);
  EXPECT_EQ(records[0]["model"], "CRC-32/ISO-HDLC");
}

TEST(SumCommand, UsageErrorsGiveStatusTwo) {
  const std::vector<std::vector<std::string>> lines{
      {"sum", "--check", "list.txt", "file.bin"},
      {"sum", "--model", "CRC-99/NONE"},
      {"sum", "--width", "16"},
      {"sum", "--check"},
  };
  for (const auto& args : lines) {
    const ToolRun run = RunTool(args);
    EXPECT_EQ(run.status, 2) << args.back();
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Try 'vantrel-crc sum --help'"), std::string::npos) << run.err;
  }
}

TEST(SumCommand, HelpNamesTheDefaultModel) {
  const ToolRun run = RunTool({"sum", "--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("CRC-32/ISO-HDLC unless --model"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace vantrel::cli::testing
