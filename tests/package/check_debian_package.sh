#!/bin/sh
# Makes the Debian package of a built tree with CPack into a scratch folder
# and checks its name, its files (dpkg-deb -c), the dependencies read from
# the programs' shared libraries (dpkg-deb -f), and that lintian finds no
# error and no warning in it.
set -u
build=$1
for tool in cpack dpkg-deb dpkg-shlibdeps file lintian; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing"; exit 77; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "$*"; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 || {
    cat "$scratch/cpack.log"
    fail "cpack failed"
}
deb="$scratch/orvane_1.5.7_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$scratch"; fail "no package named $(basename "$deb")"; }

files=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
# The plugins lie in the library folder: Debian's multiarch one when the
# build was set up for /usr, lib/ otherwise.
plugins=$(printf '%s\n' "$files" | sed -n 's|^\(\./usr/lib/\([a-z0-9_-]*/\)\{0,1\}orvane\)/orvane_svg\.so$|\1|p')
[ -n "$plugins" ] || fail "the package lacks the plugins"
for expected in \
    ./usr/bin/Orvane \
    ./usr/bin/orvane \
    ./usr/bin/ddeclient \
    "$plugins/orvane_hamlib.so" \
    "$plugins/orvane_network.so" \
    "$plugins/orvane_svg.so" \
    ./usr/share/orvane/Orvane_EN.htm \
    ./usr/share/orvane/Orvane_FR.htm \
    ./usr/share/orvane/world.orvmap \
    ./usr/share/applications/orvane.desktop \
    ./usr/share/icons/hicolor/16x16/apps/orvane.png \
    ./usr/share/icons/hicolor/48x48/apps/orvane.png \
    ./usr/share/icons/hicolor/256x256/apps/orvane.png \
    ./usr/share/man/man1/Orvane.1.gz \
    ./usr/share/man/man1/orvane.1.gz \
    ./usr/share/man/man1/ddeclient.1.gz \
    ./usr/share/doc/orvane/copyright \
    ./usr/share/doc/orvane/changelog.gz \
    ./usr/share/doc/orvane/settings-file.md \
    ./usr/share/doc/orvane/azimuth-channel.md; do
    printf '%s\n' "$files" | grep -qx -- "$expected" || fail "the package lacks $expected"
done
# Nothing of the build's own (tools, tests, static libraries) and nothing
# outside /usr.
unexpected=$(printf '%s\n' "$files" | grep -v -e '/$' \
    -e '^\./usr/bin/\(Orvane\|orvane\|ddeclient\)$' \
    -e "^$plugins/orvane_\\(hamlib\\|network\\|svg\\)\\.so$" \
    -e '^\./usr/share/orvane/Orvane_\(EN\|FR\)\.htm$' \
    -e '^\./usr/share/orvane/world\.orvmap$' \
    -e '^\./usr/share/applications/orvane\.desktop$' \
    -e '^\./usr/share/icons/hicolor/[0-9]*x[0-9]*/apps/orvane\.png$' \
    -e '^\./usr/share/man/man1/\(Orvane\|orvane\|ddeclient\)\.1\.gz$' \
    -e '^\./usr/share/doc/orvane/\(copyright\|changelog\.gz\|[a-z-]*\.md\)$')
[ -z "$unexpected" ] || fail "the package holds more than the program's files: $unexpected"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libqt6svg6 libhamlib4 libxcb1; do
    printf '%s\n' "$depends" | grep -q "\(^\|, \)$library\( \|,\|$\)" || fail "Depends lacks $library: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = orvane ] || fail "package name is not orvane"
[ "$(dpkg-deb -f "$deb" Version)" = 1.5.7 ] || fail "version is not 1.5.7"
# Debian's own checks, every tag shown; an error or a warning fails.
lintian -EvIL +pedantic --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 || {
    cat "$scratch/lintian.log"
    fail "lintian found errors or warnings"
}
grep -v '^N: ' "$scratch/lintian.log"
echo "$(basename "$deb"): $(printf '%s\n' "$files" | grep -vc '/$') files; Depends: $depends"
