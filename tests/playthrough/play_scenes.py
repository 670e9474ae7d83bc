#!/usr/bin/env python3
"""Plays scenes of Kin Quest headless to their correct and to one wrong ending, in each language,
with a screenshot of every view, and checks on every view that no translation key and no text of
another language shows, and after each ending that the saved progress holds what it should.

    play_scenes.py --exe build/x/src/app/kinquest --out shots/ [--lang en,pl,es,de,fr,uk]
                   [--scene Checkout,...] [--endings correct,wrong] [--no-shots]

Exit status 0 when every play ended as it should with no problem found; the problems are listed.
"""

import argparse
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kq_play import (CATEGORIES, LANGUAGE_NUMBERS, LANGUAGES, KinQuest, PlayError,  # noqa: E402
                     SceneSource, TextTable)

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def level_record(progress, scene):
    """The saved entry of `scene` in the "KQData" record, or None: categories by their type,
    levels by their position in the category's list (the scene button's number less one)."""
    if not progress:
        return None
    for category in progress.get("Categories", []):
        if category.get("Type") == CATEGORIES.index(scene.category):
            for level in category.get("Levels", []):
                if level.get("Id") == scene.order - 1:
                    return level
    return None


def play_language(exe, out, language, scenes, endings, shots, table):
    """One game per language plays every scene and ending in turn; returns the problems."""
    problems = []
    data = os.path.join(out, "data-" + language)
    shutil.rmtree(data, ignore_errors=True)
    game = KinQuest(exe, data, language)
    try:
        game.boot()
        if game.state()["language"] != LANGUAGE_NUMBERS[language]:
            problems.append("%s: the game shows language %s" % (language, game.last["language"]))
        menus_shot = set()
        check_menu(game, table, problems, shots and os.path.join(out, language, "main-menu.png"))
        for scene in scenes:
            won = False  # a wrong ending after a success keeps the success
            for ending in endings:
                answer = scene.correct if ending == "correct" else scene.wrong()
                folder = os.path.join(out, language, "%s-%s" % (scene.name, ending)) if shots \
                    else None
                game.open_category(scene.category)
                if scene.category not in menus_shot:
                    menus_shot.add(scene.category)
                    check_menu(game, table, problems, shots and os.path.join(
                        out, language, "menu-%s.png" % scene.category))
                game.start_scene(scene)
                state, views, found = game.play_level(scene, answer, table, folder)
                problems += ["%s: %s" % (language, p) for p in found]
                expected = {"intro": scene.phases[scene.intro],
                            "answer:%d" % ["Left", "Middle", "Right"].index(answer):
                                scene.phases[answer]}
                for phase, count in expected.items():
                    shown = sorted(v for p, v in views if p == phase)
                    if shown != list(range(count)):
                        problems.append("%s: %s %s: views %s of %s shown, want 0..%d" % (
                            language, scene.name, ending, shown, phase, count - 1))
                state = answer_feedback(game, state)
                if state["menu"] != "CategoryMenu:" + scene.category or not state["menusVisible"]:
                    problems.append("%s: %s %s: after the level the menus show %s" % (
                        language, scene.name, ending, state["menu"]))
                record = level_record(game.saved_progress(), scene)
                success = bool(record and record.get("Success"))
                won = won or ending == "correct"
                if success != won:
                    problems.append("%s: %s %s: saved success %s, want %s (record %s)" % (
                        language, scene.name, ending, success, won, record))
                game.send("key back")
                game.settle("the main menu", lambda s: s["menu"] == "MainMenu")
                game.send("wait 1")
    except PlayError as error:
        problems.append("%s: the play stopped: %s" % (language, error))
    finally:
        status = game.close()
        if status not in (0, None):
            problems.append("%s: the game exited with status %s" % (language, status))
    return problems


def check_menu(game, table, problems, shot):
    """The texts of the menu on screen, and its shot when `shot` names a file."""
    texts = game.texts()
    where = "%s: %s" % (game.language, game.last["menu"])
    problems += ["%s: %s" % (where, p) for p in table.problems(texts, game.language)]
    problems += ["%s: text cut off: %s" % (where, t) for t in game.last["cutTexts"] or []]
    if shot:
        game.shot(shot)


FEEDBACK_SKIP = ["Canvas/Feedback/DoYouLike/Panel/Skip", "Canvas/Feedback/RateUs/Panel/Skip",
                 "Canvas/Feedback/GiveUsFeedback/Panel/Skip"]


def answer_feedback(game, state):
    """The feedback question after a success: answered "not now" so that the play goes on."""
    if state["feedbackView"] in (0, 1, 2):
        game.send("wait 0.5")
        game.send("tap " + FEEDBACK_SKIP[state["feedbackView"]])
        state = game.settle("the menus after the feedback question",
                            lambda s: s["menusVisible"] and s["feedbackView"] == -1)
    return state


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--lang", default=",".join(LANGUAGES))
    parser.add_argument("--scene", default="")
    parser.add_argument("--endings", default="correct,wrong")
    parser.add_argument("--no-shots", action="store_true")
    args = parser.parse_args()

    scenes = SceneSource.all(ROOT)
    if args.scene:
        wanted = args.scene.split(",")
        scenes = [s for s in scenes if s.name in wanted]
    table = TextTable(os.path.join(ROOT, "assets", "offlineData.json"))
    os.makedirs(args.out, exist_ok=True)
    problems = []
    started = time.monotonic()
    for language in args.lang.split(","):
        problems += play_language(args.exe, args.out, language, scenes,
                                  args.endings.split(","), not args.no_shots, table)
    print("played %d scenes x %s in %s (%.0f s)" % (len(scenes), args.endings, args.lang,
                                                   time.monotonic() - started))
    for problem in problems:
        print("PROBLEM " + problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
