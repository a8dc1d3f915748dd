/*
 * Turns the model options of a command into a CrcModel or a reason for refusing them, and writes
 * models back as plain text, options or JSON. A name is looked up in the catalogue. Loose
 * parameters are validated, width first, and compared with the catalogue, so that a known model
 * comes back with its name; any other is completed with a computed check value and residue. A name
 * that is not found brings suggestions, ranked after case and punctuation are folded away. Errors
 * are returned as text, and nothing is printed here.
 */
#include "model_options.h"

#include "engine/frames/checksum.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <span>
#include <tuple>

#include "edit_distance.h"
#include "engine/crc/catalogue.h"
#include "engine/crc/crc_engine.h"
#include "engine/crc/crc_sent.h"
#include "engine/frames/checksum.h"
#include "json_text.h"

namespace vantrel::cli {
namespace {

// The frame of every check value: the nine ASCII digits "123456789".
constexpr std::uint8_t kCheckFrame[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};

// A name reduced to its letters and digits in lower case, so that
// "CRC-16/ISO14443A" and "crc16isoiec144433a" are compared by what matters.
std::string Folded(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // The casts matter: isalnum and tolower take values of unsigned char, and a plain char above
    // 0x7F may be negative.
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return out;
}

// Reads a decimal width from 1 to kMaxCrcWidth.
std::optional<int> ParseWidth(std::string_view text) {
  // Three digits at most keep the number at 999 or below, so it cannot overflow. "016" passes as
  // 16, while "0" fails the range test.
  if (text.empty() || text.size() > 3) return std::nullopt;
  int width = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    width = width * 10 + (c - '0');
  }
  if (width < 1 || width > kMaxCrcWidth) return std::nullopt;
  return width;
}

// Whether text is hex digits with an optional 0x prefix (however many).
bool IsHexNumber(std::string_view text) {
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
  }
  // A bare "0x" leaves nothing after the prefix and is no number.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
  });
}

// Reads one hex parameter of a model `width` bits wide into value.
std::string ReadValue(std::string_view option, const std::string& text, int width,
                      CrcValue& value) {
  const std::string shown = "--" + std::string(option) + " " + JsonQuote(std::string_view(text));
  // Length is no matter here: a long run of valid digits passes and is then reported as not
  // fitting, which is the more useful message.
  if (!IsHexNumber(text)) return shown + " is not a hexadecimal number";
  const std::optional<CrcValue> parsed = ParseHex(text);
  // Any bit above the width refuses the value: at width 8, 1FF has bit 8 set outside the mask FF.
  // The caller's value is written only after both tests pass.
  if (!parsed || (*parsed & ~CrcMask(width)) != 0) {
    return shown + " does not fit in " + std::to_string(width) + (width == 1 ? " bit" : " bits");
  }
  value = *parsed;
  return {};
}

// Name, check and residue are left out, since a typed model has none of them yet when it is
// compared.
bool SameParameters(const CrcModel& a, const CrcModel& b) {
  return a.width == b.width && a.poly == b.poly && a.init == b.init && a.refin == b.refin &&
         a.refout == b.refout && a.xorout == b.xorout;
}

ModelChoice Refuse(std::string error) { return ModelChoice{std::nullopt, std::move(error)}; }

ModelChoice CatalogueModel(const std::string& name) {
  if (const CrcModel* model = FindCrcModel(name)) return ModelChoice{*model, {}};
  // Tried only after the CRC names, so that an algorithm's name gets its own reason instead of
  // "unknown model".
  if (const AlgorithmModel* algorithm = FindAlgorithm(name)) {
    return Refuse(std::string(algorithm->name) +
                  " is an algorithm beside the CRCs, not a CRC model: the entries, append, "
                  "check, identify and search take it");
  }
  std::string error = "unknown model " + JsonQuote(std::string_view(name));
  const std::vector<std::string_view> closest = ClosestModelNames(name);
  for (std::size_t i = 0; i < closest.size(); ++i) {
    error += i == 0 ? "; closest names: " : ", ";
    error += closest[i];
  }
  return Refuse(error + "; 'vantrel-crc models' lists them all");
}

