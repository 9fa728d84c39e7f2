#!/usr/bin/env python3
"""Runs the Windows listomat.exe under wine beside the Linux build over the
same cases and says where they differ: exit status, standard output,
standard error and the file the run writes, byte for byte.

    tests/wine/compare.py LINUX_TOOL WINDOWS_EXE FIXTURE_WRITER [-j N]

FIXTURE_WRITER is the Linux build's tests/wine_fixtures. The cases:
  - every program of ../shared/corpus in every output mode, to standard
    output and to a listing file, in its manifest's dialect;
  - every image of ../shared/atr: its directory view and every file in it;
  - the samples of examples/ and the fixtures' images the same way, and
    every failure message the tool gives for options, paths and images;
  - Windows spellings (backslashes, drive letters, "C:\\...\\disk.atr:PROG",
    names of any letters and case): the Linux build's output for the same
    file, with the path printed as the Windows run was given it;
  - a program whose bytes hold CR, LF and 0x1A, listed to standard output
    and to a file, against the bytes worked out by hand: nothing added,
    nothing cut;
  - -tokenize round trips, once the tool has that option (tokenize_cases);
  - -batch over the fixtures, the samples and the real images: every file
    of its output folder, by name and bytes, and both streams;
  - the commands on disk images (image_command_cases): -new, -put, -get,
    -delete and -tokenize into IMAGE:PATH, each run on a fresh copy of its
    image, which is then the file compared, and their refusals.
Where ../shared is missing, its cases are skipped, saying so; the
project's own still run. Without wine, nothing runs, saying so.

Every run starts the .exe afresh under one wine server, kept up for the
whole comparison, with runs in parallel; the prefix is made in the build
folder of the .exe on first use.
"""

import argparse
import concurrent.futures
import csv
import dataclasses
import os
import shutil
import subprocess
import sys
import tempfile
import time
from typing import List, Optional, Tuple

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(HERE))
SHARED = os.path.join(TOP, "..", "shared")

# What every run opens standard error with (app/banner.cc): the title
# alone before a full listing, the whole banner otherwise.
TITLE = b"Listomat v1.10 (c) The Listomat developers\n"
SHORT_BANNER = TITLE + b"\n"
LONG_BANNER = (TITLE + b"Atari Basic/Turbo Basic/Basic XL/Basic XE decompiler.\n"
               b"  Newer versions are published in the Listomat repository.\n"
               b"  Free software: use, copy and change it; no warranty.\n"
               b"  Thanks to everyone who kept these programs and their disks.\n\n")

# The output modes: options, and whether the listing goes to a file.
MODES = [
    ([], True),
    (["-short"], False),
    (["-atari"], True),
    (["-atari"], False),
    (["-verbose"], False),
    (["-list"], False),
    (["-list", "-short"], True),
    (["-utf8"], False),
    (["-utf8", "-list", "-short"], True),
    (["-ansi"], False),
    (["-noinverse", "-short"], False),
    (["-salvage", "-short"], False),
]
# -auto finds the dialect itself.
AUTO_MODES = [(["-auto"], True), (["-auto", "-short", "-salvage"], False)]

Result = Tuple[int, bytes, bytes, Optional[bytes]]


@dataclasses.dataclass
class Case:
    args: List[str]  # as both builds get them, relative to the scratch folder
    output: Optional[str] = None  # the file the run writes, made fresh
    windows_args: Optional[List[str]] = None  # the Windows spelling, where it differs
    # (Linux text, Windows text): how the Windows run prints what it was given.
    swaps: List[Tuple[str, str]] = dataclasses.field(default_factory=list)
    expected: Optional[Result] = None  # worked out by hand: both builds must give it
    windows_only: bool = False  # a Windows convention: only `expected` counts
    kept: Optional[str] = None  # a file the run must leave as it was
    folder: Optional[str] = None  # a folder the run writes (-batch), made fresh; read back whole
    # A file copied to `output` before each run: the image a command changes.
    fresh_from: Optional[str] = None


def windows_path(scratch, relative):
    """The absolute spelling with the drive wine gives the root folder."""
    return "Z:" + os.path.join(scratch, relative).replace("/", "\\")


