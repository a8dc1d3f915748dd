// vantrel-crc code: the code of a model on standard output or in a folder,
// its JSON, its usage errors; the worked example compiled and run; and the
// options that models, search and identify print taken by code as they
// stand. The generated code itself is tested in tests/codegen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <list>
#include <sstream>

#include "json_lines.h"
#include "support/golden_case.h"
#include "tool_process.h"

namespace vantrel::cli::testing {
namespace {

using ::vantrel::testing::GoldenCase;

// Runs the tool's code command as a child process and checks its status, its output and the files
// it writes. Usage errors are table rows whose expected message Refused builds by putting one line
// in front of this synopsis. The other tests save or read generated code in a temporary Folder,
// parse the JSON, compile the C header, or pass printed options back through ExpectCodeTakes. The
// last test checks that search --code gives the same text as the code command.
const std::string kUsage =
    "Usage: vantrel-crc code --lang c|python|verilog|vhdl [--style bitwise|table|slice8]\n"
    "                        [--data-width D] [--name PREFIX] [--output DIR] [--json] --model "
    "NAME\n"
    "       vantrel-crc code --lang LANG ... --width N --poly P --init I [--refin] [--refout]\n"
    "                        --xorout X\n"
    "Try 'vantrel-crc code --help' for more information.\n";

// The standard error of a usage error, kept for the life of the tests.
const char* Refused(const std::string& message) {
  // A std::list leaves its elements in place as it grows, so a pointer returned for one row stays
  // valid while later rows add theirs.
  static std::list<std::string> kept;
  // emplace_back returns a reference to the new string, so the pointer belongs to the kept copy
  // and not to the temporary. Refused("x") gives "vantrel-crc: x", a line break and then the
  // synopsis.
  return kept.emplace_back("vantrel-crc: " + message + "\n" + kUsage).c_str();
}

// Binary mode keeps line endings as they are on disk, so the text can be compared exactly with
// what the tool printed. A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class CodeUsageErrors : public ::vantrel::testing::GoldenRuns {};

TEST_P(CodeUsageErrors, SayWhatIsWrongWithStatus2) {
  ::vantrel::testing::ExpectGolden(VANTREL_CRC_BINARY, GetParam());
}

// Each row holds one mistake in an otherwise complete command, so only one message can be
// expected. Width 65 is one past the upper limit, and 8x starts with a valid digit, so a parser
// that stops at the first bad character would let it through. The name with byte 01 and a quote
// must come back escaped in the message. Entity has a capital letter because VHDL keywords ignore
// case.
INSTANTIATE_TEST_SUITE_P(
    Rows, CodeUsageErrors,
    ::testing::Values(
        GoldenCase{"NoLanguage",
                   {"code", "--model", "CRC-A"},
                   "",
                   2,
                   "",
                   Refused("code needs --lang c, python, verilog or vhdl")},
        GoldenCase{"UnknownLanguage",
                   {"code", "--lang", "rust", "--model", "CRC-A"},
                   "",
                   2,
                   "",
                   Refused("--lang \"rust\" is not one of c, python, verilog and vhdl")},
        GoldenCase{"NoModel",
                   {"code", "--lang", "c"},
                   "",
                   2,
                   "",
                   Refused("code needs a model: --model NAME or its parameters")},
        GoldenCase{"WiderThan64Bits",
                   {"code", "--lang", "c", "--model", "CRC-82/DARC"},
                   "",
                   2,
                   "",
                   Refused("code is written for CRC widths 1 to 64; CRC-82/DARC is 82 "
                           "bits wide")},
        GoldenCase{"UnknownStyle",
                   {"code", "--lang", "c", "--style", "slice16", "--model", "CRC-A"},
                   "",
                   2,
                   "",
                   Refused("--style \"slice16\" is not one of bitwise, table and slice8")},
        GoldenCase{"StyleForHardware",
                   {"code", "--lang", "vhdl", "--style", "table", "--model", "CRC-A"},
                   "",
                   2,
                   "",
                   Refused("--style is for --lang c and python; Verilog and VHDL take "
                           "--data-width")},
        GoldenCase{"DataWidthForSoftware",
                   {"code", "--lang", "python", "--data-width", "8", "--model", "CRC-A"},
                   "",
                   2,
                   "",
                   Refused("--data-width is for --lang verilog and vhdl")},
        GoldenCase{"DataWidthTooWide",
                   {"code", "--lang", "verilog", "--data-width", "65", "--model", "CRC-A"},
                   "",
                   2,
                   "",
                   Refused("--data-width \"65\" is not a whole number from 1 to 64")},
        GoldenCase{"DataWidthNotANumber",
                   {"code", "--lang", "verilog", "--data-width", "8x", "--model", "CRC-A"},
                   "",
                   2,
                   "",
                   Refused("--data-width \"8x\" is not a whole number from 1 to 64")},
        GoldenCase{"NameNotAnIdentifier",
                   {"code", "--lang", "c", "--name", "crc-a", "--model", "CRC-A"},
                   "",
                   2,
                   "",
                   Refused("the name \"crc-a\" is not a plain identifier (a letter, then "
                           "letters, digits and single underscores, not ending in one)")},
        GoldenCase{"NameWithAControlCharacter",
                   {"code", "--lang", "c", "--name", "c\x01\"", "--model", "CRC-A"},
                   "",
                   2,
                   "",
                   Refused("the name \"c\\x01\\\"\" is not a plain identifier (a letter, then "
                           "letters, digits and single underscores, not ending in one)")},
        GoldenCase{"NameAKeyword",
                   {"code", "--lang", "vhdl", "--name", "Entity", "--model", "CRC-A"},
                   "",
                   2,
                   "",
                   Refused("the name \"Entity\" is a reserved word in C, Python, Verilog "
                           "or VHDL")},
        GoldenCase{"UnknownOption",
                   {"code", "--lang", "c", "--model", "CRC-A", "--bits"},
                   "",
                   2,
                   "",
                   Refused("unknown option \"--bits\" for code")}),
    ::vantrel::testing::GoldenCaseName);

// A fresh folder, removed again.
class Folder {
 public:
  Folder() { path_ = ::vantrel::testing::MakeTempFolder(); }
  ~Folder() {
    // The overload that takes an error code does not throw for a file system error, and an
    // exception leaving a destructor would end the whole test program. A folder that cannot be
    // removed therefore does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // next step, such as the compiler, reads it. An existing file of that name is replaced.
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ + "/" + name, std::ios::binary) << text;
  }

