#!/usr/bin/env python3
"""Writes assets/art/char/faces.json: where the face is in every character picture.

The content check reads it to fail a view whose narration box, speech cloud, pop-up, answers or
panel covers a character's face. A face box is the face's ellipse (the head's skin, without the
hair) in the picture's own coordinates, as fractions of its width and height from the top-left
corner: [x, y, w, h]. It follows the head through the same steps the drawing takes (lean, lying
down, the person's scale, mirroring, the shift to the canvas), from kq_people's own numbers.

    python3 tools/art/faces.py           # write the file
    python3 tools/art/faces.py --check   # fail when the written file is stale

Standard library only.
"""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import kq_people as K  # noqa: E402

OUT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "art", "char", "faces.json"))


def rotated(point, degrees, centre):
    """SVG's rotate(degrees, cx, cy): clockwise on screen for a positive angle (y points down)."""
    a = math.radians(degrees)
    x, y = point[0] - centre[0], point[1] - centre[1]
    return (centre[0] + x * math.cos(a) - y * math.sin(a), centre[1] + x * math.sin(a) + y * math.cos(a))


def head_centre(p, pose, expr):
    """The head's centre in the figure's design space, before the person's scale and mirror."""
    m = p.m
    r = m["head_r"]
    if pose.legs == "bed":
        px, py = 40 + 190, 780 - 10
        hx, hy = px + 20, py - 70 if expr == "awake" else py - 40
        tilt = {"awake": -18, "asleep": -34, "quiet_tears": -62}.get(expr, -25)
        return rotated((hx, hy), tilt, (hx, hy + r * 0.6))
    if pose.legs == "cot":
        (hx, hy), tilt = K.baby_cot_head(expr)
        return rotated((hx, hy), tilt, (hx, hy + r * 0.6))
    if pose.legs == "lying":
        b = K.Body(p, K.Pose("stand", turn=1))
        hip = (K.CX, m["hip_y"])
        lift = K.FLOOR - (hip[1] + m["hip_hw"] * 0.95)
        x, y = rotated((b.hx, b.hy), -84, hip)
        return (x + 60, y + lift)
    b = K.Body(p, pose)
    centre = (b.hx, b.hy)
    if pose.tilt:
        centre = rotated(centre, pose.tilt, (K.CX, b.hy + r * 0.85))
    if pose.lean:
        pivot_y = b.legs[-1][0][1] + m["leg_w"] * 0.55 if pose.legs == "swing" else m["hip_y"] + b.dy
        centre = rotated(centre, pose.lean, (K.CX, pivot_y))
    if pose.legs == "booster":
        centre = (centre[0], centre[1] - K.BOOSTER_LIFT)  # the seat lifts the whole figure
    return centre


def face_box(name):
    who, pose, expr = K.CHARACTERS[name]
    p = K.CAST[who]
    m = p.m
    x, y = head_centre(p, pose, expr)
    rx, ry = m["head_r"] * m["face_rx"], m["head_r"] * m["face_ry"]
    if p.scale != 1.0 and pose.legs not in ("bed", "cot"):
        s = p.scale
        x, y = K.CX * (1 - s) + s * x, K.FLOOR * (1 - s) + s * y
        rx, ry = rx * s, ry * s
    if pose.mirror:
        x = 2 * K.CX - x
    y += K.SHIFT
    return [round((x - rx) / K.W, 4), round((y - ry) / K.H, 4), round(2 * rx / K.W, 4), round(2 * ry / K.H, 4)]


def render():
    faces = {"char/" + name: face_box(name) for name in sorted(K.CHARACTERS)}
    return json.dumps({"format": "kinquest-faces", "version": 1, "pictures": faces}, indent=1) + "\n"


def main(argv):
    text = render()
    if "--check" in argv:
        if not os.path.exists(OUT) or open(OUT, encoding="utf-8").read() != text:
            print(f"{OUT} is stale: run python3 tools/art/faces.py", file=sys.stderr)
            return 1
        return 0
    if not os.path.exists(OUT) or open(OUT, encoding="utf-8").read() != text:
        with open(OUT, "w", encoding="utf-8") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
