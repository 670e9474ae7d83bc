"""The manual page's reading of --help: every shape of option line gives its option and its whole
text, and a line it cannot read stops the build instead of dropping an option."""

import unittest

import manpage

HELP = """Usage: kinquest [options]
  --help                  show this text
  --window WxH            window size, default 1280x720
  --assets DIR            assets folder, default <executable>/../share/kinquest, else
                          $KINQUEST_ASSETS, else the folder the build staged
  --install-desktop-entry write the desktop entry with the shortcut actions
  --scene C/NAME[@PHASE:VIEW]  start in that scene (and phase Intro, Left, Middle,
                          Right at its view from 1)
  --watch DIR             rebuild the content folder DIR
"""


class ReadingTheHelp(unittest.TestCase):
    def test_every_shape_of_line(self):
        self.assertEqual(manpage.options_of(HELP), [
            ["--help", "show this text"],
            ["--window WxH", "window size, default 1280x720"],
            ["--assets DIR", "assets folder, default <executable>/../share/kinquest, else "
             "$KINQUEST_ASSETS, else the folder the build staged"],
            ["--install-desktop-entry", "write the desktop entry with the shortcut actions"],
            ["--scene C/NAME[@PHASE:VIEW]", "start in that scene (and phase Intro, Left, "
             "Middle, Right at its view from 1)"],
            ["--watch DIR", "rebuild the content folder DIR"],
        ])

    def test_an_unreadable_line_stops(self):
        for help_text in ("Usage: kinquest\n", HELP + "oops, a line out of place\n"):
            with self.assertRaises(SystemExit):
                manpage.options_of(help_text)

    def test_roff_requests_and_escapes_cannot_come_from_the_text(self):
        page = manpage.page("kinquest 1", [["--x", ".TH injected"], ["--y", "a \\fB back-slash"]],
                            "https://x/")
        self.assertIn("\n\\&.TH injected\n", page)
        self.assertIn("\na \\efB back\\-slash\n", page)


if __name__ == "__main__":
    unittest.main()
