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
#include "run_program.h"
#include "test_io.h"

namespace {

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

// The first line of a run's output, with "\n" for the platform's line end.
std::string FirstLine(const std::string& out) { return out.substr(0, out.find(LineEnd())) + "\n"; }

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

}  // namespace
