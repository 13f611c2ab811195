#!/usr/bin/env bash
# What a removal adds to a whole run of point_list_demo: the instructions of
# the run (valgrind's callgrind) for targets that remove nothing, the first,
# the middle and the last point, with the clock held at a second that draws
# each one.
#
# The clock is held by the tests' preloaded library (held_clock.sh), which
# adds the same instructions to every run; only the differences between rows
# mean anything.
#
# Usage: bench/removal.sh [BUILD_DIR]
#   BUILD_DIR is a Linux build with the tests (default: build/default, from
#   cmake --workflow --preset default); it holds the program and the library.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/default}
valgrind=$(command -v valgrind) || { echo "needs valgrind (Debian package valgrind)" >&2; exit 1; }
# shellcheck source-path=SCRIPTDIR source=held_clock.sh
source "$root/bench/held_clock.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

instructions() {  # instructions SECOND
  held "$1" "$valgrind" --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$demo" \
    2>&1 >/dev/null | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

printf '%-7s %-34s %7s %13s %13s\n' target removes second instructions "beside (7,7)"
base=
while read -r x y removes; do
  second=$(second_for "$x" "$y")
  count=$(instructions "$second")
  base=${base:-$count}
  printf '(%s,%s)   %-34s %7s %13s %+13d\n' "$x" "$y" "$removes" "$second" "$count" $((count - base))
done <<'TARGETS'
7 7 nothing
2 1 nothing (one coordinate shared)
1 2 the first point, four behind it
3 4 the middle point, two behind it
5 6 the last point, none behind it
TARGETS
