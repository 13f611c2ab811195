#!/usr/bin/env bash
# Sources .ci/run (RUN), which then only defines its functions, and fails
# unless its gates fail as they must in CASE:
#   errexit     a gate whose first command fails fails, and runs nothing
#               after it, whatever would pass after it;
#   keep-going  of three gates, the middle one failing: the run stops after
#               it, naming it; with --keep-going the third runs too, and the
#               run then fails, naming the middle one alone;
#   compilers   gate compilers, given a compiler that builds and one that
#               cannot, fails once both have run, and reports each build
#               as the build saw itself, or as FAILED.
# Its builds go to a scratch folder (WORK_DIR), not to the tree's build/.
#
# Usage: check_gates.sh RUN WORK_DIR CASE
set -u
run=$1 work=$2 case=$3
fail() { echo "$case: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work/bin"
# shellcheck source-path=SCRIPTDIR/../../.. source=.ci/run
source "$run"
set +e
case $case in
  errexit)
    gate_probe() {  # a command that fails, then one that passes
      false
      echo "went on after a failure"
    }
    # As .ci/run calls it: a command of its own, whose status nothing tests.
    (run_gate probe) >"$work/out" 2>&1
    status=$?
    out=$(cat "$work/out")
    [ "$status" -ne 0 ] || fail "the gate passed: $out"
    grep -q "went on" <<<"$out" && fail "the gate went on after its failing command: $out"
    grep -qF "== gate probe FAILED" <<<"$out" || fail "the gate's failure was not named: $out"
    ;;
  keep-going)
    gate_first() { echo "ran first"; }
    gate_middle() { false; }
    gate_last() { echo "ran last"; }
    all_gates=(first middle last)
    for mode in "" --keep-going; do
      (main $mode) >"$work/out" 2>&1
      status=$?
      out=$(cat "$work/out")
      [ "$status" -ne 0 ] || fail "the run ${mode:-without --keep-going} passed: $out"
      grep -qF "== gate middle FAILED" <<<"$out" || fail "the middle gate's failure was not named: $out"
      if [ -z "$mode" ]; then
        grep -q "ran last" <<<"$out" && fail "the run went on past the failed gate: $out"
      else
        grep -q "ran last" <<<"$out" || fail "--keep-going did not run the last gate: $out"
        tail -n 1 <<<"$out" | grep -qxE "== the gates that failed, in [0-9]+ s: middle" ||
          fail "--keep-going did not end naming the middle gate alone: $out"
      fi
    done
    ;;
  compilers)
    printf '#!/bin/sh\nexit 1\n' >"$work/bin/broken++"
    chmod +x "$work/bin/broken++"
    compilers=(g++:g++ broken++:none)
    standards=(11)
    m32_compiler=""
    compilers_builds=$work/builds
    (PATH=$work/bin:$PATH gate_compilers) >"$work/out" 2>&1
    status=$?
    out=$(cat "$work/out")
    [ "$status" -ne 0 ] || fail "the gate passed: $out"
    grep -qE "^GNU [0-9.]+, C\+\+201103, 64-bit +x86-64 Linux +passed$" <<<"$out" ||
      fail "no line of g++'s own build at C++11: $out"
    grep -qE "^broken\+\+ \(no build\), C\+\+11 asked +x86-64 Linux +FAILED$" <<<"$out" ||
      fail "no FAILED line of the build that could not be made: $out"
    ;;
  *) fail "no such case" ;;
esac
echo "$case: as it must"
