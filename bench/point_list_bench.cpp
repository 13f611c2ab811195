// The list's operations beside the same work on std::vector<P*> and on a
// plain pointer array with a hand-written loop. Read each figure as a ratio
// to the fastest of its group in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "point_list.h"

namespace {

constexpr std::size_t kSize = kListCapacity;

// 100 points; y marks the ones a removal pass takes out.
struct Points {
  std::array<P, kSize> points{};
  Points() {
    for (std::size_t i = 0; i < kSize; ++i) {
      SetP(points[i], static_cast<std::int32_t>(i), 0);
    }
  }
  P* operator[](std::size_t i) { return &points[i]; }

  // All 100 points, in order, in each kind of container.
  List AsList() {
    List list;
    ListInit(list);
    for (std::size_t i = 0; i < kSize; ++i) {
      LInSert(list, (*this)[i]);
    }
    return list;
  }
  std::vector<P*> AsVector() {
    std::vector<P*> vector;
    for (std::size_t i = 0; i < kSize; ++i) {
      vector.push_back((*this)[i]);
    }
    return vector;
  }
  std::array<P*, kSize> AsArray() {
    std::array<P*, kSize> array{};
    for (std::size_t i = 0; i < kSize; ++i) {
      array[i] = (*this)[i];
    }
    return array;
  }
};

bool Marked(const P* p) { return p->y != 0; }

// ---- Filling to 100 ----

void FillList(benchmark::State& state) {
  Points points;
  List list;
  for (auto _ : state) {
    ListInit(list);
    for (std::size_t i = 0; i < kSize; ++i) {
      LInSert(list, points[i]);
    }
    benchmark::DoNotOptimize(list);
    benchmark::ClobberMemory();
  }
}

void FillVector(benchmark::State& state) {
  Points points;
  std::vector<P*> vector;
  vector.reserve(kSize);
  for (auto _ : state) {
    vector.clear();
    for (std::size_t i = 0; i < kSize; ++i) {
      vector.push_back(points[i]);
    }
    benchmark::DoNotOptimize(vector.data());
    benchmark::ClobberMemory();
  }
}

void FillArray(benchmark::State& state) {
  Points points;
  std::array<P*, kSize> array{};
  std::size_t count = 0;
  for (auto _ : state) {
    count = 0;
    for (std::size_t i = 0; i < kSize; ++i) {
      array[count++] = points[i];
    }
    benchmark::DoNotOptimize(array.data());
    benchmark::DoNotOptimize(count);
    benchmark::ClobberMemory();
  }
}

// ---- A whole walk of 100 ----

void WalkList(benchmark::State& state) {
  Points points;
  List list = points.AsList();
  for (auto _ : state) {
    P* data = nullptr;
    for (int more = LFirst(list, data); more != 0; more = LNext(list, data)) {
      benchmark::DoNotOptimize(data);
    }
  }
}

void WalkVector(benchmark::State& state) {
  Points points;
  const std::vector<P*> vector = points.AsVector();
  for (auto _ : state) {
    for (P* data : vector) {
      benchmark::DoNotOptimize(data);
    }
  }
}

void WalkArray(benchmark::State& state) {
  Points points;
  const std::array<P*, kSize> array = points.AsArray();
  for (auto _ : state) {
    for (std::size_t i = 0; i < kSize; ++i) {
      benchmark::DoNotOptimize(array[i]);
    }
  }
}

// ---- A removal pass over 100 ----
//
// The argument says which points the pass removes: 0 none, 1 one (in the
// middle), 2 every other one, 3 all of them. Every variant starts each pass
// from a copy of the same full container, so each figure includes that copy.

Points MarkedPoints(const benchmark::State& state) {
  Points points;
  for (std::size_t i = 0; i < kSize; ++i) {
    bool marked = false;
    switch (state.range(0)) {
      case 1:
        marked = i == kSize / 2;
        break;
      case 2:
        marked = i % 2 == 0;
        break;
      case 3:
        marked = true;
        break;
      default:
        break;
    }
    points.points[i].y = marked ? 1 : 0;
  }
  return points;
}

void RemovalArgs(benchmark::internal::Benchmark* bench) {
  bench->ArgName("removes")->Arg(0)->Arg(1)->Arg(2)->Arg(3);
}

void RemoveList(benchmark::State& state) {
  Points points = MarkedPoints(state);
  const List full = points.AsList();
  for (auto _ : state) {
    List list = full;
    P* data = nullptr;
    for (int more = LFirst(list, data); more != 0; more = LNext(list, data)) {
      if (Marked(data)) {
        benchmark::DoNotOptimize(LRemove(list));
      }
    }
    benchmark::DoNotOptimize(list);
    benchmark::ClobberMemory();
  }
}

// Runs `pass` once per iteration on a fresh copy of the marked points in a
// vector.
template <class Pass>
void VectorRemoval(benchmark::State& state, Pass pass) {
  Points points = MarkedPoints(state);
  const std::vector<P*> full = points.AsVector();
  std::vector<P*> vector;
  vector.reserve(kSize);
  for (auto _ : state) {
    vector = full;
    pass(vector);
    benchmark::DoNotOptimize(vector.data());
    benchmark::ClobberMemory();
  }
}

void RemoveVectorErase(benchmark::State& state) {
  VectorRemoval(state, [](std::vector<P*>& vector) {
    for (auto it = vector.begin(); it != vector.end();) {
      it = Marked(*it) ? vector.erase(it) : it + 1;
    }
  });
}

void RemoveVectorEraseIf(benchmark::State& state) {
  VectorRemoval(state, [](std::vector<P*>& vector) { std::erase_if(vector, Marked); });
}

void RemoveArray(benchmark::State& state) {
  Points points = MarkedPoints(state);
  const std::array<P*, kSize> full = points.AsArray();
  std::array<P*, kSize> array{};
  for (auto _ : state) {
    array = full;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < kSize; ++i) {
      if (!Marked(array[i])) {
        array[kept++] = array[i];
      }
    }
    benchmark::DoNotOptimize(array.data());
    benchmark::DoNotOptimize(kept);
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(FillList);
BENCHMARK(FillVector);
BENCHMARK(FillArray);
BENCHMARK(WalkList);
BENCHMARK(WalkVector);
BENCHMARK(WalkArray);
BENCHMARK(RemoveList)->Apply(RemovalArgs);
BENCHMARK(RemoveVectorErase)->Apply(RemovalArgs);
BENCHMARK(RemoveVectorEraseIf)->Apply(RemovalArgs);
BENCHMARK(RemoveArray)->Apply(RemovalArgs);

BENCHMARK_MAIN();
