"""Menu and play-screen art: emblem, category tiles and cards, icons, frames, bubbles, panels.

9-slice pictures declare their borders in NINE_SLICE (left, top, right, bottom, in the picture's
own pixels); docs/art.md lists them too. Nothing here draws letters: every text is the game's.
"""

import math

import kq_palette as C
from kq_svg import (Doc, circle, ellipse, g, heart_d, line, mix, path, polygon, polyline, rect,
                    rotate, round_rect_d, rounded_poly_d, smooth_d, star_points, stroke_path,
                    translate, scale, P, fmt, arc_points)

CATEGORIES = ["HandlingEmotions", "EngagingCooperation", "ResolvingConflicts", "PraiseAndAppreciation"]

NINE_SLICE = {
    "ui/cloud_left": (150, 90, 150, 150),
    "ui/cloud_right": (150, 90, 150, 150),
    "ui/cloud_none": (110, 90, 110, 110),
    "ui/narration_box": (64, 56, 64, 64),
    "ui/button": (72, 60, 72, 76),
    "ui/button_light": (72, 60, 72, 76),
    "ui/button_answer": (80, 64, 80, 84),
    "ui/panel": (96, 96, 96, 110),
    "ui/divider": (40, 0, 40, 0),
}


# ------------------------------------------------------------------------------ emblem

def emblem(cx, cy, s, rays=True):
    """The game's mark: a parent and a child holding hands under a heart, in a round badge.
    s is the badge radius. Like the parent of the scenes, the parent here has short hair and no
    cue of being a mother or a father."""
    k = s / 400.0
    out = []
    if rays:
        for i in range(16):
            a = i * 360 / 16
            out.append(g(path(rounded_poly_d([(cx - 30 * k, cy - 380 * k), (cx, cy - 470 * k), (cx + 30 * k, cy - 380 * k)], 10 * k),
                              fill=C.SUN if i % 2 == 0 else C.HONEY), transform=rotate(a, cx, cy)))
    out.append(circle(cx, cy + 14 * k, 400 * k, fill=C.TERRACOTTA))
    out.append(circle(cx, cy, 400 * k, fill=C.CORAL))
    out.append(circle(cx, cy, 346 * k, fill=C.CREAM))
    # sky glow and hill inside the disc (kept inside by construction: a chord of the inner circle)
    hill = []
    for x, y in arc_points(cx, cy, 346 * k, 346 * k, 20, 160, 30):
        hill.append((x, y))
    top = [(cx - 325 * k, cy + 118 * k), (cx - 150 * k, cy + 70 * k), (cx + 60 * k, cy + 90 * k), (cx + 325 * k, cy + 118 * k)]
    out.append(path("M" + P(*hill[0]) + "".join(" L" + P(*p) for p in hill[1:]) +
                    " L" + P(*top[0]) + " Q" + P(cx - 150 * k, cy + 50 * k) + " " + P(cx, cy + 80 * k) +
                    " Q" + P(cx + 170 * k, cy + 108 * k) + " " + P(*top[3]) + " Z", fill=C.SAGE))
    out.append(path(heart_d(cx, cy - 130 * k, 118 * k), fill=C.CORAL))
    out.append(path(heart_d(cx - 28 * k, cy - 160 * k, 26 * k), fill=C.CREAM, opacity=0.55))
    # the parent (left) and the child (right), joined at the hands
    px, py = cx - 110 * k, cy + 80 * k
    out.append(path(rounded_poly_d([(px - 62 * k, py + 70 * k), (px - 48 * k, py - 120 * k), (px + 48 * k, py - 120 * k), (px + 62 * k, py + 70 * k)],
                                   [20 * k, 44 * k, 44 * k, 20 * k]), fill=C.TEAL))
    out.append(circle(px, py - 178 * k, 56 * k, fill=C.SKIN["medium"][0]))
    out.append(path("M%s A%s %s 0 0 1 %s Q%s %s Z" % (P(px - 58 * k, py - 180 * k), fmt(58 * k), fmt(58 * k), P(px + 58 * k, py - 180 * k),
                                                     P(px, py - 210 * k), P(px - 58 * k, py - 180 * k)), fill=C.HAIR["dark"]))
    chx, chy = cx + 110 * k, cy + 110 * k
    out.append(path(rounded_poly_d([(chx - 46 * k, chy + 40 * k), (chx - 36 * k, chy - 80 * k), (chx + 36 * k, chy - 80 * k), (chx + 46 * k, chy + 40 * k)],
                                   [16 * k, 32 * k, 32 * k, 16 * k]), fill=C.SUN))
    out.append(circle(chx, chy - 124 * k, 46 * k, fill=C.SKIN["tan"][0]))
    out.append(path("M%s A%s %s 0 0 1 %s Q%s %s Z" % (P(chx - 48 * k, chy - 126 * k), fmt(48 * k), fmt(48 * k), P(chx + 48 * k, chy - 126 * k),
                                                     P(chx + 10 * k, chy - 150 * k), P(chx - 48 * k, chy - 126 * k)), fill=C.HAIR["dark"]))
    out.append(stroke_path("M%s Q%s %s" % (P(px + 40 * k, py - 70 * k), P(cx, cy + 60 * k), P(chx - 30 * k, chy - 50 * k)),
                           C.SKIN["medium"][0], 26 * k))
    out.append(circle(cx + 2 * k, cy + 38 * k, 20 * k, fill=C.SKIN["tan"][0]))
    # smiles
    for hx, hy, r in ((px, py - 178 * k, 56 * k), (chx, chy - 124 * k, 46 * k)):
        out.append(stroke_path("M%s Q%s %s" % (P(hx - 0.35 * r, hy + 0.25 * r), P(hx, hy + 0.6 * r), P(hx + 0.35 * r, hy + 0.25 * r)), C.INK, 0.12 * r))
        for sx in (-1, 1):
            out.append(circle(hx + sx * 0.38 * r, hy - 0.02 * r, 0.1 * r, fill=C.INK))
    return out


