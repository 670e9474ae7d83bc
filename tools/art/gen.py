#!/usr/bin/env python3
"""Writes every picture of the game as SVG under assets/art/ (standard library only).

    python3 tools/art/gen.py                 # everything
    python3 tools/art/gen.py --only 'char/*' # a subset, by glob on the picture name
    python3 tools/art/gen.py --list          # names only
    python3 tools/art/gen.py --check         # also fail when content/art-catalogue.md names a
                                             # picture this generator cannot draw

Picture names are paths below assets/art without the extension (bg/kitchen, char/boy_standing_happy,
ui/icon_next). Characters are drawn from their names: <who>_<pose>_<expression>; the default set
below plus every char/ name the art catalogue mentions.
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
from kq_svg import Doc  # noqa: E402

CATALOGUE = os.path.join(ROOT, "content", "art-catalogue.md")

# A base set of characters that is always drawn, whatever the catalogue asks for.
DEFAULT_CHARACTERS = [
    "parent_standing_calm", "parent_standing_happy", "parent_standing_tired", "parent_standing_worried",
    "parent_standing_surprised", "parent_arms_crossed_angry", "parent_kneeling_kind", "parent_kneeling_open_calm",
    "parent_hands_on_hips_firm", "parent_pointing_shouting", "parent_sitting_tired", "parent_standing_proud",
    "parent_standing_sad", "parent_phone_worried",
    "boy_standing_happy", "boy_standing_sad", "boy_standing_angry", "boy_standing_surprised", "boy_standing_calm",
    "boy_standing_proud", "boy_standing_tired", "boy_arms_crossed_sulky", "boy_cheering_excited", "boy_hands_on_face_crying",
    "girl_standing_happy", "girl_standing_sad", "girl_standing_angry", "girl_standing_surprised", "girl_standing_calm",
    "girl_standing_proud", "girl_standing_tired", "girl_hands_on_face_crying", "girl_holding_proud", "girl_tantrum_crying",
    "toddler_standing_happy", "toddler_standing_sad", "toddler_tantrum_crying", "toddler_reaching_up_happy",
    "toddler_standing_surprised", "toddler_standing_calm", "toddler_sitting_floor_happy", "toddler_standing_tired",
]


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


def character(name):
    parsed = kq_people.parse_name(name)
    if not parsed:
        return None
    d = Doc(kq_people.W, kq_people.H)
    d.add(kq_people.figure(kq_people.CAST[parsed[0]], parsed[1], parsed[2]))
    return d


def all_pictures(extra_names=()):
    pics = {}
    pics.update(kq_ui.all_ui())
    pics.update(kq_scenes.all_backgrounds())
    pics.update(kq_props.all_props())
    missing = []
    for name in DEFAULT_CHARACTERS:
        pics["char/" + name] = lambda n=name: character(n)
    for full in extra_names:
        if full in pics:
            continue
        kind, _, name = full.partition("/")
        if kind == "char" and kq_people.parse_name(name):
            pics[full] = lambda n=name: character(n)
        else:
            missing.append(full)
    return pics, missing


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
            target = os.path.join(args.out, n + ".svg")
            os.makedirs(os.path.dirname(target), exist_ok=True)
            text = doc.render()
            old = open(target, encoding="utf-8").read() if os.path.exists(target) else None
            if old != text:
                with open(target, "w", encoding="utf-8") as f:
                    f.write(text)
        print("%d picture(s) written to %s" % (len(names), os.path.relpath(args.out, os.getcwd())))
    if missing:
        print("catalogue names this generator cannot draw yet:\n  " + "\n  ".join(missing), file=sys.stderr)
        if args.check:
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
