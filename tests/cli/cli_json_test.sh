#!/usr/bin/env bash
# velkor-cli run --json: standard output is exactly one JSON document that
# a strict JSON parser reads as UTF-8, with the same members for every
# outcome (usage and file errors included): the status, the turtle under
# the turtle line's names, the cycles, the error (the same fields whatever
# its kind; null exactly when the exit status is 0), the image and the
# variables at a --stop-at line; the exit status is that of a run without
# --json.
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
text = open(sys.argv[1], encoding="utf-8", errors="strict").read()
assert text.endswith("}\n") and text.count("\n") == 1, "one object on one line"
j = json.loads(text)
assert list(j) == ["status", "exitStatus", "turtle", "cycles", "error", "image", "variables"], list(j)
assert j["exitStatus"] == int(sys.argv[2])
assert isinstance(j["cycles"], int)
assert (j["error"] is None) == (j["exitStatus"] == 0), j["error"]
if j["error"] is not None:
    assert list(j["error"]) == ["message", "line", "title", "label", "lines"], list(j["error"])
    assert isinstance(j["error"]["message"], str) and j["error"]["message"]
if j["turtle"] is not None:
    assert list(j["turtle"]) == ["turtx", "turty", "turtd", "turtt", "turtc"], list(j["turtle"])
$assertions
PY
}

check 0 finished '
assert j["status"] == "finished"
assert j["turtle"] == {"turtx": 500, "turty": 400, "turtd": 0, "turtt": 1, "turtc": 255}
assert j["cycles"] > 0 and j["image"] is None and j["variables"] is None' \
    "$programs/square.tgj"

check 2 divzero '
assert j["status"] == "run-time error"
e = j["error"]
assert e["message"] == "Division by zero" and e["line"] == 7
assert e["label"] == "RUN-TIME ERROR in lines 6 to 7:  Division by zero"
assert [l["number"] for l in e["lines"]] == [6, 7]
assert "forward(10 /" in e["lines"][0]["text"]
assert j["turtle"]["turtx"] == 500' \
    "$programs/divzero.tgj"

check 2 overflow '
assert j["status"] == "stack overflow"
e = j["error"]
assert "probable cause is unterminated recursion" in e["message"]
assert e["line"] is None and e["title"] is None and e["label"] is None and e["lines"] == []' \
    "$programs/recurse.tgj"

check 3 cycles '
assert j["status"] == "cycle limit"
assert j["cycles"] >= 500 and j["error"]["message"] == "run stopped after %d instructions" % j["cycles"]
assert j["turtle"]["turty"] < 500' \
    "$programs/loop.tgj" --max-cycles 500

check 1 compile '
assert j["status"] == "compile error"
assert j["turtle"] is None and j["cycles"] == 0
e = j["error"]
assert e["message"] == "Error in parameters to command forward", "no code before the message"
assert e["line"] == 5
assert e["title"] == "Velkor Compiler Error (code c3)" and e["label"].startswith("ERROR in line 5")
assert e["lines"] and all(isinstance(l["number"], int) for l in e["lines"])' \
    "$programs/broken.tgj"

# Quotes, backslashes and control characters in a string are escaped.
odd=$work/$'odd "name" \\ with\ttab and\nnewline.png'
check 0 image "
assert j['image'] == sys.argv[1].rsplit('/', 1)[0] + '/' + 'odd \"name\" \\\\ with\ttab and\nnewline.png', j['image']" \
    "$programs/square.tgj" --image "$odd"
[ -s "$odd" ] || fail "image: not written"

# An image that cannot be written: exit status 73, no image named, and the
# reason in the document.
check 73 unwritable '
assert j["image"] is None and j["status"] == "finished"
assert j["error"]["message"].startswith("Cannot ") and "x.png" in j["error"]["message"]' \
    "$programs/square.tgj" --image "$work/no/such/dir/x.png"

# A file name that is not UTF-8 reaches the document as valid UTF-8, the
# undecodable byte replaced.
latin=$work/$'caf\xe9.png'
check 0 latin "
assert j['image'].endswith('caf\ufffd.png'), j['image']" \
    "$programs/square.tgj" --image "$latin"
check 66 unreadable "
assert j['status'] == 'unreadable' and j['turtle'] is None and j['cycles'] == 0
assert 'caf\ufffd.tgj' in j['error']['message'], j['error']" \
    "$work/"$'caf\xe9.tgj'

# Usage errors are documents too; --json with --trace is one of them.
check 64 usage '
assert j["status"] == "usage error" and j["turtle"] is None
assert j["error"]["message"] == "unknown option \"--bogus\""' \
    "$programs/square.tgj" --bogus
check 64 trace '
assert j["error"]["message"] == "--json and --trace cannot be given together"' \
    "$programs/square.tgj" --trace
check 64 repeated '
assert j["error"]["message"] == "option --max-cycles given more than once"' \
    "$programs/square.tgj" --max-cycles 5 --max-cycles=6

# --stop-at: the variables view in the document; a line never reached.
check 0 stopat '
assert j["status"] == "stopped at line"
assert j["variables"][0] == {"scope": "main", "name": "i", "value": "0"}, j["variables"]
assert j["variables"][-1] == {"scope": "turtle", "name": "turtc", "value": "255"}' \
    "$programs/square.tgj" --stop-at 8
check 4 notreached '
assert j["status"] == "finished" and j["error"]["message"] == "line 400 was not reached at all"' \
    "$programs/square.tgj" --stop-at 400
check 2 stopaterror '
assert j["status"] == "run-time error" and j["error"]["line"] == 7' \
    "$programs/divzero.tgj" --stop-at 400

finish
