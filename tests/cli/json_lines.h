// Splits the tool's output into lines and reads each as JSON.
#pragma once

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace vantrel::cli::testing {

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Every line of the output as one JSON value; throws if a line is not JSON.
inline std::vector<nlohmann::json> JsonLines(const std::string& text) {
  std::vector<nlohmann::json> values;
  for (const std::string& line : Lines(text)) values.push_back(nlohmann::json::parse(line));
  return values;
}

}  // namespace vantrel::cli::testing
