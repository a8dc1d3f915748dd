/*
 * Feeds frames one at a time to a callback, from the arguments when there are some and otherwise
 * from the stream, which stays unread while arguments exist.
 */
#include "frame_source.h"

namespace vantrel::cli {
namespace {

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != ' ' && c != '\t') out += c;
  }
  return out;
}

}  // namespace

void ForEachFrame(
    const std::vector<std::string>& args, std::istream& in,
    const std::function<void(std::string_view text, const std::string& where)>& take) {
  if (!args.empty()) {
    for (const std::string& arg : args) take(WithoutBlanks(arg), "");
    return;
  }
  std::string line;
  for (long number = 1; std::getline(in, line); ++number) {
    // A UTF-8 byte order mark would otherwise be taken as characters of the first frame.
    if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string text = WithoutBlanks(line);
    if (text.empty()) continue;
    take(text, "line " + std::to_string(number));
  }
}

}  // namespace vantrel::cli
