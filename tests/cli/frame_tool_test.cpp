// The frame commands through the built binary: standard input read from a
// file descriptor, exit statuses as the shell sees them.
#include <gtest/gtest.h>

#include "support/golden_case.h"
#include "tool_process.h"

namespace vantrel::cli::testing {
namespace {

using ::vantrel::testing::GoldenCase;

// Gives these cases a suite name of their own; the parameter and the fixture come from GoldenRuns.
// Each GoldenCase lists its name, arguments, standard input, exit status and expected standard
// output.
class FrameCommandProcess : public ::vantrel::testing::GoldenRuns {};

TEST_P(FrameCommandProcess, OutputAndExitStatus) {
  ::vantrel::testing::ExpectGolden(VANTREL_CRC_BINARY, GetParam());
}

// Status 1 means that a frame was wrong, 2 that the command line was, and then standard output
// stays empty. The append case also drops blanks, "\r" and an empty line. In the identify case,
// two 16-bit frames fit by chance once in 65536 * 65536, about 4.3 billion; with 24 parameter sets
// tried that becomes 4.3 billion / 24, about 180 million.
INSTANTIATE_TEST_SUITE_P(
    Commands, FrameCommandProcess,
    ::testing::Values(
        GoldenCase{"AppendFromInput",
                   {"append", "--protocol", "iso15693-tag"},
                   "26 01 00\r\n\n022B\n",
                   0,
                   "260100F60A\n022B26A3\n"},
        GoldenCase{"CheckWrongFromInput",
                   {"check", "--protocol", "iso15693-tag"},
                   "260100F60A\n260100F60B\n",
                   1,
                   "right  260100 F60A\nwrong  260100 F60B  expected F60A\n"},
        GoldenCase{
            "IdentifyFromInput",
            {"identify", "--settings-only"},
            "260100F60A\n022B26A3\n",
            0,
            "Frames: 2\n"
            "  fits     Reverse CCITT   FFFFh  1's Compliment  CRC-16/IBM-SDLC   "
            "iso15693-tag  --width 16 --poly 1021 --init FFFF --refin --refout --xorout FFFF\n"
            "Identified: one setting fits every frame.\n"
            "Chance: 1 in 65 536 for one frame; these 2 frames: about 1 in 4.3 billion; 24 "
            "parameter sets tried: chance alone gives a fit about 1 in 180 million.\n"},
        GoldenCase{"UsageError", {"identify", "--model", "CRC-A"}, "", 2, ""},
        GoldenCase{"ProtocolsTakeNoFrames", {"protocols", "--json", "--", "x"}, "", 2, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel::cli::testing
