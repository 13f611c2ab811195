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

// "데이터 수:" (number of data items) in code page 949
inline const std::string kCountLabel = "\xB5\xA5\xC0\xCC\xC5\xCD \xBC\xF6:";
// "삭제완료 : " (deletion complete) in code page 949
inline const std::string kRemovedLabel = "\xBB\xE8\xC1\xA6\xBF\xCF\xB7\xE1 : ";

// The run's text for `target`, with "\n" line ends.
inline std::string ExpectedRun(Coords target) {
  const std::vector<Coords> fill = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}};
  const auto point_lines = [](const std::vector<Coords>& points) {
    std::string lines;
    for (const Coords& p : points) {
      lines += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")\n";
    }
    return lines;
  };
  const auto count_line = [](std::size_t n) { return kCountLabel + std::to_string(n) + "\n\n"; };

  std::vector<Coords> kept;
  std::string removed;
  for (const Coords& p : fill) {
    if (p.x == target.x && p.y == target.y) {
      removed += kRemovedLabel + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    } else {
      kept.push_back(p);
    }
  }

  return "srand() " + std::to_string(target.x) + " " + std::to_string(target.y) + "\n" + "\n\n" +
         count_line(fill.size()) + point_lines(fill) + "\n\n" + removed + "\n\n" +
         count_line(kept.size()) + point_lines(kept) + "\n\n";
}

#endif  // TESTS_EXPECTED_RUN_H