def logo():
    d = Doc(1024, 1024)
    d.add(emblem(512, 512, 400))
    return d


def splash():
    d = Doc(1920, 1080)
    bg = d.linear(0, 0, 0, 1080, [(0, C.CREAM), (1, C.PEACH)])
    d.add(rect(0, 0, 1920, 1080, fill=bg))
    glow = d.radial(960, 520, 620, [(0, C.HONEY, 0.7), (1, C.HONEY, 0)])
    d.add(circle(960, 520, 620, fill=glow))
    # Neither an emblem nor shapes of its own: the splash scene draws the one logo over this,
    # gliding to its place in the intro while this fades into the intro's backdrop, whose shapes
    # then come in alone instead of crossing a second set.
    return d


# ------------------------------------------------------------------------------ icons

ICON = 160
ICX, ICY, IR = 80, 76, 68


def _disc(color, glyph):
    d = Doc(ICON, ICON)
    d.add(circle(ICX, ICY + 7, IR, fill=mix(color, C.INK, 0.3)))
    d.add(circle(ICX, ICY, IR, fill=color))
    d.add(path("M%s A%s %s 0 0 1 %s" % (P(ICX - 46, ICY - 36), fmt(58), fmt(58), P(ICX + 30, ICY - 52)),
               fill="none", stroke=C.WHITE, stroke_width=7, stroke_linecap="round", opacity=0.25))
    d.add(glyph)
    return d


def _arrow(direction):
    s = direction
    return [stroke_path("M%s L%s" % (P(ICX - 30 * s, ICY), P(ICX + 28 * s, ICY)), C.CREAM, 16),
            stroke_path("M%s L%s L%s" % (P(ICX + 4 * s, ICY - 26), P(ICX + 30 * s, ICY), P(ICX + 4 * s, ICY + 26)), C.CREAM, 16)]


def _chevron(direction):
    s = direction
    return [stroke_path("M%s L%s L%s" % (P(ICX - 10 * s, ICY - 28), P(ICX + 16 * s, ICY), P(ICX - 10 * s, ICY + 28)), C.CREAM, 18)]


def _home(col):
    body = rounded_poly_d([(ICX, ICY - 40), (ICX + 40, ICY - 4), (ICX + 30, ICY - 4), (ICX + 30, ICY + 34),
                           (ICX - 30, ICY + 34), (ICX - 30, ICY - 4), (ICX - 40, ICY - 4)], [6, 6, 2, 8, 8, 2, 6])
    return [path(body, fill=C.CREAM), path(round_rect_d(ICX - 10, ICY + 8, 20, 26, 6), fill=col)]


def _gear(col):
    pts = []
    n = 8
    for i in range(n * 4):
        a = math.radians(i * 360 / (n * 4) - 90 + 360 / (n * 8))
        rr = 42 if (i % 4) in (0, 1) else 31
        pts.append((ICX + rr * math.cos(a), ICY + rr * math.sin(a)))
    return [path(rounded_poly_d(pts, 4), fill=C.CREAM), circle(ICX, ICY, 14, fill=col)]


def _speaker():
    return [path(rounded_poly_d([(ICX - 38, ICY - 14), (ICX - 20, ICY - 14), (ICX + 2, ICY - 34), (ICX + 2, ICY + 34),
                                 (ICX - 20, ICY + 14), (ICX - 38, ICY + 14)], [5, 2, 6, 6, 2, 5]), fill=C.CREAM)]


def _waves():
    return [stroke_path("M%s A%s %s 0 0 1 %s" % (P(ICX + 16, ICY - 16), 22, 22, P(ICX + 16, ICY + 16)), C.CREAM, 9),
            stroke_path("M%s A%s %s 0 0 1 %s" % (P(ICX + 26, ICY - 32), 42, 42, P(ICX + 26, ICY + 32)), C.CREAM, 9)]


def _cross(cx, cy, s, w, col=C.CREAM):
    return [stroke_path("M%s L%s" % (P(cx - s, cy - s), P(cx + s, cy + s)), col, w),
            stroke_path("M%s L%s" % (P(cx - s, cy + s), P(cx + s, cy - s)), col, w)]


def _notes():
    out = []
    for x, y in ((ICX - 22, ICY + 24), (ICX + 26, ICY + 16)):
        out.append(ellipse(x, y, 15, 11, fill=C.CREAM, transform=rotate(-22, x, y)))
        out.append(rect(x + 8, y - 54, 8, 56, 3, fill=C.CREAM))
    out.append(polygon([(ICX - 14, ICY - 30), (ICX + 42, ICY - 42), (ICX + 42, ICY - 26), (ICX - 14, ICY - 14)], fill=C.CREAM))
    return out


