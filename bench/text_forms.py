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
import statistics
import subprocess
import sys

BUDGET = 1.2

OUTPUTS = [
    # name, extra options, listing file or None (standard output)
    ("full", [], "out.lst"),
    ("short", ["-short"], None),
]
FORMS = ["-utf8", "-ansi"]


def spawn_time(spawn, path):
    line = subprocess.run([spawn, path], stdout=subprocess.PIPE, text=True, check=True).stdout
    total_ns, _, failed = (int(x) for x in line.split())
    if failed:
        raise RuntimeError("a command of %s did not exit with 0" % path)
    return total_ns / 1e9


def job_file(name, argv):
    with open(name, "w") as out:
        out.write("\t".join(argv) + "\n")
    return name


def measure(spawn, raw_argv, form_argv, runs):
    """Median times of the raw and the form run, and the median ratio."""
    raw_file, form_file = job_file("raw-job.tsv", raw_argv), job_file("form-job.tsv", form_argv)
    spawn_time(spawn, raw_file)  # warm-up
    spawn_time(spawn, form_file)
    raw_times, form_times, ratios = [], [], []
    for i in range(runs):
        if i % 2:
            form_time = spawn_time(spawn, form_file)
            raw_time = spawn_time(spawn, raw_file)
        else:
            raw_time = spawn_time(spawn, raw_file)
            form_time = spawn_time(spawn, form_file)
        raw_times.append(raw_time)
        form_times.append(form_time)
        ratios.append(form_time / raw_time)
    return statistics.median(raw_times), statistics.median(form_times), statistics.median(ratios)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", required=True)
    parser.add_argument("--spawn", required=True, help="the bench_spawn launcher")
    parser.add_argument("--inputs", required=True, help="folder written by bench_inputs")
    parser.add_argument("--runs", type=int, default=21)
    args = parser.parse_args()

    tool, spawn = os.path.abspath(args.tool), os.path.abspath(args.spawn)
    os.chdir(args.inputs)  # the tool takes relative paths only
    with open("inputs.tsv") as table:
        header = table.readline().rstrip("\n").split("\t")
        rows = [dict(zip(header, line.rstrip("\n").split("\t"))) for line in table]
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
    if misses:
        print("TEXT FORM BUDGET MISSED:")
        for miss in misses:
            print("  " + miss)
        return 1
    print("text form budget met")
    return 0


if __name__ == "__main__":
    sys.exit(main())