ModelChoice OwnModel(const ModelArguments& given) {
  std::string missing;
  // The required options are gathered in a table so that one message can name all the missing
  // ones. --refin and --refout are not among them: leaving one out means false.
  const std::array<std::pair<const char*, const std::optional<std::string>*>, 4> required{
      {{"--width", &given.width},
       {"--poly", &given.poly},
       {"--init", &given.init},
       {"--xorout", &given.xorout}}};
  for (const auto& [option, value] : required) {
    if (!value->has_value()) missing += std::string(missing.empty() ? "" : ", ") + option;
  }
  if (!missing.empty()) {
    return Refuse("a model of one's own needs --width, --poly, --init and --xorout; missing " +
                  missing);
  }

  CrcModel model;
  const std::optional<int> width = ParseWidth(*given.width);
  if (!width) {
    return Refuse("--width " + JsonQuote(std::string_view(*given.width)) +
                  " is not a whole number from 1 to " + std::to_string(kMaxCrcWidth));
  }
  model.width = *width;
  // The width must be set by now, because each value is checked against it. The dereferences hold
  // because a missing option has already returned above.
  for (const auto& [option, text, value] : {std::tuple{"poly", &*given.poly, &model.poly},
                                            std::tuple{"init", &*given.init, &model.init},
                                            std::tuple{"xorout", &*given.xorout, &model.xorout}}) {
    std::string error = ReadValue(option, *text, model.width, *value);
    if (!error.empty()) return Refuse(error);
  }
  // The lowest bit is the x^0 term: 1021 passes, while 8408, the same polynomial with its bits
  // reversed, is refused.
  if ((model.poly & 1) == 0) {
    return Refuse("--poly " + JsonQuote(std::string_view(*given.poly)) +
                  " is even: a CRC polynomial needs its x^0 term (an odd value)");
  }
  model.refin = given.refin;
  model.refout = given.refout;

  for (const CrcModel& known : CrcCatalogue()) {
    // The catalogue's entry is returned instead of the typed one, which brings its name, check and
    // residue along.
    if (SameParameters(known, model)) return ModelChoice{known, {}};
  }
  // Computed last, because the engine is built from the parameters and needs all of them in place.
  model.check = CrcEngine(model).Bytes(kCheckFrame);
  model.residue = ComputeResidue(model);
  return ModelChoice{model, {}};
}

}  // namespace

bool ModelArguments::Any() const {
  // The two flags count by themselves, so a lone --refin is already a model argument.
  return name || width || poly || init || xorout || refin || refout;
}

ModelArguments ModelArgumentsFrom(const GivenOptions& given) {
  ModelArguments model;
  model.name = given.Value("--model");
  model.width = given.Value("--width");
  model.poly = given.Value("--poly");
  model.init = given.Value("--init");
  model.xorout = given.Value("--xorout");
  model.refin = given.Has("--refin");
  model.refout = given.Has("--refout");
  return model;
}

ModelChoice ChooseModel(const ModelArguments& given) {
  if (given.name) {
    if (given.width || given.poly || given.init || given.xorout || given.refin || given.refout) {
      return Refuse(
          "--model cannot be combined with --width, --poly, --init, --refin, --refout or "
          "--xorout");
    }
    return CatalogueModel(*given.name);
  }
  // With no option given at all this still runs, and the refusal lists all four required options.
  return OwnModel(given);
}

