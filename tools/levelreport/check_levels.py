#!/usr/bin/env python3
"""Runs `velna-torvik check-level` on every shipped level and compares its games with docs/levels.md.

    tools/levelreport/check_levels.py [--game build/velna-torvik] [--jobs N]

Each level's row of the report (won, the five seeds, the means) must be what check-level gives for that
level's file, so the editor's verdict and the levels report are the same games. Exits 1 naming every
level that differs, 0 when all 90 agree.
"""

import argparse
import json
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LEVELS = 90


def fixed(value):
    return "-" if value is None else f"{value:.1f}"


def row_of(level, report):
    """The report's first six columns, as check-level's JSON gives them."""
    summary = report["summary"]
    seeds = " / ".join(f"{game['time']:.1f} s" if game["won"] else "lost" for game in report["games"])
    return (f"| {level} | {summary['won']}/{summary['of']} | {seeds} | {fixed(summary['meanTimeToWin'])} | "
            f"{fixed(summary['meanLivesUsed'])} | {fixed(summary['meanStars'])} |")


def same(report_row, check_row):
    """Level, wins and seeds alike; the means within a rounding step: the report rounds the exact means
    once, check-level rounds the times first and prints its means rounded half up."""
    want = [cell.strip() for cell in report_row.split("|")[1:7]]
    got = [cell.strip() for cell in check_row.split("|")[1:7]]
    if len(want) < 6 or want[:3] != got[:3]:
        return False
    for a, b in zip(want[3:], got[3:]):
        if (a == "-") != (b == "-") or (a != "-" and abs(float(a) - float(b)) > 0.1 + 1e-9):
            return False
    return True


def report_rows(path):
    rows = {}
    with open(path, encoding="utf-8") as text:
        for line in text:
            found = re.match(r"\| (\d+) \| \d+/\d+ \|", line)
            if found:
                rows[int(found.group(1))] = line.rstrip("\n")
    return rows


def check(game, level):
    level_file = os.path.join(ROOT, "assets", "Levels", f"{level}.json")
    done = subprocess.run([game, "check-level", level_file, "--level", str(level)], capture_output=True,
                          text=True, check=False)
    if done.returncode != 0:
        return level, None, f"exit {done.returncode}: {done.stderr.strip()[-300:]}"
    return level, row_of(level, json.loads(done.stdout)), ""


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "velna-torvik"))
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    options = parser.parse_args()
    expected = report_rows(os.path.join(ROOT, "docs", "levels.md"))
    with ThreadPoolExecutor(max_workers=options.jobs) as pool:
        results = list(pool.map(lambda level: check(options.game, level), range(1, LEVELS + 1)))
    faults = []
    for level, row, error in results:
        want = expected.get(level, "")
        if error:
            faults.append(f"level {level}: check-level failed, {error}")
        elif not same(want, row):
            faults.append(f"level {level}:\n  report      {want}\n  check-level {row}")
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        sys.exit(1)
    print(f"check-level agrees with docs/levels.md on all {LEVELS} levels")


if __name__ == "__main__":
    main()
