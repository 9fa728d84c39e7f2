#!/usr/bin/env python3
"""Writes app/start_order.ld: the code a small file's run executes, placed
together at the front of the tool linked whole.

    bench/start_order.py --tool build-bench/listomat --inputs build-bench/bench-work [--out app/start_order.ld]

TOOL is a build linked whole, with its link map beside it (TOOL.map, which
the build writes); DIR holds bench_inputs' programs and bench_images'
tiny.atr (bench/run.sh leaves them in build-bench/bench-work). Every function of TOOL
gets a breakpoint in gdb, each of a few small runs is started under it, and
the input sections holding the functions that ran are written out, sorted:
members of the system's archives by member name, the
tool's own functions (each in a section of its own) by section name.

Why: nearly all of a small file's run is the process starting and ending.
The kernel maps a program's code 64 KiB at a time, around each page first
touched, and unmaps it at exit. Left where the link puts them, the few
hundred functions of such a run lie in every 64 KiB of the code; gathered,
they take three or four. Rerun this when the bench's start-up figures slip:
a function renamed since is left where it lies, nothing breaks.
"""

import argparse
import bisect
import os
import re
import subprocess
import sys
import tempfile

# The runs whose functions are gathered: a listing to the screen, to a file,
# with the dialect found, and from inside a disk image.
SMALL_RUNS = (["-short", "tiny.bas"], ["tiny.bas", "start-order.lst"], ["-auto", "-short", "tiny.bas"],
              ["-short", "tiny.atr:PROGRAM.BAS"])
# Large programs (numbers of every kind, long names, the listing spilled)
# add a few functions, which come after the small runs' own, so that a
# small run maps no span for them, and a large one no span of its own.
LARGE_RUNS = (["-bxe", "xe-banks.bas", "start-order.lst"], ["-tbs", "-atari", "turbo.bas", "start-order.lst"])

ARCHIVE_MEMBER = re.compile(r"([^/]+\.a)\(([^)]+)\)$")

GDB_SCRIPT = r"""
import gdb
hits = set()
class Once(gdb.Breakpoint):
    def stop(self):
        hits.add(int(self.location[1:], 16))
        self.enabled = False
        return False
gdb.execute("set pagination off")
for line in open(ADDRESSES):
    Once("*0x" + line.strip(), internal=True)
gdb.execute("run")
with open(HITS, "w") as out:
    for address in sorted(hits):
        out.write("%x\n" % address)
"""


def text_sections(map_path):
    """(address, size, section, file) of every input section of the code."""
    lines = open(map_path).read().splitlines()
    sections = []
    in_text = False
    head = re.compile(r"^ (\.text\S*)(?:\s+(0x[0-9a-f]+)\s+(0x[0-9a-f]+)\s+(.*))?$")
    rest = re.compile(r"^\s+(0x[0-9a-f]+)\s+(0x[0-9a-f]+)\s+(.*)$")
    i = 0
    while i < len(lines):
        line = lines[i]
        if line and not line.startswith(" "):
            in_text = line.startswith(".text")
        found = head.match(line) if in_text else None
        if found:
            name, address, size, source = found.groups()
            if address is None and i + 1 < len(lines):
                follow = rest.match(lines[i + 1])
                if follow:
                    address, size, source = follow.groups()
                    i += 1
            if address and int(size, 16):
                sections.append((int(address, 16), int(size, 16), name, source.strip()))
        i += 1
    sections.sort()
    return sections


def functions_run(tool, inputs, runs):
    symbols = subprocess.run(["nm", tool], stdout=subprocess.PIPE, text=True, check=True).stdout
    addresses = sorted({line.split()[0] for line in symbols.splitlines()
                        if len(line.split()) == 3 and line.split()[1] in "tTwWi"})
    ran = set()
    with tempfile.TemporaryDirectory() as scratch:
        address_file = os.path.join(scratch, "addresses")
        hits_file = os.path.join(scratch, "hits")
        script = os.path.join(scratch, "once.py")
        with open(address_file, "w") as out:
            out.write("\n".join(addresses) + "\n")
        with open(script, "w") as out:
            out.write("ADDRESSES = %r\nHITS = %r\n" % (address_file, hits_file) + GDB_SCRIPT)
        for run in runs:
            subprocess.run(["gdb", "-q", "-batch", "-ex", "set args " + " ".join(run) + " >/dev/null 2>&1",
                            "-x", script, tool], cwd=inputs, stdout=subprocess.DEVNULL, check=True)
            ran.update(int(line, 16) for line in open(hits_file))
    return ran


def pattern(section, source):
    member = ARCHIVE_MEMBER.search(source)
    if member:
        return "*%s:%s(%s)" % (member.group(1), member.group(2), section)
    # The C runtime's start and frame registration (crt1.o, crtbeginT.o).
    runtime = re.search(r"/(crt\w*\.o)$", source)
    if runtime:
        return "*%s(%s)" % (runtime.group(1), section)
    # The tool's own functions: a clone (.constprop.0, .lto_priv.0 and the
    # like) is matched by the name it was cloned from.
    own = re.match(r"(\.text\.(?:startup\.)?_Z[^.]+|\.text\.startup\.main)", section)
    return "*(%s*)" % own.group(1) if own else None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", required=True)
    parser.add_argument("--inputs", required=True)
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "app", "start_order.ld"))
    args = parser.parse_args()
    tool = os.path.abspath(args.tool)
    sections = text_sections(tool + ".map")
    starts = [s[0] for s in sections]
    def patterns_of(addresses):
        found = set()
        for address in addresses:
            k = bisect.bisect_right(starts, address) - 1
            if k >= 0 and address < sections[k][0] + sections[k][1]:
                one = pattern(sections[k][2], sections[k][3])
                if one:
                    found.add(one)
        return found

    small = patterns_of(functions_run(tool, args.inputs, SMALL_RUNS))
    large = patterns_of(functions_run(tool, args.inputs, LARGE_RUNS)) - small
    # Sorted, so that the file stays the same from one build to the next.
    patterns = sorted(small) + sorted(large)
    with open(args.out, "w") as out:
        out.write("/* Written by bench/start_order.py: the code a small file's run executes,\n"
                  "   gathered at the front of the tool linked whole, so that starting it maps\n"
                  "   few 64 KiB spans of code. */\n")
        out.write("SECTIONS\n{\n  .text.start :\n  {\n")
        for found in patterns:
            out.write("    %s\n" % found)
        out.write("  }\n}\nINSERT BEFORE .text;\n")
    print("%d sections written to %s" % (len(patterns), args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
