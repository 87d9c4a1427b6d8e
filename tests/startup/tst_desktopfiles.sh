#!/usr/bin/env bash
# The desktop entry and the AppStream description pass their validators; without the
# validators installed (desktop-file-utils, appstream) the test is skipped.
#     tst_desktopfiles.sh <desktop entry> <metainfo file>
set -uo pipefail
entry="$1"
metainfo="$2"
skipped=77

for tool in desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit $skipped
    fi
done

failures=0
out="$(desktop-file-validate "$entry" 2>&1)" || failures=$((failures + 1))
# Hints count too: what it reports is what the desktop would have to work around.
[ -z "$out" ] || { echo "FAIL: $entry"; echo "$out"; failures=$((failures + 1)); }
appstreamcli validate --no-net --no-color "$metainfo" ||
    { echo "FAIL: $metainfo"; failures=$((failures + 1)); }
grep -q '^MimeType=text/html;application/xhtml+xml;$' "$entry" ||
    { echo "FAIL: the entry does not open HTML and XHTML files"; failures=$((failures + 1)); }
grep -q '^Exec=zarvela %f$' "$entry" ||
    { echo "FAIL: the entry does not pass the file it opens"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "PASS: desktop files" && exit 0
exit 1
