/*
 * Formats computed results and refusals for people to read: the block goes straight to the stream,
 * while the refusal line is returned for the caller to print. The block needs an accepted entry,
 * because it narrows each 16-bit character to a plain char; the refusal line takes any text and
 * escapes it.
 */
#include "human_output.h"

#include <algorithm>
#include <cstring>

#include "json_text.h"

namespace vantrel::cli {
namespace {

constexpr std::size_t kShownEntryLength = 32;

std::size_t NameWidth() {
  std::size_t width = 0;
  for (const Variant& variant : kVariants) width = std::max(width, std::strlen(variant.name));
  return width;
}

}  // namespace

void WriteHumanBlock(std::ostream& out, const std::u16string& entry, const EntryOutcome& outcome,
                     bool terminal) {
  // An accepted entry holds only hexadecimal digits or bits, all ASCII.
  const std::string shown = entry.empty() ? "(empty)" : std::string(entry.begin(), entry.end());
  if (terminal) {
    out << "\x1b[1mEntry: " << shown << "\x1b[0m\n";
  } else {
    out << "Entry: " << shown << '\n';
  }
  // Measured once, on the first call.
  static const std::size_t width = NameWidth();
  for (const VariantResult& result : outcome.results) {
    std::string line = result.variant->name;
    line.resize(width, ' ');
    line += "  ";
    line += result.text;
    if (result.model != nullptr) {
      line += "  ";
      line += result.model;
    }
    out << line << '\n';
  }
}

std::string RefusalLine(const std::string& where, const std::u16string& entry, const Refusal& why) {
  std::string shown;
  if (entry.size() > kShownEntryLength) {
    // Cutting before quoting keeps an escape such as \n whole. The limit counts the entry's 16-bit
    // units, not the characters of the quoted text.
    shown = JsonQuote(std::u16string_view(entry).substr(0, kShownEntryLength));
    // The dots go in before the closing quote: 33 letters show as 32 letters and "..." inside the
    // quotes.
    shown.insert(shown.size() - 1, "...");
  } else {
    shown = JsonQuote(entry);
  }
  std::string line = "vantrel-crc: ";
  if (!where.empty()) line += where + ": ";
  return line + "entry " + shown + ": " + why.Describe();
}

}  // namespace vantrel::cli
