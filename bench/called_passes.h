// The list's passes and their hand-written and vector references, each
// compiled in called_passes.cpp, a translation unit of its own: the
// benchmarks reach them through a call that they cannot inline (nothing here
// is built with LTO), as a caller that keeps the list behind an interface
// does. Each pass is the same work as its inline twin in point_list_bench.cpp.
#ifndef BENCH_CALLED_PASSES_H
#define BENCH_CALLED_PASSES_H

#include <point_list/point_list.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace called_passes {

using Array = std::array<P*, kListCapacity>;

// The points that a removal pass takes out.
inline bool Marked(const P* p) { return p->y != 0; }

// Empties the container and appends the n points of `points` in order; the
// array's fill is bounded, and refuses a point past its capacity with a line.
void FillList(List& list, P* const* points, std::size_t n);
void FillVector(std::vector<P*>& vector, P* const* points, std::size_t n);
void FillArray(Array& items, std::int32_t& count, P* const* points, std::size_t n);

// Visits every element once, in order, and returns the sum of their x, as a
// caller that uses each element does. (The inline walks hand each element to
// benchmark::DoNotOptimize, whose barrier would make a called walk read the
// list's cursor from memory at every step: the figure of the barrier, not of
// the walk.)
std::int64_t WalkList(List& list);
std::int64_t WalkVector(const std::vector<P*>& vector);
std::int64_t WalkArray(const Array& items, std::size_t n);

// Removes the marked points while walking: under the list's cursor, and at
// the vector's iterator.
void RemoveList(List& list);
void RemoveVector(std::vector<P*>& vector);

}  // namespace called_passes

#endif  // BENCH_CALLED_PASSES_H
