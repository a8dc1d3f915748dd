// --file and --text: a file's or a string's bytes as an entry of the model
// form, append and check; files of any length, standard input as bytes.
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

std::string Hex(std::uint64_t value, int digits) {
  char text[17];
  std::snprintf(text, sizeof text, "%0*llX", digits, static_cast<unsigned long long>(value));
  return text;
}

struct TextCase {
  const char* model;
  std::string line;  // --tsv output for --text 123456789
};

class TextEntry : public ::testing::TestWithParam<TextCase> {};

// The check string as text gives each model's check value and its bytes
// as sent.
TEST_P(TextEntry, GivesTheCheckValue) {
  const ToolRun run = RunTool({"--tsv", "--model", GetParam().model, "--text", "123456789"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "\"123456789\"\t" + GetParam().line + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Models, TextEntry,
    ::testing::Values(TextCase{"CRC-32/ISO-HDLC", "CBF43926\t2639F4CB"},
                      TextCase{"CRC-A", "BF05\t05BF"}, TextCase{"CRC-16/XMODEM", "31C3\t31C3"},
                      TextCase{"CRC-5/EPC-C1G2", "00\t"},
                      TextCase{"CRC-64/XZ", "995DC9BBDF1939FA\tFA3919DFBBC95D99"}),
    [](const auto& info) {
      std::string name = info.param.model;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

// A long file and standard input (bytes of every value, CR LF and NUL
// among them) agree with Boost.CRC, repeated entries in the order given.
TEST(FileEntry, LongFilesAndStandardInputAsBytes) {
  const ScratchDir dir;
  const std::string image = RandomFileBytes(5 * 1024 * 1024 + 3, 7);
  const std::string path = dir.Write("image.bin", image);
  const std::string small = std::string("\r\n\0\x1a\xff", 5);
  boost::crc_32_type big, little;
  big.process_bytes(image.data(), image.size());
  little.process_bytes(small.data(), small.size());

  const ToolRun run =
      RunTool({"--model", "CRC-32", "--json", "--file", path, "--file", "-", "--text", ""}, small);
  ASSERT_EQ(run.status, 0) << run.err;
  const auto records = JsonLines(run.out);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0]["file"], path);
  EXPECT_EQ(records[0]["size"], image.size());
  EXPECT_EQ(records[0]["crc"], Hex(big.checksum(), 8));
  EXPECT_EQ(records[1]["file"], "-");
  EXPECT_EQ(records[1]["size"], 5);
  EXPECT_EQ(records[1]["crc"], Hex(little.checksum(), 8));
  EXPECT_EQ(records[2]["text"], "");
  EXPECT_EQ(records[2]["crc"], "00000000");
}

TEST(FileEntry, HumanFormNamesTheFileAndItsSize) {
  const ScratchDir dir;
  const std::string path = dir.Write("check.txt", "123456789");
  const ToolRun run = RunTool({"--model", "CRC-A", "--file", path});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "File:  \"" + path +
                         "\"\nSize:  9 bytes\nModel: CRC-16/ISO-IEC-14443-3-A\nCRC:   BF05\n"
                         "Sent:  05BF\n");
}

// append writes the bytes followed by the CRC as sent, to standard output
// or to --output; with --json only the record.
TEST(FileEntry, AppendWritesBytesAndCrc) {
  const ScratchDir dir;
  const std::string image = RandomFileBytes(300000, 3);
  const std::string path = dir.Write("fw.bin", image);
  boost::crc_32_type crc;
  crc.process_bytes(image.data(), image.size());
  std::string sent(4, '\0');
  for (int i = 0; i < 4; ++i) sent[i] = static_cast<char>(crc.checksum() >> (8 * i));

  const ToolRun out = RunTool({"append", "--model", "CRC-32", "--file", path});
  ASSERT_EQ(out.status, 0) << out.err;
  EXPECT_TRUE(out.out == image + sent);

  const std::string target = dir.Path("fw-with-crc.bin");
  const ToolRun toFile =
      RunTool({"append", "--model", "CRC-32", "--file", path, "--output", target});
  EXPECT_EQ(toFile.status, 0) << toFile.err;
  EXPECT_EQ(toFile.out, "");
  EXPECT_TRUE(ScratchDir::Read(target) == image + sent);

  const std::string jsonTarget = dir.Path("json-with-crc.bin");
  const ToolRun jsonToFile =
      RunTool({"append", "--json", "--model", "CRC-32", "--file", path, "--output", jsonTarget});
  EXPECT_EQ(JsonLines(jsonToFile.out).at(0)["crc"], Hex(crc.checksum(), 8));
  EXPECT_TRUE(ScratchDir::Read(jsonTarget) == image + sent);

  const ToolRun json = RunTool({"append", "--json", "--protocol", "iso15693-tag", "--text", "P"});
  ASSERT_EQ(json.status, 0) << json.err;
  const auto records = JsonLines(json.out);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["text"], "P");
  EXPECT_EQ(records[0]["size"], 1);
  EXPECT_TRUE(records[0].contains("sent"));
  EXPECT_TRUE(records[0].contains("setting"));
}

