#!/usr/bin/env bash
# The cost of one whole run of point_list_demo beside the least any program
# can do for the same output: bench/minimal_writer.c, which hands the bytes of
# a run that removes no point to stdout in a single fwrite.
#
# Prints, for both, the instructions of the whole process (valgrind's
# callgrind, repeatable on a noisy machine), their ratio and the demo's
# instructions above the writer's: the ratio moves with the layout of the
# binary and the environment, the difference hardly at all. Then where the instructions go (callgrind_annotate's
# inclusive counts of a few functions), the peak memory (/usr/bin/time -v:
# the median of 11 runs, and their range), and the shared libraries the
# demo needs (readelf -d).
#
# Every program runs with an empty environment, whoever calls the script:
# each variable adds start-up work, so the figures would otherwise depend on
# the caller's shell.
#
# Usage: bench/startup.sh [BUILD_DIR]
#   BUILD_DIR holds the point_list_demo to measure. Without it, the program
#   of the preset run (build/run), built first if it is not there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/run}
demo=$build/point_list_demo

for tool in valgrind readelf cc /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "needs $tool (Debian packages: valgrind binutils gcc time)" >&2; exit 1; }
done
valgrind=$(command -v valgrind)
if [ ! -x "$demo" ]; then
  if [ $# -gt 0 ]; then
    echo "no point_list_demo in $build" >&2
    exit 1
  fi
  (cd "$root" && cmake --preset run >/dev/null && cmake --build --preset run >/dev/null)
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
writer=$work/minimal_writer
cc -O2 -o "$writer" "$root/bench/minimal_writer.c"

# Instructions of the whole process, start-up and shutdown included; the
# profile is left in $work/NAME.callgrind.
instructions() {  # instructions PROGRAM NAME
  env -i "$valgrind" --tool=callgrind --callgrind-out-file="$work/$2.callgrind" "$1" 2>&1 >"$work/out" |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
# The inclusive instructions of the functions that a run's cost is made of,
# one line each: main, the output calls, the seeding, and the dynamic
# linker's binding of each library function at its first call.
breakdown() {  # breakdown NAME
  callgrind_annotate --inclusive=yes --threshold=100 "$work/$1.callgrind" |
    sed -n 's/^ *\([0-9,]*\) .*:\(main\|printf\|puts\|fwrite\|srand\|_dl_runtime_resolve_xsave\) \[.*/\2 \1/p' |
    while read -r function count; do printf '  %-16s %-28s %8s\n' "$1" "$function" "$count"; done
}
# Peak resident memory in KiB over 11 runs (one run varies by a few pages):
# the median, the least and the most.
peak_kib() {
  for _ in $(seq 11); do
    env -i /usr/bin/time -v "$1" 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): //p'
  done | sort -n | awk '{ kib[NR] = $1 } END { print kib[6], kib[1], kib[NR] }'
}

demo_ir=$(instructions "$demo" demo)
demo_target=$(head -n 1 "$work/out")
writer_ir=$(instructions "$writer" writer)
read -r demo_kib demo_min demo_max < <(peak_kib "$demo")
read -r writer_kib writer_min writer_max < <(peak_kib "$writer")

echo "every program run with an empty environment (env -i)"
printf '%-16s %12s %18s\n' program instructions "peak KiB (range)"
printf '%-16s %12s %18s   (%s)\n' point_list_demo "$demo_ir" "$demo_kib ($demo_min-$demo_max)" "$demo_target"
printf '%-16s %12s %18s\n' minimal_writer "$writer_ir" "$writer_kib ($writer_min-$writer_max)"
awk -v d="$demo_ir" -v w="$writer_ir" -v dm="$demo_kib" -v wm="$writer_kib" 'BEGIN {
  printf "instructions ratio %.3f\n", d / w
  printf "above the writer   %d\n", d - w
  printf "peak memory ratio  %.3f (medians)\n", dm / wm }'
echo "inclusive instructions of the functions a run's cost is made of:"
breakdown demo
breakdown writer
echo "shared libraries point_list_demo needs:"
readelf -d "$demo" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/  \1/p'
