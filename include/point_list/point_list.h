// The point record and the fixed-capacity array list of point pointers.
//
// Plain records and free functions: every operation takes a reference to its
// record first. Nothing here allocates or frees a point; whoever allocates a
// point owns it.
//
// The names are global, short and spelled as they are (P, List, LInSert with
// its capital S) because they are the names this list's callers already use:
// a namespace or a new spelling would break every one of them.
//
// Every operation is defined inline at the end of this header, so that the
// compiler of each caller sees its body: a walk then costs what a hand loop
// over an array costs. There is no library to link.
#ifndef POINT_LIST_POINT_LIST_H
#define POINT_LIST_POINT_LIST_H

#include <cstdint>
#include <cstdio>
#include <type_traits>

// The list's numbers, coordinates, counts and results alike, are
// std::int32_t.

// A point: two signed 32-bit coordinates. Every pair of values is valid, and
// callers may read and write the fields directly.
struct P {
  std::int32_t x;
  std::int32_t y;
};

// Stores `x` and `y` into `p`, overwriting both. Cannot fail.
inline void SetP(P& p, std::int32_t x, std::int32_t y);

// Writes `p` to stdout as one line "(x,y)", both in signed decimal with no
// blanks. The result of the write is not checked.
inline void ShowP(const P& p);

// Compares two points: 0 when both coordinates are equal, 1 when only `x` is,
// 2 when only `y` is, -1 when neither is. The order of the arguments does not
// matter.
inline std::int32_t PComp(const P& a, const P& b);

// How many elements a list holds at most.
constexpr std::int32_t kListCapacity = 100;

// An array list of pointers to points, with one walk cursor.
//
// The elements stand in items[0] to items[count - 1], in the order of their
// insertion less those removed. `cursor` is the index of the element last
// delivered by a walk, or -1 before the first element; it always lies in
// -1 to count - 1. Slots from `count` upward hold no element and are never
// read. The list never owns, copies or frees the points it refers to, and the
// same point may be stored more than once.
struct List {
  P* items[kListCapacity];
  std::int32_t count;
  std::int32_t cursor;
};

// Empties the list and puts the cursor before the first slot. Call it before
// any other operation; calling it again empties the list without freeing any
// point.
inline void ListInit(List& list);

// Appends `data` at the end; the cursor stays where it is. A full list refuses
// it: nothing is stored, and the line "저장 공간 초과" (storage space exceeded,
// in code page 949) is written to stdout. The caller is not told, but can see
// it in LCount. The list keeps the pointer; the caller still owns the point.
inline void LInSert(List& list, P* data);

// Returns the number of stored elements.
inline std::int32_t LCount(const List& list);

// Starts a walk: delivers the first element through `data` and returns 1, or
// returns 0 on an empty list, leaving `data` and the cursor unchanged.
inline std::int32_t LFirst(List& list, P*& data);

// Goes on with a walk: delivers the element after the cursor through `data`
// and returns 1, or returns 0 when the cursor stands on the last element (or
// the list is empty), leaving `data` and the cursor unchanged. On a list not
// walked since ListInit, it starts at the first element.
inline std::int32_t LNext(List& list, P*& data);

// Takes out the element under the cursor and hands its pointer back; the
// elements behind it move down one slot, and the cursor steps back one, so
// the next LNext delivers the element that followed the removed one. When the
// cursor designates no element (before the first slot, as after ListInit or
// after the first element was removed), returns nullptr and changes nothing.
// Never frees the point: the caller takes it back.
inline P* LRemove(List& list);

// ---- The bodies ----

inline void SetP(P& p, std::int32_t x, std::int32_t y) {
  p.x = x;
  p.y = y;
}

// The list's numbers are std::int32_t, and ShowP prints them with %d.
static_assert(std::is_same<std::int32_t, int>::value, "%d prints an int: std::int32_t must be int");

inline void ShowP(const P& p) { std::printf("(%d,%d)\n", p.x, p.y); }

inline std::int32_t PComp(const P& a, const P& b) {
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

inline void ListInit(List& list) {
  list.count = 0;
  list.cursor = -1;
}

inline void LInSert(List& list, P* data) {
  if (list.count >= kListCapacity) {
    // "저장 공간 초과" (storage space exceeded) in code page 949
    std::puts("\xC0\xFA\xC0\xE5 \xB0\xF8\xB0\xA3 \xC3\xCA\xB0\xFA");
    return;
  }
  list.items[list.count] = data;
  ++list.count;
}

inline std::int32_t LCount(const List& list) { return list.count; }

inline std::int32_t LFirst(List& list, P*& data) {
  if (list.count == 0) {
    return 0;
  }
  list.cursor = 0;
  data = list.items[0];
  return 1;
}

inline std::int32_t LNext(List& list, P*& data) {
  if (list.cursor >= list.count - 1) {
    return 0;
  }
  ++list.cursor;
  data = list.items[list.cursor];
  return 1;
}

inline P* LRemove(List& list) {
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

#endif  // POINT_LIST_POINT_LIST_H
