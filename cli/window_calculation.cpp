/*
 * Runs one entry through Calculator and copies the four captions it leaves in a GivenValues object
 * into an EntryOutcome. Both objects are local to the call, and the entry mode fields are set
 * before Calculate, which reads them when it cuts the entry into items. A refusal returns early
 * with the results at their defaults.
 */
#include "window_calculation.h"

#include "catalogue_name.h"
#include "engine/calculator.h"
#include "engine/given_values.h"
#include "engine/variant_rows.h"

#include <algorithm>

namespace vantrel::cli {
namespace {

// A result caption holds only hexadecimal digits, so each 16-bit
// character maps to one ASCII byte.
std::string AsciiText(const std::u16string& caption) {
  return std::string(caption.begin(), caption.end());
}

}  // namespace

std::string RegisterFromText(const std::string& text, bool reflected) {
  // Any text that is not four characters long comes back as given; on one shorter than two,
  // substr(2, 2) would throw.
  if (!reflected || text.size() != 4) return text;
  return text.substr(2, 2) + text.substr(0, 2);
}

EntryOutcome CalculateAsTheWindow(const std::u16string& entry, const WindowBoxes& boxes) {
  GivenValues window(entry, !boxes.bitEntry, StartBox(boxes.start), boxes.complement);
  Calculator calculator(window);
  // The window's Load sets byte entry; ticking "Bit Entry" sets bit entry.
  calculator.SetByteEntryFields();
  if (boxes.bitEntry) calculator.SetBitEntryFields();

  EntryOutcome outcome;
  outcome.refusal = calculator.Calculate();
  if (outcome.refusal) return outcome;
  const std::array<const VariantRow*, 4> rows{&kReverseCrc16Variant, &kReverseCcittVariant,
                                              &kForwardCcittVariant, &kForwardCrc16Variant};
  for (std::size_t i = 0; i < kWindowVariantFacts.size(); ++i) {
    const WindowVariantFacts& variant = kWindowVariantFacts[i];
    // Rows are matched by model, not position, so each variant needs a row here.
    const VariantRow& row = **std::find_if(
        rows.begin(), rows.end(), [&](const VariantRow* r) { return r->model == variant.variant; });
    VariantResult& result = outcome.results[i];
    result.variant = &variant;
    result.text = AsciiText(window.Result(row.label));
    result.reg = RegisterFromText(result.text, variant.reflected);
    result.model = CatalogueName(variant.variant, boxes);
  }
  return outcome;
}

}  // namespace vantrel::cli
