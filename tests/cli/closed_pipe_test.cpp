// A reader that has gone ends the tool at once and quietly: no message, and
// not the status of a run that wrote everything (SIGPIPE on POSIX systems,
// status 141 on Windows).
#include <gtest/gtest.h>

#include "tool_process.h"

namespace vantrel::cli::testing {
namespace {

TEST(ClosedPipe, EndsTheToolQuietly) {
  std::string input;
  for (int i = 0; i < 100000; ++i) input += "313233\n";
  const ToolRun run =
      ::vantrel::testing::RunProcessToClosedPipe(VANTREL_CRC_BINARY, {"--tsv"}, input);
  EXPECT_NE(run.status, 0);
  EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace vantrel::cli::testing
