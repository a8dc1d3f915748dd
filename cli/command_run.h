// The frame commands' entry from the tool's run.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "command_arguments.h"
#include "frame_input.h"

namespace vantrel::cli {

// Runs the command over its arguments (after the command word); returns
// the exit status: 2 for a usage error, otherwise the command's own.
int RunCommand(Command command, const std::vector<std::string>& args, ByteSource& in,
               std::ostream& out, std::ostream& err);

}  // namespace vantrel::cli