def listed(options, source, to_file, name):
    args = options + [source]
    if to_file:
        return Case(args + ["out/%s.lst" % name], output="out/%s.lst" % name)
    return Case(args)


def program_cases(sources):
    """(path, dialect option) in every mode; `name` keeps listings apart."""
    cases = []
    for index, (path, dialect) in enumerate(sources):
        for number, (options, to_file) in enumerate(MODES):
            cases.append(listed(dialect + options, path, to_file, "p%d-%d" % (index, number)))
        for number, (options, to_file) in enumerate(AUTO_MODES):
            cases.append(listed(options, path, to_file, "p%d-a%d" % (index, number)))
    return cases


def image_cases(images, name):
    """Each image's directory view; every file in it, and a BASIC program's
    whole listing too. `images` maps an image path to (inner path, is BASIC)."""
    cases = []
    for index, (image, files) in enumerate(images):
        cases.append(Case([image]))
        cases.append(Case([image, "out/%s%d.dir" % (name, index)], output="out/%s%d.dir" % (name, index)))
        for number, (inner, basic) in enumerate(files):
            source = image + ":" + inner
            cases.append(Case(["-short", "-auto", "-salvage", source]))
            if basic:
                out = "out/%s%d-%d.lst" % (name, index, number)
                cases.append(Case(["-auto", source, out], output=out))
    return cases


def batch_cases():
    """-batch in two option sets, over every kind of input the fixtures
    hold (programs, images, other files, names in any letters)."""
    cases = []
    for number, options in enumerate([["-short"], ["-utf8", "-salvage", "-j", "3"]]):
        folder = "out/batch%d" % number
        cases.append(Case(["-batch"] + options + [folder, "fixtures", "examples", "missing.bas"], folder=folder))
    if os.path.isdir(os.path.join(SHARED, "atr", "files")):
        cases.append(Case(["-batch", "out/batch-atr", "atr"], folder="out/batch-atr"))
    return cases


def folder_bytes(root):
    """Every file under a folder, by its path there, and its bytes, as one
    run of bytes; None when there is no folder."""
    if not os.path.isdir(root):
        return None
    found = []
    for at, folders, files in os.walk(root):
        folders.sort()
        for name in sorted(files):
            path = os.path.join(at, name)
            found.append(os.path.relpath(path, root).encode() + b"\0" + open(path, "rb").read() + b"\0")
    return b"".join(sorted(found))


def corpus_sources():
    manifest = os.path.join(SHARED, "corpus", "manifest.tsv")
    if not os.path.exists(manifest):
        print("No real programs at %s: their cases are skipped" % os.path.dirname(manifest))
        return []
    with open(manifest, newline="") as f:
        rows = list(csv.DictReader(f, delimiter="\t"))
    return [("corpus/" + row["file"], [row["option"]] if row["option"] else []) for row in rows]


def atr_images():
    manifest = os.path.join(SHARED, "atr", "manifest.tsv")
    if not os.path.exists(manifest):
        print("No real disk images at %s: their cases are skipped" % os.path.dirname(manifest))
        return []
    images = {}
    with open(manifest, newline="") as f:
        for row in csv.DictReader(f, delimiter="\t"):
            files = images.setdefault("atr/" + row["image"], [])
            if row["inner_path"]:
                files.append((row["inner_path"], row["is_basic"] == "yes"))
    return sorted(images.items())


