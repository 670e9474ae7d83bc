#!/usr/bin/env python3
"""The game in a real window on an X server without a window manager (a private Xvfb with a
1600 x 1000 screen): F11 fills the screen with the picture letterboxed, and the window's size and
fullscreen state outlive a restart. Reads the screen with xwd."""

import os
import shutil
import struct
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from kq_play import KinQuest  # noqa: E402

EXECUTABLE = os.environ.get("KQ_EXECUTABLE", "")
OUTPUT = os.environ.get("KQ_OUTPUT", "/tmp")


class XServer:
    """A private Xvfb. It picks a free display number itself and writes it to a pipe
    (-displayfd), so that tests side by side never race for one as `xvfb-run -a` can. It keeps
    running as it is between the game's starts (-noreset): by default Xvfb resets itself when its
    last client leaves, and a start that arrives during the reset finds no X server."""

    def __init__(self, screen):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", screen, "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            number = pipe.readline().strip()
        if not number:
            self.process.kill()
            self.process.wait()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=30)


def screen_pixels(display):
    """The X screen as (width, height, pixel(x, y) -> (r, g, b)), read with xwd."""
    data = subprocess.run(["xwd", "-root", "-silent"], check=True, capture_output=True,
                          env=dict(os.environ, DISPLAY=display)).stdout
    header = struct.unpack(">25I", data[:100])
    size, width, height, per_line, colours = header[0], header[4], header[5], header[12], header[19]
    start = size + colours * 12

    def pixel(x, y):
        i = start + y * per_line + x * 4
        blue, green, red = data[i], data[i + 1], data[i + 2]
        return red, green, blue
    return width, height, pixel


class WindowRoad(unittest.TestCase):
    def setUp(self):
        self.data = os.path.join(OUTPUT, "WindowRoad", "data")
        shutil.rmtree(self.data, ignore_errors=True)
        self.server = XServer("1600x1000x24")
        self.addCleanup(self.server.stop)

    def start(self, *extra):
        game = KinQuest(EXECUTABLE, self.data, "en", extra=extra, window=True,
                        env={"DISPLAY": self.server.display})
        self.addCleanup(game.close)
        return game

    def test_f11_fills_the_screen_letterboxed_and_a_restart_keeps_the_window(self):
        game = self.start("--window", "900x500")
        state = game.send("frames 30")
        self.assertEqual((state["window"]["width"], state["window"]["height"]), (900, 500))
        self.assertFalse(state["window"]["fullscreen"])

        state = game.send("key fullscreen")
        game.send("frames 30")
        window = game.state()["window"]
        width, height, pixel = screen_pixels(self.server.display)
        self.assertEqual((window["x"], window["y"], window["width"], window["height"]),
                         (0, 0, width, height), "the window covers the whole screen")
        self.assertTrue(window["fullscreen"])
        # The 16:9 picture fills the width of the 16:10 screen; black bars above and below.
        bar = (height - width * 9 // 16) // 2
        self.assertGreater(bar, 10)
        for y in (2, bar - 3, height - bar + 3, height - 3):
            self.assertEqual(pixel(width // 2, y), (0, 0, 0), "bar at y %d" % y)
        for x, y in ((3, height // 2), (width - 4, height // 2), (width // 2, bar + 3),
                     (width // 2, height - bar - 4)):
            self.assertNotEqual(pixel(x, y), (0, 0, 0), "picture at %d, %d" % (x, y))

        # Back to the window it was, which the next start opens again.
        state = game.send("key fullscreen")
        game.send("frames 30")
        window = game.state()["window"]
        self.assertEqual((window["width"], window["height"]), (900, 500))
        self.assertEqual(game.close(), 0, "\n".join(game.errors[-5:]))

        again = self.start()
        window = again.send("frames 30")["window"]
        self.assertEqual((window["width"], window["height"], window["fullscreen"]),
                         (900, 500, False))
        again.send("key fullscreen")
        self.assertEqual(again.close(), 0)

        # Left fullscreen, it starts fullscreen, over the whole screen.
        third = self.start()
        window = third.send("frames 30")["window"]
        self.assertTrue(window["fullscreen"])
        self.assertEqual((window["width"], window["height"]), (width, height))


if __name__ == "__main__":
    unittest.main()
