#!/usr/bin/env python3
"""Times listing runs against the reference reader and checks the budgets.

For every generated input and every output (full listing to a file, -short
to standard output on /dev/null, -atari to a file) the tool and the
reference reader run in adjacent pairs, RUNS pairs after one warm-up, each
command started by bench_spawn. Reported: the median wall time of each, the
median of the pairs' ratios tool/reference (pairs see the same load on the
machine, which drifts), and the peak resident memory (the children's own
rusage). The real corpus, when present, is one more case: every file, one
process each, timed as a whole.

Budgets (exit status 1 names each case that misses one):
  time    ratio tool/reference at most 1.2 with the listing in a file,
          1.6 with it on standard output, on every generated input
  memory  peak resident memory at most 4 MiB on every input; beyond the
          smallest input, growth only with the variable names
  heap    (with valgrind) allocations and peak heap beyond the smallest
          input only for the variable names, none per line or token
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys

FILE_BUDGET = 1.2
STDOUT_BUDGET = 1.6
RSS_BUDGET_KIB = 4096
# Resident memory moves by a few pages from run to run (address layout,
# the loader); growth beyond this, after the names' own share, is the
# tool's.
RSS_SLACK_KIB = 128

OUTPUTS = [
    # name, extra options, listing file or None (standard output), budget
    ("full", [], "out.lst", FILE_BUDGET),
    ("short", ["-short"], None, STDOUT_BUDGET),
    ("atari", ["-atari"], "out.lst", FILE_BUDGET),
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

    def measure(self, tool_jobs, reference_jobs, runs, check=True):
        """Runs tool and reference in adjacent pairs, in turn first. Returns
        the median times, the median of the pairs' ratios and the peak
        memories. With check, a tool run that does not exit with 0 stops
        the benchmark."""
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
            tool_times.append(tool_time)
            ref_times.append(ref_time)
            ratios.append(tool_time / ref_time)
            tool_rss, ref_rss = max(tool_rss, tool_peak), max(ref_rss, ref_peak)
        return Measured(statistics.median(tool_times), statistics.median(ref_times),
                        statistics.median(ratios), tool_rss, ref_rss)


def command(tool, options, extra, path, listing):
    return [tool] + options + extra + [path] + ([listing] if listing else [])


def read_inputs(folder):
    rows = []
    with open(os.path.join(folder, "inputs.tsv")) as table:
        header = table.readline().rstrip("\n").split("\t")
        for line in table:
            row = dict(zip(header, line.rstrip("\n").split("\t")))
            row["options"] = row["options"].split()
            for key in ("name_bytes", "variables", "lines", "size"):
                row[key] = int(row[key])
            rows.append(row)
    return rows


def read_corpus(corpus):
    """(relative path, options) of every corpus file, options by manifest."""
    folder = os.path.join(corpus, "files")
    options = {}
    manifest = os.path.join(corpus, "manifest.tsv")
    if os.path.exists(manifest):
        with open(manifest) as table:
            header = table.readline().rstrip("\n").split("\t")
            for line in table:
                row = dict(zip(header, line.rstrip("\n").split("\t")))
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
    parser.add_argument("--corpus", help="folder with files/ and manifest.tsv")
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--corpus-runs", type=int, default=5)
    args = parser.parse_args()

    tool = os.path.abspath(args.tool)
    reference = os.path.abspath(args.reference)
    launcher = Launcher(os.path.abspath(args.spawn))
    corpus = os.path.abspath(args.corpus) if args.corpus else None
    os.chdir(args.inputs)  # the tool takes relative paths only
    inputs = read_inputs(".")
    smallest = min(inputs, key=lambda r: r["size"])
    generated = [r for r in inputs if r is not smallest]

    print("cores (nproc): %d; runs per case: %d (corpus: %d)"
          % (len(os.sched_getaffinity(0)), args.runs, args.corpus_runs))
    print("times: medians of the wall time; ratio: median of tool/reference over adjacent pairs;")
    print("KiB: peak resident memory (largest of the runs)")
    print("%-14s %-6s %9s %9s %6s %7s %9s %9s  %s"
          % ("input", "output", "tool ms", "ref ms", "ratio", "budget", "tool KiB", "ref KiB", "verdict"))
    misses = []
    rss_of = {}

    def report(name, output, m, budget):
        verdict = []
        if budget is not None and m.ratio > budget:
            verdict.append("time %.2fx > %.1fx" % (m.ratio, budget))
        if m.tool_rss > RSS_BUDGET_KIB:
            verdict.append("RSS %d KiB > %d KiB" % (m.tool_rss, RSS_BUDGET_KIB))
        print("%-14s %-6s %9.1f %9.1f %6.2f %7s %9d %9d  %s"
              % (name, output, m.tool_time * 1000, m.ref_time * 1000, m.ratio,
                 "%.1fx" % budget if budget is not None else "-", m.tool_rss, m.ref_rss,
                 "; ".join(verdict) or "ok"))
        sys.stdout.flush()
        misses.extend("%s %s: %s" % (name, output, v) for v in verdict)

    for row in [smallest] + generated:
        for output, extra, listing, budget in OUTPUTS:
            argv = command(tool, row["options"], extra, row["file"], listing)
            measured = launcher.measure([argv], [[reference, row["file"]]], args.runs)
            rss_of[(row["file"], output)] = measured.tool_rss
            # The smallest input is all start-up: it is the baseline for
            # memory, not a case for the time budget.
            report(row["file"], output, measured, None if row is smallest else budget)

    if corpus and os.path.isdir(os.path.join(corpus, "files")):
        files = read_corpus(corpus)
        for output, extra, listing, _ in OUTPUTS:
            jobs = [command(tool, options, extra, path, listing) for path, options in files]
            # Damaged files end some runs with status 1: that is their listing.
            measured = launcher.measure(jobs, [[reference, path] for path, _ in files], args.corpus_runs, check=False)
            report("corpus(%d)" % len(files), output, measured, None)
    else:
        print("corpus: skipped, no folder %s" % (os.path.join(corpus, "files") if corpus else "given"))

    print()
    print("memory growth over %s (allowed: the name table's bytes + %d KiB):" % (smallest["file"], RSS_SLACK_KIB))
    for row in generated:
        for output, _, _, _ in OUTPUTS:
            growth = rss_of[(row["file"], output)] - rss_of[(smallest["file"], output)]
            allowed = (row["name_bytes"] - smallest["name_bytes"]) // 1024 + RSS_SLACK_KIB
            verdict = "ok" if growth <= allowed else "grows with the file"
            print("  %-14s %-6s %+5d KiB (allowed %d)  %s" % (row["file"], output, growth, allowed, verdict))
            if growth > allowed:
                misses.append("%s %s: RSS grows by %d KiB" % (row["file"], output, growth))

    print()
    if shutil.which("valgrind"):
        print("heap (valgrind DHAT), beyond %s: allocations and peak live bytes;" % smallest["file"])
        print("  allowed: per variable 3 blocks, 96 bytes and twice its name; 64 blocks and 4 KiB more")
        base = {}
        for output, extra, listing, _ in OUTPUTS:
            base[output] = heap_profile(command(tool, smallest["options"], extra, smallest["file"], listing))
        for row in generated:
            for output, extra, listing, _ in OUTPUTS:
                blocks, peak = heap_profile(command(tool, row["options"], extra, row["file"], listing))
                more_blocks = blocks - base[output][0]
                more_bytes = peak - base[output][1]
                variables = row["variables"] - smallest["variables"]
                names = row["name_bytes"] - smallest["name_bytes"]
                ok = more_blocks <= 3 * variables + 64 and more_bytes <= 2 * names + 96 * variables + 4096
                print("  %-14s %-6s %5d blocks (+%d), peak %7d bytes (+%d) for %d lines  %s"
                      % (row["file"], output, blocks, more_blocks, peak, more_bytes, row["lines"],
                         "ok" if ok else "grows with the code"))
                if not ok:
                    misses.append("%s %s: heap grows beyond the names" % (row["file"], output))
    else:
        print("heap: skipped, valgrind is not installed")

    print()
    if misses:
        print("BUDGETS MISSED:")
        for miss in misses:
            print("  " + miss)
        return 1
    print("all budgets met")
    return 0


if __name__ == "__main__":
    sys.exit(main())
