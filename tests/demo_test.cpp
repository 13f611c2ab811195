#include "demo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "expected_run.h"
#include "run_check.h"
#include "test_io.h"

namespace {

// Initialises `list`, runs the demonstration for (x, y) into it, and returns
// what the run wrote. The points left in `list` are the caller's to release.
std::string RunFor(int x, int y, List& list) {
  ListInit(list);
  const P target{x, y};
  int complete = 0;
  std::string out = CaptureStdout([&] { complete = RunDemo(list, target, NewPoint); });
  EXPECT_EQ(complete, 1);
  return out;
}

// The coordinate of the largest draw, RAND_MAX, in each C library the program
// is built with.
#if RAND_MAX == 2147483647  // glibc: 2147483647 = 7 * 306783378 + 1
constexpr int kLargestDrawCoordinate = 2;
#elif RAND_MAX == 32767  // msvcrt and the UCRT: 32767 = 7 * 4681
constexpr int kLargestDrawCoordinate = 1;
#else
#error "no case for this C library's RAND_MAX"
#endif

TEST(DemoTest, DrawsScaleToOneToSeven) {
  const struct {
    int draw;
    int coordinate;
  } cases[] = {{0, 1}, {6, 7}, {7, 1}, {13, 7}, {RAND_MAX, kLargestDrawCoordinate}};
  for (const auto& c : cases) {
    EXPECT_EQ(TargetCoordinate(c.draw), c.coordinate) << "draw " << c.draw;
  }
}

// The two runs written out in full, their labels aside: one whose target
// equals a point, one whose target equals none.
TEST(DemoTest, GoldenRunsAreWrittenByteForByte) {
  const struct {
    P target;
    std::string golden;
  } cases[] = {
      {{3, 4},
       "srand() 3 4\n\n\n" + kCountLabel + "5\n\n(1,2)\n(2,3)\n(3,4)\n(4,5)\n(5,6)\n\n\n" +
           kRemovedLabel + "3 4\n\n\n" + kCountLabel + "4\n\n(1,2)\n(2,3)\n(4,5)\n(5,6)\n\n\n"},
      {{7, 7},
       "srand() 7 7\n\n\n" + kCountLabel + "5\n\n(1,2)\n(2,3)\n(3,4)\n(4,5)\n(5,6)\n\n\n\n\n" +
           kCountLabel + "5\n\n(1,2)\n(2,3)\n(3,4)\n(4,5)\n(5,6)\n\n\n"},
  };
  RunCheck runs("tests/demo_test.cpp, with its labels from tests/expected_run.h,");
  for (const auto& c : cases) {
    List list;
    runs.Expect(TargetName({c.target.x, c.target.y}), RunFor(c.target.x, c.target.y, list),
                OnPlatform(c.golden));
    ReleasePoints(list);
  }
}

// Every target the program can draw: the whole text, 23 lines, and the list
// left holding exactly the points that were not removed.
TEST(DemoTest, EveryPossibleTargetWritesItsWholeRun) {
  RunCheck runs;
  for (int x = kTargetMin; x < kTargetMin + kTargetSpan; ++x) {
    for (int y = kTargetMin; y < kTargetMin + kTargetSpan; ++y) {
      SCOPED_TRACE("target (" + std::to_string(x) + "," + std::to_string(y) + ")");
      List list;
      const std::string expected = ExpectedRun({x, y});
      const std::string out = RunFor(x, y, list);
      runs.Expect(TargetName({x, y}), out, OnPlatform(expected));
      EXPECT_EQ(CountLines(out), 23U);

      std::vector<std::pair<int, int>> kept;
      for (int i = 0; i < LCount(list); ++i) {
        kept.emplace_back(list.items[i]->x, list.items[i]->y);
      }
      std::vector<std::pair<int, int>> expected_kept;
      for (const Coords& p : ExpectedKept({x, y})) {
        expected_kept.emplace_back(p.x, p.y);
      }
      EXPECT_EQ(kept, expected_kept);
      ReleasePoints(list);
      EXPECT_EQ(LCount(list), 0);
    }
  }
}

// A point source that fails once it has handed out `budget` points.
int g_budget = 0;
P* LimitedPoint() {
  if (g_budget == 0) {
    return nullptr;
  }
  --g_budget;
  return NewPoint();
}

TEST(DemoTest, RunStopsWhenAPointCannotBeAllocated) {
  for (int budget = 0; budget < 5; ++budget) {
    SCOPED_TRACE("points available: " + std::to_string(budget));
    g_budget = budget;
    List list;
    ListInit(list);
    const P target{3, 4};
    int complete = -1;
    const std::string out = CaptureStdout([&] { complete = RunDemo(list, target, LimitedPoint); });
    EXPECT_EQ(complete, 0);
    EXPECT_EQ(out, OnPlatform("srand() 3 4\n\n\n"));
    EXPECT_EQ(LCount(list), budget);
    ReleasePoints(list);
    EXPECT_EQ(LCount(list), 0);
  }
}

}  // namespace
