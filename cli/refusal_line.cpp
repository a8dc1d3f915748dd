#include "refusal_line.h"

#include "json_text.h"

namespace vantrel::cli {
namespace {

constexpr std::size_t kShownEntryLength = 32;

}  // namespace

std::string RefusalLine(const std::string& where, std::u16string_view entry,
                        std::string_view reason) {
  std::string shown;
  if (entry.size() > kShownEntryLength) {
    shown = JsonQuote(entry.substr(0, kShownEntryLength));
    shown.insert(shown.size() - 1, "...");
  } else {
    shown = JsonQuote(entry);
  }
  std::string line = "vantrel-crc: ";
  if (!where.empty()) line += where + ": ";
  return line + "entry " + shown + ": " + std::string(reason);
}

}  // namespace vantrel::cli
