/*
 * Supplies the models and input that generated code is tested on, and works out with CrcEngine
 * what that code must print. The generators have constant seeds and their results are kept in
 * function statics, so a driver's data and the expected values come from the same numbers in every
 * process. Software tests take RandomBytes cut by PieceCases and hand the output to
 * ExpectSoftwareResults, which reads it strictly in model and case order. Hardware tests pair
 * RandomWords with HardwareExpected for one data width. ScratchDir holds the generated files for
 * as long as a test needs them.
 */
#include "code_cases.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/codegen/code_writer.h"
#include "engine/crc/catalogue.h"
#include "engine/crc/crc_engine.h"

namespace vantrel::codegen::testing {
namespace {

// Keeps the low `width` bits of one draw: width 5 masks with 31. Width 64 needs its own branch,
// since shifting a 64-bit value by 64 is undefined.
std::uint64_t Random64(std::mt19937_64& random, int width) {
  return random() & (width >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1);
}

std::vector<NamedModel> AllModels() {
  std::vector<NamedModel> all;
  for (const CrcModel& m : CrcCatalogue()) {
    // Wider models are left out: the code writer refuses them, and results are compared as 64-bit
    // values.
    if (m.width <= 64) all.push_back({m, DefaultPrefix(m), std::string(m.name)});
  }
  // Every width once, and the widths below a byte four times more, where
  // generators most often go wrong.
  std::mt19937_64 random(23);
  // 64 widths plus 4 times 7 narrow ones make 92 random models, random0 to random91.
  std::vector<int> widths;
  for (int w = 1; w <= 64; ++w) widths.push_back(w);
  for (int k = 0; k < 4; ++k) {
    for (int w = 1; w < 8; ++w) widths.push_back(w);
  }
  for (std::size_t i = 0; i < widths.size(); ++i) {
    CrcModel m;
    m.width = widths[i];
    // Setting the lowest bit keeps the polynomial from being zero; at width 1 it is therefore
    // always 1. The draws here and below share one generator, so adding or reordering one changes
    // every later model.
    m.poly = Random64(random, m.width) | 1u;
    m.init = Random64(random, m.width);
    m.xorout = Random64(random, m.width);
    m.refin = random() & 1u;
    m.refout = random() & 1u;
    std::ostringstream label;
    label << "width=" << m.width << " poly=0x" << FormatHex(m.poly, HexDigits(m.width))
          << " init=0x" << FormatHex(m.init, HexDigits(m.width)) << " refin=" << m.refin
          << " refout=" << m.refout << " xorout=0x" << FormatHex(m.xorout, HexDigits(m.width));
    // The prefix counts models instead of naming the width, because widths repeat: width 3 occurs
    // five times, and the prefixes must differ within one driver.
    all.push_back({m, "random" + std::to_string(i), label.str()});
  }
  return all;
}

}  // namespace

// Takes every eighth model from `index` on: batch 0 has models 0, 8, 16 and so on. Indexes 0 to 7
// together cover each model exactly once, and neighbours in the list land in different batches.
std::vector<NamedModel> ModelBatch(int index) {
  static const std::vector<NamedModel> all = AllModels();
  std::vector<NamedModel> batch;
  for (std::size_t i = static_cast<std::size_t>(index); i < all.size(); i += kBatches) {
    batch.push_back(all[i]);
  }
  return batch;
}

// Filled once from a fixed seed, keeping the low byte of each draw. The reference stays valid for
// the whole run.
const std::vector<std::uint8_t>& RandomBytes() {
  static const std::vector<std::uint8_t> bytes = [] {
    std::mt19937 random(2323);
    std::vector<std::uint8_t> b(1200);
    for (auto& x : b) x = static_cast<std::uint8_t>(random());
    return b;
  }();
  return bytes;
}

const std::vector<std::vector<std::size_t>>& PieceCases() {
  static const std::vector<std::vector<std::size_t>> cases = [] {
    // The fixed lengths sit around multiples of eight, where code that takes eight bytes at a time
    // changes over to single bytes; {0, 0, 16, 0} adds empty calls before and after the data.
    std::vector<std::vector<std::size_t>> c = {{0}, {1}, {7}, {8}, {9}, {0, 0, 16, 0}, {17}};
    // Random lengths up to the whole buffer, cut at random points (empty
    // pieces included).
    std::mt19937 random(2324);
    for (int k = 0; k < 10; ++k) {
      // The modulus is 1201, so the total runs from 0 to 1200 and never passes the buffer's end.
      const std::size_t total = random() % (RandomBytes().size() + 1);
      // Both ends and three random cuts, once sorted, bound four pieces that add up to the total:
      // total 100 with cuts 50, 20 and 50 gives 20, 30, 0 and 50.
      std::vector<std::size_t> cuts = {0, total};
      for (int j = 0; j < 3; ++j) cuts.push_back(random() % (total + 1));
      std::sort(cuts.begin(), cuts.end());
      std::vector<std::size_t> pieces;
      for (std::size_t j = 1; j < cuts.size(); ++j) pieces.push_back(cuts[j] - cuts[j - 1]);
      c.push_back(pieces);
    }
    return c;
  }();
  return cases;
}

// Entry 0 is the check string and entry k belongs to PieceCases()[k - 1]. Pieces are taken from
// the front of the buffer without gaps, so only their sum matters: {0, 0, 16, 0} expects the CRC
// of the first 16 bytes.
std::vector<std::uint64_t> SoftwareExpected(const CrcModel& model) {
  const CrcEngine engine(model);
  const std::string check = "123456789";
  std::vector<std::uint64_t> out = {static_cast<std::uint64_t>(
      engine.Bytes({reinterpret_cast<const std::uint8_t*>(check.data()), check.size()}))};
  for (const auto& pieces : PieceCases()) {
    std::size_t total = 0;
    for (std::size_t n : pieces) total += n;
    out.push_back(static_cast<std::uint64_t>(engine.Bytes({RandomBytes().data(), total})));
  }
  return out;
}

void ExpectSoftwareResults(const std::vector<NamedModel>& models, const std::string& printed) {
  std::istringstream lines(printed);
  for (const NamedModel& m : models) {
    const std::vector<std::uint64_t> expected = SoftwareExpected(m.model);
    std::string line;
    // A missing line ends the whole comparison, as every later line would be matched to the wrong
    // case; a wrong value is only noted and the reading goes on.
    ASSERT_TRUE(std::getline(lines, line)) << m.label;
    EXPECT_EQ(std::stoull(line, nullptr, 16), expected[0]) << m.label << ": check";
    for (std::size_t k = 1; k < expected.size(); ++k) {
      ASSERT_TRUE(std::getline(lines, line)) << m.label;
      std::istringstream fields(line);
      std::string pieced, whole;
      fields >> pieced >> whole;
      EXPECT_EQ(std::stoull(pieced, nullptr, 16), expected[k]) << m.label << ": case " << k;
      EXPECT_EQ(std::stoull(whole, nullptr, 16), expected[k]) << m.label << ": one-shot " << k;
    }
  }
}

// The seed depends on the data width alone, so the words do not change with the order of calls. A
// std::map keeps its elements in place when others are added, so references handed out earlier
// stay valid. The width must be 1 to 64, since it is a divisor below.
const WordRun& RandomWords(int dataWidth) {
  static std::map<int, WordRun> runs;
  auto [it, fresh] = runs.try_emplace(dataWidth);
  if (fresh) {
    std::mt19937_64 random(static_cast<unsigned>(100 + dataWidth));
    auto words = [&](int n) {
      std::vector<std::uint64_t> w(static_cast<std::size_t>(n));
      for (auto& x : w) x = Random64(random, dataWidth);
      return w;
    };
    // Narrow words come in greater number: width 8 gives 15, 10 and 6 words, width 64 gives 4, 3
    // and 1. Braces evaluate left to right, which fixes which draws go to which segment.
    it->second = {words(3 + 96 / dataWidth), words(2 + 64 / dataWidth), words(1 + 40 / dataWidth)};
  }
  return it->second;
}

std::vector<std::uint64_t> HardwareExpected(const CrcModel& model, int dataWidth) {
  const CrcEngine engine(model);
  auto bits = [&](const std::vector<std::uint64_t>& words, std::vector<std::uint8_t>& out) {
    for (std::uint64_t word : words) {
      for (int t = 0; t < dataWidth; ++t) {
        // A reflected model takes the lowest bit first: the 4-bit word 0001 is fed as 1, 0, 0, 0,
        // and otherwise as 0, 0, 0, 1.
        const int j = model.refin ? t : dataWidth - 1 - t;
        out.push_back(static_cast<std::uint8_t>((word >> j) & 1u));
      }
    }
  };
  const WordRun& run = RandomWords(dataWidth);
  std::vector<std::uint8_t> stream, restarted;
  bits(run.first, stream);
  const auto first = static_cast<std::uint64_t>(engine.Bits(stream));
  // The stream still holds the first segment, so the second value covers both; the third starts
  // from an empty one, as after a reset.
  bits(run.second, stream);
  const auto second = static_cast<std::uint64_t>(engine.Bits(stream));
  bits(run.third, restarted);
  return {first, second, static_cast<std::uint64_t>(engine.Bits(restarted))};
}

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-code-XXXXXX").string();
  // mkdtemp writes the chosen letters over the X's in place, so the pattern is the real path
  // afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
  path_ = pattern;
}

