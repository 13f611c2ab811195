// Test helpers for bytes in and out as the platform writes them: its line
// end, stdout captured, files read, and scratch files.
#ifndef TESTS_TEST_IO_H
#define TESTS_TEST_IO_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#define TEST_DUP _dup
#define TEST_READ _read
#define TEST_DUP2 _dup2
#define TEST_CLOSE _close
#define TEST_FILENO _fileno
#define TEST_GETPID _getpid
#else
#include <unistd.h>
#define TEST_DUP dup
#define TEST_READ read
#define TEST_DUP2 dup2
#define TEST_CLOSE close
#define TEST_FILENO fileno
#define TEST_GETPID getpid
#endif

// The bytes a text-mode stream writes for "\n": CR LF on Windows.
inline const std::string& LineEnd() {
#ifdef _WIN32
  static const std::string end = "\r\n";
#else
  static const std::string end = "\n";
#endif
  return end;
}

// `text` as the platform's text-mode stdout writes it: each "\n" becomes
// LineEnd().
inline std::string OnPlatform(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') {
      out += LineEnd();
    } else {
      out += c;
    }
  }
  return out;
}

// How many lines `text` holds that end in LineEnd(); a "\n" without the
// platform's full line end before it is not counted.
inline std::size_t CountLines(const std::string& text) {
  std::size_t lines = 0;
  for (std::size_t at = text.find(LineEnd()); at != std::string::npos;
       at = text.find(LineEnd(), at + LineEnd().size())) {
    ++lines;
  }
  return lines;
}

// The lines of `text`, each without its `end`; a last line without one counts
// too.
inline std::vector<std::string> SplitLines(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t next = text.find(end, at);
    lines.push_back(text.substr(at, next - at));
    at = next == std::string::npos ? next : next + end.size();
  }
  return lines;
}

// The whole content of the file at `path`, read as raw bytes.
inline std::string ReadWholeFile(const std::string& path) {
  std::string bytes;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
      bytes.append(buffer, n);
    }
    std::fclose(file);
  } else {
    ADD_FAILURE() << "cannot read " << path;
  }
  return bytes;
}

// A scratch file name of this test process, in the folder that the suite
// gives its tests (TEST_TMPDIR), or else the system's.
inline std::string ScratchPath(const std::string& name) {
  return ::testing::TempDir() + "point_list_" + std::to_string(TEST_GETPID()) + "_" + name;
}

// The most bytes that a test takes of one program's or one call's output: a
// few times the largest that any of them writes (the 101st insertion's list
// of 100 points, about a kilobyte). A walk that never ends writes without end;
// this bound stops it before it can fill the disk.
constexpr std::size_t kOutputBound = 64 * 1024;

// Runs `body` with stdout sent into a pipe, and returns the bytes that came
// out of it, exactly as the platform wrote them. A reader thread drains the
// pipe as `body` writes; past kOutputBound bytes it ends the whole test
// process with a line on stderr, since `body` may never return.
template <class Body>
std::string CaptureStdout(Body&& body) {
  int ends[2] = {-1, -1};
#ifdef _WIN32
  const int piped = _pipe(ends, 4096, _O_BINARY);
#else
  const int piped = pipe(ends);
#endif
  if (piped != 0) {
    ADD_FAILURE() << "cannot make a pipe for stdout";
    return {};
  }
  std::string bytes;
  const int from = ends[0];
  std::thread reader([&bytes, from] {
    char buffer[4096];
    for (;;) {
      const auto n = TEST_READ(from, buffer, sizeof buffer);
      if (n <= 0) {
        return;
      }
      bytes.append(buffer, static_cast<std::size_t>(n));
      if (bytes.size() > kOutputBound) {
        std::fprintf(stderr, "stopped: the call wrote more than %zu bytes to stdout\n",
                     kOutputBound);
        std::fflush(stderr);
        std::_Exit(1);
      }
    }
  });
  std::fflush(stdout);
  const int out = TEST_FILENO(stdout);
  const int saved = TEST_DUP(out);
#ifdef _WIN32
  // The descriptor's text or binary mode travels with dup2; keep stdout's own.
  const int mode = _setmode(out, _O_TEXT);
  TEST_DUP2(ends[1], out);
  _setmode(out, mode);
#else
  TEST_DUP2(ends[1], out);
#endif
  TEST_CLOSE(ends[1]);
  body();
  std::fflush(stdout);
  // The last write end closes: the reader sees the end of the pipe.
  TEST_DUP2(saved, out);
  TEST_CLOSE(saved);
  reader.join();
  TEST_CLOSE(ends[0]);
  return bytes;
}

#endif  // TESTS_TEST_IO_H
