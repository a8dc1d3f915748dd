// The frames of a command: its arguments, or with none one frame per line
// of standard input. Blanks and tabs between bytes are dropped, as the
// window drops them from a paste.
#pragma once

#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::cli {

// Calls take(text, where) for each frame in order; where names its line of
// standard input ("line 3") and is empty for an argument. Blank lines are
// skipped and a trailing carriage return is ignored.
void ForEachFrame(const std::vector<std::string>& args, std::istream& in,
                  const std::function<void(std::string_view text, const std::string& where)>& take);

}  // namespace vantrel::cli
