// The run in-process: what only its streams and the terminal flag show.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "cli.h"

namespace vantrel::cli {
namespace {

// A fresh set for each run, so that nothing written by one run shows in another; the input is
// empty unless a test fills it.
struct Streams {
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
};

TEST(RunStreams, BoldEntryLineOnlyOnATerminal) {
  Streams terminal, file;
  // The cli:: is needed: inside a test body a plain Run would find the member of the test's own
  // base class first.
  EXPECT_EQ(cli::Run({"01"}, terminal.in, terminal.out, terminal.err, true), 0);
  EXPECT_EQ(cli::Run({"01"}, file.in, file.out, file.err, false), 0);
  const std::string bold = "\x1b[1mEntry: 01\x1b[0m\n";
  const std::string plain = "Entry: 01\n";
  // These two are ASSERT because the comparison at the end cuts the prefixes off with substr,
  // which throws when the start lies beyond the text.
  ASSERT_EQ(terminal.out.str().substr(0, bold.size()), bold);
  ASSERT_EQ(file.out.str().substr(0, plain.size()), plain);
  EXPECT_EQ(file.out.str().find('\x1b'), std::string::npos);
  // Apart from the entry line, both outputs are the same.
  EXPECT_EQ(terminal.out.str().substr(bold.size()), file.out.str().substr(plain.size()));
}

TEST(RunStreams, JsonHasNoEscapesOnATerminal) {
  Streams s;
  EXPECT_EQ(cli::Run({"--json", "01"}, s.in, s.out, s.err, true), 0);
  EXPECT_EQ(s.out.str().find('\x1b'), std::string::npos);
}

TEST(RunStreams, UnwritableOutputIsAFailure) {
  Streams s;
  // Set before the run, so every write to the stream fails; the run must notice this itself and
  // say so on the error stream.
  s.out.setstate(std::ios::badbit);
  EXPECT_EQ(cli::Run({"01"}, s.in, s.out, s.err, false), 1);
  EXPECT_EQ(s.err.str(), "vantrel-crc: cannot write the output\n");
}

TEST(RunStreams, ReadsTheGivenInputWhenNoEntryIsNamed) {
  Streams s;
  s.in.str("01\n");
  EXPECT_EQ(cli::Run({"--json"}, s.in, s.out, s.err, false), 0);
  // The 16 characters run up to and including the space after the entry, so the results that
  // follow are not pinned here.
  EXPECT_EQ(s.out.str().substr(0, 16), "{\"entry\": \"01\", ");
  Streams named;
  // "zz" would be refused if it were read, so the empty error text shows that a named entry keeps
  // the input out of the run.
  named.in.str("zz\n");
  EXPECT_EQ(cli::Run({"--json", "01"}, named.in, named.out, named.err, false), 0);
  EXPECT_EQ(named.err.str(), "");
}

// Reads "01\n" and then fails.
class FailingSource : public ByteSource {
 public:
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    // A buffer too small for the three bytes fails at once instead of being overrun.
    if (done_ || size < 3) return -1;
    done_ = true;
    std::memcpy(buffer, "01\n", 3);
    return 3;
  }
  std::string Error() const override { return "Input/output error"; }

 private:
  bool done_ = false;
};

TEST(RunStreams, AReadErrorFailsWhateverWasComputedBefore) {
  FailingSource in;
  std::ostringstream out, err;
  EXPECT_EQ(cli::Run({"--tsv"}, in, out, err, false), 1);
  // The entry read before the failure is still answered in full; the failure shows only in the
  // status and the message.
  EXPECT_EQ(out.str(), "01\tC1C0\t8911\t1021\t8005\n");
  EXPECT_EQ(err.str(), "vantrel-crc: cannot read standard input: Input/output error\n");
}

// Gives one line per read, as a terminal does, and records what the output
// held when each read came.
class TypedLines : public ByteSource {
 public:
  // The output stream is held by reference and has to outlive this object.
  TypedLines(std::vector<std::string> lines, const std::ostringstream& out)
      : lines_(std::move(lines)), out_(out) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    // The snapshot is taken before any bytes are handed over, so it holds what was written for the
    // earlier lines only.
    seen.push_back(out_.str());
    // 0 means the end of the input. A line longer than the buffer ends it too, as lines are never
    // given in parts.
    if (next_ == lines_.size() || lines_[next_].size() > size) return 0;
    const std::string& line = lines_[next_++];
    line.copy(buffer, line.size());
    return static_cast<std::ptrdiff_t>(line.size());
  }
  std::string Error() const override { return {}; }
  std::vector<std::string> seen;

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  const std::ostringstream& out_;
};

TEST(RunStreams, EachTypedEntryIsAnsweredBeforeTheNextIsRead) {
  std::ostringstream out, err;
  TypedLines in({"01\n", "zz\n", "00FF\n"}, out);
  EXPECT_EQ(cli::Run({"--tsv"}, in, out, err, false), 1);
  const std::string first = "01\tC1C0\t8911\t1021\t8005\n";
  // Four reads: three lines and the end. The refused "zz" adds nothing to the output, so the
  // second and third snapshots are equal. Output held back until the end would leave all four
  // empty.
  EXPECT_EQ(in.seen,
            (std::vector<std::string>{"", first, first, first + "00FF\t4040\t780F\t1EF0\t0202\n"}));
  EXPECT_EQ(err.str(),
            "vantrel-crc: line 2: entry \"zz\": character 'z' at position 1 is not a hexadecimal "
            "digit\n");
}

struct BoldCase {
  bool terminal;
  const char* term;
  const char* noColor;
  bool bold;
};

// An empty NO_COLOR counts as unset, while an unset, empty or "dumb" TERM rules bold out even on a
// terminal.
TEST(RunStreams, BoldOnlyOnATerminalThatCanShowIt) {
  const BoldCase cases[] = {
      {true, "xterm", nullptr, true},   {true, "xterm", "", true},  {true, "xterm", "1", false},
      {true, "dumb", nullptr, false},   {true, "", nullptr, false}, {true, nullptr, nullptr, false},
      {false, "xterm", nullptr, false},
  };
  for (const BoldCase& c : cases) {
    // The message names the row, and "(unset)" keeps a null pointer apart from an empty value.
    EXPECT_EQ(ShowsBold(c.terminal, c.term, c.noColor), c.bold)
        << c.terminal << " TERM=" << (c.term ? c.term : "(unset)")
        << " NO_COLOR=" << (c.noColor ? c.noColor : "(unset)");
  }
}

}  // namespace
}  // namespace vantrel::cli
