// Every command when its output cannot be written or its input fails in
// the middle: it stops, says so, and exits 1.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "cli.h"

namespace vantrel::cli {
namespace {

// An output that takes nothing, as /dev/full.
class FullBuffer : public std::streambuf {
 protected:
  // With no put area set, each single character written comes here, and the end-of-file result
  // makes the std::ostream on top set badbit.
  int_type overflow(int_type) override { return traits_type::eof(); }
  // A count short of the one asked for is how a stream buffer reports a failed block write, so the
  // stream goes bad on its first non-empty write.
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

// Gives the same line again and again; after kMost reads it ends, so that
// a run that does not stop still finishes and the test can tell.
class EndlessLines : public ByteSource {
 public:
  static constexpr int kMost = 20000;
  explicit EndlessLines(std::string line) : line_(std::move(line)) {}
  // Returns the bytes put in the buffer, or 0 for the end of the input; it never reports a
  // failure.
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    // The call that gets the 0 is counted too, so a run that never stops leaves reads at 20001 or
    // more.
    if (++reads > kMost) return 0;
    std::size_t put = 0;
    // Only whole lines are put in, and none is begun at or past 4096 bytes. With the 5-byte line
    // "0102\n" and a large buffer, 819 lines make 4095 bytes, one more is added, and the read
    // returns 4100. A buffer shorter than the line would give 0, which ends the input.
    while (put + line_.size() <= size && put < 4096) {
      std::memcpy(buffer + put, line_.data(), line_.size());
      put += line_.size();
    }
    return static_cast<std::ptrdiff_t>(put);
  }
  std::string Error() const override { return {}; }
  // Public so that the test can tell an early stop from a run that read to the end.
  int reads = 0;