 private:
  std::string path_;
};

// The worked example of --help, the manual page and the README: the CRC_A
// header, compiled into a program that prints the CRC of 50 00.
TEST(CodeCommand, WorkedExampleCompilesAndGivesCd57) {
  // VANTREL_CC is a macro from the build. GTEST_SKIP returns from the test, so an empty compiler
  // name is never run.
  if (std::string_view(VANTREL_CC).empty()) {
    GTEST_SKIP() << "no C compiler for this system: the example is compiled in the Linux build";
  }
  Folder dir;
  const ToolRun code = RunTool({"code", "--lang", "c", "--model", "CRC-A", "--name", "crc_a"});
  ASSERT_EQ(code.status, 0) << code.err;
  EXPECT_EQ(code.err, "");
  // The file name must match the #include in the program below. The prefix crc_a given to --name
  // is what makes the function callable as crc_a there.
  dir.Write("crc_a.h", code.out);
  dir.Write("hlta.c",
            "#include <stdio.h>\n"
            "#include \"crc_a.h\"\n"
            "\n"
            "int main(void)\n"
            "{\n"
            "    const unsigned char hlta[] = {0x50, 0x00};\n"
            "    printf(\"%04X\\n\", crc_a(hlta, sizeof hlta));\n"
            "    return 0;\n"
            "}\n");
  // With -Werror any warning fails the build, so the generated header has to be free of warnings
  // as strict C99, implicit conversions included.
  const ToolRun build = ::vantrel::testing::RunProcess(
      VANTREL_CC, {"-std=c99", "-Wall", "-Wextra", "-Wpedantic", "-Wconversion", "-Werror", "-o",
                   dir.Path() + "/hlta", dir.Path() + "/hlta.c"});
  ASSERT_EQ(build.status, 0) << build.err;
  const ToolRun run = ::vantrel::testing::RunProcess(dir.Path() + "/hlta", {});
  // The program prints the CRC as a number, high digits first. The same message in the search
  // tests below is the frame 50 00 57 CD, where the low byte 57 comes first.
  EXPECT_EQ(run.out, "CD57\n");
  // The help shows the same example.
  const std::string help = RunTool({"code", "--help"}).out;
  // These are exact substrings of the help text, so the command and its result have to be changed
  // here and in the help together.
  EXPECT_NE(help.find("vantrel-crc code --lang c --model CRC-A --name crc_a > crc_a.h"),
            std::string::npos);
  EXPECT_NE(help.find("  CD57\n"), std::string::npos);
}

// One code command, run three ways by the test below: into a folder, as plain text, and as JSON
// that carries the text.
struct FolderCase {
  const char* name;
  std::vector<std::string> args;  // after "code", before --output DIR
  // These stand in the order the JSON lists them. Where there are two, the header comes first,
  // because the test reads files[0] as the header.
  std::vector<std::string> files;
};

class CodeIntoAFolder : public ::testing::TestWithParam<FolderCase> {};

// The files are written and listed in the JSON, one line; without the
// folder the same code (C: as one header) is on standard output.
TEST_P(CodeIntoAFolder, WritesTheFilesAndListsThem) {
  const FolderCase& c = GetParam();
  Folder dir;
  // Neither made nor here exists yet, so the tool has to create both levels.
  const std::string out = dir.Path() + "/made/here";
  std::vector<std::string> args = {"code"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  // The folder options go on a copy, because args is used again below for the runs without a
  // folder.
  std::vector<std::string> written = args;
  written.insert(written.end(), {"--output", out, "--json"});
  const ToolRun run = RunTool(written);
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = JsonLines(run.out);
  ASSERT_EQ(lines.size(), 1u) << run.out;
  const nlohmann::json& json = lines[0];
  // The loop indexes both lists by the same counter, so a difference in length has to stop the
  // test here.
  ASSERT_EQ(json["files"].size(), c.files.size());
  for (std::size_t i = 0; i < c.files.size(); ++i) {
    EXPECT_EQ(json["files"][i]["name"], c.files[i]);
    // The folder and the name joined as the system joins them.
    EXPECT_EQ(json["files"][i]["path"], (std::filesystem::path(out) / c.files[i]).string());
    EXPECT_TRUE(std::filesystem::is_regular_file(out + "/" + c.files[i])) << c.files[i];
  }
  const ToolRun shown = RunTool(args);
  ASSERT_EQ(shown.status, 0) << shown.err;
  // A single file must equal standard output byte for byte. The two C files cannot, since standard
  // output joins them into one header.
  if (c.files.size() == 1) {
    EXPECT_EQ(shown.out, ReadFile(out + "/" + c.files[0]));
  } else {
    // C on standard output is one header of static inline functions.
    EXPECT_NE(shown.out.find("static inline"), std::string::npos);
    // Beside a .c file the header must not carry the function bodies, so the words that mark the
    // joined form have to be absent.
    EXPECT_EQ(ReadFile(out + "/" + c.files[0]).find("static inline"), std::string::npos);
  }
  // --json without a folder carries the text itself.
  args.push_back("--json");
  const ToolRun inline_json = RunTool(args);
  ASSERT_EQ(inline_json.status, 0) << inline_json.err;
  // The JSON text comes from a separate run, so this also requires that the same arguments produce
  // the same code each time.
  EXPECT_EQ(JsonLines(inline_json.out)[0]["files"][0]["text"], shown.out);
}

// The expected names cover three sources. CRC-16/XMODEM becomes crc16_xmodem by default, --name
// crc_a replaces the default, and the bare parameters of the vhdl case are recognised as a
// catalogue model and give crc12_umts.
INSTANTIATE_TEST_SUITE_P(Languages, CodeIntoAFolder,
                         ::testing::Values(FolderCase{"c",
                                                      {"--lang", "c", "--model", "CRC-16/XMODEM"},
                                                      {"crc16_xmodem.h", "crc16_xmodem.c"}},
                                           FolderCase{"python",
                                                      {"--lang", "python", "--style", "bitwise",
                                                       "--model", "CRC-5/EPC-C1G2"},
                                                      {"crc5_epc_c1g2.py"}},
                                           FolderCase{"verilog",
                                                      {"--lang", "verilog", "--data-width", "16",
                                                       "--name", "crc_a", "--model", "CRC-A"},
                                                      {"crc_a.v"}},
                                           FolderCase{
                                               "vhdl",
                                               {"--lang", "vhdl", "--width", "12", "--poly", "80F",
                                                "--init", "0", "--refout", "--xorout", "0"},
                                               {"crc12_umts.vhd"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CodeCommand, JsonGivesTheModelAndHowTheCodeIsMade) {
  const ToolRun run =
      RunTool({"code", "--lang", "verilog", "--data-width", "32", "--model", "CRC-32", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json json = JsonLines(run.out).at(0);
  // The short name CRC-32 is accepted, but the answer carries the full catalogue name, and the
  // default prefix crc32_iso_hdlc follows from that full name.
  EXPECT_EQ(json["model"], "CRC-32/ISO-HDLC");
  EXPECT_EQ(json["check"], "CBF43926");
  // Values are padded to the width: 32 bits take 8 hexadecimal digits, so the polynomial is
  // printed as 04C11DB7 with its leading zero.
  EXPECT_EQ(json["options"],
            "--width 32 --poly 04C11DB7 --init FFFFFFFF --refin --refout --xorout FFFFFFFF");
  EXPECT_EQ(json["language"], "verilog");
  // Style applies to C and Python only, so for Verilog it is null and data_width is filled in.
  EXPECT_TRUE(json["style"].is_null());
  EXPECT_EQ(json["data_width"], 32);
  EXPECT_EQ(json["name"], "crc32_iso_hdlc");
  EXPECT_EQ(json["files"][0]["name"], "crc32_iso_hdlc.v");
}

TEST(CodeCommand, AFolderThatCannotBeMadeIsStatus1) {
  Folder dir;
  dir.Write("file", "x");
  // A regular file stands where the parent folder would have to be, so making sub fails whatever
  // rights the user has.
  const std::string out = dir.Path() + "/file/sub";
  const ToolRun run = RunTool({"code", "--lang", "c", "--model", "CRC-A", "--output", out});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  // Only the start is compared. The reason after the last colon is left open and shown if the test
  // fails.
  EXPECT_TRUE(run.err.starts_with("vantrel-crc: code: cannot make the folder " + out + ": "))
      << run.err;
}

// Splits on any white space and drops empty pieces, with no handling of quotes. That is enough for
// printed options, where no value contains a space.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The options of a model as printed, given to code as they stand: the same
// model comes back (catalogue parameters give the catalogue model).
void ExpectCodeTakes(const std::string& options, const nlohmann::json& model) {
  std::vector<std::string> args = {"code", "--lang", "python", "--json"};
  for (const std::string& word : Words(options)) args.push_back(word);
  const ToolRun run = RunTool(args);
  // A failed ASSERT leaves only this helper, so the calling loop goes on to its next model.
  ASSERT_EQ(run.status, 0) << options << ": " << run.err;
  const nlohmann::json json = JsonLines(run.out).at(0);
  // refin is not in this list, but the comparison of the options text below covers it, since it
  // appears there as --refin.
  for (const char* key : {"poly", "init", "refout", "xorout", "width"}) {
    EXPECT_EQ(json[key], model[key]) << options << ": " << key;
  }
  // The text must survive the round trip unchanged, including the order of the options and the
  // leading zeros.
  EXPECT_EQ(json["options"], options);
}

TEST(CodeCommand, TakesEveryModelsOptionsAsTheyStand) {
  const ToolRun run = RunTool({"models", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Counts the models that pass the filter, so that a filter which skips nearly everything cannot
  // make the test pass.
  int taken = 0;
  for (const nlohmann::json& model : JsonLines(run.out)) {
    // code writes CRCs; the algorithms beside them have no code writer.
    if (model["width"] > 64 || model["kind"] != "crc") continue;
    ExpectCodeTakes(model["options"], model);
    ++taken;
  }
  EXPECT_GT(taken, 100);
}

TEST(CodeCommand, TakesTheOptionsSearchAndIdentifyPrint) {
  // Each frame ends in its own 16-bit CRC, low byte first. The lengths differ, with 4, 4, 9 and 8
  // bytes, which matters because frames of one length alone leave a whole family of solutions, as
  // the SearchCode test shows.
  const std::vector<std::string> frames = {"30 00 02 A8", "50 00 57 CD",
                                           "93 70 01 02 03 04 04 8E 25", "02 00 A4 04 00 07 EA F8"};
  std::vector<std::string> search = {"search", "--width", "16", "--json"};
  search.insert(search.end(), frames.begin(), frames.end());
  const ToolRun found = RunTool(search);
  ASSERT_EQ(found.status, 0) << found.err;
  const nlohmann::json report = JsonLines(found.out).at(0);
  ASSERT_EQ(report["solutions"].size(), 2u);
  for (const nlohmann::json& solution : report["solutions"]) {
    ExpectCodeTakes(solution["options"], solution);
  }
  const ToolRun identified = RunTool({"identify", "--json", "260100F60A", "022B26A3"});
  ASSERT_EQ(identified.status, 0) << identified.err;
  const nlohmann::json id = JsonLines(identified.out).at(0);
  // Without a match the loop below would check nothing.
  ASSERT_FALSE(id["matches"].empty());
  for (const nlohmann::json& match : id["matches"]) {
    // Every match must print these same options, whatever name it carries.
    EXPECT_EQ(match["options"],
              "--width 16 --poly 1021 --init FFFF --refin --refout --xorout FFFF");
  }
  // The human forms end with the same options.
  const ToolRun human = RunTool({"identify", "260100F60A", "022B26A3"});
  // The line break closes the searched text, so the options have to be the last thing on the line.
  EXPECT_NE(human.out.find("CRC-16/IBM-SDLC  --width 16 --poly 1021 --init FFFF --refin "
                           "--refout --xorout FFFF\n"),
            std::string::npos)
      << human.out;
}

TEST(SearchCode, WritesTheCodeOfTheFirstSolution) {
  const ToolRun searched =
      RunTool({"search", "--width", "16", "--code", "c", "30 00 02 A8", "50 00 57 CD",
               "93 70 01 02 03 04 04 8E 25", "02 00 A4 04 00 07 EA F8"});
  ASSERT_EQ(searched.status, 0) << searched.err;
  const ToolRun direct = RunTool({"code", "--lang", "c", "--model", "CRC-16/ISO-IEC-14443-3-A"});
  // Equal text means that search took the catalogue model, and with it the default prefix, for its
  // first solution.
  EXPECT_EQ(searched.out, direct.out);
  // One frame of one length leaves a family, no single CRC.
  const ToolRun open = RunTool({"search", "--width", "16", "--code", "python", "30 00 02 A8"});
  // Status 1 means that the request was valid but gave no single answer. Status 2, used below, is
  // for usage errors.
  EXPECT_EQ(open.status, 1);
  EXPECT_EQ(open.out, "");
  EXPECT_EQ(open.err,
            "vantrel-crc: search: no single CRC of width 16 fits the frames: no code written\n");
  // Here the frame is beside the point, because --code and --json together are refused.
  const ToolRun both = RunTool({"search", "--width", "16", "--code", "c", "--json", "3000"});
  EXPECT_EQ(both.status, 2);
  const ToolRun badLang = RunTool({"search", "--width", "16", "--code", "go", "30 00 02 A8",
                                   "50 00 57 CD", "93 70 01 02 03 04 04 8E 25"});
  EXPECT_EQ(badLang.status, 2);
  // The synopsis of search follows this line, so only the beginning is compared.
  EXPECT_TRUE(badLang.err.starts_with(
      "vantrel-crc: --code \"go\" is not one of c, python, verilog and vhdl\n"))
      << badLang.err;
  // A wrong language is a usage error before the frames are read: with a
  // frame that cannot be read, or frames no single CRC fits.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"search", "--code", "--json", "--width", "4", "1"},
        std::vector<std::string>{"search", "--width", "16", "--code", "go", "30 00 02 A8"}}) {
    // In the first list --code takes the next word, --json, as its language, and the lone digit 1
    // is the unreadable frame. In the second the single frame would end with status 1 if the
    // language were accepted.
    const ToolRun refused = RunTool(args);
    EXPECT_EQ(refused.status, 2) << refused.err;
    EXPECT_EQ(refused.out, "");
    EXPECT_TRUE(refused.err.find(" is not one of c, python, verilog and vhdl\n") !=
                std::string::npos)
        << refused.err;
  }
}

}  // namespace
}  // namespace vantrel::cli::testing
