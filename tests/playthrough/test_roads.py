"""Short scripted roads through the whole headless game: each starts kinquest on a fresh data
folder, drives it through `--script -` and checks what the player would see and what is saved.

KQ_EXECUTABLE names the game; KQ_OUTPUT the folder for the data folders and the screenshots.
"""

import http.server
import json
import os
import shutil
import socket
import sqlite3
import struct
import sys
import threading
import unittest
from pathlib import Path

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kq_play import CATEGORIES, LANGUAGES, KinQuest, SceneSource, TextTable  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
EXECUTABLE = os.environ.get("KQ_EXECUTABLE", os.path.join(ROOT, "build/normal/src/app/kinquest"))
OUTPUT = os.environ.get("KQ_OUTPUT", os.path.join(ROOT, "build/playthrough-output"))
SCENES = {s.name: s for s in SceneSource.all(ROOT)}
SCENE_COUNT = {c: sum(1 for s in SCENES.values() if s.category == c) for c in CATEGORIES}
TABLE = TextTable(os.path.join(ROOT, "assets", "offlineData.json"))


def text(key, language="en"):
    return TABLE.keys[key][1 + LANGUAGES.index(language)]


def png_size(path):
    with open(path, "rb") as picture:
        head = picture.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


class Road(unittest.TestCase):
    def start(self, language="en", prefs=None, env=None):
        name = self.id().split(".")[-1]
        self.folder = os.path.join(OUTPUT, name)
        data = os.path.join(self.folder, "data")
        shutil.rmtree(data, ignore_errors=True)
        os.makedirs(data, exist_ok=True)
        if prefs:
            # A store written before the start, as an earlier session of the game leaves it.
            with sqlite3.connect(os.path.join(data, "prefs.sqlite3")) as db:
                db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value)")
                db.executemany("INSERT INTO prefs VALUES(?, ?)", prefs.items())
        game = KinQuest(EXECUTABLE, data, language, env=env)
        self.addCleanup(self.ends_cleanly, game)
        return game

    def ends_cleanly(self, game):
        # A sanitizer report or a crash at exit is a fault of the road too.
        status = game.close()
        reports = [e for e in game.errors if "Sanitizer" in e or "runtime error:" in e]
        self.assertEqual(reports, [])
        self.assertEqual(status, 0, "\n".join(game.errors[-10:]))

    def restart(self, game):
        self.assertEqual(game.close(), 0, "\n".join(game.errors[-5:]))
        again = KinQuest(EXECUTABLE, game.data_dir, game.language)
        self.addCleanup(self.ends_cleanly, again)
        return again

    def saved_success(self, game):
        """Category name -> the Success flags of its levels in "KQData", by button number."""
        record = game.saved_progress()
        self.assertIsNotNone(record, "no KQData saved")
        return {CATEGORIES[c["Type"]]: [level["Success"] for level in sorted(
            c["Levels"], key=lambda l: l["Id"])] for c in record["Categories"]}

    def play(self, game, name, ending, shots=None):
        scene = SCENES[name]
        answer = scene.correct if ending == "correct" else scene.wrong()
        if game.state()["menu"] != "MainMenu":
            game.send("key back")
            game.settle("the main menu", lambda s: s["menu"] == "MainMenu")
            game.send("wait 1.5")
        game.open_category(scene.category)
        game.start_scene(scene)
        state, views, problems = game.play_level(scene, answer, TABLE, shots)
        self.assertEqual(problems, [])
        return state

    def shot(self, game, name):
        path = os.path.join(self.folder, name + ".png")
        game.shot(path)
        self.assertEqual(png_size(path), (1920, 1080), path)

    def assert_texts(self, game, *keys):
        texts = game.texts()
        self.assertEqual(TABLE.problems(texts, game.language), [])
        self.assertEqual(game.last["cutTexts"], [], "texts that do not fit their box")
        for key in keys:
            self.assertIn(text(key, game.language), texts)
        return texts


class LevelsRoad(Road):
    def test_a_correct_ending_is_saved_and_outlives_a_restart(self):
        game = self.start()
        game.boot()
        state = self.play(game, "Checkout", "correct")
        self.assertEqual(state["menu"], "CategoryMenu:HandlingEmotions")
        self.assertTrue(state["menusVisible"])
        # One flag per scene of each category, as many as its sources hold.
        want = {c: [False] * sum(s.category == c for s in SCENES.values()) for c in CATEGORIES}
        want["HandlingEmotions"][SCENES["Checkout"].order - 1] = True
        self.assertEqual(self.saved_success(game), want)

        # A wrong ending of another scene saves no success and keeps the first.
        self.play(game, "LostGame", "wrong")
        self.assertEqual(self.saved_success(game), want)

        # The next session starts from the saved record and writes it back unchanged.
        game = self.restart(game)
        game.boot()
        self.assertEqual(self.saved_success(game), want)
        self.play(game, "Homework", "correct")
        want["HandlingEmotions"][SCENES["Homework"].order - 1] = True
        self.assertEqual(self.saved_success(game), want)

    def test_a_wrong_ending_after_a_success_keeps_the_success(self):
        game = self.start()
        game.boot()
        self.play(game, "Shoes", "correct")
        self.play(game, "Shoes", "wrong")
        want = [False] * SCENE_COUNT["EngagingCooperation"]
        want[SCENES["Shoes"].order - 1] = True
        self.assertEqual(self.saved_success(game)["EngagingCooperation"], want)


    def test_back_while_a_scene_starts_does_not_open_the_menus_under_it(self):
        game = self.start()
        game.boot()
        game.open_category("HandlingEmotions")
        game.send("tap scene:1")
        game.send("frames 9")  # the screen is being covered for the level
        game.send("key back")
        state = game.settle("the level", lambda s: s["level"] is not None, seconds=5)
        game.send("wait 2")
        state = game.state()
        self.assertEqual((state["level"], state["menusVisible"]), ("HandlingEmotions/Checkout", False))
        # The level's own back leads to where the player came from, with nothing queued after it.
        game.send("key back")
        state = game.settle("the menus", lambda s: s["level"] is None and s["menusVisible"])
        game.send("wait 2")
        state = game.state()
        self.assertEqual((state["menu"], state["level"]), ("CategoryMenu:HandlingEmotions", None))

    def test_closing_the_settings_twice_in_a_level_keeps_the_level_s_back(self):
        # The monkey's road out of the game from inside a level: the panel's close tapped again
        # while it shrinks popped the level's back entry too, so the next back opened the main
        # menu under the level and the one after closed the game.
        game = self.start()
        game.boot()
        game.open_category("HandlingEmotions")
        game.start_scene(SCENES["Checkout"])
        game.send("tap Main/Canvas/Levels/Checkout/PlayScreen/Settings")
        game.send("wait 1")
        game.send("tap Main/Canvas/Settings/Panel/Close")
        game.send("frames 20")
        game.send("tap Main/Canvas/Settings/Panel/Close")
        game.send("wait 1")
        game.send("key back")
        state = game.settle("the menus", lambda s: s["level"] is None and s["menusVisible"])
        game.send("wait 2")
        state = game.state()
        self.assertEqual((state["menu"], state["level"]), ("CategoryMenu:HandlingEmotions", None))


