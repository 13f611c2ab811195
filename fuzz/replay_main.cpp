// Replays inputs through the fuzz target without libFuzzer: every file named
// on the command line, in order. Fails when no file is named or one cannot be
// read, so that a replay never passes on no input. C++11, as the list is: the
// target and its model are built and run at every standard the list claims.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// Replays one file; false when it cannot be read.
bool Replay(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    return false;
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  const bool read = std::ferror(file) == 0;
  std::fclose(file);
  if (read) {
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  }
  return read;
}

}  // namespace

// stdout belongs to the fuzz target, so everything here goes to stderr.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE...\n", argv[0]);
    return 1;
  }
  for (int i = 1; i < argc; ++i) {
    if (!Replay(argv[i])) {
      std::fprintf(stderr, "cannot read %s\n", argv[i]);
      return 1;
    }
  }
  std::fprintf(stderr, "replayed %d inputs without a difference\n", argc - 1);
  return 0;
}
