// Prints what this build's compiler saw, in one line, for gate compilers to
// report: the compiler and its version, the standard as __cplusplus (without
// its L) and the pointer width, such as "g++ 12.2.0, C++201103, 64-bit".
#include <cstdio>

int main() {
#if defined(__clang__)
  std::printf("clang++ %d.%d.%d", __clang_major__, __clang_minor__, __clang_patchlevel__);
#elif defined(__GNUC__)
  std::printf("g++ %d.%d.%d", __GNUC__, __GNUC_MINOR__, __GNUC_PATCHLEVEL__);
#else
  std::printf("another compiler");
#endif
  std::printf(", C++%ld, %d-bit\n", static_cast<long>(__cplusplus),
              static_cast<int>(sizeof(void*) * 8));
  return 0;
}
