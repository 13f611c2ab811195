#!/usr/bin/env bash
# The cost of one whole run of point_list_demo beside the least any program
# can do for the same output: bench/minimal_writer.c, which hands the bytes of
# a run that removes no point to stdout in a single fwrite, the run of the
# target (7,7) as the tests' oracle states it. A demo whose run of (7,7),
# with the clock held, is not those bytes stops the script at once, with the
# first line that differs. The demo's runs are then that very one, with nothing preloaded:
# they start at the next second of the real clock that draws (7,7), found
# beforehand with the clock held (held_clock.sh), and each is checked to
# have written the writer's bytes. That second comes some 50 seconds later
# on average; the script says on stderr which one it waits for, and how long.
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
#   BUILD_DIR is a Linux build with the tests (default: build/default, from
#   cmake --workflow --preset default); it holds the program and the library
#   that holds the clock.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/default}

for tool in valgrind readelf cc c++ /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "needs $tool (Debian packages: valgrind binutils gcc g++ time)" >&2; exit 1; }
done
valgrind=$(command -v valgrind)
# shellcheck source-path=SCRIPTDIR source=held_clock.sh
source "$root/bench/held_clock.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
writer=$work/minimal_writer
c++ -std=c++20 -I"$root/tests" -o "$work/run_bytes" "$root/bench/run_bytes.cpp"
"$work/run_bytes" 7 7 >"$work/run_bytes.h"
cc -O2 -I"$work" -o "$writer" "$root/bench/minimal_writer.c"
"$writer" >"$work/writer.out"
held "$(second_for 7 7)" "$demo" >"$work/held.out"
if ! cmp -s "$work/held.out" "$work/writer.out"; then
  echo "point_list_demo's run of (7,7), with the clock held, is not the oracle's" \
    "(tests/expected_run.h), which bench/minimal_writer.c writes; the first line that differs," \
    "in UTF-8 (< the demo's, > the oracle's):" >&2
  diff <(iconv -f CP949 -t UTF-8 "$work/held.out") <(iconv -f CP949 -t UTF-8 "$work/writer.out") |
    grep -m 2 '^[<>]' >&2
  exit 1
fi

# Instructions of the whole process, start-up and shutdown included; the
# profile is left in $work/NAME.callgrind.
instructions() {  # instructions PROGRAM NAME
  env -i "$valgrind" --tool=callgrind --callgrind-out-file="$work/$2.callgrind" "$1" 2>&1 >"$work/$2.out" |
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
# Each run's output is kept in $work/NAME.out.N.
peak_kib() {  # peak_kib PROGRAM NAME
  for run in $(seq 11); do
    env -i /usr/bin/time -v "$1" 2>&1 >"$work/$2.out.$run" |
      sed -n 's/.*Maximum resident set size (kbytes): //p'
  done | sort -n | awk '{ kib[NR] = $1 } END { print kib[6], kib[1], kib[NR] }'
}
# The demo's runs, from the start of the next second that draws (7,7); until
# every one of them has written the writer's bytes, they are made again in
# the next such second.
writer_ir=$(instructions "$writer" writer)
read -r writer_kib writer_min writer_max < <(peak_kib "$writer" writer)
for attempt in 1 2 3; do
  second=$(second_for 7 7 $(($(date +%s) + 2)))
  wait=$(awk -v s="$second" -v now="$(date +%s.%N)" 'BEGIN { printf "%.1f", s - now }')
  echo "waiting for the clock's second $second, which draws (7,7): about $wait s" >&2
  sleep "$wait"
  demo_ir=$(instructions "$demo" demo)
  read -r demo_kib demo_min demo_max < <(peak_kib "$demo" demo)
  drawn=$(for out in "$work"/demo.out*; do cmp -s "$out" "$work/writer.out" || echo "$out"; done)
  [ -n "$drawn" ] || break
  echo "a run of attempt $attempt left the second $second; once more" >&2
  [ "$attempt" -lt 3 ] || { echo "no attempt ran wholly in its second" >&2; exit 1; }
done

echo "every program run with an empty environment (env -i)"
printf '%-16s %12s %18s\n' program instructions "peak KiB (range)"
printf '%-16s %12s %18s   (target (7,7), second %s)\n' point_list_demo "$demo_ir" \
  "$demo_kib ($demo_min-$demo_max)" "$second"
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
