#!/usr/bin/env python3
"""Checks an installed Kin Quest: the validators pass on what it installs, and the game, started
the way a player starts it (no --assets, a fresh data folder), wins one scene headless.

  - desktop-file-validate on the desktop entry, appstreamcli validate on the metainfo, man's
    warnings on the manual page, which has an entry for every option of the executable's --help;
  - the icon at every hicolor size from 16 to 512 pixels, and scalable;
  - the metainfo's screenshots are the pictures in docs/screenshots/;
  - the game found its assets in <prefix>/share/kinquest beside its own folder (the log says so);
  - the won scene is saved;
  - the launcher action of the installed desktop entry is the shortcut the game itself publishes
    (type, name and icon of the first entry of shortcuts.json).

    packaging/check_install.py --prefix ROOT/usr              an install at ROOT/usr
    packaging/check_install.py --prefix ROOT/usr --installed-as /usr
                                                              a package extracted into ROOT
    packaging/check_install.py --install-from BUILD_FOLDER    installs BUILD_FOLDER (cmake
                                                              --install) under a temporary root

ROOT may be anywhere: the executable finds its assets from its own folder. Exit status 0 when all
holds, 1 with the reasons otherwise. Standard library only.
"""

import argparse
import configparser
import glob
import json
import os
import re
import shlex
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "playthrough"))

from kq_play import KinQuest, PlayError, SceneSource  # noqa: E402

SCENE = "Checkout"


def desktop_action(prefix):
    """(Exec as a list of words, English name, icon) of the installed entry's one action."""
    folder = os.path.join(prefix, "share", "applications")
    names = [n for n in os.listdir(folder) if n.endswith(".desktop")]
    if len(names) != 1:
        raise PlayError("expected one desktop entry in %s, found %s" % (folder, names))
    entry = configparser.RawConfigParser(interpolation=None, strict=True)
    entry.optionxform = str
    entry.read(os.path.join(folder, names[0]), encoding="utf-8")
    actions = [a for a in entry["Desktop Entry"]["Actions"].split(";") if a]
    group = entry["Desktop Action " + actions[0]]
    exec_words = shlex.split(group["Exec"].replace("\\\\", "\\"))
    return exec_words, group["Name"], group.get("Icon", "")


ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)


def icon_problems(hicolor):
    """The launcher icon must be there at every size, each picture as large as its folder says,
    and as SVG."""
    problems = []
    for size in ICON_SIZES:
        found = glob.glob(os.path.join(hicolor, "%dx%d" % (size, size), "apps", "*.png"))
        if len(found) != 1:
            problems.append("no icon of %d pixels" % size)
            continue
        with open(found[0], "rb") as picture:
            head = picture.read(24)
        if head[:8] != b"\x89PNG\r\n\x1a\n" or struct.unpack(">II", head[16:24]) != (size, size):
            problems.append("%s is not a %d-pixel PNG" % (found[0], size))
    if not glob.glob(os.path.join(hicolor, "scalable", "apps", "*.svg")):
        problems.append("no scalable icon")
    return problems


