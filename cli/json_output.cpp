/*
 * Builds one JSON object by hand in a string and hands it to the stream as a finished line.
 * Whether the outcome holds a refusal decides the shape, and strings that vary pass through
 * JsonQuote so that they cannot break the syntax.
 */
#include "json_output.h"

#include "json_text.h"

namespace vantrel::cli {

void WriteJsonLine(std::ostream& out, const std::u16string& entry, const Settings& settings,
                   const EntryOutcome& outcome) {
  std::string line = "{\"entry\": " + JsonQuote(entry);
  // A refusal ends the object here, so the settings and results are not looked at.
  if (outcome.refusal) {
    line += ", \"error\": " + JsonQuote(outcome.refusal->Describe()) + "}";
    out << line << '\n';
    return;
  }
  line += ", \"mode\": ";
  line += settings.bitEntry ? "\"bit\"" : "\"byte\"";
  line += ", \"start\": " + JsonQuote(std::string_view(StartCaption(settings.start)));
  line += ", \"complement\": ";
  line += settings.complement ? "true" : "false";
  line += ", \"results\": [";
  bool first = true;
  for (const VariantResult& result : outcome.results) {
    if (!first) line += ", ";
    first = false;
    line += "{\"name\": " + JsonQuote(std::string_view(result.variant->name));
    line += ", \"text\": " + JsonQuote(std::string_view(result.text));
    line += ", \"register\": " + JsonQuote(std::string_view(result.reg));
    line += ", \"model\": ";
    // null stands without quotes, which keeps a result without a model distinct from one whose
    // name is text.
    line += result.model != nullptr ? JsonQuote(std::string_view(result.model)) : "null";
    line += "}";
  }
  line += "]}";
  out << line << '\n';
}

}  // namespace vantrel::cli
