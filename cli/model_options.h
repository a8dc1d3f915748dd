// The CRC model options of the command line: a catalogue model by name
// (--model NAME) or a model of one's own by its parameters (--width N
// --poly P --init I [--refin] [--refout] --xorout X), read into a CrcModel
// with a one-line error for anything that does not make one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/crc/crc_model.h"
#include "option_reader.h"

namespace vantrel::cli {

// The model options as typed, before they are checked.
struct ModelArguments {
  std::optional<std::string> name;  // --model
  std::optional<std::string> width;
  std::optional<std::string> poly;
  std::optional<std::string> init;
  std::optional<std::string> xorout;
  bool refin = false;
  bool refout = false;

  // True when any model option was given.
  bool Any() const;
};

// The model options of a command line read by the option reader.
ModelArguments ModelArgumentsFrom(const GivenOptions& given);

// A model, or the one-line reason there is none.
struct ModelChoice {
  std::optional<CrcModel> model;
  std::string error;  // empty when model holds a value
};

// Checks the options and makes the model they name: the catalogue model of
// that name or alias (any case), or the model of the given parameters with
// its check and residue computed. Parameters equal to a catalogue model's
// give that model, names included. Refused: an unknown name (the closest
// names suggested), a name together with parameters, a missing parameter,
// a width outside 1 to 82, a value that is not hex or does not fit the
// width, and an even poly.
ModelChoice ChooseModel(const ModelArguments& given);

// Up to `count` catalogue names or aliases closest to `name`, one per model,
// comparing letters and digits only, in any case: those that contain it
// (shortest first) when there are any, else those at the smallest edit
// distance, if that is at most half the text's length.
std::vector<std::string_view> ClosestModelNames(std::string_view name, std::size_t count = 3);

// The parameters in one line, as the catalogue writes them:
// "width=16 poly=0x1021 init=0xC6C6 refin=true refout=true xorout=0x0000".
std::string ModelParameters(const CrcModel& model);

// The parameters as the options that give the model to any command:
// "--width 16 --poly 1021 --init C6C6 --refin --refout --xorout 0000".
std::string ModelAsOptions(const CrcModel& model);

// The parameters as JSON members, values in hex without prefix (as many
// digits as the width needs): "width": 16, "poly": "1021", "init": "C6C6",
// "refin": true, "refout": true, "xorout": "0000".
std::string ModelJsonParameters(const CrcModel& model);

// "model": NAME or null, then the parameters as above.
std::string ModelJsonFields(const CrcModel& model);

// The register after a frame followed by its CRC as sent, reflected when
// refout is set, without xorout: the same for every frame of the model.
CrcValue ComputeResidue(const CrcModel& model);

}  // namespace vantrel::cli
