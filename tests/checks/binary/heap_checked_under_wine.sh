#!/usr/bin/env bash
# Runs a Windows program under Wine with Wine's heap checks on, and fails when
# Wine finds the heap damaged (an "err:heap" line), as a write past the end of
# a block does. The program's stdout passes through, its exit status is this
# script's (named on stderr when it is not 0), and its own stderr lines pass
# through to stderr.
#
# Wine checks its heap blocks only while its heap channel traces, which writes
# a line for each allocation: that trace is dropped. Once the heap is damaged,
# Wine goes on checking it for minutes, so the program is stopped at the first
# error.
#
# Usage: heap_checked_under_wine.sh EMULATOR PROGRAM.exe [ARGUMENTS...]
set -u
emulator=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkfifo "$work/stderr"

WINEDEBUG=-all,+heap "$emulator" "$@" 2>"$work/stderr" &
program=$!
awk '/^[0-9a-f]+:err:heap:/ { print; damaged = 1; exit }
     !/^[0-9a-f]+:trace:heap:/ { print }
     END { exit damaged }' <"$work/stderr" >&2
damaged=$?
if [ "$damaged" -ne 0 ]; then
  kill "$program" 2>/dev/null
fi
wait "$program"
status=$?
if [ "$damaged" -ne 0 ]; then
  echo "Wine found the heap damaged (the err:heap line above)" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "the program exited with $status" >&2
fi
exit "$status"
