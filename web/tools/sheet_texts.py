#!/usr/bin/env python3
"""Writes the lines of the game's sheets that the page shows too, as a script for the page.

Usage: sheet_texts.py OUT.js SHEET.csv... -- KEY...
"""
import csv
import json
import sys


def main(argv):
    if "--" not in argv or len(argv) < 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    split = argv.index("--")
    out, sheets, keys = argv[1], argv[2:split], set(argv[split + 1:])
    texts = {}
    for sheet in sheets:
        with open(sheet, encoding="utf-8", newline="") as rows:
            for row in csv.DictReader(rows):
                if row["key"] in keys:
                    texts[row["key"]] = {column: text for column, text in row.items() if column != "key"}
    missing = keys - texts.keys()
    if missing:
        print(f"sheet_texts: no line {', '.join(sorted(missing))} in the sheets", file=sys.stderr)
        return 1
    with open(out, "w", encoding="utf-8") as script:
        script.write("// Written by web/tools/sheet_texts.py from the game's sheets.\n")
        script.write(f"window.velnaSheetTexts = {json.dumps(texts, ensure_ascii=False, sort_keys=True)};\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
