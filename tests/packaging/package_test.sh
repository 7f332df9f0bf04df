#!/usr/bin/env bash
# CPack's Debian package: its dependencies are the runtime libraries (never
# a -dev package); its documentation folder holds the licence, the
# changelog and the README; both manual pages render; lintian finds nothing
# beyond the package's explained overrides (when lintian is installed); a
# second package made from the same build is the same bytes; and unpacked
# into a scratch root the installed programs work as after cmake --install.
# The second package repeats the packaging step alone from the same build
# folder; rebuild_test.sh (run by the test script) makes the package again
# from a second build of the source.
# Usage: package_test.sh BUILD_DIR VERSION SOURCE_DIR
set -u
build=$1
version=$2
source_dir=$3
source "$(dirname "$0")/../shell_support.sh"
source "$(dirname "$0")/installed_checks.sh"

# make_package FOLDER: the package cpack writes there, printed.
make_package() {
    local out
    out=$(cpack -G DEB --config "$build/CPackConfig.cmake" -B "$1" 2>&1) || { fail "cpack: $out"; return 1; }
    ls "$1"/velkor_*.deb 2>/dev/null | head -1
}

check_doc_folder() {
    local doc=$1/usr/share/doc/velkor
    for file in copyright changelog.gz README.md; do
        [ -f "$doc/$file" ] || fail "not in the doc folder: $file"
    done
    grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$doc/copyright" \
        || fail "copyright is not in the machine-readable format"
    grep -qx "License: Expat" "$doc/copyright" || fail "copyright names no Expat (MIT) licence"
    # The licence's text is the project's LICENSE, paragraph for paragraph.
    local licence package_licence
    licence=$(sed -n '/^Permission/,$p' "$source_dir/LICENSE" | tr -s ' \n' ' ')
    package_licence=$(sed -n '/^ Permission/,$p' "$doc/copyright" | sed 's/^ \.$//; s/^ //' | tr -s ' \n' ' ')
    [ "$licence" = "$package_licence" ] || fail "the copyright file's licence differs from LICENSE"
    grep -q "^Copyright (c) 2026 the Velkor developers$" "$source_dir/LICENSE" || fail "LICENSE: no copyright line"
    grep -q "MIT" "$source_dir/README.md" || fail "the README does not name the licence"

    local changelog_version
    changelog_version=$(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l- -S Version 2>&1)
    [ "$changelog_version" = "$version" ] || fail "changelog: version $changelog_version"
    [ "$(zcat "$doc/changelog.gz" | grep -c '^velkor (')" -eq 1 ] || fail "changelog: not one entry"
}

# Each page renders without a warning, and the window's page lists every
# option velkor --help lists.
check_manual_pages() {
    local man=$1/usr/share/man/man1 page rendered
    for page in velkor velkor-cli; do
        [ -f "$man/$page.1.gz" ] || { fail "no manual page $page.1"; continue; }
        rendered=$(zcat "$man/$page.1.gz" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww 2>"$work/groff.err" | col -b)
        [ -s "$work/groff.err" ] && fail "$page.1 renders with warnings: $(cat "$work/groff.err")"
        for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" "SEE ALSO"; do
            grep -qx "$section" <<<"$rendered" || fail "$page.1 has no $section"
        done
    done
    rendered=$(zcat "$man/velkor.1.gz" | LC_ALL=C.UTF-8 groff -man -Tutf8 -rLL=200n 2>/dev/null | col -b)
    local option
    for option in $(DISPLAY= WAYLAND_DISPLAY= "$1/usr/bin/velkor" --help | sed -n 's/^  \(-[-a-z]*\) .*/\1/p'); do
        grep -q -- "^ *$option\b" <<<"$rendered" || fail "velkor.1 lacks $option"
    done
    grep -q "/etc/xdg/velkor/Default.tgo" <<<"$rendered" || fail "velkor.1 does not give the options file order"
}

# Lintian at its most particular; what it finds is either fixed or
# overridden in the package's override file, each override with its reason.
check_lintian() {
    local deb=$1 root=$2
    command -v lintian >/dev/null || { echo "lintian is not installed: not run"; return; }
    # A build without the package's flags (a sanitizer build) is not what
    # the package ships: its binaries lack the hardening lintian looks for.
    [ "${VELKOR_HARDENED:-1}" = 1 ] || { echo "not built with the package's flags: lintian not run"; return; }
    local overrides=$root/usr/share/lintian/overrides/velkor
    [ -f "$overrides" ] || { fail "no lintian override file"; return; }
    # Every override follows a comment that gives its reason.
    awk '/^#/ { reason = 1; next } /^$/ { reason = 0; next } !reason { print "unexplained: " $0 }' "$overrides" \
        >"$work/unexplained"
    [ -s "$work/unexplained" ] && fail "$(cat "$work/unexplained")"
    local out
    out=$(lintian -EviIL +pedantic --fail-on error,warning,info,pedantic,experimental "$deb" 2>&1) \
        || fail "lintian: $(grep -E '^[EWIPX]: ' <<<"$out")"
    grep -q "^O: " <<<"$out" || true
}

deb=$(make_package "$work/package")
if [ -z "$deb" ]; then
    fail "no package written"
else
    depends=$(dpkg-deb -f "$deb" Depends)
    for needed in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins; do
        grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
    done
    grep -q -- "-dev" <<<"$depends" && fail "Depends names a -dev package: $depends"
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"
    dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x"

    again=$(make_package "$work/again")
    cmp "$deb" "$again" >/dev/null || fail "two packages of the same build differ: $(cmp "$deb" "$again")"

    check_doc_folder "$work/root"
    check_manual_pages "$work/root"
    check_lintian "$deb" "$work/root"
    check_installed "$work/root/usr" "$version"
fi

finish
