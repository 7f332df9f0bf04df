#!/usr/bin/env bash
# The desktop entry, the AppStream metainfo and the MIME types pass the
# freedesktop validators without a warning, and the MIME database built
# from them maps .tgj and .tgo files to Velkor's types.
# Usage: validate_test.sh DESKTOP_FILE METAINFO_FILE MIME_XML
set -u
desktop=$1
metainfo=$2
mime=$3
source "$(dirname "$0")/../shell_support.sh"

out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
grep -E "error|warning" <<<"$out" && fail "desktop entry: $out"
grep -qx "Exec=velkor %f" "$desktop" || fail "desktop entry: a file must open in the window"
# The window's class (the application's name, checked under Xvfb by the
# typed-program test) ties the window to the entry.
grep -qx "StartupWMClass=Velkor" "$desktop" || fail "desktop entry: no StartupWMClass=Velkor"

out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
desktop_id=$(basename "$desktop")
grep -qF "<launchable type=\"desktop-id\">$desktop_id</launchable>" "$metainfo" \
    || fail "metainfo does not launch $desktop_id"

mkdir -p "$work/mime/packages"
cp "$mime" "$work/mime/packages/velkor.xml"
out=$(XDG_DATA_DIRS=$work update-mime-database "$work/mime" 2>&1) || fail "update-mime-database: $out"
[ -z "$out" ] || fail "update-mime-database complained: $out"
grep -qx "50:text/x-velkor-program:\*.tgj" "$work/mime/globs2" || fail "no glob for .tgj: $(cat "$work/mime/globs2")"
grep -qx "50:text/x-velkor-options:\*.tgo" "$work/mime/globs2" || fail "no glob for .tgo"
for type in $(sed -n 's/^MimeType=//p' "$desktop" | tr ';' ' '); do
    [ -f "$work/mime/$type.xml" ] || fail "the desktop entry's type $type is not defined"
done

finish
