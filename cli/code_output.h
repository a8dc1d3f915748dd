// What "vantrel-crc code" (and "search --code") shares: writing the code
// of a model as the code options ask, and the JSON of what was written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command_table.h"
#include "engine/codegen/code_request.h"

namespace vantrel::cli {

// Writes the code of the model in the language the option `option` names
// (--lang, or search's --code), as the command line's other code options
// say (--style, --data-width, --name, --output, --json, where the command
// has them); returns the exit status: 0 written, 1 a file or the output
// could not be written, 2 a usage error.
int WriteCodeFor(const CommandLine& line, const CrcModel& model, std::string_view option);

// One line of JSON: the model ("model", the parameters, "check"), the
// language, style, data width and name, and the files: each "name" with
// its "path" when written into a folder, else with its "text".
std::string CodeJson(const codegen::CodeRequest& request,
                     const std::vector<codegen::CodeFile>& files,
                     const std::vector<std::string>& paths);

// A whole number of at most three digits, or nullopt.
std::optional<int> SmallNumber(std::string_view text);

}  // namespace vantrel::cli
