#!/usr/bin/env bash
# Sources .ci/run (RUN), which then only defines its functions, and fails
# unless its gates fail as they must in CASE:
#   errexit     a gate whose first command fails fails, and runs nothing
#               after it, whatever would pass after it;
#   keep-going  of three gates, the middle one failing: the run stops after
#               it, naming it; with --keep-going the third runs too, and the
#               run then fails, naming the middle one alone;
#   doc-run     a doc's block whose first command fails: doc_run fails,
#               naming the doc and the block, and runs nothing after it;
#   links       a docs page that links to a file that does not exist, the
#               README's links being sound: gate links fails, naming it;
#   compilers   gate compilers, given a compiler that builds and one that
#               cannot, fails once both have run, and reports each build
#               as the build saw itself, or as FAILED;
#   standard    gate compilers, given a compiler that builds at another
#               standard than the one asked for, fails: the build's own
#               static assertion says so.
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
  doc-run)
    # shellcheck disable=SC2016 # Markdown's backticks
    printf '# A doc\n\n```sh probe\nfalse\necho "went on"\n```\n' >"$work/doc.md"
    (doc_run "$work/doc.md" "sh probe") >"$work/out" 2>&1
    status=$?
    out=$(cat "$work/out")
    [ "$status" -ne 0 ] || fail "doc_run passed a failing block: $out"
    grep -q "^went on" <<<"$out" && fail "doc_run went on after the failing command: $out"
    grep -qF "doc.md's block \`\`\`sh probe fails as written" <<<"$out" ||
      fail "doc_run did not name the doc and its block: $out"
    ;;
  links)
    mkdir -p "$work/tree/docs"
    printf 'See [the page](docs/page.md).\n' >"$work/tree/README.md"
    printf 'Back to [the README](../README.md), on to [a page](gone.md).\n' >"$work/tree/docs/page.md"
    (cd "$work/tree" && gate_links) >"$work/out" 2>&1
    status=$?
    out=$(cat "$work/out")
    [ "$status" -ne 0 ] || fail "gate links passed a link to no file: $out"
    grep -qF "docs/page.md links to gone.md, which does not exist" <<<"$out" ||
      fail "gate links did not name the broken link: $out"
    ;;
  standard | compilers)
    if [ "$case" = standard ]; then
      printf '#!/bin/sh\nexec g++ "$@" -std=c++14\n' >"$work/bin/g++14"
      compilers=(g++14:none)
    else
      printf '#!/bin/sh\nexit 1\n' >"$work/bin/broken++"
      compilers=(g++:g++ broken++:none)
    fi
    chmod +x "$work/bin"/*
    standards=(11)
    m32_compiler=""
    compilers_builds=$work/builds
    (PATH=$work/bin:$PATH gate_compilers) >"$work/out" 2>&1
    status=$?
    out=$(cat "$work/out")
    [ "$status" -ne 0 ] || fail "the gate passed: $out"
    if [ "$case" = standard ]; then
      grep -qF "compiled at another C++ standard than it asked for" <<<"$out" ||
        fail "the build at another standard did not say so: $out"
      grep -qE "^g\+\+14 .*C\+\+11 asked +x86-64 Linux +FAILED" <<<"$out" ||
        fail "no FAILED line of the build at another standard: $out"
    else
      grep -qE "^GNU [0-9.]+, C\+\+201103, 64-bit +x86-64 Linux +passed$" <<<"$out" ||
        fail "no line of g++'s own build at C++11: $out"
      grep -qE "^broken\+\+ \(no build\), C\+\+11 asked +x86-64 Linux +FAILED$" <<<"$out" ||
        fail "no FAILED line of the build that could not be made: $out"
    fi
    ;;
  *) fail "no such case" ;;
esac
echo "$case: as it must"