// check with a setting reads the CRC at the end of the file; without one,
// every setting and model as for the frame's hex digits.
TEST(FileEntry, CheckFindsTheCrcAtTheEnd) {
  const ScratchDir dir;
  const std::string right = dir.Write("right.bin", std::string("\x50\x00\x57\xCD", 4));
  const std::string swapped = dir.Write("swapped.bin", std::string("\x50\x00\xCD\x57", 4));
  const std::string shorter = dir.Write("short.bin", "P");
  const ToolRun run =
      RunTool({"check", "--model", "CRC-A", "--file", right, "--file", swapped, "--file", shorter});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "right  --file \"" + right + "\"  CRC 57CD\nwrong  --file \"" + swapped +
                         "\"  CRC CD57  expected 57CD (bytes swapped)\n");
  EXPECT_EQ(run.err, "vantrel-crc: --file \"" + shorter +
                         "\": file of 1 byte is shorter than its 2-byte CRC\n");

  const ToolRun every = RunTool({"check", "--file", right});
  EXPECT_EQ(every.status, 0) << every.err;
  EXPECT_TRUE(every.out.starts_with("File:  \"" + right +
                                    "\"\n  fits     CRC-16/ISO-IEC-14443-3-A  (16-bit CRC 57CD)\n"))
      << every.out;
}

// Without a setting, a file lists what its hex digits list: the same
// settings and models, exact and swapped, in the same order, and the same
// status; here for frames that fit one model, many, none, one only
// swapped, and one too short for most CRCs.
TEST(FileEntry, CheckWithoutASettingListsWhatTheHexFrameLists) {
  const ScratchDir dir;
  for (const std::string hex : {"313233343536373839CBF43926", "260100F60A", "500057CD", "5000CD57",
                                "0102030405", "A5", "31323334353637383926F4CB"}) {
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
      bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    const std::string path = dir.Write("frame.bin", bytes);
    const ToolRun byHex = RunTool({"check", hex});
    const ToolRun byFile = RunTool({"check", "--file", path});
    EXPECT_EQ(byFile.status, byHex.status) << hex;
    const auto matchLines = [](const std::string& out) { return out.substr(out.find('\n')); };
    EXPECT_EQ(matchLines(byFile.out), matchLines(byHex.out)) << hex;
  }
}

TEST(FileEntry, UnreadableFilesGiveStatusOne) {
  const ScratchDir dir;
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--model", "CRC-32", "--file", dir.Path("none")},
           {"append", "--model", "CRC-32", "--file", dir.Path("none")},
           {"check", "--model", "CRC-32", "--file", dir.Path("none")},
           {"check", "--file", dir.Path("")}}) {
    const ToolRun run = RunTool(args);
    EXPECT_EQ(run.status, 1) << args.front();
    EXPECT_NE(run.err.find("vantrel-crc: --file \"" + args.back() + "\": "), std::string::npos)
        << run.err;
  }
}

TEST(FileEntry, UsageErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--file", "x"}, "--file and --text need --model or a model's parameters"},
      {{"--model", "CRC-32", "--text", "a", "00"},
       "--file and --text take the place of arguments; \"00\" is one too many"},
      {{"append", "--model", "CRC-32", "--bits", "--text", "a"},
       "--file and --text give bytes; --bits does not apply"},
      {{"append", "--model", "CRC-32", "--output", "x", "00"}, "--output needs --file or --text"},
  };
  for (const Case& c : cases) {
    const ToolRun run = RunTool(c.args);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_TRUE(run.err.starts_with("vantrel-crc: " + c.message + "\n")) << run.err;
  }
}

}  // namespace
}  // namespace vantrel::cli::testing
