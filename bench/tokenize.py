#!/usr/bin/env python3
"""Times -tokenize of a program's listing against listing that program.

The largest intact program of the corpus is listed once with -short, plain
and with -utf8; then listing the program and
tokenizing that listing back run in adjacent pairs, RUNS pairs after one
warm-up, each command started by bench_spawn. Reported: the median wall
time of each and the median of the pairs' ratios tokenize/list. (The
generated inputs of bench_inputs are no typed text: their names begin
with keywords, so their listings do not read back.)

Budget (exit status 1 names each case that misses it): ratio at most 1.5.
"""

import argparse
import os
import subprocess
import sys

import budgets
from paired import measure
from tables import read_rows

BUDGET = 1.5
FORMS = [[], ["-utf8"]]
DIALECT_OPTIONS = {"atari": [], "turbo": ["-tbs"], "bxl": ["-bxl"], "bxe": ["-bxe"]}


def largest_corpus_program(corpus):
    rows = [r for r in read_rows(os.path.join(corpus, "manifest.tsv")) if r["state"] == "intact"]
    row = max(rows, key=lambda r: int(r["size"]))
    return os.path.join(corpus, "files", row["file"]), DIALECT_OPTIONS[row["dialect"]]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", required=True)
    parser.add_argument("--spawn", required=True, help="the bench_spawn launcher")
    parser.add_argument("--work", required=True, help="a scratch folder")
    parser.add_argument("--corpus", help="the real programs (manifest.tsv, files/)")
    parser.add_argument("--runs", type=int, default=21)
    args = parser.parse_args()

    tool, spawn = os.path.abspath(args.tool), os.path.abspath(args.spawn)
    cases = []
    if args.corpus and os.path.isfile(os.path.join(args.corpus, "manifest.tsv")):
        path, options = largest_corpus_program(args.corpus)
        cases.append((os.path.basename(path), os.path.abspath(path), options))
    else:
        print("no corpus at %s: tokenizing is not timed" % args.corpus)
        return 0
    os.makedirs(args.work, exist_ok=True)
    os.chdir(args.work)  # the tool takes relative paths only

    print("tokenize against list; runs per case: %d" % args.runs)
    print("%-22s %-6s %9s %9s %6s  %s" % ("program", "form", "list ms", "tok ms", "ratio", "verdict"))
    misses = []
    for name, path, options in cases:
        if os.path.lexists("prog.bas"):
            os.unlink("prog.bas")
        os.symlink(path, "prog.bas")
        for form in FORMS:
            subprocess.run([tool, "-short"] + options + form + ["prog.bas", "prog.txt"],
                           stderr=subprocess.DEVNULL, check=True)
            listing = [tool, "-short"] + options + form + ["prog.bas", "out.lst"]
            tokenizing = [tool, "-tokenize"] + options + form + ["prog.txt", "out.bas"]
            listed, tokenized, ratio = measure(spawn, listing, tokenizing, args.runs)
            verdict = "ok" if ratio <= BUDGET else "time %.2fx > %.1fx" % (ratio, BUDGET)
            label = form[0] if form else "bytes"
            print("%-22s %-6s %9.2f %9.2f %6.2f  %s"
                  % (name, label, listed * 1000, tokenized * 1000, ratio, verdict))
            sys.stdout.flush()
            if ratio > BUDGET:
                misses.append("%s %s: %s" % (name, label, verdict))
    print()
    return budgets.verdict(misses, "TOKENIZE BUDGET MISSED:", "tokenize budget met")


if __name__ == "__main__":
    sys.exit(main())