def _slash(col):
    return [stroke_path("M%s L%s" % (P(ICX - 44, ICY - 44), P(ICX + 44, ICY + 44)), col, 22),
            stroke_path("M%s L%s" % (P(ICX - 44, ICY - 44), P(ICX + 44, ICY + 44)), C.CREAM, 10)]


def _magnifier(col, plus):
    gx, gy = ICX - 8, ICY - 8
    out = [stroke_path("M%s L%s" % (P(gx + 24, gy + 24), P(ICX + 36, ICY + 36)), C.CREAM, 16),
           circle(gx, gy, 30, fill=col, stroke=C.CREAM, stroke_width=11),
           stroke_path("M%s L%s" % (P(gx - 14, gy), P(gx + 14, gy)), C.CREAM, 9)]
    if plus:
        out.append(stroke_path("M%s L%s" % (P(gx, gy - 14), P(gx, gy + 14)), C.CREAM, 9))
    return out


def _share():
    a, b, c = (ICX - 26, ICY), (ICX + 24, ICY - 28), (ICX + 24, ICY + 28)
    return [stroke_path("M%s L%s L%s" % (P(*b), P(*a), P(*c)), C.CREAM, 9)] + [circle(x, y, 15, fill=C.CREAM) for x, y in (a, b, c)]


def _restart(col, ccw=False):
    pts = arc_points(ICX, ICY + 2, 34, 34, -50, 230, 28)
    s = -1 if ccw else 1
    if ccw:
        pts = [(2 * ICX - x, y) for x, y in pts]
    ex, ey = pts[0]
    out = [stroke_path("M" + " L".join(P(x, y) for x, y in pts), C.CREAM, 13)]
    out.append(polygon([(ex - s * 20, ey - 14), (ex + s * 16, ey - 14), (ex + s * 4, ey + 20)], fill=C.CREAM,
                       transform=rotate(s * 35, ex, ey)))
    return out


def _globe(col):
    return [circle(ICX, ICY, 38, fill=C.CREAM), ellipse(ICX, ICY, 15, 38, fill="none", stroke=col, stroke_width=6),
            stroke_path("M%s L%s" % (P(ICX - 38, ICY), P(ICX + 38, ICY)), col, 6),
            stroke_path("M%s Q%s %s" % (P(ICX - 32, ICY - 20), P(ICX, ICY - 12), P(ICX + 32, ICY - 20)), col, 5),
            stroke_path("M%s Q%s %s" % (P(ICX - 32, ICY + 20), P(ICX, ICY + 12), P(ICX + 32, ICY + 20)), col, 5)]


def _smiley(col, happy):
    out = [circle(ICX, ICY, 40, fill=C.CREAM), circle(ICX - 14, ICY - 10, 6, fill=col), circle(ICX + 14, ICY - 10, 6, fill=col)]
    if happy:
        out.append(stroke_path("M%s Q%s %s" % (P(ICX - 20, ICY + 8), P(ICX, ICY + 28), P(ICX + 20, ICY + 8)), col, 7))
    else:
        out.append(stroke_path("M%s Q%s %s" % (P(ICX - 18, ICY + 22), P(ICX, ICY + 6), P(ICX + 18, ICY + 22)), col, 7))
    return out


def _mail(col):
    return [path(round_rect_d(ICX - 40, ICY - 28, 80, 56, 10), fill=C.CREAM),
            stroke_path("M%s L%s L%s" % (P(ICX - 34, ICY - 20), P(ICX, ICY + 6), P(ICX + 34, ICY - 20)), col, 7)]


def _records(col):
    """A sheet of recorded lines: the player's own data."""
    sheet = [path(round_rect_d(ICX - 30, ICY - 38, 60, 76, 10), fill=C.CREAM)]
    rows = [stroke_path("M%s L%s" % (P(ICX - 16, ICY + dy), P(ICX + (16 if dy < 18 else 4), ICY + dy)), col, 7)
            for dy in (-20, -4, 12, 28)]
    return sheet + rows


def _history(col):
    """A speech cloud of lines: the lines of the scene so far."""
    cloud = [path(round_rect_d(ICX - 38, ICY - 32, 76, 54, 14), fill=C.CREAM),
             polygon([(ICX - 22, ICY + 18), (ICX - 4, ICY + 18), (ICX - 26, ICY + 38)], fill=C.CREAM)]
    rows = [stroke_path("M%s L%s" % (P(ICX - 22, ICY + dy), P(ICX + (22 if dy < 4 else 6), ICY + dy)), col, 7)
            for dy in (-16, -4, 8)]
    return cloud + rows


