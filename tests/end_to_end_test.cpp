// Runs the built program as a user would and checks what it leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <string>

#include "capture.h"
#include "expected_run.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace {

struct Outcome {
  int exit_code;
  std::string out;
  std::string err;
};

// Runs the program through the shell with stdout sent to `stdout_to` (a
// scratch file when empty) and stderr to a scratch file.
Outcome RunProgram(const std::string& stdout_to = "") {
  const std::string out_path = ScratchPath("e2e_out");
  const std::string err_path = ScratchPath("e2e_err");
  const std::string command = std::string("\"") + POINT_LIST_DEMO_EXE + "\" " +
                              (stdout_to.empty() ? ">\"" + out_path + "\"" : stdout_to) + " 2>\"" +
                              err_path + "\"";
#ifdef _WIN32
  // cmd /c drops the outermost pair of quotes of a command that starts with one.
  const int status = std::system(("\"" + command + "\"").c_str());
#else
  const int status = std::system(command.c_str());
#endif
  Outcome outcome{-1, "", ReadFile(err_path)};
#ifdef _WIN32
  outcome.exit_code = status;
#else
  if (WIFEXITED(status)) {
    outcome.exit_code = WEXITSTATUS(status);
  }
#endif
  if (stdout_to.empty()) {
    outcome.out = ReadFile(out_path);
    std::remove(out_path.c_str());
  }
  std::remove(err_path.c_str());
  return outcome;
}

TEST(EndToEndTest, RunWritesTheWholeDemonstrationForTheDrawnTarget) {
  const Outcome run = RunProgram();
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");

  std::smatch first;
  const std::string first_line = run.out.substr(0, run.out.find('\n') + 1);
  ASSERT_TRUE(std::regex_match(first_line, first,
                               std::regex("srand\\(\\) ([1-7]) ([1-7])" + std::string(kLineEnd))))
      << "first line: " << first_line;
  const Coords target{std::stoi(first[1]), std::stoi(first[2])};
  EXPECT_EQ(run.out, OnPlatform(ExpectedRun(target)));

  // 23 lines, each ending in the platform's line end and nothing else.
  EXPECT_EQ(CountLines(run.out), 23U);
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 23);
  const bool removes_a_point = target.x <= 5 && target.y == target.x + 1;
  const std::size_t lf_bytes = removes_a_point ? 115 : 106;
  EXPECT_EQ(run.out.size(), lf_bytes + 23 * (kLineEnd.size() - 1));
}

// Output that cannot be written must not pass for a normal run.
TEST(EndToEndTest, UnwritableStdoutFailsWithAMessage) {
#ifdef _WIN32
  GTEST_SKIP() << "needs /dev/full and a POSIX shell";
#endif
  const char* const cases[] = {">/dev/full", ">&-"};
  for (const char* redirect : cases) {
    SCOPED_TRACE(redirect);
    const Outcome run = RunProgram(redirect);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err.rfind("point_list_demo: cannot write to standard output", 0), 0U)
        << "stderr: " << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "stderr: " << run.err;
  }
}

}  // namespace
