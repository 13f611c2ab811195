// How the program must report a failure, independently of its own code: its
// exit status and its one line on stderr when memory runs out, and for each
// way that its stdout can fail. The end-to-end tests hold the program to it,
// and docs/behaviour.md shows it (DocsTest). POSIX: stdout fails there
// through /dev/full, a closed descriptor, a pipe and stdbuf.
#ifndef TESTS_EXPECTED_FAILURES_H
#define TESTS_EXPECTED_FAILURES_H

#include <csignal>
#include <string>
#include <vector>

#include "expected_run.h"

// What stderr holds when a point cannot be allocated.
inline const std::string kOutOfMemoryLine = "point_list_demo: out of memory\n";

// Where the program's stdout goes.
enum class Stdout { kFile, kDevFull, kClosed, kPipeWithoutReader };

// How stdout is buffered: as it is for a file or a pipe (fully), or as
// stdbuf -oL (by line) or stdbuf -o0 (not at all) sets it.
enum class Buffering { kFull, kLine, kNone };

struct StdoutFailure {
  const char* when;  // for a reader, in Markdown
  Stdout to;
  Buffering buffering;
  bool ignore_sigpipe;
  int exit_code;  // -1: ended by `signal`
  int signal;
  std::string err;
};

// "point_list_demo: cannot write to standard output", then ": " and the
// reason when the final flush is what failed, and exit status 1. When an
// earlier write failed (stdout is line-buffered or unbuffered, so each line
// was written at once), the reason is no longer known, and the line ends
// after "output". As with any Unix filter, a write into a pipe that nobody
// reads ends the program by SIGPIPE, unless that signal is ignored.
inline const std::vector<StdoutFailure>& StdoutFailures() {
  static const std::string message = "point_list_demo: cannot write to standard output";
  static const std::vector<StdoutFailure> failures = {
      {"a file on a full disk (`> /dev/full`)", Stdout::kDevFull, Buffering::kFull, false,
       kStatusFailed, 0, message + ": No space left on device\n"},
      {"closed (`>&-`)", Stdout::kClosed, Buffering::kFull, false, kStatusFailed, 0,
       message + ": Bad file descriptor\n"},
      {"a pipe whose reader has gone", Stdout::kPipeWithoutReader, Buffering::kFull, false, -1,
       SIGPIPE, ""},
      {"a pipe whose reader has gone, SIGPIPE ignored", Stdout::kPipeWithoutReader,
       Buffering::kFull, true, kStatusFailed, 0, message + ": Broken pipe\n"},
      {"line-buffered (`stdbuf -oL`, or a terminal), on a full disk", Stdout::kDevFull,
       Buffering::kLine, false, kStatusFailed, 0, message + "\n"},
      {"line-buffered, closed", Stdout::kClosed, Buffering::kLine, false, kStatusFailed, 0,
       message + "\n"},
      {"unbuffered (`stdbuf -o0`), on a full disk", Stdout::kDevFull, Buffering::kNone, false,
       kStatusFailed, 0, message + "\n"},
      {"unbuffered, closed", Stdout::kClosed, Buffering::kNone, false, kStatusFailed, 0,
       message + "\n"},
  };
  return failures;
}

#endif  // TESTS_EXPECTED_FAILURES_H
