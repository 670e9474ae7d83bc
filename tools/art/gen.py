#!/usr/bin/env python3
"""Writes every picture of the game as SVG under assets/art/ (standard library only).

    python3 tools/art/gen.py                 # everything
    python3 tools/art/gen.py --only 'char/*' # a subset, by glob on the picture name
    python3 tools/art/gen.py --list          # names only
    python3 tools/art/gen.py --check         # also fail when content/art-catalogue.md names a
                                             # picture this generator cannot draw

Each nine-slice picture (kq_ui.NINE_SLICE) also gets a .sprite file next to it naming the picture
and its borders, which is what content refers to for a sliced image.

Picture names are paths below assets/art without the extension (bg/kitchen, char/boy_standing_happy,
ui/icon_next). Characters, backgrounds and props are the ones content/art-catalogue.md lists (see
kq_people.CHARACTERS, kq_scenes, kq_props).
"""

import argparse
import fnmatch
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

import kq_people  # noqa: E402
import kq_props  # noqa: E402
import kq_scenes  # noqa: E402
import kq_ui  # noqa: E402
import faces  # noqa: E402

CATALOGUE = os.path.join(ROOT, "content", "art-catalogue.md")

def catalogue_names(path=CATALOGUE):
    """Picture names mentioned in the art catalogue (bg/..., char/..., prop/..., ui/...)."""
    if not os.path.exists(path):
        return []
    text = open(path, encoding="utf-8").read()
    names = re.findall(r"(?<![\w/])((?:bg|char|prop|ui)/[a-z0-9_]+(?:/[a-z0-9_]+)*)(?:\.svg)?", text, re.I)
    seen, out = set(), []
    for n in names:
        if n not in seen:
            seen.add(n)
            out.append(n)
    return out


def all_pictures(extra_names=()):
    """Every picture the generator knows, as name -> Doc or a function returning one, and the
    catalogue names it has no drawing for."""
    pics = {}
    pics.update(kq_ui.all_ui())
    pics.update(kq_scenes.all_backgrounds())
    pics.update(kq_props.all_props())
    pics.update(kq_people.all_characters())
    missing = [n for n in extra_names if n not in pics]
    return pics, missing


def sprite_text(name):
    """The .sprite file of a nine-slice picture: the picture's path below assets and its borders
    (left, top, right, bottom) in the picture's own pixels."""
    l, t, r, b = kq_ui.NINE_SLICE[name]
    return '{"image": "art/%s.svg", "border": [%d, %d, %d, %d]}\n' % (name, l, t, r, b)


def write_if_changed(target, text):
    os.makedirs(os.path.dirname(target), exist_ok=True)
    old = None
    if os.path.exists(target):
        with open(target, encoding="utf-8") as f:
            old = f.read()
    if old != text:
        with open(target, "w", encoding="utf-8") as f:
            f.write(text)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.join(ROOT, "assets", "art"))
    ap.add_argument("--only", action="append", default=[])
    ap.add_argument("--list", action="store_true")
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    wanted = catalogue_names()
    pics, missing = all_pictures(wanted)
    names = sorted(pics)
    if args.only:
        names = [n for n in names if any(fnmatch.fnmatch(n, pat) for pat in args.only)]
    if args.list:
        print("\n".join(names))
    else:
        for n in names:
            doc = pics[n]
            if callable(doc):
                doc = doc()
            write_if_changed(os.path.join(args.out, n + ".svg"), doc.render())
        sprites = [n for n in names if n in kq_ui.NINE_SLICE]
        for n in sprites:
            write_if_changed(os.path.join(args.out, n + ".sprite"), sprite_text(n))
        # Where each character's face is, for the content check (char/faces.json).
        write_if_changed(os.path.join(args.out, "char", "faces.json"), faces.render())
        print("%d picture(s) and %d nine-slice sprite(s) written to %s" % (
            len(names), len(sprites), os.path.relpath(args.out, os.getcwd())))
    if missing:
        print("catalogue names this generator cannot draw yet:\n  " + "\n  ".join(missing), file=sys.stderr)
        if args.check:
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
