// point_list_demo: draws a target point from the clock and runs the list
// demonstration for it. Reads no input. Exits 0 once all 23 lines have
// reached stdout; exits 1, with one line on stderr, when memory runs out or
// stdout cannot be written.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "demo.h"

// The seed is the clock's seconds. A 32-bit clock runs out on 2038-01-19 and
// answers -1 from then on, which would give every later run the same target.
static_assert(sizeof(std::time_t) >= sizeof(std::int64_t),
              "the clock must count seconds in 64 bits");

namespace {

constexpr char kProgram[] = "point_list_demo";

int Fail(const char* what) {
  std::fprintf(stderr, "%s: %s\n", kProgram, what);
  return 1;
}

// Pushes out what is still buffered. Returns the exit status: 0 when every
// write to stdout went through, else 1, after a line on stderr.
int FinishOutput() {
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    const int error = errno;
    std::fprintf(stderr, "%s: cannot write to standard output%s%s\n", kProgram,
                 error != 0 ? ": " : "", error != 0 ? std::strerror(error) : "");
    return 1;
  }
  return 0;
}

}  // namespace

int main() {
  // ListInit sets count and cursor; no slot is read before it is written.
  List list;  // NOLINT(cppcoreguidelines-pro-type-member-init)
  ListInit(list);

  P* const target = NewPoint();
  if (target == nullptr) {
    return Fail("out of memory");
  }
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  target->x = TargetCoordinate(std::rand());
  target->y = TargetCoordinate(std::rand());

  const int complete = RunDemo(list, *target, NewPoint);
  ReleasePoints(list);
  std::free(target);

  if (complete == 0) {
    return Fail("out of memory");
  }
  return FinishOutput();
}
