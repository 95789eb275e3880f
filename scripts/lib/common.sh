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
# further arguments go to the first configure. With ORVANE_BUILD_TARGETS set
# (names separated by spaces), only those targets and what they need are
# built.
orvane_build() {
    local dir=$1 type=$2; shift 2
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S "$ORVANE_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null || return 1
    fi
    local targets=()
    # shellcheck disable=SC2206
    [ -n "${ORVANE_BUILD_TARGETS:-}" ] && targets=(--target $ORVANE_BUILD_TARGETS)
    echo "Building in $dir ($type${ORVANE_BUILD_TARGETS:+: $ORVANE_BUILD_TARGETS})"
    cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
}

# Starts Xvfb with openbox on a free display and sets ORVANE_DISPLAY (":N").
# Xvfb picks the number itself (-displayfd): a display held by a server that
# this shell cannot see in /tmp is still skipped. Both are stopped when the
# calling shell exits.
orvane_start_xvfb() {
    local tries n xvfb_pid wm_pid reply ready
    reply=$(mktemp)
    ready=$(mktemp -u)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 3>"$reply" >/dev/null 2>&1 &
    xvfb_pid=$!
    for tries in $(seq 100); do
        [ -s "$reply" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    n=$(head -n1 "$reply")
    rm -f "$reply"
    if [ -z "$n" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        echo "Could not start Xvfb" >&2
        return 1
    fi
    DISPLAY=":$n" openbox --startup "touch $ready" >/dev/null 2>&1 &
    wm_pid=$!
    # shellcheck disable=SC2064
    trap "kill $xvfb_pid $wm_pid 2>/dev/null || true; rm -f $ready" EXIT
    for tries in $(seq 100); do
        [ -e "$ready" ] && break
        sleep 0.1
    done
    ORVANE_DISPLAY=":$n"
}

# The libFuzzer harnesses: fuzz/<name>.cpp builds fuzz_<name>; its seeds are
# in fuzz/corpus/<name>/, the inputs of past findings in fuzz/regressions/<name>/.
orvane_fuzz_harnesses() {
    local source
    for source in "$ORVANE_ROOT"/fuzz/*.cpp; do
        basename "$source" .cpp
    done
}

# Runs every saved finding of one harness once; fails when any still fails.
orvane_fuzz_replay() {
    local build=$1 name=$2
    local inputs=("$ORVANE_ROOT/fuzz/regressions/$name"/*)
    [ -e "${inputs[0]}" ] || return 0
    mkdir -p "$build/logs"
    echo "$name: replaying ${#inputs[@]} saved finding(s)"
    "$build/bin/fuzz_$name" "${inputs[@]}" >"$build/logs/$name-replay.log" 2>&1 || {
        tail -n 40 "$build/logs/$name-replay.log" >&2
        return 1
    }
}

# Fuzzes one harness for the given seconds, one process at the lowest
# priority. New inputs collect in the build folder, seeds stay untouched;
# a finding is left in $build/findings/<name>/ and fails the run. The job
# writes its own log (fuzz-0.log) into the working folder: the logs folder.
orvane_fuzz_run() {
    local build=$1 name=$2 seconds=$3
    local corpus="$build/corpus/$name" findings="$build/findings/$name"
    local log="$build/logs/$name.log"
    mkdir -p "$corpus" "$findings" "$build/logs"
    echo "$name: fuzzing for ${seconds} s"
    if ! (cd "$build/logs" && nice -n 19 "$build/bin/fuzz_$name" -workers=1 -jobs=1 \
            -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/" \
            "$corpus" "$ORVANE_ROOT/fuzz/corpus/$name") >"$log" 2>&1; then
        tail -n 60 "$log" >&2
        echo "$name: finding kept in $findings/; once fixed, add it to fuzz/regressions/$name/" >&2
        return 1
    fi
    grep -E '^#[0-9]+[[:space:]]+DONE' "$log" || tail -n 5 "$log"
}
