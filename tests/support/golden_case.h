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

struct GoldenCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;  // standard input
  int status;
  std::string out;            // all of standard output
  const char* err = nullptr;  // all of standard error; null: not compared
};

inline void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

// The row's name as the test's name.
inline std::string GoldenCaseName(const ::testing::TestParamInfo<GoldenCase>& info) {
  return info.param.name;
}

// Runs the program on the case and expects its status, output and, where
// the case gives it, its standard error, each to the letter.
inline void ExpectGolden(const std::string& program, const GoldenCase& c) {
  const ProcessRun run = RunProcess(program, c.args, c.input);
  EXPECT_EQ(run.status, c.status) << run.err;
  EXPECT_EQ(run.out, c.out);
  if (c.err != nullptr) {
    EXPECT_EQ(run.err, c.err);
  }
}

// A table's fixture: `class Name : public GoldenRuns {};`, then
// TEST_P(Name, ...) { ExpectGolden(PROGRAM, GetParam()); }.
class GoldenRuns : public ::testing::TestWithParam<GoldenCase> {};

}  // namespace vantrel::testing
