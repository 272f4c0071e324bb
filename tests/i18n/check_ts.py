#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks a translation file: every entry finished, none obsolete, and each translation keeps the
source's place markers (%1, %n, %L1), so that no .arg() loses a value.
With --sources, lupdate is also run over them into a copy: a text of the code that the file lacks,
or an entry whose text left the code, fails too.

check_ts.py TS [--lupdate LUPDATE --sources DIR...]"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

MARKER = re.compile(r"%L?\d+|%n")


def faults_of(path):
    faults = []
    root = ET.parse(path).getroot()
    for context in root.iter("context"):
        name = context.findtext("name") or ""
        for message in context.iter("message"):
            # A line break inside a text is a <byte> element: the text is all the pieces around it.
            source_element = message.find("source")
            source = "".join(source_element.itertext()) if source_element is not None else ""
            translation = message.find("translation")
            where = "%s: %r" % (name, source[:60])
            kind = translation.get("type") if translation is not None else "missing"
            if kind in ("unfinished", "obsolete", "vanished", "missing"):
                faults.append("%s entry %s" % (kind, where))
                continue
            forms = translation.findall("numerusform")
            texts = ["".join(f.itertext()) for f in forms] if forms else [
                "".join(translation.itertext())]
            for text in texts:
                if not text.strip():
                    faults.append("empty translation %s" % where)
                elif sorted(set(MARKER.findall(text))) != sorted(set(MARKER.findall(source))):
                    faults.append("place markers differ %s -> %r" % (where, text[:60]))
    return faults


def main():
    args = sys.argv[1:]
    ts = args[0]
    faults = faults_of(ts)
    if "--sources" in args:
        lupdate = args[args.index("--lupdate") + 1]
        dirs = args[args.index("--sources") + 1:]
        sources = []
        for d in dirs:
            for folder, _, names in os.walk(d):
                sources += [os.path.join(folder, n) for n in sorted(names)
                            if n.endswith((".cpp", ".h"))]
        with tempfile.TemporaryDirectory() as tmp:
            copy = os.path.join(tmp, os.path.basename(ts))
            shutil.copy(ts, copy)
            listing = os.path.join(tmp, "sources.lst")
            with open(listing, "w") as f:
                f.write("\n".join(sources))
            includes = []
            for d in dirs:
                includes += ["-I", d]
            subprocess.run([lupdate, "-silent", "-locations", "none"] + includes +
                           ["@" + listing, "-ts", copy], check=True, timeout=120)
            faults += ["code and file differ: " + f for f in faults_of(copy)
                       if f.startswith(("unfinished", "obsolete", "vanished"))]
    for fault in faults:
        print(fault)
    print("%d fault(s) in %s" % (len(faults), ts))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
