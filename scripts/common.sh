# Shared by the scripts: paths, the compiler cache and a virtual X display.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${PENDRIMORY_JOBS:-$(nproc 2>/dev/null || echo 2)}"
# Every core by default. PENDRIMORY_LOAD_LIMIT=N holds back new compiles and tests while the
# load average is above N, for a machine shared by several builds.
build_limits=()
test_limits=()
if [[ -n "${PENDRIMORY_LOAD_LIMIT:-}" ]]; then
    build_limits=(-l "$PENDRIMORY_LOAD_LIMIT")
    test_limits=(--test-load "$((PENDRIMORY_LOAD_LIMIT * 3))")
fi

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Paths inside the checkout are hashed relative to it, so every clone shares the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"

# configure_build DIR BUILD_TYPE [cmake options...]
configure_build() {
    local dir="$1" type="$2"
    shift 2
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
}

xvfb_pid=""
openbox_pid=""
# start_virtual_display: starts Xvfb (and openbox when asked) on a free display, exports DISPLAY.
start_virtual_display() {
    local with_wm="${1:-yes}" number=90
    while [[ -e "/tmp/.X${number}-lock" || -e "/tmp/.X11-unix/X${number}" ]]; do
        number=$((number + 1))
    done
    Xvfb ":${number}" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":${number}"
    for _ in $(seq 1 100); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    if [[ "$with_wm" == yes ]]; then
        openbox >/dev/null 2>&1 &
        openbox_pid=$!
        for _ in $(seq 1 50); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
            sleep 0.1
        done
    fi
}

stop_virtual_display() {
    [[ -n "$openbox_pid" ]] && kill "$openbox_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
}
