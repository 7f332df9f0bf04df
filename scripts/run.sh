#!/usr/bin/env bash
# Builds Velkor and starts it. With a display this opens the window (with the
# program file given as first argument, if any); without one it says so and
# compiles and runs the program headless with velkor-cli instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j"$(nproc)" >/dev/null

if [ -x build/release/app/velkor ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/app/velkor "$@"
fi

program=${1:-examples/programs/example01.tgj}
cli=build/release/cli/velkor-cli
echo "No display found, so the Velkor window cannot open."
echo "Start it on a display, or under a virtual one: xvfb-run scripts/run.sh [program.tgj]"
echo "Meanwhile, running $program headless with velkor-cli:"
echo "  $cli compile $program --listing"
echo "  $cli run $program --image velkor-canvas.png"
echo
"$cli" compile "$program" --listing
exec "$cli" run "$program" --image velkor-canvas.png
