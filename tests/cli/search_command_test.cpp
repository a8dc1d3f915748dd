// "vantrel-crc search" as a user runs it: the frames of the worked example
// (ISO 14443-A commands with CRC_A), its outputs, exit statuses and errors.
#include <gtest/gtest.h>

#include "json_lines.h"
#include "support/golden_case.h"
#include "tool_process.h"

namespace vantrel::cli::testing {
namespace {

// READ, HLTA, RATS (one length), SELECT and SELECT AID, each with CRC_A.
const std::vector<std::string> kFrames = {"30 00 02 A8", "50 00 57 CD", "E0 50 BC A5",
                                          "93 70 01 02 03 04 04 8E 25", "02 00 A4 04 00 07 EA F8"};

// Builds the command line "search", then the options, then count frames of kFrames from index
// first. first + count must not exceed the five frames, as the iterators are not checked. For
// example, Args({"--width", "32"}, 3, 1) gives search --width 32 with the SELECT frame alone.
std::vector<std::string> Args(std::vector<std::string> options, std::size_t first,
                              std::size_t count) {
  // The options are a copy of the caller's, so they can be extended in place; the command's name
  // has to come before them.
  options.insert(options.begin(), "search");
  // The casts are there because iterators move by a signed distance, while the counts are
  // unsigned.
  options.insert(options.end(), kFrames.begin() + static_cast<std::ptrdiff_t>(first),
                 kFrames.begin() + static_cast<std::ptrdiff_t>(first + count));
  return options;
}

using ::vantrel::testing::GoldenCase;
using ::vantrel::testing::InOrder;

// Each row's output is given by the lines or parts of lines it holds, in
// this order; its standard error whole.
class SearchCommand : public ::vantrel::testing::GoldenRuns {};

TEST_P(SearchCommand, WritesItsReportAndStatus) {
  ::vantrel::testing::ExpectGolden(VANTREL_CRC_BINARY, GetParam());
}

// Follows the message of each usage error below, so those rows compare the error output with the
// whole usage text; a changed option list has to be changed here too.
const std::string kUsage =
    "Usage: vantrel-crc search [--width N] [--bits] [--json] [--known LIST]\n"
    "                          [--skip K | --range auto] [--trailer K] [--code LANG] [FRAME ...]\n"
    "       vantrel-crc search ... --trace FILE [--direction SIDE] [--length N]\n"
    "Try 'vantrel-crc search --help' for more information.\n";

// Frames of random bytes, each after a start byte 02 and with its BCC
// (XOR-8 of the bytes after the 02), and the same without the 02.
const std::vector<std::string> kBccFrames = {"02A54DCA18251F", "0230BB1D6D132CDED6CC",
                                             "02237B2ED91E3F8E", "02721FCB1971174494D6493CAA",
                                             "029D5C3460BE31201E694D"};
// Drops two hex digits, which is one byte because these frames are written without spaces.
// 02A54DCA18251F becomes A54DCA18251F, where A5, 4D, CA, 18 and 25 XOR to the last byte, 1F. With
// the 02 counted in, the XOR would be 1D, so the check fits only when the start byte is left out.
// A text of fewer than two characters would make substr throw.
std::vector<std::string> WithoutStartByte(const std::vector<std::string>& frames) {
  std::vector<std::string> out;
  for (const std::string& f : frames) out.push_back(f.substr(2));
  return out;
}
// The counterpart of Args for frames other than kFrames: it takes the whole list that it is given.
std::vector<std::string> Search(std::vector<std::string> options,
                                const std::vector<std::string>& frames) {
  options.insert(options.begin(), "search");
  options.insert(options.end(), frames.begin(), frames.end());
  return options;
}

// The statuses tell the outcomes apart: 0 when something fits, 1 when nothing fits or a frame is
// refused, 2 for a usage error, 3 when the frames leave the result open. In a_corrupted_frame the
// last two frames hold the same data but end in F8 and F9, so no CRC can fit both, and the hint
// names frame 5. The names have to be unique and made of letters, digits and underscores, as they
// become parts of test names.
INSTANTIATE_TEST_SUITE_P(
    Runs, SearchCommand,
    ::testing::Values(
        GoldenCase{
            "found_by_name", Args({"--width", "16"}, 0, 5), "", 0,
            InOrder({"Width 16, 5 frames of 3 lengths: 2 solutions.",
                     "  name                      poly  init  refin  refout  xorout  check  sent"
                     "       options\n",
                     "  CRC-16/ISO-IEC-14443-3-A  1021  C6C6  true   true    0000    BF05   "
                     "lsb-first  --width 16 --poly 1021 --init C6C6 --refin --refout --xorout "
                     "0000\n",
                     "  -                         1021  36D9  true   true    F80F    BF05",
                     "Check with: vantrel-crc check --model CRC-16/ISO-IEC-14443-3-A FRAME..."}),
            ""},
        GoldenCase{
            "frames_from_standard_input",
            {"search", "--width=16"},
            "30 00 02 A8\r\n\n50\t00 57 CD\n93 70 01 02 03 04 04 8E 25\n"
            "02 00 A4 04 00 07 EA F8\n",
            0,
            InOrder({"Width 16, 4 frames of 3 lengths: 2 solutions.", "CRC-16/ISO-IEC-14443-3-A"}),
            ""},
        GoldenCase{
            "one_length_family", Args({"--width", "16"}, 0, 3), "", 0,
            InOrder({"Width 16, 3 frames of 1 length: 1 family.",
                     "Frames of one length cannot tell init from xorout",
                     "  poly 1021  refin true  refout true  sent lsb-first\n",
                     "    every init fits, each with one xorout: init 0000 with xorout 1EA0, "
                     "init FFFF with xorout EE18",
                     "    catalogue models inside: CRC-16/ISO-IEC-14443-3-A\n",
                     "    the poly has the factor (x+1)^1: 2 of these forms give the same CRC for "
                     "every byte frame of any length, so no frame can tell them apart; they share "
                     "the check value 3F29.\n",
                     "    the forms (init, xorout): 0000/1EA0 F01F/E6AF\n",
                     "Add a frame of another length to tell the rest apart."}),
            ""},
        GoldenCase{"known_poly", Args({"--width", "16", "--known", "poly=0x1021,init=c6c6"}, 0, 5),
                   "", 0, InOrder({"1 solution.", "CRC-16/ISO-IEC-14443-3-A"}), ""},
        // An open result is not a fit: its own status.
        GoldenCase{
            "too_few_frames", Args({"--width", "32"}, 3, 1), "", 3,
            InOrder({"the poly stays open.", "Too few frames: they do not narrow the poly down",
                     "A search wider than 16 bits takes the poly from the frames"}),
            "vantrel-crc: search: too few frames to decide\n"},
        // Up to width 16 the polys that fit one or two frames are counted.
        GoldenCase{"two_frames_counted", Args({"--width", "16"}, 2, 2), "", 3,
                   InOrder({"the poly stays open.", "Too few frames: ",
                            " polys of width 16, each with a way of reading the CRC, fit."}),
                   "vantrel-crc: search: too few frames to decide\n"},
        GoldenCase{
            "a_corrupted_frame",
            {"search", "--width", "16", "30 00 02 A8", "50 00 57 CD", "93 70 01 02 03 04 04 8E 25",
             "02 00 A4 04 00 07 EA F8", "02 00 A4 04 00 07 EA F9"},
            "",
            1,
            InOrder({"nothing fits.", "Tried: every poly the frames allow", "(8 combinations)",
                     "  - the CRC does not cover the first bytes", "  - the width is not 16",
                     "mixed; without frame 5 the others fit"}),
            "vantrel-crc: search: no CRC of width 16 fits the frames\n"},
        // A byte that varies from frame to frame (an address) outside the CRC; a
        // constant one would only change init.
        GoldenCase{"a_leading_address",
                   {"search", "--width", "16", "01 30 00 02 A8", "02 50 00 57 CD",
                    "03 93 70 01 02 03 04 04 8E 25", "04 02 00 A4 04 00 07 EA F8"},
                   "",
                   1,
                   InOrder({"try --skip K; with --skip 1 the frames fit"}),
                   "vantrel-crc: search: no CRC of width 16 fits the frames\n"},
        GoldenCase{"skipped_address",
                   {"search", "--width", "16", "--skip", "1", "01 30 00 02 A8", "02 50 00 57 CD",
                    "03 93 70 01 02 03 04 04 8E 25", "04 02 00 A4 04 00 07 EA F8"},
                   "",
                   0,
                   InOrder({"the first 1 bytes left out: 2 solutions.", "CRC-16/ISO-IEC-14443-3-A",
                            "(each frame without its first 1 byte)"}),
                   ""},
        // Three frames with CRC_A, three with CRC-16/KERMIT.
        GoldenCase{"two_models_mixed",
                   {"search", "--width", "16", "30 00 02 A8", "93 70 01 02 03 04 04 8E 25",
                    "02 00 A4 04 00 07 EA F8", "31 32 33 34 35 36 37 38 39 89 21",
                    "01 02 03 04 05 06 07 71 E1", "AA BB CC 0B AE"},
                   "",
                   1,
                   InOrder({"Width 16, 6 frames of 5 lengths: nothing fits.",
                            "No CRC of width 16 fits these 6 frames.",
                            "  - frames from different commands or protocols are mixed\n"}),
                   "vantrel-crc: search: no CRC of width 16 fits the frames\n"},
        // CRC-12/UMTS, its 12 bits in two bytes, least significant first.
        GoldenCase{
            "width_12_in_two_bytes",
            {"search", "--width", "12", "7942bdf221950a", "06f0847762f0f3cb4dc609",
             "764dc7072051159a0f89f2c6dacafa0e", "e344bb311245fd6f84df9ad7c5b3d076ac0e8f537f0d"},
            "",
            0,
            InOrder(
                {"  CRC-12/UMTS  80F   000   false  true    000     DAF    lsb-first  --width 12 "
                 "--poly 80F --init 000 --refout --xorout 000\n",
                 "Check with: vantrel-crc check --model CRC-12/UMTS FRAME...\n"}),
            ""},
        GoldenCase{
            "crc_field_wider_than_the_width",
            {"search", "--width", "4", "AAFF", "12F3", "1234FF"},
            "",
            1,
            InOrder({"(4 combinations)",
                     "  - the width is not 4: the last byte of a frame has bits set above it\n"}),
            "vantrel-crc: search: no CRC of width 4 fits the frames\n"},
        // EPC Gen2 Query-like bit frames with CRC-5/EPC-C1G2: the catalogue
        // model and its mirror are one CRC on the wire.
        GoldenCase{
            "bit_frames",
            {"search", "--width", "5", "--bits", "1000011101000101100110",
             "10000111010001011010111111000", "1000010000110", "100001110100011001",
             "10000111010011"},
            "",
            0,
            InOrder({"Width 5, 5 frames of 5 lengths: 2 solutions.",
                     "  CRC-5/EPC-C1G2  09    09    -      false   00      00     msb-first  "
                     "--width 5 --poly 09 --init 09 --xorout 00\n",
                     "  -               09    09    -      true    00      18     lsb-first  "
                     "--width 5 --poly 09 --init 09 --refin --refout --xorout 00\n",
                     "Check with: vantrel-crc check --model CRC-5/EPC-C1G2 --bits FRAME...\n",
                     "such pairs are one CRC.\n"}),
            ""},
        GoldenCase{"bad_frame",
                   {"search", "--width", "16", "30 00 02 A8", "50 0G 57 CD"},
                   "",
                   1,
                   InOrder({}),
                   "vantrel-crc: search: frame 2: character 'G' at position 4 is not a hexadecimal "
                   "digit\n"},
        GoldenCase{"frame_shorter_than_its_crc",
                   {"search", "--width", "32", "30 00 02"},
                   "",
                   1,
                   InOrder({}),
                   "vantrel-crc: search: frame 1 has 3 bytes, fewer than the 4 bytes of its "
                   "CRC\n"},
        // Without a width: every width and every algorithm. A BCC is found
        // at width 8 by name; with its start byte in the frames, only with
        // the range found.
        GoldenCase{
            "bcc_without_a_width", Search({}, WithoutStartByte(kBccFrames)), "", 0,
            InOrder({"Every width 1 to 64 and every algorithm, 5 frames of 5 lengths: fits at 1 "
                     "width.\n",
                     "== Width 8 ==\n", "  XOR-8 (BCC), xor, check 31, sent msb-first.\n",
                     "  Check with: vantrel-crc check --model XOR-8 FRAME...\n",
                     "Chance: 1 in 256 for one frame; these 5 frames: about 1 in 1.1 trillion"}),
            ""},
        GoldenCase{
            "bcc_after_a_start_byte", Search({"--range", "auto"}, kBccFrames), "", 0,
            InOrder({"== Width 8 ==\n", "Covered: from byte 2 of each frame to the check.\n",
                     "  XOR-8 (BCC), xor, check 31, sent msb-first.\n",
                     "  Check with: vantrel-crc check --model XOR-8 FRAME... (each frame without "
                     "its first 1 byte)\n"}),
            ""},
        // An end-of-frame byte after the CRC_A.
        GoldenCase{
            "a_trailer",
            {"search", "--width", "16", "--trailer", "1", "30 00 02 A8 03", "50 00 57 CD 03",
             "93 70 01 02 03 04 04 8E 25 03", "02 00 A4 04 00 07 EA F8 03"},
            "",
            0,
            InOrder({"Width 16, 4 frames of 3 lengths, 1 bytes after the CRC: 2 solutions.",
                     "CRC-16/ISO-IEC-14443-3-A",
                     "Check with: vantrel-crc check --model CRC-16/ISO-IEC-14443-3-A FRAME... "
                     "(each frame without the 1 byte after it)\n"}),
            ""},
        // A CRC sent in the other order than its model's own: the check
        // line says the order.
        GoldenCase{"swapped",
                   {"search", "--width", "16", "30 00 A8 02", "50 00 CD 57",
                    "93 70 01 02 03 04 04 25 8E", "02 00 A4 04 00 07 F8 EA"},
                   "",
                   0,
                   InOrder({"CRC-16/ISO-IEC-14443-3-A", "msb-first (swapped)",
                            "Check with: vantrel-crc check --model CRC-16/ISO-IEC-14443-3-A --sent "
                            "msb-first FRAME...\n"}),
                   ""},
        GoldenCase{"bad_trailer",
                   {"search", "--trailer", "5", "30 00 02 A8"},
                   "",
                   2,
                   InOrder({}),
                   "vantrel-crc: search: --trailer \"5\" is not 0 to 4\n" + kUsage},
        GoldenCase{"bad_range",
                   {"search", "--range", "all", "30 00 02 A8"},
                   "",
                   2,
                   InOrder({}),
                   "vantrel-crc: search: --range takes auto, not \"all\"\n" + kUsage},
        GoldenCase{"range_and_skip",
                   {"search", "--range", "auto", "--skip", "1", "30 00 02 A8"},
                   "",
                   2,
                   InOrder({}),
                   "vantrel-crc: search: --range auto finds the start itself: leave out --skip\n" +
                       kUsage},
        // An even poly is a usage error, as --poly 1020 is.
        GoldenCase{"even_known_poly",
                   {"search", "--width", "16", "--known", "poly=1020", "30 00 02 A8"},
                   "",
                   2,
                   InOrder({}),
                   "vantrel-crc: search: --known poly \"1020\" must be odd (have its x^0 "
                   "term)\n" +
                       kUsage},
        GoldenCase{"known_needs_a_width",
                   {"search", "--known", "init=0", "30 00 02 A8"},
                   "",
                   2,
                   InOrder({}),
                   "vantrel-crc: search: a known poly, init or xorout needs --width\n" + kUsage},
        // Booleans in any case, or 1 and 0.
        GoldenCase{"known_booleans_in_any_case",
                   Args({"--width", "16", "--known", "refin=TRUE,refout=1"}, 0, 5), "", 0,
                   InOrder({"CRC-16/ISO-IEC-14443-3-A"}), ""},
        GoldenCase{"width_too_wide",
                   {"search", "--width", "65", "30 00 02 A8"},
                   "",
                   2,
                   InOrder({}),
                   "vantrel-crc: search: width \"65\" is not 1 to 64\n" + kUsage},
        GoldenCase{"known_key_twice",
                   {"search", "--width", "16", "--known", "poly=1021,poly=8005", "30 00 02 A8"},
                   "",
                   2,
                   InOrder({}),
                   "vantrel-crc: search: --known gives poly twice\n" + kUsage},
        GoldenCase{
            "known_twice",
            {"search", "--width", "16", "--known", "poly=1021", "--known", "init=0", "30 00 02 A8"},
            "",
            2,
            InOrder({}),
            "vantrel-crc: option --known given twice\n" + kUsage},
        GoldenCase{"bad_known",
                   {"search", "--width", "16", "--known", "gen=1021", "30 00 02 A8"},
                   "",
                   2,
                   InOrder({}),
                   "vantrel-crc: search: --known has no parameter \"gen\" (poly, init, refin, "
                   "refout, xorout)\n" +
                       kUsage}),
    [](const auto& info) { return std::string(info.param.name); });

// Pins the JSON of a search with a fixed width that finds its CRC: the same five frames as in the
// row found_by_name, so the values here and the text there have to agree.
TEST(SearchCommandJson, HasEveryKey) {
  const ToolRun run = RunTool(Args({"--width", "16", "--json"}, 0, 5));
  // The later checks make no sense after a failed run, so the test stops here and shows the tool's
  // own message.
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = JsonLines(run.out);
  // One search writes one line of JSON, however many solutions it holds. The check also guards the
  // index below.
  ASSERT_EQ(lines.size(), 1u);
  // A const reference matters here: on an object that is not const, [] adds a missing key as null,
  // and the is_null checks below would then pass for keys that the tool never wrote.
  const nlohmann::json& r = lines[0];
  EXPECT_EQ(r["width"], 16);
  EXPECT_EQ(r["frames"].size(), 5u);
  // Frames are given back as plain hex digits, without the spaces of the arguments.
  EXPECT_EQ(r["frames"][0], "300002A8");
  // Agrees with the "(8 combinations)" that the text output names for width 16 when nothing fits.
  EXPECT_EQ(r["tried"].size(), 8u);
  EXPECT_TRUE(r["found"]);
  // Has to stop the test when it fails, since the two solutions are then read by index, which is
  // not checked.
  ASSERT_EQ(r["solutions"].size(), 2u);
  // The whole object is compared, so an added, renamed or missing key fails the test as well as a
  // wrong value. Poly, init, xorout and check are strings of hex digits padded to the width, not
  // numbers: "0000" and not 0.
  const nlohmann::json expected = {{"model", "CRC-16/ISO-IEC-14443-3-A"},
                                   {"width", 16},
                                   {"poly", "1021"},
                                   {"init", "C6C6"},
                                   {"refin", true},
                                   {"refout", true},
                                   {"xorout", "0000"},
                                   {"check", "BF05"},
                                   {"sent", "lsb-first"},
                                   {"swapped", false},
                                   {"options",
                                    "--width 16 --poly 1021 --init C6C6 --refin --refout "
                                    "--xorout 0000"}};
  EXPECT_EQ(r["solutions"][0], expected);
  // The second solution has no name in the catalogue: init 36D9 with xorout F80F. It differs from
  // the first by F01F in init and F80F in xorout, the same step as between the two forms 0000/1EA0
  // and F01F/E6AF in the row one_length_family. Such pairs give the same CRC for every byte frame,
  // which is why both stay.
  EXPECT_TRUE(r["solutions"][1]["model"].is_null());
  // The lists that do not apply are there but empty, so a reader of the JSON need not test for the
  // key.
  EXPECT_EQ(r["families"], nlohmann::json::array());
  EXPECT_FALSE(r["open"]);
  // Hints belong to a search that found nothing; here the key stays, with null.
  EXPECT_TRUE(r["hints"]["skip"].is_null());
}

// The worked example through: each solution found checks a frame that the
// search never saw, by its parameters.
TEST(SearchThenCheck, TheParametersFoundCheckANewFrame) {
  // Runs the search anew instead of using fixed values, so that the two commands are tested
  // against each other: what one writes, the other has to accept.
  const ToolRun search = RunTool(Args({"--width", "16", "--json"}, 0, 5));
  ASSERT_EQ(search.status, 0) << search.err;
  // Held in a variable of its own because the loop below refers into it; the parsed JSON has to
  // live until the last solution is checked.
  const std::vector<nlohmann::json> lines = JsonLines(search.out);
  for (const nlohmann::json& s : lines.at(0)["solutions"]) {
    // The strings go from the JSON to the options unchanged, which works only while both commands
    // use the same hex notation.
    std::vector<std::string> args = {"check",  "--width", "16",       "--poly",   s["poly"],
                                     "--init", s["init"], "--xorout", s["xorout"]};
    // These two options take no value: they are given for true and left out for false.
    if (s["refin"]) args.push_back("--refin");
    if (s["refout"]) args.push_back("--refout");
    // The check value BF05 goes low byte first, hence 05 BF. No --sent is passed, so check has to
    // take this order by itself. Both solutions accept the frame, as they share the check value.
    args.push_back("31 32 33 34 35 36 37 38 39 05 BF");  // "123456789" and its check value
    const ToolRun check = RunTool(args);
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    // The verdict has to be the first word of the output; the status alone would not show what a
    // user reads.
    EXPECT_TRUE(check.out.starts_with("right")) << check.out;
  }
}

TEST(SearchCommandJson, ShowsTheFamilyAndTheHints) {
  // The first three frames have four bytes each. With one length, a change of init can be made up
  // for by a change of xorout, so the result is a family and not a list of solutions.
  const ToolRun family = RunTool(Args({"--width", "16", "--json"}, 0, 3));
  ASSERT_EQ(family.status, 0);
  // Copied out of the parsed line, so f stays valid after the list of lines is gone. Each at()
  // throws when its element is missing, which fails the test instead of reading past the end.
  const nlohmann::json f = JsonLines(family.out).at(0)["families"].at(0);
  EXPECT_EQ(f["poly"], "1021");
  // All 16 bits of init are free, which is the same statement as every_init below.
  EXPECT_EQ(f["free_bits"], 16);
  EXPECT_TRUE(f["every_init"]);
  // The length of the data without its CRC: four bytes less two are 16 bits.
  EXPECT_EQ(f["length_bits"], 16);
  // The family is given by two of its members: this xorout belongs to init 0000, and the next to
  // init FFFF.
  EXPECT_EQ(f["xorout"], "1EA0");
  EXPECT_EQ(f["xorout_for_ones"], "EE18");
  // The catalogue model is inside the family: its init C6C6 with xorout 0000 is one of the pairs
  // that fit.
  EXPECT_EQ(f["models"], nlohmann::json::array({"CRC-16/ISO-IEC-14443-3-A"}));

  // Each frame starts with another address byte that its CRC does not cover. Because the byte
  // changes from frame to frame, no single init can make up for it, and nothing fits until it is
  // skipped.
  const ToolRun nothing =
      RunTool({"search", "--width", "16", "--json", "01 30 00 02 A8", "02 50 00 57 CD",
               "03 93 70 01 02 03 04 04 8E 25", "04 02 00 A4 04 00 07 EA F8"});
  // The status says that nothing fits, yet the JSON is still written in full with the hints.
  EXPECT_EQ(nothing.status, 1);
  const nlohmann::json n = JsonLines(nothing.out).at(0);
  EXPECT_FALSE(n["found"]);
  EXPECT_EQ(n["hints"]["skip"], 1);
  // Leaving out one frame would not help, as all four carry the extra byte; only the skip hint is
  // set.
  EXPECT_TRUE(n["hints"]["without_frame"].is_null());
}

TEST(SearchCommandJson, BitFramesHaveNoRefin) {
  // CRC-5/EPC-C1G2 of the Gen2 Query command bits, three lengths.
  const ToolRun run = RunTool({"search", "--width", "5", "--bits", "--json", "1000011101000",
                               "10000111010001011", "100001110100010110101111"});
  const nlohmann::json r = JsonLines(run.out).at(0);
  EXPECT_TRUE(r["bits"]);
  // Characters of a bit frame are already in the order sent, so there are no bytes to reflect:
  // refin is null, not false. The text output shows "-" in that column.
  for (const nlohmann::json& c : r["tried"]) EXPECT_TRUE(c["refin"].is_null());
}

// The JSON of a search without a width, and of searches that cannot run:
// "found" false for an open result and for a refused frame, which print
// JSON too.
TEST(SearchCommandJson, EveryWidthWithTheOdds) {
  // Without --width the JSON has another shape: one object per width under "widths", each with its
  // own fits and odds, in place of the lists of solutions and families.
  const ToolRun run = RunTool(Search({"--json"}, WithoutStartByte(kBccFrames)));
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json r = JsonLines(run.out).at(0);
  // Null stands for no width given, so a reader can tell the two shapes apart by this key.
  EXPECT_TRUE(r["width"].is_null());
  EXPECT_TRUE(r["found"]);
  EXPECT_FALSE(r["open"]);
  // Every width whose check fits in the shortest frame (6 bytes): 1 to 48.
  EXPECT_EQ(r["widths"].size(), 48u);
  // The list starts at width 1, so index 7 is width 8; the next check confirms it.
  const nlohmann::json& w8 = r["widths"][7];
  EXPECT_EQ(w8["width"], 8);
  EXPECT_TRUE(w8["found"]);
  // A simple check such as XOR-8 is listed under "algorithms", where "kind" tells how it is
  // computed.
  const nlohmann::json& fits = w8["fits"].at(0);
  EXPECT_EQ(fits["algorithms"].at(0)["model"], "XOR-8");
  EXPECT_EQ(fits["algorithms"].at(0)["kind"], "xor");
  // One frame fits by chance once in 256 and five frames once in 256^5, about 1.1 trillion, so
  // chance is ruled out here. Compare the single frame in CheckEverySetting, where the same 256
  // leaves it likely.
  EXPECT_FALSE(w8["odds"]["algorithm"]["likely_chance"]);
  EXPECT_EQ(w8["odds"]["algorithm"]["one_frame"], 256);
}

TEST(SearchCommandJson, OpenIsNotFound) {
  // A single frame at width 32 does not narrow the poly down, so the search can neither name a CRC
  // nor say that there is none.
  const ToolRun run = RunTool(Args({"--width", "32", "--json"}, 3, 1));
  EXPECT_EQ(run.status, 3);
  const nlohmann::json r = JsonLines(run.out).at(0);
  // Both keys are needed: "found" is false for an open result and for no fit at all, and only
  // "open" tells them apart, as status 3 does against 1.
  EXPECT_FALSE(r["found"]);
  EXPECT_TRUE(r["open"]);
}

TEST(SearchCommandJson, RefusedInputStillGivesJson) {
  // One search has no frames at all, the other a bad digit in its second frame. The vectors are
  // spelled out because the loop cannot deduce a type from nested braces.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"search", "--width", "16", "--json"},
        std::vector<std::string>{"search", "--width", "16", "--json", "30 00 02 A8", "50 0G"}}) {
    const ToolRun run = RunTool(args);
    // Refused input shares status 1 with a search in which nothing fits, so a reader of the JSON
    // has to look at "error" to tell them apart.
    EXPECT_EQ(run.status, 1);
    const nlohmann::json r = JsonLines(run.out).at(0);
    EXPECT_FALSE(r["found"]);
    // Only the presence of a text is checked, which leaves its wording free to differ between the
    // two cases.
    EXPECT_TRUE(r["error"].is_string());
  }
}

}  // namespace
}  // namespace vantrel::cli::testing
