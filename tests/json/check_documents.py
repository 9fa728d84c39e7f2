#!/usr/bin/env python3
"""Every JSON document the tool writes, checked against doc/listomat.schema.json.

    check_documents.py TOOL SCHEMA EXAMPLES [--corpus DIR] [--atr DIR] [--work DIR]

Runs `TOOL -json ...` over the samples of EXAMPLES, damaged copies of them,
every real program of the corpus and every real disk image with each of
its files, in several option sets, and over runs that fail (a missing
file, an invalid switch, the usage, texts tokenized). For each run:

  - standard output holds exactly one JSON document, valid by the schema,
    and standard error nothing;
  - the exit status is the document's and that of the same run without
    -json;
  - every line text of the document is the text of the -utf8 listing's
    line at that place (a damaged line: the start of it).

Exits 0 when every run passes, 1 otherwise, naming each failure; 77 when
the jsonschema module is missing, which the test counts as skipped unless
LISTOMAT_SCHEMA_REQUIRED is set.
"""

import argparse
import concurrent.futures
import csv
import json
import os
import subprocess
import sys
import tempfile

try:
    import jsonschema
except ImportError:
    print("SKIPPED: the Python module jsonschema is not installed")
    sys.exit(1 if os.environ.get("LISTOMAT_SCHEMA_REQUIRED") else 77)

OPTION_SETS = [[], ["-tbs"], ["-bxl"], ["-bxe"], ["-auto"], ["-salvage"], ["-list"], ["-short", "-atari"],
               ["-verbose"], ["-noinverse"], ["-tbs", "-list"]]
# Where the lines' texts are compared with the -utf8 listing.
COMPARED = [[], ["-auto"], ["-list"], ["-tbs", "-list"], ["-salvage"]]