def _medal(color, glyph):
    d = Doc(ICON, ICON)
    for s in (-1, 1):
        d.add(polygon([(ICX + s * 10, ICY + 30), (ICX + s * 42, ICY + 30), (ICX + s * 36, ICY + 78), (ICX + s * 24, ICY + 66),
                       (ICX + s * 10, ICY + 80)], fill=C.CORAL if s < 0 else C.TERRACOTTA))
    pts = star_points(ICX, ICY - 6, 66, 56, 14)
    d.add(path(rounded_poly_d([(x, y + 5) for x, y in pts], 5), fill=mix(color, C.INK, 0.3)))
    d.add(path(rounded_poly_d(pts, 5), fill=color))
    d.add(circle(ICX, ICY - 6, 44, fill=mix(color, C.WHITE, 0.25)))
    d.add(glyph)
    return d


def _person():
    """The accessibility sign: a figure with open arms."""
    arms = stroke_path("M%s L%s" % (P(ICX - 32, ICY - 12), P(ICX + 32, ICY - 12)), C.CREAM, 10)
    body = stroke_path("M%s L%s" % (P(ICX, ICY - 12), P(ICX, ICY + 14)), C.CREAM, 12)
    legs = stroke_path("M%s L%s L%s" % (P(ICX - 18, ICY + 42), P(ICX, ICY + 12), P(ICX + 18, ICY + 42)), C.CREAM, 10)
    return [circle(ICX, ICY - 32, 10, fill=C.CREAM), arms, body, legs]


def _pad():
    """A game controller: its body, a d-pad at the left, two buttons at the right."""
    body = path(round_rect_d(ICX - 44, ICY - 22, 88, 48, 22), fill=C.CREAM)
    cross = [stroke_path("M%s L%s" % (P(ICX - 30, ICY + 2), P(ICX - 10, ICY + 2)), C.INK, 7),
             stroke_path("M%s L%s" % (P(ICX - 20, ICY - 8), P(ICX - 20, ICY + 12)), C.INK, 7)]
    buttons = [circle(ICX + 16, ICY + 8, 6, fill=C.INK), circle(ICX + 28, ICY - 4, 6, fill=C.INK)]
    return [body] + cross + buttons


def icons():
    teal, coral, muted = C.TEAL, C.CORAL, C.STONE_DARK
    out = {
        "ui/icon_next": _disc(coral, _arrow(1)),
        "ui/icon_back": _disc(teal, _arrow(-1)),
        "ui/icon_home": _disc(teal, _home(teal)),
        "ui/icon_settings": _disc(teal, _gear(teal)),
        "ui/icon_sound_on": _disc(teal, _speaker() + _waves()),
        "ui/icon_sound_off": _disc(muted, _speaker() + _cross(ICX + 28, ICY, 13, 9)),
        "ui/icon_music_on": _disc(teal, _notes()),
        "ui/icon_music_off": _disc(muted, _notes() + _slash(muted)),
        "ui/icon_zoom": _disc(teal, _magnifier(teal, True)),
        "ui/icon_unzoom": _disc(teal, _magnifier(teal, False)),
        "ui/icon_share": _disc(teal, _share()),
        "ui/icon_close": _disc(C.TERRACOTTA, _cross(ICX, ICY, 24, 16)),
        "ui/icon_favourite": _disc(C.ROSE, [path(heart_d(ICX, ICY + 2, 36), fill=C.CREAM)]),
        "ui/icon_restart": _disc(teal, _restart(teal)),
        "ui/icon_reset": _disc(C.TERRACOTTA, _restart(C.TERRACOTTA, ccw=True) + [circle(ICX, ICY + 2, 9, fill=C.CREAM)]),
        "ui/icon_language": _disc(teal, _globe(teal)),
        "ui/icon_arrow_left": _disc(coral, _chevron(-1)),
        "ui/icon_arrow_right": _disc(coral, _chevron(1)),
        "ui/icon_like": _disc(C.LEAF, _smiley(C.LEAF, True)),
        "ui/icon_dislike": _disc(C.DUSK, _smiley(C.DUSK, False)),
        "ui/icon_rate": _disc(C.SUN, [path(rounded_poly_d(star_points(ICX, ICY + 3, 44, 19), 4), fill=C.CREAM)]),
        "ui/icon_mail": _disc(teal, _mail(teal)),
        "ui/icon_data": _disc(teal, _records(teal)),
        "ui/icon_accessibility": _disc(teal, _person()),
        "ui/icon_history": _disc(teal, _history(teal)),
        "ui/icon_controls": _disc(teal, _pad()),
        "ui/icon_play": _disc(coral, [path(rounded_poly_d([(ICX - 18, ICY - 32), (ICX + 32, ICY), (ICX - 18, ICY + 32)], 8), fill=C.CREAM)]),
        "ui/badge_success": _medal(C.SUN, [stroke_path("M%s L%s L%s" % (P(ICX - 22, ICY - 6), P(ICX - 5, ICY + 12), P(ICX + 24, ICY - 22)),
                                                       C.INK, 13)]),  # dark on the light disc: told from the heart without colour
        "ui/badge_favourite": _medal(C.ROSE, [path(heart_d(ICX, ICY - 4, 28), fill=C.CREAM)]),
    }
    dot = Doc(64, 64)
    dot.add(circle(32, 34, 26, fill=mix(C.CORAL, C.INK, 0.3)), circle(32, 31, 26, fill=C.CORAL), circle(32, 31, 10, fill=C.CREAM))
    out["ui/notification_dot"] = dot
    return out


# ------------------------------------------------------------------------------ category pictures

