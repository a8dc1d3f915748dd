/*
 * Writes a JSON value by walking its tree recursively, each call appending to the same string.
 * Cutting an answer into fragments relies on that writer: the whole value is written once and the
 * text is then split at the slot markers. The remaining helpers build or merge values before they
 * are written.
 */
#include "json_writer.h"

#include <cstdio>

#include "json_text.h"
#include "utf8_text.h"

namespace vantrel::cli {

std::string JsonText(const Json& value) {
  std::string out;
  AppendJsonText(out, value);
  return out;
}

void AppendJsonText(std::string& out, const Json& value) {
  switch (value.type()) {
    case Json::value_t::object: {
      out += '{';
      bool first = true;
      for (const auto& [key, item] : value.items()) {
        // The separator goes before each item but the first, so an empty object is written as {}.
        if (!first) out += ", ";
        first = false;
        out += JsonQuote(std::string_view(key));
        out += ": ";
        AppendJsonText(out, item);
      }
      out += '}';
      break;
    }
    case Json::value_t::array: {
      out += '[';
      bool first = true;
      for (const Json& item : value) {
        if (!first) out += ", ";
        first = false;
        AppendJsonText(out, item);
      }
      out += ']';
      break;
    }
    case Json::value_t::string:
      out += JsonQuote(std::string_view(value.get_ref<const std::string&>()));
      break;
    case Json::value_t::boolean:
      out += value.get<bool>() ? "true" : "false";
      break;
    case Json::value_t::number_integer:
      out += std::to_string(value.get<std::int64_t>());
      break;
    // Kept apart from the signed case so that values above the signed 64-bit maximum keep their
    // digits.
    case Json::value_t::number_unsigned:
      out += std::to_string(value.get<std::uint64_t>());
      break;
    case Json::value_t::number_float: {
      char text[32];
      // 1234567.0 is written as 1.23457e+06; texts of this form fit easily in the 32 bytes.
      std::snprintf(text, sizeof text, "%.6g", value.get<double>());
      out += text;
      break;
    }
    case Json::value_t::null:
    case Json::value_t::binary:
    case Json::value_t::discarded:
      out += "null";
      break;
  }
}

// An object with the one member "a" holding a slot gives two fragments: {"a": " and "}.
std::vector<std::string> JsonFragments(const Json& value) {
  // JsonQuote writes the slot's one control character as \u0001, which no
  // other text of an answer holds.
  constexpr std::string_view kWritten = "\\u0001";
  const std::string text = JsonText(value);
  std::vector<std::string> fragments;
  std::size_t from = 0;
  for (std::size_t at = text.find(kWritten); at != std::string::npos;
       at = text.find(kWritten, from)) {
    fragments.push_back(text.substr(from, at - from));
    from = at + kWritten.size();
  }
  // The rest is added even when nothing was cut, so a value without slots gives one fragment, its
  // whole text.
  fragments.push_back(text.substr(from));
  return fragments;
}

void AppendMembers(Json& object, const Json& from) {
  // A key that object already has keeps its place and takes the new value.
  for (const auto& [key, value] : from.items()) object[key] = value;
}

Json JsonString(std::u16string_view text) { return Utf16ToUtf8(text); }

Json JsonStringOrNull(std::string_view text) {
  if (text.empty()) return nullptr;
  return std::string(text);
}

}  // namespace vantrel::cli
