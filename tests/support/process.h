// Runs a program as a separate process (posix_spawn on POSIX systems,
// CreateProcessW on Windows): standard input from a text or a file,
// standard output and error collected, or standard output on a
// pseudo-terminal.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::testing {

struct ProcessRun {
  int status = -1;  // exit status, or -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// Runs the program with its arguments, standard input the given text.
ProcessRun RunProcess(const std::string& program, const std::vector<std::string>& args,
                      const std::string& input = "");

// Runs the program with standard input opened from a path (a directory
// cannot be read) or, when the path is empty, closed; standard output and
// error collected.
ProcessRun RunProcessOnInputPath(const std::string& program, const std::vector<std::string>& args,
                                 const std::string& inputPath);

// The system's part of RunProcessOnInputPath: runs the program with
// standard input from inputPath (closed when empty) and standard output and
// error written to the files at outPath and errPath; its exit status.
int RunWithFiles(const std::string& program, const std::vector<std::string>& args,
                 const std::string& inputPath, const std::string& outPath,
                 const std::string& errPath);

// Runs the program with standard output a pipe whose reading end is closed
// already; standard error collected, standard output lost.
ProcessRun RunProcessToClosedPipe(const std::string& program, const std::vector<std::string>& args,
                                  const std::string& input);

// Runs the program with standard input read from a file and its output
// thrown away; returns the exit status, -1 when it did not exit normally.
int RunProcessOnFile(const std::string& program, const std::vector<std::string>& args,
                     const std::string& inputPath);

// Runs the program with standard output on a pseudo-terminal and the given
// environment (NAME=VALUE entries) only; returns what the terminal received.
std::string RunProcessOnTerminal(const std::string& program, const std::vector<std::string>& args,
                                 const std::vector<std::string>& environment);

// The peak memory of the largest child this process has run, in bytes.
std::size_t LargestChildMemory();

// The system's null device: "/dev/null", or "NUL" on Windows.
const char* NullDevice();

// What the system lets a test do. Windows has no pseudo-terminals, passes
// arguments as UTF-16 (so no bytes that are not UTF-8) and takes a command
// line of at most 32 767 characters.
bool HasPseudoTerminals();
bool TakesArgumentBytes();
std::size_t LongestArgument();  // the longest command line's arguments, in 16-bit characters

// Why the arguments cannot be handed to a program here, for GTEST_SKIP;
// nothing when they can.
std::optional<std::string> WhyArgumentsCannotPass(const std::vector<std::string>& args);

// Whether the system's error texts are those of the GNU C library, which
// the tests' tables hold ("Is a directory").
bool HasGlibcErrorTexts();

// A descriptor open for writing on the path, -1 when it cannot be opened;
// and its closing.
int OpenForWriting(const std::string& path);
void CloseDescriptor(int fd);

// A descriptor on a terminal: a pseudo-terminal on POSIX systems, a new
// console on Windows; nothing when the system has none that takes modes.
std::optional<int> OpenTerminal();

// A new, empty folder in the system's temporary folder; the caller removes it.
std::string MakeTempFolder();

// A temporary file that is removed again when it goes out of scope.
class TempFile {
 public:
  TempFile();
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const std::string& Path() const { return path_; }
  void Write(const std::string& text) const;
  std::string Read() const;

 private:
  std::string path_;
};

}  // namespace vantrel::testing
