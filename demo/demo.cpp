#include "demo.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

// The list's numbers are std::int32_t, and this file prints them with %d.
static_assert(std::is_same_v<std::int32_t, int>, "%d prints an int: std::int32_t must be int");

namespace {

// "데이터 수:%d\n\n" (number of data items) in code page 949
constexpr char kCountLine[] = "\xB5\xA5\xC0\xCC\xC5\xCD \xBC\xF6:%d\n\n";

// "삭제완료 : %d %d\n" (deletion complete) in code page 949
constexpr char kRemovedLine[] = "\xBB\xE8\xC1\xA6\xBF\xCF\xB7\xE1 : %d %d\n";

// The fill stores (i + 1, i + 2) for i from 0 to kFillSize - 1.
constexpr int kFillSize = 5;

}  // namespace

int TargetCoordinate(int draw) { return draw % kTargetSpan + kTargetMin; }

P* NewPoint() { return static_cast<P*>(std::malloc(sizeof(P))); }

int RunDemo(List& list, const P& target, PointSource new_point) {
  std::printf("srand() %d %d\n", target.x, target.y);
  std::printf("\n\n");

  for (int i = 0; i < kFillSize; ++i) {
    P* const point = new_point();
    if (point == nullptr) {
      return 0;
    }
    SetP(*point, i + 1, i + 2);
    LInSert(list, point);
  }

  std::printf(kCountLine, LCount(list));

  // A list not walked since it was filled is listed by LNext alone.
  P* current = nullptr;
  while (LNext(list, current) != 0) {
    ShowP(*current);
  }
  std::printf("\n\n");

  for (std::int32_t more = LFirst(list, current); more != 0; more = LNext(list, current)) {
    if (PComp(*current, target) == 0) {
      std::printf(kRemovedLine, target.x, target.y);
      std::free(LRemove(list));
    }
  }
  std::printf("\n\n");

  std::printf(kCountLine, LCount(list));
  for (std::int32_t more = LFirst(list, current); more != 0; more = LNext(list, current)) {
    ShowP(*current);
  }
  std::printf("\n\n");
  return 1;
}

void ReleasePoints(List& list) {
  P* current = nullptr;
  for (std::int32_t more = LFirst(list, current); more != 0; more = LNext(list, current)) {
    std::free(current);
  }
  ListInit(list);
}
