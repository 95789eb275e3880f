#!/bin/sh
# The manual page formats without a warning, and describes every option that
# `Orvane --help` lists.
set -u
page=$1
program=$2
command -v man >/dev/null 2>&1 || { echo "man is missing"; exit 77; }
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
    echo "$warnings"
    exit 1
fi
formatted=$(LC_ALL=C MANWIDTH=200 man -l "$page" 2>/dev/null)
options=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" --help | grep -o -- '--[a-z][a-z-]*')
[ -n "$options" ] || { echo "Orvane --help lists no option"; exit 1; }
missing=0
for option in $options; do
    printf '%s\n' "$formatted" | grep -q -- "$option" || { echo "the manual page does not describe $option"; missing=1; }
done
exit $missing
