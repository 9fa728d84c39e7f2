#!/usr/bin/env python3
"""Times listing a program from inside a disk image against the same bytes as a loose file.

The cases are bench_images' images.tsv. For every generated input, in a
disk image of its size, and every output (full listing to a file, -short
to standard output on /dev/null, -atari to a file) the loose run and the
IMAGE:PATH run go in adjacent pairs, RUNS pairs after one warm-up, each
command started by bench_spawn; reported are the median wall time of each
and the median of the pairs' ratios image/loose. The BASIC programs of the
real images are timed one by one the same way in -short output,
CORPUS_RUNS pairs each, and summed up by the median of their ratios and
the largest. tiny.bas on a 16 MB disk, all of which is read, is shown
without a budget.

Budget (exit status 1 names each case that misses it): ratio at most 1.3
on every generated input and for the median real program.
"""

import argparse
import os
import statistics
import sys

import budgets
from paired import measure
from tables import read_rows

BUDGET = 1.3

OUTPUTS = [
    # name, extra options, listing file or None (standard output)
    ("full", [], "out.lst"),
    ("short", ["-short"], None),
    ("atari", ["-atari"], "out.lst"),
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", required=True)
    parser.add_argument("--spawn", required=True, help="the bench_spawn launcher")
    parser.add_argument("--inputs", required=True, help="folder written by bench_inputs and bench_images")
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--corpus-runs", type=int, default=5)
    args = parser.parse_args()

    tool, spawn = os.path.abspath(args.tool), os.path.abspath(args.spawn)
    os.chdir(args.inputs)  # the tool takes relative paths only
    rows = read_rows("images.tsv")

    print("IMAGE:PATH against the same bytes as a loose file; runs per case: %d" % args.runs)
    print("%-28s %-6s %9s %9s %6s  %s" % ("source", "output", "loose ms", "image ms", "ratio", "verdict"))
    misses = []
    for row in rows:
        if row["kind"] == "real":
            continue
        for output, extra, listing in OUTPUTS:
            base = [tool] + row["options"].split() + extra
            tail = [listing] if listing else []
            loose, image, ratio = measure(spawn, base + [row["loose"]] + tail, base + [row["source"]] + tail,
                                          args.runs)
            budgeted = row["kind"] == "generated"
            verdict = "-" if not budgeted else "ok" if ratio <= BUDGET else "time %.2fx > %.1fx" % (ratio, BUDGET)
            print("%-28s %-6s %9.2f %9.2f %6.2f  %s"
                  % (row["source"], output, loose * 1000, image * 1000, ratio, verdict))
            sys.stdout.flush()
            if budgeted and ratio > BUDGET:
                misses.append("%s %s: %s" % (row["source"], output, verdict))

    real = [row for row in rows if row["kind"] == "real"]
    if real:
        ratios, loose_total, image_total = [], 0.0, 0.0
        for row in real:
            base = [tool] + row["options"].split() + ["-short"]
            loose, image, ratio = measure(spawn, base + [row["loose"]], base + [row["source"]], args.corpus_runs)
            ratios.append(ratio)
            loose_total += loose
            image_total += image
        median = statistics.median(ratios)
        verdict = "ok" if median <= BUDGET else "time %.2fx > %.1fx" % (median, BUDGET)
        print("%-28s %-6s %9.2f %9.2f %6.2f  %s (per-program median; largest %.2f)"
              % ("real images (%d programs)" % len(real), "short", loose_total * 1000, image_total * 1000,
                 median, verdict, max(ratios)))
        if median > BUDGET:
            misses.append("real images: " + verdict)
    print()
    return budgets.verdict(misses, "IMAGE BUDGET MISSED:", "image budget met")


if __name__ == "__main__":
    sys.exit(main())
