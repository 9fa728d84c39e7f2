#!/usr/bin/env python3
"""Times writing a program into a disk image against listing it from there.

A DOS 2.5 image of 1040 sectors is made with -new and the program put in
it; then -tokenize of the program's listing into IMAGE:PROG.BAS (which
reads the image, changes it in memory, writes it beside the old one, reads
that back and renames it into place) and -short IMAGE:PROG.BAS run in
adjacent pairs, RUNS pairs after one warm-up, each command started by
bench_spawn. Each write replaces the entry by the same bytes in the same
sectors, so every run meets the same image. The program is the largest
intact one of the corpus (examples/lander.bas without the corpus).

Reported: the median wall time of each, the median of the pairs' ratios
write/list, and the write's peak resident memory beyond that of the same
tokenizing into a program file of its own.

Budget (exit status 1 names each case that misses it): ratio at most 2;
the memory beyond at most twice the image and the program.
"""

import argparse
import os
import statistics
import subprocess
import sys

import budgets
from paired import measure
from tables import read_rows

BUDGET = 2.0
DIALECT_OPTIONS = {"atari": [], "turbo": ["-tbs"], "bxl": ["-bxl"], "bxe": ["-bxe"]}


def largest_corpus_program(corpus):
    rows = [r for r in read_rows(os.path.join(corpus, "manifest.tsv")) if r["state"] == "intact"]
    row = max(rows, key=lambda r: int(r["size"]))
    return os.path.join(corpus, "files", row["file"]), DIALECT_OPTIONS[row["dialect"]]


def peak_kib(spawn, argv, runs):
    """The median over runs of a command's peak resident KiB."""
    with open("peak-job.tsv", "w") as out:
        out.write("\t".join(argv) + "\n")
    peaks = []
    for _ in range(runs):
        line = subprocess.run([spawn, "peak-job.tsv"], stdout=subprocess.PIPE, text=True, check=True).stdout
        _, kib, failed = (int(x) for x in line.split())
        if failed:
            raise RuntimeError("%s did not exit with 0" % " ".join(argv))
        peaks.append(kib)
    return statistics.median(peaks)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", required=True)
    parser.add_argument("--spawn", required=True, help="the bench_spawn launcher")
    parser.add_argument("--work", required=True, help="a scratch folder")
    parser.add_argument("--corpus", help="the real programs (manifest.tsv, files/)")
    parser.add_argument("--runs", type=int, default=21)
    args = parser.parse_args()

    tool, spawn = os.path.abspath(args.tool), os.path.abspath(args.spawn)
    if args.corpus and os.path.isfile(os.path.join(args.corpus, "manifest.tsv")):
        path, options = largest_corpus_program(args.corpus)
    else:
        path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples", "lander.bas")
        options = []
    path = os.path.abspath(path)
    os.makedirs(args.work, exist_ok=True)
    os.chdir(args.work)  # the tool takes relative paths only
    for name in ["prog.bas", "disk.atr", "out.bas"]:
        if os.path.lexists(name):
            os.unlink(name)
    os.symlink(path, "prog.bas")
    quiet = dict(stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    subprocess.run([tool, "-short"] + options + ["prog.bas", "prog.txt"], **quiet)
    subprocess.run([tool, "-new", "dos25-ed", "disk.atr"], **quiet)
    writing = [tool, "-tokenize"] + options + ["prog.txt", "disk.atr:PROG.BAS"]
    subprocess.run(writing, **quiet)
    listing = [tool, "-short"] + options + ["disk.atr:PROG.BAS", "out.lst"]
    image_bytes = os.path.getsize("disk.atr")
    program_bytes = os.path.getsize("prog.bas")

    print("a program written into a 1040-sector image against listing it from there; runs: %d" % args.runs)
    listed, written, ratio = measure(spawn, listing, writing, args.runs)
    alone = peak_kib(spawn, [tool, "-tokenize"] + options + ["prog.txt", "out.bas"], 5)
    into = peak_kib(spawn, writing, 5)
    beyond = into - alone
    memory_budget = (2 * image_bytes + program_bytes) / 1024
    misses = []
    verdict = []
    if ratio > BUDGET:
        verdict.append("time %.2fx > %.1fx" % (ratio, BUDGET))
    if beyond > memory_budget:
        verdict.append("memory %d KiB > %d KiB" % (beyond, memory_budget))
    print("%-22s %9s %9s %6s %11s %11s  %s" % ("program", "list ms", "write ms", "ratio", "beyond KiB",
                                              "budget KiB", "verdict"))
    print("%-22s %9.2f %9.2f %6.2f %11d %11d  %s" % (os.path.basename(path), listed * 1000, written * 1000, ratio,
                                                    beyond, memory_budget, "; ".join(verdict) or "ok"))
    print("(image %d bytes, program %d bytes; peak %d KiB writing into the image, %d KiB into a file)" %
          (image_bytes, program_bytes, into, alone))
    if verdict:
        misses.append("%s: %s" % (os.path.basename(path), "; ".join(verdict)))
    print()
    return budgets.verdict(misses, "IMAGE WRITE BUDGET MISSED:", "image write budget met")


if __name__ == "__main__":
    sys.exit(main())