def _motif(cat, cx, cy, s):
    """The picture of a category, fitted in a box of about 2s around (cx, cy)."""
    main, light, dark = C.CATEGORY[cat]
    k = s / 200.0
    out = []
    if cat == "HandlingEmotions":
        # a calm heart between a little rain cloud and the sun: feelings come and go
        out.append(circle(cx + 120 * k, cy - 120 * k, 58 * k, fill=C.SUN))
        for i in range(8):
            out.append(g(rect(cx + 116 * k, cy - 212 * k, 8 * k, 22 * k, 4 * k, fill=C.SUN), transform=rotate(i * 45, cx + 120 * k, cy - 120 * k)))
        for i, (x, y) in enumerate([(-150, -60), (-120, -40), (-175, -35)]):
            out.append(stroke_path("M%s L%s" % (P(cx + x * k, cy + y * k), P(cx + (x - 8) * k, cy + (y + 26) * k)), C.TEAR, 9 * k))
        for x, y, r in [(-150, -110, 42), (-110, -100, 34), (-190, -96, 30), (-150, -84, 38)]:
            out.append(circle(cx + x * k, cy + y * k, r * k, fill=C.SKY_LIGHT))
        out.append(path(heart_d(cx, cy + 40 * k, 150 * k), fill=main))
        out.append(path(heart_d(cx - 60 * k, cy - 30 * k, 26 * k), fill=C.WHITE, opacity=0.35))
        for sx in (-1, 1):
            out.append(stroke_path("M%s Q%s %s" % (P(cx + sx * 52 * k - 18 * k, cy + 40 * k), P(cx + sx * 52 * k, cy + 58 * k), P(cx + sx * 52 * k + 18 * k, cy + 40 * k)),
                                   C.INK, 9 * k))
            out.append(ellipse(cx + sx * 84 * k, cy + 78 * k, 20 * k, 12 * k, fill=C.ROSE, opacity=0.9))
        out.append(stroke_path("M%s Q%s %s" % (P(cx - 26 * k, cy + 90 * k), P(cx, cy + 114 * k), P(cx + 26 * k, cy + 90 * k)), C.INK, 9 * k))
    elif cat == "EngagingCooperation":
        # two puzzle pieces that fit together
        def piece(x, y, w, col, knob_right):
            h = w
            r = w * 0.17
            d = "M%s" % P(x, y)
            d += " L%s" % P(x + w, y)
            if knob_right:
                d += " L%s" % P(x + w, y + h * 0.33)
                d += " C%s %s %s" % (P(x + w + r * 1.9, y + h * 0.2), P(x + w + r * 1.9, y + h * 0.8), P(x + w, y + h * 0.67))
            d += " L%s L%s" % (P(x + w, y + h), P(x, y + h))
            if not knob_right:
                d += " L%s" % P(x, y + h * 0.67)
                d += " C%s %s %s" % (P(x + r * 1.9, y + h * 0.8), P(x + r * 1.9, y + h * 0.2), P(x, y + h * 0.33))
            d += " Z"
            return path(d, fill=col, stroke=mix(col, C.INK, 0.25), stroke_width=8 * k, stroke_linejoin="round")
        w = 170 * k
        out.append(g(piece(cx - w - 4 * k, cy - w / 2, w, main, True), transform=rotate(-8, cx, cy)))
        out.append(g(piece(cx + 4 * k, cy - w / 2, w, C.SUN, False), transform=rotate(-8, cx, cy)))
        for sx, col in ((-1, C.CREAM), (1, C.INK)):
            fx, fy = cx + sx * 92 * k, cy + 4 * k
            out.append(circle(fx - 22 * k, fy - 12 * k, 9 * k, fill=C.INK))
            out.append(circle(fx + 22 * k, fy - 14 * k, 9 * k, fill=C.INK))
            out.append(stroke_path("M%s Q%s %s" % (P(fx - 22 * k, fy + 14 * k), P(fx, fy + 36 * k), P(fx + 22 * k, fy + 12 * k)), C.INK, 8 * k))
        for x, y, r in [(-160, -150, 22), (150, -140, 16), (170, 150, 20), (-170, 140, 14)]:
            out.append(polygon(star_points(cx + x * k, cy + y * k, r * k, r * 0.4 * k, 4), fill=C.CREAM))
    elif cat == "ResolvingConflicts":
        # a tangled bubble and a calm bubble that meet in a heart
        def bubble(x, y, rx, ry, tail, col):
            tx = x + tail * rx * 0.45
            return [ellipse(x, y, rx, ry, fill=col),
                    polygon([(tx - 22 * k * tail, y + ry * 0.7), (tx + 30 * k * tail, y + ry * 0.55), (tx + 8 * k * tail, y + ry + 44 * k)], fill=col)]
        out += bubble(cx - 70 * k, cy - 40 * k, 120 * k, 96 * k, -1, C.LAVENDER)
        out += bubble(cx + 80 * k, cy + 36 * k, 118 * k, 94 * k, 1, main)
        tangle = [(cx - 130 * k, cy - 40 * k), (cx - 60 * k, cy - 90 * k), (cx - 30 * k, cy - 20 * k), (cx - 110 * k, cy - 10 * k),
                  (cx - 90 * k, cy - 80 * k), (cx - 20 * k, cy - 60 * k), (cx - 70 * k, cy + 10 * k)]
        out.append(stroke_path(smooth_d(tangle, closed=False), C.PLUM, 10 * k))
        out.append(path(heart_d(cx + 80 * k, cy + 36 * k, 52 * k), fill=C.CREAM))
        for x, y in [(-10, -150), (40, -130), (-200, 60)]:
            out.append(circle(cx + x * k, cy + y * k, 12 * k, fill=C.CREAM, opacity=0.9))
    elif cat == "PraiseAndAppreciation":
        # a rosette with a smiling star and confetti
        pts = star_points(cx, cy, 170 * k, 142 * k, 18)
        out.append(path(rounded_poly_d(pts, 8 * k), fill=C.CORAL))
        for s in (-1, 1):
            out.append(polygon([(cx + s * 30 * k, cy + 110 * k), (cx + s * 100 * k, cy + 110 * k), (cx + s * 90 * k, cy + 230 * k),
                                (cx + s * 62 * k, cy + 205 * k), (cx + s * 36 * k, cy + 235 * k)], fill=C.TERRACOTTA if s > 0 else C.CORAL))
        out.append(circle(cx, cy, 130 * k, fill=C.CREAM))
        sp = star_points(cx, cy + 4 * k, 112 * k, 50 * k)
        out.append(path(rounded_poly_d(sp, 10 * k), fill=main))
        for sx in (-1, 1):
            out.append(circle(cx + sx * 24 * k, cy - 2 * k, 9 * k, fill=C.INK))
        out.append(stroke_path("M%s Q%s %s" % (P(cx - 24 * k, cy + 26 * k), P(cx, cy + 46 * k), P(cx + 24 * k, cy + 26 * k)), C.INK, 8 * k))
        for i, (x, y, col) in enumerate([(-190, -130, C.TEAL), (180, -160, C.CORAL), (200, 60, C.DUSK), (-200, 80, C.SAGE), (-60, -210, C.ROSE), (90, -215, C.TEAL)]):
            out.append(g(rect(cx + x * k - 9 * k, cy + y * k - 16 * k, 18 * k, 32 * k, 5 * k, fill=col), transform=rotate(i * 37, cx + x * k, cy + y * k)))
    return out


