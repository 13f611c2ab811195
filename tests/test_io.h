// Test helpers for bytes in and out as the platform writes them: its line
// end, stdout captured, files read, and scratch files.
#ifndef TESTS_TEST_IO_H
#define TESTS_TEST_IO_H

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#define TEST_DUP _dup
#define TEST_DUP2 _dup2
#define TEST_CLOSE _close
#define TEST_FILENO _fileno
#define TEST_GETPID _getpid
#else
#include <unistd.h>
#define TEST_DUP dup
#define TEST_DUP2 dup2
#define TEST_CLOSE close
#define TEST_FILENO fileno
#define TEST_GETPID getpid
#endif

// The bytes a text-mode stream writes for "\n": CR LF on Windows.
#ifdef _WIN32
inline constexpr std::string_view kLineEnd = "\r\n";
#else
inline constexpr std::string_view kLineEnd = "\n";
#endif

// `text` as the platform's text-mode stdout writes it: each "\n" becomes
// kLineEnd.
inline std::string OnPlatform(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') {
      out += kLineEnd;
    } else {
      out += c;
    }
  }
  return out;
}

// How many lines `text` holds that end in kLineEnd; a "\n" without the
// platform's full line end before it is not counted.
inline std::size_t CountLines(std::string_view text) {
  std::size_t lines = 0;
  for (std::size_t at = text.find(kLineEnd); at != std::string_view::npos;
       at = text.find(kLineEnd, at + kLineEnd.size())) {
    ++lines;
  }
  return lines;
}

// The whole content of the file at `path`, read as raw bytes.
inline std::string ReadFile(const std::string& path) {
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

// A scratch file name of this test process.
inline std::string ScratchPath(std::string_view name) {
  return ::testing::TempDir() + "point_list_" + std::to_string(TEST_GETPID()) + "_" +
         std::string(name);
}

// Runs `body` with stdout sent to a scratch file, and returns the bytes that
// reached the file, exactly as the platform wrote them.
template <class Body>
std::string CaptureStdout(Body&& body) {
  const std::string path = ScratchPath("stdout");
  FILE* sink = std::fopen(path.c_str(), "wb");
  if (sink == nullptr) {
    ADD_FAILURE() << "cannot create " << path;
    return {};
  }
  std::fflush(stdout);
  const int out = TEST_FILENO(stdout);
  const int saved = TEST_DUP(out);
#ifdef _WIN32
  // The descriptor's text or binary mode travels with dup2; keep stdout's own.
  const int mode = _setmode(out, _O_TEXT);
  TEST_DUP2(TEST_FILENO(sink), out);
  _setmode(out, mode);
#else
  TEST_DUP2(TEST_FILENO(sink), out);
#endif
  body();
  std::fflush(stdout);
  TEST_DUP2(saved, out);
  TEST_CLOSE(saved);
  std::fclose(sink);
  std::string bytes = ReadFile(path);
  std::remove(path.c_str());
  return bytes;
}

#endif  // TESTS_TEST_IO_H
