#!/usr/bin/env bash
# Whole-process comparison of the Turtle machine with two other bytecode
# interpreters on the same loop (s = s + k % 7, ten million times):
# velkor-cli run, lua5.4, and luajit with its compiler off (-joff). Each
# round runs the three processes back to back (paired runs, so that a busy
# moment of the machine hits all three alike); the script prints each
# round, the median times and the medians of the per-round ratios, for
# wall-clock and for CPU time.
# Installs the Debian packages lua5.4 and luajit when missing (as root).
# Usage: bench/compare.sh [PATH/TO/velkor-cli] [ROUNDS]
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$here/build/release/cli/velkor-cli}
rounds=${2:-9}

if [ ! -x "$cli" ]; then
  echo "no velkor-cli at $cli (build it first: cmake --build build/release --target velkor-cli)" >&2
  exit 1
fi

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

cat >"$work/loop.tgj" <<'PROGRAM'
Program loop
{
  void main()
  {
    int s = 0;
    int k;
    noupdate();
    for (k = 1; k <= 10000000; k = k + 1)
    {
      s = s + k % 7;
    }
  }
}
PROGRAM

cat >"$work/loop.lua" <<'PROGRAM'
local s = 0
for k = 1, 10000000 do
  s = s + k % 7
end
PROGRAM

# seconds COMMAND...: "wall cpu" seconds of one whole process (cpu is user
# plus system time, which a busy shared machine disturbs less).
seconds() {
  local TIMEFORMAT='%R %U %S' times
  times=$( { time "$@" >/dev/null 2>&1; } 2>&1 )
  tail -n 1 <<<"$times" | awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/rounds"
echo "seconds per whole process, wall / cpu"
printf '%-6s %15s %15s %15s\n' round velkor lua5.4 "luajit -joff"
for round in $(seq 1 "$rounds"); do
  read -r vw vc < <(seconds "$cli" run "$work/loop.tgj")
  read -r lw lc < <(seconds lua5.4 "$work/loop.lua")
  read -r jw jc < <(seconds luajit -joff "$work/loop.lua")
  printf '%-6s %7s /%6s %7s /%6s %7s /%6s\n' "$round" "$vw" "$vc" "$lw" "$lc" "$jw" "$jc"
  echo "$vw $lw $jw $vc $lc $jc" >>"$work/rounds"
done

column_median() { awk -v c="$1" '{ print $c }' "$work/rounds" | median; }
ratio_median() { awk -v a="$1" -v b="$2" '{ print $a / $b }' "$work/rounds" | median; }
echo
echo "medians over $rounds paired rounds ($(date -u +%F), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'))"
printf '%-24s %8s %8s\n' "" wall cpu
printf '%-24s %8.3f %8.3f\n' "velkor-cli run" "$(column_median 1)" "$(column_median 4)"
printf '%-24s %8.3f %8.3f\n' "lua5.4" "$(column_median 2)" "$(column_median 5)"
printf '%-24s %8.3f %8.3f\n' "luajit -joff" "$(column_median 3)" "$(column_median 6)"
printf '%-24s %8.3f %8.3f\n' "velkor / lua5.4" "$(ratio_median 1 2)" "$(ratio_median 4 5)"
printf '%-24s %8.3f %8.3f\n' "velkor / luajit -joff" "$(ratio_median 1 3)" "$(ratio_median 4 6)"
