#!/usr/bin/env python3
"""Shoots the game's screens at every render size and in several languages, headless, and lists
every text the game reports as cut (the state's `cutTexts`).

    tests/playthrough/gallery.py --exe build/normal/src/app/kinquest --out build/gallery \
        [--sizes 1280x720,1080x1920] [--langs en,pl,es] [--jobs 4]

For each size and language: the main menu, a category menu, every view of one scene played to its
correct ending, the feedback and rating questions after it, the card window, the settings panel
and its "Your data" page. The shots land as OUT/<width>x<height>/<language>/<nn>-<screen>.png and
OUT/report.json lists, per shot, the texts cut off. Exits 1 when any text is cut or a play fails.
scripts/gallery builds the game and runs this. Standard library only.
"""

import argparse
import concurrent.futures
import json
import os
import sqlite3
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

from kq_play import KinQuest, PlayError, SceneSource  # noqa: E402

SIZES = ["1280x720", "1366x768", "1920x1080", "2560x1440", "3840x2160", "1920x1200", "1600x1200",
         "2560x1080", "1080x1920", "720x1280"]
SCENE = "Checkout"


class Gallery:
    def __init__(self, game, folder):
        self.game = game
        self.folder = folder
        self.count = 0
        self.cut = {}  # shot name -> texts cut off

    def shoot(self, name):
        self.count += 1
        file = "%02d-%s.png" % (self.count, name)
        state = self.game.shot(os.path.join(self.folder, file))
        if state["cutTexts"]:
            self.cut[file] = state["cutTexts"]
        return state


def play(exe, size, language, out):
    folder = os.path.join(out, size, language)
    os.makedirs(folder, exist_ok=True)
    scene = next(s for s in SceneSource.all(ROOT) if s.name == SCENE)
    with tempfile.TemporaryDirectory(prefix="kq-gallery-") as data:
        # Two successes counted: the scene's success asks the feedback questions.
        with sqlite3.connect(os.path.join(data, "prefs.sqlite3")) as db:
            db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value)")
            db.execute("INSERT INTO prefs VALUES('Feedback_completed_count', 2)")
        game = KinQuest(exe, data, language, extra=["--screen", size])
        gallery = Gallery(game, folder)
        failure = None
        try:
            game.boot()
            gallery.shoot("main-menu")
            game.open_category(scene.category)
            game.send("wait 1")
            gallery.shoot("menu-" + scene.category)
            game.start_scene(scene)
            # play_level shoots and checks each view itself; its cut texts come back as problems.
            _, views, problems = game.play_level(scene, scene.correct,
                                                 shots=os.path.join(folder, "scene"), problems=[])
            gallery.count += len(views)
            if problems:
                gallery.cut["scene"] = problems
            game.send("wait 0.5")
            if game.state()["feedbackView"] == 0:
                gallery.shoot("feedback-do-you-like")
                game.send("tap Canvas/Feedback/DoYouLike/Panel/Yes")
                game.settle("the rating question", lambda s: s["feedbackView"] == 1)
                game.send("wait 0.5")
                gallery.shoot("feedback-rate-us")
                game.send("tap Canvas/Feedback/RateUs/Panel/Skip")
            game.settle("the menus", lambda s: s["menusVisible"] and s["feedbackView"] == -1)
            game.send("wait 0.5")
            if game.state()["menu"] != "MainMenu":
                game.send("key back")
                game.settle("the main menu", lambda s: s["menu"] == "MainMenu")
            game.send("wait 1.5")
            game.send("tap card:" + scene.category)
            game.settle("the card window", lambda s: s["cardOpen"])
            game.send("wait 1")
            gallery.shoot("card")
            game.send("key back")
            game.settle("the main menu", lambda s: not s["cardOpen"])
            game.send("wait 0.5")
            game.send("tap Canvas/Menus/MainMenu/Footer/Settings")
            game.settle("the settings panel", lambda s: s["settingsOpen"])
            game.send("wait 1")
            gallery.shoot("settings")
            game.send("tap Canvas/Settings/Panel/YourData")
            game.send("wait 0.5")
            gallery.shoot("your-data")
        except PlayError as error:
            failure = str(error)
        finally:
            game.close()
    return size, language, gallery.count, gallery.cut, failure


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--exe", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--sizes", default=",".join(SIZES))
    parser.add_argument("--langs", default="en,pl,es")
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    out = os.path.abspath(args.out)
    runs = [(size, lang) for size in args.sizes.split(",") for lang in args.langs.split(",")]
    report = {}
    shots = 0
    bad = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        jobs = [pool.submit(play, args.exe, s, l, out) for s, l in runs]
        for job in concurrent.futures.as_completed(jobs):
            size, language, count, cut, failure = job.result()
            shots += count
            entry = report.setdefault(size + "/" + language, {"cut": {}, "failures": []})
            entry["cut"].update(cut)
            if failure:
                entry["failures"].append(failure)
            cut_count = sum(len(v) for v in cut.values())
            bad += cut_count + (1 if failure else 0)
            print("%s %s: %d shots, %d cut texts%s" % (size, language, count, cut_count,
                                                         ", FAILED: " + failure.splitlines()[0]
                                                         if failure else ""), flush=True)
    with open(os.path.join(out, "report.json"), "w", encoding="utf-8") as file:
        json.dump(dict(sorted(report.items())), file, ensure_ascii=False, indent=1)
    print("gallery: %d shots under %s, %d problems (report.json)" % (shots, out, bad))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
