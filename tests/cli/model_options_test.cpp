// The model options read into a CRC model, and the one-line error of each
// way they can fail.
#include "model_options.h"

#include <gtest/gtest.h>

#include "command_table.h"
#include "engine/crc/catalogue.h"

namespace vantrel::cli {
namespace {

// Reads the arguments as the command line does and chooses the model.
ModelChoice Choose(const std::vector<std::string>& args) {
  const ReadOptions read = ReadCommandLine("", ModelOptionSpecs(), args);
  // The tests pass options only; an operand here would mean that a value was not taken by its
  // option.
  EXPECT_TRUE(read.given.operands.empty());
  // Errors in reading the options and errors in choosing the model come back in the same form, so
  // the tables need not tell the two stages apart.
  if (!read.error.empty()) return ModelChoice{std::nullopt, read.error};
  return ChooseModel(ModelArgumentsFrom(read.given));
}

struct Chosen {
  const char* name;
  std::vector<std::string> args;
  const char* model;  // the catalogue name, or "" for a model of one's own
  // Each value is padded to the hexadecimal digits its width needs, rounded up: 5 bits give two
  // digits, 82 bits give 21.
  const char* parameters;
  // The CRC of the text "123456789" under the chosen model.
  CrcValue check;
};

void PrintTo(const Chosen& c, std::ostream* os) { *os << c.name; }

class ModelsChosen : public ::testing::TestWithParam<Chosen> {};

TEST_P(ModelsChosen, GiveTheModelWithItsCheckValue) {
  const Chosen& c = GetParam();
  const ModelChoice choice = Choose(c.args);
  // The model is an optional and is dereferenced below, so the test must stop here without one.
  ASSERT_TRUE(choice.model) << choice.error;
  EXPECT_EQ(choice.error, "");
  EXPECT_EQ(choice.model->name, c.model);
  EXPECT_EQ(ModelParameters(*choice.model), c.parameters);
  // Compared with == inside EXPECT_TRUE, with the value found written by FormatHex; 21 digits hold
  // the widest width, 82 bits.
  EXPECT_TRUE(choice.model->check == c.check) << FormatHex(choice.model->check, 21);
}

// Values are hexadecimal with or without "0x" or "0X", but the width is decimal. Leaving out
// --refin or --refout means false. Parameters equal to a catalogue model's give its name; others
// leave the name empty. The widest check value is put together from two parts because it does not
// fit in a 64-bit literal: the lower 40 bits are the last ten digits, 23801FD612, and the shifted
// part supplies the 11 before them.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelsChosen,
    ::testing::Values(
        Chosen{"PrimaryName",
               {"--model", "CRC-16/ISO-IEC-14443-3-A"},
               "CRC-16/ISO-IEC-14443-3-A",
               "width=16 poly=0x1021 init=0xC6C6 refin=true refout=true xorout=0x0000",
               0xBF05},
        Chosen{"AliasInOtherCase",
               {"--model=crc-a"},
               "CRC-16/ISO-IEC-14443-3-A",
               "width=16 poly=0x1021 init=0xC6C6 refin=true refout=true xorout=0x0000",
               0xBF05},
        Chosen{"ParametersOfACatalogueModelGiveItsName",
               {"--width", "16", "--poly", "1021", "--init", "0", "--refin", "--refout", "--xorout",
                "0x0000"},
               "CRC-16/KERMIT",
               "width=16 poly=0x1021 init=0x0000 refin=true refout=true xorout=0x0000",
               0x2189},
        Chosen{"BitWideModel",
               {"--width=5", "--poly=0x09", "--init=0X09", "--xorout=0"},
               "CRC-5/EPC-C1G2",
               "width=5 poly=0x09 init=0x09 refin=false refout=false xorout=0x00",
               0x00},
        Chosen{"WidestModel",
               {"--width", "82", "--poly", "0x0308c0111011401440411", "--init", "0", "--refin",
                "--refout", "--xorout", "0"},
               "CRC-82/DARC",
               "width=82 poly=0x0308C0111011401440411 init=0x000000000000000000000 refin=true "
               "refout=true xorout=0x000000000000000000000",
               (CrcValue{0x09EA83F6250ULL} << 40) | CrcValue{0x23801FD612ULL}},
        // python3-crcmod: mkCrcFun(0x11021, initCrc=0x1234, rev=False)(b"123456789").
        Chosen{"OwnModel",
               {"--width", "16", "--poly", "1021", "--init", "1234", "--xorout", "0"},
               "",
               "width=16 poly=0x1021 init=0x1234 refin=false refout=false xorout=0x0000",
               0xEDEB},
        Chosen{"OneBitModel",
               {"--width", "1", "--poly", "1", "--init", "0", "--xorout", "0"},
               "",
               "width=1 poly=0x1 init=0x0 refin=false refout=false xorout=0x0",
               // The parity of "123456789", whose bytes hold 33 one bits.
               1}),
    [](const ::testing::TestParamInfo<Chosen>& info) { return std::string(info.param.name); });

struct Refused {
  const char* name;
  std::vector<std::string> args;
  // The complete message, compared word for word, so a change of wording or of the order of
  // suggested names must be made here too.
  std::string error;
};

void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class ModelsRefused : public ::testing::TestWithParam<Refused> {};

// A refusal must leave the model empty as well as give its text, as callers may test either.
TEST_P(ModelsRefused, SayWhyInOneLine) {
  const ModelChoice choice = Choose(GetParam().args);
  EXPECT_FALSE(choice.model);
  EXPECT_EQ(choice.error, GetParam().error);
}

// Limits are tried just past their edge. 0x11021 has 17 bits: the x^16 term is implied by the
// width and must not be written. In 5 bits the largest value is 0x1F, so 0x20 is refused. A 1 with
// 32 zeros after it is 2^128; reduced to 128 bits it would become 0 and seem to fit. Only the
// required options that are absent are named as missing, and --refin and --refout are not among
// the required ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelsRefused,
    ::testing::Values(
        Refused{"NameTwice",
                {"--model", "CRC-8/HITAG", "--model", "CRC-32"},
                "option --model given twice"},
        Refused{"UnknownName",
                {"--model", "CRC_A"},
                "unknown model \"CRC_A\"; closest names: CRC-A; 'vantrel-crc "
                "models' lists them all"},
        Refused{"PartOfAName",
                {"--model", "14443"},
                "unknown model \"14443\"; closest names: CRC-16/ISO-IEC-14443-3-B, "
                "CRC-16/ISO-IEC-14443-3-A; 'vantrel-crc models' lists them all"},
        Refused{"NameWithoutPunctuation",
                {"--model", "CRC-16/ISO14443A"},
                "unknown model \"CRC-16/ISO14443A\"; closest names: CRC-16/ISO-IEC-14443-3-A, "
                "CRC-16/ISO-IEC-14443-3-B, CRC-16/I-CODE; 'vantrel-crc models' lists them all"},
        Refused{"NothingNear",
                {"--model", "zzzz"},
                "unknown model \"zzzz\"; 'vantrel-crc models' lists them all"},
        Refused{
            "LongerThanAnyName",
            {"--model", std::string(100, 'A')},
            "unknown model \"" + std::string(100, 'A') + "\"; 'vantrel-crc models' lists them all"},
        Refused{"NameWithParameters",
                {"--model", "CRC-A", "--width", "16"},
                "--model cannot be combined with --width, --poly, --init, --refin, --refout or "
                "--xorout"},
        Refused{"NameWithoutValue", {"--model"}, "option --model needs a value"},
        Refused{"MissingParameters",
                {"--width", "16", "--poly", "1021", "--refin"},
                "a model of one's own needs --width, --poly, --init and --xorout; missing --init, "
                "--xorout"},
        Refused{"WidthZero",
                {"--width", "0", "--poly", "1", "--init", "0", "--xorout", "0"},
                "--width \"0\" is not a whole number from 1 to 82"},
        Refused{"WidthTooWide",
                {"--width", "83", "--poly", "1", "--init", "0", "--xorout", "0"},
                "--width \"83\" is not a whole number from 1 to 82"},
        Refused{"WidthInHex",
                {"--width", "0x10", "--poly", "1", "--init", "0", "--xorout", "0"},
                "--width \"0x10\" is not a whole number from 1 to 82"},
        Refused{"PolyTooWide",
                {"--width", "16", "--poly", "0x11021", "--init", "0", "--xorout", "0"},
                "--poly \"0x11021\" does not fit in 16 bits"},
        Refused{"InitTooWide",
                {"--width", "5", "--poly", "09", "--init", "0x20", "--xorout", "0"},
                "--init \"0x20\" does not fit in 5 bits"},
        Refused{
            "XoroutBeyond128Bits",
            {"--width", "82", "--poly", "1", "--init", "0", "--xorout", "1" + std::string(32, '0')},
            "--xorout \"100000000000000000000000000000000\" does not fit in 82 bits"},
        Refused{"NotHex",
                {"--width", "16", "--poly", "1021", "--init", "0xG", "--xorout", "0"},
                "--init \"0xG\" is not a hexadecimal number"},
        Refused{"EmptyValue",
                {"--width", "16", "--poly", "1021", "--init", "0", "--xorout="},
                "--xorout \"\" is not a hexadecimal number"},
        Refused{"EvenPoly",
                {"--width", "16", "--poly", "0x1020", "--init", "0", "--xorout", "0"},
                "--poly \"0x1020\" is even: a CRC polynomial needs its x^0 term (an odd value)"}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

TEST(ModelOptions, OtherArgumentsAreNotTaken) {
  // One option this table does not have, two that merely begin like --model, and a switch given a
  // value it does not take. Matching by prefix would wrongly accept the second and third.
  const std::vector<std::string> args{"--json", "--models", "--model-x", "--refin=1"};
  for (const std::string& arg : args) {
    const ReadOptions read = ReadCommandLine("", ModelOptionSpecs(), {arg});
    EXPECT_NE(read.error, "") << arg;
    // A refused argument must leave no trace, or a caller might take it for a request for a model.
    EXPECT_FALSE(ModelArgumentsFrom(read.given).Any()) << arg;
  }
}

// Walks the whole catalogue, so new models are covered without a change here. It also guards
// against shared names: if two models had the same alias, the lookup could return only one of
// them, and the check for the other would fail.
TEST(ModelOptions, EveryCatalogueModelIsFoundByEachOfItsNames) {
  for (const CrcModel& model : CrcCatalogue()) {
    const ModelChoice byName = Choose({"--model", std::string(model.name)});
    // Ends the test at the first name not found, since the next line dereferences the model.
    ASSERT_TRUE(byName.model) << byName.error;
    EXPECT_EQ(byName.model->name, model.name);
    for (std::string_view alias : model.aliases) {
      const ModelChoice byAlias = Choose({"--model", std::string(alias)});
      ASSERT_TRUE(byAlias.model) << byAlias.error;
      // An alias must lead to the model's primary name, not to a model named after the alias.
      EXPECT_EQ(byAlias.model->name, model.name) << alias;
    }
  }
}

// The residue computed for a model of one's own is the catalogue's figure
// for every catalogue model.
TEST(ModelOptions, ComputedResidueIsTheCataloguesForEveryModel) {
  for (const CrcModel& model : CrcCatalogue()) {
    // EXPECT lets the loop go on, so one run names every model whose computed residue differs from
    // the stored one.
    EXPECT_TRUE(ComputeResidue(model) == model.residue) << model.name;
  }
}

}  // namespace
}  // namespace vantrel::cli
