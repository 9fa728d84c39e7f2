#!/usr/bin/env python3
"""Times a batch run over a collection against one process per program.

    bench/batch.py --tool T --spawn S --collection FOLDER [--runs N]

FOLDER is what bench_collection wrote: collection/ and programs.txt. For -j
the cores available and for -j 1, the batch run (`-batch -j N -short OUT
collection`, the dialect found as -auto finds it) and xargs -P N starting
`listomat -auto -short PROGRAM LISTING` once per program run in adjacent
pairs; reported: the median wall times and the median ratio batch/xargs,
and the batch's peak resident memory.

Budgets: batch/xargs at most 0.2 on all cores and 0.1 on one; the batch's
peak memory at most 16 MiB plus 2 MiB per thread plus the largest input.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys

import budgets

ALL_CORES_BUDGET = 0.2
ONE_CORE_BUDGET = 0.1


def spawn_run(spawn, argv):
    """Wall time in seconds and peak resident KiB of one command."""
    with open("batch-job.tsv", "w") as job:
        job.write("\t".join(argv) + "\n")
    line = subprocess.run([spawn, "batch-job.tsv"], stdout=subprocess.PIPE, text=True, check=True).stdout
    total_ns, peak_kib, failed = (int(x) for x in line.split())
    if failed:
        raise RuntimeError("%s did not exit with 0" % " ".join(argv))
    return total_ns / 1e9, peak_kib


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", required=True)
    parser.add_argument("--spawn", required=True)
    parser.add_argument("--collection", required=True)
    parser.add_argument("--runs", type=int, default=11)
    args = parser.parse_args()
    tool, spawn = os.path.abspath(args.tool), os.path.abspath(args.spawn)
    os.chdir(args.collection)
    programs = [line.rstrip("\n") for line in open("programs.txt") if line.strip()]
    largest = max(os.path.getsize(os.path.join(root, f))
                  for root, _, files in os.walk("collection") for f in files)

    # One listing file a program for the single runs.
    with open("single-jobs.txt", "w") as jobs:
        for i, program in enumerate(programs):
            jobs.write("-auto\n-short\n%s\nsingle/%d.lst\n" % (program, i))
    cores = len(os.sched_getaffinity(0))
    print("%d programs in %d inputs; %d cores; load average %.1f" %
          (len(programs), sum(len(f) for _, _, f in os.walk("collection")), cores, os.getloadavg()[0]))
    print("%-10s %10s %10s %8s %7s %10s %11s  %s" %
          ("threads", "batch ms", "xargs ms", "ratio", "budget", "batch KiB", "KiB budget", "verdict"))
    misses = []
    for threads, budget in ((cores, ALL_CORES_BUDGET), (1, ONE_CORE_BUDGET)):
        batch = [tool, "-batch", "-j", str(threads), "-short", "out", "collection"]
        single = [shutil.which("xargs"), "-P", str(threads), "-n", "4", "-a", "single-jobs.txt", tool]
        times_b, times_s, ratios, peak = [], [], [], 0
        for i in range(args.runs + 1):
            for folder in ("out", "single"):
                shutil.rmtree(folder, ignore_errors=True)
            os.mkdir("single")
            order = [batch, single] if i % 2 == 0 else [single, batch]
            measured = {}
            for argv in order:
                measured[argv is batch] = spawn_run(spawn, argv)
            if i == 0:
                continue  # warm-up
            (tb, kib), (ts, _) = measured[True], measured[False]
            times_b.append(tb)
            times_s.append(ts)
            ratios.append(tb / ts)
            peak = max(peak, kib)
        ratio = statistics.median(ratios)
        kib_budget = 16 * 1024 + 2 * 1024 * threads + largest // 1024
        verdict = []
        if ratio > budget:
            verdict.append("time %.3f > %.1f" % (ratio, budget))
        if peak > kib_budget:
            verdict.append("memory %d KiB > %d KiB" % (peak, kib_budget))
        misses += ["-j %d: %s" % (threads, v) for v in verdict]
        print("%-10d %10.1f %10.1f %8.3f %7.1f %10d %11d  %s" %
              (threads, statistics.median(times_b) * 1e3, statistics.median(times_s) * 1e3, ratio, budget, peak,
               kib_budget, "; ".join(verdict) or "ok"))
    return budgets.verdict(misses)


if __name__ == "__main__":
    sys.exit(main())
