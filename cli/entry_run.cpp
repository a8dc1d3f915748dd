#include "entry_run.h"

#include "catalogue_name.h"
#include "engine/calculator.h"
#include "engine/given_values.h"

namespace vantrel::cli {
namespace {

// A result caption holds only hexadecimal digits, so each 16-bit
// character maps to one ASCII byte.
std::string AsciiText(const std::u16string& caption) {
  return std::string(caption.begin(), caption.end());
}

}  // namespace

std::string RegisterFromText(const std::string& text, bool reflected) {
  if (!reflected || text.size() != 4) return text;
  return text.substr(2, 2) + text.substr(0, 2);
}

EntryOutcome RunEntry(const std::u16string& entry, const Settings& settings) {
  GivenValues window(entry, !settings.bitEntry, static_cast<int>(settings.start),
                     settings.complement);
  Calculator calculator(window);
  // The window's Load sets byte entry; ticking "Bit Entry" sets bit entry.
  calculator.SetByteEntryFields();
  if (settings.bitEntry) calculator.SetBitEntryFields();

  EntryOutcome outcome;
  outcome.refusal = calculator.Calculate();
  if (outcome.refusal) return outcome;
  for (std::size_t i = 0; i < kVariants.size(); ++i) {
    const Variant& variant = kVariants[i];
    VariantResult& result = outcome.results[i];
    result.variant = &variant;
    result.text = AsciiText(window.Result(variant.label));
    result.reg = RegisterFromText(result.text, variant.reflected);
    result.model = CatalogueName(variant, settings);
  }
  return outcome;
}

}  // namespace vantrel::cli