def failure_cases():
    """Every message of a run that cannot list, and of damage it lists past."""
    lander = "examples/lander.bas"
    cases = [Case(args) for args in [
        [],
        ["-help"],
        ["/?"],
        ["-bogus", lander],
        ["-Short", lander],
        ["/tmp/lander.bas"],  # an argument that begins with "/" is an option
        ["-atari", "-utf8", lander],
        ["-ansi", "-atari", lander],
        ["-short"],
        ["missing.bas"],
        ["fixtures"],
        [""],
        ["missing.atr:LANDER.BAS"],
        ["fixtures/disk.atr:NOPE"],
        ["fixtures/disk.atr:LANDER"],
        ["fixtures/disk.atr:lander.bas"],
        ["-short", "fixtures/disk.atr:BROKEN.BAS"],
        ["-salvage", "fixtures/disk.atr:BROKEN.BAS"],
        ["fixtures/blank.atr"],
        ["fixtures/blank.atr:X"],
        ["fixtures/same.bas:X"],
        ["fixtures/cut.bas"],
        ["-short", "-salvage", "fixtures/cut.bas"],
        ["-auto", "fixtures/cut.bas"],
        ["fixtures/empty.bas"],
        ["-salvage", "fixtures/empty.bas"],
    ]]
    # A listing that cannot be created goes to standard output.
    cases.append(Case([lander, "out/missing/lander.lst"]))
    cases.append(Case(["-short", lander, "fixtures"]))
    # The input is never overwritten, under another spelling neither.
    for listing in ["fixtures/same.bas", "fixtures/../fixtures/same.bas", "./fixtures/same.bas"]:
        cases.append(Case(["fixtures/same.bas", listing], kept="fixtures/same.bas"))
    cases.append(Case(["fixtures/disk.atr:LANDER.BAS", "fixtures/disk.atr"], kept="fixtures/disk.atr"))
    cases.append(Case(["fixtures/disk.atr", "./fixtures/disk.atr"], kept="fixtures/disk.atr"))
    return cases


def windows_cases(scratch):
    """What Windows spells its own way, against the Linux build's output."""
    drive = lambda relative: windows_path(scratch, relative)
    disk = drive("fixtures/disk.atr")
    cases = [
        Case(["examples/lander.bas"], windows_args=["examples\\lander.bas"],
             swaps=[("examples/lander.bas", "examples\\lander.bas")]),
        Case(["-short", "examples/title.bas"], windows_args=["-short", drive("examples/title.bas")]),
        Case(["examples/title.bas"], windows_args=[drive("examples/title.bas")],
             swaps=[("examples/title.bas", drive("examples/title.bas"))]),
        # The scratch folder holds a file "Z": the drive's ":" must not
        # split there.
        Case(["fixtures/disk.atr:LANDER.BAS"], windows_args=[disk + ":LANDER.BAS"],
             swaps=[("fixtures/disk.atr", disk)]),
        Case(["-short", "fixtures/disk.atr:TITLE.BAS"], windows_args=["-short", disk + ":TITLE.BAS"]),
        Case(["fixtures/disk.atr"], windows_args=[disk]),
        Case(["fixtures/disk.atr:NOPE"], windows_args=[disk + ":NOPE"], swaps=[("fixtures/disk.atr", disk)]),
        Case(["fixtures/disk.atr:LANDER"], windows_args=[disk + ":LANDER"], swaps=[("fixtures/disk.atr", disk)]),
        Case(["fixtures/same.bas:X"], windows_args=[drive("fixtures/same.bas") + ":X"],
             swaps=[("fixtures/same.bas", drive("fixtures/same.bas"))]),
        Case(["missing.atr:X"], windows_args=[drive("missing.atr") + ":X"],
             swaps=[("missing.atr", drive("missing.atr"))]),
        Case(["fixtures/disk.atr:LANDER.BAS", "out/w-backslash.lst"], output="out/w-backslash.lst",
             windows_args=["fixtures\\disk.atr:LANDER.BAS", "out\\w-backslash.lst"],
             swaps=[("fixtures/disk.atr", "fixtures\\disk.atr")]),
        # Names in any letters, UTF-8 on both sides: Windows takes them in
        # UTF-16 and the tool must give back the same bytes.
        Case(["fixtures/prögram-ñ€.bas", "out/lïst-€.lst"], output="out/lïst-€.lst"),
        Case(["-short", "fixtures/🕹-ゲーム.bas"]),
        Case(["fixtures/dïsk-€.atr"]),
        Case(["-short", "fixtures/dïsk-€.atr:LANDER.BAS"]),
        Case(["fixtures/dïsk-€.atr:NÖPE"]),
        Case(["nöthere-€.bas"]),
        Case(["-short", "examples/lander.bas", "out/missing-ü/x.lst"]),
    ]
    # Windows names ignore letter case: another spelling of the input is
    # the input.
    for listing in ["FIXTURES/SAME.BAS", "Fixtures\\Same.bas", drive("fixtures/same.bas")]:
        cases.append(Case(["-short", "fixtures/same.bas", listing], windows_only=True, kept="fixtures/same.bas",
                          expected=(1, b"", LONG_BANNER + b"Output file '" + listing.encode() +
                                    b"' is the input file\n", None)))
    return cases


