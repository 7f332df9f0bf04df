#!/usr/bin/env bash
# Whole-process comparison of the Turtle machine with two other bytecode
# interpreters on the same loop (s = s + k % 7, ten million times):
# velkor-cli run, lua5.4, and luajit with its compiler off (-joff). Each
# round runs the three processes back to back (paired runs, so that a busy
# moment of the machine hits all three alike); the script prints each
# round, the median times and the medians of the per-round ratios.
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

# seconds COMMAND...: the wall-clock time of one whole process.
seconds() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.4f", ns / 1e9 }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/rounds"
printf '%-6s %10s %10s %14s %12s %14s\n' round velkor lua5.4 "luajit -joff" velkor/lua "velkor/luajit"
for round in $(seq 1 "$rounds"); do
  v=$(seconds "$cli" run "$work/loop.tgj")
  l=$(seconds lua5.4 "$work/loop.lua")
  j=$(seconds luajit -joff "$work/loop.lua")
  awk -v r="$round" -v v="$v" -v l="$l" -v j="$j" \
    'BEGIN { printf "%-6s %10.4f %10.4f %14.4f %12.3f %14.3f\n", r, v, l, j, v / l, v / j }'
  echo "$v $l $j" >>"$work/rounds"
done

echo
echo "medians over $rounds paired rounds ($(date -u +%F), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'))"
printf '  velkor-cli run   %.4f s\n' "$(awk '{ print $1 }' "$work/rounds" | median)"
printf '  lua5.4           %.4f s\n' "$(awk '{ print $2 }' "$work/rounds" | median)"
printf '  luajit -joff     %.4f s\n' "$(awk '{ print $3 }' "$work/rounds" | median)"
printf '  velkor / lua5.4        %.3f\n' "$(awk '{ print $1 / $2 }' "$work/rounds" | median)"
printf '  velkor / luajit -joff  %.3f\n' "$(awk '{ print $1 / $3 }' "$work/rounds" | median)"
