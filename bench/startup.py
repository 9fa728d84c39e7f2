#!/usr/bin/env python3
"""Times a small file's whole run against another build of the tool.

    bench/startup.py --tool T --baseline B --spawn S --inputs DIR [--runs N]

DIR holds bench_inputs' tiny.bas; B is the build to compare with (as
bench/run.sh passes BENCH_BASELINE). The two list it in adjacent pairs,
-short to /dev/null and the full listing to a file: nearly all of such a
run is the process starting and ending, which varies from core to core by
more than the difference measured, so every run is pinned to one core.
Budget: the median ratio tool/baseline at most 0.75.
"""

import argparse
import os
import sys

import paired

BUDGET = 0.75


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", required=True)
    parser.add_argument("--baseline", required=True)
    parser.add_argument("--spawn", required=True)
    parser.add_argument("--inputs", required=True)
    parser.add_argument("--runs", type=int, default=1001)
    args = parser.parse_args()
    tool, baseline, spawn = (os.path.abspath(p) for p in (args.tool, args.baseline, args.spawn))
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
        if ratio > BUDGET:
            misses.append(name)
    return 1 if misses else 0


if __name__ == "__main__":
    sys.exit(main())
