// Line numbers have 64 bits on every system: a refusal far past line 2^31
// (past 2^32 too) names its line in full. No test reads that many lines;
// the batch is handed the number the reader would count.
#include <gtest/gtest.h>

#include <sstream>

#include "arguments.h"
#include "batch.h"

namespace vantrel::cli {
namespace {

struct FarLine {
  LineNumber line;
  const char* shown;
};

class LineNumbers : public ::testing::TestWithParam<FarLine> {};

TEST_P(LineNumbers, AreReportedInFull) {
  std::ostringstream out, err;
  {
    const ParsedArguments parsed = ParseArguments({"--model", "CRC-A", "--tsv"});
    ASSERT_EQ(parsed.error, "");
    Batch batch(parsed.options, out, err, false);
    batch.Entry("0G", GetParam().line);
    batch.Flush();
  }
  EXPECT_EQ(err.str(), std::string("vantrel-crc: line ") + GetParam().shown +
                           ": entry \"0G\": character 'G' at position 2 is not a hexadecimal "
                           "digit\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, LineNumbers,
                         ::testing::Values(FarLine{2147483647, "2147483647"},
                                           FarLine{2147483648, "2147483648"},
                                           FarLine{4294967297, "4294967297"},
                                           FarLine{9007199254740993, "9007199254740993"}));

}  // namespace
}  // namespace vantrel::cli
