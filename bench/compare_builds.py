#!/usr/bin/env python3
"""Runs two builds of the tool over the same inputs and option sets and says
where they differ: exit status, standard output, standard error and the
listing file, byte for byte.

    bench/compare_builds.py OLD_TOOL NEW_TOOL [--inputs DIR]...

The inputs are every file of the real programs' folder, the programs
bench_inputs writes (when --generated names its folder), the samples of
examples/, damaged copies of some of them (cut and with bytes changed, the
same copies every time) and every file of the real disk images by its
IMAGE:PATH, with each image's directory view. A change that must leave every
byte alone shows no difference here.
"""

import argparse
import concurrent.futures
import csv
import os
import random
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(HERE)

# With a listing file ("file") or on standard output ("out").
OPTION_SETS = [
    ([], "file"),
    (["-short"], "out"),
    (["-atari"], "file"),
    (["-atari"], "out"),
    (["-verbose"], "file"),
    (["-short", "-verbose", "-bxl"], "out"),
    (["-tbs"], "file"),
    (["-tbs", "-short"], "out"),
    (["-bxl", "-short"], "out"),
    (["-bxe"], "file"),
    (["-bxe", "-short"], "out"),
    (["-auto"], "file"),
    (["-auto", "-short", "-salvage"], "out"),
    (["-list", "-short"], "out"),
    (["-list", "-tbs", "-short"], "out"),
    (["-list", "-bxe", "-utf8"], "file"),
    (["-utf8", "-short"], "out"),
    (["-ansi", "-tbs"], "file"),
    (["-salvage"], "file"),
    (["-salvage", "-bxe", "-short"], "out"),
    (["-noinverse", "-short"], "out"),
    (["-noinverse", "-utf8", "-auto"], "file"),
]


def damaged_copies(sources, folder, seed=1):
    """Cut and changed copies of every fifth source, the same each time."""
    rng = random.Random(seed)
    made = []
    for index, path in enumerate(sorted(sources)):
        if index % 5:
            continue
        data = open(path, "rb").read()
        if len(data) < 16:
            continue
        base = os.path.basename(path)
        for cut in sorted({14, 15, len(data) // 3, len(data) // 2, len(data) - 1}):
            name = os.path.join(folder, "cut%d-%s" % (cut, base))
            open(name, "wb").write(data[:cut])
            made.append(name)
        for flip in range(4):
            changed = bytearray(data)
            for _ in range(1 + flip):
                changed[rng.randrange(len(changed))] = rng.randrange(256)
            name = os.path.join(folder, "flip%d-%s" % (flip, base))
            open(name, "wb").write(bytes(changed))
            made.append(name)
    return made


def image_paths(atr_folder):
    manifest = os.path.join(atr_folder, "manifest.tsv")
    if not os.path.exists(manifest):
        return []
    paths = []
    with open(manifest, newline="") as f:
        for row in csv.DictReader(f, delimiter="\t"):
            image = os.path.join(atr_folder, "files", row["image"])
            if image not in paths:
                paths.append(image)
            paths.append(image + ":" + row["inner_path"])
    return paths


def run(tool, source, options, where, work):
    """Status, both streams and the listing file of one run, in `work`."""
    listing = os.path.join(work, "out.lst")
    if os.path.exists(listing):
        os.remove(listing)
    # Relative paths: an argument that begins with "/" is an option.
    args = [tool] + options + [os.path.relpath(source, work)]
    if where == "file":
        args.append("out.lst")
    done = subprocess.run(args, cwd=work, capture_output=True, timeout=60)
    text = open(listing, "rb").read() if os.path.exists(listing) else None
    return done.returncode, done.stdout, done.stderr, text


def compare(job):
    old, new, source, options, where, scratch = job
    work = tempfile.mkdtemp(dir=scratch)
    try:
        a = run(old, source, options, where, work)
        b = run(new, source, options, where, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if a == b:
        return None
    parts = [n for n, x, y in zip(("status", "stdout", "stderr", "listing"), a, b) if x != y]
    return "%s %s (%s): %s differ" % (source, " ".join(options), where, ", ".join(parts))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--corpus", default=os.path.join(TOP, "..", "shared", "corpus", "files"))
    parser.add_argument("--atr", default=os.path.join(TOP, "..", "shared", "atr"))
    parser.add_argument("--generated", help="folder of bench_inputs' programs")
    parser.add_argument("-j", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()
    old, new = os.path.abspath(args.old), os.path.abspath(args.new)

    scratch = tempfile.mkdtemp(prefix="compare-")
    try:
        sources = []
        if os.path.isdir(args.corpus):
            sources += [os.path.join(args.corpus, f) for f in sorted(os.listdir(args.corpus))]
        else:
            print("No real programs at %s: compared without them" % args.corpus)
        if args.generated:
            sources += [os.path.join(args.generated, f) for f in sorted(os.listdir(args.generated))
                        if f.endswith(".bas")]
        examples = os.path.join(TOP, "examples")
        sources += [os.path.join(examples, f) for f in sorted(os.listdir(examples))]
        copies = os.path.join(scratch, "damaged")
        os.mkdir(copies)
        sources = [os.path.abspath(s) for s in sources]
        sources += damaged_copies(sources, copies)
        images = [os.path.abspath(p) for p in image_paths(args.atr)]
        if not images:
            print("No real disk images at %s: compared without them" % args.atr)

        jobs = [(old, new, s, o, w, scratch) for s in sources for o, w in OPTION_SETS]
        jobs += [(old, new, p, o, w, scratch) for p in images for o, w in OPTION_SETS[:4]]
        differences = []
        with concurrent.futures.ThreadPoolExecutor(args.j) as pool:
            for found in pool.map(compare, jobs):
                if found:
                    differences.append(found)
        for line in differences:
            print(line)
        print("%d runs of each build, %d differ" % (len(jobs), len(differences)))
        return 1 if differences else 0
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
