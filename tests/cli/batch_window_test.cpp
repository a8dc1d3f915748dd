// The batch computes its results straight from the bytes; the window runs
// the cell registers. Over random entries in every setting and both modes,
// odd lengths, blanks and refusals included, the batch's texts in each
// output form are the window's.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "cli.h"
#include "engine/calculator.h"
#include "frame_input.h"
#include "json_lines.h"
#include "utf8_text.h"
#include "window_calculation.h"

namespace vantrel::cli {
namespace {

using testing::JsonLines;
using testing::Lines;

// Random entry lines of the kinds a batch meets: hex digits or bits of any
// length and case, blanks and tabs between them, characters the mode does
// not take (ASCII, control, multibyte and ill-formed bytes), and texts
// just over the longest entry.
std::vector<std::string> RandomLines(bool bits, unsigned seed) {
  std::mt19937 random(seed);
  auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  static constexpr char kHex[] = "0123456789abcdefABCDEF";
  static const std::vector<std::string> kStrangers = {"G",
                                                      "z",
                                                      "x",
                                                      "-",
                                                      "\r",
                                                      "\x01",
                                                      "\x7F",
                                                      "\xC3\xA9",
                                                      "\xE2\x82\xAC",
                                                      "\xF0\x9F\x98\x80",
                                                      "\xFF",
                                                      "\xE2\x82",
                                                      "2",
                                                      "A"};
  const std::size_t limit = bits ? kMaxBitEntryLength : kMaxByteEntryLength;
  std::vector<std::string> lines;
  for (int n = 0; n < 300; ++n) {
    std::string line;
    const int length = n % 50 == 49 ? static_cast<int>(limit) + below(3) : below(80);
    for (int i = 0; i < length; ++i) line += bits ? "01"[below(2)] : kHex[below(22)];
    if (below(4) == 0)
      line.insert(static_cast<std::size_t>(below(length + 1)), below(2) ? " " : "\t");
    if (below(5) == 0) {
      line.insert(static_cast<std::size_t>(below(length + 1)),
                  kStrangers[static_cast<std::size_t>(below(static_cast<int>(kStrangers.size())))]);
    }
    // A carriage return that ends a line is dropped on standard input only.
    if (!line.empty() && line.back() == '\r') line += '1';
    if (!DropBlanks(line).empty()) lines.push_back(line);
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

struct Setting {
  bool bits;
  WindowStart start;
  bool complement;
};

void PrintTo(const Setting& s, std::ostream* os) {
  *os << (s.bits ? "bit" : "byte") << " entry, " << StartCaption(s.start)
      << (s.complement ? ", complement" : "");
}

// The options of a setting, with the output form's option if one is given.
std::vector<std::string> SettingArgs(const Setting& s, const char* form = nullptr) {
  std::vector<std::string> args{"--start", std::string(StartCaption(s.start))};
  if (form != nullptr) args.push_back(form);
  if (s.bits) args.push_back("--bits");
  if (s.complement) args.push_back("--complement");
  return args;
}

// One run of the tool over the lines on standard input.
std::string RunOver(const std::vector<std::string>& args, const std::string& input,
                    std::string* errors = nullptr) {
  std::istringstream in(input);
  std::ostringstream out, err;
  cli::Run(args, in, out, err, false);
  if (errors != nullptr) *errors = err.str();
  return out.str();
}

class BatchAgainstWindow : public ::testing::TestWithParam<Setting> {
 protected:
  void SetUp() override {
    const Setting& s = GetParam();
    lines_ = RandomLines(s.bits,
                         20261222u + static_cast<unsigned>(StartBox(s.start)) * 2u + s.complement);
    for (const std::string& line : lines_) {
      entries_.push_back(Utf8ToUtf16(DropBlanks(line)));
      window_.push_back(
          CalculateAsTheWindow(entries_.back(), WindowBoxes{s.bits, s.start, s.complement}));
    }
  }

  std::vector<std::string> lines_;
  std::vector<std::u16string> entries_;  // as the window's entry box would hold them
  std::vector<EntryOutcome> window_;
};

TEST_P(BatchAgainstWindow, JsonGivesTheWindowsTextsAndRefusals) {
  const auto records = JsonLines(RunOver(SettingArgs(GetParam(), "--json"), Joined(lines_)));
  ASSERT_EQ(records.size(), lines_.size());
  for (std::size_t n = 0; n < lines_.size(); ++n) {
    const nlohmann::json& record = records[n];
    const EntryOutcome& window = window_[n];
    // A refused entry's record shows only its first 64 characters.
    const std::u16string shown = window.refusal ? entries_[n].substr(0, 64) : entries_[n];
    EXPECT_EQ(Utf8ToUtf16(record["entry"].get<std::string>()), shown) << "line " << n + 1;
    if (window.refusal) {
      EXPECT_EQ(record["error"], window.refusal->Describe()) << "line " << n + 1;
      EXPECT_EQ(record["length"], entries_[n].size()) << "line " << n + 1;
      continue;
    }
    ASSERT_TRUE(record.contains("results")) << "line " << n + 1 << ": " << record["error"];
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(record["results"][i]["text"], window.results[i].text) << "line " << n + 1;
      EXPECT_EQ(record["results"][i]["register"], window.results[i].reg) << "line " << n + 1;
      const char* model = window.results[i].model;
      EXPECT_EQ(record["results"][i]["model"], model ? nlohmann::json(model) : nlohmann::json())
          << "line " << n + 1;
    }
  }
}

TEST_P(BatchAgainstWindow, TsvAndHumanFormsGiveTheWindowsTexts) {
  std::vector<std::string> tsv, human;
  for (std::size_t n = 0; n < lines_.size(); ++n) {
    const EntryOutcome& window = window_[n];
    if (window.refusal) continue;
    const std::string entry(entries_[n].begin(), entries_[n].end());
    std::string line = entry;
    for (const VariantResult& result : window.results) line += "\t" + result.text;
    tsv.push_back(line);
    human.push_back("Entry: " + (entry.empty() ? "(empty)" : entry));
    for (const VariantResult& result : window.results) human.push_back(result.text);
  }

  EXPECT_EQ(Lines(RunOver(SettingArgs(GetParam(), "--tsv"), Joined(lines_))), tsv);

  // The human blocks, reduced to their entry lines and result texts.
  std::vector<std::string> shown;
  for (const std::string& line : Lines(RunOver(SettingArgs(GetParam()), Joined(lines_)))) {
    if (line.empty()) continue;
    shown.push_back(line.starts_with("Entry: ") ? line : line.substr(16, 4));
  }
  EXPECT_EQ(shown, human);
}

TEST_P(BatchAgainstWindow, RefusalsOnStandardErrorAreTheWindows) {
  std::string errors;
  RunOver(SettingArgs(GetParam(), "--tsv"), Joined(lines_), &errors);
  std::vector<std::string> expected;
  for (std::size_t n = 0; n < lines_.size(); ++n) {
    if (!window_[n].refusal) continue;
    expected.push_back(window_[n].refusal->Describe());
  }
  std::vector<std::string> reasons;
  for (const std::string& line : Lines(errors)) {
    reasons.push_back(line.substr(line.rfind("\": ") + 3));
  }
  EXPECT_EQ(reasons, expected);
}

// Arguments go the same way as lines of standard input.
TEST_P(BatchAgainstWindow, ArgumentsGiveTheSameRecordsAsLines) {
  std::vector<std::string> args = SettingArgs(GetParam(), "--json");
  args.push_back("--");
  args.insert(args.end(), lines_.begin(), lines_.begin() + 40);
  const std::vector<std::string> first(lines_.begin(), lines_.begin() + 40);
  EXPECT_EQ(RunOver(args, ""), RunOver(SettingArgs(GetParam(), "--json"), Joined(first)));
}

std::vector<Setting> AllSettings() {
  std::vector<Setting> settings;
  for (const bool bits : {false, true}) {
    for (const WindowStart start :
         {WindowStart::Zero, WindowStart::Ones, WindowStart::Preset3791}) {
      for (const bool complement : {false, true}) settings.push_back({bits, start, complement});
    }
  }
  return settings;
}

INSTANTIATE_TEST_SUITE_P(EverySetting, BatchAgainstWindow, ::testing::ValuesIn(AllSettings()));

}  // namespace
}  // namespace vantrel::cli
