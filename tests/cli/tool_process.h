// Runs the built vantrel-crc as a separate process, with standard input
// taken from a text and standard output and error collected.
#pragma once

#include <string>
#include <vector>

namespace vantrel::cli::testing {

struct ToolRun {
  int status = -1;  // exit status, or -1 when the tool did not exit normally
  std::string out;
  std::string err;
};

ToolRun RunTool(const std::vector<std::string>& args, const std::string& input = "");

// Runs the tool with standard input opened from a path (a directory cannot
// be read), or with standard input closed.
ToolRun RunToolOnInputPath(const std::vector<std::string>& args, const std::string& path);
ToolRun RunToolWithoutInput(const std::vector<std::string>& args);

// Runs the tool with standard output on a pseudo-terminal and the given
// environment (NAME=VALUE entries); returns what the terminal received.
std::string RunToolOnTerminal(const std::vector<std::string>& args,
                              const std::vector<std::string>& environment);

}  // namespace vantrel::cli::testing
