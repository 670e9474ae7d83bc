#!/usr/bin/env python3
"""Writes the launcher icon as SVG: the game's emblem (tools/art's kq_ui.emblem, the picture of the
title screen) without its rays, filling the square, so that it still reads at 16 pixels.

    packaging/icon.py OUT.svg

The build rasterises it into the hicolor sizes. Standard library only.
"""

import os
import sys

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "art")
sys.path.insert(0, ART)

import kq_ui  # noqa: E402
from kq_svg import Doc  # noqa: E402

SIZE = 512
# The badge is 400 units of radius plus a 14-unit shadow below: fit both with a small margin.
BADGE = SIZE / 2 * 400 / 424


def icon():
    d = Doc(SIZE, SIZE)
    d.add(kq_ui.emblem(SIZE / 2, SIZE / 2 - BADGE * 7 / 400, BADGE, rays=False))
    return d


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        out.write(icon().render())
    return 0


if __name__ == "__main__":
    sys.exit(main())
