// The run in-process: what only its streams and the terminal flag show.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "cli.h"

namespace vantrel::cli {
namespace {

struct Streams {
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
};

TEST(RunStreams, BoldEntryLineOnlyOnATerminal) {
  Streams terminal, file;
  EXPECT_EQ(cli::Run({"01"}, terminal.in, terminal.out, terminal.err, true), 0);
  EXPECT_EQ(cli::Run({"01"}, file.in, file.out, file.err, false), 0);
  const std::string bold = "\x1b[1mEntry: 01\x1b[0m\n";
  const std::string plain = "Entry: 01\n";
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
  s.out.setstate(std::ios::badbit);
  EXPECT_EQ(cli::Run({"01"}, s.in, s.out, s.err, false), 1);
  EXPECT_EQ(s.err.str(), "vantrel-crc: cannot write the output\n");
}

TEST(RunStreams, ReadsTheGivenInputWhenNoEntryIsNamed) {
  Streams s;
  s.in.str("01\n");
  EXPECT_EQ(cli::Run({"--json"}, s.in, s.out, s.err, false), 0);
  EXPECT_EQ(s.out.str().substr(0, 16), "{\"entry\": \"01\", ");
  Streams named;
  named.in.str("zz\n");
  EXPECT_EQ(cli::Run({"--json", "01"}, named.in, named.out, named.err, false), 0);
  EXPECT_EQ(named.err.str(), "");
}

// Reads "01\n" and then fails.
class FailingSource : public ByteSource {
 public:
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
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
  EXPECT_EQ(out.str(), "01\tC1C0\t8911\t1021\t8005\n");
  EXPECT_EQ(err.str(), "vantrel-crc: cannot read standard input: Input/output error\n");
}

struct BoldCase {
  bool terminal;
  const char* term;
  const char* noColor;
  bool bold;
};

TEST(RunStreams, BoldOnlyOnATerminalThatCanShowIt) {
  const BoldCase cases[] = {
      {true, "xterm", nullptr, true},   {true, "xterm", "", true},  {true, "xterm", "1", false},
      {true, "dumb", nullptr, false},   {true, "", nullptr, false}, {true, nullptr, nullptr, false},
      {false, "xterm", nullptr, false},
  };
  for (const BoldCase& c : cases) {
    EXPECT_EQ(ShowsBold(c.terminal, c.term, c.noColor), c.bold)
        << c.terminal << " TERM=" << (c.term ? c.term : "(unset)")
        << " NO_COLOR=" << (c.noColor ? c.noColor : "(unset)");
  }
}

}  // namespace
}  // namespace vantrel::cli
