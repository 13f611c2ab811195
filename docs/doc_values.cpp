// Prints, as a CMake script, the values that the docs give and the code
// decides, from the list's header, the program's constants and the tests'
// oracle: the sizes of a run, the exit statuses, the stderr lines, the
// Korean texts in UTF-8 with their gloss, the list's capacity. Each is
// set(NAME [==[VALUE]==]), and its name is added to point_list_values;
// docs/make_docs.cmake puts them in the docs' templates. Exits 1, naming
// the fault, where the oracle does not hold a value as the docs give it.
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "demo.h"
#include "expected_failures.h"
#include "expected_list.h"
#include "expected_run.h"
#include "point_list/point_list.h"
#include "utf8.h"

namespace {

int faults = 0;

void Fault(const std::string& what) {
  std::fprintf(stderr, "doc_values: %s\n", what.c_str());
  ++faults;
}

void Value(const std::string& name, const std::string& value) {
  if (value.find("]==]") != std::string::npos) {
    Fault(name + " holds ]==], which ends a CMake bracket argument");
  }
  std::printf("set(%s [==[%s]==])\nlist(APPEND point_list_values %s)\n", name.c_str(),
              value.c_str(), name.c_str());
}

void Value(const std::string& name, long long value) { Value(name, std::to_string(value)); }

// `bytes` of the program's code page in UTF-8, which a fault if they are no text in it.
std::string Utf8(const std::string& bytes) {
  const std::string text = CodePageToUtf8(bytes);
  if (text.empty() && !bytes.empty()) {
    Fault("no text in code page " + std::to_string(kCodePage) + ": " + bytes);
  }
  return text;
}

// A label of the run in UTF-8, less its trailing colon and blanks.
std::string Word(const std::string& label) {
  const std::string text = Utf8(label);
  return text.substr(0, text.find_last_not_of(" :") + 1);
}

std::size_t Lines(const std::string& text) {
  std::size_t lines = 0;
  for (const char c : text) {
    lines += c == '\n' ? 1 : 0;
  }
  return lines;
}

// A stderr line as the docs show it: less its LF, in backticks, or "nothing".
std::string Shown(const std::string& line) {
  return line.empty() ? "nothing" : "`" + line.substr(0, line.size() - 1) + "`";
}

// The sizes of the runs whose target removes a point (KIND "REMOVING") or
// none ("KEEPING"): every such run has the same lines and bytes.
void RunSizes(bool removes, const char* kind) {
  std::set<std::vector<std::size_t>> sizes;
  long long targets = 0;
  for (int x = kTargetMin; x < kTargetMin + kTargetSpan; ++x) {
    for (int y = kTargetMin; y < kTargetMin + kTargetSpan; ++y) {
      if ((ExpectedKept({x, y}).size() < kFill.size()) == removes) {
        const std::string run = ExpectedRun({x, y});
        sizes.insert({Lines(run), run.size()});
        ++targets;
      }
    }
  }
  if (sizes.size() != 1) {
    Fault(std::string("the runs whose target is ") + kind + " differ in size");
    return;
  }
  const std::vector<std::size_t> size = *sizes.begin();
  const std::string name = std::string("RUN_") + kind;
  Value(name + "_TARGETS", targets);
  Value(name + "_LINES", static_cast<long long>(size[0]));
  Value(name + "_BYTES", static_cast<long long>(size[1]));
  // On Windows each line ends in CR LF.
  Value(name + "_BYTES_CRLF", static_cast<long long>(size[1] + size[0]));
}

// The fill's points, as the zip's text names them: "(1,2) (2,3) ...".
std::string FillText() {
  std::string text;
  for (const Coords& p : kFill) {
    text += (text.empty() ? "(" : " (") + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  }
  return text;
}

// The run of `target` as the zip's text shows it: its empty lines left out,
// its Korean labels given in English in brackets, each line indented by four
// blanks.
std::string GlossedRun(Coords target) {
  const std::string run = ExpectedRun(target);
  std::string shown;
  for (std::size_t start = 0, end = 0; start < run.size(); start = end + 1) {
    end = run.find('\n', start);
    std::string line = run.substr(start, end - start);
    for (const auto& [label, gloss] : {std::pair{kCountLabel, kCountGloss},
                                       std::pair{kRemovedLabel, kRemovedGloss}}) {
      if (line.rfind(label, 0) == 0) {
        line = "[" + gloss + ": " + line.substr(label.size()) + "]";
      }
    }
    if (!line.empty()) {
      shown += "    " + line + "\n";
    }
  }
  return shown;
}

}  // namespace

int main() {
  RunSizes(true, "REMOVING");
  RunSizes(false, "KEEPING");
  Value("TARGETS", static_cast<long long>(kTargetSpan) * kTargetSpan);
  Value("TARGET_MIN", kTargetMin);
  Value("TARGET_MAX", kTargetMin + kTargetSpan - 1);
  const Coords a_target = kFill[kFill.size() / 2];
  Value("A_RUN", Utf8(ExpectedRun(a_target)));
  Value("A_RUN_TARGET", "(" + std::to_string(a_target.x) + "," + std::to_string(a_target.y) + ")");
  Value("A_RUN_GLOSSED", GlossedRun(a_target));
  Value("FILL", FillText());
  Value("STATUS_COMPLETE", kStatusComplete);
  Value("STATUS_FAILED", kStatusFailed);
  Value("COUNT_WORD", Word(kCountLabel));
  Value("COUNT_GLOSS", kCountGloss);
  Value("REMOVED_WORD", Word(kRemovedLabel));
  Value("REMOVED_GLOSS", kRemovedGloss);
  Value("LIST_CAPACITY", kListCapacity);
  Value("FULL_LIST_LINE", Utf8(kFullListLine));
  Value("FULL_LIST_GLOSS", kFullListGloss);
  Value("CODE_PAGE", kCodePage);
  Value("OUT_OF_MEMORY_STDERR", Shown(kOutOfMemoryLine));
  int n = 0;
  for (const StdoutFailure& failure : StdoutFailures()) {
    const std::string name = "STDOUT_" + std::to_string(++n);
    if (failure.exit_code == -1 && failure.signal != SIGPIPE) {
      Fault(name + " ends by a signal that is not SIGPIPE");
    }
    Value(name + "_WHEN", failure.when);
    Value(name + "_STATUS",
          failure.exit_code == -1 ? "ended by SIGPIPE" : std::to_string(failure.exit_code));
    Value(name + "_STDERR", Shown(failure.err));
  }
  return faults == 0 ? 0 : 1;
}
