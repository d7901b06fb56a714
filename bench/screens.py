#!/usr/bin/env python3
"""What each screen of the game costs a frame, as a frame rate and as a multiple of an empty frame.

    make build
    xvfb-run -a -s "-screen 0 1280x720x24" bench/screens.py [--build build] [--game PATH] [--runs 3]

Every screen runs `--runs` times with two llvmpipe threads and with all of them; the empty frame (clear
and swap) is measured the same way before each set. A screen's rates are those its frames' own work
allows (`workFps`, `workFps1Low` of `--stats`), from each frame's start to its present, so a screen's
frame cap does not hide its cost; its multiple is the median `workMs` over the empty frame's. Each screen
is shown for some 250 frames after it opens (level complete and game complete some 450, the first 150
of them while the stars land), so a panel's pop counts in its 1 % low but hardly in its mean.
Prints a markdown table on stdout and its progress on stderr.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

# name, the --stats screen to read, the game's arguments, the script's lines, frames, the help seen
BOARD = "MainGame"
SCREENS = [
    ("Level select", "LevelSelect", [], [], 300, True),
    ("Options", "LevelSelect/Options", [], ["3 click OptionsButton"], 300, True),
    ("Scores", "LevelSelect/Scores", [], ["3 click ScoresButton"], 300, True),
    ("Help from options", "LevelSelect/OptionsHelp", [], ["3 click OptionsButton", "8 click ShowHelpButton"],
     300, True),
    ("Help on the first run (level 2)", "MainGameWinter/HelpPanel", ["--level", "2"], [], 300, False),
    ("Pause (level 1)", "MainGameDessert/PausePanel", ["--level", "1"], ["100 click PauseButton"], 350, True),
    ("Game over (level 8)", "MainGameWinter/GameOverPanel", ["--level", "8"],
     ["0 dt 0.25", "250 dt 0.016667"], 500, True),
    ("Advertisement (level 8)", "MainGameWinter/AdCover", ["--level", "8"],
     ["0 dt 0.25", "250 dt 0.016667", "300 click RewardedVideoButton"], 550, True),
    ("Level complete (small room)", "MainGameDessert/LevelCompletePanel",
     ["--level", "1", "--level-file", "docs/screens/small-room.json"], ["90 cmd Up"], 700, True),
    ("Game complete (small room)", "MainGame/GameCompletePanel",
     ["--level", "90", "--level-file", "docs/screens/small-room.json"], ["90 cmd Up"], 700, True),
] + [(f"Level {n}", None, ["--level", str(n)], [], 300, True) for n in (1, 21, 22, 23, 87, 90)]

THREADS = [("2", "2"), ("all", None)]


def run_json(command, threads, cwd):
    env = dict(os.environ)
    env.pop("LP_NUM_THREADS", None)
    if threads:
        env["LP_NUM_THREADS"] = threads
    done = subprocess.run(command, env=env, cwd=cwd, capture_output=True, text=True, check=False)
    lines = [line for line in done.stdout.splitlines() if line.startswith("{")]
    if done.returncode != 0 or not lines:
        sys.exit(f"screens.py: {' '.join(command)} failed ({done.returncode}): {done.stderr[-400:]}")
    return json.loads(lines[-1])


def board_screen(stats):
    """A board's own figures: its scene without a panel over it."""
    for name, figures in stats["scenes"].items():
        if name.startswith(BOARD) and "/" not in name:
            return figures
    sys.exit(f"screens.py: no board in {stats['scenes']}")


def screen_work(game, screen, threads, root, work):
    name, key, args, lines, frames, seen = screen
    with tempfile.TemporaryDirectory() as data:
        script = os.path.join(data, "script.txt")
        with open(script, "w", encoding="utf-8") as out:
            out.write("".join(line + "\n" for line in lines))
        prefs = os.path.join(data, "prefs.json")
        with open(prefs, "w", encoding="utf-8") as out:
            json.dump({"ShowHelp": 1 if seen else 0}, out)
        stats = run_json([game, "--stats", "--no-vsync", "--no-sound", "--seed", "1", "--frames", str(frames),
                          "--prefs", prefs, "--data-dir", data, "--script", script] + args, threads, root)
    figures = board_screen(stats) if key is None else stats["scenes"].get(key)
    if not figures:
        sys.exit(f"screens.py: {name}: no {key} in {list(stats['scenes'])}")
    if stats.get("unfocusedFrames"):
        print(f"  {name}: {stats['unfocusedFrames']} frames without the focus left out", file=sys.stderr)
    work.append(figures)


def cells(runs, empty):
    """The mean rate (the runs' range), the lowest run's 1 % low, and the median work in empty frames."""
    rates = [run["workFps"] for run in runs]
    low, high = min(rates), max(rates)
    spread = f"{low:.0f}" if round(low) == round(high) else f"{low:.0f} – {high:.0f}"
    multiple = statistics.median(run["workMs"] for run in runs) / empty
    return f"{spread} | {min(run['workFps1Low'] for run in runs):.0f} | {multiple:.1f}×"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--game", help="the game to measure, if not the build's (an older one, say)")
    parser.add_argument("--runs", type=int, default=3)
    options = parser.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    build = os.path.join(root, options.build)
    game = os.path.abspath(options.game) if options.game else os.path.join(build, "velna-torvik")
    empty_frame = os.path.join(build, "bench", "velna_empty_frame")
    for program in (game, empty_frame):
        if not os.access(program, os.X_OK):
            sys.exit(f"screens.py: no {program}; `make build` makes it")
    if not os.environ.get("DISPLAY"):
        sys.exit('screens.py: no display; run it under xvfb-run -a -s "-screen 0 1280x720x24"')
    empties = {}
    works = {}
    for label, threads in THREADS:
        empty = [run_json([empty_frame, "--frames", "600"], threads, root)["workMs"]
                 for _ in range(options.runs)]
        empties[label] = statistics.median(empty)
        print(f"{label} threads: empty frame {empty} ms", file=sys.stderr)
        for screen in SCREENS:
            work = works.setdefault((screen[0], label), [])
            for _ in range(options.runs):
                screen_work(game, screen, threads, root, work)
            print(f"  {screen[0]}: {[run['workMs'] for run in work]} ms", file=sys.stderr)
    load = os.getloadavg()
    print(f"Frames a second the frames' work allows, mean (the range of {options.runs} runs) and 1 % low (the "
          f"lowest run), and the median frame as a multiple of the empty frame ({empties['2']:.2f} ms with 2 "
          f"threads, {empties['all']:.2f} ms with all); load average at the end {load[0]:.1f}, {load[1]:.1f}, "
          f"{load[2]:.1f}.\n")
    print("| screen | 2 threads: fps | 1 % low | × empty | all threads: fps | 1 % low | × empty |")
    print("|---|---|---|---|---|---|---|")
    for screen in SCREENS:
        print(f"| {screen[0]} | {cells(works[(screen[0], '2')], empties['2'])} | "
              f"{cells(works[(screen[0], 'all')], empties['all'])} |")

if __name__ == "__main__":
    main()
