#!/usr/bin/env bash
# Times a cold CI run of scripts/test as CI makes it: a fresh clone of a revision, an empty
# compiler cache, CI=true and two cores. Prints the time of each stage (setup, configure, build,
# fuzz smoke, the offscreen and x11 tests, the ThreadSanitizer build and its tests) and the whole
# run's wall and processor time. Not part of the test run; it takes as long as a CI run.
# Usage: bench/ci_time.sh [REVISION]   (default HEAD)
# PENDRIMORY_CI_CORES picks the cores (default 0,1); KEEP=1 keeps the clone and its log.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
revision="${1:-HEAD}"
cores="${PENDRIMORY_CI_CORES:-0,1}"
work="$(mktemp -d "${TMPDIR:-/tmp}/ci-time.XXXXXX")"
# A clone's folder as CI has it, readable by the account the driver runs the program as.
chmod 755 "$work"
[[ "${KEEP:-}" == 1 ]] || trap 'rm -rf "$work"' EXIT

git clone -q --no-local "$here" "$work/clone"
git -C "$work/clone" checkout -q --detach "$(git -C "$here" rev-parse "$revision")"
echo "ci_time: $(git -C "$work/clone" log -1 --format='%h %s') on cores $cores, log in $work/log"

# Each line of the run's output with the time it was written, so stages show even in a
# scripts/test that does not name them.
status=0
(
    cd "$work/clone"
    env CI=true PENDRIMORY_JOBS=2 CCACHE_DIR="$work/ccache" \
        /usr/bin/time -f 'time: %e %U %S %M' -o "$work/time" taskset -c "$cores" bash scripts/test
) 2>&1 | while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done >"$work/log" || status=$?

python3 - "$work/log" "$work/time" "$status" <<'PY'
import re, sys
log, timefile, status = sys.argv[1], sys.argv[2], int(sys.argv[3])
lines = []
for raw in open(log, errors="replace"):
    stamp, _, text = raw.rstrip("\n").partition(" ")
    lines.append((float(stamp), text))
start = lines[0][0] if lines else 0.0
end = lines[-1][0] if lines else 0.0

# Stage starts: the "== NAME" lines of a scripts/test that names its stages; otherwise the
# first line of each ninja run, of the fuzzing and of each ctest run.
marks = [(t, text[3:]) for t, text in lines if text.startswith("== ") and text != "== stage times (seconds)"]
if not marks:
    ninja_runs = ["build", "fuzz build", "tsan build"]
    ctest_runs = ["tests (offscreen and x11)", "tsan tests"]
    marks = [(start, "setup and configure")]
    for t, text in lines:
        if text.startswith("[1/") and ninja_runs:
            marks.append((t, ninja_runs.pop(0)))
        elif text.startswith("fuzzing ") and not any(m[1] == "fuzz smoke" for m in marks):
            marks.append((t, "fuzz smoke"))
        elif text.startswith("Test project ") and ctest_runs:
            marks.append((t, ctest_runs.pop(0)))
else:
    marks.insert(0, (start, "before the first stage"))
stages = []
for i, (t, name) in enumerate(marks):
    until = marks[i + 1][0] if i + 1 < len(marks) else end
    stages.append((name, until - t))

# scripts/test's own table, when it prints one, also has each stage's processor time.
cpu = {}
for i, (_, text) in enumerate(lines):
    if text == "== stage times (seconds)":
        for _, row in lines[i + 2:]:
            m = re.match(r"(.+?)\s+([\d.]+)\s+([\d.]+)$", row)
            if not m:
                break
            cpu[m.group(1).strip()] = float(m.group(3))

# The ctest lines of the ASan build's run ("n/N Test #k: name ... Passed 1.23 sec"): the x11
# suites share one display, one at a time, beside the offscreen ones. A name is an x11 one when it
# holds "/x11/" or it is a case of the *_x11test.cpp files (older runs, one test per case).
root = log.rsplit("/", 1)[0] + "/clone/tests"
x11_suites = set()
import glob
for source in glob.glob(root + "/*/*_x11test.cpp"):
    for suite, case in re.findall(r"^\s*TEST(?:_F)?\(\s*(\w+),\s*(\w+)", open(source, errors="replace").read(), re.M):
        x11_suites.add(suite)
        x11_suites.add(suite + "." + case)
ran = {"x11": [0, 0.0], "offscreen": [0, 0.0]}
for _, text in lines:
    if text.startswith("Test project ") and "/build/tsan" in text:
        break
    m = re.match(r"\s*\d+/\d+ Test +#\d+: (\S+) .*?([\d.]+) sec$", text)
    if m:
        name = m.group(1)
        kind = "x11" if "/x11/" in name or name in x11_suites else "offscreen"
        ran[kind][0] += 1
        ran[kind][1] += float(m.group(2))

print(f"{'stage':28s} {'wall s':>8s} {'min':>6s} {'cpu s':>8s}")
for name, wall in stages:
    if wall < 0.05 and name == "before the first stage":
        continue
    shown = f"{cpu[name]:8.0f}" if name in cpu else f"{'':8s}"
    print(f"{name:28s} {wall:8.0f} {wall / 60:6.1f} {shown}")
try:
    fields = open(timefile).read().split("time:")[-1].split()
    wall, user, system, rss = float(fields[0]), float(fields[1]), float(fields[2]), int(fields[3])
    print(f"{'total':28s} {wall:8.0f} {wall / 60:6.1f} {user + system:8.0f}"
          f"   (user {user:.0f} s, system {system:.0f} s, largest process {rss // 1024} MB)")
except (OSError, IndexError, ValueError):
    print(f"{'total':28s} {end - start:8.0f} {(end - start) / 60:6.1f}")
for kind, (count, seconds) in ran.items():
    if count:
        print(f"{kind} tests: {count} ctest tests, {seconds:.0f} s of test time")
print("scripts/test " + ("passed" if status == 0 else f"FAILED (exit {status})"))
PY
exit "$status"