std::vector<std::string_view> ClosestModelNames(std::string_view name, std::size_t count) {
  const std::string wanted = Folded(name);
  // Names are short: a longer text is near none of them, and a name more
  // than half rewritten is no suggestion.
  constexpr std::size_t kLongestCompared = 40;
  if (wanted.size() > kLongestCompared) return {};
  // Nine characters allow 4 edits; three would allow only 1, so the floor raises that to 2.
  const std::size_t farthest = std::max<std::size_t>(2, wanted.size() / 2);
  // One candidate per model: the best of its names.
  struct Candidate {
    bool contains;
    std::size_t score;  // length for names that contain it, else edit distance
    std::string_view name;
    // A length and an edit distance are never weighed against each other, because a difference in
    // contains decides first.
    bool operator<(const Candidate& other) const {
      if (contains != other.contains) return contains;
      return score < other.score;
    }
  };
  std::vector<Candidate> candidates;
  for (const CrcModel& model : CrcCatalogue()) {
    std::optional<Candidate> best;
    auto consider = [&](std::string_view candidate) {
      const std::string folded = Folded(candidate);
      // An empty text is found in every string, so it is ruled out explicitly and goes by edit
      // distance.
      const bool contains = !wanted.empty() && folded.find(wanted) != std::string::npos;
      const Candidate c{contains, contains ? folded.size() : EditDistance(wanted, folded),
                        candidate};
      // The strict comparison keeps the earlier name on a tie, so the model's main name wins over
      // an equally good alias.
      if (!best || c < *best) best = c;
    };
    consider(model.name);
    for (std::string_view alias : model.aliases) consider(alias);
    candidates.push_back(*best);
  }
  // Stable, so that models with equal scores stay in catalogue order.
  std::stable_sort(candidates.begin(), candidates.end());
  std::vector<std::string_view> names;
  for (std::size_t i = 0; i < candidates.size() && names.size() < count; ++i) {
    // Names that contain the text are the only suggestions when there are any.
    if (!candidates[i].contains &&
        (candidates.front().contains || candidates[i].score > farthest)) {
      // The list is sorted, so no later candidate can qualify either.
      break;
    }
    names.push_back(candidates[i].name);
  }
  return names;
}

std::string ModelParameters(const CrcModel& model) {
  const int digits = HexDigits(model.width);
  return "width=" + std::to_string(model.width) + " poly=0x" + FormatHex(model.poly, digits) +
         " init=0x" + FormatHex(model.init, digits) + " refin=" + (model.refin ? "true" : "false") +
         " refout=" + (model.refout ? "true" : "false") + " xorout=0x" +
         FormatHex(model.xorout, digits);
}

// Writes by hand the members that ModelParametersJson builds as values. The two must agree in
// keys, order and spacing for answers to look alike. There are no braces, so the text can go
// inside a larger object.
std::string ModelJsonParameters(const CrcModel& model) {
  const int digits = HexDigits(model.width);
  auto hex = [digits](CrcValue value) { return "\"" + FormatHex(value, digits) + "\""; };
  return "\"width\": " + std::to_string(model.width) + ", \"poly\": " + hex(model.poly) +
         ", \"init\": " + hex(model.init) + ", \"refin\": " + (model.refin ? "true" : "false") +
         ", \"refout\": " + (model.refout ? "true" : "false") +
         ", \"xorout\": " + hex(model.xorout);
}

// The result can be given back to ChooseModel: the four required options are present, the hex
// needs no prefix, and a flag is left out when false because its absence means false.
std::string ModelAsOptions(const CrcModel& model) {
  auto hex = [&model](CrcValue value) { return FormatHex(value, HexDigits(model.width)); };
  std::string text = "--width " + std::to_string(model.width) + " --poly " + hex(model.poly) +
                     " --init " + hex(model.init);
  if (model.refin) text += " --refin";
  if (model.refout) text += " --refout";
  return text + " --xorout " + hex(model.xorout);
}

// Like the parameters, this comes without braces, which the caller adds.
std::string ModelJsonFields(const CrcModel& model) {
  const std::string name = model.name.empty() ? "null" : JsonQuote(model.name);
  return "\"model\": " + name + ", " + ModelJsonParameters(model);
}

// Runs the check frame and then its own CRC through the register and returns what is left. For a
// CRC that remainder does not depend on the frame, so any frame would serve. The model's check
// field is not read, so it need not be set.
CrcValue ComputeResidue(const CrcModel& model) {
  const CrcEngine engine(model);
  const CrcValue crc = engine.Bytes(kCheckFrame);
  // The CRC goes in as bits, not bytes, so that a width that is no multiple of 8 adds no padding
  // to the register.
  const std::vector<std::uint8_t> sent = SentBits(model, crc);
  const CrcValue reg = engine.UpdateBits(engine.Update(engine.Start(), kCheckFrame), sent);
  // The XOR takes xorout back out of the finished value, since the residue is stated without it.
  return engine.Finish(reg) ^ model.xorout;
}

}  // namespace vantrel::cli