class RecordRoad(Road):
    """What an earlier session left in the store survives this one."""

    def test_a_favourite_outlives_a_correct_replay_left_by_continue(self):
        record = {"Categories": [{"Type": 0, "Levels": [
            {"Id": 0, "Success": True, "IsFavorite": True}]}]}
        game = self.start(prefs={"KQData": json.dumps(record)})
        game.boot()
        self.play(game, "Checkout", "correct")
        level = game.saved_progress()["Categories"][0]["Levels"][0]
        self.assertEqual((level["Success"], level["IsFavorite"]), (True, True))

    def test_a_record_with_one_bad_field_keeps_the_other_successes(self):
        text = json.dumps({"Categories": [
            {"Type": 0, "Levels": [{"Id": 0, "Success": "yes", "IsFavorite": False},
                                   {"Id": 1, "Success": True, "IsFavorite": False}]},
            {"Type": 1, "Levels": [{"Id": 0, "Success": True, "IsFavorite": False}]}]})
        game = self.start(prefs={"KQData": text})
        game.boot()
        self.play(game, "Homework", "correct")
        want = {c: [False] * SCENE_COUNT[c] for c in CATEGORIES}
        want["HandlingEmotions"][1:3] = [True, True]
        want["EngagingCooperation"][0] = True
        self.assertEqual(self.saved_success(game), want)
        with sqlite3.connect(os.path.join(game.data_dir, "prefs.sqlite3")) as db:
            kept = db.execute("SELECT value FROM prefs WHERE key='KQData.corrupt'").fetchone()
        self.assertEqual(kept, (text,))
        self.assertTrue(any("Categories[0].Levels[0].Success" in line for line in game.log + game.errors),
                        "no log line names the dropped field")

    def test_the_back_key_on_the_main_menu_quits_and_reports_the_quit(self):
        game = self.start()
        game.boot()
        game.process.stdin.write("key back\nframes 30\n")
        game.process.stdin.flush()
        game.process.wait(timeout=60)
        for name, event in (("custom_events.jsonl", "CloseApp"), ("sdk_events.jsonl", "Close App")):
            with open(os.path.join(game.data_dir, "analytics", name), encoding="utf-8") as events:
                names = [json.loads(line).get("event") for line in events if line.strip()]
            self.assertEqual(names[-1:], [event], name)


class RatingRoad(Road):
    """The rating link goes through the desktop's URL handler, here a stand-in first on PATH."""

    def rate(self, handler):
        bin_folder = os.path.join(OUTPUT, self.id().split(".")[-1], "bin")
        shutil.rmtree(bin_folder, ignore_errors=True)
        os.makedirs(bin_folder)
        opened = os.path.join(bin_folder, "opened.txt")
        if handler:
            path = os.path.join(bin_folder, "xdg-open")
            with open(path, "w", encoding="utf-8") as script:
                script.write('#!/bin/sh\nprintf "%%s\\n" "$@" >> "%s"\n' % opened)
            os.chmod(path, 0o755)
        game = self.start(prefs={"Feedback_completed_count": 2},
                          env={"PATH": bin_folder + os.pathsep + "/nonexistent"})
        game.boot()
        self.play(game, "Drawing", "correct")
        game.settle("the feedback question", lambda s: s["feedbackView"] == 0)
        game.send("tap Canvas/Feedback/DoYouLike/Panel/Yes")
        game.settle("the rating question", lambda s: s["feedbackView"] == 1)
        game.send("wait 0.5")
        game.send("tap Canvas/Feedback/RateUs/Panel/Rate")
        game.send("wait 1")
        return game, opened

    def stored(self, game, key):
        with sqlite3.connect(os.path.join(game.data_dir, "prefs.sqlite3")) as db:
            row = db.execute("SELECT value FROM prefs WHERE key=?", (key,)).fetchone()
        return row and row[0]

    def test_the_store_link_opens_the_https_page(self):
        game, opened = self.rate(handler=True)
        state = game.settle("the menus", lambda s: s["menusVisible"])
        self.assertEqual(state["feedbackView"], -1)
        for _ in range(50):  # the handler runs beside the game
            if os.path.exists(opened):
                break
            game.send("wait 0.1")
        with open(opened, encoding="utf-8") as urls:
            self.assertEqual(urls.read().splitlines(), ["https://kinquest.example/"])
        self.assertTrue(json.loads(self.stored(game, "Feedback_data"))["DoesPlayerRateUs"])

    def test_without_a_url_handler_the_mail_option_shows_and_nothing_is_recorded(self):
        game, opened = self.rate(handler=False)
        state = game.settle("the mail option", lambda s: s["feedbackView"] == 2)
        self.assertFalse(state["menusVisible"])
        self.assertIsNone(self.stored(game, "Feedback_data"))
        game.send("tap Canvas/Feedback/GiveUsFeedback/Panel/Skip")
        game.settle("the menus", lambda s: s["menusVisible"] and s["feedbackView"] == -1)


