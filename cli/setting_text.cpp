#include "setting_text.h"

#include "model_json.h"
#include "model_options.h"

namespace vantrel::cli {
namespace {

// Blanks after the text up to the given column.
void Pad(std::string& text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
}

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
  if (!setting.model.name.empty() || setting.protocol != nullptr) Pad(line, 39);
  if (!setting.model.name.empty()) {
    line += setting.model.name;
    if (setting.protocol != nullptr) Pad(line, 57);
  }
  if (setting.protocol != nullptr) line += setting.protocol->name;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

Json SettingJson(const FrameSetting& setting) {
  if (setting.algorithm) {
    Json object = Json::object();
    object["model"] = std::string(setting.algorithm->name);
    object["kind"] = std::string(KindName(setting.algorithm->kind));
    object["width"] = setting.algorithm->width;
    return object;
  }
  if (!setting.window) return ModelJson(setting.model);
  const WindowSetting& w = *setting.window;
  Json object = Json::object();
  object["variant"] = std::string(VariantName(w.variant));
  object["start"] = std::string(StartCaption(w.start));
  object["complement"] = w.complement;
  object["mode"] = setting.bitEntry ? "bit" : "byte";
  object["model"] = JsonStringOrNull(setting.model.name);
  object["protocol"] =
      setting.protocol != nullptr ? Json(std::string(setting.protocol->name)) : Json(nullptr);
  return object;
}

}  // namespace vantrel::cli
