// The one JSON writer of vantrel-crc: answers are built as ordered_json
// values and written in the project's form.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::cli {

using Json = nlohmann::ordered_json;

// The value as one line of JSON: members in the order they were added,
// ", " between items and ": " after a key, strings quoted by JsonQuote
// (plain ASCII, every character from U+007F on as \uXXXX), integers in
// decimal, other numbers with six significant digits (printf's %.6g),
// true, false and null as themselves.
std::string JsonText(const Json& value);

// The same, appended to out.
void AppendJsonText(std::string& out, const Json& value);

// A string that marks a slot for a value written later, in JsonFragments.
inline constexpr std::string_view kJsonSlot = "\x01";

// The value's text cut at each string value kJsonSlot: the constant texts
// between the slots, each ending with the opening quote of the slot's
// string and the next starting with its closing quote, for the hot paths
// that write their values straight between them. n slots give n + 1
// fragments.
std::vector<std::string> JsonFragments(const Json& value);

// The members of from set in object; new ones at its end, in their order.
void AppendMembers(Json& object, const Json& from);

// A JSON string value of a 16-bit text (stored as UTF-8; the texts this
// program writes are whole characters).
Json JsonString(std::u16string_view text);

// A JSON string value, or null where the text is empty (an unnamed model,
// no protocol).
Json JsonStringOrNull(std::string_view text);

}  // namespace vantrel::cli