class SheetServer:
    """A stand-in for the sheet service on the loopback: "stalled" takes connections and never
    answers, "good" answers `document`; `url` is dead (nothing listens) once closed."""

    def __init__(self, mode, document=None):
        self.mode = mode
        if mode == "good":
            body = json.dumps(document).encode("utf-8")

            class Handler(http.server.BaseHTTPRequestHandler):
                def do_GET(self):
                    self.send_response(200)
                    self.send_header("Content-Type", "application/json")
                    self.send_header("Content-Length", str(len(body)))
                    self.end_headers()
                    self.wfile.write(body)

                def log_message(self, *args):
                    pass

            self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
            self.port = self.server.server_address[1]
            threading.Thread(target=self.server.serve_forever, daemon=True).start()
        else:
            self.socket = socket.socket()
            self.socket.bind(("127.0.0.1", 0))
            self.port = self.socket.getsockname()[1]
            if mode == "stalled":
                self.socket.listen(8)
            else:
                self.socket.close()
        self.url = "http://127.0.0.1:%d/v4/spreadsheets/" % self.port

    def close(self):
        if self.mode == "good":
            self.server.shutdown()
            self.server.server_close()
        else:
            self.socket.close()


class LiveTableRoad(Road):
    """The content's live sheet on a network that fails: the packaged texts at once, a good live
    table kept for the next start."""

    def assets_with_live_sheet(self, sheet_url):
        staged = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(EXECUTABLE))),
                              "assets")
        assets = os.path.join(self.folder, "assets")
        shutil.rmtree(assets, ignore_errors=True)
        shutil.copytree(staged, assets)
        main = os.path.join(assets, "scenes", "main.json")
        with open(main, encoding="utf-8") as scene:
            text = scene.read()
        self.assertIn('"m_translationsSource": "Offline"', text)
        with open(main, "w", encoding="utf-8") as scene:
            scene.write(text.replace('"m_translationsSource": "Offline"',
                                     '"m_translationsSource": "PrivateGoogleSheet"'))
        settings = os.path.join(assets, "settings.json")
        with open(settings, encoding="utf-8") as file:
            values = json.load(file)
        values.update(spreadsheetId="kq-test-sheet", sheetsBaseUrl=sheet_url)
        with open(settings, "w", encoding="utf-8") as file:
            json.dump(values, file)
        return assets

    def play_with(self, server, data=None):
        self.folder = os.path.join(OUTPUT, self.id().split(".")[-1])
        assets = self.assets_with_live_sheet(server.url)
        data = data or os.path.join(self.folder, "data")
        game = KinQuest(EXECUTABLE, data, "en", extra=["--assets", assets],
                        env={"KINQUEST_SHEETS_API_KEY": "kq-test-key"})
        self.addCleanup(self.ends_cleanly, game)
        # The menus come in game time, whatever the network does.
        game.wait_until("the main menu", lambda s: s["menu"] == "MainMenu" and not s["fadeBusy"]
                        and s["menusVisible"], seconds=40, game_time_only=True)
        game.send("wait 1.5")
        return game

    def test_the_packaged_texts_at_once_and_the_cached_live_ones_on_the_next_start(self):
        data = os.path.join(OUTPUT, self.id().split(".")[-1], "data")
        shutil.rmtree(data, ignore_errors=True)
        stalled = SheetServer("stalled")
        self.addCleanup(stalled.close)
        game = self.play_with(stalled, data)
        self.assertIn(text("Category_HandlingEmotions"), self.assert_texts(game))
        self.shot(game, "1-stalled-sheet-packaged-texts")
        self.assertEqual(game.close(), 0, "\n".join(game.errors[-5:]))

        # A good live table, other than the packaged one, arrives and replaces it in place.
        with open(os.path.join(ROOT, "assets", "offlineData.json"), encoding="utf-8") as table:
            document = json.load(table)
        for row in document["values"]:
            if row and row[0] == "Category_HandlingEmotions":
                row[1] = "Feelings, live"
        good = SheetServer("good", document)
        self.addCleanup(good.close)
        game = self.play_with(good, data)
        game.wait_until("the live texts", lambda s: "Feelings, live" in game.texts(), seconds=20)
        self.assertTrue(os.path.exists(os.path.join(data, "translations-live.json")))
        self.assertEqual(game.close(), 0, "\n".join(game.errors[-5:]))

        # The next start without a network shows the cached live texts.
        dead = SheetServer("dead")
        game = self.play_with(dead, data)
        texts = game.texts()
        self.shot(game, "3-dead-sheet-cached-live-texts")
        self.assertIn("Feelings, live", texts)
        self.assertEqual([t for t in texts if t.startswith("Category_")], [], "keys on screen")
        self.assertTrue(any("did not load" in line for line in game.log + game.errors))


