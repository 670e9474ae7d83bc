"""Drives a headless Kin Quest through its script interface, one command at a time.

KinQuest starts the game with `--script -`; every command is followed by a `state` so that the
driver reads one answer per command and always knows where the game is. A failing command ends
the game (its error is on standard error), which surfaces here as PlayError with that error.

SceneSource reads content/scenes/<Category>/<file>.scene for what a play needs: the button
number, the correct answer, the views of each phase. TextTable reads assets/offlineData.json to
tell a translation key or a text of another language from a text of the chosen language.
"""

import json
import os
import re
import sqlite3
import subprocess
import threading
import time

CATEGORIES = ["HandlingEmotions", "EngagingCooperation", "ResolvingConflicts",
              "PraiseAndAppreciation"]
LANGUAGES = ["en", "pl", "es", "de", "fr", "uk"]
# The system-language number the game stores for each.
LANGUAGE_NUMBERS = {"en": 10, "pl": 27, "es": 34, "de": 15, "fr": 14, "uk": 38}
ANSWERS = {"Left": 0, "Middle": 1, "Right": 2}
FRAME = 1.0 / 60.0


class PlayError(Exception):
    pass


class SceneSource:
    def __init__(self, path):
        self.path = path
        self.category = os.path.basename(os.path.dirname(path))
        self.phases = {}  # phase name -> number of views
        self.panels = {}  # phase name -> panel kind of its last view ("retry", "favourite", ...)
        self.debrief = False  # whether its end panels offer the "Why?" page
        phase = None
        with open(path, encoding="utf-8") as source:
            for raw in source:
                line = raw.rstrip("\n")
                words = line.split()
                if not words or words[0].startswith("#"):
                    continue
                if not line.startswith(" "):
                    if words[0] == "scene":
                        self.name = words[1]
                    elif words[0] == "order":
                        self.order = int(words[1])
                    elif words[0] == "correct":
                        self.correct = words[1]
                    elif words[0] == "phase":
                        phase = words[1]
                        self.phases[phase] = 0
                    elif words[0] == "debrief":
                        self.debrief = True
                        phase = None
                    else:
                        phase = None
                elif phase and line.startswith("  view"):
                    self.phases[phase] += 1
                elif phase and words[0] == "panel":
                    self.panels[phase] = words[1]
        self.intro = next(iter(self.phases))

    def wrong(self):
        return next(a for a in ANSWERS if a != self.correct and a in self.phases)

    @staticmethod
    def all(root):
        scenes = []
        for category in CATEGORIES:
            folder = os.path.join(root, "content", "scenes", category)
            found = [SceneSource(os.path.join(folder, f)) for f in sorted(os.listdir(folder))
                     if f.endswith(".scene")]
            scenes += sorted(found, key=lambda s: s.order)
        return scenes


class TextTable:
    MARKUP = re.compile(r"<[^>]*>")

    def __init__(self, path):
        with open(path, encoding="utf-8") as table:
            rows = json.load(table)["values"]
        self.rows = [r for r in rows if r and r[0]]
        self.keys = {r[0]: r for r in self.rows}
        self.by_language = [set() for _ in LANGUAGES]
        for r in self.rows:
            for column in range(len(LANGUAGES)):
                if column + 1 < len(r):
                    self.by_language[column].add(r[column + 1].strip())

    def problems(self, texts, language):
        """What is wrong with the visible `texts` of a screen in `language`."""
        column = LANGUAGES.index(language)
        found = []
        for text in texts:
            plain = self.MARKUP.sub("", text).strip()
            if not plain:
                continue
            row = self.keys.get(plain)
            if row is not None and len(row) > column + 1 and row[column + 1].strip() != plain:
                found.append("translation key shown: " + plain)
                continue
            ours = plain in self.by_language[column]
            other = [LANGUAGES[c] for c in range(len(LANGUAGES))
                     if c != column and plain in self.by_language[c]]
            if other and not ours:
                found.append("%s text in %s: %s" % ("/".join(other), language, plain))
        return found


