#!/usr/bin/env python3
"""Times two builds of the tool against each other, in adjacent pairs of
whole-process runs: for each generated input in each output mode of the
benchmark, and for every real program, and prints the median ratio
new/old of each case, and of the real programs' per-file medians.

    bench/compare_speed.py OLD_TOOL NEW_TOOL --inputs DIR [--spawn BENCH_SPAWN]

Build both in release mode and link them alike; DIR holds bench_inputs'
programs. A change that must not slow the tool shows ratios at most 1.05.
"""

import argparse
import os
import statistics
import sys
import tempfile

import paired

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(HERE)

# The benchmark's output modes: a listing file, -short to /dev/null (the
# spawner sends standard output there), an Atari file.
MODES = [("full", [], True), ("-short", ["-short"], False), ("-atari", ["-atari"], True)]
DIALECTS = {"atari.bas": [], "turbo.bas": ["-tbs"], "xe-banks.bas": ["-bxe"], "tiny.bas": []}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--inputs", required=True)
    parser.add_argument("--spawn", default=os.path.join(TOP, "build-bench", "bench", "bench_spawn"))
    parser.add_argument("--corpus", default=os.path.join(TOP, "..", "shared", "corpus"))
    parser.add_argument("--runs", type=int, default=41)
    parser.add_argument("--corpus-runs", type=int, default=7)
    args = parser.parse_args()
    old, new, spawn = (os.path.abspath(p) for p in (args.old, args.new, args.spawn))
    inputs = os.path.abspath(args.inputs)

    work = tempfile.mkdtemp(prefix="speed-")
    os.chdir(work)
    # One core for every run: start-up varies from core to core by more
    # than what is measured.
    core = max(os.sched_getaffinity(0))
    os.sched_setaffinity(0, {core})
    print("all runs on core %d" % core)
    worst = 0.0
    print("%-14s %-7s %10s %10s %7s" % ("input", "mode", "old ms", "new ms", "new/old"))
    for name, dialect in DIALECTS.items():
        source = os.path.relpath(os.path.join(inputs, name), work)
        for mode, options, to_file in MODES:
            tail = [source] + (["out.lst"] if to_file else [])
            t_old, t_new, ratio = paired.measure(spawn, [old] + dialect + options + tail,
                                                 [new] + dialect + options + tail, args.runs)
            worst = max(worst, ratio)
            print("%-14s %-7s %10.3f %10.3f %7.3f" % (name, mode, t_old * 1e3, t_new * 1e3, ratio))

    manifest = os.path.join(args.corpus, "manifest.tsv")
    if os.path.exists(manifest):
        rows = [line.rstrip("\n").split("\t") for line in open(manifest)][1:]
        for mode, options, to_file in MODES:
            ratios = []
            for row in rows:
                source = os.path.relpath(os.path.join(args.corpus, "files", row[0]), work)
                dialect = [row[4]] if row[4] else []
                tail = [source] + (["out.lst"] if to_file else [])
                ratios.append(paired.measure(spawn, [old, "-salvage"] + dialect + options + tail,
                                             [new, "-salvage"] + dialect + options + tail,
                                             args.corpus_runs)[2])
            median = statistics.median(ratios)
            worst = max(worst, median)
            print("%-14s %-7s %10s %10s %7.3f" % ("corpus median", mode, "", "", median))
    else:
        print("No real programs at %s: timed without them" % args.corpus)
    print("worst ratio %.3f" % worst)
    return 0


if __name__ == "__main__":
    sys.exit(main())
