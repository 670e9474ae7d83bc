"""Golden pictures: four screens of the headless game drawn at 480 x 270 (the main menu, the card
window, a category menu, the first view of a scene) compared with the pictures stored in
tests/golden/. A pixel counts as changed when one of its channels moved by more than
CHANNEL_TOLERANCE steps; a screen fails when more than CHANGED_SHARE of its pixels changed, and
the failure names the 30 x 30 square with the most changes.

When a change of the pictures is meant, scripts/update-goldens writes them anew (look at them
before committing). KQ_EXECUTABLE names the game; KQ_OUTPUT the folder for this run's pictures.
"""

import json
import os
import shutil
import sqlite3
import struct
import sys
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kq_play import KinQuest, SceneSource  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
EXECUTABLE = os.environ.get("KQ_EXECUTABLE", os.path.join(ROOT, "build/normal/src/app/kinquest"))
OUTPUT = os.environ.get("KQ_OUTPUT", os.path.join(ROOT, "build/playthrough-output"))
GOLDEN = os.path.join(ROOT, "tests", "golden")
UPDATE = os.environ.get("KQ_UPDATE_GOLDENS") == "1"
SCREEN = "480x270"
CHANNEL_TOLERANCE = 16
CHANGED_SHARE = 0.005
SQUARE = 30


def read_png(path):
    """(width, height, channels, rows of bytes) of an 8-bit, non-interlaced RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s is not a PNG" % path)
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("%s: only 8-bit RGB or RGBA, not interlaced" % path)
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(row)
        previous = row
    return width, height, channels, rows


def compare(golden_path, shot_path):
    """None when the shot matches its golden within the tolerance, else what is wrong."""
    gw, gh, gc, golden = read_png(golden_path)
    sw, sh, sc, shot = read_png(shot_path)
    if (gw, gh) != (sw, sh):
        return "size %dx%d, the golden is %dx%d" % (sw, sh, gw, gh)
    changed = 0
    squares = {}
    for y in range(gh):
        g, s = golden[y], shot[y]
        for x in range(gw):
            worst = max(abs(g[x * gc + k] - s[x * sc + k]) for k in range(3))
            if worst > CHANNEL_TOLERANCE:
                changed += 1
                key = (x // SQUARE, y // SQUARE)
                count, most = squares.get(key, (0, 0))
                squares[key] = (count + 1, max(most, worst))
    if changed <= CHANGED_SHARE * gw * gh:
        return None
    (qx, qy), (count, most) = max(squares.items(), key=lambda item: item[1][0])
    return ("%d of %d pixels changed by more than %d steps (%.2f %%, at most %.2f %% allowed); "
            "the most in the square at x %d-%d, y %d-%d: %d pixels, up to %d steps"
            % (changed, gw * gh, CHANNEL_TOLERANCE, 100.0 * changed / (gw * gh),
               100.0 * CHANGED_SHARE, qx * SQUARE, qx * SQUARE + SQUARE - 1, qy * SQUARE,
               qy * SQUARE + SQUARE - 1, count, most))


class Goldens(unittest.TestCase):
    def test_screens_match_their_goldens(self):
        folder = os.path.join(OUTPUT, "goldens")
        shutil.rmtree(folder, ignore_errors=True)
        data = os.path.join(folder, "data")
        os.makedirs(data)
        # Checkout finished earlier: the card window of its category can be opened.
        record = {"Categories": [{"Type": 0, "Levels": [{"Id": 0, "Success": True}]}]}
        with sqlite3.connect(os.path.join(data, "prefs.sqlite3")) as db:
            db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value)")
            db.execute("INSERT INTO prefs VALUES(?, ?)", ("KQData", json.dumps(record)))
        scene = next(s for s in SceneSource.all(ROOT) if s.name == "Checkout")
        game = KinQuest(EXECUTABLE, data, "en", extra=["--screen", SCREEN, "--seed", "7"])
        shots = []

        def shoot(name):
            path = os.path.join(folder, name + ".png")
            game.shot(path)
            shots.append((name, path))

        try:
            game.boot()
            shoot("main-menu")
            game.send("tap card:" + scene.category)
            game.settle("the card window", lambda s: s["cardOpen"], seconds=10)
            game.send("wait 1")
            shoot("card-window")
            game.send("key back")
            game.settle("the card closed", lambda s: not s["cardOpen"], seconds=10)
            game.open_category(scene.category)
            game.send("wait 1")
            shoot("category-menu")
            game.start_scene(scene)
            game.wait_until("the first view", lambda s: s["viewCompleted"])
            shoot("checkout-view")
        finally:
            status = game.close()
        self.assertEqual(status, 0, game.errors[-5:])
        problems = []
        for name, path in shots:
            golden = os.path.join(GOLDEN, name + ".png")
            if UPDATE:
                os.makedirs(GOLDEN, exist_ok=True)
                shutil.copyfile(path, golden)
                continue
            if not os.path.exists(golden):
                problems.append("%s: no golden %s" % (name, golden))
                continue
            wrong = compare(golden, path)
            if wrong:
                problems.append("%s (%s): %s" % (name, path, wrong))
        if problems:
            self.fail("\n".join(problems) + "\nIf the change is meant, run scripts/update-goldens "
                      "and look at the new pictures in tests/golden/ before committing them.")


if __name__ == "__main__":
    unittest.main()
