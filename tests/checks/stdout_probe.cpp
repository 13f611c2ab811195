// A Windows program that writes a line and then handles a failed write
// wrongly, so that a test can show that unwritable_stdout.sh rejects it:
//   exit-0         exits 0 whatever became of the write;
//   wrong-message  exits 1 after a failed write, with a line on stderr that
//                  is not the program's.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  std::printf("(1,2)\n");
  const bool failed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
  if (argc == 2 && std::strcmp(argv[1], "wrong-message") == 0 && failed) {
    std::fprintf(stderr, "point_list_demo: write failed\n");
    return 1;
  }
  return 0;
}