def validate(prefix):
    """The validators' complaints about the installed files, and a screenshot of the metainfo
    that docs/screenshots/ does not hold."""
    problems = []
    share = os.path.join(prefix, "share")
    entries = glob.glob(os.path.join(share, "applications", "*.desktop"))
    metainfo = glob.glob(os.path.join(share, "metainfo", "*.metainfo.xml"))
    if len(entries) != 1 or len(metainfo) != 1:
        return ["expected one desktop entry and one metainfo file, found %s and %s" % (
            entries, metainfo)]
    for command in (["desktop-file-validate"] + entries,
                    ["appstreamcli", "validate", "--no-net", "--pedantic"] + metainfo):
        try:
            done = subprocess.run(command, capture_output=True, text=True)
        except FileNotFoundError:
            problems.append("%s is not installed (scripts/setup-deps)" % command[0])
            continue
        # desktop-file-validate says nothing of a clean file, and exits 0 after mere warnings.
        quiet = command[0] != "desktop-file-validate" or not done.stdout.strip()
        if done.returncode != 0 or not quiet:
            problems.append("%s: %s" % (" ".join(command), (done.stdout + done.stderr).strip()))
    page = os.path.join(share, "man", "man6", "kinquest.6.gz")
    done = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", page], capture_output=True,
                          text=True, env=dict(os.environ, MANWIDTH="80"))
    if done.returncode != 0 or done.stderr.strip():
        problems.append("the manual page %s: %s" % (page, done.stderr.strip()))
    # Every option of the installed executable's --help has its own entry in the page.
    usage = subprocess.run([os.path.join(prefix, "games", "kinquest"), "--help"],
                           capture_output=True, text=True).stdout
    tags = set(re.findall(r"^ {7}(-\S+)", done.stdout, re.M))
    missing = [o for o in re.findall(r"^  (-\S+)", usage, re.M) if o not in tags]
    if missing or not usage:
        problems.append("the manual page lacks the options %s" % (missing or "(no --help)"))
    problems += icon_problems(os.path.join(share, "icons", "hicolor"))
    with open(metainfo[0], encoding="utf-8") as text:
        for url in re.findall(r"<image[^>]*>([^<]+)</image>", text.read()):
            picture = os.path.join(ROOT, "docs", "screenshots", url.rsplit("/", 1)[-1])
            if not os.path.isfile(picture):
                problems.append("the screenshot %s is not in docs/screenshots/" % url)
    return problems


def play(prefix, installed_as, data):
    problems = []
    executable = os.path.join(prefix, "games", "kinquest")
    scene = next(s for s in SceneSource.all(ROOT) if s.name == SCENE)
    game = KinQuest(executable, data, "en")
    try:
        game.boot()
        game.open_category(scene.category)
        game.start_scene(scene)
        game.play_level(scene, scene.correct)
    finally:
        status = game.close()
    if status != 0:
        problems.append("the game ended with status %s: %s" % (status, game.errors[-5:]))

    progress = game.saved_progress() or {}
    levels = [level for category in progress.get("Categories", []) for level in
              category.get("Levels", []) if category.get("Type") == 0 and level.get("Id") == 0]
    if not (levels and levels[0].get("Success")):
        problems.append("the won scene %s was not saved: %s" % (SCENE, progress))

    installed = os.path.join(os.path.realpath(prefix), "share", "kinquest")
    with open(os.path.join(data, "kinquest.log"), encoding="utf-8", errors="replace") as log:
        lines = [line.rstrip("\n") for line in log if line.startswith("[Assets]")]
    if lines != ["[Assets] %s (installed beside the executable)" % installed]:
        problems.append("the assets were not read from %s: %s" % (installed, lines))

    with open(os.path.join(data, "shortcuts.json"), encoding="utf-8") as published:
        first = json.load(published)[0]
    exec_words, name, icon = desktop_action(prefix)
    want_exec = [os.path.join(installed_as, "games", "kinquest"), "--shortcut", first["type"]]
    if exec_words != want_exec:
        problems.append("the desktop action runs %s, not %s" % (exec_words, want_exec))
    if (name, icon) != (first["title"], first["icon"]):
        problems.append("the desktop action is %r with icon %r, the game publishes %r, %r" % (
            name, icon, first["title"], first["icon"]))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    where = parser.add_mutually_exclusive_group(required=True)
    where.add_argument("--prefix", help="the install's prefix (ROOT/usr)")
    where.add_argument("--install-from", help="a build folder to install under a temporary root")
    parser.add_argument("--installed-as", help="the prefix the files were made for, when they "
                        "were extracted elsewhere (a package: /usr)")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="kq-installed-") as scratch:
        prefix = args.prefix
        if args.install_from:
            # A prefix the build never saw, as an extracted package has; stripped like the
            # package's executable, which is a seventh of the size.
            prefix = os.path.join(scratch, "somewhere else", "usr")
            subprocess.run(["cmake", "--install", args.install_from, "--prefix", prefix,
                            "--strip"], check=True, stdout=subprocess.DEVNULL)
        problems = validate(prefix)
        try:
            problems += play(prefix, args.installed_as or prefix, os.path.join(scratch, "data"))
        except PlayError as error:
            problems.append("the play stopped: %s" % error)
    for problem in problems:
        print("check_install: " + problem, file=sys.stderr)
    if not problems:
        print("check_install: %s is valid and won %s from its own assets" % (prefix, SCENE))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
