#!/usr/bin/env python3
"""Edit-to-screen time of live authoring: how long from saving a scene line to that line being on
screen at the same view, in a game started with `--watch`.

The game runs headless on a copy of content/, pinned with its content tools to one core, and is
driven at a window's pace (one frame per 1/60 s), so that the worker that checks and compiles
shares the core with the frame loop as it would for an author. The script edits one line of the
view the game shows, alternating two texts, and times each save until the state line reports the
reload with the game back at that view. It prints every edit, the median, and the game's own log
lines for each reload (the time from the first change it saw, the check and the compile).

    python3 bench/edit_to_screen.py [--game build/perf/src/app/kinquest] [--edits 7]

A benchmark: it prints figures and never fails on a timing (docs/performance.md has them).
"""

import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
SCENE = "HandlingEmotions/Checkout@Middle:2"
SCENE_FILE = Path("scenes/HandlingEmotions/checkout.scene")
FRAME = 1.0 / 60.0


class Game:
    def __init__(self, executable, content, data, log):
        self.process = subprocess.Popen(
            [str(executable), "--headless", "--data-dir", str(data), "--scene", SCENE,
             "--watch", str(content), "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=log, text=True,
            env=dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy"))
        self.next_frame = time.monotonic()

    def ask(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        return json.loads(self.process.stdout.readline())

    def frame(self):
        """One frame at a window's pace, then the state."""
        self.next_frame += FRAME
        pause = self.next_frame - time.monotonic()
        if pause > 0:
            time.sleep(pause)
        else:
            self.next_frame = time.monotonic()
        self.process.stdin.write("frames 1\n")
        return self.ask("state")

    def until(self, done, seconds=30.0):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            state = self.frame()
            if done(state):
                return state
        raise SystemExit("the game did not get there in time")

    def quit(self):
        self.process.stdin.write("quit\n")
        self.process.stdin.flush()
        self.process.wait(timeout=30)


def at_view(state):
    return state["level"] == "HandlingEmotions/Checkout" and state["phase"] == "answer:1" \
        and state["view"] == 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    default = ROOT / "build/perf/src/app/kinquest"
    if not default.exists():
        default = ROOT / "build/normal/src/app/kinquest"
    parser.add_argument("--game", type=Path, default=default)
    parser.add_argument("--edits", type=int, default=7)
    args = parser.parse_args()
    if hasattr(os, "sched_setaffinity"):
        os.sched_setaffinity(0, {sorted(os.sched_getaffinity(0))[0]})  # the game inherits it
    with tempfile.TemporaryDirectory(prefix="kq-edit-bench-") as folder:
        folder = Path(folder)
        content = folder / "content"
        shutil.copytree(ROOT / "content", content)
        scene = content / SCENE_FILE
        source = scene.read_text(encoding="utf-8")
        with open(folder / "log.txt", "w") as log:
            game = Game(args.game, content, folder / "data", log)
            state = game.until(lambda s: at_view(s) and s["viewCompleted"])
            texts = game.ask("texts")["texts"]
            old = next(t for t in texts if f"en: {t}\n" in source)
            versions = [source.replace(f"en: {old}\n", f"en: {line}\n") for line in
                        ("A line edited while the game runs.", "The same line, edited again.")]
            timings = []
            for edit in range(args.edits):
                reloads = state["contentReloads"]
                saved = time.monotonic()
                scene.write_text(versions[edit % 2], encoding="utf-8")
                state = game.until(lambda s: s["contentReloads"] > reloads and at_view(s))
                timings.append((time.monotonic() - saved) * 1000.0)
            game.quit()
        reloads = [line.strip() for line in open(folder / "log.txt", encoding="utf-8", errors="replace")
                   if line.startswith("content: reloaded ")]
    print(f"edit to screen, {args.game}, one core, frames at 60 Hz:")
    for number, ms in enumerate(timings, start=1):
        print(f"  edit {number}: {ms:.0f} ms")
    print(f"edit to screen ms: median {statistics.median(timings):.0f}, "
          f"min {min(timings):.0f}, max {max(timings):.0f} ({len(timings)} edits)")
    for line in reloads:
        print(f"  game: {line}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
