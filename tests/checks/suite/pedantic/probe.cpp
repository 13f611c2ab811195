// A zero-length array: GCC and clang take it, and say so under -Wpedantic alone.
struct Probe {
  int none[0];
};

int ProbeSize() { return static_cast<int>(sizeof(Probe)); }
