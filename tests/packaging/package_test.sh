#!/usr/bin/env bash
# CPack's Debian package: its dependencies are the runtime libraries (never
# a -dev package), and unpacked into a scratch root the installed programs
# work as after cmake --install.
# Usage: package_test.sh BUILD_DIR VERSION
set -u
build=$1
version=$2
source "$(dirname "$0")/../shell_support.sh"
source "$(dirname "$0")/installed_checks.sh"

out=$(cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" 2>&1) || fail "cpack: $out"
deb=$(ls "$work"/package/velkor_*.deb 2>/dev/null | head -1)
if [ -z "$deb" ]; then
    fail "no package written: $out"
else
    depends=$(dpkg-deb -f "$deb" Depends)
    for needed in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins; do
        grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
    done
    grep -q -- "-dev" <<<"$depends" && fail "Depends names a -dev package: $depends"
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"
    dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x"
    check_installed "$work/root/usr" "$version"
fi

finish
