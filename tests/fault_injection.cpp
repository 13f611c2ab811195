// A library that the end-to-end tests preload (LD_PRELOAD) into the program
// to make its surroundings misbehave on purpose. Linux only. It acts in one
// process, the one named by FAULT_PROGRAM; any other process that inherits
// the preload, such as valgrind's launcher, is left alone. In that process:
//
//   FAULT_MALLOC_CALL=N     the Nth call of malloc fails with ENOMEM;
//   FAULT_MALLOC_REPORT=F   when it does, the size that call asked for is
//                           written to the file F, so a test can tell which
//                           allocation it hit, and whether there was an Nth;
//   FAULT_CLOCK=S           time() answers S seconds.
//
// Nothing here allocates, and the library needs nothing but the C library.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <ctime>

extern "C" void* __libc_malloc(std::size_t size);

namespace {

struct Settings {
  long long fail_call = 0;  // 0: no call fails
  const char* report = nullptr;
  bool fixed_clock = false;
  std::time_t clock = 0;
};

// Read from the environment at the first call; getenv and strtoll do not
// allocate. The program under test has one thread.
const Settings& Current() {
  static bool read = false;
  static Settings settings;
  if (!read) {
    read = true;
    const char* const program = std::getenv("FAULT_PROGRAM");
    if (program != nullptr && std::strcmp(program, program_invocation_short_name) == 0) {
      if (const char* call = std::getenv("FAULT_MALLOC_CALL")) {
        settings.fail_call = std::strtoll(call, nullptr, 10);
      }
      settings.report = std::getenv("FAULT_MALLOC_REPORT");
      if (const char* clock = std::getenv("FAULT_CLOCK")) {
        settings.fixed_clock = true;
        settings.clock = static_cast<std::time_t>(std::strtoll(clock, nullptr, 10));
      }
    }
  }
  return settings;
}

void Report(const char* path, std::size_t size) {
  char digits[24];
  std::size_t n = sizeof digits;
  do {
    digits[--n] = static_cast<char>('0' + size % 10);
    size /= 10;
  } while (size != 0);
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd >= 0) {
    const ssize_t written = write(fd, digits + n, sizeof digits - n);
    static_cast<void>(written);
    close(fd);
  }
}

long long g_malloc_calls = 0;

}  // namespace

extern "C" void* malloc(std::size_t size) noexcept {
  const Settings& settings = Current();
  if (++g_malloc_calls == settings.fail_call) {
    if (settings.report != nullptr) {
      Report(settings.report, size);
    }
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_malloc(size);
}

extern "C" std::time_t time(std::time_t* out) noexcept {
  const Settings& settings = Current();
  std::time_t now = 0;
  if (settings.fixed_clock) {
    now = settings.clock;
  } else {
    struct timespec reading {};
    clock_gettime(CLOCK_REALTIME, &reading);
    now = reading.tv_sec;
  }
  if (out != nullptr) {
    *out = now;
  }
  return now;
}
