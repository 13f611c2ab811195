#!/bin/sh
# Runs a Windows build of the program from the host, with stdout on /dev/full
# and then closed: each run must exit 1 with the one stderr line below, in
# text mode (CR LF). The program's first write fails at once, so the reason
# is not known by the final flush, and the line ends after "output".
#
# Usage: unwritable_stdout.sh EMULATOR PROGRAM.exe
set -u
emulator=$1
program=$2
expected=$(printf 'point_list_demo: cannot write to standard output\r\n_')
status=0
check() {  # check NAME EXIT_CODE STDERR_FILE
  actual=$(cat "$3"; printf _)
  if [ "$2" -ne 1 ] || [ "$actual" != "$expected" ]; then
    echo "$1: exit $2, stderr:"
    od -c "$3"
    status=1
  else
    echo "$1: exit 1 and the message"
  fi
}
err=$(mktemp)
trap 'rm -f "$err"' EXIT
"$emulator" "$program" >/dev/full 2>"$err"
check "stdout on /dev/full" $? "$err"
"$emulator" "$program" >&- 2>"$err"
check "stdout closed" $? "$err"
exit $status
