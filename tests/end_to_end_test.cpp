// Runs the built program as a user would and checks what it leaves behind.
#include <gtest/gtest.h>
#include <point_list/point_list.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "expected_run.h"
#ifndef _WIN32
#include "expected_failures.h"
#endif
#include "memcheck.h"
#include "run_check.h"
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
#endif

namespace {

struct Outcome {
  int exit_code = -1;  // -1 when the program did not exit by itself
  int signal = 0;      // the signal that ended it, if one did
  std::string out;
  std::string err;
  std::string unread;    // what the program left in its stdin pipe (Launch::input)
  bool stopped = false;  // ended by the test: past its deadline or the output bound
};

// What the C library of this process draws for a clock of `second`, scaled
// as the program must scale it: the first line of that run.
std::string DrawnFirstLine(std::time_t second) {
  std::srand(static_cast<unsigned>(second));
  const int x = std::rand() % 7 + 1;
  const int y = std::rand() % 7 + 1;
  return "srand() " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// The target named by a run's first line, "srand() X Y\n" with X and Y from
// 1 to 7.
Coords TargetOf(std::string_view first_line) {
  constexpr std::string_view kLabel = "srand() ";
  const auto coordinate = [](char digit) { return digit >= '1' && digit <= '7'; };
  if (first_line.size() != kLabel.size() + 4 || first_line.substr(0, kLabel.size()) != kLabel ||
      !coordinate(first_line[kLabel.size()]) || first_line[kLabel.size() + 1] != ' ' ||
      !coordinate(first_line[kLabel.size() + 2]) || first_line.back() != '\n') {
    ADD_FAILURE() << "not a first line: " << first_line;
    return {0, 0};
  }
  return {first_line[kLabel.size()] - '0', first_line[kLabel.size() + 2] - '0'};
}

// The program under test: the one this build made, or the copy that
// POINT_LIST_DEMO_UNDER_TEST names, such as the one unpacked from the zip.
std::string Program() {
  const char* const other = std::getenv("POINT_LIST_DEMO_UNDER_TEST");
  return other != nullptr ? other : POINT_LIST_DEMO_EXE;
}

// The first line of a run's output, with "\n" for the platform's line end.
std::string FirstLine(const std::string& out) { return out.substr(0, out.find(LineEnd())) + "\n"; }

#ifdef _WIN32

// Runs `command` (the program, by default) with stdout into a pipe and
// stderr into a scratch file. Past kOutputBound bytes of stdout, the command
// is ended and the test fails.
Outcome RunProgram(std::string command = "\"" + Program() + "\"") {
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
constexpr auto kRunDeadline = std::chrono::seconds(30);

// Waits for `child` and stores its status; kills it, and returns false, once
// kRunDeadline has passed.
bool WaitOrKill(pid_t child, int& status) {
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
std::string Unread(int fd) {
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
Outcome RunProgram(Launch launch = {}) {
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

TEST(EndToEndTest, RunWritesTheWholeDemonstrationForTheDrawnTarget) {
  const Outcome run = RunProgram();
  EXPECT_EQ(run.exit_code, kStatusComplete);
  EXPECT_EQ(run.err, "");

  // Every byte, the platform's line ends included.
  const Coords target = TargetOf(FirstLine(run.out));
  RunCheck().Expect(TargetName(target), run.out, OnPlatform(ExpectedRun(target)));
}

// The target is the C library's draw for the clock's seconds at the run: the
// same library in this process, seeded with any second the run can have read,
// must give the run's first line.
TEST(EndToEndTest, TargetIsDrawnFromTheClock) {
  const std::time_t before = std::time(nullptr);
  const Outcome run = RunProgram();
  const std::time_t after = std::time(nullptr);
  ASSERT_EQ(run.exit_code, kStatusComplete);

  std::set<std::string> drawable;
  for (std::time_t second = before; second <= after; ++second) {
    drawable.insert(DrawnFirstLine(second));
  }
  EXPECT_EQ(drawable.count(FirstLine(run.out)), 1U) << "first line: " << FirstLine(run.out);
}

#ifndef _WIN32

// The program reads no input: given arguments, an environment of its own and
// a stdin that holds bytes and never ends, it still finishes at once, leaves
// every byte of its stdin unread, and writes what a plain run writes.
TEST(EndToEndTest, ReadsNoArgumentsEnvironmentOrInput) {
  const std::string input = "3 4\n\n";
  const Outcome run = RunProgram({.env = {"POINT_LIST_DEMO_TARGET=3,4", "LC_ALL=ko_KR.UTF-8"},
                                  .args = {"3", "4", "--help"},
                                  .input = input});
  EXPECT_EQ(run.exit_code, kStatusComplete);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.unread, input);
  const Coords target = TargetOf(FirstLine(run.out));
  RunCheck().Expect(TargetName(target), run.out, ExpectedRun(target));
}

// The library preloaded to make the program's surroundings fail. Only the
// builds whose checks run the PreloadedTest.* tests have one
// (tests/CMakeLists.txt); every POSIX build names it, as "" where there is
// none, so that a misspelt definition stops the build.
#ifndef FAULT_INJECTION_LIBRARY
#error "FAULT_INJECTION_LIBRARY names the preloaded library, or is \"\" where there is none"
#endif
constexpr const char* kFaultInjection = FAULT_INJECTION_LIBRARY;

// Fails the test unless the library to preload is there.
void ExpectFaultInjection() {
  ASSERT_TRUE(std::filesystem::is_regular_file(kFaultInjection))
      << "no library to preload at '" << kFaultInjection << "'";
}

// The settings `settings`, with the preload that applies them to the program.
std::vector<std::string> FaultEnv(std::vector<std::string> settings) {
  settings.push_back(std::string("LD_PRELOAD=") + kFaultInjection);
  settings.emplace_back("FAULT_PROGRAM=point_list_demo");
  return settings;
}

// With the clock held still, each run draws exactly the C library's target
// for that second, past 2^31 and 2^32 too, where the seed is the low 32 bits
// of the second.
TEST(PreloadedTest, TargetFollowsTheClockSecondBySecond) {
  ASSERT_NO_FATAL_FAILURE(ExpectFaultInjection());
  const std::time_t seconds[] = {0, 1, 2, 3, 1'700'000'000, 2'147'483'648, 4'294'967'296 + 7};
  std::set<std::string> targets;
  bool one_has_different_coordinates = false;
  RunCheck runs;
  for (const std::time_t second : seconds) {
    SCOPED_TRACE("clock at " + std::to_string(second));
    const std::string first_line = DrawnFirstLine(second);
    targets.insert(first_line);
    const Coords target = TargetOf(first_line);
    one_has_different_coordinates |= target.x != target.y;

    const Outcome run = RunProgram({.env = FaultEnv({"FAULT_CLOCK=" + std::to_string(second)})});
    ASSERT_FALSE(run.stopped);  // each further run would only wait as long
    EXPECT_EQ(run.exit_code, kStatusComplete);
    runs.Expect(TargetName(target) + ", the clock at " + std::to_string(second), run.out,
                ExpectedRun(target));
  }
  // The table can tell a constant seed, or y drawn as a copy of x, from the
  // real draw.
  EXPECT_GT(targets.size(), 1U);
  EXPECT_TRUE(one_has_different_coordinates);
}

// A clock second whose target equals a point of the fill, so that a run
// removes one.
std::time_t SecondThatRemovesAPoint() {
  std::time_t second = 0;
  while (ExpectedKept(TargetOf(DrawnFirstLine(second))).size() == kFill.size()) {
    ++second;
  }
  return second;
}

// Each call of malloc fails in turn, until the run has no such call. The
// program's own allocations are its point records: the target first, then
// the five points of the fill. Any other allocation is the C library's own
// (stdout's buffer, for one), which it must survive. Under valgrind, no run
// may leave a block allocated.
TEST(PreloadedTest, EveryAllocationThatFailsIsReportedOrSurvived) {
  ASSERT_NO_FATAL_FAILURE(ExpectFaultInjection());
  ASSERT_STRNE(kValgrind, "") << "this build found no valgrind to run memcheck";
  const std::time_t second = SecondThatRemovesAPoint();
  const std::string first_line = DrawnFirstLine(second);
  const Coords target = TargetOf(first_line);
  const std::string whole_run = ExpectedRun(target);
  const std::string report = ScratchPath("malloc_report");
  const std::string valgrind_log = ScratchPath("valgrind_log");
  std::vector<std::string> wrapper = {kValgrind};
  wrapper.insert(wrapper.end(), std::begin(kMemcheckOptions), std::end(kMemcheckOptions));
  wrapper.emplace_back("--soname-synonyms=somalloc=nouserintercepts");  // keep the preloaded malloc
  wrapper.push_back("--log-file=" + valgrind_log);

  int own_failures = 0;
  int library_failures = 0;
  RunCheck runs;
  for (int call = 1; call < 100; ++call) {
    SCOPED_TRACE("malloc call " + std::to_string(call) + " fails");
    std::remove(report.c_str());
    const Outcome run = RunProgram({.wrapper = wrapper,
                                    .env = FaultEnv({"FAULT_CLOCK=" + std::to_string(second),
                                                     "FAULT_MALLOC_CALL=" + std::to_string(call),
                                                     "FAULT_MALLOC_REPORT=" + report})});
    ASSERT_FALSE(run.stopped);  // each further run would only wait as long
    if (run.exit_code == kMemcheckError) {
      ADD_FAILURE() << "valgrind:\n" << ReadWholeFile(valgrind_log);
    }
    std::remove(valgrind_log.c_str());
    if (!std::filesystem::exists(report)) {
      // The run made fewer calls: it is an ordinary one.
      EXPECT_EQ(run.exit_code, kStatusComplete);
      runs.Expect(TargetName(target) + ", no malloc call failing", run.out, whole_run);
      break;
    }
    if (std::stoul(ReadWholeFile(report)) == sizeof(P)) {
      EXPECT_EQ(run.exit_code, kStatusFailed);
      EXPECT_EQ(run.err, kOutOfMemoryLine);
      // Nothing when the target fails; the three lines before the fill when
      // a point of the fill fails.
      EXPECT_EQ(run.out, own_failures == 0 ? "" : first_line + "\n\n");
      ++own_failures;
    } else {
      EXPECT_EQ(run.exit_code, kStatusComplete);
      EXPECT_EQ(run.err, "");
      runs.Expect(
          TargetName(target) + ", the C library's malloc call " + std::to_string(call) + " failing",
          run.out, whole_run);
      ++library_failures;
    }
  }
  std::remove(report.c_str());
  EXPECT_EQ(own_failures, 6);
  EXPECT_GE(library_failures, 1);
}

// Each way that stdout can fail, as the oracle has it (expected_failures.h).
TEST(EndToEndTest, EveryWayStdoutCanFailIsReported) {
  const auto wrapper = [](Buffering buffering) -> std::vector<std::string> {
    switch (buffering) {
      case Buffering::kLine:
        return {"stdbuf", "-oL"};
      case Buffering::kNone:
        return {"stdbuf", "-o0"};
      case Buffering::kFull:
        break;
    }
    return {};  // a file, as it is without a wrapper
  };
  for (const StdoutFailure& c : StdoutFailures()) {
    SCOPED_TRACE(c.when);
    // stdbuf sets the buffering through a preload, which a sanitized
    // program accepts only when told to.
    const Outcome run = RunProgram({.to = c.to,
                                    .wrapper = wrapper(c.buffering),
                                    .env = {"ASAN_OPTIONS=verify_asan_link_order=0"},
                                    .ignore_sigpipe = c.ignore_sigpipe});
    ASSERT_FALSE(run.stopped);  // each further run would only wait as long
    EXPECT_EQ(run.exit_code, c.exit_code);
    EXPECT_EQ(run.signal, c.signal);
    EXPECT_EQ(run.err, c.err);
  }
}

#endif

#ifdef _WIN32

// The zip's text for its users (README.txt), held to what the program
// unpacked beside it (POINT_LIST_DEMO_UNDER_TEST) really writes, and to the
// oracle. Only the zip's checks run these, and they name the text.
class ZipTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* const path = std::getenv("POINT_LIST_ZIP_TEXT");
    ASSERT_NE(path, nullptr) << "POINT_LIST_ZIP_TEXT names no text";
    path_ = path;
    bytes_ = ReadWholeFile(path);
    ASSERT_FALSE(bytes_.empty()) << path << " is empty";
    lines_ = SplitLines(bytes_, LineEnd());
  }

  // The first group of every whole line that matches `pattern`, in order.
  std::vector<std::string> Claims(const std::string& pattern) const {
    const std::regex claim(pattern);
    std::vector<std::string> found;
    std::smatch match;
    for (const std::string& line : lines_) {
      if (std::regex_match(line, match, claim)) {
        found.push_back(match[1]);
      }
    }
    return found;
  }

  std::filesystem::path path_;
  std::string bytes_;
  std::vector<std::string> lines_;
};

// Windows editors show a text whose lines end in CR LF as lines: the zip's
// text, and every other text beside it (the licence).
TEST_F(ZipTextTest, EndsEveryLineOfItsTextsInCrLf) {
  std::size_t texts = 0;
  for (const auto& entry : std::filesystem::directory_iterator(path_.parent_path())) {
    if (entry.path().extension() != ".txt") {
      continue;
    }
    SCOPED_TRACE(entry.path().string());
    ++texts;
    const std::string bytes = ReadWholeFile(entry.path().string());
    ASSERT_GE(bytes.size(), LineEnd().size());
    EXPECT_EQ(CountLines(bytes),
              static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')));
    EXPECT_EQ(bytes.substr(bytes.size() - LineEnd().size()), LineEnd());
  }
  EXPECT_EQ(texts, 2U) << "README.txt and LICENSE.txt";
}

TEST_F(ZipTextTest, TellsTheUserToStartTheProgramItCameWith) {
  // The zip unpacks into a folder of its own name. Explorer's "Extract All"
  // proposes a folder of that name too, beside the zip, so that the text
  // lies one level deeper than after tar -xf: the text gives both, in cmd
  // and in PowerShell, from the Downloads folder.
  const std::string name = path_.parent_path().filename().string();
  const std::vector<std::string> expected = {name + "\\" + name, name};
  EXPECT_EQ(Claims(R"(    cd /d %USERPROFILE%\\Downloads\\(.+))"), expected) << "cmd's folders";
  EXPECT_EQ(Claims(R"(    cd \$env:USERPROFILE\\Downloads\\(.+))"), expected) << "PowerShell's";
  // cmd's cd changes the drive only when told /d; PowerShell's always does.
  for (const std::string& cd : Claims(R"((    cd .*))")) {
    EXPECT_TRUE(cd.rfind("    cd /d %", 0) == 0 || cd.rfind("    cd $env:", 0) == 0) << cd;
  }
  EXPECT_EQ(Claims(R"(.*"Extract All" of ([^ ]+) .*)"), std::vector<std::string>{name + ".zip"});
  EXPECT_EQ(Claims(R"re(.*"tar -xf ([^"]+)".*)re"), std::vector<std::string>{name + ".zip"});
  // Every line that starts a program starts the one in bin\, from the
  // folder that the cd lines go to.
  const std::vector<std::string> started = Claims(R"(    (\S+\.exe))");
  ASSERT_FALSE(started.empty()) << "the text names no program to start";
  for (const std::string& program : started) {
    EXPECT_EQ(program.rfind("bin\\", 0), 0U) << program << " is not started from bin\\";
    std::error_code error;
    EXPECT_TRUE(std::filesystem::equivalent(path_.parent_path() / program, Program(), error))
        << program << " is not the program beside the text " << error.message();
  }
}

// Each file of the download that the text names (a .txt or an .exe) is one
// that came with it. The DLLs that it names are Windows' own, held to the
// program's imports by point_list_zip.program_imports_what_its_text_says.
TEST_F(ZipTextTest, NamesOnlyFilesThatCameWithIt) {
  std::set<std::string> came;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path_.parent_path())) {
    came.insert(entry.path().filename().string());
  }
  const std::regex file(R"(\b[\w.-]+\.(?:txt|exe)\b)");
  std::size_t named = 0;
  for (auto match = std::sregex_iterator(bytes_.begin(), bytes_.end(), file);
       match != std::sregex_iterator(); ++match, ++named) {
    EXPECT_EQ(came.count(match->str()), 1U) << match->str() << " is not a file of the download";
  }
  EXPECT_GE(named, 2U) << "the text names neither its licence nor its program";
}

// The text says what kind of program it is, as the program's PE header
// has it: its machine (32-bit x86, 0x14C) and its subsystem (the console,
// 3), at the offsets that the PE format gives them.
TEST_F(ZipTextTest, SaysWhatKindOfProgramCameWithIt) {
  const std::vector<std::string> said = Claims(R"(It is a (.+ program)\b.*)");
  ASSERT_EQ(said, std::vector<std::string>{"32-bit Windows console program"});
  const std::string program = ReadWholeFile(Program());
  const auto number = [&](std::size_t at, std::size_t size) {
    unsigned long value = 0;
    for (std::size_t i = size; i-- > 0 && at + i < program.size();) {
      value = value << 8 | static_cast<unsigned char>(program[at + i]);
    }
    return value;
  };
  const std::size_t pe = number(0x3C, 4);
  ASSERT_EQ(program.substr(pe, 4), std::string("PE\0\0", 4));
  EXPECT_EQ(number(pe + 4, 2), 0x14CUL) << "the machine";
  EXPECT_EQ(number(pe + 24 + 68, 2), 3UL) << "the subsystem";
}

// The variable that the text gives cmd for the exit status holds the
// program's, once a run has ended, over another command's before it.
TEST_F(ZipTextTest, GivesCmdsWayToReadTheExitStatus) {
  const std::vector<std::string> variables = Claims(R"(Exit status: (\S+) in cmd, .*)");
  ASSERT_EQ(variables.size(), 1U) << "the text gives cmd no way to read the exit status";
  const std::string script = ScratchPath("exit_status.bat");
  {
    std::ofstream batch(script, std::ios::binary);
    batch << "@cmd /c exit 7\r\n@\""
          << std::filesystem::absolute(Program()).make_preferred().string() << "\" >NUL\r\n@echo "
          << variables.front() << "\r\n";
  }
  const Outcome run =
      RunProgram("cmd /c \"" + std::filesystem::absolute(script).make_preferred().string() + "\"");
  std::remove(script.c_str());
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, std::to_string(kStatusComplete) + "\r\n") << run.err;
}

// No PowerShell runs here, so its half of the text is held to the name that
// PowerShell's about_Automatic_Variables gives the exit code of the last
// native program that ran; `$?` would give only whether it succeeded.
TEST_F(ZipTextTest, GivesPowerShellsDocumentedExitStatusVariable) {
  EXPECT_EQ(Claims(R"(Exit status: \S+ in cmd, (\S+) in PowerShell\.)"),
            std::vector<std::string>{"$LASTEXITCODE"});
}

// The text gives the count of a run's lines as a real run writes them.
TEST_F(ZipTextTest, GivesTheLineCountOfARealRun) {
  const Outcome run = RunProgram();
  ASSERT_EQ(run.exit_code, kStatusComplete);
  const std::vector<std::string> counts = Claims(R"(.*\b([0-9]+) lines\b.*)");
  ASSERT_FALSE(counts.empty()) << "the text gives no count of lines";
  for (const std::string& count : counts) {
    EXPECT_EQ(count, std::to_string(CountLines(run.out)));
  }
}

TEST_F(ZipTextTest, ListsTheExitStatusesOfTheProgram) {
  const std::vector<std::string> listed = Claims("    ([0-9]+)   .*");
  EXPECT_EQ(listed, (std::vector<std::string>{std::to_string(kStatusComplete),
                                              std::to_string(kStatusFailed)}));
}

// The one code page that the text tells the user to switch to, and says
// the Korean lines are written in, reads the program's real bytes as its
// Korean texts.
TEST_F(ZipTextTest, NamesTheCodePageOfTheProgramsTexts) {
  std::vector<std::string> named = Claims("    chcp ([0-9]+)");
  ASSERT_FALSE(named.empty()) << "the text names no code page to switch to";
  const std::vector<std::string> said =
      Claims("Its Korean lines are written in code page ([0-9]+)\\..*");
  ASSERT_EQ(said.size(), 1U) << "the text does not say which code page its Korean lines are in";
  named.push_back(said.front());
  ASSERT_EQ(std::set<std::string>(named.begin(), named.end()).size(), 1U)
      << "the text names more than one code page";
  const auto page = static_cast<UINT>(std::stoul(named.front()));
  const Outcome run = RunProgram();
  ASSERT_EQ(run.exit_code, kStatusComplete);

  const auto read_in = [](UINT code_page, const std::string& bytes) {
    std::wstring text(bytes.size(), L'\0');
    const int length = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes.data(),
                                           static_cast<int>(bytes.size()), text.data(),
                                           static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return text;
  };
  const std::wstring text = read_in(page, run.out);
  ASSERT_FALSE(text.empty()) << "the run's bytes are no text in code page " << page;
  // The count line of the full list, as the oracle's code page reads it.
  const std::wstring count_line = read_in(kCodePage, kCountLabel + "5");
  ASSERT_FALSE(count_line.empty());
  EXPECT_NE(text.find(count_line), std::wstring::npos)
      << "code page " << page << " does not read the count line";
}

// The licence that the text names is the one beside it, by its file's
// name and its first line.
TEST_F(ZipTextTest, NamesTheLicenceThatCameWithIt) {
  const std::vector<std::string> licences =
      Claims(R"(([A-Za-z0-9.-]+): see [\w.-]+, beside this file\.)");
  const std::vector<std::string> files =
      Claims(R"([A-Za-z0-9.-]+: see ([\w.-]+), beside this file\.)");
  ASSERT_EQ(licences.size(), 1U) << "the text names no licence, or more than one";
  const std::string text = ReadWholeFile((path_.parent_path() / files.front()).string());
  EXPECT_EQ(text.substr(0, text.find(LineEnd())), licences.front() + " License")
      << files.front() << " is not the " << licences.front() << " licence";
}

// The run that the text shows, its empty lines left out and its Korean
// labels given in English in brackets, is the oracle's for its target.
TEST_F(ZipTextTest, ShowsTheRunOfItsTarget) {
  const std::regex intro(R"(A run for the target \(([1-7]),([1-7])\).*)");
  std::smatch match;
  auto line = std::find_if(lines_.begin(), lines_.end(),
                           [&](const std::string& l) { return std::regex_match(l, match, intro); });
  ASSERT_NE(line, lines_.end()) << "the text shows no run";
  const Coords target{std::stoi(match[1]), std::stoi(match[2])};
  const auto indented = [](const std::string& l) { return l.rfind("    ", 0) == 0; };
  line = std::find_if(line, lines_.end(), indented);
  std::vector<std::string> shown;
  for (; line != lines_.end() && indented(*line); ++line) {
    shown.push_back(line->substr(4));
  }

  std::vector<std::string> expected;
  for (std::string l : SplitLines(ExpectedRun(target), "\n")) {
    if (l.rfind(kCountLabel, 0) == 0) {
      l = "[" + kCountGloss + ": " + l.substr(kCountLabel.size()) + "]";
    } else if (l.rfind(kRemovedLabel, 0) == 0) {
      l = "[" + kRemovedGloss + ": " + l.substr(kRemovedLabel.size()) + "]";
    }
    if (!l.empty()) {
      expected.push_back(l);
    }
  }
  EXPECT_EQ(shown, expected);
}

#endif

}  // namespace
