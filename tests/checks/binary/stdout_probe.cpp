// A Windows program that writes a line and then handles a failed write in a
// way that unwritable_stdout.sh must reject, each a near miss of the
// program's own handling:
//   exit-2              the program's line on stderr, but exit status 2;
//   longer-line         exit 1, but the line goes on with the reason;
//   passes-when-closed  right on a full stdout, but exits 0 without a word
//                       when stdout is closed.
#include <cerrno>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  const char* const mode = argc == 2 ? argv[1] : "";
  errno = 0;
  std::printf("(1,2)\n");
  const bool failed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
  if (!failed) {
    return 0;
  }
  const char* const line = "point_list_demo: cannot write to standard output";
  if (std::strcmp(mode, "exit-2") == 0) {
    std::fprintf(stderr, "%s\n", line);
    return 2;
  }
  if (std::strcmp(mode, "longer-line") == 0) {
    std::fprintf(stderr, "%s: %s\n", line, std::strerror(errno));
    return 1;
  }
  if (std::strcmp(mode, "passes-when-closed") == 0 && errno == EBADF) {
    return 0;
  }
  std::fprintf(stderr, "%s\n", line);
  return 1;
}