class MenusRoad(Road):
    def test_splash_intro_menus_scene_success_feedback_and_back(self):
        # Two successes already counted: this success asks the feedback question.
        game = self.start(prefs={"Feedback_completed_count": 2})
        state = game.send("frames 2")
        self.assertEqual(state["scene"], "splash")
        self.shot(game, "1-splash")
        state = game.wait_until("the main scene", lambda s: s["scene"] == "main")
        self.assertFalse(state["level"])
        game.wait_until("the intro", lambda s: s["menusVisible"] and s["menu"] is None)
        game.send("wait 0.5")
        self.shot(game, "2-intro")
        game.boot()
        self.shot(game, "3-main-menu")
        self.assert_texts(game, *["Category_" + c for c in CATEGORIES])

        game.open_category("PraiseAndAppreciation")
        self.shot(game, "4-category-menu")
        self.assert_texts(game, "Category_PraiseAndAppreciation", "Drawing_Name")

        scene = SCENES["Drawing"]
        game.start_scene(scene)
        state, views, problems = game.play_level(scene, scene.correct, TABLE,
                                                 os.path.join(self.folder, "5-scene"))
        self.assertEqual(problems, [])
        # The feedback question comes before the menus.
        self.assertEqual(state["menusVisible"], False)
        self.assertEqual(len([v for p, v in views if p == "intro"]), scene.phases[scene.intro])

        self.assertEqual(game.send("wait 0.5")["feedbackView"], 0)
        self.shot(game, "6-feedback-do-you-like")
        self.assert_texts(game, "Feedback_DoYouLike_Title", "Feedback_DoYouLike_Yes")
        game.send("tap Canvas/Feedback/DoYouLike/Panel/Yes")
        game.settle("the rating question", lambda s: s["feedbackView"] == 1)
        game.send("wait 0.5")
        self.shot(game, "7-feedback-rate-us")
        self.assert_texts(game, "Feedback_RateUs_Title", "Feedback_RateUs_Button")
        game.send("tap Canvas/Feedback/RateUs/Panel/Skip")
        state = game.settle("the menus", lambda s: s["menusVisible"])
        self.assertEqual(state["feedbackView"], -1)
        game.send("wait 0.5")
        self.shot(game, "8-menus-again")
        texts = self.assert_texts(game, "Drawing_Name")
        self.assertNotIn(text("Feedback_RateUs_Title"), texts)
        self.assertEqual(state["menu"], "CategoryMenu:PraiseAndAppreciation")
        with sqlite3.connect(os.path.join(game.data_dir, "prefs.sqlite3")) as db:
            stored = dict(db.execute("SELECT key, value FROM prefs"))
        self.assertEqual(stored["Feedback_completed_count"], 3)
        self.assertIn("Feedback_data", stored)

        game.send("key back")
        game.settle("the main menu", lambda s: s["menu"] == "MainMenu")
        game.send("wait 1")
        self.shot(game, "9-main-menu-with-card")


class KeyboardRoad(Road):
    """Every control of the menus and of a scene answers to tab, the arrows and enter alone."""

    def enter(self, game, suffix, what, key="tab"):
        game.focus(lambda f: f.endswith(suffix), what, key)
        return game.send("key enter")

    def test_menus_and_a_scene_by_keyboard_alone(self):
        game = self.start()
        game.boot()
        reached = game.reachable()
        for category in CATEGORIES:
            self.assertIn("Main/Canvas/Menus/MainMenu/Strip/Scroll/Tiles/" + category, reached)
        self.assertIn("Main/Canvas/Menus/MainMenu/Footer/Settings", reached)
        # The arrows walk the strip of tiles.
        game.focus(lambda f: f.endswith("Tiles/HandlingEmotions"), "the first tile")
        self.assertTrue(game.send("key right")["focus"].endswith("Tiles/EngagingCooperation"))
        self.assertTrue(game.send("key left")["focus"].endswith("Tiles/HandlingEmotions"))

        # Settings opens and closes.
        state = self.enter(game, "Footer/Settings", "the settings button")
        game.settle("the settings panel", lambda s: s["settingsOpen"])
        reached = game.reachable()
        for control in ("Sound/Toggle", "Music/Toggle", "Language/Previous", "Language/Next",
                        "ResetProgress/Button", "Settings/Panel/Close"):
            self.assertTrue(any(f.endswith(control) for f in reached), (control, reached))
        self.enter(game, "Settings/Panel/Close", "the settings close button")
        game.settle("the main menu", lambda s: not s["settingsOpen"] and s["menu"] == "MainMenu")

        self.enter(game, "Tiles/HandlingEmotions", "the tile")
        game.settle("the category menu", lambda s: s["menu"] == "CategoryMenu:HandlingEmotions")
        reached = game.reachable()
        for control in ("CategoryStuff/Back", "Content/1Checkout", "Content/2LostGame",
                        "Content/3Homework", "Scroll/Next"):
            self.assertTrue(any(f.endswith(control) for f in reached), (control, reached))
        self.enter(game, "Content/1Checkout", "the first scene")
        state = game.settle("the level", lambda s: s["phase"] == "intro")

        scene = SCENES["Checkout"]
        while not (state["phase"] == "intro" and state["phaseCompleted"]):
            game.wait_until("the view", lambda s: s["viewCompleted"])
            self.enter(game, "NextTap/Next", "the next control")
            state = game.wait_until("the next view", lambda s: s["view"] != state["view"] or
                                    s["phaseCompleted"], seconds=10)
        game.send("wait 2")
        reached = game.reachable()
        for answer in ("Left", "Middle", "Right"):
            self.assertTrue(any(f.endswith("Answers/%s/Button" % answer) for f in reached))
        for control in ("PlayScreen/Back", "PlayScreen/Settings"):
            self.assertTrue(any(f.endswith(control) for f in reached), (control, reached))
        self.enter(game, "Answers/%s/Button" % scene.correct, "the correct answer")
        state = game.settle("the answer", lambda s: s["phase"] == "answer:1")
        while not state["phaseCompleted"]:
            game.wait_until("the view", lambda s: s["viewCompleted"])
            if game.state()["phaseCompleted"]:
                break
            self.enter(game, "NextTap/Next", "the next control")
            state = game.wait_until("the next view", lambda s: s["view"] != state["view"] or
                                    s["phaseCompleted"], seconds=10)
        game.send("wait 1.5")
        reached = game.reachable()
        favourite = [f for f in reached if "Favourite" in f or "Favorite" in f]
        self.assertTrue(favourite, reached)
        self.enter(game, favourite[0], "the favourite button")
        continue_button = [f for f in reached if "Next" in f and "NextTap" not in f]
        self.assertTrue(continue_button, reached)
        self.enter(game, continue_button[0], "the end panel's next button")
        state = game.settle("the menus", lambda s: s["level"] is None and s["menusVisible"])
        record = game.saved_progress()["Categories"][0]["Levels"][0]
        self.assertEqual((record["Success"], record["IsFavorite"]), (True, True))

        # Back on the main menu the completed category's card is a control of its own.
        game.send("key back")
        game.settle("the main menu", lambda s: s["menu"] == "MainMenu")
        game.send("wait 1.5")
        self.enter(game, "Tiles/HandlingEmotions/Card", "the category card")
        game.settle("the card window", lambda s: s["cardOpen"])
        reached = game.reachable()
        for control in ("Card/Buttons/Close", "Card/Buttons/Share"):
            self.assertTrue(any(f.endswith(control) for f in reached), (control, reached))
        self.enter(game, "Card/Buttons/Close", "the card's close button")
        game.settle("the main menu", lambda s: not s["cardOpen"])


