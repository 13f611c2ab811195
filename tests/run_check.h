// Compares whole runs of the program with what is expected of them, byte for
// byte, and tells a difference so that it reads at a glance: once, at its
// first differing line, decoded from the program's code page beside its
// bytes, with the case it came from and the file that holds the expectation.
// The other cases of the same check that differ are summed up in one line.
#ifndef TESTS_RUN_CHECK_H
#define TESTS_RUN_CHECK_H

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "expected_run.h"
#include "test_io.h"
#include "utf8.h"

// A line as a reader sees it: decoded, then its bytes in hex.
inline std::string ShownLine(const std::string& line) {
  std::string hex;
  for (const char c : line) {
    char digits[4];
    std::snprintf(digits, sizeof digits, "%02X ", static_cast<unsigned char>(c));
    hex += digits;
  }
  if (!hex.empty()) {
    hex.pop_back();
  }
  std::string text = CodePageToUtf8(line);
  if (text.empty() && !line.empty()) {
    text = "(no text in code page " + std::to_string(kCodePage) + ")";
  }
  return "\"" + text + "\"  [" + hex + "]";
}

// The checks of one test: Expect() each run, and the differences are told
// when the RunCheck goes out of scope, as one failure of the test.
class RunCheck {
 public:
  // `source` is the file that holds what is expected, as a reader finds it.
  explicit RunCheck(std::string source = "tests/expected_run.h") : source_(std::move(source)) {}
  RunCheck(const RunCheck&) = delete;
  RunCheck& operator=(const RunCheck&) = delete;

  // Checks that `written`, the bytes of the run of `what` (such as "target
  // (3,4)"), are `expected`, whole and in the platform's line ends.
  void Expect(const std::string& what, const std::string& written, const std::string& expected) {
    if (written == expected) {
      return;
    }
    const std::vector<std::string> out = SplitLines(written, LineEnd());
    const std::vector<std::string> want = SplitLines(expected, LineEnd());
    std::size_t line = 0;
    while (line < out.size() && line < want.size() && out[line] == want[line]) {
      ++line;
    }
    if (first_.empty()) {
      const auto shown = [line](const std::vector<std::string>& lines) {
        return line < lines.size() ? ShownLine(lines[line]) : std::string("(no such line)");
      };
      first_ = "The run of " + what + " differs from what " + source_ + " expects, first at line " +
               std::to_string(line + 1) + ":\n  written:  " + shown(out) +
               "\n  expected: " + shown(want) + "\n  " + std::to_string(written.size()) +
               " bytes in " + std::to_string(CountLines(written)) + " lines written, " +
               std::to_string(expected.size()) + " in " + std::to_string(CountLines(expected)) +
               " expected.";
    } else {
      ++others_[line + 1];
    }
  }

  ~RunCheck() {
    if (first_.empty()) {
      return;
    }
    std::string message = first_;
    if (!others_.empty()) {
      std::string lines;
      int cases = 0;
      for (const auto& [line, count] : others_) {
        lines += (lines.empty() ? "line " : ", line ") + std::to_string(line) + " (" +
                 std::to_string(count) + (count == 1 ? " run)" : " runs)");
        cases += count;
      }
      message +=
          "\n" + std::to_string(cases) +
          (cases == 1 ? " other run of this test differs" : " other runs of this test differ") +
          " too, first at " + lines + ".";
    }
    ADD_FAILURE() << message;
  }

 private:
  std::string source_;
  std::string first_;
  std::map<std::size_t, int> others_;  // first differing line: how many runs
};

#endif  // TESTS_RUN_CHECK_H
