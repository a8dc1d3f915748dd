/*
 * Builds the JSON object of a CRC model in two layers, the bare parameters and the same members
 * with the name in front. Json keeps insertion order, so the order of the assignments is the order
 * written.
 */
#include "model_json.h"

namespace vantrel::cli {

Json ModelParametersJson(const CrcModel& model) {
  // One digit count serves poly, init and xorout, so they line up with leading zeros.
  const int digits = HexDigits(model.width);
  Json object = Json::object();
  object["width"] = model.width;
  object["poly"] = FormatHex(model.poly, digits);
  object["init"] = FormatHex(model.init, digits);
  object["refin"] = model.refin;
  object["refout"] = model.refout;
  object["xorout"] = FormatHex(model.xorout, digits);
  return object;
}

Json ModelJson(const CrcModel& model) {
  Json object = Json::object();
  object["model"] = JsonStringOrNull(model.name);
  AppendMembers(object, ModelParametersJson(model));
  return object;
}

}  // namespace vantrel::cli
