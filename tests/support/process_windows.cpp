// Process runs for the command-line tests and benchmarks on Windows, with
// CreateProcessW: arguments as UTF-16 and quoted as the C runtime splits
// them, standard handles inherited from files and pipes.
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <algorithm>

#include <stdexcept>

#include "support/process.h"

namespace vantrel::testing {
namespace {

std::size_t largestChild = 0;  // peak working set of the children so far

// UTF-8 text as UTF-16.
std::wstring Wide(const std::string& text) {
  if (text.empty()) return {};
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

// One argument of a command line, quoted so that CommandLineToArgvW and
// the C runtime give it back unchanged: backslashes before a quote and
// before the closing quote are doubled, quotes are escaped.
std::wstring Quoted(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  out.append(2 * backslashes, L'\\');
  return out + L"\"";
}

// A handle the child inherits.
HANDLE Open(const std::string& path, DWORD access, DWORD creation) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE handle = CreateFileW(
      Wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
      creation, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path);
  return handle;
}

// Closes a handle when it goes out of scope.
class Handle {
 public:
  explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
  ~Handle() {
    if (handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

// Starts the program with the three standard handles and waits for it;
// returns its exit status.
int RunWithHandles(const std::string& program, const std::vector<std::string>& args, HANDLE in,
                   HANDLE out, HANDLE err) {
  std::wstring line = Quoted(Wide(program));
  for (const std::string& arg : args) line += L" " + Quoted(Wide(arg));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process)) {
    throw std::runtime_error("cannot start " + program);
  }
  CloseHandle(process.hThread);
  WaitForSingleObject(process.hProcess, INFINITE);
  PROCESS_MEMORY_COUNTERS memory{};
  if (GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory)) {
    largestChild = std::max(largestChild, static_cast<std::size_t>(memory.PeakWorkingSetSize));
  }
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hProcess);
  return static_cast<int>(status);
}

}  // namespace

std::size_t LargestChildMemory() { return largestChild; }

const char* NullDevice() { return "NUL"; }
bool HasGlibcErrorTexts() { return false; }
bool HasPseudoTerminals() { return false; }
bool TakesArgumentBytes() { return false; }
std::size_t LongestArgument() { return 32000; }

int OpenForWriting(const std::string& path) {
  return _wopen(Wide(path).c_str(), _O_WRONLY | _O_BINARY);
}
void CloseDescriptor(int fd) {
  if (fd >= 0) _close(fd);
}

// The test's own console, made anew; Wine's console without a display takes
// no modes, and then there is none.
std::optional<int> OpenTerminal() {
  FreeConsole();
  if (!AllocConsole()) return std::nullopt;
  const HANDLE console =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  DWORD mode = 0;
  if (console == INVALID_HANDLE_VALUE) return std::nullopt;
  if (!GetConsoleMode(console, &mode)) {
    CloseHandle(console);
    return std::nullopt;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(console), _O_WRONLY);
  if (fd < 0) return std::nullopt;
  return fd;
}

// A temporary file's unique name, made a folder instead.
std::string MakeTempFolder() {
  std::string path = TempFile().Path();  // created and removed again: the name is free
  if (!CreateDirectoryW(Wide(path).c_str(), nullptr)) {
    throw std::runtime_error("cannot make a temporary folder");
  }
  // With forward slashes, as the tests join names to it.
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

TempFile::TempFile() {
  wchar_t dir[MAX_PATH + 1];
  wchar_t name[MAX_PATH + 1];
  if (GetTempPathW(MAX_PATH + 1, dir) == 0 || GetTempFileNameW(dir, L"vtl", 0, name) == 0) {
    throw std::runtime_error("cannot create a temporary file");
  }
  const int n = WideCharToMultiByte(CP_UTF8, 0, name, -1, nullptr, 0, nullptr, nullptr);
  path_.resize(static_cast<std::size_t>(n));
  WideCharToMultiByte(CP_UTF8, 0, name, -1, path_.data(), n, nullptr, nullptr);
  path_.pop_back();
}

TempFile::~TempFile() { DeleteFileW(Wide(path_).c_str()); }

int RunWithFiles(const std::string& program, const std::vector<std::string>& args,
                 const std::string& inputPath, const std::string& outPath,
                 const std::string& errPath) {
  Handle in(inputPath.empty() ? INVALID_HANDLE_VALUE
                              : Open(inputPath, GENERIC_READ, OPEN_EXISTING));
  Handle outHandle(Open(outPath, GENERIC_WRITE, TRUNCATE_EXISTING));
  Handle errHandle(Open(errPath, GENERIC_WRITE, TRUNCATE_EXISTING));
  return RunWithHandles(program, args, in.Get(), outHandle.Get(), errHandle.Get());
}

ProcessRun RunProcessToClosedPipe(const std::string& program, const std::vector<std::string>& args,
                                  const std::string& input) {
  TempFile in, err;
  in.Write(input);
  ProcessRun run;
  {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE reading = nullptr;
    HANDLE writing = nullptr;
    if (!CreatePipe(&reading, &writing, &inherit, 0))
      throw std::runtime_error("cannot make a pipe");
    CloseHandle(reading);
    Handle pipe(writing);
    Handle inHandle(Open(in.Path(), GENERIC_READ, OPEN_EXISTING));
    Handle errHandle(Open(err.Path(), GENERIC_WRITE, TRUNCATE_EXISTING));
    run.status = RunWithHandles(program, args, inHandle.Get(), pipe.Get(), errHandle.Get());
  }
  run.err = err.Read();
  return run;
}

int RunProcessOnFile(const std::string& program, const std::vector<std::string>& args,
                     const std::string& inputPath) {
  Handle in(Open(inputPath, GENERIC_READ, OPEN_EXISTING));
  Handle out(Open(NullDevice(), GENERIC_WRITE, OPEN_EXISTING));
  return RunWithHandles(program, args, in.Get(), out.Get(), GetStdHandle(STD_ERROR_HANDLE));
}

std::string RunProcessOnTerminal(const std::string&, const std::vector<std::string>&,
                                 const std::vector<std::string>&) {
  throw std::runtime_error("Windows has no pseudo-terminals");
}

}  // namespace vantrel::testing
