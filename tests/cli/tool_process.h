// Runs the built vantrel-crc as a separate process, with standard input
// taken from a text and standard output and error collected.
#pragma once

#include <string>
#include <vector>

#include "support/process.h"

namespace vantrel::cli::testing {

using ToolRun = ::vantrel::testing::ProcessRun;

inline ToolRun RunTool(const std::vector<std::string>& args, const std::string& input = "") {
  return ::vantrel::testing::RunProcess(VANTREL_CRC_BINARY, args, input);
}

// Runs the tool with standard input opened from a path (a directory cannot
// be read), or with standard input closed.
inline ToolRun RunToolOnInputPath(const std::vector<std::string>& args, const std::string& path) {
  return ::vantrel::testing::RunProcessOnInputPath(VANTREL_CRC_BINARY, args, path);
}
inline ToolRun RunToolWithoutInput(const std::vector<std::string>& args) {
  return ::vantrel::testing::RunProcessOnInputPath(VANTREL_CRC_BINARY, args, "");
}

// Runs the tool with standard output on a pseudo-terminal and the given
// environment (NAME=VALUE entries); returns what the terminal received.
inline std::string RunToolOnTerminal(const std::vector<std::string>& args,
                                     const std::vector<std::string>& environment) {
  return ::vantrel::testing::RunProcessOnTerminal(VANTREL_CRC_BINARY, args, environment);
}

}  // namespace vantrel::cli::testing