def binary_cases():
    """The fixture binary.bas, worked out by hand: line 10 is REM with the
    bytes A CR LF 0x1A B, line 26 PRINTs a string of 0x1A CR LF."""
    lines = b'10 REM A\r\n\x1aB\n26 PRINT "\x1a\r\n"\n'
    atari = b'10 REM A\r\n\x1aB\x9b26 PRINT "\x1a\r\n"\x9b'
    # -short opens with the whole banner; -atari, a full listing's options
    # but for what it writes, with the title. The line feeds in both lines
    # break them where lines end with one, which -short warns of.
    feeds = (b"Lines 10, 26 hold a line feed byte, which this listing writes as a line break\n"
             b"hint: -atari or -utf8 writes it so that -tokenize reads the line back whole\n")
    short, full = LONG_BANNER + feeds + b"Done!\n", SHORT_BANNER + b"Done!\n"
    return [
        Case(["-short", "fixtures/binary.bas"], expected=(0, lines, short, None)),
        Case(["-short", "fixtures/binary.bas", "out/binary.lst"], output="out/binary.lst",
             expected=(0, b"", short, lines)),
        Case(["-atari", "fixtures/binary.bas"], expected=(0, atari, full, None)),
        Case(["-atari", "fixtures/binary.bas", "out/binary.atr.lst"], output="out/binary.atr.lst",
             expected=(0, b"", full, atari)),
    ]


def tokenize_cases(linux, scratch, sources):
    """-tokenize round trips, once the tool has the option: each program is
    listed by the Linux build in a text form, then both builds tokenize that
    text and the program files they write must be the same bytes. New forms
    or checks go in FORMS; a case's output is any file the run writes."""
    usage = subprocess.run([linux, "-help"], capture_output=True).stdout
    if b"-tokenize" not in usage:
        print("This build has no -tokenize: its round trips are left out")
        return []
    forms = [["-utf8"], ["-atari"], ["-list", "-utf8"]]
    os.makedirs(os.path.join(scratch, "texts"), exist_ok=True)
    cases = []
    for index, (path, dialect) in enumerate(sources):
        for number, form in enumerate(forms):
            text = "texts/t%d-%d.txt" % (index, number)
            subprocess.run([linux, "-short"] + dialect + form + [path, text], cwd=scratch, capture_output=True)
            out = "out/t%d-%d.bas" % (index, number)
            cases.append(Case(["-tokenize"] + dialect + form + [text, out], output=out))
    return cases


