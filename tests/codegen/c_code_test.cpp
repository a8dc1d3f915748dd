// The generated C, compiled with GCC and Clang as C99 with every warning an
// error, run on the check string and on random data fed in pieces; each
// result is compared with the core's.
#include <gtest/gtest.h>

#include <sstream>

#include "code_cases.h"
#include "engine/codegen/code_text.h"
#include "support/process.h"

namespace vantrel::codegen::testing {
namespace {

using vantrel::testing::ProcessRun;
using vantrel::testing::RunProcess;

struct CCase {
  const char* compiler;  // path from the build's configuration
  Style style;
  bool headerOnly;
  int batch;
};

void PrintTo(const CCase& c, std::ostream* os) {
  *os << std::string(c.compiler) + " " + std::string(StyleName(c.style)) +
             (c.headerOnly ? " header-only" : " pair") + " batch " + std::to_string(c.batch);
}

std::string Name(const ::testing::TestParamInfo<CCase>& info) {
  const CCase& c = info.param;
  const std::string compiler =
      std::string(c.compiler).find("clang") != std::string::npos ? "clang" : "gcc";
  return compiler + "_" + std::string(StyleName(c.style)) + (c.headerOnly ? "_header" : "_pair") +
         "_batch" + std::to_string(c.batch);
}

// A C driver for the batch: for each model, the CRC of "123456789", then
// for each piece case the CRC fed in pieces and the one-shot CRC of the
// same bytes, on one line.
std::string Driver(const std::vector<NamedModel>& models) {
  std::ostringstream out;
  out << "#include <stdio.h>\n";
  for (const NamedModel& m : models) out << "#include \"" << m.prefix << ".h\"\n";
  out << "\nstatic const unsigned char data[] = {";
  const auto& bytes = RandomBytes();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out << (i % 16 == 0 ? "\n    " : " ") << static_cast<unsigned>(bytes[i]) << ",";
  }
  out << "\n};\n\nstatic const size_t pieces[][4] = {\n";
  for (const auto& pieces : PieceCases()) {
    out << "    {";
    for (std::size_t k = 0; k < 4; ++k)
      out << (k ? ", " : "") << (k < pieces.size() ? pieces[k] : 0);
    out << "},\n";
  }
  out << "};\n\n";
  for (const NamedModel& m : models) {
    const std::string& p = m.prefix;
    out << "static void run_" << p << "(void)\n{\n"
        << "    size_t c, k;\n"
        << "    printf(\"%llx\\n\", (unsigned long long)" << p
        << "((const unsigned char *)\"123456789\", 9));\n"
        << "    for (c = 0; c < sizeof pieces / sizeof pieces[0]; c++) {\n"
        << "        size_t at = 0;\n"
        << "        uint" << TypeBits(m.model.width) << "_t reg = " << p << "_init();\n"
        << "        for (k = 0; k < 4; k++) {\n"
        << "            reg = " << p << "_update(reg, data + at, pieces[c][k]);\n"
        << "            at += pieces[c][k];\n"
        << "        }\n"
        << "        printf(\"%llx %llx\\n\", (unsigned long long)" << p
        << "_finish(reg), (unsigned long long)" << p << "(data, at));\n"
        << "    }\n}\n\n";
  }
  out << "int main(void)\n{\n";
  for (const NamedModel& m : models) out << "    run_" << m.prefix << "();\n";
  out << "    return 0;\n}\n";
  return out.str();
}

class CCode : public ::testing::TestWithParam<CCase> {};

TEST_P(CCode, CompilesCleanAndAgreesWithTheCore) {
  const CCase& c = GetParam();
  const std::vector<NamedModel> models = ModelBatch(c.batch);
  ScratchDir dir;
  std::vector<std::string> args = {"-std=c99",     "-O2",     "-Wall", "-Wextra", "-Wpedantic",
                                   "-Wconversion", "-Werror", "-I",    dir.Path()};
  for (const NamedModel& m : models) {
    CodeRequest request = RequestFor(m, Language::kC, c.style);
    request.headerOnly = c.headerOnly;
    for (const std::string& path : dir.Write(request)) {
      if (path.ends_with(".c")) args.push_back(path);
    }
  }
  args.push_back(dir.WriteFile("driver.c", Driver(models)));
  if (c.headerOnly) {
    // Each header also alone in a translation unit that uses none of its
    // functions.
    for (const NamedModel& m : models) {
      args.push_back(dir.WriteFile(m.prefix + "_unused.c", "#include \"" + m.prefix + ".h\"\n"));
    }
  }
  args.push_back("-o");
  args.push_back(dir.Path() + "/run");
  const ProcessRun build = RunProcess(c.compiler, args);
  ASSERT_EQ(build.status, 0) << build.err;
  EXPECT_EQ(build.err, "");

  const ProcessRun run = RunProcess(dir.Path() + "/run", {});
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectSoftwareResults(models, run.out);
}

std::vector<CCase> AllCases() {
  std::vector<CCase> cases;
  for (const char* compiler : {VANTREL_GCC, VANTREL_CLANG}) {
    for (Style style : {Style::kBitwise, Style::kTable, Style::kSlice8}) {
      for (bool headerOnly : {true, false}) {
        for (int batch = 0; batch < kBatches; ++batch) {
          cases.push_back({compiler, style, headerOnly, batch});
        }
      }
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Models, CCode, ::testing::ValuesIn(AllCases()), Name);

}  // namespace
}  // namespace vantrel::codegen::testing
