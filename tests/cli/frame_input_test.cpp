// Frames read line by line from a byte source in blocks: line ends, blanks,
// the byte order mark, lines too long to hold, and read errors, whatever
// sizes the reads come in.
#include "frame_input.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vantrel::cli {
namespace {

// Hands out the input in reads of at most `chunk` bytes, then fails once
// with `error` if one is given.
class ChunkSource : public ByteSource {
 public:
  ChunkSource(std::string input, std::size_t chunk, std::string error = {})
      : input_(std::move(input)), chunk_(chunk), error_(std::move(error)) {}

  // The result follows the ByteSource contract the tests rely on: a positive count for bytes
  // given, 0 for the end, -1 for a failure. at_ no longer moves once the input is used up, so
  // later reads repeat the same answer.
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    // The least of the three keeps the copy inside both the caller's buffer and the input.
    // "01\n02" in chunks of 2 comes as 2, 2 and 1 bytes, then n is 0.
    const std::size_t n = std::min({size, chunk_, input_.size() - at_});
    // The error waits until the whole input has been handed out, so a reader sees every byte
    // before the failure.
    if (n == 0 && !error_.empty()) return -1;
    input_.copy(buffer, n, at_);
    at_ += n;
    return static_cast<std::ptrdiff_t>(n);
  }
  std::string Error() const override { return error_; }

 private:
  std::string input_;
  std::size_t chunk_;
  std::size_t at_ = 0;
  std::string error_;
};

struct Line {
  LineNumber number;
  std::string text;
  bool cut = false;
  // Counts the whole line in 16-bit characters without its blanks, for a cut line; the tables
  // leave it 0 for a line held whole.
  std::size_t length = 0;
  // All four members are compared, so a line held whole matches only if the reader reports its
  // length as 0.
  friend bool operator==(const Line&, const Line&) = default;
};

void PrintTo(const Line& line, std::ostream* os) {
  *os << line.number << ": \"" << line.text << "\"" << (line.cut ? " cut" : "");
  if (line.cut) *os << " length " << line.length;
}

// Drains the source through a new FrameReader. The error is fetched only after Next has returned
// false, when the reader knows how the input ended.
std::vector<Line> ReadAll(ByteSource& source, std::size_t longest,
                          std::optional<std::string>* error = nullptr) {
  FrameReader reader(source, longest);
  std::vector<Line> lines;
  for (FrameLine line; reader.Next(line);) {
    // Each Line owns a copy of its text, so the result outlives the local reader.
    lines.push_back({line.number, std::string(line.text), line.cut, line.length});
  }
  if (error != nullptr) *error = reader.ReadError();
  return lines;
}

struct Reading {
  const char* name;
  std::string input;
  std::size_t longest;  // characters held whole: 3 bytes each
  std::vector<Line> lines;
};

void PrintTo(const Reading& r, std::ostream* os) { *os << r.name; }

class FrameLines : public ::testing::TestWithParam<Reading> {};

TEST_P(FrameLines, AreTheSameForEveryReadSize) {
  // Reads of one byte part "\r" from "\n" and split the byte order mark and multi-byte characters;
  // the odd sizes move the seams elsewhere. Each size needs a new source, as reading uses one up.
  for (const std::size_t chunk : {1u, 2u, 3u, 5u, 4096u}) {
    ChunkSource source(GetParam().input, chunk);
    EXPECT_EQ(ReadAll(source, GetParam().longest), GetParam().lines) << "reads of " << chunk;
  }
}

const std::string kSmile = "\xF0\x9F\x98\x80";  // two 16-bit characters

// A line of the "longest" 4 is held up to 12 bytes after its blanks are dropped. Four smiles are
// 16 bytes, so that line is cut, with length 4 * 2 = 8; its blank and "\r" do not count. In the
// ill-formed case "\xE2\x82" counts as one, the twelve letters as 12, and the last two bytes as
// one each: 15. The text of a cut line may be longer than the 12 bytes, as its limit is
// kKeptBytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameLines,
    ::testing::Values(
        Reading{"UnixLines", "01\n00FF\n", 100, {{1, "01"}, {2, "00FF"}}},
        Reading{"NoFinalLineBreak", "01\n02", 100, {{1, "01"}, {2, "02"}}},
        Reading{"BlanksAndTabsDropped", "31 32\t33 A1  4F\n", 100, {{1, "313233A14F"}}},
        Reading{
            "BlankLinesSkippedButCounted", "\n \t\n\r\n01\n\t\r\n02", 100, {{4, "01"}, {6, "02"}}},
        Reading{"OneTrailingCarriageReturnDropped",
                "31\r\n32\r\r\n3\r3\n34\r",
                100,
                {{1, "31"}, {2, "32\r"}, {3, "3\r3"}, {4, "34"}}},
        Reading{"CarriageReturnThenBlank", "31\r \n", 100, {{1, "31\r"}}},
        Reading{"ByteOrderMarkAtTheStart",
                "\xEF\xBB\xBF"
                "01\r\n02\n",
                100,
                {{1, "01"}, {2, "02"}}},
        Reading{"ByteOrderMarkElsewhereKept",
                "01\n\xEF\xBB\xBF"
                "02\n \xEF\xBB\xBF",
                100,
                {{1, "01"},
                 {2,
                  "\xEF\xBB\xBF"
                  "02"},
                 {3, "\xEF\xBB\xBF"}}},
        Reading{"OnlyAByteOrderMark", "\xEF\xBB\xBF", 100, {}}, Reading{"Empty", "", 100, {}},
        Reading{"NulKept",
                std::string("0\0"
                            "1\n",
                            4),
                100,
                {{1, std::string("0\0"
                                 "1",
                                 3)}}},
        // Four characters are held in 12 bytes; longer lines are cut.
        Reading{"LongestHeldWhole",
                "0123456789AB\n0123 4567 89AB\n",
                4,
                {{1, "0123456789AB"}, {2, "0123456789AB"}}},
        Reading{"OneByteMoreIsCut",
                "0123456789ABC\n01\n",
                4,
                {{1, "0123456789ABC", true, 13}, {2, "01"}}},
        Reading{"CutLineCountsSixteenBitCharacters",
                kSmile + kSmile + kSmile + " " + kSmile + "\r\n",
                4,
                {{1, kSmile + kSmile + kSmile + kSmile, true, 8}}},
        Reading{"CutLineCountsIllFormedBytes",
                "\xE2\x82"
                "AAAAAAAAAAAA\xFF\xE2",
                4,
                {{1,
                  "\xE2\x82"
                  "AAAAAAAAAAAA\xFF\xE2",
                  true, 15}}}),
    [](const ::testing::TestParamInfo<Reading>& info) { return std::string(info.param.name); });