def _tile_frame(d, light, main, w, h):
    d.add(path(round_rect_d(8, 18, w - 16, h - 22, 60), fill=mix(main, C.INK, 0.3)))
    d.add(path(round_rect_d(8, 8, w - 16, h - 24, 60), fill=light))
    glow = d.radial(w / 2, h * 0.4, w * 0.6, [(0, C.WHITE, 0.55), (1, C.WHITE, 0)])
    d.add(circle(w / 2, h * 0.4, w * 0.6, fill=glow))


def tile(cat):
    w, h = 640, 900
    main, light, dark = C.CATEGORY[cat]
    d = Doc(w, h)
    _tile_frame(d, light, main, w, h)
    for x, y, r in [(90, 110, 46), (560, 180, 30), (520, 640, 54), (110, 560, 26)]:
        d.add(circle(x, y, r, fill=main, opacity=0.16))
    d.add(path("M%s Q%s %s Q%s %s L%s A60 60 0 0 1 %s L%s A60 60 0 0 1 %s Z" % (
        P(8, 690), P(200, 640), P(330, 668), P(500, 700), P(632, 660), P(632, 816), P(572, 876), P(68, 876), P(8, 816)),
        fill=C.CREAM, opacity=0.85))
    d.add(_motif(cat, w / 2, 380, 230))
    return d


def tile_soon():
    w, h = 640, 900
    main, light = C.STONE_DARK, C.STONE
    d = Doc(w, h)
    _tile_frame(d, light, main, w, h)
    d.add(path("M%s Q%s %s Q%s %s L%s A60 60 0 0 1 %s L%s A60 60 0 0 1 %s Z" % (
        P(8, 690), P(200, 640), P(330, 668), P(500, 700), P(632, 660), P(632, 816), P(572, 876), P(68, 876), P(8, 816)),
        fill=C.CREAM, opacity=0.7))
    # a wrapped present: something is on its way
    cx, cy = w / 2, 420
    d.add(ellipse(cx, cy + 170, 170, 22, fill=C.INK, opacity=0.1))
    d.add(path(round_rect_d(cx - 150, cy - 40, 300, 210, 18), fill=C.LAVENDER))
    d.add(path(round_rect_d(cx - 170, cy - 90, 340, 70, 18), fill=mix(C.LAVENDER, C.WHITE, 0.3)))
    d.add(rect(cx - 24, cy - 90, 48, 260, 0, fill=C.SUN))
    for s in (-1, 1):
        d.add(path("M%s C%s %s %s C%s %s %s Z" % (P(cx, cy - 92), P(cx + s * 40, cy - 190), P(cx + s * 150, cy - 170), P(cx + s * 100, cy - 100),
                                                P(cx + s * 80, cy - 80), P(cx + s * 30, cy - 86), P(cx, cy - 92)), fill=C.SUN))
    d.add(circle(cx, cy - 94, 22, fill=mix(C.SUN, C.INK, 0.2)))
    for x, y, r in [(150, 220, 18), (500, 260, 24), (480, 120, 12), (170, 120, 10)]:
        d.add(polygon(star_points(x, y, r, r * 0.38, 4), fill=C.CREAM))
    for i in range(3):
        d.add(circle(cx - 50 + i * 50, 760, 14, fill=C.STONE_DARK, opacity=0.5 + 0.2 * i))
    return d


