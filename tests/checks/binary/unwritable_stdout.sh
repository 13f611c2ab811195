#!/bin/sh
# Runs a Windows build of the program from the host, with stdout on /dev/full
# and then closed: each run must exit with status 1 exactly, and write to
# stderr exactly the one line below, in text mode (CR LF). The program's
# first write fails at once, so the reason is not known by the final flush,
# and the line ends after "output".
#
# Usage: unwritable_stdout.sh EMULATOR PROGRAM.exe [ARGUMENTS...]
set -u
emulator=$1
shift
expected=$(printf 'point_list_demo: cannot write to standard output\r\n_')
status=0
check() {  # check NAME EXIT_CODE STDERR_FILE
  actual=$(cat "$3"; printf _)
  if [ "$2" -ne 1 ]; then
    echo "$1: exit $2, not 1"
    status=1
  elif [ "$actual" != "$expected" ]; then
    echo "$1: stderr is not the one line 'point_list_demo: cannot write to standard output':"
    od -c "$3"
    status=1
  else
    echo "$1: exit 1 and the one line"
  fi
}
err=$(mktemp)
trap 'rm -f "$err"' EXIT
"$emulator" "$@" >/dev/full 2>"$err"
check "stdout on /dev/full" $? "$err"
"$emulator" "$@" >&- 2>"$err"
check "stdout closed" $? "$err"
exit $status
