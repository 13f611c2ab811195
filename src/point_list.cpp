#include <point_list/point_list.h>

#include <cstdint>
#include <cstdio>
#include <type_traits>

// The list's numbers are std::int32_t, and this file prints them with %d.
static_assert(std::is_same_v<std::int32_t, int>, "%d prints an int: std::int32_t must be int");

namespace {

// "저장 공간 초과" (storage space exceeded) in code page 949
constexpr char kListFull[] = "\xC0\xFA\xC0\xE5 \xB0\xF8\xB0\xA3 \xC3\xCA\xB0\xFA";

}  // namespace

void SetP(P& p, std::int32_t x, std::int32_t y) {
  p.x = x;
  p.y = y;
}

void ShowP(const P& p) { std::printf("(%d,%d)\n", p.x, p.y); }

std::int32_t PComp(const P& a, const P& b) {
  const bool same_x = a.x == b.x;
  const bool same_y = a.y == b.y;
  if (same_x && same_y) {
    return 0;
  }
  if (same_x) {
    return 1;
  }
  if (same_y) {
    return 2;
  }
  return -1;
}

void ListInit(List& list) {
  list.count = 0;
  list.cursor = -1;
}

void LInSert(List& list, P* data) {
  if (list.count >= kListCapacity) {
    std::puts(kListFull);
    return;
  }
  list.items[list.count] = data;
  ++list.count;
}

std::int32_t LCount(const List& list) { return list.count; }

std::int32_t LFirst(List& list, P*& data) {
  if (list.count == 0) {
    return 0;
  }
  list.cursor = 0;
  data = list.items[0];
  return 1;
}

std::int32_t LNext(List& list, P*& data) {
  if (list.cursor >= list.count - 1) {
    return 0;
  }
  ++list.cursor;
  data = list.items[list.cursor];
  return 1;
}

P* LRemove(List& list) {
  const std::int32_t at = list.cursor;
  if (at < 0 || at >= list.count) {
    return nullptr;
  }
  P* const removed = list.items[at];
  // The elements behind the cursor slide down one slot, in ascending order so
  // that each is read before its slot is overwritten. The vacated last slot
  // keeps its old pointer: no slot from count upward is ever read.
  for (std::int32_t i = at; i < list.count - 1; ++i) {
    list.items[i] = list.items[i + 1];
  }
  --list.count;
  --list.cursor;
  return removed;
}
