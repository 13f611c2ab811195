#!/usr/bin/env bash
# Draws how the cost of each of the list's operations grows with the number
# of points, beside its references: one panel per work, time per pass
# against n = 10, 20, ..., 100, each point the least over the runs of
# build/bench/operations.csv (bench/operations.sh makes it first if it is not
# there). Writes docs/operations.svg with gnuplot (the Debian package
# gnuplot-nox).
#
# Usage: bench/plot.sh [OUTPUT.svg]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
data=$root/build/bench/operations.csv
out=${1:-$root/docs/operations.svg}
command -v gnuplot >/dev/null || { echo "needs gnuplot (Debian package gnuplot-nox)" >&2; exit 1; }
[ -s "$data" ] || bash "$root/bench/operations.sh" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One file per work and container: n and the least time over the runs.
awk -F, -v dir="$work" '{
    key = $2 "," $3 "," $4
    if (!(key in least) || $5 + 0 < least[key]) least[key] = $5 + 0
  }
  END {
    for (key in least) {
      split(key, k, ",")
      file = dir "/" k[1] "." k[2]
      gsub(/ /, "_", file)
      print k[3], least[key] | ("sort -n > \"" file "\"")
    }
  }' "$data"

panel() {  # panel WORK TITLE: the plot command for one panel
  local file=${1// /_} plots="" container title
  for container in List Vector VectorEraseIf Array; do
    [ -s "$work/$file.$container" ] || continue
    case $container in
      List) title="point list" ;;
      Vector)
        case $1 in
          fill) title="vector, push_back" ;;
          "whole walk") title="vector, range-for" ;;
          *) title="vector, erase at it" ;;
        esac
        ;;
      VectorEraseIf) title="std::erase_if" ;;
      Array) title="plain array" ;;
    esac
    plots+="${plots:+, }'$work/$file.$container' using 1:2 with linespoints title '$title'"
  done
  printf "set title '%s'\nplot %s\n" "$2" "$plots"
}

{
  echo "set terminal svg size 1200,760 dynamic font 'sans,11'"
  echo "set output '$out'"
  echo "set multiplot layout 2,3 title 'time per pass (ns) against the number of points'"
  echo "set key top left"
  echo "set xrange [0:105]"
  echo "set yrange [0:*]"
  echo "set grid"
  echo "set termoption noenhanced"
  panel fill "fill"
  panel "whole walk" "whole walk"
  panel "removes none" "removal pass, removes none"
  panel "removes one" "removal pass, removes one"
  panel "removes every other" "removal pass, removes every other"
  panel "removes all" "removal pass, removes all"
  echo "unset multiplot"
} | gnuplot
echo "wrote $out"