def image_command_cases(linux, scratch):
    """The commands that write disk images and copy files out of them, on
    fixtures/mydos.atr (MyDOS, a locked DOS.SYS, the folder TOOLS),
    fixtures/fresh.xfd and fixtures/sparta.atr; each changed image is
    compared whole. With Windows spellings where they differ."""
    usage = subprocess.run([linux, "-help"], capture_output=True).stdout
    if b"-put " not in usage:
        print("This build has no -put: the image commands are left out")
        return []
    os.makedirs(os.path.join(scratch, "texts"), exist_ok=True)
    subprocess.run([linux, "-short", "examples/lander.bas", "texts/lander.txt"], cwd=scratch, capture_output=True)
    with open(os.path.join(scratch, "texts", "bad.txt"), "wb") as f:
        f.write(b"10 PRINT 1\n20 PRNT 2\n")
    drive = lambda relative: windows_path(scratch, relative)
    cases = []
    for kind in ["dos2-sd", "dos2-dd", "dos25-ed", "mydos-dd"]:
        cases.append(Case(["-new", kind, "out/new-%s.atr" % kind], output="out/new-%s.atr" % kind))
    cases.append(Case(["-new", "dos2-sd", "out/new.xfd"], output="out/new.xfd"))
    cases.append(Case(["-new", "dos2-sd", "fixtures/mydos.atr"], kept="fixtures/mydos.atr"))
    cases.append(Case(["-new", "dos3", "out/new-bad.atr"], output="out/new-bad.atr"))
    changes = [
        ["-put", "IMG", "examples/lander.bas", "fixtures/binary.bas"],
        ["-put", "IMG:TOOLS", "examples/title.bas"],
        ["-put", "IMG:tools", "fixtures/dïsk-€.atr"],
        ["-put", "IMG", "fixtures/prögram-ñ€.bas"],
        ["-put", "IMG", "fixtures/cut.bas", "examples/primes.tbs"],
        ["-put", "IMG", "fixtures/DOS.SYS"],
        ["-put", "IMG:NOPE", "examples/lander.bas"],
        ["-put", "IMG", "missing.bas"],
        ["-delete", "IMG:readme"],
        ["-delete", "IMG:TOOLS/SORT.TUR"],
        ["-delete", "IMG:DOS.SYS"],
        ["-delete", "IMG:NOPE"],
        ["-tokenize", "texts/lander.txt", "IMG:LANDER.BAS"],
        ["-tokenize", "texts/bad.txt", "IMG:BAD.BAS"],
        ["-q", "-put", "IMG", "examples/lander.bas"],
    ]
    for number, args in enumerate(changes):
        for source in ["fixtures/mydos.atr", "fixtures/fresh.xfd"]:
            image = "out/c%d%s" % (number, os.path.splitext(source)[1])
            cases.append(Case([a.replace("IMG", image) for a in args], output=image, fresh_from=source))
    cases.append(Case(["-put", "fixtures/sparta.atr", "examples/lander.bas"], kept="fixtures/sparta.atr"))
    cases.append(Case(["-put", "out/not-there.atr", "examples/lander.bas"]))
    cases.append(Case(["-tokenize", "texts/lander.txt", "out/not-there.atr:X.BAS"]))
    # Copied out: into a file, onto standard output, every file into a folder.
    cases.append(Case(["-get", "fixtures/mydos.atr:TOOLS/SORT.TUR", "out/sort.tur"], output="out/sort.tur"))
    cases.append(Case(["-get", "fixtures/mydos.atr:readme"]))
    cases.append(Case(["-get", "fixtures/disk.atr:BROKEN.BAS"]))
    cases.append(Case(["-salvage", "-get", "fixtures/disk.atr:BROKEN.BAS"]))
    cases.append(Case(["-get", "fixtures/mydos.atr:DOS.SYS", "fixtures/disk.atr"], kept="fixtures/disk.atr"))
    cases.append(Case(["-get", "fixtures/mydos.atr"]))
    for number, image in enumerate(["fixtures/mydos.atr", "fixtures/disk.atr", "fixtures/sparta.atr"]):
        folder = "out/get%d" % number
        cases.append(Case(["-get", image, folder], folder=folder))
    if os.path.isdir(os.path.join(SHARED, "atr", "files")):
        for number, (image, _) in enumerate(atr_images()):
            folder = "out/get-atr%d" % number
            cases.append(Case(["-get", image, folder], folder=folder))
    # Windows spellings: backslashes and drives in the image, the files
    # and the folders, what is printed swapped back.
    image = "out/w-put.atr"
    cases.append(Case(["-put", image + ":TOOLS", "examples/lander.bas"], output=image, fresh_from="fixtures/mydos.atr",
                      windows_args=["-put", "out\\w-put.atr:TOOLS", "examples\\lander.bas"],
                      swaps=[(image, "out\\w-put.atr"), ("examples/lander.bas", "examples\\lander.bas")]))
    image = "out/w-drive.atr"
    cases.append(Case(["-delete", image + ":README.TXT"], output=image, fresh_from="fixtures/mydos.atr",
                      windows_args=["-delete", drive(image) + ":README.TXT"], swaps=[(image, drive(image))]))
    cases.append(Case(["-get", "fixtures/mydos.atr:TOOLS>SORT.TUR", "out/w-sort.tur"], output="out/w-sort.tur",
                      windows_args=["-get", drive("fixtures/mydos.atr") + ":TOOLS>SORT.TUR", "out\\w-sort.tur"]))
    cases.append(Case(["-get", "fixtures/mydos.atr", "out/w-get"], folder="out/w-get",
                      windows_args=["-get", "fixtures\\mydos.atr", "out\\w-get"],
                      swaps=[("fixtures/mydos.atr", "fixtures\\mydos.atr")]))
    cases.append(Case(["-new", "mydos-dd", "out/w-new.atr"], output="out/w-new.atr",
                      windows_args=["-new", "mydos-dd", drive("out/w-new.atr")],
                      swaps=[("out/w-new.atr", drive("out/w-new.atr"))]))
    return cases


