#!/usr/bin/env bash
# cmake --install into a scratch prefix, then both installed programs run
# from there: the help file and the built-in programs are found, an
# example runs, the window starts. The install rebuilds the prefix's MIME
# and desktop entry caches, or, without the tools, says what to run.
# Usage: install_test.sh BUILD_DIR VERSION SOURCE_DIR
set -u
build=$1
version=$2
source_dir=$3
source "$(dirname "$0")/../shell_support.sh"
source "$(dirname "$0")/installed_checks.sh"

out=$(cmake --install "$build" --prefix "$work/prefix" 2>&1) || fail "cmake --install: $out"
if command -v update-mime-database >/dev/null && command -v update-desktop-database >/dev/null; then
    grep -qx "50:text/x-velkor-program:\*.tgj" "$work/prefix/share/mime/globs2" 2>/dev/null \
        || fail "the prefix's MIME database was not rebuilt: $out"
    grep -q "text/x-velkor-program=" "$work/prefix/share/applications/mimeinfo.cache" 2>/dev/null \
        || fail "the prefix's desktop entry cache was not rebuilt: $out"
fi
[ -e "$work/prefix/share/lintian" ] && fail "lintian's overrides installed outside a package"
check_installed "$work/prefix" "$version"

# Without the tools the install says what to run.
cmake=$(command -v cmake)
out=$(env PATH=/nonexistent "$cmake" -DCMAKE_INSTALL_PREFIX="$work/prefix" \
      -P "$source_dir/packaging/update_desktop_caches.cmake" 2>&1)
grep -qF "update-mime-database $work/prefix/share/mime" <<<"$out" || fail "no word of update-mime-database: $out"
grep -qF "update-desktop-database $work/prefix/share/applications" <<<"$out" \
    || fail "no word of update-desktop-database: $out"

finish
