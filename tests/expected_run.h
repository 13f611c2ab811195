// What a demonstration run must write for a given target, built from the
// five points of the fill, independently of the program's own code.
#ifndef TESTS_EXPECTED_RUN_H
#define TESTS_EXPECTED_RUN_H

#include <string>
#include <vector>

struct Coords {
  int x;
  int y;
};

// The code page of the program's texts, which it writes as they are.
inline constexpr unsigned kCodePage = 949;
// "데이터 수:" (number of data items) in code page 949
inline const std::string kCountLabel = "\xB5\xA5\xC0\xCC\xC5\xCD \xBC\xF6:";
// "삭제완료 : " (deletion complete) in code page 949
inline const std::string kRemovedLabel = "\xBB\xE8\xC1\xA6\xBF\xCF\xB7\xE1 : ";
// What the labels say, in English, as the docs and the zip's text gloss them.
inline const std::string kCountGloss = "number of data items";
inline const std::string kRemovedGloss = "deletion complete";

// The program's exit statuses: all its lines written; or memory ran out, or
// stdout could not be written, with one line on stderr.
inline constexpr int kStatusComplete = 0;
inline constexpr int kStatusFailed = 1;

// The five points of the fill, in the order of insertion.
inline const std::vector<Coords> kFill = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}};

// The points that a run for `target` keeps in the list, in their order: the
// fill less the one point equal to the target, if one is.
inline std::vector<Coords> ExpectedKept(Coords target) {
  std::vector<Coords> kept;
  for (const Coords& p : kFill) {
    if (p.x != target.x || p.y != target.y) {
      kept.push_back(p);
    }
  }
  return kept;
}

// How a failure names the run of `target`: "target (3,4)".
inline std::string TargetName(Coords target) {
  return "target (" + std::to_string(target.x) + "," + std::to_string(target.y) + ")";
}

// The run's text for `target`, with "\n" line ends.
inline std::string ExpectedRun(Coords target) {
  const auto point_lines = [](const std::vector<Coords>& points) {
    std::string lines;
    for (const Coords& p : points) {
      lines += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")\n";
    }
    return lines;
  };
  const auto count_line = [](std::size_t n) { return kCountLabel + std::to_string(n) + "\n\n"; };
  const std::vector<Coords> kept = ExpectedKept(target);
  const std::string removed =
      kept.size() < kFill.size()
          ? kRemovedLabel + std::to_string(target.x) + " " + std::to_string(target.y) + "\n"
          : "";

  return "srand() " + std::to_string(target.x) + " " + std::to_string(target.y) + "\n" + "\n\n" +
         count_line(kFill.size()) + point_lines(kFill) + "\n\n" + removed + "\n\n" +
         count_line(kept.size()) + point_lines(kept) + "\n\n";
}

#endif  // TESTS_EXPECTED_RUN_H
