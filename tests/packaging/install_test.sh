#!/usr/bin/env bash
# cmake --install into a scratch prefix, then both installed programs run
# from there: the help file and the built-in programs are found, an
# example runs, the window starts.
# Usage: install_test.sh BUILD_DIR VERSION
set -u
build=$1
version=$2
source "$(dirname "$0")/../shell_support.sh"
source "$(dirname "$0")/installed_checks.sh"

out=$(cmake --install "$build" --prefix "$work/prefix" 2>&1) || fail "cmake --install: $out"
check_installed "$work/prefix" "$version"

finish