class KinQuest:
    def __init__(self, executable, data_dir, language, log_path=None, extra=(), env=None,
                 window=False):
        """`window`: the game opens its window on the display of the environment (an X server
        such as Xvfb) instead of drawing headless."""
        os.makedirs(data_dir, exist_ok=True)
        self.data_dir = data_dir
        self.language = language
        args = [executable] + ([] if window else ["--headless"]) + [
            "--data-dir", data_dir, "--lang", language, "--script", "-"] + list(extra)
        video = "x11" if window else "offscreen"
        env = dict(dict(os.environ, SDL_VIDEODRIVER=video, SDL_AUDIODRIVER="dummy"),
                   **(env or {}))
        self.process = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True, encoding="utf-8",
                                        env=env)
        self.errors = []
        self.reader = threading.Thread(target=self._read_errors, daemon=True)
        self.reader.start()
        self.commands = []  # what was sent, for the report of a failure
        self.last = None
        self.log = []  # the game's log lines

    def _read_errors(self):
        for line in self.process.stderr:
            self.errors.append(line.rstrip("\n"))

    def _answer(self):
        # The game's own log lines share standard output; an answer is one JSON object line.
        line = self.process.stdout.readline()
        while line and not (line.startswith('{"frame":') or line.startswith('{"texts":') or
                            line.startswith('{"where":')):
            self.log.append(line.rstrip("\n"))
            line = self.process.stdout.readline()
        if not line:
            self.process.wait()
            self.reader.join(timeout=5)
            raise PlayError("the game ended (status %s) after: %s\n%s" % (
                self.process.returncode, " | ".join(self.commands[-6:]),
                "\n".join([e for e in self.errors if e.startswith("script line")] + self.errors[-3:])))
        return json.loads(line)

    def send(self, command):
        """Runs `command` and answers the state after it."""
        self.commands.append(command)
        self.process.stdin.write(command + "\nstate\n")
        self.process.stdin.flush()
        if command == "texts":
            texts = self._answer()["texts"]
            self.last = self._answer()
            return texts
        self.last = self._answer()
        return self.last

    def state(self):
        self.commands.append("state")
        self.process.stdin.write("state\n")
        self.process.stdin.flush()
        self.last = self._answer()
        return self.last

    def texts(self):
        return self.send("texts")

    def where(self, target):
        """The centre of `target` in screen pixels, or None when it cannot be touched now."""
        self.commands.append("where " + target)
        self.process.stdin.write("where %s\nstate\n" % target)
        self.process.stdin.flush()
        at = self._answer()["where"]
        self.last = self._answer()
        return at

    def wait_until(self, what, test, seconds=30.0, step=6, game_time_only=False):
        """Advances `step` frames at a time until test(state); PlayError once `seconds` of game
        time and as many seconds of wall time have passed. The game runs many times faster than
        the clock, while some of what it waits for (a level's bundle, pictures) is done by worker
        threads in real time: on a loaded machine a bound in frames alone gives up too early.
        `game_time_only` is for waits on what the game itself does in its frames."""
        state = self.state()
        waited = 0
        started = time.monotonic()
        while not test(state):
            if waited * FRAME > seconds and (game_time_only or
                                             time.monotonic() - started > seconds):
                raise PlayError("waited %.0f s for %s; state %s" % (seconds, what,
                                                                   json.dumps(state)))
            state = self.send("frames %d" % step)
            waited += step
        return state

    def shot(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        return self.send("shot " + path)

    def close(self):
        if self.process.poll() is None:
            try:
                self.process.stdin.write("quit\n")
                self.process.stdin.flush()
                self.process.stdin.close()
            except BrokenPipeError:
                pass
            try:
                self.process.wait(timeout=60)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.reader.join(timeout=5)
        self.process.stdout.close()
        self.process.stderr.close()
        return self.process.returncode

    def saved_progress(self):
        """The "KQData" record read straight from the prefs file (None when absent)."""
        path = os.path.join(self.data_dir, "prefs.sqlite3")
        if not os.path.exists(path):
            return None
        with sqlite3.connect(path) as db:
            for table, in db.execute("SELECT name FROM sqlite_master WHERE type='table'"):
                columns = [c[1] for c in db.execute("PRAGMA table_info(%s)" % table)]
                if "key" in columns and "value" in columns:
                    row = db.execute("SELECT value FROM %s WHERE key='KQData'" % table).fetchone()
                    if row:
                        return json.loads(row[0])
        return None

    # ---- the roads of a play ----

    def boot(self):
        """Splash, intro, main menu: waits until the tiles have flown in and can be tapped."""
        self.wait_until("the main menu", lambda s: s["menu"] == "MainMenu" and not s["fadeBusy"]
                        and s["menusVisible"], seconds=40)
        return self.send("wait 1.5")

    def settle(self, what, test, seconds=30.0):
        return self.wait_until(what, lambda s: test(s) and not s["fadeBusy"], seconds=seconds)

    def open_category(self, category):
        self.send("tap tile:" + category)
        return self.settle("the category menu of " + category,
                           lambda s: s["menu"] == "CategoryMenu:" + category)

    def start_scene(self, scene):
        """Taps the scene's button until its level plays. The list shows a few buttons at a
        time: the keyboard focus first scrolls it to the button, then a tap on a button out of
        the list's focus snaps the list to it, and the next tap plays it."""
        self.focus(lambda f: f.endswith("/Content/%d%s" % (scene.order, scene.name)),
                   "the button of " + scene.name)
        self.send("wait 0.5")
        for _ in range(4):
            state = self.send("tap scene:%d" % scene.order)
            # A tap that plays starts the fade over the screen at once, and the state right
            # after it says so; the bundle then opens on a worker thread, in real time, which
            # settle's clock bounds. A tap that only snapped the list starts nothing: the next
            # one comes once the snap, all in game time, is over. Never a second tap while a
            # level may be on its way.
            if state["fadeBusy"] or state["levelLoading"] or state["level"] is not None:
                return self.settle("the level", lambda s: s["level"] is not None
                                   and s["phase"] == "intro")
            self.send("wait 1")
        raise PlayError("scene:%d never started %s; state %s" % (scene.order, scene.name, state))

    def play_level(self, scene, answer, table=None, shots=None, fast=False, problems=None,
                   press=None):
        """Plays the running level to the end of the phase of `answer` ("Left", "Middle",
        "Right"). Each view is let finish (fast: by a tap on next, which completes what is
        moving), checked with `texts` and shot; the answer is tapped on the intro's last view.
        `press(target)` uses a control the way the road's input does (a tap by default).
        Returns the state once the menus are back or a feedback question shows."""
        problems = problems if problems is not None else []
        press = press or (lambda target: self.send("tap " + target))
        answer_texts = None
        views_seen = []
        while True:
            state = self.state()
            if state["level"] is None:
                break
            phase, view = state["phase"], state["view"]
            if not state["viewCompleted"]:
                if fast:
                    self.send("tap next")
                state = self.wait_until("view %s of %s" % (view, phase),
                                        lambda s: s["level"] is None or s["viewCompleted"])
                if state["level"] is None:
                    break
            last_of_phase = state["phaseCompleted"]
            if phase == "intro" and last_of_phase:
                # The answer buttons fly in after the last view's elements.
                state = self.send("wait 2")
            texts = self.texts()
            views_seen.append((phase, view))
            found = ["text cut off: " + t for t in self.last["cutTexts"] or []]
            if table:
                found += table.problems(texts, self.language)
            problems += ["%s %s view %d: %s" % (scene.name, phase, view, p) for p in found]
            if shots:
                self.shot(os.path.join(shots, "%s-%s-%d.png" % (scene.name, phase.replace(
                    ":", ""), view)))
            if phase == "intro" and last_of_phase:
                press("answer:%d" % ANSWERS[answer])
                self.settle("the answer's phase", lambda s: s["phase"] == "answer:%d" %
                            ANSWERS[answer] or s["level"] is None)
                continue
            before = (state["phase"], state["view"])
            if last_of_phase:
                self.send("wait 1")  # the end panel flies in
                if scene.debrief:
                    problems += self.read_debrief(scene, answer, table, shots, press)
            press("next")
            self.wait_until("the next view", lambda s: s["level"] is None or (
                s["phase"], s["view"]) != before, seconds=10)
        state = self.settle("the end of the level", lambda s: s["level"] is None, seconds=10)
        return state, views_seen, problems

    def read_debrief(self, scene, answer, table=None, shots=None, press=None):
        """Opens the end panel's "Why?" page, checks it speaks of `answer` and that its texts
        are sound (and shoots it), then closes it again; returns the problems found."""
        press = press or (lambda target: self.send("tap " + target))
        press("why")
        state = self.wait_until("the debrief page", lambda s: s.get("debrief") is not None)
        problems = []
        if state["debrief"] != {"key": scene.name + "_Debrief", "answer": ANSWERS[answer]}:
            problems.append("the debrief shows %s after %s" % (state["debrief"], answer))
        texts = self.texts()
        found = ["text cut off: " + t for t in self.last["cutTexts"] or []]
        if table:
            found += table.problems(texts, self.language)
        problems += ["%s debrief after %s: %s" % (scene.name, answer, p) for p in found]
        if shots:
            self.shot(os.path.join(shots, "%s-debrief-%s.png" % (scene.name, answer)))
        press("why:close")
        self.wait_until("the debrief closes", lambda s: s.get("debrief") is None)
        return ["%s: %s" % (scene.name, p) for p in problems]

    # ---- the keyboard ----

    def focus(self, test, what, key="tab", presses=24):
        """Presses `key` until test(focused path); PlayError naming every control passed."""
        passed = []
        state = self.state()
        for _ in range(presses):
            if state["focus"] and test(state["focus"]):
                return state
            state = self.send("key " + key)
            passed.append(state["focus"])
        raise PlayError("%s is never focused by %s; focused in turn: %s" % (what, key, passed))

    def reachable(self, key="tab", presses=24):
        """Every control `presses` presses of the key reach from here, in the order first reached.
        The presses do not stop at the first control seen again: a list that scrolls to show
        the focused control may change what the next press finds."""
        seen = []
        for _ in range(presses):
            focus = self.send("key " + key)["focus"]
            if focus not in seen:
                seen.append(focus)
        return seen
