#!/usr/bin/env bash
# Builds Velkor and starts it. With a display this opens the window (with the
# program file given as first argument, if any); without one it compiles and
# runs a program headless with velkor-cli.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j"$(nproc)" >/dev/null

if [ -x build/release/app/velkor ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/app/velkor "$@"
fi

program=${1:-examples/programs/example01.tgj}
if [ -x build/release/app/velkor ]; then
  echo "No display found: running $program headless with velkor-cli."
  echo "(Start the window with a display, e.g. xvfb-run scripts/run.sh)"
fi
build/release/cli/velkor-cli compile "$program" --listing
exec build/release/cli/velkor-cli run "$program" --image velkor-canvas.png
