#!/usr/bin/env python3
"""Fails when a text of the sources has no translation in a .ts file.

lupdate reads the sources into a copy of each .ts file (the committed file
is left alone); every text it finds must then carry a finished translation
with the same %1 .. %9 as its source (a file type line its name as one word
and then the source's patterns), and every help page must have its page
in the language's folder of the help.
"""
import argparse
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

# Arguments: %1 .. %9, and the printf conversions of the older messages.
PLACEHOLDER = re.compile(r"%([1-9]|[-+ #0]*\d*(?:\.\d+)?[sdifgcu])")


def check_ts(lupdate, options, sources, ts, work):
    copy = work / ("current_" + ts.name)
    shutil.copyfile(ts, copy)
    run = subprocess.run([lupdate, *options, "-no-obsolete", "-silent", str(sources), "-ts",
                          str(copy)], capture_output=True, text=True)
    if run.returncode != 0:
        return [f"lupdate failed: {run.stderr.strip()}"]
    faults = []
    for context in ET.parse(copy).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "unfinished"
            text = (translation.text or "") if translation is not None else ""
            if kind in ("vanished", "obsolete"):
                continue
            if kind == "unfinished" or not text.strip():
                faults.append(f"{ts.name}: [{name}] not translated: {source!r}")
            elif sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(text)):
                faults.append(f"{ts.name}: [{name}] %-arguments differ: {source!r} -> {text!r}")
            elif name == "FileType" and text.split()[1:] != source.split()[1:]:
                # The program reads the patterns back from the line it shows.
                faults.append(f"{ts.name}: [{name}] one name, then the patterns: {source!r} -> {text!r}")
    return faults


def check_help(help_dir, language):
    faults = []
    for page in sorted(help_dir.glob("*.html")):
        if not (help_dir / language / page.name).is_file():
            faults.append(f"help page {page.name} has no {language}/{page.name}")
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--sources", required=True, type=Path)
    parser.add_argument("--help-pages", dest="help_dir", type=Path)
    parser.add_argument("--work", required=True, type=Path)
    parser.add_argument("--options", default="")
    parser.add_argument("ts", nargs="+", type=Path)
    args = parser.parse_args()
    options = args.options.split(";") if args.options else []
    args.work.mkdir(parents=True, exist_ok=True)
    faults = []
    for ts in args.ts:
        faults += check_ts(args.lupdate, options, args.sources, ts, args.work)
        language = ts.stem.split("_", 1)[1]
        if args.help_dir:
            faults += check_help(args.help_dir, language)
    for fault in faults:
        print(fault)
    print(f"{len(faults)} missing translations" if faults else "every text is translated")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
