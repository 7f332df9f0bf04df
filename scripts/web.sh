#!/usr/bin/env bash
# Velkor in the browser: installs what is missing, builds the page into
# web/dist/ (static files only) and serves it on 127.0.0.1, printing the
# address. With --build it builds only.
set -euo pipefail
cd "$(dirname "$0")/.."

build_only=0
case "${1:-}" in
  --build) build_only=1 ;;
  "") ;;
  *) echo "usage: scripts/web.sh [--build]" >&2; exit 2 ;;
esac

scripts/deps.sh

# emscripten's JavaScript optimiser loads acorn from Debian's node folder.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
mkdir -p build
echo "=== Building the WebAssembly module ==="
emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release -DVELKOR_WERROR=ON >build/web.configure.log 2>&1 \
  || { cat build/web.configure.log; exit 1; }
cmake --build build/web -j"$(nproc)" --target velkor_web

echo "=== Bundling the page ==="
# The npm packages exactly as the lock file pins them.
if [ ! -d web/node_modules ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  (cd web && npm ci --no-audit --no-fund)
fi
node web/build.mjs build/web/web web/dist

[ "$build_only" -eq 1 ] && exit 0
exec node web/serve.mjs web/dist
