#include "called_passes.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace called_passes {

void FillList(List& list, P* const* points, std::size_t n) {
  ListInit(list);
  for (std::size_t i = 0; i < n; ++i) {
    LInSert(list, points[i]);
  }
}

void FillVector(std::vector<P*>& vector, P* const* points, std::size_t n) {
  vector.clear();
  for (std::size_t i = 0; i < n; ++i) {
    vector.push_back(points[i]);
  }
}

void FillArray(Array& items, std::int32_t& count, P* const* points, std::size_t n) {
  std::int32_t filled = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (filled >= kListCapacity) {
      std::puts("full");
    } else {
      items[static_cast<std::size_t>(filled++)] = points[i];
    }
  }
  count = filled;
}

std::int64_t WalkList(List& list) {
  std::int64_t sum = 0;
  P* data = nullptr;
  for (int more = LFirst(list, data); more != 0; more = LNext(list, data)) {
    sum += data->x;
  }
  return sum;
}

std::int64_t WalkVector(const std::vector<P*>& vector) {
  std::int64_t sum = 0;
  for (const P* data : vector) {
    sum += data->x;
  }
  return sum;
}

std::int64_t WalkArray(const Array& items, std::size_t n) {
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    sum += items[i]->x;
  }
  return sum;
}

void RemoveList(List& list) {
  P* data = nullptr;
  for (int more = LFirst(list, data); more != 0; more = LNext(list, data)) {
    if (Marked(data)) {
      benchmark::DoNotOptimize(LRemove(list));
    }
  }
}

void RemoveVector(std::vector<P*>& vector) {
  for (auto it = vector.begin(); it != vector.end();) {
    it = Marked(*it) ? vector.erase(it) : it + 1;
  }
}

}  // namespace called_passes
