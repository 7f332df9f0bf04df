# What the shell tests share (source it): a scratch folder $work removed at
# exit, fail to report a failure, and finish to report the count and give
# the test's exit status.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
finish() {
    echo "$failures failure(s)"
    [ "$failures" -eq 0 ]
}
