// The code writers without any compiler: what they refuse, the names they
// make, the files they give, and the parallel next-state equations against
// the register stepped bit by bit.
#include "engine/codegen/code_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <stdexcept>

#include "engine/codegen/crc_math.h"
#include "engine/crc/catalogue.h"
#include "support/bit_serial_crc.h"

namespace vantrel::codegen {
namespace {

// The lookup's result is dereferenced at once, so the name must be in the catalogue. Tests that
// alter a model work on a copy.
const CrcModel& Model(const char* name) { return *FindCrcModel(name); }

struct PrefixCase {
  const char* model;
  const char* prefix;
};

class DefaultPrefixes : public ::testing::TestWithParam<PrefixCase> {};

// The table shows the rule: letters become lower case, the dash before the width goes, and other
// punctuation turns into one underscore, so CRC-16/ISO-IEC-14443-3-A gives
// crc16_iso_iec_14443_3_a.
TEST_P(DefaultPrefixes, ComeFromTheModelName) {
  EXPECT_EQ(DefaultPrefix(Model(GetParam().model)), GetParam().prefix);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, DefaultPrefixes,
    ::testing::Values(PrefixCase{"CRC-16/XMODEM", "crc16_xmodem"},
                      PrefixCase{"CRC-32/ISO-HDLC", "crc32_iso_hdlc"},
                      PrefixCase{"CRC-16/ISO-IEC-14443-3-A", "crc16_iso_iec_14443_3_a"},
                      PrefixCase{"CRC-3/GSM", "crc3_gsm"}, PrefixCase{"CRC-64/XZ", "crc64_xz"}));

TEST(DefaultPrefix, IsAValidDistinctNameForEveryCatalogueModel) {
  std::set<std::string> seen;
  for (const CrcModel& m : CrcCatalogue()) {
    const std::string prefix = DefaultPrefix(m);
    EXPECT_EQ(PrefixRefusal(prefix), std::nullopt) << m.name;
    // insert reports false in `second` for a prefix already seen; two models sharing one would get
    // the same file and function names.
    EXPECT_TRUE(seen.insert(prefix).second) << prefix;
  }
  // A copy, since the catalogue's own entry is const. With the name emptied only the width is left
  // to build on, hence crc16.
  CrcModel own = Model("CRC-16/XMODEM");
  own.name = {};
  EXPECT_EQ(DefaultPrefix(own), "crc16");
}

struct NameCase {
  const char* prefix;
  bool refused;
};

class Prefixes : public ::testing::TestWithParam<NameCase> {};

// Only whether a name is refused is compared here; the wording of the messages is tested in
// Refusals.
TEST_P(Prefixes, AreCheckedAsIdentifiers) {
  EXPECT_EQ(PrefixRefusal(GetParam().prefix).has_value(), GetParam().refused) << GetParam().prefix;
}

// Underscores at either end or doubled are refused, as VHDL does not allow them. Reserved words of
// all four languages count whatever language is wanted: module from Verilog, def from Python,
// static from C, and Entity from VHDL, which ignores case. The last name is a valid identifier but
// 50 letters long.
INSTANTIATE_TEST_SUITE_P(
    Names, Prefixes,
    ::testing::Values(NameCase{"crc_a", false}, NameCase{"CrcA2", false}, NameCase{"x", false},
                      NameCase{"", true}, NameCase{"2crc", true}, NameCase{"_crc", true},
                      NameCase{"crc__a", true}, NameCase{"crc_", true}, NameCase{"crc-a", true},
                      NameCase{"crc a", true}, NameCase{"module", true}, NameCase{"Entity", true},
                      NameCase{"def", true}, NameCase{"static", true},
                      NameCase{"abcdefghijabcdefghijabcdefghijabcdefghijabcdefghij", true}));

// Describes one request and its outcome; `what` only labels a failure.
struct RefusalCase {
  const char* what;
  int width;
  Language language;
  int dataWidth;
  const char* prefix;
  const char* message;  // empty when the request is written
};

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

// Holds CodeRefusal and WriteCode to the same verdict: a request without a refusal must give
// files, and one with a refusal must throw.
TEST_P(Refusals, SayWhy) {
  const RefusalCase& c = GetParam();
  CodeRequest request;
  request.model = Model("CRC-82/DARC");
  // One wide model is narrowed to the width under test, and its polynomial is cut so that no bit
  // lies above the new width. The name stays, which is why a message can say that CRC-82/DARC is
  // 65 bits wide.
  request.model.width = c.width;
  request.model.poly &= CrcMask(c.width);
  request.language = c.language;
  request.dataWidth = c.dataWidth;
  // An empty prefix is accepted here, although PrefixRefusal turns down an empty name.
  request.prefix = c.prefix;
  const std::optional<std::string> refusal = CodeRefusal(request);
  if (*c.message == '\0') {
    EXPECT_EQ(refusal, std::nullopt) << c.what;
    EXPECT_FALSE(WriteCode(request).empty()) << c.what;
  } else {
    // ASSERT, because the next line reads the optional and must not do so when it is empty.
    ASSERT_TRUE(refusal.has_value()) << c.what;
    EXPECT_EQ(*refusal, c.message) << c.what;
    EXPECT_THROW(WriteCode(request), std::invalid_argument) << c.what;
  }
}

// The cases sit on both sides of each limit: CRC widths 64 and 65, data widths 0 and 65. Data
// width 0 is refused for Verilog but passes for C, where it plays no part.
INSTANTIATE_TEST_SUITE_P(
    Requests, Refusals,
    ::testing::Values(
        RefusalCase{"82 bits", 82, Language::kC, 8, "",
                    "code is written for CRC widths 1 to 64; CRC-82/DARC is 82 bits wide"},
        RefusalCase{"65 bits", 65, Language::kVhdl, 8, "",
                    "code is written for CRC widths 1 to 64; CRC-82/DARC is 65 bits wide"},
        RefusalCase{"64 bits", 64, Language::kPython, 8, "", ""},
        RefusalCase{"1 bit", 1, Language::kVerilog, 1, "", ""},
        RefusalCase{"no data bits", 16, Language::kVerilog, 0, "",
                    "the data width must be 1 to 64 bits, not 0"},
        RefusalCase{"65 data bits", 16, Language::kVhdl, 65, "",
                    "the data width must be 1 to 64 bits, not 65"},
        RefusalCase{"data width unused in C", 16, Language::kC, 0, "", ""},
        RefusalCase{"bad name", 16, Language::kC, 8, "crc-a",
                    "the name \"crc-a\" is not a plain identifier (a letter, then letters, digits "
                    "and single underscores, not ending in one)"},
        RefusalCase{"keyword", 16, Language::kPython, 8, "lambda",
                    "the name \"lambda\" is a reserved word in C, Python, Verilog or VHDL"}));

// The names are in the order WriteCode must return them, as the vectors are compared element by
// element.
struct FilesCase {
  Language language;
  bool headerOnly;
  std::vector<std::string> names;
};

class Files : public ::testing::TestWithParam<FilesCase> {};

// The prefix differs from the model's own name, so the file names show that the prefix was used
// while the text must still name the model.
TEST_P(Files, AreNamedAfterThePrefix) {
  CodeRequest request;
  request.model = Model("CRC-16/ISO-IEC-14443-3-A");
  request.language = GetParam().language;
  request.headerOnly = GetParam().headerOnly;
  request.prefix = "crc_a";
  std::vector<std::string> names;
  for (const CodeFile& file : WriteCode(request)) {
    names.push_back(file.name);
    // Every file names the model and its check value at the top.
    EXPECT_NE(file.text.find("CRC-16/ISO-IEC-14443-3-A"), std::string::npos) << file.name;
    EXPECT_NE(file.text.find("check=0xBF05"), std::string::npos) << file.name;
  }
  EXPECT_EQ(names, GetParam().names);
}

// For C, headerOnly drops the .c file and leaves the header alone; the other languages give one
// file each.
INSTANTIATE_TEST_SUITE_P(Languages, Files,
                         ::testing::Values(FilesCase{Language::kC, false, {"crc_a.h", "crc_a.c"}},
                                           FilesCase{Language::kC, true, {"crc_a.h"}},
                                           FilesCase{Language::kPython, false, {"crc_a.py"}},
                                           FilesCase{Language::kVerilog, false, {"crc_a.v"}},
                                           FilesCase{Language::kVhdl, false, {"crc_a.vhd"}}));

// Each name must parse back to the value it came from. Unknown names give an empty optional rather
// than a default, and an upper-case C counts as unknown.
TEST(Names, OfLanguagesAndStylesGoBothWays) {
  for (Language l : {Language::kC, Language::kPython, Language::kVerilog, Language::kVhdl}) {
    EXPECT_EQ(ParseLanguage(LanguageName(l)), l);
  }
  for (Style s : {Style::kBitwise, Style::kTable, Style::kSlice8}) {
    EXPECT_EQ(ParseStyle(StyleName(s)), s);
  }
  EXPECT_EQ(ParseLanguage("C"), std::nullopt);
  EXPECT_EQ(ParseStyle("slice16"), std::nullopt);
}

// The equations for D bits at once give the register the bit-serial step
// gives after the same D bits, in the wire order of the model's refin.
TEST(NextStateEquations, MatchTheBitSerialRegister) {
  // A fixed seed makes the 400 trials the same on every run, so a failure can be repeated.
  std::mt19937_64 random(7);
  for (int trial = 0; trial < 400; ++trial) {
    CrcModel m;
    // The modulus gives 0 to 63 and the added 1 makes it 1 to 64; the data width below is drawn
    // the same way and independently, so words narrower and wider than the register both occur.
    m.width = 1 + static_cast<int>(random() % 64);
    // Only the register's step is compared, so the model's init, refout and xorout stay at their
    // defaults; the starting register is drawn at random instead.
    m.poly = random() & CrcMask(m.width);
    m.refin = random() & 1u;
    const int d = 1 + static_cast<int>(random() % 64);
    const std::uint64_t reg = random() & static_cast<std::uint64_t>(CrcMask(m.width));
    const std::uint64_t word = random() & static_cast<std::uint64_t>(CrcMask(d));
    std::vector<std::uint8_t> bits;
    // Lays the word out in feeding order: with 4 data bits the word 0011 goes in as 1, 1, 0, 0
    // when refin is set and as 0, 0, 1, 1 when it is not.
    for (int t = 0; t < d; ++t) bits.push_back((word >> (m.refin ? t : d - 1 - t)) & 1u);
    const auto expected = static_cast<std::uint64_t>(bitserial::FeedBits(m, reg, bits));
    std::uint64_t next = 0;
    const std::vector<NextBit> rows = NextStateEquations(m, d);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // Row i masks the register and data bits whose XOR is the next register bit i. The XOR of
      // bits is the parity of their count: two ones left in the state and one in the data make 3,
      // which is odd, so bit i becomes 1.
      const int parity = std::popcount(rows[i].state & reg) + std::popcount(rows[i].data & word);
      next |= static_cast<std::uint64_t>(parity & 1) << i;
    }
    EXPECT_EQ(next, expected) << "width " << m.width << " data width " << d;
  }
}

}  // namespace
}  // namespace vantrel::codegen
