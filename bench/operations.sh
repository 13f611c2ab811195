#!/usr/bin/env bash
# The list's operations beside std::vector<P*> and a plain array
# (bench/point_list_bench.cpp), each on n points for n = 10, 20, ..., 100,
# each compiled inline where it is timed and, as "called", through a call
# that cannot be inlined (bench/called_passes.cpp).
#
# Prints the processor's model, then, at 100 points, for each work and container the range over RUNS
# runs of its time, the least of 9 repetitions interleaved at random with
# the others' (noise only ever adds time), and in brackets the range of its
# ratio to the fastest container of the same work in the same run. Then the
# list's time over its reference's in the same run, for the works that have
# one, as the median over the runs, which one noisy run cannot move, and the
# range. Times are
# not repeatable; only these ranges are worth quoting. Every time, at every n, goes to
# operations.csv in the build folder (run,work,container,n,ns), which bench/plot.sh
# draws.
#
# Usage: bench/operations.sh [RUNS [BENCHMARK_OPTION...]]
#   RUNS defaults to 3; the options go to every run. The benchmarks of the
#   preset bench (build/bench) are built first if they are not there; with
#   BENCH_BUILD set, those of that build folder, made with the preset bench
#   and another compiler (-DCMAKE_CXX_COMPILER=clang++). About
#   half a minute in all, the build included, on a machine of this project's
#   CI.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD:-$root/build/bench}
bench=$build/bench/point_list_bench
data=$build/operations.csv
runs=${1:-3}
shift $(($# > 0 ? 1 : 0))
if [ ! -x "$bench" ]; then
  (cd "$root" && cmake --preset bench >/dev/null && cmake --build --preset bench >/dev/null)
fi

# The machine, beside its figures: they differ from one processor to another.
echo "processor: $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)," \
  "$(nproc) cores available to this run; $(date -u +%Y-%m-%d)"

# FillList/40, RemoveVectorEraseIf/removes_one/40, CalledFillList/40, ...: the work, the
# container and n of each repetition; the least of each.
for run in $(seq "$runs"); do
  "$bench" --benchmark_repetitions=9 --benchmark_min_time=0.003 --benchmark_enable_random_interleaving=true \
    --benchmark_format=csv "$@" \
    2>/dev/null |
    awk -F, -v run="$run" '$1 ~ /^"[A-Z]/ && $1 !~ /_(mean|median|stddev|cv)"$/ {
      name = $1; gsub(/"/, "", name); n = split(name, part, "/")
      called = sub(/^Called/, "", part[1])
      if (n == 2) {
        work = part[1] ~ /^Fill/ ? "fill" : "whole walk"; container = substr(part[1], 5)
      } else {
        work = part[2]; gsub(/_/, " ", work); container = substr(part[1], 7)
      }
      sub(/^VectorErase$/, "Vector", container)
      if (called) work = work " (called)"
      key = work "," container "," part[n]
      if (!(key in least) || $3 + 0 < least[key]) least[key] = $3 + 0
      if (!(key in order)) { order[key] = ++count; keys[count] = key }
    }
    END { for (i = 1; i <= count; ++i) printf "%s,%s,%s\n", run, keys[i], least[keys[i]] }'
done >"$data"

awk -F, '
  $4 == 100 {
    run = $1; work = $2; container = $3; ns = $5
    time[run, work, container] = ns
    if (!((run, work) in fastest) || ns < fastest[run, work]) fastest[run, work] = ns
    runs[run] = 1
  }
  function widen(key, value) {
    if (!(key in low) || value < low[key]) low[key] = value
    if (!(key in high) || value > high[key]) high[key] = value
  }
  function range(key, format,    least, most) {
    least = sprintf(format, low[key]); most = sprintf(format, high[key])
    return least == most ? least : least "-" most
  }
  END {
    n = split("fill;whole walk;removes none;removes one;removes every other;removes all;" \
      "fill (called);whole walk (called);removes every other (called);removes all (called)", works, ";")
    split("List Vector VectorEraseIf Array", containers, " ")
    for (key in time) {
      split(key, k, SUBSEP)
      widen("ns" SUBSEP k[2] SUBSEP k[3], time[key])
      widen("ratio" SUBSEP k[2] SUBSEP k[3], time[key] / fastest[k[1], k[2]])
    }
    printf "%-30s %-24s %-24s %-24s %-24s\n", "work on 100 points", "point list",
      "vector, erase at it", "std::erase_if", "plain array"
    for (w = 1; w <= n; ++w) {
      printf "%-30s", works[w]
      for (c = 1; c <= 4; ++c) {
        key = works[w] SUBSEP containers[c]
        cell = ("ns" SUBSEP key) in low ? range("ns" SUBSEP key, "%.0f") " ns (" range("ratio" SUBSEP key, "%.1f") ")" : ""
        printf " %-24s", cell
      }
      printf "\n"
    }
    # The list beside the same semantics by hand, and beside the vector that
    # slides its tail down at each removal, as the list does.
    pairs = split("fill;whole walk;removes every other;removes all;fill (called);" \
      "whole walk (called);removes every other (called);removes all (called)", pair_works, ";")
    split("Array Array Vector Vector Array Array Vector Vector", references, " ")
    split("plain array;plain array;vector, erase at it;vector, erase at it;" \
      "plain array;plain array;vector, erase at it;vector, erase at it", reference_names, ";")
    printf "\nat 100 points, the list'"'"'s time over its reference'"'"'s in the same run,\n"
    printf "the median over the runs (the range)\n"
    for (g = 1; g <= pairs; ++g) {
      key = "pair" SUBSEP g
      m = 0
      for (run in runs) {
        ratio = time[run, pair_works[g], "List"] / time[run, pair_works[g], references[g]]
        widen(key, ratio)
        ratios[++m] = ratio
      }
      for (i = 2; i <= m; ++i) {  # insertion sort of the m ratios
        for (j = i; j > 1 && ratios[j - 1] > ratios[j]; --j) {
          swap = ratios[j]; ratios[j] = ratios[j - 1]; ratios[j - 1] = swap
        }
      }
      median = m % 2 ? ratios[(m + 1) / 2] : (ratios[m / 2] + ratios[m / 2 + 1]) / 2
      printf "%-30s list / %-20s %.2f (%s)\n", pair_works[g], reference_names[g], median,
        range(key, "%.2f")
    }
  }' "$data"