def make_scratch(scratch, fixture_writer):
    fixtures = os.path.join(scratch, "fixtures")
    os.makedirs(fixtures)
    os.makedirs(os.path.join(scratch, "out"))
    subprocess.run([fixture_writer, fixtures], check=True)
    os.symlink(os.path.join(TOP, "examples"), os.path.join(scratch, "examples"))
    for name, target in [("corpus", os.path.join(SHARED, "corpus", "files")),
                         ("atr", os.path.join(SHARED, "atr", "files"))]:
        if os.path.isdir(target):
            os.symlink(os.path.abspath(target), os.path.join(scratch, name))
    lander = open(os.path.join(TOP, "examples", "lander.bas"), "rb").read()
    disk = open(os.path.join(fixtures, "disk.atr"), "rb").read()
    for name, data in [("same.bas", lander), ("cut.bas", lander[:300]), ("empty.bas", b""), ("DOS.SYS", lander[:100]),
                       ("prögram-ñ€.bas", lander), ("🕹-ゲーム.bas", lander), ("dïsk-€.atr", disk)]:
        with open(os.path.join(fixtures, name), "wb") as f:
            f.write(data)
    # What a drive "Z:" would split at, were its ":" taken for the image's.
    open(os.path.join(scratch, "Z"), "wb").close()


def run(command, args, case, scratch, env):
    if case.output:
        path = os.path.join(scratch, case.output)
        if os.path.exists(path):
            os.remove(path)
        if case.fresh_from:
            shutil.copyfile(os.path.join(scratch, case.fresh_from), path)
    if case.folder:
        shutil.rmtree(os.path.join(scratch, case.folder), ignore_errors=True)
    done = subprocess.run(command + args, cwd=scratch, stdin=subprocess.DEVNULL, capture_output=True, timeout=300,
                          env=env)
    written = None
    if case.output and os.path.exists(os.path.join(scratch, case.output)):
        written = open(os.path.join(scratch, case.output), "rb").read()
    if case.folder:
        written = folder_bytes(os.path.join(scratch, case.folder))
    return (done.returncode, done.stdout, done.stderr, written)


def first_difference(a, b):
    if a is None or b is None:
        return "written by one only"
    at = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
    return "from byte %d (%r against %r)" % (at, a[at:at + 16], b[at:at + 16])


def differences(got, want):
    problems = []
    names = ("status", "standard output", "standard error", "the file written")
    for name, x, y in zip(names, got, want):
        if x != y:
            problems.append("%s: %s" % (name, "%d against %d" % (x, y) if name == "status" else first_difference(x, y)))
    return problems


def compare(job):
    """What differs in one case, or None."""
    case, linux, windows, scratch, env, kept = job
    wargs = case.windows_args if case.windows_args is not None else case.args
    got = run(windows, wargs, case, scratch, env)
    found = []
    if not case.windows_only:
        want = run(linux, case.args, case, scratch, env)
        for linux_text, windows_text in case.swaps:
            old, new = linux_text.encode(), windows_text.encode()
            want = (want[0],) + tuple(None if x is None else x.replace(old, new) for x in want[1:])
        if case.expected is not None:
            found += ["Linux build, against what was worked out: " + p for p in differences(want, case.expected)]
        else:
            found += ["against the Linux build: " + p for p in differences(got, want)]
    if case.expected is not None:
        found += ["against what was worked out: " + p for p in differences(got, case.expected)]
    if case.kept and open(os.path.join(scratch, case.kept), "rb").read() != kept[case.kept]:
        found.append("%s was changed" % case.kept)
    if not found:
        return None
    return "%s -> %s" % (" ".join(repr(a) for a in wargs), "; ".join(found))


