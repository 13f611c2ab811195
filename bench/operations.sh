#!/usr/bin/env bash
# The list's operations beside std::vector<P*> and a plain array, each on 100
# points (bench/point_list_bench.cpp), as the table of docs/performance.md
# gives them: for each work and container, the range of the median time over
# RUNS runs of 5 repetitions each, and in brackets the range of its ratio to
# the fastest container of the same work in the same run. Times are not
# repeatable; only these ranges are worth quoting.
#
# Usage: bench/operations.sh [RUNS [BENCHMARK_OPTION...]]
#   RUNS defaults to 3; the options go to every run (.ci/run passes
#   --benchmark_min_time=0.01, to run it quickly). The benchmarks of the
#   preset bench (build/bench) are built first if they are not there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bench=$root/build/bench/bench/point_list_bench
runs=${1:-3}
shift $(($# > 0 ? 1 : 0))
if [ ! -x "$bench" ]; then
  (cd "$root" && cmake --preset bench >/dev/null && cmake --build --preset bench >/dev/null)
fi

for run in $(seq "$runs"); do
  "$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv "$@" 2>/dev/null |
    awk -F, -v run="$run" '$1 ~ /_median"$/ { name = $1; gsub(/"|_median/, "", name); print run, name, $3 }'
done | awk '
  # FillList, WalkVector, RemoveVectorEraseIf/removes_one, ...: the work and
  # the container.
  {
    run = $1; name = $2; ns = $3
    if (name ~ /^(Fill|Walk)/) {
      work = name ~ /^Fill/ ? "fill" : "whole walk"; container = substr(name, 5)
    } else {
      split(name, part, "/"); work = part[2]; container = substr(part[1], 7)
      gsub(/_/, " ", work)
    }
    sub(/^VectorErase$/, "Vector", container)
    if (!(work in seen)) { seen[work] = 1; works[++n] = work }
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
    split("List Vector VectorEraseIf Array", containers, " ")
    for (key in time) {
      split(key, k, SUBSEP)
      widen("ns" SUBSEP k[2] SUBSEP k[3], time[key])
      widen("ratio" SUBSEP k[2] SUBSEP k[3], time[key] / fastest[k[1], k[2]])
    }
    printf "%-20s %-24s %-24s %-24s %-24s\n", "work on 100 points", "point list",
      "vector, erase at it", "std::erase_if", "plain array"
    for (w = 1; w <= n; ++w) {
      printf "%-20s", works[w]
      for (c = 1; c <= 4; ++c) {
        key = works[w] SUBSEP containers[c]
        cell = ("ns" SUBSEP key) in low ? range("ns" SUBSEP key, "%.0f") " ns (" range("ratio" SUBSEP key, "%.1f") ")" : ""
        printf " %-24s", cell
      }
      printf "\n"
    }
  }'
