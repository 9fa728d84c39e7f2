#!/usr/bin/env python3
"""Times a small file's whole run against another build of the tool.

    bench/startup.py --tool T --baseline B --spawn S --inputs DIR [--reference R] [--runs N]

DIR holds bench_inputs' tiny.bas; B is the build to compare with (as
bench/run.sh passes BENCH_BASELINE). The two list it in adjacent pairs,
-short to /dev/null and the full listing to a file: nearly all of such a
run is the process starting and ending, which varies from core to core by
more than the difference measured, so every run is pinned to one core.
Budget: the median ratio tool/baseline at most 0.75.

With --reference R (bench_reference, linked whole as the tool is), the
floor is timed against the baseline in the same way: a program that only
reads the input and writes the listing's bytes, which shows how much of
the baseline's time any program started here spends.
"""

import argparse
import os
import subprocess
import sys

import paired

BUDGET = 0.75


def floor_argv(tool, reference, tail):
    """bench_reference's command for the run tail, with the listing's size."""
    if tail[0] == "-short":
        size = len(subprocess.run([tool] + tail, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout)
        return [reference, tail[1], str(size)]
    subprocess.run([tool] + tail, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # A file of its own: the floor's bytes are the input's, a program,
    # which the tool will not overwrite with a listing.
    return [reference, tail[0], str(os.path.getsize(tail[1])), "floor-" + tail[1]]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", required=True)
    parser.add_argument("--baseline", required=True)
    parser.add_argument("--spawn", required=True)
    parser.add_argument("--inputs", required=True)
    parser.add_argument("--reference", help="bench_reference, for the floor")
    parser.add_argument("--runs", type=int, default=1001)
    args = parser.parse_args()
    tool, baseline, spawn = (os.path.abspath(p) for p in (args.tool, args.baseline, args.spawn))
    reference = os.path.abspath(args.reference) if args.reference else None
    os.chdir(args.inputs)
    core = max(os.sched_getaffinity(0))
    os.sched_setaffinity(0, {core})
    misses = []
    print("a small file's whole run against %s, %d pairs on core %d" % (baseline, args.runs, core))
    for name, tail in (("-short", ["-short", "tiny.bas"]), ("full", ["tiny.bas", "out.lst"])):
        old, new, ratio = paired.measure(spawn, [baseline] + tail, [tool] + tail, args.runs)
        verdict = "ok" if ratio <= BUDGET else "%.3f > %.2f" % (ratio, BUDGET)
        print("  tiny.bas %-6s baseline %.3f ms, tool %.3f ms, ratio %.3f (budget %.2f)  %s"
              % (name, old * 1e3, new * 1e3, ratio, BUDGET, verdict))
        if reference:
            floor_old, floor, floor_ratio = paired.measure(
                spawn, [baseline] + tail, floor_argv(tool, reference, tail), args.runs)
            print("  tiny.bas %-6s baseline %.3f ms, floor %.3f ms, ratio %.3f" % (name, floor_old * 1e3, floor * 1e3,
                                                                                    floor_ratio))
        if ratio > BUDGET:
            misses.append(name)
    return 1 if misses else 0


if __name__ == "__main__":
    sys.exit(main())
