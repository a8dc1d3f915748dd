// The batch of standard input computes plain byte entries in one pass over
// their digits, while entries given as arguments go through the CRC core:
// the same entries give the same output both ways, in every start value,
// complement and output form, over lines of every length up to past the
// one pass's table, with blanks and carriage returns, and across the
// reader's blocks.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tool_process.h"

namespace vantrel::cli::testing {
namespace {

struct FormRow {
  const char* name;
  std::vector<std::string> options;
};

class OnePass : public ::testing::TestWithParam<FormRow> {};

TEST_P(OnePass, StandardInputAgreesWithArguments) {
  std::mt19937 random(19);
  static constexpr char kDigits[] = "0123456789abcdefABCDEF";
  std::string input;
  std::vector<std::string> args = GetParam().options;
  // About 350 KiB of input: more than one of the reader's blocks.
  for (int i = 0; i < 2400; ++i) {
    const std::size_t length = i % 3 == 0 ? random() % 300 + 1 : random() % 140 + 1;
    std::string entry(length, '0');
    for (char& c : entry) c = kDigits[random() % 22];
    args.push_back(entry);
    // Some lines hold a blank or end in a carriage return: they come the
    // reader's other way.
    if (i % 17 == 0 && length > 2) entry.insert(length / 2, " ");
    input += entry + (i % 23 == 0 ? "\r\n" : "\n");
  }
  if (const auto why = ::vantrel::testing::WhyArgumentsCannotPass(args)) GTEST_SKIP() << *why;
  const ToolRun fromInput = RunTool(GetParam().options, input);
  const ToolRun fromArguments = RunTool(args);
  ASSERT_EQ(fromInput.status, 0) << fromInput.err;
  ASSERT_EQ(fromArguments.status, 0) << fromArguments.err;
  EXPECT_EQ(fromInput.out, fromArguments.out);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, OnePass,
    ::testing::Values(FormRow{"Human", {}}, FormRow{"Tsv", {"--tsv"}}, FormRow{"Json", {"--json"}},
                      FormRow{"OnesComplementTsv", {"--start", "FFFF", "--complement", "--tsv"}},
                      FormRow{"Preset3791Json", {"--start", "3791", "--json"}},
                      FormRow{"ZeroComplementHuman", {"--complement"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel::cli::testing
