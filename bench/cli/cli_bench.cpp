// Throughput of vantrel-crc over a file of 10 000 random frames of 8 to 64
// bytes on standard input, in frames per second, for each output form and
// for one model. bench/cli/compare_with_crcmod.py sets the tool beside a
// Python script over a million frames.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kFrames = 10000;

// Writes the frames, one line of upper-case hexadecimal pairs each, with a
// fixed seed so that every run times the same input.
std::string WriteFrames() {
  const char* dir = std::getenv("TMPDIR");
  std::string path =
      std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/vantrel-crc-frames-XXXXXX";
  const int fd = mkstemp(path.data());
  if (fd < 0) throw std::runtime_error("cannot create the frame file");
  close(fd);

  std::mt19937 random(20261221);
  std::uniform_int_distribution<int> length(8, 64);
  std::uniform_int_distribution<int> byte(0, 255);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::ofstream file(path, std::ios::binary);
  for (int frame = 0; frame < kFrames; ++frame) {
    std::string line;
    for (int n = length(random); n > 0; --n) {
      const int value = byte(random);
      line += kHex[value >> 4];
      line += kHex[value & 0xF];
    }
    file << line << '\n';
  }
  return path;
}

const std::string& FramesPath() {
  static const std::string path = WriteFrames();
  return path;
}

// Runs the tool once over the frame file, its output thrown away.
void RunOverFrames(const std::vector<std::string>& options) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, FramesPath().c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

  std::string program = VANTREL_CRC_PATH;
  std::vector<std::string> args(options);
  std::vector<char*> argv{program.data()};
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + program);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("vantrel-crc failed on the frame file");
  }
}

void Frames(benchmark::State& state, const std::vector<std::string>& options) {
  FramesPath();
  for (auto _ : state) RunOverFrames(options);
  state.counters["frames_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
}

void HumanOutput(benchmark::State& state) { Frames(state, {}); }
void JsonOutput(benchmark::State& state) { Frames(state, {"--json"}); }
void TsvOutput(benchmark::State& state) { Frames(state, {"--tsv"}); }
void ModelOutput(benchmark::State& state) { Frames(state, {"--tsv", "--model", "CRC-32"}); }

BENCHMARK(HumanOutput)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(JsonOutput)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TsvOutput)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ModelOutput)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::remove(FramesPath().c_str());
  return 0;
}
