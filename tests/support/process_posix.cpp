// Process runs for the command-line tests and benchmarks on POSIX systems,
// with posix_spawn.
#include "support/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

// Starts a child program with its standard streams redirected, waits for it and hands back its
// exit status or captured output. The run functions list the redirections in a FileActions, which
// the child applies in the order they were added before the program begins, then pass it to Spawn
// and the resulting id to Wait. Temporary files carry the text in and out, so they must exist
// before the spawn and are read only after the wait. The terminal run instead drains its output
// while the child is still running.
extern char** environ;

namespace vantrel::testing {
namespace {

// The file actions of one spawn, destroyed with it.
class FileActions {
 public:
  FileActions() { posix_spawn_file_actions_init(&actions_); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  // A copy would destroy the same actions a second time.
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;

  void Open(int fd, const std::string& path, int flags) {
    // The mode 0 has no effect because no caller passes O_CREAT: the path must exist already.
    posix_spawn_file_actions_addopen(&actions_, fd, path.c_str(), flags, 0);
  }
  void Close(int fd) { posix_spawn_file_actions_addclose(&actions_, fd); }
  void Dup(int from, int to) { posix_spawn_file_actions_adddup2(&actions_, from, to); }
  const posix_spawn_file_actions_t* Get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

// Null-terminated pointers into the strings, which must outlive them.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Starts the program with the file actions and environment; returns its id.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args,
            const FileActions& actions, char* const* envp) {
  // The program's path becomes argv[0]. The copy also gives posix_spawn the writable strings its
  // argument type asks for.
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers = Pointers(argv);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), actions.Get(), nullptr, pointers.data(), envp) != 0) {
    throw std::runtime_error("cannot start " + program);
  }
  return pid;
}

// Waits for the process; its exit status, or -1 when it did not exit.
int Wait(pid_t pid) {
  int wait = 0;
  waitpid(pid, &wait, 0);
  // An exit with status 3 gives 3; an end by a signal gives -1.
  return WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
}

}  // namespace

std::size_t LargestChildMemory() {
  rusage usage{};
  // Counts only children that have been waited for, so a run must have finished before it shows
  // here.
  if (getrusage(RUSAGE_CHILDREN, &usage) != 0) throw std::runtime_error("getrusage failed");
  return static_cast<std::size_t>(usage.ru_maxrss) * 1024;  // kilobytes on Linux
}

const char* NullDevice() { return "/dev/null"; }
bool HasGlibcErrorTexts() { return true; }
bool HasPseudoTerminals() { return true; }
bool TakesArgumentBytes() { return true; }
// The largest size_t, so the length check in WhyArgumentsCannotPass cannot trip here.
std::size_t LongestArgument() { return static_cast<std::size_t>(-1); }

int OpenForWriting(const std::string& path) { return open(path.c_str(), O_WRONLY); }
void CloseDescriptor(int fd) {
  if (fd >= 0) close(fd);
}

// Each successful call opens a new descriptor on the same terminal, for the caller to close. The
// master is opened once, so if that fails, later calls return nothing too.
std::optional<int> OpenTerminal() {
  // The master stays open for the test process's life: a terminal whose
  // master has closed is hung up and no longer answers as one.
  static const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return std::nullopt;
  const int terminal = open(ptsname(master), O_WRONLY | O_NOCTTY);
  if (terminal < 0) return std::nullopt;
  return terminal;
}

std::string MakeTempFolder() {
  const char* dir = std::getenv("TMPDIR");
  std::string path = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/vantrel-XXXXXX";
  // mkdtemp replaces the X's in place, so path then holds the folder's real name.
  if (mkdtemp(path.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  return path;
}

TempFile::TempFile() {
  const char* dir = std::getenv("TMPDIR");
  path_ = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/vantrel-test-XXXXXX";
  const int fd = mkstemp(path_.data());
  if (fd < 0) throw std::runtime_error("cannot create a temporary file");
  // Only the name is kept; the runs open the file again by path.
  close(fd);
}

TempFile::~TempFile() { unlink(path_.c_str()); }

int RunWithFiles(const std::string& program, const std::vector<std::string>& args,
                 const std::string& inputPath, const std::string& outPath,
                 const std::string& errPath) {
  FileActions actions;
  if (inputPath.empty()) {
    // The program starts with no descriptor 0 at all, so reading it fails instead of giving an
    // empty input.
    actions.Close(STDIN_FILENO);
  } else {
    actions.Open(STDIN_FILENO, inputPath, O_RDONLY);
  }
  actions.Open(STDOUT_FILENO, outPath, O_WRONLY | O_TRUNC);
  actions.Open(STDERR_FILENO, errPath, O_WRONLY | O_TRUNC);
  return Wait(Spawn(program, args, actions, environ));
}

ProcessRun RunProcessToClosedPipe(const std::string& program, const std::vector<std::string>& args,
                                  const std::string& input) {
  TempFile in, err;
  in.Write(input);
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("cannot make a pipe");
  // Closed before the spawn so that the child inherits no reader: its writes then raise SIGPIPE,
  // or fail with EPIPE if it ignores that signal.
  close(ends[0]);
  FileActions actions;
  actions.Open(STDIN_FILENO, in.Path(), O_RDONLY);
  actions.Dup(ends[1], STDOUT_FILENO);
  // Must follow the Dup, which needs this descriptor still open.
  actions.Close(ends[1]);
  actions.Open(STDERR_FILENO, err.Path(), O_WRONLY | O_TRUNC);
  ProcessRun run;
  try {
    run.status = Wait(Spawn(program, args, actions, environ));
  } catch (...) {
    close(ends[1]);
    throw;
  }
  close(ends[1]);
  run.err = err.Read();
  return run;
}

int RunProcessOnFile(const std::string& program, const std::vector<std::string>& args,
                     const std::string& inputPath) {
  FileActions actions;
  actions.Open(STDIN_FILENO, inputPath, O_RDONLY);
  // Standard error is not redirected and goes wherever the test's own does.
  actions.Open(STDOUT_FILENO, NullDevice(), O_WRONLY);
  return Wait(Spawn(program, args, actions, environ));
}

std::string RunProcessOnTerminal(const std::string& program, const std::vector<std::string>& args,
                                 const std::vector<std::string>& environment) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    throw std::runtime_error("cannot open a pseudo-terminal");
  }
  FileActions actions;
  actions.Open(STDIN_FILENO, "/dev/null", O_RDONLY);
  actions.Open(STDOUT_FILENO, ptsname(master), O_WRONLY);
  actions.Close(master);
  std::vector<std::string> variables(environment);
  // These point into variables, which must stay unchanged until Spawn returns.
  std::vector<char*> envp = Pointers(variables);
  pid_t pid = 0;
  try {
    pid = Spawn(program, args, actions, envp.data());
  } catch (...) {
    close(master);
    throw;
  }
  // Read until the program's end closes the terminal (read then fails with EIO).
  std::string received;
  char buffer[4096];
  // Reading comes before Wait because a program that fills the terminal's buffer blocks until
  // someone reads, and waiting first would then hang both.
  for (;;) {
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got > 0) {
      received.append(buffer, static_cast<std::size_t>(got));
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  // Reaps the child; its status is dropped.
  Wait(pid);
  close(master);
  return received;
}

}  // namespace vantrel::testing
