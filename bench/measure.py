#!/usr/bin/env python3
"""Times listing runs against the floor and checks the budgets.

The floor is bench_reference: it reads the input in one go and writes as
many bytes as the listing has, in 64 KiB pieces, to the same destination.
For every generated input and every output (full listing to a file, -short
to standard output on /dev/null, -atari to a file) the tool and the
reference run in adjacent pairs, RUNS pairs after one warm-up, each command
started by bench_spawn. Reported: the median wall time of each, the median
of the pairs' ratios tool/reference (pairs see the same load on the
machine, which drifts), and the peak resident memory (the children's own
rusage). The real corpus, when present, is timed file by file the same way,
CORPUS_RUNS pairs per file: the per-file median ratio (the median over the
files of each file's median pair ratio) and the whole corpus's total.

Where a listing is more than four times its input (a program of long names
listed whole, where real programs list at about their own size), the floor
also holds bench_piece_copy's time for that listing: the least any decoder
spends making its text, which reading and writing the bytes leave out.

Budgets (exit status 1 names each case that misses one):
  time    ratio tool/floor at most 1.5 on every generated input in every
          output; per-file median ratio at most 1.3 over the real corpus
  memory  peak resident memory at most 4 MiB plus the input's size on every
          input; beyond the smallest input, growth only with the variable
          names and the input held
  heap    (with valgrind) allocations beyond the smallest input only for the
          variable names and the input held, none per line or token
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys

import budgets
from tables import read_rows

TIME_BUDGET = 1.5
CORPUS_BUDGET = 1.3
RSS_BUDGET_KIB = 4096  # plus the input's size
# Resident memory moves by a few pages from run to run (address layout,
# the loader); growth beyond this, after the names' and the held input's
# own share, is the tool's.
RSS_SLACK_KIB = 128
# The listing's buffer, which the smallest input's few lines leave
# untouched.
LISTING_BUFFER_KIB = 80
# A listing more than this many times its input gets the text's making in
# its floor.
TEXT_HEAVY = 4

OUTPUTS = [
    # name, extra options, listing file or None (standard output)
    ("full", [], "out.lst"),
    ("short", ["-short"], None),
    ("atari", ["-atari"], "out.lst"),
]


class Measured:
    def __init__(self, tool_time, ref_time, ratio, tool_rss, ref_rss):
        self.tool_time, self.ref_time, self.ratio = tool_time, ref_time, ratio
        self.tool_rss, self.ref_rss = tool_rss, ref_rss


class Launcher:
    """Runs job lists through bench_spawn, which times each command in a
    process of its own and reports the children's peak resident memory."""

    def __init__(self, spawn):
        self.spawn = spawn
        self.count = 0

    def job_file(self, jobs):
        self.count += 1
        path = "jobs-%d.tsv" % self.count
        with open(path, "w") as out:
            for argv in jobs:
                out.write("\t".join(argv) + "\n")
        return path

    def run(self, job_file, check):
        """Total wall time in seconds and the largest peak memory in KiB."""
        line = subprocess.run([self.spawn, job_file], stdout=subprocess.PIPE, text=True, check=True).stdout
        total_ns, peak_kib, failed = (int(x) for x in line.split())
        if check and failed:
            raise RuntimeError("%d command(s) of %s did not exit with 0" % (failed, job_file))
        return total_ns / 1e9, peak_kib

    def run_each(self, job_file):
        """Wall time in seconds and peak memory in KiB of every command."""
        out = subprocess.run([self.spawn, "-each", job_file], stdout=subprocess.PIPE, text=True,
                             check=True).stdout
        return [(int(ns) / 1e9, int(kib)) for ns, kib, _ in (line.split() for line in out.splitlines())]

    def measure(self, tool_jobs, reference_jobs, runs, check=True, floor_extra=0.0):
        """Runs tool and reference in adjacent pairs, in turn first. Returns
        the median times, the median of the pairs' ratios and the peak
        memories. With check, a tool run that does not exit with 0 stops
        the benchmark. floor_extra seconds are added to every reference
        run."""
        tool_file, ref_file = self.job_file(tool_jobs), self.job_file(reference_jobs)
        self.run(tool_file, check)  # warm-up: page cache, loader
        self.run(ref_file, True)
        tool_times, ref_times, ratios, tool_rss, ref_rss = [], [], [], 0, 0
        for i in range(runs):
            if i % 2:
                ref_time, ref_peak = self.run(ref_file, True)
                tool_time, tool_peak = self.run(tool_file, check)
            else:
                tool_time, tool_peak = self.run(tool_file, check)
                ref_time, ref_peak = self.run(ref_file, True)
            ref_time += floor_extra
            tool_times.append(tool_time)
            ref_times.append(ref_time)
            ratios.append(tool_time / ref_time)
            tool_rss, ref_rss = max(tool_rss, tool_peak), max(ref_rss, ref_peak)
        return Measured(statistics.median(tool_times), statistics.median(ref_times),
                        statistics.median(ratios), tool_rss, ref_rss)