TEST(FrameLines, AHugeLineKeepsOnlyItsStart) {
  std::string input = "01\n";
  // Each round adds one counted character and one blank, so two million bytes of input give a
  // length of 1,000,000. At most 32766 * 3 = 98298 bytes may be held, so the line is cut.
  for (int i = 0; i < 1'000'000; ++i) input += "3 ";
  input += "\r\n02\n";
  for (const std::size_t chunk : {1000u, 65536u, 1u << 20}) {
    ChunkSource source(input, chunk);
    const std::vector<Line> lines = ReadAll(source, 32766);
    // Stops the test here if lines are missing, since the indexing below would run past the end.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (Line{1, "01"}));
    EXPECT_EQ(lines[1], (Line{2, std::string(FrameReader::kKeptBytes, '3'), true, 1'000'000}));
    EXPECT_EQ(lines[2], (Line{3, "02"}));
  }
}

TEST(FrameLines, AReadErrorEndsTheInputWithItsText) {
  for (const std::size_t chunk : {1u, 4096u}) {
    ChunkSource source("01\n02\n0", chunk, "Is a directory");
    std::optional<std::string> error;
    // The last "0" was read but its line never ended, so the failure discards it. At a plain end
    // of input an unfinished line is still given, as the NoFinalLineBreak case shows.
    EXPECT_EQ(ReadAll(source, 100, &error), (std::vector<Line>{{1, "01"}, {2, "02"}}));
    EXPECT_EQ(error, "Is a directory");
  }
}

TEST(FrameLines, TheEndOfTheInputIsNoError) {
  ChunkSource source("01\n", 2);
  std::optional<std::string> error;
  ReadAll(source, 100, &error);
  // An empty optional, not an empty text, marks a plain end.
  EXPECT_FALSE(error);
}

// Counts the reads of a source that gives the end of its input, or a read
// error, on every read after the input.
class CountingSource : public ChunkSource {
 public:
  using ChunkSource::ChunkSource;
  // Read is virtual, so calls the reader makes through ByteSource are counted too.
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    ++reads;
    return ChunkSource::Read(buffer, size);
  }
  int reads = 0;
};

TEST(FrameLines, TheSourceIsNotAskedAgainAfterItsEndOrAnError) {
  // The empty text makes the source end with 0, the other with -1; the reader must remember both.
  for (const char* error : {"", "Is a directory"}) {
    CountingSource source("01\n02", 4096, error);
    FrameReader reader(source, 100);
    FrameLine line;
    while (reader.Next(line)) {
    }
    // Taken once the reader has finished, so that any read caused by the two further calls would
    // show as a difference.
    const int reads = source.reads;
    EXPECT_FALSE(reader.Next(line));
    EXPECT_FALSE(reader.Next(line));
    EXPECT_EQ(source.reads, reads) << "error \"" << error << "\"";
  }
}

// A stream buffer that fails on its first read.
class FailingBuffer : public std::streambuf {
 protected:
  // The input functions of std::istream catch this exception and set badbit, and do not rethrow it
  // while the stream's exception mask is empty.
  int_type underflow() override { throw std::ios_base::failure("read failed"); }
};

TEST(StreamSource, ABadStreamIsAReadError) {
  FailingBuffer buffer;
  std::istream in(&buffer);
  StreamSource source(in);
  std::optional<std::string> error;
  EXPECT_TRUE(ReadAll(source, 100, &error).empty());
  // The text is a general one; the message thrown by the buffer does not reach the caller.
  EXPECT_EQ(error, "Input/output error");
}

TEST(StreamSource, ReadsTheWholeStream) {
  std::istringstream in("01\n02 03\n");
  StreamSource source(in);
  EXPECT_EQ(ReadAll(source, 100), (std::vector<Line>{{1, "01"}, {2, "0203"}}));
}

TEST(DropBlanks, DropsOnlyBlanksAndTabs) {
  // Line end characters stay, even with a blank after them; ending lines is the reader's work.
  EXPECT_EQ(DropBlanks(" 31 32\t33\r\n "), "313233\r\n");
  EXPECT_EQ(DropBlanks(""), "");
}

}  // namespace
}  // namespace vantrel::cli
