#!/bin/bash
# Times the program's own code (the drivers of bench/) beside the system's tools doing the same
# job, whole process against whole process, and prints the median ratio of each pair (ours / theirs).
# The kind test and the deletes under a window system are also timed past the process's start.
# Each job runs in a driver that links only the floors its code stands on: a process's start is
# part of what is timed, and loading libraries the job never calls is no part of the job.
# Not part of the test run. Usage: bench/compare.sh BUILD_DIR   (a Release build)
# DISPLAY set: the copy and the delete are timed under X11 as well. ONLY=files: the copy and the
# delete alone, which need only the file-job drivers (the tree's sidecars are then bare headers).
set -euo pipefail

build=${1:?usage: compare.sh BUILD_DIR}
driver=$(realpath "$build/bench/pendrimory_benchdriver")
kinddriver=$(realpath "$build/bench/pendrimory_kinddriver")
filejobs=$(realpath "$build/bench/pendrimory_filejobs")
filejobs_gui=$(realpath "$build/bench/pendrimory_filejobs_gui")
minimal=$(realpath "$build/bench/pendrimory_minimal_qt")
runs=${RUNS:-7}
files_only=$([[ "${ONLY:-}" == files ]] && echo yes || true)
work=$(mktemp -d "${TMPDIR:-/tmp}/pendrimory-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$work/run"

# Median of paired wall-time ratios, ours / theirs: the two run in turn (after one warm-up each),
# so a drift of the machine's speed moves both sides of a pair alike.
# Usage: ratio LABEL --vs 'THEIRS (split as a shell splits words, no shell)' -- OURS...
ratio() {
    local label=$1 theirs=$3
    shift 4
    python3 - "$runs" "$label" "$theirs" "$@" <<'PY'
import shlex, statistics, subprocess, sys, time
runs, label, theirs, ours = int(sys.argv[1]), sys.argv[2], shlex.split(sys.argv[3]), sys.argv[4:]
def timed(argv):
    start = time.monotonic()
    subprocess.run(argv, check=True, stdout=subprocess.DEVNULL)
    return time.monotonic() - start
timed(ours); timed(theirs)
ratios = [timed(ours) / timed(theirs) for _ in range(runs)]
print(f"{label:44s} {statistics.median(ratios):.2f}x")
PY
}

# For jobs that use up their input: each run gets a fresh one, made outside the timing. The
# pairs take turns at going first, so neither side always meets what the other left behind.
# Arguments: label, setup, ours, theirs (each one shell line; paths have no spaces).
# Printed with the median times and, as a loaded machine's waits leave it alone, the median
# ratio of processor times (user + system).
ratio_with_setup() {
    python3 - "$runs" "$@" <<'PY'
import resource, statistics, subprocess, sys, time
runs, label, setup, ours, theirs = int(sys.argv[1]), *sys.argv[2:6]
def cpu():
    used = resource.getrusage(resource.RUSAGE_CHILDREN)
    return used.ru_utime + used.ru_stime
def timed(command):
    subprocess.run(["sh", "-c", setup], check=True)
    start, before = time.monotonic(), cpu()
    subprocess.run(["sh", "-c", command], check=True, stdout=subprocess.DEVNULL)
    return time.monotonic() - start, cpu() - before
def pair(first_ours):
    if first_ours:
        a = timed(ours)
        return a, timed(theirs)
    b = timed(theirs)
    return timed(ours), b
timed(ours); timed(theirs)
pairs = [pair(r % 2 == 0) for r in range(runs)]
ratios = [a[0] / b[0] for a, b in pairs]
cpu_ratios = [a[1] / b[1] for a, b in pairs if b[1] > 0]
print(f"{label:44s} {statistics.median(ratios):.2f}x   (ours {statistics.median(a[0] for a, _ in pairs) * 1000:.0f} ms,"
      f" theirs {statistics.median(b[0] for _, b in pairs) * 1000:.0f} ms; pairs {min(ratios):.2f}-{max(ratios):.2f};"
      f" processor time {statistics.median(cpu_ratios):.2f}x, {min(cpu_ratios):.2f}-{max(cpu_ratios):.2f})")
PY
}

# What the job costs past a process's start: each side runs a small and a large input in turn,
# and the median of (ours large - ours small) / (theirs large - theirs small) is printed. A
# window-system process starts once a session, not once a job; this is the job's own share.
# Arguments: label, setup (run before every timed command, outside the timing), ours small,
# ours large, theirs small, theirs large (each one shell line).
marginal() {
    python3 - "$runs" "$@" <<'PY'
import statistics, subprocess, sys, time
runs, label, setup, ours_small, ours_large, theirs_small, theirs_large = int(sys.argv[1]), *sys.argv[2:8]
def timed(command):
    subprocess.run(["sh", "-c", setup], check=True)
    start = time.monotonic()
    subprocess.run(["sh", "-c", command], check=True, stdout=subprocess.DEVNULL)
    return time.monotonic() - start
for command in (ours_small, ours_large, theirs_small, theirs_large):
    timed(command)
ratios = []
for _ in range(runs):
    ours = timed(ours_large) - timed(ours_small)
    theirs = timed(theirs_large) - timed(theirs_small)
    ratios.append(ours / theirs)
print(f"{label:44s} {statistics.median(ratios):.2f}x")
PY
}

echo "making the data in $work"
if [[ -n "$files_only" ]]; then
sample=$work/sidecar
# An AppleDouble header with no entries: a sidecar the program recognises.
python3 -c 'import sys; open(sys.argv[1], "wb").write(bytes.fromhex("0005160700020000") + bytes(18))' "$sample"
else
info=$work/info
mkdir -p "$info"
python3 - "$info" <<'PY'
import os, sys
folder = sys.argv[1]
for i in range(10000):
    with open(os.path.join(folder, f"file{i:05d}.txt"), "wb") as f:
        f.write(b"x" * (i % 4096))
PY
"$driver" mark "$info/file00000.txt" "a comment of the item"
sample=$info/._file00000.txt
for ((i = 2; i < 10000; i += 2)); do cp "$sample" "$info/._file$(printf %05d $i).txt"; done
hidden=$work/hidden
cp -a "$info" "$hidden"
for ((i = 0; i < 5000; ++i)); do echo "gone$i"; done >"$hidden/.hidden"
echo "file00001.txt" >>"$hidden/.hidden"
fi

tree=$work/tree
mkdir -p "$tree/source"
python3 - "$tree/source" <<'PY'
import os, sys
root = sys.argv[1]
for d in range(20):
    sub = os.path.join(root, f"folder{d:02d}")
    os.mkdir(sub)
    for i in range(100):
        with open(os.path.join(sub, f"data{i:03d}.bin"), "wb") as f:
            f.write(os.urandom(101 * 1000))
PY
for ((d = 0; d < 20; ++d)); do
    for ((i = 0; i < 100; i += 2)); do
        cp "$sample" "$tree/source/folder$(printf %02d $d)/._data$(printf %03d $i).bin"
    done
done

if [[ -z "$files_only" ]]; then
kinds=$work/kinds
mkdir -p "$kinds"
python3 - "$kinds" <<'PY'
import os, sys, zlib, struct
folder = sys.argv[1]
png = b"\x89PNG\r\n\x1a\n" + struct.pack(">I", 13) + b"IHDR" + struct.pack(">IIBBBBB", 1, 1, 8, 0, 0, 0, 0)
samples = {"png": png + b"\0" * 64, "pdf": b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n", "txt": b"plain words\n" * 20,
           "gz": b"\x1f\x8b\x08\0" + b"\0" * 60, "sh": b"#!/bin/sh\necho hi\n", "html": b"<!DOCTYPE html><html></html>\n"}
for i in range(300):
    kind = list(samples)[i % len(samples)]
    with open(os.path.join(folder, f"k{i:03d}"), "wb") as f:   # no extension: the content decides
        f.write(samples[kind])
PY
fi
sync

echo "ratios (ours / theirs), median of $runs paired runs:"
if [[ -z "$files_only" ]]; then
fields='%f %s %T@ %C@ %i %m %u %g\n'
ratio "item info, record path / find -printf" --vs "find $info -mindepth 1 -maxdepth 1 -printf '$fields'" -- "$driver" info-record "$info"
ratio "item info, getters / find -printf" --vs "find $info -mindepth 1 -maxdepth 1 -printf '$fields'" -- "$driver" info-getters "$info"
ratio "item info + .hidden, record path / find" --vs "find $hidden -mindepth 1 -maxdepth 1 -printf '$fields'" -- "$driver" info-record "$hidden"
ratio "item info + .hidden, getters / find" --vs "find $hidden -mindepth 1 -maxdepth 1 -printf '$fields'" -- "$driver" info-getters "$hidden"
statfields='%n %s %W %X %Y %Z %F'
ratio "standard info rows, item by item / stat" --vs "sh -c 'exec stat -c \"$statfields\" $info/*'" -- "$driver" info-rows "$info"
# Not a ratio: one item's refresh of the info list must fit in a frame (16 ms).
"$driver" info-display "$info"/file0*.txt
ratio "kind of 300 files / file -b --mime-type" --vs "sh -c 'exec file -b --mime-type $kinds/*'" -- sh -c "exec $kinddriver $kinds/*"
marginal "kind, per file past the first / file" : "exec $kinddriver $kinds/k000" "exec $kinddriver $kinds/*" \
    "exec file -b --mime-type $kinds/k000" "exec file -b --mime-type $kinds/*"
fi

# pendrimory_filejobs runs the job alone; pendrimory_filejobs_gui --gui as the program does, under
# a window system (offscreen, or X11 when DISPLAY is set), its GUI start-up included.
copies() {
    local label=$1 gui=$2 platform=$3
    local ours="QT_QPA_PLATFORM=$platform $filejobs"
    if [[ -n "$gui" ]]; then ours="QT_QPA_PLATFORM=$platform $filejobs_gui $gui"; fi
    ratio_with_setup "copy, $label / cp -a" "rm -rf $tree/out; mkdir $tree/out; sync" \
        "$ours copy $tree/source $tree/out" "cp -a $tree/source $tree/out/"
    ratio_with_setup "copy, $label / cp -a + sync" "rm -rf $tree/out; mkdir $tree/out; sync" \
        "$ours copy $tree/source $tree/out" "cp -a $tree/source $tree/out/ && sync"
    ratio_with_setup "delete, $label / rm -rf" "rm -rf $tree/out; cp -a $tree/source $tree/out" \
        "$ours delete $tree/out" "rm -rf $tree/out"
    if [[ -n "$gui" ]]; then
        marginal "delete, $label, past its start / rm -rf" \
            "rm -rf $tree/out $tree/empty; cp -a $tree/source $tree/out; mkdir $tree/empty" \
            "$ours delete $tree/empty" "$ours delete $tree/out" "rm -rf $tree/empty" "rm -rf $tree/out"
    fi
}
copies "job alone" "" offscreen
if [[ -n "$files_only" && ! -x "$filejobs_gui" ]]; then exit 0; fi
copies "offscreen GUI" --gui offscreen
if [[ -n "${DISPLAY:-}" ]]; then copies "X11 GUI" --gui xcb; fi
if [[ -n "$files_only" ]]; then exit 0; fi

# Start-up: start until the message socket answers, then quit, beside a minimal Qt program
# that shows a window and answers on a socket of its own; with the peak memory of each.
program=$(realpath "$build/pendrimory")
startup=$(dirname "$(realpath "$0")")/startup.py
QT_QPA_PLATFORM=offscreen python3 "$startup" "$runs" "$program" "$minimal" "$driver"
if [[ -n "${DISPLAY:-}" ]]; then
    # A desktop session has its message bus. Without one (a bare virtual display), the first
    # look at the bus for the desktop's global menu starts a bus launcher at every start.
    session=()
    if [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]] && command -v dbus-run-session > /dev/null; then
        session=(dbus-run-session --)
    fi
    QT_QPA_PLATFORM=xcb "${session[@]}" python3 "$startup" "$runs" "$program" "$minimal" "$driver" \
        2> >(grep -v 'fd limit' >&2)
fi
