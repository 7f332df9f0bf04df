#!/usr/bin/env bash
# velkor-cli grade over a class of 1,000 submissions the size of the
# built-in programs: copies of every built-in program that ends on its own
# (example11 draws for ever), each with a line of its own so that no two
# files are the same, graded against example01 with the default limits and
# jobs. Prints the wall-clock and CPU time of each round and their medians;
# the target is under 10 s on a 2-core machine.
# Usage: bench/cli/grade_bench.sh [PATH/TO/velkor-cli] [ROUNDS] [SUBMISSIONS]
set -euo pipefail

here=$(cd "$(dirname "$0")/../.." && pwd)
cli=${1:-$here/build/release/cli/velkor-cli}
rounds=${2:-3}
count=${3:-1000}
programs=$(dirname "$cli")/programs

if [ ! -x "$cli" ] || [ ! -d "$programs" ]; then
  echo "no velkor-cli with its built-in programs at $cli (build it first: cmake --build build/release --target velkor-cli)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sources=()
for file in "$programs"/*.tgj; do
  [ "$(basename "$file")" = example11.tgj ] || sources+=("$file")
done
submissions=()
for ((i = 0; i < count; i++)); do
  source=${sources[i % ${#sources[@]}]}
  name=$(printf '%s/s%04d.tgj' "$work" "$i")
  { cat "$source"; printf '// submission %d\n' "$i"; } >"$name"
  submissions+=("$name")
done

walls=()
cpus=()
for ((round = 1; round <= rounds; round++)); do
  start=$(date +%s%N)
  # CPU time of velkor-cli and its grading processes (children's times).
  times=$( { TIMEFORMAT='%U %S'; time "$cli" grade "$programs/example01.tgj" "${submissions[@]}" --csv >"$work/report.csv"; } 2>&1 ) || true
  end=$(date +%s%N)
  wall=$(awk -v ns=$((end - start)) 'BEGIN {print ns / 1e9}')
  cpu=$(echo "$times" | awk '{print $1 + $2}')
  rows=$(($(wc -l <"$work/report.csv") - 1))
  printf 'round %d: %d rows, wall %.2f s, CPU %.2f s\n' "$round" "$rows" "$wall" "$cpu"
  walls+=("$wall")
  cpus+=("$cpu")
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }
printf 'median of %d rounds, %d submissions: wall %.2f s, CPU %.2f s (target: wall under 10 s)\n' \
  "$rounds" "$count" "$(median "${walls[@]}")" "$(median "${cpus[@]}")"
