#!/usr/bin/env bash
# The velkor executable's command line: --help and --version answer without
# a window, an unknown option is refused with a clear message.
# Usage: velkor_command_test.sh PATH/TO/velkor VERSION
set -u
velkor=$1
version=$2
source "$(dirname "$0")/../shell_support.sh"

out=$(QT_QPA_PLATFORM= DISPLAY= WAYLAND_DISPLAY= "$velkor" --help 2>&1) || fail "--help: exit status $?"
grep -q "^usage: velkor \[FILE.tgj\]" <<<"$out" || fail "--help: $out"
out=$(QT_QPA_PLATFORM= DISPLAY= WAYLAND_DISPLAY= "$velkor" --version 2>&1) || fail "--version: exit status $?"
[ "$out" = "velkor $version" ] || fail "--version: $out"
out=$(QT_QPA_PLATFORM=offscreen "$velkor" -platform offscreen --version 2>/dev/null) || fail "Qt option then --version"
[ "$out" = "velkor $version" ] || fail "Qt option then --version: $out"

QT_QPA_PLATFORM=offscreen "$velkor" --colour=blue >/dev/null 2>"$work/unknown.err"
status=$?
err=$(cat "$work/unknown.err")
[ "$status" -eq 64 ] || fail "unknown option: exit status $status"
grep -qF 'velkor: unknown option "--colour=blue"' <<<"$err" || fail "unknown option: $err"

finish
