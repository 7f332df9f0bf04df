#!/usr/bin/env bash
# The velkor executable's command line: --help and --version answer without
# a window, an unknown option is refused with a clear message and the usage
# line before the platform starts (so without a display too).
# Usage: velkor_command_test.sh PATH/TO/velkor VERSION
set -u
velkor=$1
version=$2
source "$(dirname "$0")/../shell_support.sh"

out=$(QT_QPA_PLATFORM= DISPLAY= WAYLAND_DISPLAY= "$velkor" --help 2>&1) || fail "--help: exit status $?"
grep -q "^usage: velkor \[FILE.tgj | OPTIONS.tgo\]" <<<"$out" || fail "--help: $out"
out=$(QT_QPA_PLATFORM= DISPLAY= WAYLAND_DISPLAY= "$velkor" --version 2>&1) || fail "--version: exit status $?"
[ "$out" = "velkor $version" ] || fail "--version: $out"
out=$(QT_QPA_PLATFORM=offscreen "$velkor" -platform offscreen --version 2>/dev/null) || fail "Qt option then --version"
[ "$out" = "velkor $version" ] || fail "Qt option then --version: $out"

# refused OPTION [ENVIRONMENT...]: velkor OPTION exits 64 with a message.
refused() {
    local option=$1
    shift
    env "$@" "$velkor" "$option" >/dev/null 2>"$work/unknown.err"
    local status=$?
    [ "$status" -eq 64 ] || fail "$option: exit status $status"
    grep -qF "velkor: unknown option \"$option\"" "$work/unknown.err" || fail "$option: $(cat "$work/unknown.err")"
}
refused --colour=blue QT_QPA_PLATFORM= DISPLAY= WAYLAND_DISPLAY=  # without any display
refused -bogus QT_QPA_PLATFORM= DISPLAY= WAYLAND_DISPLAY=
refused -colour QT_QPA_PLATFORM=offscreen
grep -qx "usage: velkor \[FILE.tgj | OPTIONS.tgo\]" "$work/unknown.err" || fail "no usage line: $(cat "$work/unknown.err")"
out=$(QT_QPA_PLATFORM= DISPLAY= WAYLAND_DISPLAY= "$velkor" -platform offscreen -bogus 2>&1)
[ $? -eq 64 ] || fail "a Qt option, then -bogus: $out"

# Paths are printed without a detour through the executable's folder.
out=$(QT_QPA_PLATFORM= DISPLAY= WAYLAND_DISPLAY= "$velkor" --help 2>&1)
grep "/\.\./" <<<"$out" && fail "--help prints a path with /../"

finish