def settled(job):
    """What differs in one case, run again when it differs: now and then
    wine starts the .exe without running it (no output, nothing written),
    which a second run does not repeat, while a difference between the
    builds stays. The second element says whether the case ran again and
    then agreed."""
    found = compare(job)
    for _ in range(2):
        if not found:
            return None, False
        found = compare(job)
        if not found:
            return None, True
    return found, False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("linux")
    parser.add_argument("windows")
    parser.add_argument("fixture_writer")
    parser.add_argument("-j", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--keep", action="store_true", help="leave the scratch folder")
    args = parser.parse_args()
    if not shutil.which("wine") or not shutil.which("wineserver"):
        print("Windows comparison skipped: no wine (Debian: wine64)")
        return 0
    linux, windows = os.path.abspath(args.linux), os.path.abspath(args.windows)
    env = dict(os.environ)
    env.setdefault("WINEPREFIX", os.path.join(os.path.dirname(windows), "wine-prefix"))
    # No debugging chatter on standard error, names in UTF-8, no display,
    # and no offer to install the .NET and HTML runtimes into the prefix.
    env.update(WINEDEBUG="-all", LC_ALL="C.UTF-8", WINEDLLOVERRIDES="mscoree,mshtml=")
    env.pop("DISPLAY", None)
    started = time.monotonic()
    ours = False
    scratch = tempfile.mkdtemp(prefix="wine-compare-", dir=os.path.dirname(windows))
    try:
        # One server for the prefix, up until the end, instead of one
        # started for each run (a server already up is left as it is); the
        # first run makes the prefix, when there is none yet. The services
        # that wine starts outlive that run and keep its output open: it
        # goes nowhere, or reading it would wait for them.
        quiet = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.makedirs(env["WINEPREFIX"], exist_ok=True)
        ours = subprocess.run(["wineserver", "-p"], env=env, **quiet).returncode == 0
        subprocess.run(["wine", windows, "-help"], env=env, timeout=600, **quiet)
        ready = time.monotonic()
        make_scratch(scratch, os.path.abspath(args.fixture_writer))
        sources = corpus_sources()
        own = [("examples/" + name, ["-tbs"] if name.endswith(".tbs") else [])
               for name in sorted(os.listdir(os.path.join(TOP, "examples")))]
        own += [("fixtures/binary.bas", [])]
        fixture_images = [("fixtures/disk.atr", [("LANDER.BAS", True), ("LANDER.TUR", True),
                                                 ("TITLE.BAS", True), ("NOTES.TXT", False),
                                                 ("BROKEN.BAS", True)])]
        cases = program_cases(own + sources)
        cases += image_cases(fixture_images, "f") + image_cases(atr_images(), "i")
        cases += failure_cases() + windows_cases(scratch) + binary_cases()
        cases += tokenize_cases(linux, scratch, sources)
        cases += batch_cases()
        cases += image_command_cases(linux, scratch)
        kept = {}
        for case in cases:
            if case.kept and case.kept not in kept:
                kept[case.kept] = open(os.path.join(scratch, case.kept), "rb").read()

        jobs = [(case, [linux], ["wine", windows], scratch, env, kept) for case in cases]
        # Runs that write one file take turns; the others run side by side.
        by_output = {}
        for job in jobs:
            by_output.setdefault(job[0].output or job[0].folder or id(job), []).append(job)
        differing = []
        again = 0
        with concurrent.futures.ThreadPoolExecutor(args.j) as pool:
            for results in pool.map(lambda group: [settled(job) for job in group], by_output.values()):
                differing += [found for found, _ in results if found]
                again += sum(1 for _, ran_again in results if ran_again)
        for line in differing:
            print(line)
        if again:
            print("%d case(s) gave nothing under wine once and agreed when run again" % again)
        finished = time.monotonic()
        print("Windows comparison: %d cases in %.0f s (wine ready in %.0f s), %d differ" %
              (len(cases), finished - started, ready - started, len(differing)))
        print("wine: %d passed, %d failed" % (len(cases) - len(differing), len(differing)))
        return 1 if differing else 0
    finally:
        if args.keep:
            print("Scratch folder kept: %s" % scratch)
        else:
            shutil.rmtree(scratch, ignore_errors=True)
        if ours:
            subprocess.run(["wineserver", "-k"], env=env)


if __name__ == "__main__":
    sys.exit(main())
