// A program for memcheck to judge, so that a test can show what the suite's
// memcheck options fail and what they let through:
//   reachable  leaves one 24-byte block allocated at exit, a global still
//              pointing to it;
//   lost       leaves one such block that nothing points to;
//   exit-N     leaves nothing allocated and exits with status N.
#include <cstdlib>
#include <cstring>

namespace {

void* volatile g_block = nullptr;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    return 2;
  }
  if (std::strncmp(argv[1], "exit-", 5) == 0) {
    return std::atoi(argv[1] + 5);
  }
  g_block = std::malloc(24);
  if (std::strcmp(argv[1], "lost") == 0) {
    g_block = nullptr;
  } else if (std::strcmp(argv[1], "reachable") != 0) {
    return 2;
  }
  return 0;
}