class OneInputRoad(Road):
    """A scene won from a fresh data folder with one input alone: each road below says how it
    uses a control (`press`), and the same menus, scene and saved success follow."""

    def press(self, game, target):
        raise NotImplementedError

    def in_category(self, game):
        """What the road does in the category menu before it plays the scene."""

    def win_checkout(self, game):
        scene = SCENES["Checkout"]
        press = lambda target: self.press(game, target)  # noqa: E731
        press("tile:" + scene.category)
        game.settle("the category menu", lambda s: s["menu"] == "CategoryMenu:" + scene.category)
        game.send("wait 1")
        self.in_category(game)
        press("scene:%d" % scene.order)
        game.settle("the level", lambda s: s["level"] is not None and s["phase"] == "intro")
        state, views, problems = game.play_level(scene, scene.correct, TABLE, press=press)
        self.assertEqual(problems, [])
        self.assertEqual(state["menu"], "CategoryMenu:" + scene.category)
        self.assertTrue(self.saved_success(game)[scene.category][scene.order - 1])

    @staticmethod
    def at(game, target):
        at = game.where(target)
        if at is None:
            raise AssertionError("%s cannot be used: %s" % (target, game.last))
        return at


class PadRoad(OneInputRoad):
    """The game controller alone: the d-pad walks the focus to a control, A uses it."""

    def press(self, game, target):
        goal = self.at(game, target)
        for _ in range(30):
            focus = game.last["focus"]
            where = game.where(focus) if focus else None
            if where and abs(where[0] - goal[0]) < 1 and abs(where[1] - goal[1]) < 1:
                game.send("pad a")
                return
            if where is None:
                # No focus yet (the first press brings it), or one on a control under another.
                moves = ["down", "left", "up", "right"]
            else:
                dx, dy = goal[0] - where[0], goal[1] - where[1]
                moves = ["right" if dx > 0 else "left", "down" if dy > 0 else "up"]
                if abs(dy) > abs(dx):
                    moves.reverse()
            for move in moves:
                if game.send("pad " + move)["focus"] != focus:
                    break
            goal = self.at(game, target)  # a list may have scrolled to show the focus
        raise AssertionError("the d-pad never reaches %s; the focus is on %s" % (
            target, game.last["focus"]))

    def test_a_scene_won_and_the_settings_opened_by_the_pad_alone(self):
        game = self.start()
        game.boot()
        game.send("pad start")
        game.settle("the settings panel", lambda s: s["settingsOpen"])
        game.send("pad b")
        game.settle("the main menu", lambda s: not s["settingsOpen"])
        self.win_checkout(game)


class TouchRoad(OneInputRoad):
    """Touch alone: a tap of a finger uses a control, a drag of one scrolls the strip of tiles."""

    def press(self, game, target):
        x, y = self.at(game, target)
        game.send("touch %.1f %.1f" % (x, y))

    def in_category(self, game):
        # The list of scenes follows a finger across it and settles on the scene it brings in.
        x, y = self.at(game, "scene:1")
        game.send("touch-drag %.1f %.1f %.1f %.1f" % (x + 240, y, x - 160, y))
        game.send("wait 2")
        self.assertAlmostEqual(self.at(game, "scene:2")[0], x, delta=2)
        game.send("touch-drag %.1f %.1f %.1f %.1f" % (x - 160, y, x + 240, y))
        game.send("wait 2")
        self.assertAlmostEqual(self.at(game, "scene:1")[0], x, delta=2)

    def test_a_scene_won_by_touch_alone_and_the_list_dragged_by_a_finger(self):
        game = self.start()
        game.boot()
        self.win_checkout(game)


