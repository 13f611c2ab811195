// Leaves one block allocated at exit on purpose, so that a test can show that
// the suite's memcheck options fail such a run. With "reachable", a global
// still points to the block; with "lost", nothing does.
#include <cstdlib>
#include <cstring>

namespace {

void* volatile g_block = nullptr;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    return 2;
  }
  g_block = std::malloc(24);
  if (std::strcmp(argv[1], "lost") == 0) {
    g_block = nullptr;
  } else if (std::strcmp(argv[1], "reachable") != 0) {
    return 2;
  }
  return 0;
}
