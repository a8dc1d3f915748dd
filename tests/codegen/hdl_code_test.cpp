// The generated Verilog simulated with Icarus Verilog and the generated
// VHDL with GHDL, for data widths 1, 8, 16 and 32, on random words: the
// register after a first run of words, after an idle stretch (valid low,
// data changing) and a second run, and after a reset and a third run, each
// compared with the core's CRC of the same bits.
#include <gtest/gtest.h>

#include <sstream>

#include "code_cases.h"
#include "engine/crc/crc_model.h"
#include "support/process.h"

namespace vantrel::codegen::testing {
namespace {

using vantrel::testing::ProcessRun;
using vantrel::testing::RunProcess;

struct HdlCase {
  Language language;
  int dataWidth;
  int batch;
};

void PrintTo(const HdlCase& c, std::ostream* os) {
  *os << std::string(LanguageName(c.language)) + " D=" + std::to_string(c.dataWidth) + " batch " +
             std::to_string(c.batch);
}

// gtest wants each parameter name unique and made of letters, digits and underscores only, so the
// spaces and "=" that PrintTo uses cannot appear here; a case ends in, say, "_d8_batch0".
std::string Name(const ::testing::TestParamInfo<HdlCase>& info) {
  return std::string(LanguageName(info.param.language)) + "_d" +
         std::to_string(info.param.dataWidth) + "_batch" + std::to_string(info.param.batch);
}

std::string HexDigitsOf(std::uint64_t value, int width) {
  return FormatHex(value, HexDigits(width));
}

// The stimulus in either language: `word` sets data_in, `tick` is one
// clock, `show` prints every model's crc_out.
struct Steps {
  // Takes any 64-bit value; both implementations cut it to `width` bits themselves, so callers may
  // pass bits above the data width.
  std::string (*word)(int width, std::uint64_t value);
  // Fragments of bench source, pasted in as they stand. Both benches fill these six strings by
  // position, so a changed order here still compiles but mixes up the signals.
  std::string tick, show, validHigh, validLow, rstHigh, rstLow;
};

// Writes the statements that go inside the Verilog initial block or the VHDL process. `show` is
// emitted three times, which is why the test expects three printed values for each model.
std::string Stimulus(int d, const Steps& s) {
  const WordRun& run = RandomWords(d);
  std::ostringstream out;
  out << s.rstHigh << s.tick << s.rstLow << s.validHigh;
  for (std::uint64_t w : run.first) out << s.word(d, w) << s.tick;
  out << s.show << s.validLow;
  // valid is low here, so these clocks must leave the register alone. Complemented words keep
  // data_in changing, and a module that ignored valid would carry them into the second printed
  // value. At width 8 a word 0x31 becomes 0xFF...CE, which the word function cuts to CE.
  for (std::uint64_t w : run.third) out << s.word(d, ~w) << s.tick;
  out << s.validHigh;
  // There is no reset before this run, so the register goes on from where the first run left it
  // and the second print covers both runs.
  for (std::uint64_t w : run.second) out << s.word(d, w) << s.tick;
  // A reset wins over valid.
  out << s.show << s.rstHigh << s.word(d, run.first[0]) << s.tick << s.rstLow;
  // valid is still high from the second run, so these words need no new validHigh.
  for (std::uint64_t w : run.third) out << s.word(d, w) << s.tick;
  out << s.show;
  return out.str();
}

// A blocking assignment made while clk is low, so data_in holds its new value before the next
// rising edge.
std::string VerilogWord(int width, std::uint64_t value) {
  // Shifting a 64-bit value by 64 is undefined, hence the separate case; at width 8 the mask is (1
  // << 8) - 1 = 0xFF.
  const std::uint64_t masked = value & (width >= 64 ? ~0ull : (1ull << width) - 1);
  return "    data_in = " + std::to_string(width) + "'h" + HexDigitsOf(masked, width) + ";\n";
}

// Instantiates the whole batch on the same clk, rst, valid and data_in, so one stimulus drives
// every model at once and one simulator run serves the batch.
std::string VerilogBench(const std::vector<NamedModel>& models, int d) {
  std::ostringstream out, show;
  out << "module bench;\n"
      << "    reg clk = 0, rst = 0, valid = 0;\n"
      << "    reg [" << d - 1 << ":0] data_in = 0;\n";
  for (std::size_t i = 0; i < models.size(); ++i) {
    const NamedModel& m = models[i];
    out << "    wire [" << m.model.width - 1 << ":0] out" << i << ";\n"
        << "    " << m.prefix << " u" << i << " (.clk(clk), .rst(rst), .valid(valid), "
        << ".data_in(data_in), .crc_out(out" << i << "));\n";
    // One line per model, in the order of `models`; the test finds a value by its line position
    // alone.
    show << "    $display(\"%h\", out" << i << ");\n";
  }
  // The clock rises one time unit after the word is set and falls one unit later, so a print after
  // a tick reads outputs that have had a unit to settle.
  const Steps steps{VerilogWord,        "    #1 clk = 1; #1 clk = 0;\n",
                    show.str(),         "    valid = 1;\n",
                    "    valid = 0;\n", "    rst = 1;\n",
                    "    rst = 0;\n"};
  out << "    initial begin\n" << Stimulus(d, steps) << "    $finish;\n    end\nendmodule\n";
  return out.str();
}

std::string VhdlWord(int width, std::uint64_t value) {
  const std::uint64_t masked = value & (width >= 64 ? ~0ull : (1ull << width) - 1);
  // The length in front of the x is VHDL-2008 syntax. Without it x"1" would be four bits long and
  // would not fit a data_in of width 1.
  return "    data_in <= " + std::to_string(width) + "x\"" + HexDigitsOf(masked, width) + "\";\n";
}

// The VHDL twin of VerilogBench. It names the models directly as `entity work.<prefix>`, so they
// must be analysed into the work library before this bench.
std::string VhdlBench(const std::vector<NamedModel>& models, int d) {
  std::ostringstream out, show;
  out << "library ieee;\nuse ieee.std_logic_1164.all;\nuse std.textio.all;\n\n"
      << "entity bench is\nend entity;\n\narchitecture sim of bench is\n"
      << "  signal clk, rst, valid : std_logic := '0';\n"
      << "  signal data_in : std_logic_vector(" << d - 1 << " downto 0) := (others => '0');\n";
  for (std::size_t i = 0; i < models.size(); ++i) {
    out << "  signal out" << i << " : std_logic_vector(" << models[i].model.width - 1
        << " downto 0);\n";
    // writeline leaves `l` empty, so the single line variable can serve every model.
    show << "    write(l, to_hstring(out" << i << ")); writeline(output, l);\n";
  }
  out << "begin\n";
  for (std::size_t i = 0; i < models.size(); ++i) {
    out << "  u" << i << " : entity work." << models[i].prefix
        << " port map (clk => clk, rst => rst, valid => valid, data_in => data_in, crc_out => out"
        << i << ");\n";
  }
  const Steps steps{VhdlWord,
                    "    wait for 1 ns; clk <= '1'; wait for 1 ns; clk <= '0';\n",
                    show.str(),
                    "    valid <= '1';\n",
                    "    valid <= '0';\n",
                    "    rst <= '1';\n",
                    "    rst <= '0';\n"};
  // The final wait suspends the process for good. The clock is driven from this process alone, so
  // no events remain and the simulation ends by itself.
  out << "  process\n    variable l : line;\n  begin\n"
      << Stimulus(d, steps) << "    wait;\n  end process;\nend architecture;\n";
  return out.str();
}

class HdlCode : public ::testing::TestWithParam<HdlCase> {};

TEST_P(HdlCode, SimulatesAndAgreesWithTheCore) {
  const HdlCase& c = GetParam();
  const std::vector<NamedModel> models = ModelBatch(c.batch);
  ScratchDir dir;
  std::vector<std::string> sources;
  for (const NamedModel& m : models) {
    CodeRequest request = RequestFor(m, c.language, Style::kTable);
    request.dataWidth = c.dataWidth;
    // The model files go into the list ahead of the bench, the order in which GHDL has to analyse
    // them.
    for (const std::string& path : dir.Write(request)) sources.push_back(path);
  }
  ProcessRun run;
  if (c.language == Language::kVerilog) {
    sources.push_back(dir.WriteFile("bench.v", VerilogBench(models, c.dataWidth)));
    // -g2001 holds the generated code to Verilog-2001, and -Wall together with the check for empty
    // error output turns a compiler warning into a test failure.
    std::vector<std::string> args = {"-g2001", "-Wall", "-o", dir.Path() + "/bench.vvp"};
    args.insert(args.end(), sources.begin(), sources.end());
    const ProcessRun build = RunProcess(VANTREL_IVERILOG, args);
    ASSERT_EQ(build.status, 0) << build.err;
    EXPECT_EQ(build.err, "");
    // -n makes vvp treat $stop as $finish instead of waiting at an interactive prompt.
    run = RunProcess(VANTREL_VVP, {"-n", dir.Path() + "/bench.vvp"});
  } else {
    sources.push_back(dir.WriteFile("bench.vhd", VhdlBench(models, c.dataWidth)));
    // Keeps GHDL's library in the scratch directory. Analysis, elaboration and run must all name
    // the same directory, or the later steps would not find the units.
    const std::string work = "--workdir=" + dir.Path();
    std::vector<std::string> analyse = {"-a", "--std=08", work};
    analyse.insert(analyse.end(), sources.begin(), sources.end());
    const ProcessRun build = RunProcess(VANTREL_GHDL, analyse);
    ASSERT_EQ(build.status, 0) << build.err;
    EXPECT_EQ(build.err, "");
    const ProcessRun elaborate = RunProcess(VANTREL_GHDL, {"-e", "--std=08", work, "bench"});
    ASSERT_EQ(elaborate.status, 0) << elaborate.err;
    run = RunProcess(VANTREL_GHDL, {"-r", "--std=08", work, "bench"});
  }
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::uint64_t> values = HexLines(run.out);
  // Must stop the test on a wrong count, since the loop below indexes `values` without further
  // checks.
  ASSERT_EQ(values.size(), 3 * models.size()) << run.out;
  for (std::size_t i = 0; i < models.size(); ++i) {
    const std::vector<std::uint64_t> expected = HardwareExpected(models[i].model, c.dataWidth);
    for (std::size_t k = 0; k < 3; ++k) {
      // The output is three blocks, one per print, each with a line per model: with 5 models, run
      // 3 (k = 2) of model 1 is values[2 * 5 + 1], the twelfth line.
      EXPECT_EQ(values[k * models.size() + i], expected[k]) << models[i].label << ": run " << k + 1;
    }
  }
}

std::vector<HdlCase> AllCases() {
  std::vector<HdlCase> cases;
  for (Language language : {Language::kVerilog, Language::kVhdl}) {
    for (int d : {1, 8, 16, 32}) {
      for (int batch = 0; batch < kBatches; ++batch) cases.push_back({language, d, batch});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Models, HdlCode, ::testing::ValuesIn(AllCases()), Name);

}  // namespace
}  // namespace vantrel::codegen::testing