class RemappedKeysRoad(OneInputRoad):
    """The keyboard alone with the player's own keys: J moves the focus and K uses a control
    (stored before the start, as the controls page leaves them), while Enter no longer does."""

    KEY_J, KEY_K = ord("j"), ord("k")

    def press(self, game, target):
        goal = self.at(game, target)
        for _ in range(30):
            focus = game.last["focus"]
            where = game.where(focus) if focus else None
            if where and goal and abs(where[0] - goal[0]) < 1 and abs(where[1] - goal[1]) < 1:
                game.send("press K")
                return
            game.send("press J")
            goal = game.where(target)  # off screen while the focus has scrolled the list on
        raise AssertionError("J never reaches %s" % target)

    def test_a_scene_won_with_remapped_keys(self):
        game = self.start(prefs={"KeyBindingFocusNext": str(self.KEY_J),
                                 "KeyBindingConfirm": str(self.KEY_K)})
        game.boot()
        focus = game.send("press J")["focus"]
        self.assertIsNotNone(focus)
        game.send("press Return")  # no longer bound: nothing happens
        game.send("wait 1")
        self.assertEqual(game.state()["menu"], "MainMenu")
        self.assertEqual(game.send("press Tab")["focus"], focus)
        self.win_checkout(game)

    def bindings(self, game):
        with sqlite3.connect(os.path.join(game.data_dir, "prefs.sqlite3")) as db:
            return dict(db.execute("SELECT key, value FROM prefs WHERE key LIKE '%Binding%'"))

    def test_the_controls_page_takes_the_next_key_and_gives_the_defaults_back(self):
        game = self.start()
        game.boot()
        game.send("tap Main/Canvas/Menus/MainMenu/Footer/Settings")
        game.settle("the settings panel", lambda s: s["settingsOpen"])
        game.send("tap bound:UIControlsPage.Open")
        game.send("wait 1")
        game.send("tap Main/Canvas/Controls/Panel/Keys/Confirm/Key")
        game.send("wait 3")  # a wait for the key has no time limit
        self.assertIn(text("Controls_PressKey"), game.texts())
        game.send("press Escape")  # keeps the old key; the page stays open
        self.assertEqual(self.bindings(game), {})
        self.assertNotIn(text("Controls_PressKey"), game.texts())
        game.send("tap Main/Canvas/Controls/Panel/Keys/Confirm/Key")
        game.send("press K")
        self.assertEqual(self.bindings(game)["KeyBindingConfirm"], str(self.KEY_K))
        self.assertIn("K", game.texts())
        game.send("tap Main/Canvas/Controls/Panel/Defaults")
        self.assertEqual(self.bindings(game), {})
        self.assertIn("Return", game.texts())


