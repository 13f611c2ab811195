// The list's operations beside the same work on std::vector<P*> and on a
// plain pointer array with a hand-written loop, each on n points, n from 10
// to 100 (the list's capacity) in steps of 10. Read each figure as a ratio to
// another of its work and n in the same run.
#include <benchmark/benchmark.h>
#include <point_list/point_list.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "called_passes.h"

namespace {

constexpr std::size_t kSize = kListCapacity;

// Up to 100 points; y marks the ones a removal pass takes out.
struct Points {
  std::array<P, kSize> points{};
  std::size_t n;
  explicit Points(std::size_t count) : n(count) {
    for (std::size_t i = 0; i < kSize; ++i) {
      SetP(points[i], static_cast<std::int32_t>(i), 0);
    }
  }
  P* operator[](std::size_t i) { return &points[i]; }

  // The first n points, in order, in each kind of container.
  List AsList() {
    List list;
    ListInit(list);
    for (std::size_t i = 0; i < n; ++i) {
      LInSert(list, (*this)[i]);
    }
    return list;
  }
  std::vector<P*> AsVector() {
    std::vector<P*> vector;
    for (std::size_t i = 0; i < n; ++i) {
      vector.push_back((*this)[i]);
    }
    return vector;
  }
  std::array<P*, kSize> AsArray() {
    std::array<P*, kSize> array{};
    for (std::size_t i = 0; i < n; ++i) {
      array[i] = (*this)[i];
    }
    return array;
  }
};

std::size_t Count(const benchmark::State& state) {
  return static_cast<std::size_t>(state.range(0));
}

using called_passes::Marked;

// ---- Filling with n points ----

void FillList(benchmark::State& state) {
  Points points(Count(state));
  List list;
  for (auto _ : state) {
    ListInit(list);
    for (std::size_t i = 0; i < points.n; ++i) {
      LInSert(list, points[i]);
    }
    benchmark::DoNotOptimize(list);
    benchmark::ClobberMemory();
  }
}

void FillVector(benchmark::State& state) {
  Points points(Count(state));
  std::vector<P*> vector;
  vector.reserve(kSize);
  for (auto _ : state) {
    vector.clear();
    for (std::size_t i = 0; i < points.n; ++i) {
      vector.push_back(points[i]);
    }
    benchmark::DoNotOptimize(vector.data());
    benchmark::ClobberMemory();
  }
}

// The list's semantics by hand: a bounded append that refuses the 101st point
// with a line.
void FillArray(benchmark::State& state) {
  Points points(Count(state));
  std::array<P*, kSize> items{};
  for (auto _ : state) {
    std::int32_t count = 0;
    for (std::size_t i = 0; i < points.n; ++i) {
      if (count >= static_cast<std::int32_t>(kSize)) {
        std::puts("full");
      } else {
        items[static_cast<std::size_t>(count++)] = points[i];
      }
    }
    const std::int32_t filled = count;
    benchmark::DoNotOptimize(items.data());
    benchmark::DoNotOptimize(filled);
    benchmark::ClobberMemory();
  }
}

// ---- A whole walk of n ----

void WalkList(benchmark::State& state) {
  Points points(Count(state));
  List list = points.AsList();
  for (auto _ : state) {
    P* data = nullptr;
    for (int more = LFirst(list, data); more != 0; more = LNext(list, data)) {
      benchmark::DoNotOptimize(data);
    }
  }
}

void WalkVector(benchmark::State& state) {
  Points points(Count(state));
  const std::vector<P*> vector = points.AsVector();
  for (auto _ : state) {
    for (P* data : vector) {
      benchmark::DoNotOptimize(data);
    }
  }
}

void WalkArray(benchmark::State& state) {
  Points points(Count(state));
  const std::array<P*, kSize> array = points.AsArray();
  for (auto _ : state) {
    for (std::size_t i = 0; i < points.n; ++i) {
      benchmark::DoNotOptimize(array[i]);
    }
  }
}

// ---- A removal pass over n ----
//
// Each pass removes the points that `Removal` names. Every variant starts each
// pass from a copy of the same full container, so each figure includes that
// copy.

enum class Removal { kNone, kOne, kEveryOther, kAll };

Points MarkedPoints(const benchmark::State& state, Removal removal) {
  Points points(Count(state));
  for (std::size_t i = 0; i < points.n; ++i) {
    bool marked = false;
    switch (removal) {
      case Removal::kNone:
        break;
      case Removal::kOne:
        marked = i == points.n / 2;  // in the middle
        break;
      case Removal::kEveryOther:
        marked = i % 2 == 0;
        break;
      case Removal::kAll:
        marked = true;
        break;
    }
    points.points[i].y = marked ? 1 : 0;
  }
  return points;
}

void RemoveList(benchmark::State& state, Removal removal) {
  Points points = MarkedPoints(state, removal);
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
void VectorRemoval(benchmark::State& state, Removal removal, Pass pass) {
  Points points = MarkedPoints(state, removal);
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

void RemoveVectorErase(benchmark::State& state, Removal removal) {
  VectorRemoval(state, removal, [](std::vector<P*>& vector) {
    for (auto it = vector.begin(); it != vector.end();) {
      it = Marked(*it) ? vector.erase(it) : it + 1;
    }
  });
}

void RemoveVectorEraseIf(benchmark::State& state, Removal removal) {
  VectorRemoval(state, removal, [](std::vector<P*>& vector) { std::erase_if(vector, Marked); });
}

void RemoveArray(benchmark::State& state, Removal removal) {
  Points points = MarkedPoints(state, removal);
  const std::array<P*, kSize> full = points.AsArray();
  std::array<P*, kSize> array{};
  for (auto _ : state) {
    array = full;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < points.n; ++i) {
      if (!Marked(array[i])) {
        array[kept++] = array[i];
      }
    }
    benchmark::DoNotOptimize(array.data());
    benchmark::DoNotOptimize(kept);
    benchmark::ClobberMemory();
  }
}

// ---- The same passes, reached through a call that cannot be inlined ----

void CalledFillList(benchmark::State& state) {
  Points points(Count(state));
  const std::array<P*, kSize> addresses = points.AsArray();
  List list;
  for (auto _ : state) {
    called_passes::FillList(list, addresses.data(), points.n);
    benchmark::DoNotOptimize(list);
    benchmark::ClobberMemory();
  }
}

void CalledFillVector(benchmark::State& state) {
  Points points(Count(state));
  const std::array<P*, kSize> addresses = points.AsArray();
  std::vector<P*> vector;
  vector.reserve(kSize);
  for (auto _ : state) {
    called_passes::FillVector(vector, addresses.data(), points.n);
    benchmark::DoNotOptimize(vector.data());
    benchmark::ClobberMemory();
  }
}

void CalledFillArray(benchmark::State& state) {
  Points points(Count(state));
  const std::array<P*, kSize> addresses = points.AsArray();
  called_passes::Array items{};
  std::int32_t count = 0;
  for (auto _ : state) {
    called_passes::FillArray(items, count, addresses.data(), points.n);
    benchmark::DoNotOptimize(items.data());
    benchmark::DoNotOptimize(count);
    benchmark::ClobberMemory();
  }
}

void CalledWalkList(benchmark::State& state) {
  Points points(Count(state));
  List list = points.AsList();
  for (auto _ : state) {
    benchmark::DoNotOptimize(called_passes::WalkList(list));
  }
}

void CalledWalkVector(benchmark::State& state) {
  Points points(Count(state));
  const std::vector<P*> vector = points.AsVector();
  for (auto _ : state) {
    benchmark::DoNotOptimize(called_passes::WalkVector(vector));
  }
}

void CalledWalkArray(benchmark::State& state) {
  Points points(Count(state));
  const std::array<P*, kSize> array = points.AsArray();
  for (auto _ : state) {
    benchmark::DoNotOptimize(called_passes::WalkArray(array, points.n));
  }
}

void CalledRemoveList(benchmark::State& state, Removal removal) {
  Points points = MarkedPoints(state, removal);
  const List full = points.AsList();
  for (auto _ : state) {
    List list = full;
    called_passes::RemoveList(list);
    benchmark::DoNotOptimize(list);
    benchmark::ClobberMemory();
  }
}

void CalledRemoveVectorErase(benchmark::State& state, Removal removal) {
  VectorRemoval(state, removal, called_passes::RemoveVector);
}

// Each benchmark at n = 10, 20, ..., 100.
void EveryCount(benchmark::internal::Benchmark* benchmark) {
  for (std::int64_t n = 10; n <= static_cast<std::int64_t>(kSize); n += 10) {
    benchmark->Arg(n);
  }
}

}  // namespace

BENCHMARK(FillList)->Apply(EveryCount);
BENCHMARK(FillVector)->Apply(EveryCount);
BENCHMARK(FillArray)->Apply(EveryCount);
BENCHMARK(WalkList)->Apply(EveryCount);
BENCHMARK(WalkVector)->Apply(EveryCount);
BENCHMARK(WalkArray)->Apply(EveryCount);
BENCHMARK(CalledFillList)->Apply(EveryCount);
BENCHMARK(CalledFillVector)->Apply(EveryCount);
BENCHMARK(CalledFillArray)->Apply(EveryCount);
BENCHMARK(CalledWalkList)->Apply(EveryCount);
BENCHMARK(CalledWalkVector)->Apply(EveryCount);
BENCHMARK(CalledWalkArray)->Apply(EveryCount);

// The removal passes, named for what they remove: RemoveList/removes_none/N
// and so on; CalledRemoveList/... through called_passes.cpp.
int main(int argc, char** argv) {
  const struct {
    const char* name;
    void (*pass)(benchmark::State&, Removal);
  } passes[] = {{"RemoveList", RemoveList},
                {"RemoveVectorErase", RemoveVectorErase},
                {"RemoveVectorEraseIf", RemoveVectorEraseIf},
                {"RemoveArray", RemoveArray},
                {"CalledRemoveList", CalledRemoveList},
                {"CalledRemoveVectorErase", CalledRemoveVectorErase}};
  const struct {
    const char* name;
    Removal removal;
  } removals[] = {{"removes_none", Removal::kNone},
                  {"removes_one", Removal::kOne},
                  {"removes_every_other", Removal::kEveryOther},
                  {"removes_all", Removal::kAll}};
  for (const auto& pass : passes) {
    for (const auto& removal : removals) {
      const std::string name = std::string(pass.name) + "/" + removal.name;
      benchmark::RegisterBenchmark(name.c_str(), pass.pass, removal.removal)->Apply(EveryCount);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
