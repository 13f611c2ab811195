// Runs the program under test as the end-to-end tests and the zip's checks
// start it, and gives back what it did: its exit, its stdout and stderr.
#ifndef TESTS_RUN_PROGRAM_H
#define TESTS_RUN_PROGRAM_H

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "test_io.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "expected_failures.h"
#endif

struct Outcome {
  int exit_code = -1;  // -1 when the program did not exit by itself
  int signal = 0;      // the signal that ended it, if one did
  std::string out;
  std::string err;
  std::string unread;    // what the program left in its stdin pipe (Launch::input)
  bool stopped = false;  // ended by the test: past its deadline or the output bound
};

// The program under test: the one this build made, or the copy that
// POINT_LIST_DEMO_UNDER_TEST names, such as the one unpacked from the zip.
inline std::string Program() {
  const char* const other = std::getenv("POINT_LIST_DEMO_UNDER_TEST");
  return other != nullptr ? other : POINT_LIST_DEMO_EXE;
}

#ifdef _WIN32

// Runs `command` (the program, by default) with stdout into a pipe and
// stderr into a scratch file. Past kOutputBound bytes of stdout, the command
// is ended and the test fails.
inline Outcome RunProgram(std::string command = "\"" + Program() + "\"") {
  Outcome outcome;
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE out_read = nullptr;
  HANDLE out_write = nullptr;
  if (CreatePipe(&out_read, &out_write, &inherited, 0) == 0 ||
      SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0) == 0) {
    ADD_FAILURE() << "cannot make a pipe for the program's stdout";
    return outcome;
  }
  const std::string err_path = ScratchPath("e2e_err");
  HANDLE err = CreateFileA(err_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = out_write;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &startup, &process);
  CloseHandle(out_write);
  CloseHandle(err);
  if (started == 0) {
    ADD_FAILURE() << "cannot start " << command;
    CloseHandle(out_read);
    return outcome;
  }
  char buffer[4096];
  DWORD n = 0;
  while (::ReadFile(out_read, buffer, sizeof buffer, &n, nullptr) != 0 && n > 0) {
    outcome.out.append(buffer, n);
    if (outcome.out.size() > kOutputBound) {
      TerminateProcess(process.hProcess, 1);
      outcome.stopped = true;
      ADD_FAILURE() << "stopped: the program wrote more than " << kOutputBound
                    << " bytes to stdout";
      break;
    }
  }
  CloseHandle(out_read);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  outcome.exit_code = static_cast<int>(code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  outcome.err = ReadWholeFile(err_path);
  std::remove(err_path.c_str());
  return outcome;
}

#else

// How the program is started; stderr always goes to a scratch file, and
// stdin is the test's own unless `input` is given.
struct Launch {
  Stdout to = Stdout::kFile;
  std::vector<std::string> wrapper;  // runs the program, such as {"stdbuf", "-oL"}
  std::vector<std::string> env;      // NAME=value, added to its environment
  bool ignore_sigpipe = false;
  std::vector<std::string> args;  // after the program's name
  // When set, stdin is a pipe that holds these bytes and stays open until the
  // program has ended; what is left in it comes back in Outcome::unread.
  std::optional<std::string> input;
};

// How long a run may take, under valgrind too, before it is killed as one
// that hangs; a run takes a few milliseconds, and under valgrind about a
// second.
inline constexpr auto kRunDeadline = std::chrono::seconds(30);

// Waits for `child` and stores its status; kills it, and returns false, once
// kRunDeadline has passed.
inline bool WaitOrKill(pid_t child, int& status) {
  const auto deadline = std::chrono::steady_clock::now() + kRunDeadline;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// What is left to read in the pipe end `fd`, without waiting for more.
inline std::string Unread(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  std::string bytes;
  char buffer[4096];
  ssize_t n = 0;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) {
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

// Starts the program as `launch` says and waits for it.
inline Outcome RunProgram(Launch launch = {}) {
  const Stdout to = launch.to;
  const std::string out_path = ScratchPath("e2e_out");
  const std::string err_path = ScratchPath("e2e_err");
  std::vector<std::string> args = launch.wrapper;
  args.push_back(Program());
  args.insert(args.end(), launch.args.begin(), launch.args.end());
  std::vector<char*> argv;
  for (std::string& arg : args) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);

  int pipe_ends[2] = {-1, -1};
  if (to == Stdout::kPipeWithoutReader) {
    EXPECT_EQ(pipe(pipe_ends), 0);
    close(pipe_ends[0]);  // the reader is gone before the program starts
  }
  int input_ends[2] = {-1, -1};
  if (launch.input) {
    EXPECT_EQ(pipe(input_ends), 0);
    EXPECT_EQ(write(input_ends[1], launch.input->data(), launch.input->size()),
              static_cast<ssize_t>(launch.input->size()));
  }
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    int out = -1;
    switch (to) {
      case Stdout::kFile:
        out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        break;
      case Stdout::kDevFull:
        out = open("/dev/full", O_WRONLY);
        break;
      case Stdout::kClosed:
        break;
      case Stdout::kPipeWithoutReader:
        out = pipe_ends[1];
        break;
    }
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err < 0 || dup2(err, STDERR_FILENO) < 0 ||
        (out >= 0 ? dup2(out, STDOUT_FILENO) : close(STDOUT_FILENO)) < 0 ||
        (launch.input && dup2(input_ends[0], STDIN_FILENO) < 0)) {
      _exit(126);
    }
    std::signal(SIGPIPE, launch.ignore_sigpipe ? SIG_IGN : SIG_DFL);
    // No file it writes may grow past the bound: a write beyond it ends the
    // program with SIGXFSZ.
    const rlimit bound{kOutputBound, kOutputBound};
    std::signal(SIGXFSZ, SIG_DFL);
    setrlimit(RLIMIT_FSIZE, &bound);
    for (std::string& setting : launch.env) {
      putenv(setting.data());
    }
    execvp(argv[0], argv.data());
    _exit(127);
  }
  if (to == Stdout::kPipeWithoutReader) {
    close(pipe_ends[1]);
  }
  Outcome outcome;
  int status = 0;
  outcome.stopped = !WaitOrKill(child, status);
  EXPECT_FALSE(outcome.stopped) << "killed: still running after " << kRunDeadline.count() << " s";
  if (launch.input) {
    outcome.unread = Unread(input_ends[0]);
    close(input_ends[0]);
    close(input_ends[1]);
  }
  if (WIFEXITED(status)) {
    outcome.exit_code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    outcome.signal = WTERMSIG(status);
    outcome.stopped |= outcome.signal == SIGXFSZ;
    EXPECT_NE(outcome.signal, SIGXFSZ)
        << "stopped: the program wrote more than " << kOutputBound << " bytes to a file";
  }
  if (to == Stdout::kFile) {
    outcome.out = ReadWholeFile(out_path);
  }
  outcome.err = ReadWholeFile(err_path);
  std::remove(out_path.c_str());
  std::remove(err_path.c_str());
  return outcome;
}

#endif

#endif  // TESTS_RUN_PROGRAM_H
