#!/usr/bin/env python3
"""Start until the message socket answers, then quit: the program beside the minimal Qt program.

Each run starts the program, connects to its socket as soon as the socket is there and asks
('aevt','rapp'); a start counts as ready when the answer is "handled" (the program answers
"not handled" until its start-up is finished). Then SIGTERM quits it, as the session does. The
minimal program shows a window and answers on its socket in the same way. Runs alternate (ours,
theirs, ours, ...) after one warm-up each; the medians of the paired ratios are printed, with
the processor time (user and system), the peak memory of each (the kernel's maximum resident
set of the process, as time -v shows it) and the shared libraries each has mapped once ready
(/proc/PID/maps). Where the first-paint watch is built beside the driver
(libpendrimory_firstpaint.so, preloaded into both programs), the time from start to the first
paint of a window is printed too; a run then waits for that paint before it quits.

The program starts in a home of its own, prepared once as after a first start whose licence
was agreed to, so no run waits for a click. The runtime folder that holds the sockets is on
/dev/shm where there is one: a session's runtime folder is a tmpfs, and the socket's lock file
is synced when it is taken. Not part of the test run.
Usage: startup.py RUNS PENDRIMORY MINIMAL_QT BENCHDRIVER   (QT_QPA_PLATFORM picks the platform)
"""
import json
import os
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import time

RAPP = json.dumps({"class": "aevt", "id": "rapp", "----": [], "float": False, "acti": False},
                  separators=(",", ":")).encode() + b"\n"
TIMEOUT = 60.0


def ask(path):
    """True when the socket answered "handled", False when it answered otherwise, None when
    nobody listens yet."""
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as peer:
        try:
            peer.connect(path)
        except (FileNotFoundError, ConnectionRefusedError):
            return None
        peer.sendall(RAPP)
        reply = b""
        while not reply.endswith(b"\n"):
            chunk = peer.recv(4096)
            if not chunk:
                break
            reply += chunk
    try:
        return json.loads(reply).get("handled") is True
    except ValueError:
        return False


def shared_libraries(pid):
    """The shared objects a process has mapped."""
    with open(f"/proc/{pid}/maps") as maps:
        return {line.split()[-1] for line in maps if ".so" in line.rsplit("/", 1)[-1]}


def first_paint(path):
    """The monotonic seconds the first-paint watch wrote, None before it wrote."""
    try:
        with open(path) as f:
            text = f.read()
    except FileNotFoundError:
        return None
    return int(text) / 1e9 if text.endswith("\n") else None


def run(command, env, socket_path):
    """(seconds to ready, seconds to exit, peak resident KiB, processor seconds, shared libraries
    mapped when ready, seconds to the first paint or None) of one start."""
    paint_file = env.get("PENDRIMORY_FIRSTPAINT")
    if paint_file and os.path.exists(paint_file):
        os.remove(paint_file)
    start = time.monotonic()
    child = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while not ask(socket_path):
            if child.poll() is not None:
                sys.exit(f"{command[0]} ended before it answered (exit {child.returncode})")
            if time.monotonic() - start > TIMEOUT:
                sys.exit(f"{command[0]} did not answer within {TIMEOUT:.0f} s")
            time.sleep(0.001)
        ready = time.monotonic()
        # The preloaded watch is no library of the program's.
        libraries = len(shared_libraries(child.pid) - {env.get("LD_PRELOAD")})
        painted = None
        while paint_file and (painted := first_paint(paint_file)) is None:
            if child.poll() is not None or time.monotonic() - start > TIMEOUT:
                sys.exit(f"{command[0]} painted no window")
            time.sleep(0.001)
        child.send_signal(signal.SIGTERM)
        _, status, usage = os.wait4(child.pid, 0)
        child.returncode = os.waitstatus_to_exitcode(status)
        end = time.monotonic()
    finally:
        if child.returncode is None:
            child.kill()
            child.wait()
    if child.returncode != 0:
        sys.exit(f"{command[0]} quit with {child.returncode}")
    return (ready - start, end - start, usage.ru_maxrss, usage.ru_utime + usage.ru_stime, libraries,
            painted - start if painted is not None else None)


def main():
    runs, ours, minimal, driver = int(sys.argv[1]), *map(os.path.realpath, sys.argv[2:5])
    shm = "/dev/shm" if os.access("/dev/shm", os.W_OK) else None
    with tempfile.TemporaryDirectory(prefix="pendrimory-startup.") as work, \
            tempfile.TemporaryDirectory(prefix="pendrimory-run.", dir=shm) as runtime:
        home = os.path.join(work, "home")
        os.makedirs(home)
        os.chmod(runtime, 0o700)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local/share"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_RUNTIME_DIR=runtime)
        subprocess.run([driver, "agree", env["XDG_CONFIG_HOME"]], env=env, check=True)
        watch = os.path.join(os.path.dirname(driver), "libpendrimory_firstpaint.so")
        if os.path.exists(watch):
            env["LD_PRELOAD"] = watch
            env["PENDRIMORY_FIRSTPAINT"] = os.path.join(work, "painted")
        our_socket = os.path.join(runtime, "pendrimory", "socket")
        their_socket = os.path.join(runtime, "minimal")

        def ours_once():
            return run([ours], env, our_socket)

        def theirs_once():
            return run([minimal, their_socket], env, their_socket)

        ours_once()
        theirs_once()
        pairs = [(ours_once(), theirs_once()) for _ in range(runs)]

    platform = os.environ.get("QT_QPA_PLATFORM", "default")
    ready = statistics.median(a[0] / b[0] for a, b in pairs)
    whole = statistics.median(a[1] / b[1] for a, b in pairs)
    cpu = statistics.median(a[3] / b[3] for a, b in pairs)
    peak_ours = statistics.median(a[2] for a, _ in pairs)
    peak_theirs = statistics.median(b[2] for _, b in pairs)
    ms = lambda values: f"{statistics.median(values) * 1000:.0f} ms"
    print(f"{'start-up to ready, ' + platform + ' / minimal Qt':44s} {ready:.2f}x"
          f"  ({ms(a[0] for a, _ in pairs)} / {ms(b[0] for _, b in pairs)})")
    print(f"{'start, ready, quit, ' + platform + ' / minimal Qt':44s} {whole:.2f}x"
          f"  ({ms(a[1] for a, _ in pairs)} / {ms(b[1] for _, b in pairs)})")
    print(f"{'processor time, ' + platform + ' / minimal Qt':44s} {cpu:.2f}x"
          f"  ({ms(a[3] for a, _ in pairs)} / {ms(b[3] for _, b in pairs)})")
    print(f"{'peak memory, ' + platform + ' / minimal Qt':44s} {peak_ours / peak_theirs:.2f}x"
          f"  ({peak_ours / 1024:.1f} / {peak_theirs / 1024:.1f} MiB)")
    if pairs[0][0][5] is not None:
        paint = statistics.median(a[5] / b[5] for a, b in pairs)
        print(f"{'start to first paint, ' + platform + ' / minimal Qt':44s} {paint:.2f}x"
              f"  ({ms(a[5] for a, _ in pairs)} / {ms(b[5] for _, b in pairs)})")
    print(f"{'shared libraries when ready, ' + platform:44s} {max(a[4] for a, _ in pairs)}"
          f" / {max(b[4] for _, b in pairs)}")


if __name__ == "__main__":
    main()
