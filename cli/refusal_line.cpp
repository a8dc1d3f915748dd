/*
 * Formats a refused entry for people, as a shortened quoted line, and for programs, as one JSON
 * record.
 */
#include "refusal_line.h"

#include "json_text.h"
#include "json_writer.h"

namespace vantrel::cli {
namespace {

constexpr std::size_t kShownEntryLength = 32;

}  // namespace

std::string RefusalLine(const std::string& where, std::u16string_view entry,
                        std::string_view reason) {
  std::string shown;
  if (entry.size() > kShownEntryLength) {
    shown = JsonQuote(entry.substr(0, kShownEntryLength));
    // The quoted text ends in a quote mark, so the dots go in before it: a 33-character entry
    // shows its first 32 and then "..." inside the quotes.
    shown.insert(shown.size() - 1, "...");
  } else {
    shown = JsonQuote(entry);
  }
  std::string line = "vantrel-crc: ";
  if (!where.empty()) line += where + ": ";
  return line + "entry " + shown + ": " + std::string(reason);
}

std::string RefusalRecord(std::string_view key, std::u16string_view start, std::string_view reason,
                          std::size_t length) {
  Json record = Json::object();
  record[std::string(key)] = JsonString(start);
  record["error"] = std::string(reason);
  record["length"] = length;
  return JsonText(record) + '\n';
}

}  // namespace vantrel::cli
