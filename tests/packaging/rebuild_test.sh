#!/usr/bin/env bash
# Two builds of the same source make the same package, byte for byte. The
# first package comes from the given build folder; the second from a build
# made from nothing in a folder of another name and path, with the first
# build's type and flags, and without a compiler cache (a cache would hand
# back the first build's objects and prove nothing). Only what the package
# installs is built the second time.
# Usage: rebuild_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
source "$(dirname "$0")/../shell_support.sh"

# The build folder's cached value of a setting, empty when it has none.
cached() {
    sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"
}

# package BUILD FOLDER: cpack's package of BUILD, written to FOLDER, printed.
package() {
    cpack -G DEB --config "$1/CPackConfig.cmake" -B "$2" >"$2.log" 2>&1 || { fail "cpack: $(tail -5 "$2.log")"; return 1; }
    ls "$2"/velkor_*.deb 2>/dev/null | head -1
}

export CCACHE_DISABLE=1
second="$work/elsewhere/second-build"
mkdir -p "$work/elsewhere"
cmake -S "$source_dir" -B "$second" -DCMAKE_BUILD_TYPE="$(cached CMAKE_BUILD_TYPE)" \
      -DCMAKE_CXX_COMPILER="$(cached CMAKE_CXX_COMPILER)" \
      -DVELKOR_DPKG_BUILDFLAGS="$(cached VELKOR_DPKG_BUILDFLAGS)" \
      -DVELKOR_SANITIZE="$(cached VELKOR_SANITIZE)" -DVELKOR_BENCH=OFF -DVELKOR_FUZZ=OFF \
      >"$work/configure.log" 2>&1 || fail "configure: $(tail -20 "$work/configure.log")"
cmake --build "$build" -j"$(nproc)" --target velkor-package-contents >"$work/first.log" 2>&1 \
    || fail "the first build: $(tail -20 "$work/first.log")"
cmake --build "$second" -j"$(nproc)" --target velkor-package-contents >"$work/second.log" 2>&1 \
    || fail "the second build: $(tail -20 "$work/second.log")"

first_deb=$(package "$build" "$work/first")
second_deb=$(package "$second" "$work/second")
if [ -z "$first_deb" ] || [ -z "$second_deb" ]; then
    fail "no package written"
elif ! cmp -s "$first_deb" "$second_deb"; then
    # Name the files that differ, which is what one needs to mend it.
    dpkg-deb -x "$first_deb" "$work/first-root"
    dpkg-deb -x "$second_deb" "$work/second-root"
    fail "two builds make different packages: $(diff -rq "$work/first-root" "$work/second-root" | head -10)"
fi

finish
