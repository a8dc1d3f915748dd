// The generated Python, run with the system's python3 on the check string
// and on random data fed in pieces; each result is compared with the core's.
#include <gtest/gtest.h>

#include <sstream>

#include "code_cases.h"
#include "support/process.h"

namespace vantrel::codegen::testing {
namespace {

using vantrel::testing::ProcessRun;
using vantrel::testing::RunProcess;

struct PythonCase {
  Style style;
  int batch;
};

void PrintTo(const PythonCase& c, std::ostream* os) {
  *os << std::string(StyleName(c.style)) + " batch " + std::to_string(c.batch);
}

std::string Name(const ::testing::TestParamInfo<PythonCase>& info) {
  return std::string(StyleName(info.param.style)) + "_batch" + std::to_string(info.param.batch);
}

// A driver printing, for each model, the CRC of "123456789", then for each
// piece case the CRC fed in pieces and the one-shot CRC of the same bytes.
std::string Driver(const std::vector<NamedModel>& models) {
  std::ostringstream out;
  out << "import sys\nsys.path.insert(0, sys.argv[1])\n";
  for (const NamedModel& m : models) out << "import " << m.prefix << "\n";
  out << "data = bytes([";
  for (std::uint8_t b : RandomBytes()) out << static_cast<unsigned>(b) << ",";
  out << "])\npieces = [";
  for (const auto& pieces : PieceCases()) {
    out << "[";
    for (std::size_t n : pieces) out << n << ",";
    out << "],";
  }
  out << "]\nfor m in [";
  for (const NamedModel& m : models) out << m.prefix << ",";
  out << "]:\n"
      << "    name = m.__name__\n"
      << "    one_shot = getattr(m, name)\n"
      << "    print('%x' % one_shot(b'123456789'))\n"
      << "    for case in pieces:\n"
      << "        reg = getattr(m, name + '_init')()\n"
      << "        at = 0\n"
      << "        for n in case:\n"
      << "            reg = getattr(m, name + '_update')(reg, memoryview(data)[at:at + n])\n"
      << "            at += n\n"
      << "        print('%x %x' % (getattr(m, name + '_finish')(reg), one_shot(data[:at])))\n";
  return out.str();
}

class PythonCode : public ::testing::TestWithParam<PythonCase> {};

TEST_P(PythonCode, RunsAndAgreesWithTheCore) {
  const PythonCase& c = GetParam();
  const std::vector<NamedModel> models = ModelBatch(c.batch);
  ScratchDir dir;
  for (const NamedModel& m : models) dir.Write(RequestFor(m, Language::kPython, c.style));
  const std::string driver = dir.WriteFile("driver.py", Driver(models));
  // -W error: a warning from the generated code (say an invalid escape)
  // fails the run.
  const ProcessRun run = RunProcess(VANTREL_PYTHON3, {"-W", "error", driver, dir.Path()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  ExpectSoftwareResults(models, run.out);
}

std::vector<PythonCase> AllCases() {
  std::vector<PythonCase> cases;
  for (Style style : {Style::kBitwise, Style::kTable, Style::kSlice8}) {
    for (int batch = 0; batch < kBatches; ++batch) cases.push_back({style, batch});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Models, PythonCode, ::testing::ValuesIn(AllCases()), Name);

}  // namespace
}  // namespace vantrel::codegen::testing
