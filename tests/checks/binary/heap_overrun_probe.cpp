// A Windows program that writes past the end of a heap block and then waits
// a minute, so that a test can show that heap_checked_under_wine.sh finds the
// damage and stops the program at once. With "exit-3" it damages nothing and
// exits 3, which the wrapper must pass on.
#include <windows.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

// Through volatiles, so that the compiler neither warns about the overrun
// nor drops the block.
char* volatile g_block = nullptr;
volatile std::size_t g_overrun = 16;

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "exit-3") == 0) {
    return 3;
  }
  g_block = static_cast<char*>(std::malloc(8));
  std::memset(g_block, 'x', g_overrun);
  std::free(g_block);
  Sleep(60000);
  return 0;
}
