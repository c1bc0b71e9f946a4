#!/usr/bin/env bash
# The random driver (tests/app/monkey) for a long time: one seed after another under the
# sanitizers, several runs at once, until the time is up. Every run's log is kept while it runs;
# the logs of runs that failed (a crash, a sanitizer's report, a stalled window thread) stay, and
# the summary names their seeds, which replay them:
#   PENDRIMORY_MONKEY_SEED=SEED PENDRIMORY_MONKEY_STEPS=STEPS BUILD_DIR/pendrimory_monkey
# Needs root (the driver runs the program as the nobody account) and a build with the
# sanitizers (scripts/test makes build/test). Not part of the test run.
#
# Usage: bench/monkey.sh [BUILD_DIR] [MINUTES] [FIRST_SEED]
#   BUILD_DIR   default build/test
#   MINUTES     the whole time, default 30
#   FIRST_SEED  default: the seconds since 1970; the next runs count up from it
# Environment: MONKEY_RUN_SECONDS (each run's steps, default 300), MONKEY_JOBS (runs at once,
# default 2), MONKEY_LOGS (where logs go, default a new folder in /tmp).
# A run counts as a fault unless the driver ends it itself with status 0 and writes its closing
# line: one ended by a signal, one without that line, and one still running MONKEY_GRACE seconds
# (default 300) after its time (a hang the driver's own watchdog missed; ended here) all fail.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/test}"
minutes="${2:-30}"
seed="${3:-$(date +%s)}"
run_seconds="${MONKEY_RUN_SECONDS:-300}"
jobs="${MONKEY_JOBS:-2}"
grace="${MONKEY_GRACE:-300}"
logs="${MONKEY_LOGS:-$(mktemp -d /tmp/pendrimory-monkey-logs-XXXXXX)}"
driver="$build/pendrimory_monkey"

if [[ ! -x "$driver" ]]; then
    echo "no $driver: build the target pendrimory_monkey in a build with -DPENDRIMORY_SANITIZE=ON" >&2
    exit 2
fi
if [[ $EUID -ne 0 ]]; then
    echo "the driver runs only as root (it gives root up for the nobody account)" >&2
    exit 2
fi
mkdir -p "$logs"
export PATH="/usr/bin:/bin:$PATH"
# Whole stacks for every allocation: a leak's report then names its owner through Qt and the
# media libraries, which keep no frame pointers.
export ASAN_OPTIONS="${ASAN_OPTIONS:-fast_unwind_on_malloc=0}"

deadline=$(($(date +%s) + minutes * 60))
runs=0
steps=0
failed=()
declare -A running=()   # pid -> seed

finish() {
    local pid="$1" status="$2" seed="${running[$1]}"
    local log="$logs/seed-$seed.log"
    unset "running[$pid]"
    runs=$((runs + 1))
    local done
    done="$(sed -n 's/^monkey: \([0-9]*\) steps in .*/\1/p' "$log" | tail -1)"
    steps=$((steps + ${done:-0}))
    # The driver's last words; a program stopped from outside may still exit 0 without them.
    local why=""
    if [[ "$status" -eq 124 ]]; then
        why="still running ${grace} s after its time: ended here"
    elif [[ "$status" -gt 128 ]]; then
        why="ended by signal $((status - 128))"
    elif [[ "$status" -ne 0 ]]; then
        why="status $status"
    elif ! grep -q '^monkey: the program ended with ' "$log"; then
        why="ended without the driver's closing line"
    fi
    if [[ -n "$why" ]]; then
        failed+=("$seed")
        echo "seed $seed FAILED ($why) after ${done:-?} steps: $log"
        grep -m3 -E 'ERROR: AddressSanitizer|runtime error|ERROR: LeakSanitizer|has not made|has not ended|died of signal|does not|SUMMARY' "$log" | sed 's/^/    /'
    else
        echo "seed $seed: ${done:-?} steps, no fault"
        # A program that quit by itself (the licence declined, say): what the driver did last.
        [[ -z "$done" ]] && grep '^step' "$log" | tail -2 | sed 's/^/    quit after: /'
        rm -f "$log"
    fi
}

while :; do
    now=$(date +%s)
    while [[ ${#running[@]} -lt $jobs && $now -lt $deadline ]]; do
        left=$((deadline - now))
        seconds=$((left < run_seconds ? left : run_seconds))
        [[ $seconds -lt 20 ]] && break
        # The driver passes SIGTERM on to the program as SIGKILL, so a hung run does end.
        PENDRIMORY_MONKEY_SEED="$seed" PENDRIMORY_MONKEY_SECONDS="$seconds" \
            timeout --kill-after=30 $((seconds + grace)) "$driver" >"$logs/seed-$seed.log" 2>&1 &
        running[$!]="$seed"
        seed=$((seed + 1))
        now=$(date +%s)
    done
    [[ ${#running[@]} -eq 0 ]] && break
    wait -n -p ended
    status=$?
    finish "$ended" "$status"
done

echo "== $runs runs, $steps steps in $minutes minutes; logs in $logs"
if [[ ${#failed[@]} -gt 0 ]]; then
    echo "failed seeds: ${failed[*]}"
    exit 1
fi
echo "no crash and no sanitizer report"
