#!/usr/bin/env python3
"""Times -utf8 and -ansi against the raw listing of the same input.

For every generated input but the smallest, and for the full listing into a
file and -short on standard output (/dev/null), the raw listing and each
UTF-8 form run in adjacent pairs, RUNS pairs after one warm-up, each command
started by bench_spawn. Reported: the median wall time of each and the
median of the pairs' ratios form/raw.

Budget (exit status 1 names each case that misses it): ratio at most 1.2.
"""

import argparse
import os
import sys

import budgets
from paired import measure
from tables import read_rows

BUDGET = 1.2

OUTPUTS = [
    # name, extra options, listing file or None (standard output)
    ("full", [], "out.lst"),
    ("short", ["-short"], None),
]
FORMS = ["-utf8", "-ansi"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", required=True)
    parser.add_argument("--spawn", required=True, help="the bench_spawn launcher")
    parser.add_argument("--inputs", required=True, help="folder written by bench_inputs")
    parser.add_argument("--runs", type=int, default=21)
    args = parser.parse_args()

    tool, spawn = os.path.abspath(args.tool), os.path.abspath(args.spawn)
    os.chdir(args.inputs)  # the tool takes relative paths only
    rows = read_rows("inputs.tsv")
    smallest = min(rows, key=lambda r: int(r["size"]))

    print("text forms against the raw listing; runs per case: %d" % args.runs)
    print("%-14s %-6s %-6s %9s %9s %6s  %s" % ("input", "output", "form", "raw ms", "form ms", "ratio", "verdict"))
    misses = []
    for row in rows:
        if row is smallest:
            continue
        for output, extra, listing in OUTPUTS:
            for form in FORMS:
                base = [tool] + row["options"].split() + extra
                tail = [row["file"]] + ([listing] if listing else [])
                raw, timed, ratio = measure(spawn, base + tail, base + [form] + tail, args.runs)
                verdict = "ok" if ratio <= BUDGET else "time %.2fx > %.1fx" % (ratio, BUDGET)
                print("%-14s %-6s %-6s %9.1f %9.1f %6.2f  %s"
                      % (row["file"], output, form, raw * 1000, timed * 1000, ratio, verdict))
                sys.stdout.flush()
                if ratio > BUDGET:
                    misses.append("%s %s %s: %s" % (row["file"], output, form, verdict))
    print()
    return budgets.verdict(misses, "TEXT FORM BUDGET MISSED:", "text form budget met")


if __name__ == "__main__":
    sys.exit(main())
