#!/usr/bin/env python3
"""The English table covers every text the program shows, and keeps what code relies on.

Runs lupdate over the sources into a scratch copy of the table, so a text added in the code
and not yet in the committed table counts as untranslated. Fails on:
  - a source text with no finished English translation (or one only the scratch copy has);
  - a translation whose placeholders (%1 ... %9) differ from its source's;
  - a translation that lost the source's keyboard accelerator (&) or its line breaks;
  - a text of the Qt-free code marked in a context other than "Tabulon", where the shared
    lookup (engine/texts.h) would never find it.
Usage: translation_table_test.py LUPDATE SOURCE_DIR
"""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

lupdate, source_dir = sys.argv[1], pathlib.Path(sys.argv[2])
table = source_dir / "translations" / "tabulon_en.ts"
core_folders = ["engine", "workspace", "cli"]
code = sorted(p for folder in core_folders + ["app", "entry"]
              for p in (source_dir / folder).rglob("*") if p.suffix in (".cpp", ".h"))

failures = []

# Every marked text of the Qt-free code sits in the one shared context.
for path in code:
    if path.relative_to(source_dir).parts[0] not in core_folders:
        continue
    for context in re.findall(r'TR_TEXT\(\s*"([^"]*)"', path.read_text(encoding="utf-8")):
        if context != "Tabulon":
            failures.append(f'{path.relative_to(source_dir)}: TR_TEXT context "{context}"')

with tempfile.TemporaryDirectory() as scratch:
    current = pathlib.Path(scratch) / "tabulon_en.ts"
    shutil.copy(table, current)
    subprocess.run([lupdate, "-silent", "-tr-function-alias", "QT_TRANSLATE_NOOP+=TR_TEXT",
                    "-locations", "none", "-no-obsolete", *map(str, code), "-ts", str(current)],
                   check=True)
    root = ElementTree.parse(current).getroot()

def placeholders(text):
    return sorted(re.findall(r"%[1-9]", text))

count = 0
for context in root.iter("context"):
    name = context.findtext("name")
    for message in context.iter("message"):
        count += 1
        source = message.findtext("source") or ""
        translation = message.find("translation")
        where = f"[{name}] {source[:60]!r}"
        text = translation.text or ""
        if translation.get("type") in ("unfinished", "vanished", "obsolete") or not text:
            failures.append(f"{where}: no English translation")
            continue
        if placeholders(text) != placeholders(source):
            failures.append(f"{where}: placeholders {placeholders(source)} became "
                            f"{placeholders(text)} in {text[:60]!r}")
        if re.search(r"&[^& ]", source) and not re.search(r"&[^& ]", text):
            failures.append(f"{where}: the accelerator & is lost in {text!r}")
        if source.count("\n") and not text.count("\n"):
            failures.append(f"{where}: the line breaks are lost in {text[:60]!r}")

if count < 100:
    failures.append(f"only {count} texts found: lupdate did not read the sources")
for failure in failures:
    print("FAIL:", failure)
print(f"{count} texts checked")
sys.exit(1 if failures else 0)