def card(cat, complete):
    w, h = 420, 260
    main, light, dark = C.CATEGORY[cat]
    d = Doc(w, h)
    d.add(path(round_rect_d(6, 16, w - 12, h - 20, 40), fill=mix(main, C.INK, 0.3)))
    d.add(path(round_rect_d(6, 6, w - 12, h - 20, 40), fill=main))
    d.add(path(round_rect_d(18, 18, w - 36, h - 44, 30), fill="none", stroke=C.CREAM, stroke_width=4, opacity=0.45))
    if complete:
        d.add(path(round_rect_d(10, 10, w - 20, h - 28, 36), fill="none", stroke=C.SUN, stroke_width=10))
    d.add(circle(118, 120, 86, fill=C.CREAM))
    d.add(_motif(cat, 118, 124, 62))
    # the right half stays calm: the game writes the score there
    d.add(path(round_rect_d(220, 70, 170, 100, 26), fill=C.CREAM, opacity=0.22))
    if complete:
        cx, cy = w - 44, 40
        d.add(path(rounded_poly_d(star_points(cx, cy + 4, 40, 18), 4), fill=mix(C.SUN, C.INK, 0.3)))
        d.add(path(rounded_poly_d(star_points(cx, cy, 40, 18), 4), fill=C.SUN))
        d.add(circle(cx, cy, 8, fill=C.CREAM))
    return d


# ------------------------------------------------------------------------------ play-screen frames

def frame_16x9():
    d = Doc(1920, 1080)
    inner = round_rect_d(18, 18, 1884, 1044, 46)
    d.add(path("M0 0 H1920 V1080 H0 Z " + inner, fill=C.INK, fill_rule="evenodd"))
    d.add(path(round_rect_d(24, 24, 1872, 1032, 42), fill="none", stroke=C.CREAM, stroke_width=4, opacity=0.55))
    # small corner flourishes
    for cx, cy, sx, sy in [(24, 24, 1, 1), (1896, 24, -1, 1), (24, 1056, 1, -1), (1896, 1056, -1, -1)]:
        d.add(circle(cx + sx * 40, cy + sy * 40, 7, fill=C.SUN, opacity=0.85))
    return d


def frame_blank():
    # Nothing to draw on other screen shapes: a fully transparent picture of the same size.
    d = Doc(1920, 1080)
    d.add(rect(0, 0, 1920, 1080, fill=C.WHITE, fill_opacity=0))
    return d


def plain_white(size=64):
    d = Doc(size, size)
    d.add(rect(0, 0, size, size, fill=C.WHITE))
    return d


def screenshot_mask():
    """Laid over the shared picture of a card (764 x 1080 portrait): a warm border and the mark."""
    w, h = 764, 1080
    d = Doc(w, h)
    d.add(path("M0 0 H%s V%s H0 Z " % (w, h) + round_rect_d(22, 22, w - 44, h - 44, 40), fill=C.CORAL, fill_rule="evenodd"))
    d.add(path(round_rect_d(30, 30, w - 60, h - 60, 34), fill="none", stroke=C.CREAM, stroke_width=4))
    d.add(circle(w - 84, h - 84, 62, fill=C.CREAM))
    d.add(emblem(w - 84, h - 84, 52, rays=False))
    return d


# ------------------------------------------------------------------------------ bubbles, boxes, buttons

def _bubble_d(x, y, w, h, r, tail):
    """A rounded bubble with an optional tail out of its lower edge: 'left', 'right' or None."""
    b = y + h
    d = "M%s H%s A%s %s 0 0 1 %s V%s A%s %s 0 0 1 %s" % (P(x + r, y), fmt(x + w - r), fmt(r), fmt(r), P(x + w, y + r),
                                                       fmt(b - r), fmt(r), fmt(r), P(x + w - r, b))
    if tail == "right":
        d += " L%s Q%s %s Q%s %s L%s" % (P(x + w - 60, b), P(x + w - 40, b + 40), P(x + w - 8, b + 54),
                                        P(x + w - 60, b + 46), P(x + w - 118, b), P(x + r, b))
    elif tail == "left":
        d += " L%s Q%s %s Q%s %s L%s" % (P(x + 118, b), P(x + 60, b + 46), P(x + 8, b + 54),
                                        P(x + 40, b + 40), P(x + 60, b), P(x + r, b))
    else:
        d += " H%s" % fmt(x + r)
    d += " A%s %s 0 0 1 %s V%s A%s %s 0 0 1 %s Z" % (fmt(r), fmt(r), P(x, b - r), fmt(y + r), fmt(r), fmt(r), P(x + r, y))
    return d


