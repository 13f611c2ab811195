// Prints what this build was made as, as the compiler itself saw it, one
// NAME=VALUE a line: the compiler and its version, the standard
// (__cplusplus), whether AddressSanitizer is in, whether it is optimised,
// and the pointer width. check_suite.cmake holds a suite's build to its
// preset, and gate compilers reports each of its builds from it.
#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
constexpr int kAddressSanitizer = 1;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kAddressSanitizer = 1;
#else
constexpr int kAddressSanitizer = 0;
#endif
#else
constexpr int kAddressSanitizer = 0;
#endif

#if defined(__OPTIMIZE__) || (defined(_MSC_VER) && defined(NDEBUG))
constexpr int kOptimised = 1;
#else
constexpr int kOptimised = 0;
#endif

int main() {
#if defined(__clang__)
  std::printf("compiler=Clang %d.%d.%d\n", __clang_major__, __clang_minor__, __clang_patchlevel__);
#elif defined(__GNUC__)
  std::printf("compiler=GNU %d.%d.%d\n", __GNUC__, __GNUC_MINOR__, __GNUC_PATCHLEVEL__);
#elif defined(_MSC_VER)
  std::printf("compiler=MSVC %d\n", _MSC_FULL_VER);
#endif
  std::printf("standard=%ld\naddress_sanitizer=%d\noptimised=%d\npointer_bits=%d\n",
              static_cast<long>(__cplusplus), kAddressSanitizer, kOptimised,
              static_cast<int>(sizeof(void*) * 8));
  return 0;
}
