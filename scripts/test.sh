#!/usr/bin/env bash
# Builds Velkor twice (normal, and AddressSanitizer + UndefinedBehaviorSanitizer
# with the fuzz targets) and runs the whole test suite in both; then builds
# the web page from scratch with scripts/web.sh and runs its tests (the
# module in node, the page in headless chromium) against the release build's
# velkor-cli. After the release build, a second build of the package's
# programs from the same source must make the same package.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh || exit 1

JOBS=$(nproc)
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p build
status=0

run_config() {
  local name=$1; shift
  echo "=== Building $name ==="
  cmake -S . -B "build/$name" "$@" >"build/$name.configure.log" 2>&1 \
    || { cat "build/$name.configure.log"; return 1; }
  # Every warning and error is shown; with warnings as errors either fails the build.
  local built=0
  cmake --build "build/$name" -j"$JOBS" >"build/$name.build.log" 2>&1 || built=$?
  grep -E -A5 "warning:|error:|Error [0-9]" "build/$name.build.log" || true
  [ "$built" -eq 0 ] || { tail -30 "build/$name.build.log"; echo "=== $name failed to build ==="; return 1; }
  echo "=== Testing $name ==="
  ctest --test-dir "build/$name" --output-on-failure -j"$JOBS" 2>&1 | tee "build/$name.ctest.log"
  return "${PIPESTATUS[0]}"
}

run_config release -DCMAKE_BUILD_TYPE=Release -DVELKOR_WERROR=ON || status=1

# The package made from a second build of the same source, in another
# folder, is the release build's package byte for byte.
run_rebuild() {
  echo "=== Rebuilding the package from source ==="
  tests/packaging/rebuild_test.sh build/release . 2>&1 | tee build/rebuild.log
  return "${PIPESTATUS[0]}"
}
rm -f build/rebuild.log
[ -f build/release/CPackConfig.cmake ] && { run_rebuild || status=1; }
CC=clang CXX=clang++ run_config sanitize -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DVELKOR_WERROR=ON -DVELKOR_SANITIZE=ON -DVELKOR_FUZZ=ON -DVELKOR_BENCH=OFF || status=1

run_web() {
  echo "=== Building web ==="
  scripts/web.sh --build >build/web.build.log 2>&1 || { tail -50 build/web.build.log; return 1; }
  echo "=== Testing web ==="
  (cd web && VELKOR_CLI="$PWD/../build/release/cli/velkor-cli" node --test test/module \
     && VELKOR_CLI="$PWD/../build/release/cli/velkor-cli" node --test --test-concurrency=1 test/e2e) \
    2>&1 | tee build/web.test.log
  return "${PIPESTATUS[0]}"
}
run_web || status=1

echo
echo "=== Summary ==="
echo "-- package rebuilt from source:"
tail -1 build/rebuild.log 2>/dev/null || echo "   (not run)"
echo "-- web:"
grep -E "^# (pass|fail)" build/web.test.log 2>/dev/null || echo "   (did not build)"
for name in release sanitize; do
  echo "-- $name:"
  if [ -f "build/$name.ctest.log" ]; then
    grep -E "tests passed|tests failed|Total Test time|^\s+[0-9]+ - " "build/$name.ctest.log" || true
  else
    echo "   (did not build)"
  fi
done
exit $status
