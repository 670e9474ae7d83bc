"""Scripted roads through the headless game for the accessibility options: the largest text in
Polish on two screens with nothing cut, reduced motion (a view change within two frames and a
still screen that does not change), and a scene quit in the middle and resumed at the same view
and word.

KQ_EXECUTABLE names the game; KQ_OUTPUT the folder for the data folders and the screenshots.
"""

import filecmp
import json
import os
import sqlite3
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kq_play import KinQuest  # noqa: E402
from test_roads import EXECUTABLE, SCENES, TABLE, Road, png_size  # noqa: E402


def to_view(game, view):
    """Taps next through the intro until `view` of it has shown everything."""
    while True:
        state = game.wait_until("a finished view", lambda s: s["viewCompleted"])
        if state["view"] >= view:
            return state
        before = state["view"]
        game.send("tap next")
        game.wait_until("the next view", lambda s: s["view"] != before, seconds=10)


class LargeTextRoad(Road):
    def test_polish_at_double_size_cuts_nothing_on_either_screen(self):
        scene = SCENES["Checkout"]
        for width, height in ((1280, 720), (1920, 1080)):
            with self.subTest(screen=width):
                game = self.start("pl", prefs={"TextScale": "200"})
                game.close()
                game = KinQuest(EXECUTABLE, game.data_dir, "pl",
                                extra=["--screen", "%dx%d" % (width, height)])
                self.addCleanup(self.ends_cleanly, game)
                state = game.boot()
                self.assertEqual(state["accessibility"]["textScale"], 200)
                seen = []

                def look(name):
                    state = game.send("wait 0.5")
                    path = os.path.join(self.folder, "%d-%s.png" % (width, name))
                    game.shot(path)
                    self.assertEqual(png_size(path), (width, height))
                    self.assertEqual(state["cutTexts"], [], name)
                    seen.append(name)

                look("main-menu")
                game.send("tap Canvas/Menus/MainMenu/Footer/Settings")
                look("settings")
                game.send("tap Canvas/Settings/Panel/Accessibility")
                for tab in range(3):
                    game.send("tap bound:UIAccessibilityPage.ShowTab(%d)" % tab)
                    look("accessibility-%d" % tab)
                game.send("key back")
                game.send("key back")
                game.send("wait 1")
                game.open_category(scene.category)
                look("category")
                # Every view of a scene, its answers, end panel and "Why?" page among them.
                game.start_scene(scene)
                shots = os.path.join(self.folder, "%d-scene" % width)
                os.makedirs(shots, exist_ok=True)
                _, views, problems = game.play_level(scene, scene.correct, TABLE, shots)
                self.assertEqual(problems, [])
                self.assertGreater(len(views), scene.phases[scene.intro])
                game.settle("the menus", lambda s: s["menusVisible"])
                game.send("key back")
                game.settle("the main menu", lambda s: s["menu"] == "MainMenu")
                game.send("tap Canvas/Menus/MainMenu/Strip/Scroll/Tiles/HandlingEmotions/Card")
                game.settle("the card window", lambda s: s["cardOpen"])
                look("card")
                self.assertEqual(len(seen), 7)


