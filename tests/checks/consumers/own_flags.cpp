// Each function below draws a warning of one of the list's own flags (-Wall,
// -Wextra, -Wpedantic, -Wshadow), which -Werror makes an error: this file
// compiles only while those flags stay on the list's own sources.
#include <point_list/point_list.h>

#if defined(__SANITIZE_ADDRESS__)
#error "the list's sanitizer flags reach its consumer"
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#error "the list's sanitizer flags reach its consumer"
#endif
#endif

int UnusedVariable() {
  int unused = 0;  // -Wall
  return 1;
}

int UnusedParameter(int unused) { return 1; }  // -Wextra

int ZeroSizeArray() {
  int none[0];  // -Wpedantic
  return sizeof none == 0 ? 1 : 0;
}

int Shadows(int x) {
  {
    int x = 2;  // -Wshadow
    return x;
  }
}