 private:
  std::string line_;
};

// Gives its text in reads of one line each, then fails: a read error in
// the middle of the stream.
class FailsAfter : public ByteSource {
 public:
  explicit FailsAfter(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    // next_ stays where it is on failure, so every later call fails as well. A line too long for
    // the buffer also fails instead of being split.
    if (next_ == lines_.size() || lines_[next_].size() > size) return -1;
    const std::string& line = lines_[next_++];
    // std::string::copy adds no terminating null, so exactly the returned count of bytes is
    // written.
    line.copy(buffer, line.size());
    return static_cast<std::ptrdiff_t>(line.size());
  }
  std::string Error() const override { return "Input/output error"; }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

// Shared by two suites: EndlessInput feeds line to the command, while WriteError uses only name
// and args.
struct CommandRow {
  const char* name;
  std::vector<std::string> args;
  std::string line;  // one line of input the command takes
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CommandRow.
void PrintTo(const CommandRow& row, std::ostream* os) { *os << row.name; }

// No row has a frame among its arguments, so the frames have to come from the input stream.
const CommandRow kReadingCommands[] = {
    {"FourResults", {}, "0102\n"},
    {"Model", {"--model", "CRC-A"}, "0102\n"},
    {"Append", {"append", "--model", "CRC-A"}, "0102\n"},
    {"CheckWithASetting", {"check", "--model", "CRC-A"}, "500057CD\n"},
    {"CheckEverySetting", {"check"}, "500057CD\n"},
    {"AppendFileFromStandardInput", {"append", "--model", "CRC-A", "--file", "-"}, "0102\n"},
};

class EndlessInput : public ::testing::TestWithParam<CommandRow> {};

TEST_P(EndlessInput, StopsAtTheFirstFailedWrite) {
  const CommandRow& row = GetParam();
  EndlessLines in(row.line);
  FullBuffer full;
  // The stream does not own its buffer, so full is declared first and outlives it.
  std::ostream out(&full);
  std::ostringstream err;
  EXPECT_EQ(cli::Run(row.args, in, out, err, false), 1);
  // A run that ignored the failed write would go on to the 20000-read limit; a bound of 10 still
  // leaves room for some input to be read before the first write.
  EXPECT_LT(in.reads, 10);
  EXPECT_EQ(err.str(), "vantrel-crc: cannot write the output\n");
}

// The row names become part of the test names, so they must be unique within the suite and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Commands, EndlessInput, ::testing::ValuesIn(kReadingCommands),
                         [](const auto& info) { return std::string(info.param.name); });

// Here the work is given in the arguments; the "sum -" row reads the input, which is empty.
const CommandRow kEveryCommand[] = {
    {"FourResults", {"0102"}, ""},
    {"Model", {"--model", "CRC-A", "0102"}, ""},
    {"Models", {"models"}, ""},
    {"Protocols", {"protocols"}, ""},
    {"Append", {"append", "--model", "CRC-A", "0102"}, ""},
    {"Check", {"check", "500057CD"}, ""},
    {"Identify", {"identify", "500057CD"}, ""},
    {"Search", {"search", "--width", "16", "300002A8", "500057CD", "93700102030404 8E25"}, ""},
    {"Sum", {"sum", "-"}, ""},
    {"ModelText", {"--model", "CRC-A", "--text", "P"}, ""},
    {"AppendText", {"append", "--model", "CRC-A", "--text", "P"}, ""},
    {"CheckText", {"check", "--text", "P\x00W\xCD"}, ""},
};

class WriteError : public ::testing::TestWithParam<CommandRow> {};

TEST_P(WriteError, IsReportedWithStatusOne) {
  const CommandRow& row = GetParam();
  std::istringstream in;
  FullBuffer full;
  std::ostream out(&full);
  std::ostringstream err;
  EXPECT_EQ(cli::Run(row.args, in, out, err, false), 1);
  // Only the end is compared, so a command may write other messages before this one.
  EXPECT_TRUE(err.str().ends_with("vantrel-crc: cannot write the output\n")) << err.str();
}

INSTANTIATE_TEST_SUITE_P(Commands, WriteError, ::testing::ValuesIn(kEveryCommand),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReadErrorRow {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> lines;  // read one per read, then the read fails
  std::string out;                 // all of standard output
  std::string err;                 // all of standard error
};

void PrintTo(const ReadErrorRow& row, std::ostream* os) { *os << row.name; }

class ReadError : public ::testing::TestWithParam<ReadErrorRow> {};

TEST_P(ReadError, InTheMiddleFailsTheRun) {
  const ReadErrorRow& row = GetParam();
  FailsAfter in(row.lines);
  std::ostringstream out, err;
  EXPECT_EQ(cli::Run(row.args, in, out, err, false), 1);
  EXPECT_EQ(out.str(), row.out);
  EXPECT_EQ(err.str(), row.err);
}

// The text after the last colon is what FailsAfter::Error returns, so the two must change
// together.
const std::string kCannotRead = "vantrel-crc: cannot read standard input: Input/output error\n";

// The rows that answer line by line keep the result of the line read before the failure: "5000"
// still gives its CRC in both byte orders, CD57 and 57CD.
INSTANTIATE_TEST_SUITE_P(
    Commands, ReadError,
    ::testing::Values(
        ReadErrorRow{
            "FourResults", {"--tsv"}, {"01\n"}, "01\tC1C0\t8911\t1021\t8005\n", kCannotRead},
        ReadErrorRow{
            "Model", {"--tsv", "--model", "CRC-A"}, {"5000\n"}, "5000\tCD57\t57CD\n", kCannotRead},
        ReadErrorRow{
            "Append", {"append", "--model", "CRC-A"}, {"5000\n"}, "500057CD\n", kCannotRead},
        ReadErrorRow{"Check",
                     {"check", "--model", "CRC-A"},
                     {"500057CD\n"},
                     "right  5000 57CD\n",
                     kCannotRead},
        // No verdict over the frames read before the error.
        ReadErrorRow{"Identify", {"identify"}, {"500057CD\n", "E050BCA5\n"}, "", kCannotRead},
        ReadErrorRow{"IdentifyJson", {"identify", "--json"}, {"500057CD\n"}, "", kCannotRead},
        ReadErrorRow{"Search",
                     {"search", "--width", "16"},
                     {"300002A8\n"},
                     "",
                     "vantrel-crc: search: cannot read the input: Input/output error\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The refused frame is left out of the count, so two arguments give "frames": 1, yet it still
// makes the status 1. The rest of the summary record is not compared.
TEST(Identify, ARefusedFrameGetsItsErrorRecord) {
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(cli::Run({"identify", "--json", "GG", "500057CD"}, in, out, err, false), 1);
  EXPECT_TRUE(out.str().starts_with(
      "{\"frame\": \"GG\", \"error\": \"character 'G' at position 1 is not a hexadecimal "
      "digit\", \"length\": 2}\n{\"frames\": 1,"))
      << out.str();
}

}  // namespace
}  // namespace vantrel::cli
