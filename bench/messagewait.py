#!/usr/bin/env python3
"""How long a message waits for its answer while the window is busy: the real program, a 20 MB
RTF document being loaded whole (RTF limit -1), and selection messages sent to it meanwhile.

Two rounds, each after the document was sent ('Core','sfss') and its preview began to fill:
  quiet   the messages come while the document loads;
  alert   a Save was tried first (Ctrl+S in the main window), which the program refuses while the
          document is still being read ("The RTF-data has not been processed completely..."):
          the messages come while that alert waits for the user, who answers it afterwards.
Each message names a small text file and then the document again, alternately, and is timed
from its connect until its answer ({"handled":true}) is read, as `pendrimory --send` waits.
Printed: every answer's time, and the median and worst per round.

The program runs as bench/itemdisplay.py runs it (Xvfb with openbox, a home of its own, texts
loaded whole), on the processors --cpus names; run the script itself with taskset -c 2-7.
Not part of the test run.

Usage: messagewait.py BUILD_DIR [--messages N] [--cpus LIST] [--size MB] [--screenshot PNG]
       (a Release build with the benchmarks: pendrimory, bench/pendrimory_benchdriver)
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import itemdisplay  # noqa: E402


def timed_ask(socket_path, line):
    """Seconds from the connect until the answer is read, and whether it said handled."""
    start = time.monotonic()
    handled = itemdisplay.ask(socket_path, line)
    return time.monotonic() - start, handled is True


def windows_of(env, pid):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], env=env,
                           capture_output=True, text=True).stdout.split()
    return set(found)


def wait_for(condition, what, timeout=itemdisplay.TIMEOUT):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            sys.exit(f"timed out waiting for {what}")
        time.sleep(0.02)


def round_of(build, session, cpus, document, small, count, try_save, shot=None):
    program = itemdisplay.Program(build, session, cpus, settings=("ungrouped", "whole-texts"))
    try:
        window = itemdisplay.main_window(program.env, program.pid)
        subprocess.run(["xdotool", "windowactivate", "--sync", window], env=program.env, check=True,
                       stderr=subprocess.DEVNULL)
        program.show([small])
        time.sleep(0.5)
        before = windows_of(program.env, program.pid)
        program.show([document])
        # The import has begun once the program is busy with it.
        time.sleep(0.5)
        alert = set()
        if try_save:
            # Into the preview's text (the main window's lower part), then Save Text; the
            # refusal's alert answered at once ("answered") or after the messages.
            subprocess.run(["xdotool", "mousemove", "--window", window, "110", "430", "click", "1"], env=program.env,
                           check=True)
            subprocess.run(["xdotool", "key", "ctrl+s"], env=program.env, check=True)
            wait_for(lambda: windows_of(program.env, program.pid) - before, "the alert")
            alert = windows_of(program.env, program.pid) - before
            if shot:
                itemdisplay.screenshot(program.env, shot)
            if try_save == "answered":
                subprocess.run(["xdotool", "key", "Return"], env=program.env)
                wait_for(lambda: not (windows_of(program.env, program.pid) & alert), "the alert to close")
                alert = set()
        times = []
        for i in range(count):
            item = small if i % 2 == 0 else document
            line = itemdisplay.message("Core", "sfss", [item])
            seconds, handled = timed_ask(program.socket, line)
            times.append(seconds)
            print(f"  message {i + 1}: {seconds * 1000:8.1f} ms{'' if handled else ' (not handled)'}")
            time.sleep(0.2)
        if alert:
            subprocess.run(["xdotool", "key", "Return"], env=program.env)
        return times
    finally:
        program.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--messages", type=int, default=6)
    parser.add_argument("--cpus", default="0,1")
    parser.add_argument("--size", type=int, default=20, help="the document's size in MB")
    parser.add_argument("--screenshot", help="a PNG of the screen once the alert is up")
    args = parser.parse_args()
    cpus = {int(c) for c in args.cpus.split(",")} if args.cpus else None
    with tempfile.TemporaryDirectory(prefix="pendrimory-messagewait.") as folder:
        document = os.path.join(folder, "report.rtf")
        small = os.path.join(folder, "note.txt")
        itemdisplay.write_long_rtf(document, args.size * 1000 ** 2)
        with open(small, "w") as f:
            f.write("a small text\n")
        with itemdisplay.Session(cpus) as session:
            results = {}
            says = {False: "", True: " and the refused Save's alert is up",
                    "answered": " after a refused Save, its alert answered"}
            for name, try_save in (("quiet", False), ("alert", True), ("answered", "answered")):
                print(f"{name}: {args.messages} messages while a {args.size} MB RTF loads" + says[try_save])
                results[name] = round_of(args.build, session, cpus, document, small, args.messages, try_save,
                                         args.screenshot)
    print("\nanswer times:")
    for name, times in results.items():
        print(f"  {name:8s} median {statistics.median(times) * 1000:8.1f} ms   worst {max(times) * 1000:8.1f} ms")


if __name__ == "__main__":
    main()