def command(tool, options, extra, path, listing):
    return [tool] + options + extra + [path] + ([listing] if listing else [])


def floor_command(reference, path, size, listing):
    # A file of its own beside the listing: the floor's bytes are the
    # input's, a program, which the tool will not overwrite with a listing.
    return [reference, path, str(size)] + (["floor-" + listing] if listing else [])


def listing_size(argv, listing):
    """Bytes of the listing the tool writes: into the file, or on standard
    output."""
    if listing and os.path.exists(listing):
        os.unlink(listing)
    out = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    return os.path.getsize(listing) if listing else len(out)


def text_making_time(piece_copy, argv, listing):
    """bench_piece_copy's best time, in seconds, over the listing argv makes."""
    out = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    path = listing
    if not listing:
        path = "text-heavy.lst"
        with open(path, "wb") as f:
            f.write(out)
    line = subprocess.run([piece_copy, path, "300"], stdout=subprocess.PIPE, text=True, check=True).stdout
    found = re.search(r"best of \d+ runs (\d+) us", line)
    if not found:
        raise RuntimeError("no time from bench_piece_copy: " + line)
    return int(found.group(1)) / 1e6


def corpus_per_file(launcher, jobs, runs):
    """jobs: (tool argv, floor argv) per file. Runs each file's pair in turn
    first, RUNS rounds over the corpus, and returns per file the median of
    its pair ratios, and the total times and largest memories."""
    ratios = [[] for _ in jobs]
    totals = [0.0, 0.0]
    peaks = [0, 0]
    for round_ in range(runs):
        order = []
        for tool_argv, floor_argv in jobs:
            order += [tool_argv, floor_argv] if round_ % 2 == 0 else [floor_argv, tool_argv]
        times = launcher.run_each(launcher.job_file(order))
        for i in range(len(jobs)):
            first, second = times[2 * i], times[2 * i + 1]
            (tool_t, tool_kib), (floor_t, floor_kib) = (first, second) if round_ % 2 == 0 else (second, first)
            ratios[i].append(tool_t / floor_t)
            totals[0] += tool_t / runs
            totals[1] += floor_t / runs
            peaks = [max(peaks[0], tool_kib), max(peaks[1], floor_kib)]
    return [statistics.median(r) for r in ratios], totals, peaks


def read_inputs(folder):
    rows = read_rows(os.path.join(folder, "inputs.tsv"))
    for row in rows:
        row["options"] = row["options"].split()
        for key in ("name_bytes", "variables", "lines", "size"):
            row[key] = int(row[key])
    return rows


def read_corpus(corpus):
    """(relative path, options) of every corpus file, options by manifest."""
    folder = os.path.join(corpus, "files")
    options = {}
    manifest = os.path.join(corpus, "manifest.tsv")
    if os.path.exists(manifest):
        for row in read_rows(manifest):
            options[row.get("file", "")] = row.get("option", "").split()
    files = sorted(f for f in os.listdir(folder) if os.path.isfile(os.path.join(folder, f)))
    # Paths given to the tool must be relative: a leading "/" is an option.
    return [(os.path.relpath(os.path.join(folder, f)), options.get(f, [])) for f in files]


