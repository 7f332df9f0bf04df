#!/usr/bin/env bash
# velkor-cli run: exit statuses, the turtle line, images, traces and the
# reports of run-time errors and stack overflows.
# Usage: cli_run_test.sh PATH/TO/velkor-cli PROGRAM_DIR
set -u
cli=$1
programs=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect STATUS NAME ARGS...: runs the command, keeps stdout and stderr.
expect() {
    local status=$1 name=$2
    shift 2
    "$cli" run "$@" >"$work/$name.out" 2>"$work/$name.err"
    local got=$?
    [ "$got" -eq "$status" ] || fail "$name: exit status $got, expected $status; stderr: $(cat "$work/$name.err")"
}
contains() {  # contains NAME out|err TEXT
    grep -qF -- "$3" "$work/$1.$2" || fail "$1: $2 lacks \"$3\": $(cat "$work/$1.$2")"
}

expect 0 square "$programs/square.tgj"
contains square out "turtx=500 turty=400 turtd=0 turtt=1 turtc=255"

expect 0 large "$programs/square.tgj" --canvas=large
contains large out "turtx=0 turty=-100 turtd=0 turtt=1 turtc=255"

expect 0 png "$programs/square.tgj" --image "$work/square.png"
[ "$(head -c 4 "$work/square.png" | tail -c 3)" = "PNG" ] || fail "png: no PNG file written"
expect 0 bmp "$programs/square.tgj" --image "$work/square.bmp"
expect 0 svg "$programs/square.tgj" --image "$work/square.SVG"
grep -q '<line x1=' "$work/square.SVG" || fail "svg: no SVG lines written"
[ "$(head -c 2 "$work/square.bmp")" = "BM" ] || fail "bmp: no BMP file written"
expect 73 unwritable "$programs/square.tgj" --image "$work/no/such/dir/x.bmp"

expect 0 trace "$programs/square.tgj" --trace
[ "$(head -n 1 "$work/trace.out")" = "$(printf 'Cycle\tPCode\tInstr\tParam\tFlags\tHeap\tMeth\tStack1\tStack2\tStack3')" ] \
    || fail "trace: heading $(head -n 1 "$work/trace.out")"
[ "$(sed -n 2p "$work/trace.out" | cut -f 1-3)" = "$(printf '1\t1.1\tMETH')" ] || fail "trace: first row"
expect 0 height "$programs/square.tgj" --trace --trace-height
[ "$(head -n 1 "$work/height.out" | cut -f 10)" = "Height" ] || fail "height: heading"

expect 2 divzero "$programs/divzero.tgj"
contains divzero err "Velkor Run-Time Error"
contains divzero err "RUN-TIME ERROR in lines 6 to 7:  Division by zero"

expect 2 recurse "$programs/recurse.tgj"
contains recurse err "Procedure return stack overflow - probable cause is unterminated recursion"

expect 3 loop "$programs/loop.tgj" --max-cycles 1000
expect 3 loop2 "$programs/loop.tgj" --max-cycles=1000
expect 64 badcycles "$programs/loop.tgj" --max-cycles=0

expect 1 broken "$programs/broken.tgj"
contains broken err "Velkor Compiler Error"

# Without --real-time a minute's pause does not wait.
start=$(date +%s)
expect 0 pause "$programs/pause.tgj"
[ $(( $(date +%s) - start )) -lt 20 ] || fail "pause: a headless run waited"
contains pause out "turtd=90"

expect 64 unknown "$programs/square.tgj" --frobnicate
expect 66 missing "$work/none.tgj"

[ "$failures" -eq 0 ] && echo "all velkor-cli run checks passed"
exit $((failures > 0))
