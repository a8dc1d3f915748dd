// What the tests of the generated code share: the models (every catalogue
// model up to 64 bits and random ones of every width 1 to 64) in batches,
// the random data and the ways it is cut into pieces, a scratch folder, and
// the core's answers to compare against.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/codegen/code_request.h"
#include "engine/crc/crc_model.h"

namespace vantrel::codegen::testing {

// A model and the unique prefix its code is written under.
struct NamedModel {
  CrcModel model;
  std::string prefix;
  std::string label;  // the model's name, or its parameters for a random one
};

inline constexpr int kBatches = 8;

// Batch `index` (0 to kBatches - 1) of all the models.
std::vector<NamedModel> ModelBatch(int index);

// The random bytes every software test feeds, and the cases cut from them:
// each case is up to four piece lengths, fed by as many update calls.
const std::vector<std::uint8_t>& RandomBytes();
const std::vector<std::vector<std::size_t>>& PieceCases();

// The core's CRC of the check string, then of each piece case: the lines a
// software driver prints ("%llx" of each value).
std::vector<std::uint64_t> SoftwareExpected(const CrcModel& model);

// Checks what a software driver printed for the models: for each, the CRC
// of the check string on a line, then for each piece case a line with the
// CRC fed in pieces and the one-shot CRC, in hex; all equal to the core's.
void ExpectSoftwareResults(const std::vector<NamedModel>& models, const std::string& printed);

// Random words of `dataWidth` bits in three segments, and the core's CRC
// after each segment (the third after a reset) for the model.
struct WordRun {
  std::vector<std::uint64_t> first, second, third;
};
const WordRun& RandomWords(int dataWidth);
std::vector<std::uint64_t> HardwareExpected(const CrcModel& model, int dataWidth);

// A fresh folder under the system's temporary one, removed with the object
// unless the test failed (then kept to look at, its path printed).
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& Path() const { return path_; }
  // Writes the files of the request there; returns their paths.
  std::vector<std::string> Write(const CodeRequest& request);
  std::string WriteFile(const std::string& name, const std::string& text);

 private:
  std::string path_;
};

// The numbers of lines of hex (one per line, anything after a space
// ignored) a run printed.
std::vector<std::uint64_t> HexLines(const std::string& text);

// The code for every model of a batch in one language and style.
CodeRequest RequestFor(const NamedModel& m, Language language, Style style);

}  // namespace vantrel::codegen::testing
