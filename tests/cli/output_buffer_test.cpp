// The output buffer: short constant texts and plain ones, across the
// buffer's end, reach the stream whole and in order.
#include "output_buffer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vantrel::cli {
namespace {

TEST(OutputBuffer, ShortTextsAcrossTheBuffersEndStayWhole) {
  const ShortText opening(R"({"entry": ")");
  const ShortText end("\"}\n");
  std::ostringstream stream;
  std::string expected;
  {
    OutputBuffer buffer(stream);
    // Enough records to fill the buffer several times, with entries of
    // every length up to 40 so that the end falls at every offset.
    for (std::size_t i = 0; expected.size() < 3 * OutputBuffer::kCapacity; ++i) {
      const std::string entry(i % 41, 'A');
      buffer.Append(opening);
      buffer.Append(entry);
      buffer.Append(end);
      expected += R"({"entry": ")" + entry + "\"}\n";
    }
  }
  EXPECT_EQ(stream.str(), expected);
}

TEST(ShortText, HoldsItsTextUpToTheLongest) {
  EXPECT_EQ(std::string_view(ShortText("abc").Data(), ShortText("abc").Size()), "abc");
  EXPECT_EQ(ShortText(std::string(40, 'x')).Size(), ShortText::kLongest);
  EXPECT_EQ(ShortText().Size(), 0U);
}

}  // namespace
}  // namespace vantrel::cli
