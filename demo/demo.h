// The demonstration run: fill a list with five points, list them, remove the
// ones equal to a target point, and list the list again.
#ifndef DEMO_DEMO_H
#define DEMO_DEMO_H

#include <point_list/point_list.h>

// Hands out one new point record, or nullptr when memory is exhausted. The
// caller owns the record and releases it with std::free.
using PointSource = P* (*)();

// The point source of a real run: one record at a time from std::malloc.
P* NewPoint();

// The coordinates of a target point lie in kTargetMin to
// kTargetMin + kTargetSpan - 1.
inline constexpr int kTargetMin = 1;
inline constexpr int kTargetSpan = 7;

// Scales one non-negative draw of std::rand to a target coordinate.
int TargetCoordinate(int draw);

// Writes the whole demonstration for `target` to stdout, 23 lines.
//
// `list` must be freshly initialised. The run fills it with the points (1,2)
// to (5,6), each taken from `new_point`, and removes every point equal to
// `target`, releasing each one it takes out with std::free. The points still
// in `list` afterwards belong to the caller (see ReleasePoints).
//
// Returns 1 when the run was written in full. Returns 0 when `new_point` ran
// dry: the run then stops at once, having written only what came before the
// fill, and the points it already stored stay in `list`.
int RunDemo(List& list, const P& target, PointSource new_point);

// Releases every point stored in `list` with std::free and empties it.
void ReleasePoints(List& list);

#endif  // DEMO_DEMO_H
