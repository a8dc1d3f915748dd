/*
 * Renders a frame setting for people and for JSON. Both functions choose in the same order: a set
 * algorithm wins, then a setting without a window is shown by its model alone, and otherwise the
 * window's fields are laid out with the optional model and protocol.
 */
#include "setting_text.h"

#include "json_text.h"
#include "model_options.h"

namespace vantrel::cli {
namespace {

// Blanks after the text up to the given column.
void Pad(std::string& text, std::size_t width) {
  // Only lengthens: text already past the column stays whole, and what follows then joins it
  // without a blank.
  if (text.size() < width) text.resize(width, ' ');
}

// A JSON boolean.
std::string Bool(bool value) { return value ? "true" : "false"; }

}  // namespace

std::string SettingHuman(const FrameSetting& setting) {
  if (setting.algorithm) return std::string(setting.algorithm->name);
  if (!setting.window) {
    return setting.model.name.empty() ? ModelParameters(setting.model)
                                      : std::string(setting.model.name);
  }
  std::string line(VariantCaption(setting.window->variant));
  Pad(line, 16);
  line += StartCaption(setting.window->start);
  line += "  ";
  if (setting.window->complement) line += "1's Compliment";
  // Start begins at column 16 and the complement text at 23. That text ends at 37 when present, so
  // padding to 39 lines up the next field either way.
  if (!setting.model.name.empty() || setting.protocol != nullptr) Pad(line, 39);
  if (!setting.model.name.empty()) {
    line += setting.model.name;
    if (setting.protocol != nullptr) Pad(line, 57);
  }
  // Without a model name the protocol moves up to column 39 instead of 57.
  if (setting.protocol != nullptr) line += setting.protocol->name;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

std::string SettingJson(const FrameSetting& setting) {
  if (setting.algorithm) {
    return "{\"model\": " + JsonQuote(setting.algorithm->name) +
           ", \"kind\": " + JsonQuote(KindName(setting.algorithm->kind)) +
           ", \"width\": " + std::to_string(setting.algorithm->width) + "}";
  }
  const CrcModel& m = setting.model;
  // A missing name becomes a bare null, while a real one is quoted here, so the value is pasted
  // below as it is.
  const std::string name = m.name.empty() ? "null" : JsonQuote(m.name);
  if (!setting.window) return "{" + ModelJsonFields(m) + "}";
  const WindowSetting& w = *setting.window;
  return "{\"variant\": " + JsonQuote(VariantName(w.variant)) +
         ", \"start\": " + JsonQuote(StartCaption(w.start)) +
         ", \"complement\": " + Bool(w.complement) +
         ", \"mode\": " + (setting.bitEntry ? "\"bit\"" : "\"byte\"") + ", \"model\": " + name +
         ", \"protocol\": " +
         (setting.protocol != nullptr ? JsonQuote(setting.protocol->name) : "null") + "}";
}

}  // namespace vantrel::cli
