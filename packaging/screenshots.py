#!/usr/bin/env python3
"""Takes the game's three pictures for the README and the software centre's page, headless:
the main menu, a scene at its question, and the card window of a category with a won scene.

    packaging/screenshots.py --exe build/normal/src/app/kinquest --out docs/screenshots

Writes main-menu.png, scene.png and card.png (1920x1080, the names the metainfo lists) on a fresh
data folder, in English. scripts/screenshots builds the game and runs this. Standard library only.
"""

import argparse
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "playthrough"))

from kq_play import KinQuest, SceneSource  # noqa: E402

SCENE = "Checkout"


def to_the_question(game):
    """Plays the intro of the running level up to its question, the answers shown."""
    while True:
        state = game.wait_until("the view", lambda s: s["viewCompleted"])
        if state["phase"] == "intro" and state["phaseCompleted"]:
            break
        before = state["view"]
        game.send("tap next")
        game.wait_until("the next view", lambda s: s["view"] != before or s["phaseCompleted"],
                        seconds=10)
    game.send("wait 2")  # the answer buttons fly in


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--exe", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    scene = next(s for s in SceneSource.all(ROOT) if s.name == SCENE)
    with tempfile.TemporaryDirectory(prefix="kq-screenshots-") as data:
        game = KinQuest(args.exe, data, "en")
        try:
            game.boot()
            game.shot(os.path.join(out, "main-menu.png"))
            game.open_category(scene.category)
            game.start_scene(scene)
            to_the_question(game)
            game.shot(os.path.join(out, "scene.png"))
            game.play_level(scene, scene.correct)
            game.send("key back")
            game.settle("the main menu", lambda s: s["menu"] == "MainMenu")
            game.send("wait 1.5")
            game.send("tap card:" + scene.category)
            game.settle("the card window", lambda s: s["cardOpen"])
            game.send("wait 1")
            game.shot(os.path.join(out, "card.png"))
        finally:
            status = game.close()
    if status != 0:
        print("screenshots: the game ended with status %s: %s" % (status, game.errors[-5:]),
              file=sys.stderr)
        return 1
    print("screenshots: main-menu.png, scene.png, card.png in " + out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