def run(tool, args, cwd):
    p = subprocess.run([tool] + args, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
    return p.returncode, p.stdout, p.stderr


def listing_lines(tool, args, cwd):
    status, out, _ = run(tool, ["-utf8"] + args, cwd)
    return out.decode("utf-8", "replace").split("\n")


def check(case, validator):
    tool, args, cwd, compare = case
    name = " ".join(["-json"] + args)
    status, out, err = run(tool, ["-json"] + args, cwd)
    problems = []
    if err:
        problems.append("standard error holds %r" % err[:200])
    try:
        text = out.decode("utf-8")
        document = json.loads(text)
    except (UnicodeDecodeError, json.JSONDecodeError) as e:
        return ["%s: not one JSON document: %s" % (name, e)]
    for error in validator.iter_errors(document):
        problems.append("schema: %s at %s" % (error.message[:200], "/".join(map(str, error.path))))
    if document.get("status") != status:
        problems.append("exit status %d, document says %r" % (status, document.get("status")))
    # -batch is refused with -json, and -get without a file; a run that
    # writes is not run twice.
    writes = document.get("command") in ("tokenize", "put", "delete", "new", "get")
    same = not writes and "-batch" not in args
    plain_status = run(tool, args, cwd)[0] if same else status
    if plain_status != status:
        problems.append("exit status %d, %d without -json" % (status, plain_status))
    if compare and "lines" in document:
        listed = listing_lines(tool, args, cwd)
        at = 0
        for line in document["lines"]:
            while at < len(listed):
                candidate = listed[at]
                at += 1
                if candidate == line["text"] or (not line["whole"] and candidate.startswith(line["text"])):
                    break
            else:
                problems.append("line %r is not in the -utf8 listing in its place" % line["text"][:80])
                break
    return ["%s: %s" % (name, p) for p in problems]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tool")
    parser.add_argument("schema")
    parser.add_argument("examples")
    parser.add_argument("--corpus")
    parser.add_argument("--atr")
    parser.add_argument("--work")
    options = parser.parse_args()
    tool = os.path.abspath(options.tool)
    validator = jsonschema.Draft202012Validator(json.load(open(options.schema)))

    work = options.work or tempfile.mkdtemp(prefix="listomat-json-")
    os.makedirs(work, exist_ok=True)
    cases = []

    def add(args, cwd, compare=False):
        cases.append((tool, args, cwd, compare))

    # The samples, and copies of them cut short and with bytes changed.
    examples = os.path.abspath(options.examples)
    for name in sorted(os.listdir(examples)):
        data = open(os.path.join(examples, name), "rb").read()
        copy = os.path.join(work, name)
        open(copy, "wb").write(data)
        for set_ in OPTION_SETS:
            add(set_ + [name], work, set_ in COMPARED)
        if name.endswith(".atr"):
            continue
        for cut in (3, 20, len(data) // 2, len(data) - 1):
            damaged = "cut%d_%s" % (cut, name)
            open(os.path.join(work, damaged), "wb").write(data[:cut])
            add([damaged], work)
            add(["-salvage", damaged], work, True)
        changed = bytearray(data)
        for at in range(20, len(changed), 37):
            changed[at] ^= 0x5A
        open(os.path.join(work, "changed_" + name), "wb").write(bytes(changed))
        for set_ in ([], ["-salvage"], ["-tbs"], ["-bxe"]):
            add(set_ + ["changed_" + name], work, True)

    # Runs that fail or print the usage, and texts tokenized.
    open(os.path.join(work, "errors.txt"), "w").write('10 PRINT "HI"\n20 PRNT 2\nREADY\n')
    open(os.path.join(work, "empty.txt"), "w").write("")
    for args in (["missing.bas"], ["-x", "lander.bas"], [], ["-help"], ["-?"], ["--help"], ["--version"], ["-atari", "-utf8", "lander.bas"],
                 ["-j", "2", "lander.bas"], ["-batch", "out", "lander.bas"], ["primes.tbs", "primes.tbs"],
                 ["demos.atr:NOSUCH.BAS"], ["-tokenize", "errors.txt", "errors.bas"],
                 ["-tokenize", "empty.txt", "empty.bas"], ["-tokenize", "missing.txt", "m.bas"],
                 ["-tokenize", "-verbose", "errors.txt", "e.bas"], ["-tokenize", "errors.txt"],
                 ["-tokenize", "-auto", "errors.txt", "auto.bas"],
                 # The image commands; only refusals touch demos.atr, which other runs read.
                 ["-new", "dos2-sd", "fresh.atr"], ["-new", "floppy", "bad.atr"], ["-put", "written.atr", "lander.bas"],
                 ["-put", "demos.atr:NOSUCH", "lander.bas"], ["-put", "demos.atr", "no-such-file.bas"],
                 ["-delete", "demos.atr:NOSUCH.BAS"], ["-get", "demos.atr:README.TXT", "got.txt"],
                 ["-get", "demos.atr:README.TXT"], ["-put", "demos.atr"]):
        add(args, work)
    open(os.path.join(work, "written.atr"), "wb").write(open(os.path.join(examples, "demos.atr"), "rb").read())
    status, listing, _ = run(tool, ["-short", "lander.bas"], work)
    open(os.path.join(work, "lander.txt"), "wb").write(listing)
    add(["-tokenize", "lander.txt", "lander-back.bas"], work)

    # The real programs.
    if options.corpus and os.path.isdir(options.corpus):
        files = os.path.join(os.path.abspath(options.corpus), "files")
        for name in sorted(os.listdir(files)):
            for set_ in OPTION_SETS:
                add(set_ + [name], files, set_ in COMPARED)
    else:
        print("The real programs are not there: their runs are skipped")

    # The real disk images, and each file of theirs.
    if options.atr and os.path.isdir(options.atr):
        atr = os.path.abspath(options.atr)
        files = os.path.join(atr, "files")
        with open(os.path.join(atr, "manifest.tsv"), newline="") as f:
            rows = list(csv.DictReader(f, delimiter="\t"))
        for image in sorted(os.listdir(files)):
            add([image], files)
            add(["-salvage", image], files)
        for row in rows:
            inner = "%s:%s" % (row["image"], row["inner_path"].replace(">", "/"))
            add([inner], files)
            if row.get("is_basic") == "yes":
                add(["-auto", inner], files, True)
    else:
        print("The real disk images are not there: their runs are skipped")

    failures = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for problems in pool.map(lambda c: check(c, validator), cases):
            failures.extend(problems)
    for failure in failures[:50]:
        print(failure)
    print("%d runs, %d problems" % (len(cases), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
