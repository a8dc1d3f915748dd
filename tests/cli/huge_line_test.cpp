// A line far longer than the longest entry is refused without being held
// whole: the tool's memory stays far below the line's size, and its JSON
// record carries the first 64 characters and the length.
#include <gtest/gtest.h>

#include <fstream>

#include "json_lines.h"
#include "tool_process.h"

namespace vantrel::cli::testing {
namespace {

constexpr std::size_t kLineLength = 64 * 1024 * 1024;
// Binary bytes and hex digits, each byte one character; the blank and the
// tab are dropped.
constexpr std::string_view kPattern("0A\x01\x7F\x1B~ \t", 8);

TEST(HugeLine, IsRefusedWithoutBeingHeldWhole) {
  // The file is written piece by piece, so that this test's own memory
  // stays small too: a spawned child starts out with its parent's.
  const ::vantrel::testing::TempFile input;
  {
    std::ofstream file(input.Path(), std::ios::binary);
    std::string piece;
    while (piece.size() < 1024 * 1024) piece += kPattern;
    for (std::size_t written = 0; written < kLineLength; written += piece.size()) file << piece;
    file << "\r\n01\n";
  }
  const ToolRun run = RunToolOnInputPath({"--json"}, input.Path());

  EXPECT_EQ(run.status, 1);
  const auto lines = JsonLines(run.out);
  ASSERT_EQ(lines.size(), 2u);
  const std::size_t length = kLineLength / 8 * 6;
  std::string start;
  while (start.size() < 64) start += kPattern.substr(0, 6);
  EXPECT_EQ(lines[0]["entry"], start.substr(0, 64));
  EXPECT_EQ(lines[0]["length"], length);
  EXPECT_EQ(lines[0]["error"],
            "entry has " + std::to_string(length) + " characters; at most 32766 are taken");
  EXPECT_EQ(lines[1]["results"][0]["text"], "C1C0");
  EXPECT_LT(run.out.size(), 2000u);

  // The largest of this test's children: the tool, a few megabytes
  // whatever the line's length. A child counts its parent's memory from
  // before it started the tool, which under AddressSanitizer is large.
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_LT(::vantrel::testing::LargestChildMemory(), 32u * 1024 * 1024) << "bytes";
#endif
}

}  // namespace
}  // namespace vantrel::cli::testing