def heap_profile(argv):
    """Blocks allocated in total and bytes live at the peak, from DHAT."""
    result = subprocess.run(
        ["valgrind", "--tool=dhat", "--dhat-out-file=/dev/null"] + argv,
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, errors="replace", check=True)
    total = re.search(r"Total:\s+([\d,]+) bytes in ([\d,]+) blocks", result.stderr)
    peak = re.search(r"At t-gmax:\s+([\d,]+) bytes in ([\d,]+) blocks", result.stderr)
    if not total or not peak:
        raise RuntimeError("no heap summary from valgrind for " + " ".join(argv))
    number = lambda text: int(text.replace(",", ""))
    return number(total.group(2)), number(peak.group(1))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", required=True)
    parser.add_argument("--reference", required=True)
    parser.add_argument("--spawn", required=True, help="the bench_spawn launcher")
    parser.add_argument("--inputs", required=True, help="folder written by bench_inputs")
    parser.add_argument("--piece-copy", required=True, help="bench_piece_copy, for text-heavy listings")
    parser.add_argument("--heap-tool", help="the tool with a shared C library, whose allocations valgrind sees"
                        " (a tool linked whole hides them); the tool itself by default")
    parser.add_argument("--corpus", help="folder with files/ and manifest.tsv")
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--corpus-runs", type=int, default=5)
    args = parser.parse_args()

    tool = os.path.abspath(args.tool)
    heap_tool = os.path.abspath(args.heap_tool) if args.heap_tool else tool
    reference = os.path.abspath(args.reference)
    launcher = Launcher(os.path.abspath(args.spawn))
    piece_copy = os.path.abspath(args.piece_copy)
    corpus = os.path.abspath(args.corpus) if args.corpus else None
    os.chdir(args.inputs)  # the tool takes relative paths only
    inputs = read_inputs(".")
    smallest = min(inputs, key=lambda r: r["size"])
    generated = [r for r in inputs if r is not smallest]

    print("cores (nproc): %d; runs per case: %d (corpus: %d per file); load average %.1f at the start"
          % (len(os.sched_getaffinity(0)), args.runs, args.corpus_runs, os.getloadavg()[0]))
    print("times: medians of the wall time; ratio: median of tool/floor over adjacent pairs;")
    print("KiB: peak resident memory (largest of the runs)")
    print("floor ms: with the text's making (bench_piece_copy) where the listing is over %d times its input"
          % TEXT_HEAVY)
    print("%-14s %-6s %9s %9s %6s %7s %9s %9s  %s"
          % ("input", "output", "tool ms", "floor ms", "ratio", "budget", "tool KiB", "floor KiB", "verdict"))
    misses = []
    rss_of = {}

    def report(name, output, m, budget, input_bytes):
        verdict = []
        if budget is not None and m.ratio > budget:
            verdict.append("time %.2fx > %.1fx" % (m.ratio, budget))
        rss_budget = RSS_BUDGET_KIB + input_bytes // 1024
        if m.tool_rss > rss_budget:
            verdict.append("RSS %d KiB > %d KiB" % (m.tool_rss, rss_budget))
        print("%-14s %-6s %9.2f %9.2f %6.2f %7s %9d %9d  %s"
              % (name, output, m.tool_time * 1000, m.ref_time * 1000, m.ratio,
                 "%.1fx" % budget if budget is not None else "-", m.tool_rss, m.ref_rss,
                 "; ".join(verdict) or "ok"))
        sys.stdout.flush()
        misses.extend("%s %s: %s" % (name, output, v) for v in verdict)

    for row in [smallest] + generated:
        for output, extra, listing in OUTPUTS:
            argv = command(tool, row["options"], extra, row["file"], listing)
            size = listing_size(argv, listing)
            floor = floor_command(reference, row["file"], size, listing)
            making = text_making_time(piece_copy, argv, listing) if size > TEXT_HEAVY * row["size"] else 0.0
            measured = launcher.measure([argv], [floor], args.runs, floor_extra=making)
            rss_of[(row["file"], output)] = measured.tool_rss
            # The smallest input is all start-up: it is the baseline for
            # memory, not a case for the time budget.
            report(row["file"], output, measured, None if row is smallest else TIME_BUDGET, row["size"])

    if corpus and os.path.isdir(os.path.join(corpus, "files")):
        files = read_corpus(corpus)
        largest = max(os.path.getsize(path) for path, _ in files)
        print()
        print("real corpus, %d files, %d pairs each: per-file median of the pair ratios, whole-corpus totals"
              % (len(files), args.corpus_runs))
        for output, extra, listing in OUTPUTS:
            jobs = []
            for path, options in files:
                argv = command(tool, options, extra, path, listing)
                jobs.append((argv, floor_command(reference, path, listing_size(argv, listing), listing)))
            # Damaged files end some runs with status 1: that is their listing.
            ratios, totals, peaks = corpus_per_file(launcher, jobs, args.corpus_runs)
            median = statistics.median(ratios)
            measured = Measured(totals[0], totals[1], median, peaks[0], peaks[1])
            report("corpus(%d)" % len(files), output, measured, CORPUS_BUDGET, largest)
            quartiles = statistics.quantiles(ratios, n=4)
            print("%-14s %-6s per-file ratios: quartiles %.2f %.2f %.2f, largest %.2f; totals above"
                  % ("", "", quartiles[0], quartiles[1], quartiles[2], max(ratios)))
    else:
        print("corpus: skipped, no folder %s" % (os.path.join(corpus, "files") if corpus else "given"))

    print()
    print("memory growth over %s (allowed: the name table's bytes + the input's + the listing buffer's %d KiB"
          " + %d KiB):" % (smallest["file"], LISTING_BUFFER_KIB, RSS_SLACK_KIB))
    for row in generated:
        for output, _, _ in OUTPUTS:
            growth = rss_of[(row["file"], output)] - rss_of[(smallest["file"], output)]
            allowed = ((row["name_bytes"] - smallest["name_bytes"] + row["size"]) // 1024 + LISTING_BUFFER_KIB
                       + RSS_SLACK_KIB)
            verdict = "ok" if growth <= allowed else "grows with the file"
            print("  %-14s %-6s %+5d KiB (allowed %d)  %s" % (row["file"], output, growth, allowed, verdict))
            if growth > allowed:
                misses.append("%s %s: RSS grows by %d KiB" % (row["file"], output, growth))

    print()
    if shutil.which("valgrind"):
        print("heap (valgrind DHAT, %s), beyond %s: allocations and peak live bytes;"
              % (os.path.relpath(heap_tool), smallest["file"]))
        print("  allowed: per variable 3 blocks, 96 bytes and twice its name; the input held;")
        print("  64 blocks and 4 KiB more")
        base = {}
        for output, extra, listing in OUTPUTS:
            base[output] = heap_profile(command(heap_tool, smallest["options"], extra, smallest["file"], listing))
        for row in generated:
            for output, extra, listing in OUTPUTS:
                blocks, peak = heap_profile(command(heap_tool, row["options"], extra, row["file"], listing))
                more_blocks = blocks - base[output][0]
                more_bytes = peak - base[output][1]
                variables = row["variables"] - smallest["variables"]
                names = row["name_bytes"] - smallest["name_bytes"]
                held = row["size"] - smallest["size"]
                ok = more_blocks <= 3 * variables + 64 and more_bytes <= 2 * names + 96 * variables + held + 4096
                print("  %-14s %-6s %5d blocks (+%d), peak %7d bytes (+%d) for %d lines  %s"
                      % (row["file"], output, blocks, more_blocks, peak, more_bytes, row["lines"],
                         "ok" if ok else "grows with the code"))
                if not ok:
                    misses.append("%s %s: heap grows beyond the names" % (row["file"], output))
    else:
        print("heap: skipped, valgrind is not installed")

    print()
    return budgets.verdict(misses)


if __name__ == "__main__":
    sys.exit(main())
