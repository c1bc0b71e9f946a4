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
# What the cache may overlook is set by the build itself (CMakeLists.txt).
# The compiler's own list of the headers it read (-MD) identifies a result, so a miss costs no
# extra preprocessor run: on an empty cache (a cold CI run) that run was a tenth of the build.
export CCACHE_DEPEND="${CCACHE_DEPEND:-true}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"

# configure_build DIR BUILD_TYPE [cmake options...]
configure_build() {
    local dir="$1" type="$2"
    shift 2
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
}

# stage NAME: a script's next stage begins (and the one before ends); stage_report prints each
# stage's wall time and the processor time of the commands it waited for, so a slow CI run shows
# where its time went. bench/ci_time.sh reads the "== NAME" lines.
stage_names=()
stage_walls=()
stage_cpus=()
stage_current=""
stage_wall_start=0
stage_cpu_start=0

# Processor seconds (user + system) of every finished child of this shell so far: the fields
# cutime and cstime of its /proc stat line, in clock ticks.
children_cpu() {
    awk -v tick="$(getconf CLK_TCK)" '{ sub(/^.*\) /, ""); printf "%.1f", ($14 + $15) / tick }' "/proc/$$/stat"
}

stage_end() {
    [[ -n "$stage_current" ]] || return 0
    stage_names+=("$stage_current")
    stage_walls+=("$(awk -v a="$stage_wall_start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')")
    stage_cpus+=("$(awk -v a="$stage_cpu_start" -v b="$(children_cpu)" 'BEGIN { printf "%.1f", b - a }')")
    stage_current=""
}

stage() {
    stage_end
    stage_current="$1"
    stage_wall_start="$EPOCHREALTIME"
    stage_cpu_start="$(children_cpu)"
    echo "== $1"
}

stage_report() {
    stage_end
    [[ ${#stage_names[@]} -gt 0 ]] || return 0
    echo "== stage times (seconds)"
    printf '%-16s %9s %9s\n' stage wall cpu
    local i
    for i in "${!stage_names[@]}"; do
        printf '%-16s %9s %9s\n' "${stage_names[$i]}" "${stage_walls[$i]}" "${stage_cpus[$i]}"
    done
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
