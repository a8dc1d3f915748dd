// The golden cases of the command-line tests: one run of a program with
// its arguments and standard input, and all it must give back. One table
// of cases per behaviour; each row reads as an example.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/process.h"

namespace vantrel::testing {

// What one output stream must hold: the whole text (a string), a text it
// starts (and maybe ends) with, the parts it holds in that order, or
// anything (a null string: not compared).
struct GoldenText {
  enum class Kind { Any, Whole, Framed, InOrder };
  Kind kind = Kind::Any;
  std::vector<std::string> parts;  // Whole: one; Framed: start, end; InOrder: each

  GoldenText() = default;
  GoldenText(const char* whole) {
    if (whole != nullptr) *this = GoldenText(std::string(whole));
  }
  GoldenText(std::string whole) : kind(Kind::Whole), parts{std::move(whole)} {}
};

// A text that starts with start and ends with end ("": any end).
inline GoldenText StartsWith(std::string start, std::string end = "") {
  GoldenText text;
  text.kind = GoldenText::Kind::Framed;
  text.parts = {std::move(start), std::move(end)};
  return text;
}

// A text that holds each part, one after the other, with anything between.
inline GoldenText InOrder(std::vector<std::string> parts) {
  GoldenText text;
  text.kind = GoldenText::Kind::InOrder;
  text.parts = std::move(parts);
  return text;
}

struct GoldenCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;  // standard input
  int status;
  GoldenText out;       // standard output
  GoldenText err = {};  // standard error; by default not compared
};

inline void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

// The row's name as the test's name.
inline std::string GoldenCaseName(const ::testing::TestParamInfo<GoldenCase>& info) {
  return info.param.name;
}

// Expects the stream's text to be what the case gives for it; which names
// the stream in a failure.
inline void ExpectGoldenText(const std::string& actual, const GoldenText& expected,
                             const char* which) {
  switch (expected.kind) {
    case GoldenText::Kind::Any:
      break;
    case GoldenText::Kind::Whole:
      EXPECT_EQ(actual, expected.parts[0]) << which;
      break;
    case GoldenText::Kind::Framed:
      EXPECT_TRUE(actual.starts_with(expected.parts[0]) && actual.ends_with(expected.parts[1]))
          << which << " does not start with \"" << expected.parts[0] << "\" and end with \""
          << expected.parts[1] << "\":\n"
          << actual;
      break;
    case GoldenText::Kind::InOrder: {
      std::size_t at = 0;
      for (const std::string& part : expected.parts) {
        const std::size_t found = actual.find(part, at);
        ASSERT_NE(found, std::string::npos)
            << which << " lacks, after " << at << " characters: " << part << "\n"
            << actual;
        at = found + part.size();
      }
      break;
    }
  }
}

// Runs the program on the case and expects its status, output and, where
// the case gives it, its standard error.
inline void ExpectGolden(const std::string& program, const GoldenCase& c) {
  const ProcessRun run = RunProcess(program, c.args, c.input);
  EXPECT_EQ(run.status, c.status) << run.err;
  ExpectGoldenText(run.out, c.out, "standard output");
  ExpectGoldenText(run.err, c.err, "standard error");
}

// A table's fixture: `class Name : public GoldenRuns {};`, then
// TEST_P(Name, ...) { ExpectGolden(PROGRAM, GetParam()); }.
class GoldenRuns : public ::testing::TestWithParam<GoldenCase> {};

}  // namespace vantrel::testing
