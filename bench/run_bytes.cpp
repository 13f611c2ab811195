// Prints, as a C header for bench/minimal_writer.c, the bytes of the run for
// the target X Y as the tests' oracle states them: RUN_BYTES, a string
// literal of hex escapes, and RUN_SIZE, its length.
//
// run_bytes X Y
#include <cstdio>
#include <cstdlib>
#include <string>

#include "expected_run.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: run_bytes X Y\n");
    return 2;
  }
  const std::string run = ExpectedRun({std::atoi(argv[1]), std::atoi(argv[2])});
  std::printf("/* The run for the target (%s,%s), from tests/expected_run.h. */\n", argv[1],
              argv[2]);
  std::printf("#define RUN_SIZE %zu\n#define RUN_BYTES \"", run.size());
  for (const char c : run) {
    std::printf("\\x%02X", static_cast<unsigned char>(c));
  }
  std::printf("\"\n");
  return 0;
}
