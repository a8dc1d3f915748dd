// Reading the command line: start values and option combinations.
#include "arguments.h"

#include <gtest/gtest.h>

namespace vantrel::cli {
namespace {

// One value for --start and what ParseStart must return for it; nullopt marks a spelling that has
// to be refused.
struct StartSpelling {
  const char* value;
  std::optional<Start> start;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// StartSpelling. The quotes keep values such as "" and " 3791" readable in a failure message.
void PrintTo(const StartSpelling& s, std::ostream* os) { *os << '"' << s.value << '"'; }

class StartValues : public ::testing::TestWithParam<StartSpelling> {};

TEST_P(StartValues, AreReadInTheirAcceptedSpellings) {
  // Both sides are optionals, and nullopt equals only nullopt, so this one comparison covers
  // accepted and refused spellings alike.
  EXPECT_EQ(ParseStart(GetParam().value), GetParam().start);
}

// The rows pin the grammar: exactly four hex digits in either case, with a 0x prefix or an h
// suffix but not both. So "0" and "00000" fail on length, "0x3791h" on having both marks, and
// "89EC" because it is well formed but not one of the three starts. There is no name generator, so
// tests are numbered by position and a row put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartValues,
    ::testing::Values(StartSpelling{"0000", Start::Zero}, StartSpelling{"0000h", Start::Zero},
                      StartSpelling{"0x0000", Start::Zero}, StartSpelling{"FFFF", Start::Ones},
                      StartSpelling{"ffff", Start::Ones}, StartSpelling{"fFfFH", Start::Ones},
                      StartSpelling{"0XFFFF", Start::Ones},
                      StartSpelling{"3791", Start::Preset3791},
                      StartSpelling{"3791h", Start::Preset3791},
                      StartSpelling{"0x3791", Start::Preset3791}, StartSpelling{"", std::nullopt},
                      StartSpelling{"h", std::nullopt}, StartSpelling{"0x", std::nullopt},
                      StartSpelling{"0", std::nullopt}, StartSpelling{"00000", std::nullopt},
                      StartSpelling{"89EC", std::nullopt}, StartSpelling{"0x3791h", std::nullopt},
                      StartSpelling{"3791hh", std::nullopt}, StartSpelling{" 3791", std::nullopt},
                      StartSpelling{"x3791", std::nullopt}));

// A row expects either options or an error. Rows with an error leave options as {}, which the test
// then never compares.
struct CommandLine {
  const char* name;
  std::vector<std::string> args;
  Options options;  // expected, when error is empty
  std::string error;
};

void PrintTo(const CommandLine& c, std::ostream* os) { *os << c.name; }

// Builds the expected options in one expression so that they fit in a table row. Several
// parameters are bools that the compiler cannot tell apart, so their order matters: the trailing
// "false, true" in the Version row means help off, version on.
Options Make(bool bits, Start start, bool complement, bool json, std::vector<std::string> entries,
             bool help = false, bool version = false) {
  Options options;
  // The braces fill the settings by position, so these three values must follow the order in which
  // the fields are declared.
  options.settings = {bits, start, complement};
  options.json = json;
  options.help = help;
  options.version = version;
  options.entries = std::move(entries);
  return options;
}

class CommandLines : public ::testing::TestWithParam<CommandLine> {};

TEST_P(CommandLines, GiveTheirOptions) {
  const CommandLine& c = GetParam();
  const ParsedArguments parsed = ParseArguments(c.args);
  EXPECT_EQ(parsed.error, c.error);
  // The message was compared in full above. A refused command line promises nothing about its
  // options, so the test stops here.
  if (!c.error.empty()) return;
  const Options& got = parsed.options;
  // The options are compared field by field so that a failure names the one that differs. A field
  // added to Options goes untested until it gets its own line here and a place in Make.
  EXPECT_EQ(got.settings.bitEntry, c.options.settings.bitEntry);
  EXPECT_EQ(got.settings.start, c.options.settings.start);
  EXPECT_EQ(got.settings.complement, c.options.settings.complement);
  EXPECT_EQ(got.json, c.options.json);
  EXPECT_EQ(got.help, c.options.help);
  EXPECT_EQ(got.version, c.options.version);
  EXPECT_EQ(got.entries, c.options.entries);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLines,
    ::testing::Values(
        CommandLine{"Nothing", {}, Make(false, Start::Zero, false, false, {}), ""},
        CommandLine{"Everything",
                    {"--bits", "--start", "FFFF", "--complement", "--json", "1", "01"},
                    Make(true, Start::Ones, true, true, {"1", "01"}),
                    ""},
        CommandLine{"OptionsAfterEntries",
                    {"31", "--start=3791h", "32"},
                    Make(false, Start::Preset3791, false, false, {"31", "32"}),
                    ""},
        CommandLine{
            "StartTwice", {"--start", "FFFF", "--start", "0000"}, {}, "option --start given twice"},
        CommandLine{"JsonTwice", {"--json", "--json", "01"}, {}, "option --json given twice"},
        CommandLine{"FlagWithAValue", {"--json=1", "01"}, {}, "option --json takes no value"},
        CommandLine{"EmptyEntry", {""}, Make(false, Start::Zero, false, false, {""}), ""},
        CommandLine{"DoubleDashEndsOptions",
                    {"--", "--json", "-1"},
                    Make(false, Start::Zero, false, false, {"--json", "-1"}),
                    ""},
        CommandLine{"Help", {"-h", "31"}, Make(false, Start::Zero, false, false, {"31"}, true), ""},
        CommandLine{
            "Version", {"--version"}, Make(false, Start::Zero, false, false, {}, false, true), ""},
        CommandLine{"UnknownOption", {"--bit"}, {}, "unknown option \"--bit\""},
        CommandLine{"ShortOptionsAreNotGrouped", {"-hj"}, {}, "unknown option \"-hj\""},
        CommandLine{"NegativeLookingEntry", {"-1"}, {}, "unknown option \"-1\""},
        CommandLine{"StartAtTheEnd", {"--start"}, {}, "option --start needs a value"},
        CommandLine{"StartEmpty", {"--start="}, {}, "start value \"\" is not 0000, FFFF or 3791"},
        CommandLine{"StartValueEscaped",
                    {"--start", "\x1B[2J"},
                    {},
                    "start value \"\\u001B[2J\" is not 0000, FFFF or 3791"}),
    [](const ::testing::TestParamInfo<CommandLine>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel::cli

namespace vantrel::cli {
namespace {

// The pointer separates three outcomes that a string could not: no model, a model without a name,
// and a named one. Rows with an error put nullptr there, but it is not compared.
struct ModelCommandLine {
  const char* name;
  std::vector<std::string> args;
  const char* model;  // the model's name; "" for a model of one's own; nullptr for none
  bool tsv;
  std::string error;
};

void PrintTo(const ModelCommandLine& c, std::ostream* os) { *os << c.name; }

class ModelCommandLines : public ::testing::TestWithParam<ModelCommandLine> {};

TEST_P(ModelCommandLines, GiveTheirModelAndForm) {
  const ModelCommandLine& c = GetParam();
  const ParsedArguments parsed = ParseArguments(c.args);
  EXPECT_EQ(parsed.error, c.error);
  if (!c.error.empty()) return;
  EXPECT_EQ(parsed.options.tsv, c.tsv);
  // This has to be an ASSERT: the name is read through the optional below, which is undefined when
  // it holds no model.
  ASSERT_EQ(parsed.options.model.has_value(), c.model != nullptr);
  if (c.model != nullptr) {
    // The name is the full one, not what was typed: CRC-A gives CRC-16/ISO-IEC-14443-3-A, and
    // crc-5/epc in lower case gives CRC-5/EPC-C1G2.
    EXPECT_EQ(parsed.options.model->name, c.model);
  }
}

// The StartWithAModel row uses 0000, the value that applies without the option, so giving --start
// at all conflicts with a model, whatever its value. With --help a bad model name causes no error
// and leaves the model unset.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelCommandLines,
    ::testing::Values(
        ModelCommandLine{"Tsv", {"--tsv", "01"}, nullptr, true, ""},
        ModelCommandLine{"ModelAmongEntries",
                         {"01", "--model", "CRC-A", "02"},
                         "CRC-16/ISO-IEC-14443-3-A",
                         false,
                         ""},
        ModelCommandLine{"ModelWithBitsAndTsv",
                         {"--bits", "--tsv", "--model=crc-5/epc"},
                         "CRC-5/EPC-C1G2",
                         true,
                         ""},
        ModelCommandLine{"OwnModel",
                         {"--width", "4", "--poly", "3", "--init", "0", "--xorout", "f"},
                         "",
                         false,
                         ""},
        ModelCommandLine{
            "ModelOptionAfterDoubleDashIsAnEntry", {"--", "--model"}, nullptr, false, ""},
        ModelCommandLine{
            "HelpWinsOverABadModel", {"--model", "nonsense", "--help"}, nullptr, false, ""},
        ModelCommandLine{"JsonAndTsv",
                         {"--tsv", "--json"},
                         nullptr,
                         false,
                         "--json and --tsv cannot be combined"},
        ModelCommandLine{"StartWithAModel",
                         {"--start", "0000", "--model", "CRC-A"},
                         nullptr,
                         false,
                         "--start and --complement choose among the window's four results; a "
                         "model has its own init and xorout"},
        ModelCommandLine{"ComplementWithAModel",
                         {"--model", "CRC-A", "--complement"},
                         nullptr,
                         false,
                         "--start and --complement choose among the window's four results; a "
                         "model has its own init and xorout"},
        ModelCommandLine{
            "ModelWithoutValue", {"01", "--model"}, nullptr, false, "option --model needs a value"},
        ModelCommandLine{"MissingParameter",
                         {"--width", "8", "--poly", "7", "--init", "0"},
                         nullptr,
                         false,
                         "a model of one's own needs --width, --poly, --init and --xorout; "
                         "missing --xorout"}),
    [](const ::testing::TestParamInfo<ModelCommandLine>& info) {
      // GoogleTest builds the test's name from this, so names must be unique within the table and
      // hold only letters, digits and underscores.
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace vantrel::cli
