// The one JSON writer: values written in the project's form, and the
// fragments the hot paths write their values between.
#include "json_writer.h"

#include <gtest/gtest.h>

namespace vantrel::cli {
namespace {

struct Writing {
  const char* name;
  Json value;
  std::string text;
};

void PrintTo(const Writing& w, std::ostream* os) { *os << w.name; }

class JsonWriting : public ::testing::TestWithParam<Writing> {};

TEST_P(JsonWriting, WritesTheProjectsForm) {
  EXPECT_EQ(JsonText(GetParam().value), GetParam().text);
}

// An object with its members in the order given.
Json Object(std::initializer_list<std::pair<const char*, Json>> members) {
  // Starting from an object makes an empty list give {} and not null.
  Json object = Json::object();
  // Assigning by key means that a repeated key replaces the earlier value and adds no second
  // member.
  for (const auto& [key, value] : members) object[key] = value;
  return object;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonWriting,
    ::testing::Values(
        Writing{"EmptyObject", Json::object(), "{}"}, Writing{"EmptyArray", Json::array(), "[]"},
        Writing{"Null", nullptr, "null"},
        Writing{"Booleans", Json::array({true, false}), "[true, false]"},
        Writing{"Integers", Json::array({0, -1, 4294967295U, 9223372036854775807LL}),
                "[0, -1, 4294967295, 9223372036854775807]"},
        Writing{"MembersInTheirOrder", Object({{"width", 16}, {"poly", "1021"}, {"init", "FFFF"}}),
                R"({"width": 16, "poly": "1021", "init": "FFFF"})"},
        Writing{"Nested",
                Object({{"frames", 2},
                        {"matches", Json::array({Object({{"model", nullptr}, {"swapped", false}}),
                                                 Json::object()})},
                        {"hints", Object({{"skip", Json::array()}})}}),
                R"({"frames": 2, "matches": [{"model": null, "swapped": false}, {}], )"
                R"("hints": {"skip": []}})"},
        Writing{"EscapesInValuesAndKeys", Object({{"a\"b", "\\\n\t\x01"}}),
                R"({"a\"b": "\\\n\t\u0001"})"},
        Writing{"NonAsciiAsEscapes", "\xC3\xA9\xE2\x82\xAC", R"("\u00E9\u20AC")"},
        Writing{"PairAsTwoEscapes", "\xF0\x9F\x98\x80", R"("\uD83D\uDE00")"},
        Writing{"IllFormedBytesAsReplacement", "G\xFFG", R"("G\uFFFDG")"},
        Writing{"EncodedSurrogateAsReplacement", "\xED\xA0\xBD", R"("\uFFFD\uFFFD\uFFFD")"},
        Writing{"WholePairFromText", JsonString(u"G\U0001F600"), R"("G\uD83D\uDE00")"},
        Writing{"LoneSurrogateNeverWritten", JsonString(std::u16string(1, u'\xD83D') + u"AB"),
                R"("\uFFFDAB")"}),
    [](const ::testing::TestParamInfo<Writing>& info) { return std::string(info.param.name); });

// Only the empty text turns into null; other text is written as a string.
TEST(JsonStringOrNull, EmptyIsNull) {
  EXPECT_EQ(JsonText(JsonStringOrNull("")), "null");
  EXPECT_EQ(JsonText(JsonStringOrNull("CRC-A")), R"("CRC-A")");
}

TEST(AppendMembers, AddsAtTheEndAndKeepsPlaces) {
  Json object = Object({{"entry", "01"}, {"crc", "00"}});
  // "crc" is in both objects: it takes the new value but keeps its second place, while "sent" is
  // new and goes last.
  AppendMembers(object, Object({{"crc", "BF05"}, {"sent", "05BF"}}));
  EXPECT_EQ(JsonText(object), R"({"entry": "01", "crc": "BF05", "sent": "05BF"})");
}

// Two slots give three pieces. The quotes around a slot stay in the pieces, so a caller writes
// only the characters between them, and these must need no escaping or be escaped already.
TEST(JsonFragments, CutAtEachSlot) {
  const Json record =
      Object({{"entry", kJsonSlot}, {"results", Json::array({Object({{"text", kJsonSlot}})})}});
  const std::vector<std::string> pieces = JsonFragments(record);
  // The pieces are indexed below, so a wrong count must end the test.
  ASSERT_EQ(pieces.size(), 3U);
  EXPECT_EQ(pieces[0], R"({"entry": ")");
  EXPECT_EQ(pieces[1], R"(", "results": [{"text": ")");
  EXPECT_EQ(pieces[2], R"("}]})");
  // Joined with values in the gaps, the pieces must give the same text as writing the whole record
  // would.
  EXPECT_EQ(pieces[0] + "0102" + pieces[1] + "3DBB" + pieces[2],
            R"({"entry": "0102", "results": [{"text": "3DBB"}]})");
}

// A record without slots comes back whole, so the count of pieces is one more than the count of
// slots here too.
TEST(JsonFragments, NoSlotIsOneFragment) {
  EXPECT_EQ(JsonFragments(Object({{"ok", true}})), std::vector<std::string>{R"({"ok": true})"});
}

}  // namespace
}  // namespace vantrel::cli
