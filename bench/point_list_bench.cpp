// The list's operations beside the same work on std::vector<P*> and on a
// plain pointer array with a hand-written loop. Read each figure as a ratio
// to the fastest of its group in the same run.
#include <benchmark/benchmark.h>
#include <point_list/point_list.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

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
// Each pass removes the points that `Removal` names. Every variant starts each
// pass from a copy of the same full container, so each figure includes that
// copy.

enum class Removal { kNone, kOne, kEveryOther, kAll };

Points MarkedPoints(Removal removal) {
  Points points;
  for (std::size_t i = 0; i < kSize; ++i) {
    bool marked = false;
    switch (removal) {
      case Removal::kNone:
        break;
      case Removal::kOne:
        marked = i == kSize / 2;  // in the middle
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
  Points points = MarkedPoints(removal);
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
  Points points = MarkedPoints(removal);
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
  Points points = MarkedPoints(removal);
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

// The removal passes, named for what they remove: RemoveList/removes_none and
// so on.
int main(int argc, char** argv) {
  const struct {
    const char* name;
    void (*pass)(benchmark::State&, Removal);
  } passes[] = {{"RemoveList", RemoveList},
                {"RemoveVectorErase", RemoveVectorErase},
                {"RemoveVectorEraseIf", RemoveVectorEraseIf},
                {"RemoveArray", RemoveArray}};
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
      benchmark::RegisterBenchmark(name.c_str(), pass.pass, removal.removal);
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
