# Shared by scripts/run and scripts/test: install what is missing, configure, build.
# Sourced, not executed.

ORVANE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# Prints the packages of the given list files that are not installed.
orvane_missing_packages() {
    local pkg
    grep -hv '^\s*\(#\|$\)' "$@" | while read -r pkg; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || echo "$pkg"
    done
}

# Installs every package of the given list files that is missing:
# apt-get as root, sudo apt-get otherwise, or a clear message naming them.
orvane_install() {
    local missing
    missing=$(orvane_missing_packages "$@" | tr '\n' ' ')
    [ -z "${missing// }" ] && return 0
    echo "Installing: $missing"
    local apt=(apt-get)
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            apt=(sudo apt-get)
        else
            echo "Please install these packages as root: $missing" >&2
            return 1
        fi
    fi
    # shellcheck disable=SC2086
    if ! DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -q --no-install-recommends $missing >/dev/null; then
        DEBIAN_FRONTEND=noninteractive "${apt[@]}" update -q >/dev/null || true
        # shellcheck disable=SC2086
        DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -q --no-install-recommends $missing >/dev/null || {
            echo "Could not install: $missing" >&2
            return 1
        }
    fi
}

# Configures (once) and builds the tree in the given build folder and build type;
# further arguments go to the first configure.
orvane_build() {
    local dir=$1 type=$2; shift 2
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S "$ORVANE_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null || return 1
    fi
    cmake --build "$dir" --parallel "$(nproc)"
}

# Starts Xvfb with openbox on a free display and sets ORVANE_DISPLAY (":N").
# Both are stopped when the calling shell exits.
orvane_start_xvfb() {
    local n tries xvfb_pid
    for n in $(seq 90 140); do
        { [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; } && continue
        Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        for tries in $(seq 50); do
            [ -e "/tmp/.X11-unix/X$n" ] && break
            sleep 0.1
        done
        if kill -0 "$xvfb_pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
            DISPLAY=":$n" openbox >/dev/null 2>&1 &
            # shellcheck disable=SC2064
            trap "kill $xvfb_pid $! 2>/dev/null || true" EXIT
            ORVANE_DISPLAY=":$n"
            return 0
        fi
    done
    echo "Could not start Xvfb" >&2
    return 1
}
