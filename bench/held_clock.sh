# shellcheck shell=bash
# Sourced by the benchmarks of a whole run: the clock held at a chosen
# second by the tests' preloaded library (FAULT_CLOCK), so that a run draws
# the target that a row names, or the second found in which the real clock
# draws it. The library adds the same instructions to every run of the demo
# that it is loaded into: some 18,400, mostly its own loading. Every held run has an empty
# environment but for the preload's three settings, whose lengths differ by
# a few bytes at most.
#
# Needs $build, a Linux build with the tests, and sets $demo and $preload.
demo=${build:?held_clock.sh needs \$build}/point_list_demo
preload=$build/tests/libpoint_list_fault_injection.so
for file in "$demo" "$preload"; do
  [ -e "$file" ] || { echo "no $file: build $build with the tests first" >&2; exit 1; }
done

# held SECOND COMMAND...: COMMAND with the demo's clock held at SECOND.
held() {
  env -i "LD_PRELOAD=$preload" FAULT_PROGRAM=point_list_demo "FAULT_CLOCK=$1" "${@:2}"
}

# second_for X Y [FROM]: the first second from FROM (0) on whose run draws
# the target "X Y".
second_for() {
  local second=${3:-0}
  until [ "$(held "$second" "$demo" | head -n 1)" = "srand() $1 $2" ]; do
    second=$((second + 1))
  done
  echo "$second"
}