def cloud(tail):
    w, h = (480, 320) if tail else (400, 260)
    d = Doc(w, h)
    bh = 236 if tail else 226
    shape = _bubble_d(14, 12, w - 28, bh, 74, tail)
    d.add(path(shape, fill=C.INK, opacity=0.14, transform=translate(0, 9)))
    d.add(path(shape, fill=C.WHITE, stroke=C.INK_SOFT, stroke_width=6, stroke_linejoin="round"))
    return d


def narration_box():
    w, h = 480, 200
    d = Doc(w, h)
    d.add(path(round_rect_d(10, 16, w - 20, h - 24, 40), fill=C.INK, opacity=0.16))
    d.add(path(round_rect_d(10, 8, w - 20, h - 24, 40), fill=C.CREAM, stroke=C.WOOD_LIGHT, stroke_width=5))
    d.add(path(round_rect_d(24, 22, w - 48, h - 52, 28), fill="none", stroke=C.PEACH, stroke_width=3))
    return d


def button(face, lip, rim=None, w=360, h=150, r=58):
    d = Doc(w, h)
    d.add(path(round_rect_d(6, 16, w - 12, h - 22, r), fill=lip))
    d.add(path(round_rect_d(6, 6, w - 12, h - 22, r), fill=face, stroke=rim, stroke_width=5 if rim else None))
    d.add(path(round_rect_d(30, 18, w - 60, 22, 11), fill=C.WHITE, opacity=0.22))
    return d


def panel():
    w, h = 512, 512
    d = Doc(w, h)
    d.add(path(round_rect_d(10, 22, w - 20, h - 30, 72), fill=C.INK, opacity=0.18))
    d.add(path(round_rect_d(10, 10, w - 20, h - 30, 72), fill=C.CREAM, stroke=C.CORAL, stroke_width=8))
    d.add(path(round_rect_d(34, 34, w - 68, h - 78, 52), fill="none", stroke=C.SAND, stroke_width=6))
    return d


def divider():
    w, h = 240, 24
    d = Doc(w, h)
    d.add(stroke_path("M%s L%s" % (P(14, 12), P(w - 14, 12)), C.STONE, 6))
    return d


def tip_bullet():
    d = Doc(96, 96)
    d.add(circle(48, 50, 40, fill=C.HONEY))
    d.add(circle(48, 42, 22, fill=C.SUN))
    d.add(path(round_rect_d(38, 58, 20, 16, 5), fill=C.WOOD))
    for a in (-60, -20, 20, 60):
        x, y = 48 + 33 * math.sin(math.radians(a)), 42 - 33 * math.cos(math.radians(a))
        d.add(line(48 + 27 * math.sin(math.radians(a)), 42 - 27 * math.cos(math.radians(a)), x, y, stroke=C.CREAM, stroke_width=5))
    return d


# ------------------------------------------------------------------------------ clock prop

CLOCK = 200  # the face and each hand share one square, so the hands turn about its centre


def clock_face():
    d = Doc(CLOCK, CLOCK)
    c = CLOCK / 2
    d.add(circle(c, c + 5, 92, fill=mix(C.TEAL, C.INK, 0.35)), circle(c, c, 92, fill=C.TEAL),
          circle(c, c, 78, fill=C.CREAM))
    for hour in range(12):
        a = math.radians(hour * 30)
        inner = 62 if hour % 3 else 56
        d.add(line(c + inner * math.sin(a), c - inner * math.cos(a), c + 70 * math.sin(a), c - 70 * math.cos(a),
                   stroke=C.INK, stroke_width=7 if hour % 3 == 0 else 4, stroke_linecap="round"))
    return d


def clock_hand(length, width, color):
    """A hand pointing at twelve from the face's centre."""
    d = Doc(CLOCK, CLOCK)
    c = CLOCK / 2
    d.add(stroke_path("M%s L%s" % (P(c, c + 10), P(c, c - length)), color, width))
    d.add(circle(c, c, width * 0.9, fill=color))
    return d


def all_ui():
    out = {
        "ui/logo": logo(),
        "ui/splash": splash(),
        "ui/tile_coming_soon": tile_soon(),
        "ui/frame_16x9": frame_16x9(),
        "ui/frame_blank": frame_blank(),
        "ui/fade": plain_white(),
        "ui/blur": plain_white(),
        "ui/cloud_left": cloud("left"),
        "ui/cloud_right": cloud("right"),
        "ui/cloud_none": cloud(None),
        "ui/narration_box": narration_box(),
        "ui/button": button(C.CORAL, C.TERRACOTTA),
        "ui/button_light": button(C.CREAM, C.WOOD_LIGHT, rim=C.WOOD_LIGHT),
        "ui/button_answer": button(C.WHITE, C.TEAL, rim=C.TEAL, w=400, h=170, r=64),
        "ui/panel": panel(),
        "ui/divider": divider(),
        "ui/tip_bullet": tip_bullet(),
        "ui/screenshot_mask": screenshot_mask(),
        "ui/clock_face": clock_face(),
        "ui/clock_hour": clock_hand(40, 10, C.INK),
        "ui/clock_minute": clock_hand(62, 7, C.TERRACOTTA),
    }
    for cat in CATEGORIES:
        out["ui/tile_" + cat] = tile(cat)
        out["ui/card_" + cat] = card(cat, False)
        out["ui/card_" + cat + "_complete"] = card(cat, True)
    out.update(icons())
    return out