// HasFailure asks about the running test, so the object should be a local of the test body.
ScratchDir::~ScratchDir() {
  if (::testing::Test::HasFailure()) {
    std::cerr << "kept the generated files in " << path_ << "\n";
    return;
  }
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDir::WriteFile(const std::string& name, const std::string& text) {
  const std::string path = path_ + "/" + name;
  // Binary mode writes the text unchanged, and the temporary stream closes at the end of the
  // statement, so the file is complete before a compiler opens it.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::vector<std::string> ScratchDir::Write(const CodeRequest& request) {
  std::vector<std::string> paths;
  for (const CodeFile& file : WriteCode(request)) paths.push_back(WriteFile(file.name, file.text));
  return paths;
}

std::vector<std::uint64_t> HexLines(const std::string& text) {
  std::vector<std::uint64_t> values;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // Without a space find gives npos and the whole line is read; "1f 20" gives 31. Empty lines
    // add no value.
    if (!line.empty()) values.push_back(std::stoull(line.substr(0, line.find(' ')), nullptr, 16));
  }
  return values;
}

// Fields not set here, such as headerOnly and dataWidth, keep the defaults of CodeRequest; a
// caller that needs others sets them on the result.
CodeRequest RequestFor(const NamedModel& m, Language language, Style style) {
  CodeRequest request;
  request.model = m.model;
  request.language = language;
  request.style = style;
  request.prefix = m.prefix;
  return request;
}

}  // namespace vantrel::codegen::testing