class ReducedMotionRoad(Road):
    def still_frames_differ(self, game, name):
        """Two shots half a second apart of a view that has shown everything: whether they differ."""
        game.send("wait 0.5")
        first = os.path.join(self.folder, name + "-a.png")
        second = os.path.join(self.folder, name + "-b.png")
        game.shot(first)
        game.send("frames 30")
        game.shot(second)
        return not filecmp.cmp(first, second, shallow=False)

    def test_views_cut_and_a_still_screen_stays_still(self):
        scene = SCENES["Checkout"]
        game = self.start(prefs={"ReducedMotion": "true"})
        game.close()
        game = KinQuest(EXECUTABLE, game.data_dir, "en", extra=["--scene", scene.category + "/" +
                                                                  scene.name])
        self.addCleanup(self.ends_cleanly, game)
        state = to_view(game, 0)
        self.assertTrue(state["accessibility"]["reducedMotion"])
        self.assertFalse(self.still_frames_differ(game, "still"),
                         "a finished view does not move at all")
        game.send("tap next")
        state = game.send("frames 2")
        self.assertEqual(state["view"], 1)
        self.assertFalse(state["viewChanging"], "the change is over within two frames")

        # Without the option the same screen beckons and slides: the checks above can fail.
        plain = KinQuest(EXECUTABLE, os.path.join(self.folder, "plain"), "en",
                         extra=["--scene", scene.category + "/" + scene.name])
        self.addCleanup(self.ends_cleanly, plain)
        to_view(plain, 0)
        self.assertTrue(self.still_frames_differ(plain, "plain"))
        plain.send("tap next")
        self.assertTrue(plain.send("frames 2")["viewChanging"])


class ResumeRoad(Road):
    def test_a_scene_quit_in_the_middle_goes_on_at_the_same_view_and_word(self):
        scene = SCENES["Checkout"]
        game = self.start()
        game.boot()
        game.open_category(scene.category)
        game.start_scene(scene)
        to_view(game, 1)
        game.send("tap next")
        state = game.wait_until("some words of view 2", lambda s: s["word"] >= 3, step=1)
        self.assertFalse(state["viewCompleted"], "quit in the middle of the view")
        left = (state["level"], state["phase"], state["view"], state["word"])

        again = self.restart(game)
        state = again.wait_until("the resumed scene", lambda s: s["level"] == left[0]
                                 and s["view"] == left[2], seconds=40)
        # The view's text starts once the level has faded in, with the words seen already there.
        state = again.wait_until("the text of the view", lambda s: s["word"] > 0, step=1)
        self.assertEqual((state["level"], state["phase"], state["view"]), left[:3])
        self.assertGreaterEqual(state["word"], left[3], "the words seen are there at once")
        self.assertLessEqual(state["word"], left[3] + 1)

        # The bookmark: kept from inside the scene, untouched by the autosave of later views,
        # and opened again from the menus once the scene has been left.
        again.wait_until("the view's end", lambda s: s["viewCompleted"])
        again.send("tap Main/Canvas/Levels/Checkout/PlayScreen/Settings")
        again.send("wait 1")
        again.send("tap Main/Canvas/Settings/Panel/Accessibility")
        again.send("tap Main/Canvas/Accessibility/Panel/Bookmark")
        bookmark = json.loads(self.stored(again, "Bookmark"))
        self.assertEqual((bookmark["level"], bookmark["view"]), (left[0], left[2]))
        again.send("key back")
        again.send("key back")
        again.send("wait 1")
        again.send("tap next")
        again.wait_until("the view after", lambda s: s["view"] == left[2] + 1)
        self.assertEqual(json.loads(self.stored(again, "Bookmark")), bookmark)

        # Leaving the scene ends it: the next start is the menus again.
        again.send("key back")
        again.settle("the menus", lambda s: s["level"] is None)
        third = self.restart(again)
        state = third.boot()
        self.assertIsNone(state["level"])
        third.send("tap Canvas/Menus/MainMenu/Footer/Settings")
        third.send("wait 1")
        third.send("tap Canvas/Settings/Panel/Accessibility")
        third.send("tap Canvas/Accessibility/Panel/OpenBookmark")
        state = third.wait_until("the bookmarked view", lambda s: s["level"] == left[0]
                                 and s["view"] == left[2] and s["word"] > 0, seconds=40, step=1)
        self.assertEqual(state["phase"], left[1])

    @staticmethod
    def stored(game, key):
        with sqlite3.connect(os.path.join(game.data_dir, "prefs.sqlite3")) as db:
            row = db.execute("SELECT value FROM prefs WHERE key=?", (key,)).fetchone()
        return row[0] if row else None


if __name__ == "__main__":
    unittest.main()