class NarrationRoad(Road):
    """With Narration on the game reads aloud: recorded through SDL's disk driver with music and
    sound muted, so that every sound in the file is the voice."""

    PREFS = {"Narration": "true", "musicMutedKey": "true", "soundMutedKey": "true"}
    WINDOW = 0.1  # seconds per loudness window

    def loudness(self, raw):
        """RMS of each window of the 44.1 kHz 16-bit stereo recording (left channel)."""
        with open(raw, "rb") as source:
            data = source.read()
        frames = len(data) // 4
        samples = struct.unpack("<%dh" % (frames * 2), data[:frames * 4])[0::2]
        size = int(44100 * self.WINDOW)
        return [(sum(x * x for x in samples[i:i + size]) / size) ** 0.5
                for i in range(0, len(samples) - size + 1, size)]

    def test_the_story_is_heard_in_english_polish_and_spanish_with_its_word_marked(self):
        for language in ("en", "pl", "es"):
            with self.subTest(language=language):
                raw = os.path.join(OUTPUT, "NarrationRoad", "voice-%s.raw" % language)
                os.makedirs(os.path.dirname(raw), exist_ok=True)
                self.folder = os.path.join(OUTPUT, "NarrationRoad-" + language)
                data = os.path.join(self.folder, "data")
                shutil.rmtree(data, ignore_errors=True)
                os.makedirs(data)
                with sqlite3.connect(os.path.join(data, "prefs.sqlite3")) as db:
                    db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value)")
                    db.executemany("INSERT INTO prefs VALUES(?, ?)", self.PREFS.items())
                game = KinQuest(EXECUTABLE, data, language,
                                extra=["--sound-device", "--scene", "HandlingEmotions/Checkout"],
                                env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": raw})
                story = None
                words = []  # (game time, word) each time the spoken word changes
                for _ in range(40):
                    state = game.send("wait 0.15")
                    speaking = state["speaking"]
                    if speaking and state["phase"] == "intro" and story is None and \
                            speaking["text"] in game.texts():
                        story = speaking["text"]
                    if speaking and speaking["text"] == story and speaking["word"] and \
                            (not words or words[-1][1] != speaking["word"]):
                        words.append((state["time"], speaking["word"]))
                    if story and not speaking:
                        break
                self.assertEqual(game.close(), 0, "\n".join(game.errors[-5:]))
                self.assertIsNotNone(story, "the scene's first text was never spoken")
                # The marked word walks through the text in its order.
                self.assertGreaterEqual(len(words), 5, words)
                self.assert_marked_in_order([word for _, word in words], story)
                # The voice is in the file as long as its words were marked: mostly sound, the
                # pauses between phrases short. The recording holds what the device played (the
                # marked word follows the samples played), but the disk driver keeps its own
                # clock, which falls seconds behind the game's on a loaded machine, so the speech
                # is found where it is in the file: from the first loud window to the last.
                loud = self.loudness(raw)
                heard = [i for i, level in enumerate(loud) if level >= 100]
                self.assertTrue(heard, "the recording is silent")
                marked = int((words[-1][0] - words[0][0]) / self.WINDOW)
                spoken = loud[heard[0]:heard[-1] + 1]
                self.assertGreater(len(spoken), 10)
                self.assertGreaterEqual(len(spoken), marked // 2, "speech shorter than its words")
                self.assertGreater(sum(spoken) / len(spoken), 800, language)
                self.assertLess(sum(1 for level in spoken if level < 100), len(spoken) * 0.4)
                quiet = 0
                for level in spoken:
                    quiet = quiet + 1 if level < 100 else 0
                    self.assertLess(quiet, 10, "a second of silence while speaking")

    def test_a_focused_control_says_its_name_role_and_value(self):
        game = self.start(prefs={"Narration": "true", "MusicVolume": "60"})
        game.boot()
        game.focus(lambda f: f.endswith("Footer/Settings"), "the settings button")
        game.send("key enter")
        game.settle("the settings panel", lambda s: s["settingsOpen"])
        game.focus(lambda f: f.endswith("/Accessibility"), "the accessibility button")
        game.send("key enter")
        game.focus(lambda f: f.endswith("Tabs/ShowSound"), "the sound tab")
        game.send("key enter")
        state = game.focus(lambda f: "/Sound/MusicVolume/" in f, "the music volume slider")
        speaking = game.state()["speaking"]
        self.assertIsNotNone(speaking, state)
        self.assertEqual(speaking["text"], "%s, %s, 60%%" % (text("A11y_MusicVolume"),
                                                             text("A11y_Role_Slider")))
        # Stepping it says the new value; a focus move stops the old line and says the new one.
        state = game.send("key enter")
        self.assertEqual(game.state()["speaking"]["text"], state["accessibility"]["musicVolume"]
                         and "%d%%" % state["accessibility"]["musicVolume"])
        moved = game.send("key tab")
        self.assertNotEqual(moved["focus"], state["focus"])
        self.assertTrue(moved["speaking"]["text"].endswith(", %s, 50%%" % text("A11y_Role_Slider")),
                        moved["speaking"])


    def spoken_lines(self, game, until, seconds=30.0):
        """Waits (game time) until `until(lines)` holds; the lines spoken on the way, in order,
        each with the words marked while it spoke."""
        lines = []  # [text, [words]]
        for _ in range(int(seconds / 0.15)):
            speaking = game.send("wait 0.15")["speaking"]
            if speaking:
                if not lines or lines[-1][0] != speaking["text"]:
                    lines.append([speaking["text"], []])
                words = lines[-1][1]
                if speaking["word"] and (not words or words[-1] != speaking["word"]):
                    words.append(speaking["word"])
            if until(lines):
                return lines
        self.fail("never heard what was awaited: %s" % lines)

    def assert_marked_in_order(self, words, line):
        """Each marked word is a word of `line`, at or after the one marked before it."""
        order = line.split()
        at = 0
        for word in words:
            found = [i for i in range(at, len(order)) if word in order[i]]
            self.assertTrue(found, "%r marked out of the order of %r (%s)" % (word, line, words))
            at = found[0]

    def test_the_card_s_tips_and_the_why_page_are_read_with_their_words_marked(self):
        record = {"Categories": [{"Type": 0, "Levels": [
            {"Id": 0, "Success": True, "IsFavorite": False}]}]}
        game = self.start(prefs={"Narration": "true", "KQData": json.dumps(record)})
        game.boot()
        game.send("tap Canvas/Menus/MainMenu/Strip/Scroll/Tiles/HandlingEmotions/Card")
        game.settle("the card window", lambda s: s["cardOpen"])
        tips = [text("ProTip_Checkout_%d" % n) for n in (1, 2, 3)]
        lines = self.spoken_lines(game, lambda lines: lines and lines[-1][0] in tips
                                  and len(lines[-1][1]) >= 3)
        # The scene's name, then the list's first tip, its words marked as they are spoken.
        spoken = [line for line, _ in lines]
        self.assertIn(text("Checkout_Name"), spoken)
        tip, words = lines[-1]
        self.assertEqual(spoken.index(text("Checkout_Name")), spoken.index(tip) - 1, spoken)
        self.assertEqual(tip, next(t for t in game.texts() if t in tips))
        self.assert_marked_in_order(words, tip)

        # The "Why?" page stops the card's lines and reads itself from its title down.
        game.send("tap bound:UICard.ShowDebrief")
        child = text("Checkout_Debrief_Child")
        lines = self.spoken_lines(game, lambda lines: lines and lines[-1][0] == child
                                  and len(lines[-1][1]) >= 3)
        spoken = [line for line, _ in lines]
        self.assertEqual(spoken[:2], [text("Debrief_Title"), text("Checkout_Name")])
        self.assertNotIn(tip, spoken)
        self.assert_marked_in_order(lines[-1][1], child)


class HistoryRoad(Road):
    """The lines of the running scene so far, reopened from the play screen's control and from
    the H key, and read aloud."""

    def test_the_lines_so_far_open_from_the_control_and_the_key_and_are_read_aloud(self):
        game = self.start(prefs={"Narration": "true"})
        game.boot()
        scene = SCENES["Checkout"]
        game.open_category(scene.category)
        game.start_scene(scene)
        seen = []
        for _ in range(2):
            game.wait_until("the view", lambda s: s["viewCompleted"])
            seen.append(next(t for t in game.texts() if len(t) > 30))
            view = game.state()["view"]
            game.send("tap next")
            game.wait_until("the next view", lambda s: s["view"] != view, seconds=10)
        game.wait_until("the view", lambda s: s["viewCompleted"])
        seen.append(next(t for t in game.texts() if len(t) > 30 and t not in seen))

        # The control: the page shows every line seen, oldest first, and its title is spoken.
        state = game.send("tap bound:HistoryButton.Open")
        self.assertTrue(state["historyOpen"], state)
        texts = game.texts()
        self.assertIn(text("History_Title"), texts)
        page = texts[texts.index(text("History_Title")) + 1:]
        self.assertEqual([t for t in page if t in seen], seen)
        self.shot(game, "history")
        self.assertEqual(game.state()["speaking"]["text"], text("History_Title"))
        # A tap on the page does not reach the play screen under it.
        view = game.state()["view"]
        game.send("tap bound:UIHistory.Earlier")
        game.send("wait 0.5")
        self.assertEqual(game.state()["view"], view)
        # Read aloud: the lines in turn, from the first.
        state = game.send("tap bound:UIHistory.ReadAloud")
        game.send("frames 2")
        self.assertEqual(game.state()["speaking"]["text"], seen[0])
        # The back key closes it, the key opens and closes it again; the scene goes on.
        state = game.send("key back")
        self.assertFalse(state["historyOpen"])
        self.assertIsNotNone(state["level"])
        self.assertTrue(game.send("key history")["historyOpen"])
        self.assertFalse(game.send("key history")["historyOpen"])
        state = game.send("key back")  # the level's own back action is still there
        game.settle("the menus", lambda s: s["level"] is None)


class YourDataRoad(Road):
    """The "Your data" page words its counts in the player's language, each count in its own
    plural form, and the worded counts fit their box."""

    def test_counts_take_the_plural_form_of_their_number(self):
        recorded = {"StartScene": 22, "FinishScene": 1, "ProTipOpened": 5, "ShareTapped": 12}
        expected = {
            # The game's own StartApp comes after the recorded ones: 40 + 1 events.
            "pl": ["41 zapisanych zdarzeń", "StartScene  22 razy", "FinishScene  1 raz", "ProTipOpened  5 razy",
                   "ShareTapped  12 razy"],
            "uk": ["41 записана подія", "StartScene  22 рази", "FinishScene  1 раз", "ProTipOpened  5 разів",
                   "ShareTapped  12 разів"],
            "fr": ["41 événements enregistrés", "StartScene  22 fois", "FinishScene  1 fois"],
        }
        for language, lines in expected.items():
            with self.subTest(language):
                self.folder = os.path.join(OUTPUT, "YourDataRoad")
                data = os.path.join(self.folder, f"data-{language}")
                shutil.rmtree(data, ignore_errors=True)
                os.makedirs(os.path.join(data, "analytics"))
                with open(os.path.join(data, "analytics", "custom_events.jsonl"), "w", encoding="utf-8") as f:
                    for name, count in recorded.items():
                        f.write(f'{{"time":"2026-12-22T19:13:59+01:00","event":"{name}","params":{{}}}}\n' * count)
                game = KinQuest(EXECUTABLE, data, language)
                self.addCleanup(self.ends_cleanly, game)
                game.boot()
                game.send("tap Main/Canvas/Menus/MainMenu/Footer/Settings")
                game.settle("the settings panel", lambda s: s["settingsOpen"])
                game.send("wait 1")
                game.send("tap Main/Canvas/Settings/Panel/YourData")
                game.send("frames 3")
                texts = game.texts()
                self.assertEqual(TABLE.problems(texts, language), [])
                self.assertIn(text("YourData_Counts", language), texts)
                counts = next((t for t in texts if "StartScene  " in t and "19:13" not in t), "")
                self.assertEqual(counts.split("\n")[:len(lines)], lines, counts)
                self.assertNotIn(counts, game.last["cutTexts"])
                self.shot(game, f"your-data-{language}")


class TranslatorRoad(Road):
    """A translator's path on a copy of the content: export the PO files, edit one entry,
    import it, build the table; the game reading that table shows the edited text."""

    def test_an_edited_po_entry_shows_in_the_game(self):
        sys.path.insert(0, os.path.join(ROOT, "tools", "content"))
        import build_translations
        import translations
        work = os.path.join(OUTPUT, "TranslatorRoad")
        shutil.rmtree(work, ignore_errors=True)
        root = os.path.join(work, "root")
        for folder in ("content/scenes", "content/translations"):
            shutil.copytree(os.path.join(ROOT, folder), os.path.join(root, folder))
        shutil.copy(os.path.join(ROOT, "content/art-catalogue.md"), os.path.join(root, "content"))
        os.makedirs(os.path.join(root, "assets"))
        shutil.copy(os.path.join(ROOT, "assets/offlineData.json"), os.path.join(root, "assets"))

        po = translations.export_po(Path(root), Path(work, "po"), ["uk"])[0]
        old, new = text("MainMenu_Tagline", "uk"), "Щодня новий вибір, щодня нова ґава"
        po.write_text(po.read_text(encoding="utf-8").replace(f'msgstr "{old}"', f'msgstr "{new}"'),
                      encoding="utf-8")
        self.assertEqual(translations.import_po(Path(root), [po]), ["content/translations/ui.csv"])
        self.assertEqual(build_translations.main(["--root", root]), 0)

        # The staged assets with the new table in place of the packaged one.
        staged = os.path.join(os.path.dirname(EXECUTABLE), "..", "..", "assets")
        assets = os.path.join(work, "assets")
        os.makedirs(assets)
        for name in os.listdir(staged):
            if name != "offlineData.json":
                os.symlink(os.path.realpath(os.path.join(staged, name)), os.path.join(assets, name))
        shutil.copy(os.path.join(root, "assets/offlineData.json"), assets)

        data = os.path.join(work, "data")
        game = KinQuest(EXECUTABLE, data, "uk", extra=["--assets", assets])
        self.addCleanup(self.ends_cleanly, game)
        game.boot()
        texts = game.texts()
        self.assertIn(new, texts)
        self.assertNotIn(old, texts)
        game.shot(os.path.join(work, "main-menu.png"))


class TextChecks(unittest.TestCase):
    """The screen checks themselves: a key or a text of another language must not pass."""

    def test_problems_of_a_screen(self):
        cases = [
            (["Kin Quest", text("Category_HandlingEmotions", "pl")], "pl", 0),
            (["Category_HandlingEmotions"], "en", 1),
            (["<color=#ff0000>Checkout_Name</color>"], "pl", 1),
            ([text("Play_ChooseReaction", "en")], "es", 1),
            ([text("Play_ChooseReaction", "es"), "3/3"], "es", 0),
            # A text the same in two languages is right in both.
            ([text("Settings_CurrentLanguage", "en")], "en", 0),
        ]
        for texts, language, count in cases:
            self.assertEqual(len(TABLE.problems(texts, language)), count, (texts, language))


if __name__ == "__main__":
    unittest.main()
