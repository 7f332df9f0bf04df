#!/usr/bin/env bash
# velkor-cli run --json: standard output is exactly one JSON object that a
# JSON parser reads, with the status, the turtle, the cycles, the error
# (message and program lines) and the image, and the exit status is that of
# a run without --json.
# Usage: cli_json_test.sh PATH/TO/velkor-cli PROGRAM_DIR
set -u
cli=$1
programs=$2
source "$(dirname "$0")/../shell_support.sh"
# Debian's own interpreter starts fastest; any python3 will do.
python=/usr/bin/python3
[ -x "$python" ] || python=python3

# check STATUS NAME PYTHON_ASSERTIONS ARGS...: runs "run --json ARGS", then
# evaluates the assertions on the parsed object j.
check() {
    local status=$1 name=$2 assertions=$3
    shift 3
    "$cli" run --json "$@" >"$work/$name.json" 2>"$work/$name.err"
    local got=$?
    [ "$got" -eq "$status" ] || fail "$name: exit status $got, expected $status; stderr: $(cat "$work/$name.err")"
    "$python" - "$work/$name.json" "$status" <<PY || fail "$name: $(cat "$work/$name.json")"
import json, sys
text = open(sys.argv[1], encoding="utf-8").read()
assert text.endswith("}\n") and text.count("\n") == 1, "one object on one line"
j = json.loads(text)
assert list(j) == ["status", "exitStatus", "turtle", "cycles", "error", "image"], list(j)
assert j["exitStatus"] == int(sys.argv[2])
assert isinstance(j["cycles"], int)
$assertions
PY
}

check 0 finished '
assert j["status"] == "finished"
assert j["turtle"] == {"x": 500, "y": 400, "direction": 0, "thickness": 1, "colour": 255}
assert j["cycles"] > 0 and j["error"] is None and j["image"] is None' \
    "$programs/square.tgj"

check 2 divzero '
assert j["status"] == "run-time error"
e = j["error"]
assert e["message"] == "Division by zero"
assert e["label"] == "RUN-TIME ERROR in lines 6 to 7:  Division by zero"
assert [l["number"] for l in e["lines"]] == [6, 7]
assert "forward(10 /" in e["lines"][0]["text"]
assert j["turtle"]["x"] == 500' \
    "$programs/divzero.tgj"

check 2 overflow '
assert j["status"] == "stack overflow"
assert "probable cause is unterminated recursion" in j["error"]["message"]' \
    "$programs/recurse.tgj"

check 3 cycles '
assert j["status"] == "cycle limit"
assert j["cycles"] >= 500 and j["error"] is None
assert j["turtle"]["y"] < 500' \
    "$programs/loop.tgj" --max-cycles 500

check 1 compile '
assert j["status"] == "compile error"
assert j["turtle"] is None and j["cycles"] == 0
e = j["error"]
assert e["title"].startswith("Velkor Compiler Error") and e["label"].startswith("ERROR in line")
assert e["lines"] and all(isinstance(l["number"], int) for l in e["lines"])' \
    "$programs/broken.tgj"

# Quotes, backslashes and control characters in a string are escaped.
odd=$work/$'odd "name" \\ with\ttab and\nnewline.png'
check 0 image "
assert j['image'] == sys.argv[1].rsplit('/', 1)[0] + '/' + 'odd \"name\" \\\\ with\ttab and\nnewline.png', j['image']" \
    "$programs/square.tgj" --image "$odd"
[ -s "$odd" ] || fail "image: not written"

# An image that cannot be written: exit status 73 and no image named.
check 73 unwritable 'assert j["image"] is None and j["status"] == "finished"' \
    "$programs/square.tgj" --image "$work/no/such/dir/x.png"

# The turtle line gives way to the object; the trace cannot share the output.
"$cli" run --json --trace "$programs/square.tgj" >"$work/both.out" 2>&1
[ $? -eq 64 ] || fail "--json --trace: not a usage error"

finish
