#!/usr/bin/env python3
"""Writes one contact sheet per category from the shots of a scripted play (play_scenes.py), for
a review of the pictures at a glance: the category's menu, then one row per scene, its views in
play order - the intro, the correct ending and its "Why?" page, the wrong ending and its page -
each thumbnail labelled with its file name.

    contact_sheets.py --shots OUT [--lang en,pl] [--out DIR]

reads OUT/<language>/<Scene>-<ending>/*.png and OUT/<language>/menu-<Category>.png and writes
DIR/contact-<language>-<Category>.png (DIR defaults to OUT). ImageMagick's montage draws them.
"""

import argparse
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kq_play import CATEGORIES, SceneSource  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

THUMBNAIL = "320x180+6+6"
# The labels' font (fonts-noto-core, which the game itself needs): montage has no default one.
LABEL_FONT = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"
VIEW_SHOT = re.compile(r"-(intro|answer\d)-(\d+)\.png$")


def ordered_shots(folder):
    """The shots of one play of a scene in play order: views by phase and number, then the
    debrief page."""
    if not os.path.isdir(folder):
        return []
    names = os.listdir(folder)
    views = sorted((n for n in names if VIEW_SHOT.search(n)),
                   key=lambda n: (VIEW_SHOT.search(n).group(1) != "intro", VIEW_SHOT.search(n).group(1),
                                  int(VIEW_SHOT.search(n).group(2))))
    debriefs = sorted(n for n in names if "-debrief-" in n)
    return [os.path.join(folder, n) for n in views + debriefs]


def scene_row(shots, language, scene):
    """Every view once: the intro from the correct ending's play, then each ending's own views."""
    row = []
    for ending in ("correct", "wrong"):
        for path in ordered_shots(os.path.join(shots, language, "%s-%s" % (scene.name, ending))):
            if ending == "wrong" and "-intro-" in os.path.basename(path):
                continue  # the same intro as before
            row.append(path)
    return row


def contact_sheet(shots, language, category, scenes, out):
    rows = [scene_row(shots, language, s) for s in scenes if s.category == category]
    rows = [r for r in rows if r]
    if not rows:
        return None
    menu = os.path.join(shots, language, "menu-%s.png" % category)
    if os.path.exists(menu):
        rows.insert(0, [menu])
    width = max(len(r) for r in rows)
    tiles = []
    for row in rows:
        # Each shot is shrunk as it is read ("file[320x180]"): a category of full-size shots
        # held at once would pass ImageMagick's memory limits.
        tiles += ["%s[%s]" % (shot, THUMBNAIL.split("+")[0]) for shot in row] + ["null:"] * (width - len(row))
    target = os.path.join(out, "contact-%s-%s.png" % (language, category))
    subprocess.run(["montage", "-font", LABEL_FONT, "-label", "%t", "-pointsize", "14", "-geometry", THUMBNAIL,
                    "-tile", "%dx" % width, "-background", "#F4EDE4", *tiles, target], check=True)
    return target


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--shots", required=True)
    parser.add_argument("--lang", default="en")
    parser.add_argument("--out", default="")
    args = parser.parse_args()
    out = args.out or args.shots
    os.makedirs(out, exist_ok=True)
    scenes = SceneSource.all(ROOT)
    written = []
    for language in args.lang.split(","):
        for category in CATEGORIES:
            sheet = contact_sheet(args.shots, language, category, scenes, out)
            if sheet:
                written.append(sheet)
    for sheet in written:
        print(sheet)
    if not written:
        print("no shots under %s: play the scenes with shots first" % args.shots, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
