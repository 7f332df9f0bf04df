#!/usr/bin/env bash
# Whole-process comparison of the Turtle machine with two other bytecode
# interpreters, lua5.4 and luajit with its compiler off (-joff), over the
# programs of bench/programs: each NAME.tgj has a NAME.lua that computes the
# same result, which both print (velkor-cli as the turtle's x, Lua as a
# number) and which is checked before any timing.
#
# Each round runs every program in every process back to back (paired
# runs, so that a busy moment of the shared machine hits all alike); the
# table shows the median CPU time (user + system) of each and the medians
# of the per-round ratios, and the geometric means of the ratios over the
# programs. The programs are written as a learner would, without
# noupdate(); the column "noupd" runs each with noupdate() as the first
# statement of main, and "upd/noupd" is what keeping the display up to date
# costs a run without a display.
#
# Drawing programs (marked *) are not like for like: velkor-cli runs the
# canvas logic of every line drawn, the Lua program only records the
# segments in a table.
#
# Installs the Debian packages lua5.4 and luajit when missing (as root).
# Usage: bench/compare.sh [PATH/TO/velkor-cli] [ROUNDS] [BASELINE/velkor-cli]
# With a baseline velkor-cli (an older build), its times join each round
# and the table adds "before" and "now/before".
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$here/build/release/cli/velkor-cli}
rounds=${2:-5}
baseline=${3:-}
programs=$here/bench/programs

for binary in "$cli" ${baseline:+"$baseline"}; do
  if [ ! -x "$binary" ]; then
    echo "no velkor-cli at $binary (build it first: cmake --build build/release --target velkor-cli)" >&2
    exit 1
  fi
done

missing=()
command -v lua5.4 >/dev/null || missing+=(lua5.4)
command -v luajit >/dev/null || missing+=(luajit)
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq || true
    apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "Install the comparison interpreters with: sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Compile options a program needs (reference parameters).
options_for() {
  case "$1" in
  by_reference) echo --integer-ref ;;
  *) echo ;;
  esac
}
drawing() { case "$1" in draw_*) return 0 ;; *) return 1 ;; esac; }

# The program with noupdate() as the first statement of main.
with_noupdate() {
  awk 'inmain && /^ *\{ *$/ { print; print "  noupdate();"; inmain = 0; next }
       /void main\(\)/ { inmain = 1 }
       { print }' "$1"
}

# velkor-cli prints "turtx=N turty=..." at the end of a run.
velkor_result() { sed -n 's/^turtx=\([-0-9]*\) .*/\1/p'; }

names=()
for tgj in "$programs"/*.tgj; do
  name=$(basename "$tgj" .tgj)
  names+=("$name")
  with_noupdate "$tgj" >"$work/$name.noupdate.tgj"
  # shellcheck disable=SC2046
  want=$(lua5.4 "$programs/$name.lua")
  for run in "$cli run $tgj $(options_for "$name")" "$cli run $work/$name.noupdate.tgj $(options_for "$name")" \
             ${baseline:+"$baseline run $tgj $(options_for "$name")"}; do
    # shellcheck disable=SC2086
    got=$($run | velkor_result)
    if [ "$got" != "$want" ]; then
      echo "$name: velkor-cli gives \"$got\", Lua \"$want\" ($run)" >&2
      exit 1
    fi
  done
  if [ "$(luajit -joff "$programs/$name.lua")" != "$want" ]; then
    echo "$name: luajit -joff disagrees with lua5.4" >&2
    exit 1
  fi
done

# cpu COMMAND...: CPU seconds (user + system) of one whole process.
cpu() {
  local TIMEFORMAT='%U %S' times
  times=$( { time "$@" >/dev/null 2>&1; } 2>&1 )
  tail -n 1 <<<"$times" | awk '{ printf "%.3f\n", $1 + $2 }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for round in $(seq 1 "$rounds"); do
  echo "round $round of $rounds" >&2
  for name in "${names[@]}"; do
    # shellcheck disable=SC2046
    v=$(cpu "$cli" run "$programs/$name.tgj" $(options_for "$name"))
    # shellcheck disable=SC2046
    n=$(cpu "$cli" run "$work/$name.noupdate.tgj" $(options_for "$name"))
    l=$(cpu lua5.4 "$programs/$name.lua")
    j=$(cpu luajit -joff "$programs/$name.lua")
    b=0
    # shellcheck disable=SC2046
    [ -n "$baseline" ] && b=$(cpu "$baseline" run "$programs/$name.tgj" $(options_for "$name"))
    echo "$v $n $l $j $b" >>"$work/$name.rounds"
  done
done

column_median() { awk -v c="$2" '{ print $c }' "$work/$1.rounds" | median; }
# Per-round ratio a/b (a zero time counts as one millisecond).
ratio_median() {
  awk -v a="$2" -v b="$3" '{ x = $a > 0 ? $a : 0.001; y = $b > 0 ? $b : 0.001; print x / y }' "$work/$1.rounds" | median
}

echo
echo "CPU seconds per whole process, medians over $rounds paired rounds"
echo "($(date -u +%F), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), load $(cut -d' ' -f1-3 /proc/loadavg))"
header() {
  printf '%-14s %7s %7s %7s %7s %9s %9s %9s' program velkor noupd lua5.4 "lj-joff" "v/lua" "v/lj" "upd/noupd"
  [ -n "$baseline" ] && printf ' %7s %9s' before "now/bef"
  printf '\n'
}
header
: >"$work/ratios"
for name in "${names[@]}"; do
  label=$name
  drawing "$name" && label="$name*"
  vl=$(ratio_median "$name" 1 3)
  vj=$(ratio_median "$name" 1 4)
  un=$(ratio_median "$name" 1 2)
  printf '%-14s %7.3f %7.3f %7.3f %7.3f %9.3f %9.3f %9.3f' "$label" \
    "$(column_median "$name" 1)" "$(column_median "$name" 2)" "$(column_median "$name" 3)" \
    "$(column_median "$name" 4)" "$vl" "$vj" "$un"
  nb=1
  if [ -n "$baseline" ]; then
    nb=$(ratio_median "$name" 1 5)
    printf ' %7.3f %9.3f' "$(column_median "$name" 5)" "$nb"
  fi
  printf '\n'
  like=1
  drawing "$name" && like=0
  echo "$vl $vj $un $nb $like" >>"$work/ratios"
done
geomean() { awk -v c="$1" -v only="$2" '(!only || $5) { s += log($c); n++ } END { printf "%.3f", n ? exp(s / n) : 0 }' "$work/ratios"; }
for set in "all:0" "like for like:1"; do
  printf '%-14s %7s %7s %7s %7s %9s %9s %9s' "geomean" "" "" "" "" "$(geomean 1 "${set#*:}")" \
    "$(geomean 2 "${set#*:}")" "$(geomean 3 "${set#*:}")"
  [ -n "$baseline" ] && printf ' %7s %9s' "" "$(geomean 4 "${set#*:}")"
  printf '  (%s)\n' "${set%:*}"
done
