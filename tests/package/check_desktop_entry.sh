#!/bin/sh
# The desktop entry validates with nothing to say: no error, no warning and
# no hint (desktop-file-validate exits 0 on hints, so its output is the test).
set -u
entry=$1
command -v desktop-file-validate >/dev/null 2>&1 || { echo "desktop-file-validate is missing"; exit 77; }
report=$(desktop-file-validate "$entry" 2>&1)
status=$?
if [ $status -ne 0 ] || [ -n "$report" ]; then
    echo "$report"
    exit 1
fi
# The icon it names is the one the build installs (share/icons/hicolor/*/apps/orvane.png).
grep -qx 'Icon=orvane' "$entry" || { echo "the entry does not name the icon orvane"; exit 1; }
