/*
 * Starts the tool as a child process with posix_spawn and hands back what it wrote. Runs that need
 * no terminal go through RunWithInput, which sends output and messages to temporary files and
 * reads them back once the child has been waited for. RunToolOnTerminal gives the child a
 * pseudo-terminal as standard output and reads the other end until the child is gone. In both, the
 * argument pointers refer to local strings that must stay alive and unchanged until the spawn call
 * returns. Failing to create a temporary file, open a terminal or start the tool throws
 * std::runtime_error.
 */
#include "tool_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace vantrel::cli::testing {
namespace {

// A temporary file that is removed again when it goes out of scope.
class TempFile {
 public:
  TempFile() {
    const char* dir = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset; otherwise the path would begin at the root directory.
    path_ = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/vantrel-crc-XXXXXX";
    // mkstemp writes the chosen name over the six X characters, so it needs the string's own
    // buffer, and it creates the file, so the name is taken from here on.
    const int fd = mkstemp(path_.data());
    if (fd < 0) throw std::runtime_error("cannot create a temporary file");
    // The file is used by name from here on, both by this class and by the child.
    close(fd);
  }
  ~TempFile() { unlink(path_.c_str()); }
  // A copy would hold the same path, and whichever object died first would remove the file under
  // the other.
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const std::string& Path() const { return path_; }

  // The stream is a temporary, closed at the end of the statement, so the text is in the file
  // before a child opens it.
  void Write(const std::string& text) const { std::ofstream(path_, std::ios::binary) << text; }

  std::string Read() const {
    std::ifstream file(path_, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

 private:
  std::string path_;
};

// argv for the tool: its path, then the arguments.
std::vector<char*> Argv(std::string& program, std::vector<std::string>& args) {
  // The pointers lead into program and args themselves, so the caller must keep both alive and
  // unresized while the result is in use.
  std::vector<char*> argv{program.data()};
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  return argv;
}

}  // namespace

namespace {

// Runs the tool with standard input from inputPath, or closed when
// inputPath is empty, and collects its output and messages.
ToolRun RunWithInput(const std::vector<std::string>& args, const std::string& inputPath) {
  // Both files live until the function returns, which is after they have been read back.
  TempFile out, err;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (inputPath.empty()) {
    posix_spawn_file_actions_addclose(&actions, STDIN_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inputPath.c_str(), O_RDONLY, 0);
  }
  // No O_CREAT is needed, since TempFile has already created the file. The child opens it, not
  // this process.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.Path().c_str(), O_WRONLY | O_TRUNC,
                                   0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.Path().c_str(), O_WRONLY | O_TRUNC,
                                   0);

  std::string program = VANTREL_CRC_PATH;
  std::vector<std::string> copies(args);
  std::vector<char*> argv = Argv(program, copies);

  pid_t pid = 0;
  // posix_spawn returns the error number itself, with 0 for success.
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + program);

  int wait = 0;
  // Waiting comes before reading the files, or the output could still be incomplete.
  waitpid(pid, &wait, 0);
  ToolRun run;
  // A tool ended by a signal has no exit status and is reported as -1, which no normal exit can
  // give.
  run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
  run.out = out.Read();
  run.err = err.Read();
  return run;
}

}  // namespace

ToolRun RunTool(const std::vector<std::string>& args, const std::string& input) {
  // The input file outlives the run, as RunWithInput returns after the child has ended.
  TempFile in;
  in.Write(input);
  return RunWithInput(args, in.Path());
}

ToolRun RunToolOnInputPath(const std::vector<std::string>& args, const std::string& path) {
  return RunWithInput(args, path);
}

ToolRun RunToolWithoutInput(const std::vector<std::string>& args) { return RunWithInput(args, ""); }

std::string RunToolOnTerminal(const std::vector<std::string>& args,
                              const std::vector<std::string>& environment) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    throw std::runtime_error("cannot open a pseudo-terminal");
  }
  // Copied into a string because ptsname returns a buffer that a later call may overwrite.
  const std::string terminal = ptsname(master);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // Standard error is not redirected here, so messages go where this process sends its own and are
  // not part of the result.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, terminal.c_str(), O_WRONLY, 0);
  // The child inherits this descriptor and has no use for it; the parent keeps its own copy for
  // reading.
  posix_spawn_file_actions_addclose(&actions, master);

  std::string program = VANTREL_CRC_PATH;
  std::vector<std::string> copies(args);
  std::vector<char*> argv = Argv(program, copies);
  std::vector<std::string> variables(environment);
  std::vector<char*> envp;
  // Just the given entries are passed on, so a test decides whether TERM and NO_COLOR exist at
  // all.
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);

  pid_t pid = 0;
  const int failed =
      posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    close(master);
    throw std::runtime_error("cannot start " + program);
  }
  // Read until the tool's end closes the terminal (read then fails with EIO).
  std::string received;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got > 0) {
      // A read may bring any part of the output, so the pieces are joined by their length, not as
      // terminated strings.
      received.append(buffer, static_cast<std::size_t>(got));
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  int wait = 0;
  // Waiting comes after the reading: a tool that filled the terminal's buffer would block in its
  // write, and waiting first would then never end.
  waitpid(pid, &wait, 0);
  close(master);
  return received;
}

}  // namespace vantrel::cli::testing
