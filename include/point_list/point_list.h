// The point record and the fixed-capacity array list of point pointers.
//
// Plain records and free functions: every operation takes a reference to its
// record first. Nothing here allocates or frees a point; whoever allocates a
// point owns it.
//
// The names are global, short and spelled as they are (P, List, LInSert with
// its capital S) because they are the names this list's callers already use:
// a namespace or a new spelling would break every one of them.
#ifndef POINT_LIST_POINT_LIST_H
#define POINT_LIST_POINT_LIST_H

#include <cstdint>

// The list's numbers, coordinates, counts and results alike, are
// std::int32_t.

// A point: two signed 32-bit coordinates. Every pair of values is valid, and
// callers may read and write the fields directly.
struct P {
  std::int32_t x;
  std::int32_t y;
};

// Stores `x` and `y` into `p`, overwriting both. Cannot fail.
void SetP(P& p, std::int32_t x, std::int32_t y);

// Writes `p` to stdout as one line "(x,y)", both in signed decimal with no
// blanks. The result of the write is not checked.
void ShowP(const P& p);

// Compares two points: 0 when both coordinates are equal, 1 when only `x` is,
// 2 when only `y` is, -1 when neither is. The order of the arguments does not
// matter.
std::int32_t PComp(const P& a, const P& b);

// How many elements a list holds at most.
inline constexpr std::int32_t kListCapacity = 100;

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
void ListInit(List& list);

// Appends `data` at the end; the cursor stays where it is. A full list refuses
// it: nothing is stored, and the line "저장 공간 초과" (storage space exceeded,
// in code page 949) is written to stdout. The caller is not told, but can see
// it in LCount. The list keeps the pointer; the caller still owns the point.
void LInSert(List& list, P* data);

// Returns the number of stored elements.
std::int32_t LCount(const List& list);

// Starts a walk: delivers the first element through `data` and returns 1, or
// returns 0 on an empty list, leaving `data` and the cursor unchanged.
std::int32_t LFirst(List& list, P*& data);

// Goes on with a walk: delivers the element after the cursor through `data`
// and returns 1, or returns 0 when the cursor stands on the last element (or
// the list is empty), leaving `data` and the cursor unchanged. On a list not
// walked since ListInit, it starts at the first element.
std::int32_t LNext(List& list, P*& data);

// Takes out the element under the cursor and hands its pointer back; the
// elements behind it move down one slot, and the cursor steps back one, so
// the next LNext delivers the element that followed the removed one. When the
// cursor designates no element (before the first slot, as after ListInit or
// after the first element was removed), returns nullptr and changes nothing.
// Never frees the point: the caller takes it back.
P* LRemove(List& list);

#endif  // POINT_LIST_POINT_LIST_H
