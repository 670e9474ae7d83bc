"""Backgrounds, 1920 x 1080: the settings of the scenes and the menu backdrops.

Settings keep the lower part of the picture calm (a floor), because characters stand on the
bottom edge in front of them, and finish with a light cream haze so that the people in front read
first.
"""

import math

import kq_palette as C
from kq_svg import (Doc, Rng, circle, ellipse, g, heart_d, line, mix, path, polygon, rect, rotate,
                    round_rect_d, rounded_poly_d, smooth_d, star_points, stroke_path, P, fmt)

W, H = 1920, 1080
S = C.SETTING


# ------------------------------------------------------------------------------ shared pieces

def _haze(d, amount=0.12):
    d.add(rect(0, 0, W, H, fill=C.CREAM, opacity=amount))


def _wall(d, col, y1, stripes=None):
    grad = d.linear(0, 0, 0, y1, [(0, mix(col, C.WHITE, 0.18)), (1, col)])
    d.add(rect(0, 0, W, y1, fill=grad))
    if stripes:
        for x in range(0, W, 120):
            d.add(rect(x, 0, 60, y1, fill=stripes, opacity=0.18))


def _floor_wood(d, y0, col):
    d.add(rect(0, y0, W, H - y0, fill=col))
    rng = Rng(int(y0))
    rows = 7
    ys = [y0 + (H - y0) * (i / rows) ** 1.35 for i in range(rows + 1)]
    for i in range(1, rows):
        d.add(line(0, ys[i], W, ys[i], stroke=mix(col, C.INK, 0.14), stroke_width=3))
    for i in range(rows):
        off = rng.uniform(0, 300)
        for x in range(int(off), W, 420):
            d.add(line(x, ys[i] + 2, x, ys[i + 1] - 2, stroke=mix(col, C.INK, 0.12), stroke_width=3))
    d.add(rect(0, y0 - 22, W, 24, fill=mix(col, C.WHITE, 0.35)))
    d.add(rect(0, y0, W, 8, fill=C.INK, opacity=0.08))


def _floor_tiles(d, y0, col, col2):
    d.add(rect(0, y0, W, H - y0, fill=col))
    vx, vy = W / 2, y0 - 900
    rows = 6
    ys = [y0 + (H - y0) * (i / rows) ** 1.3 for i in range(rows + 1)]
    for i in range(rows):
        for j in range(-12, 13):
            if (i + j) % 2:
                continue
            def at(k, y):
                return vx + k * 160 * (y - vy) / (H - vy)
            x0a, x1a, x0b, x1b = at(j, ys[i]), at(j + 1, ys[i]), at(j, ys[i + 1]), at(j + 1, ys[i + 1])
            d.add(polygon([(x0a, ys[i]), (x1a, ys[i]), (x1b, ys[i + 1]), (x0b, ys[i + 1])], fill=col2, opacity=0.5))
    d.add(rect(0, y0, W, 8, fill=C.INK, opacity=0.08))


def _window(d, x, y, w, h, sky_top, sky_bottom, frame=C.CREAM, content=None, curtains=None):
    d.add(path(round_rect_d(x - 18, y - 18, w + 36, h + 36, 14), fill=frame))
    sky = d.linear(0, y, 0, y + h, [(0, sky_top), (1, sky_bottom)])
    d.add(rect(x, y, w, h, fill=sky))
    if content:
        d.add(content)
    d.add(rect(x + w / 2 - 7, y, 14, h, fill=frame))
    d.add(rect(x, y + h * 0.45 - 7, w, 14, fill=frame))
    d.add(rect(x - 30, y + h + 12, w + 60, 20, 6, fill=mix(frame, C.INK, 0.1)))
    if curtains:
        for s, cx in ((-1, x - 10), (1, x + w + 10)):
            pts = [(cx - 60, y - 40), (cx + 60, y - 40), (cx + 50 + s * 10, y + h + 30), (cx - 50 + s * 10, y + h + 30)]
            d.add(path(rounded_poly_d(pts, 10), fill=curtains))
            for k in (-25, 15):
                d.add(line(cx + k, y - 30, cx + k + s * 8, y + h + 20, stroke=mix(curtains, C.INK, 0.15), stroke_width=6))
        d.add(rect(x - 110, y - 50, w + 220, 14, 7, fill=C.WOOD_DARK))


def _clouds(cx, cy, s, col=C.WHITE, op=0.9):
    return [g([ellipse(cx, cy, 90 * s, 36 * s, fill=col), circle(cx - 40 * s, cy - 20 * s, 40 * s, fill=col),
               circle(cx + 25 * s, cy - 34 * s, 50 * s, fill=col)], opacity=op)]


def _frame_picture(d, x, y, w, h, colors, kind=0):
    d.add(rect(x - 12, y - 12, w + 24, h + 24, 6, fill=C.WOOD))
    d.add(rect(x, y, w, h, fill=C.CREAM))
    a, b, c = colors
    if kind == 0:
        d.add(circle(x + w * 0.65, y + h * 0.35, min(w, h) * 0.18, fill=a))
        d.add(path("M%s Q%s %s L%s L%s Z" % (P(x, y + h * 0.75), P(x + w * 0.4, y + h * 0.35), P(x + w, y + h * 0.7), P(x + w, y + h), P(x, y + h)), fill=b))
    elif kind == 1:
        d.add(rect(x + w * 0.15, y + h * 0.2, w * 0.3, h * 0.6, fill=a))
        d.add(circle(x + w * 0.68, y + h * 0.5, min(w, h) * 0.22, fill=b))
    else:
        d.add(path(heart_d(x + w / 2, y + h / 2, min(w, h) * 0.28), fill=a))
        d.add(rect(x + w * 0.1, y + h * 0.8, w * 0.8, h * 0.08, fill=c))


def _plant(d, x, y, s=1.0, pot=C.TERRACOTTA):
    for ang, ln in [(-35, 150), (-12, 190), (10, 175), (32, 140), (-55, 110), (50, 105)]:
        a = math.radians(ang)
        tx, ty = x + math.sin(a) * ln * s, y - 40 * s - math.cos(a) * ln * s
        d.add(path(smooth_d([(x, y - 40 * s), ((x + tx) / 2 + 20 * s, (y - 40 * s + ty) / 2), (tx, ty), ((x + tx) / 2 - 20 * s, (y - 40 * s + ty) / 2)]),
                   fill=C.LEAF if ang % 20 else C.SAGE))
    d.add(path(rounded_poly_d([(x - 55 * s, y - 60 * s), (x + 55 * s, y - 60 * s), (x + 42 * s, y + 30 * s), (x - 42 * s, y + 30 * s)], 10 * s), fill=pot))
    d.add(rect(x - 62 * s, y - 70 * s, 124 * s, 24 * s, 8 * s, fill=mix(pot, C.WHITE, 0.15)))


def _lamp(d, x, y_floor, h, shade=C.HONEY):
    d.add(ellipse(x, y_floor, 60, 12, fill=C.INK, opacity=0.12))
    d.add(rect(x - 40, y_floor - 14, 80, 14, 7, fill=C.WOOD_DARK))
    d.add(rect(x - 6, y_floor - h, 12, h, 6, fill=C.WOOD_DARK))
    d.add(path(rounded_poly_d([(x - 50, y_floor - h - 110), (x + 50, y_floor - h - 110), (x + 85, y_floor - h + 10), (x - 85, y_floor - h + 10)], 12), fill=shade))


def _clock(d, x, y, r, hour, minute):
    d.add(circle(x, y + 6, r, fill=C.INK, opacity=0.12))
    d.add(circle(x, y, r, fill=C.WOOD))
    d.add(circle(x, y, r * 0.84, fill=C.CREAM))
    for i in range(12):
        a = math.radians(i * 30)
        d.add(line(x + math.sin(a) * r * 0.68, y - math.cos(a) * r * 0.68, x + math.sin(a) * r * 0.76, y - math.cos(a) * r * 0.76,
                   stroke=C.INK_SOFT, stroke_width=r * 0.06 if i % 3 else r * 0.09))
    ma = math.radians(minute * 6)
    ha = math.radians((hour % 12 + minute / 60.0) * 30)
    d.add(line(x, y, x + math.sin(ha) * r * 0.42, y - math.cos(ha) * r * 0.42, stroke=C.INK, stroke_width=r * 0.1))
    d.add(line(x, y, x + math.sin(ma) * r * 0.64, y - math.cos(ma) * r * 0.64, stroke=C.INK, stroke_width=r * 0.07))
    d.add(circle(x, y, r * 0.08, fill=C.CORAL))


def _books(d, x, y, w, rng, h0=70):
    cols = [C.CORAL, C.TEAL, C.SUN, C.DUSK, C.PLUM, C.SAGE, C.ROSE, C.TERRACOTTA]
    cx = x
    while cx < x + w - 20:
        bw = rng.uniform(18, 34)
        bh = rng.uniform(h0 * 0.7, h0)
        tilt = rng.next() < 0.1
        b = rect(cx, y - bh, bw, bh, 3, fill=rng.choice(cols))
        d.add(g(b, transform=rotate(-12, cx, y)) if tilt else b)
        cx += bw + (10 if tilt else 3)


def _shelf(d, x, y, w, col=C.WOOD):
    d.add(rect(x, y, w, 18, 4, fill=col))
    d.add(rect(x + 6, y + 18, w - 12, 8, fill=C.INK, opacity=0.1))


def _rug(d, cx, cy, rx, ry, col, col2):
    d.add(ellipse(cx, cy, rx, ry, fill=col))
    d.add(ellipse(cx, cy, rx * 0.82, ry * 0.78, fill="none", stroke=col2, stroke_width=10))
    d.add(ellipse(cx, cy, rx * 0.55, ry * 0.5, fill="none", stroke=col2, stroke_width=6, opacity=0.7))


def _chair_back(d, x, y_floor, col, h=300, w=150):
    # a simple chair seen from the front
    d.add(rect(x - w / 2, y_floor - h, w, h * 0.48, 18, fill=col))
    d.add(rect(x - w / 2 - 8, y_floor - h * 0.5, w + 16, 24, 8, fill=mix(col, C.INK, 0.12)))
    for s in (-1, 1):
        d.add(rect(x + s * (w / 2 - 10) - 8, y_floor - h * 0.5, 16, h * 0.5, 4, fill=mix(col, C.INK, 0.2)))


# ------------------------------------------------------------------------------ settings

def supermarket():
    d = Doc(W, H)
    _wall(d, S["supermarket_wall"], 760)
    # evening sky through the high windows
    for i in range(4):
        x = 120 + i * 460
        sky = d.linear(0, 60, 0, 240, [(0, S["supermarket_sky_top"]), (1, S["supermarket_sky_bottom"])])
        d.add(rect(x - 10, 50, 380, 200, 10, fill=C.CREAM))
        d.add(rect(x, 60, 360, 180, 6, fill=sky))
        d.add(circle(x + 250, 200, 40, fill=C.HONEY, opacity=0.8))
        d.add(rect(x + 175, 60, 10, 180, fill=C.CREAM))
    # ceiling lights
    for i in range(5):
        d.add(rect(110 + i * 380, 278, 240, 16, 8, fill=C.WHITE, opacity=0.9))
    # back shelves full of goods
    rng = Rng(7)
    goods = [C.CORAL, C.TEAL, C.SUN, C.DUSK, C.SAGE, C.ROSE, C.PLUM, C.HONEY, C.TERRACOTTA, C.SKY]
    for sx in (40, 700, 1360):
        d.add(rect(sx, 320, 520, 440, 10, fill=S["supermarket_shelf_back"]))
        for row in range(4):
            y = 420 + row * 100
            _shelf(d, sx, y, 520, C.WOOD_DARK)
            x = sx + 14
            while x < sx + 500:
                w = rng.uniform(28, 56)
                h = rng.uniform(40, 78)
                kind = rng.next()
                col = rng.choice(goods)
                if kind < 0.35:
                    d.add(rect(x, y - h, w, h, 4, fill=col))
                    d.add(rect(x + 4, y - h * 0.7, w - 8, h * 0.3, 3, fill=C.CREAM, opacity=0.6))
                elif kind < 0.7:
                    d.add(rect(x, y - h * 0.8, w * 0.8, h * 0.8, w * 0.2, fill=col))
                    d.add(rect(x, y - h * 0.55, w * 0.8, h * 0.2, 0, fill=C.WHITE, opacity=0.45))
                else:
                    d.add(ellipse(x + w / 2, y - h * 0.42, w / 2, h * 0.42, fill=col))
                x += w + 6
    # trolleys waiting at the back
    for i in range(5):
        x = 1180 + i * 46
        d.add(path(rounded_poly_d([(x, 600), (x + 190, 600), (x + 170, 700), (x + 30, 700)], 8), fill="none", stroke=C.STONE_DARK, stroke_width=6))
        for k in range(4):
            d.add(line(x + 20 + k * 42, 604, x + 40 + k * 35, 696, stroke=C.STONE_DARK, stroke_width=3, opacity=0.6))
    d.add(line(1180, 720, 1560, 720, stroke=C.STONE_DARK, stroke_width=6))
    for x in (1200, 1560):
        d.add(circle(x, 748, 14, fill=C.INK_SOFT))
    _floor_tiles(d, 760, S["supermarket_floor"], S["supermarket_floor_tile"])
    # checkout lane in front: conveyor on the left, till, sweets low down
    d.add(rect(0, 640, 820, 300, 0, fill=S["supermarket_belt_base"]))
    d.add(rect(0, 610, 840, 40, 12, fill=C.STONE_DARK))
    d.add(rect(0, 616, 800, 26, 10, fill=C.INK_SOFT))
    for x in range(20, 800, 60):
        d.add(line(x, 620, x, 638, stroke=C.STONE_DARK, stroke_width=4))
    d.add(rect(0, 660, 820, 10, fill=C.INK, opacity=0.1))
    # the till
    d.add(rect(840, 560, 300, 380, 16, fill=S["supermarket_till"]))
    d.add(rect(860, 500, 140, 90, 12, fill=C.INK_SOFT))
    d.add(rect(872, 512, 116, 60, 8, fill=C.SKY))
    d.add(rect(910, 590, 40, 30, fill=C.INK_SOFT))
    d.add(rect(1010, 540, 110, 60, 10, fill=C.STONE_DARK))
    for i in range(3):
        for j in range(3):
            d.add(rect(1022 + i * 32, 548 + j * 16, 24, 10, 3, fill=C.STONE))
    # low sweets shelf at child height
    d.add(rect(1160, 760, 380, 220, 12, fill=C.WOOD))
    rng = Rng(11)
    for row in range(2):
        y = 850 + row * 100
        _shelf(d, 1170, y, 360, C.WOOD_DARK)
        x = 1182
        while x < 1500:
            w = rng.uniform(26, 40)
            col = rng.choice([C.CORAL, C.SUN, C.TEAL, C.ROSE, C.PLUM, C.DUSK])
            d.add(rect(x, y - 62, w, 62, 5, fill=col))
            d.add(rect(x, y - 40, w, 12, 0, fill=C.CREAM, opacity=0.7))
            x += w + 8
    _haze(d)
    return d


def hallway():
    d = Doc(W, H)
    _wall(d, S["hallway_wall"], 760, stripes=C.WHITE)
    _floor_wood(d, 760, S["hallway_floor"])
    # runner rug
    d.add(polygon([(760, 760), (1160, 760), (1420, 1080), (500, 1080)], fill=C.TERRACOTTA))
    d.add(polygon([(790, 772), (1130, 772), (1370, 1068), (550, 1068)], fill="none", stroke=C.HONEY, stroke_width=8))
    # front door
    x, y = 800, 170
    d.add(rect(x - 30, y - 30, 380, 620, 10, fill=C.CREAM))
    d.add(rect(x, y, 320, 590, 6, fill=C.DUSK))
    for i in range(2):
        d.add(path(round_rect_d(x + 40, y + 260 + i * 160, 240, 120, 12), fill=mix(C.DUSK, C.INK, 0.15)))
    sky = d.linear(0, y + 40, 0, y + 220, [(0, C.SKY_LIGHT), (1, C.SKY)])
    d.add(path(round_rect_d(x + 60, y + 40, 200, 170, 90), fill=sky))
    d.add(line(x + 160, y + 40, x + 160, y + 210, stroke=C.DUSK, stroke_width=10))
    d.add(circle(x + 280, y + 330, 14, fill=C.SUN))
    d.add(rect(x + 90, y + 230, 140, 18, 6, fill=C.SUN))
    # doormat
    d.add(path(round_rect_d(x + 20, 790, 280, 60, 14), fill=C.WOOD_DARK))
    # coat hooks with coats
    d.add(rect(160, 250, 460, 30, 8, fill=C.WOOD))
    for i, col in enumerate([C.CORAL, C.SUN, C.TEAL, C.PLUM]):
        hx = 210 + i * 115
        d.add(circle(hx, 290, 10, fill=C.WOOD_DARK))
        d.add(path(rounded_poly_d([(hx - 40, 300), (hx + 40, 300), (hx + 58, 300 + 200 - i * 25), (hx - 58, 300 + 200 - i * 25)], 22), fill=col))
        d.add(line(hx, 304, hx, 300 + 190 - i * 25, stroke=mix(col, C.INK, 0.2), stroke_width=5))
    # a scarf and a small bench with a shoe rack under it
    d.add(path(rounded_poly_d([(560, 296), (600, 296), (610, 480), (580, 500), (560, 470)], 10), fill=C.ROSE))
    d.add(rect(140, 560, 500, 36, 10, fill=C.WOOD))
    for x2 in (160, 600):
        d.add(rect(x2, 596, 24, 170, 6, fill=C.WOOD_DARK))
    d.add(rect(170, 680, 440, 14, 6, fill=C.WOOD_DARK))
    for i, col in enumerate([C.TEAL, C.TERRACOTTA, C.DUSK, C.SUN]):
        sx = 200 + i * 105
        d.add(path(round_rect_d(sx, 640, 80, 40, 18), fill=col))
        d.add(path(round_rect_d(sx + 4, 720, 78, 40, 18), fill=mix(col, C.INK, 0.15)))
    d.add(path(round_rect_d(300, 510, 140, 50, 20), fill=C.HONEY))
    # wall clock: ten to eight
    _clock(d, 1440, 260, 90, 7, 50)
    # a mirror and a plant
    d.add(path(round_rect_d(1640, 220, 180, 300, 90), fill=C.WOOD))
    d.add(path(round_rect_d(1656, 236, 148, 268, 74), fill=C.SKY_LIGHT))
    d.add(line(1690, 290, 1740, 250, stroke=C.WHITE, stroke_width=10, opacity=0.7))
    _plant(d, 1560, 760, 0.9)
    _haze(d)
    return d


def kids_room():
    d = Doc(W, H)
    _wall(d, S["kids_room_wall"], 760)
    for i, (x, y) in enumerate([(700, 120), (1020, 90), (1300, 150), (860, 260), (1180, 250)]):
        d.add(polygon(star_points(x, y, 26 - i % 2 * 8, 11 - i % 2 * 3), fill=C.HONEY, opacity=0.8))
    _floor_wood(d, 760, S["kids_room_floor"])
    _window(d, 760, 300, 380, 300, S["kids_room_sky"], C.SKY_LIGHT, content=_clouds(880, 400, 0.8) + _clouds(1060, 480, 0.6),
            curtains=C.SAGE)
    _rug(d, 980, 930, 560, 110, C.LAVENDER, C.CREAM)
    # bunk bed on the left
    x0, x1 = 60, 620
    wood = C.WOOD
    for x in (x0, x1 - 40):
        d.add(rect(x, 120, 40, 660, 10, fill=wood))
    d.add(rect(x0, 380, x1 - x0, 40, 8, fill=C.WOOD_DARK))
    d.add(rect(x0, 700, x1 - x0, 40, 8, fill=C.WOOD_DARK))
    for y, duvet in ((300, C.TEAL), (620, C.CORAL)):
        d.add(path(round_rect_d(x0 + 40, y, x1 - x0 - 80, 84, 18), fill=C.CREAM))
        d.add(path(round_rect_d(x0 + 70, y - 40, 150, 70, 30), fill=C.WHITE))
        d.add(path(round_rect_d(x0 + 200, y - 12, x1 - x0 - 240, 96, 22), fill=duvet))
        for k in range(4):
            d.add(circle(x0 + 260 + k * 80, y + 30, 10, fill=C.CREAM, opacity=0.7))
    d.add(rect(x0 + 40, 120, x1 - x0 - 80, 26, 8, fill=wood))
    # ladder
    for k in range(5):
        d.add(rect(x1 - 110, 430 + k * 56, 70, 12, 5, fill=wood))
    d.add(rect(x1 - 118, 410, 12, 300, 5, fill=wood))
    # shelves with toys on the right
    rng = Rng(3)
    for i, y in enumerate((300, 460, 620)):
        _shelf(d, 1380, y, 440)
        if i == 0:
            _books(d, 1395, y, 260, rng)
            d.add(circle(1740, y - 40, 40, fill=C.CORAL))
            d.add(rect(1715, y - 50, 50, 8, fill=C.CREAM))
        elif i == 1:
            d.add(path(round_rect_d(1400, y - 90, 90, 90, 14), fill=C.SUN))
            d.add(path(round_rect_d(1500, y - 60, 60, 60, 10), fill=C.TEAL))
            d.add(circle(1640, y - 55, 50, fill=C.WOOD_LIGHT))
            d.add(circle(1610, y - 100, 22, fill=C.WOOD_LIGHT))
            d.add(circle(1670, y - 100, 22, fill=C.WOOD_LIGHT))
            _books(d, 1710, y, 100, rng)
        else:
            _books(d, 1395, y, 180, rng)
            d.add(path(rounded_poly_d([(1600, y), (1650, y - 110), (1700, y)], 10), fill=C.DUSK))
            d.add(circle(1760, y - 40, 38, fill=C.SAGE))
    # a small desk lamp and drawings on the wall
    _frame_picture(d, 1450, 120, 130, 100, (C.SUN, C.SAGE, C.CORAL), 0)
    _frame_picture(d, 1640, 110, 110, 120, (C.CORAL, C.DUSK, C.SUN), 2)
    d.add(path(round_rect_d(1260, 640, 110, 120, 16), fill=C.CORAL))
    d.add(rect(1250, 630, 130, 24, 8, fill=mix(C.CORAL, C.INK, 0.15)))
    _haze(d)
    return d


def kitchen():
    d = Doc(W, H)
    _wall(d, S["kitchen_wall"], 760)
    # tiles behind the worktop
    for i in range(0, W, 80):
        for j in range(330, 520, 60):
            d.add(rect(i + 4, j + 4, 72, 52, 6, fill=C.CREAM, opacity=0.7))
    # upper cupboards
    for i in range(7):
        x = 60 + i * 260
        if 820 < x < 1100:
            continue
        d.add(rect(x, 90, 240, 200, 12, fill=C.SAGE))
        d.add(rect(x + 14, 104, 212, 172, 8, fill=mix(C.SAGE, C.WHITE, 0.15)))
        d.add(rect(x + 110, 250, 20, 10, 5, fill=C.WOOD_DARK))
    # window over the sink
    _window(d, 860, 110, 240, 200, S["kitchen_sky"], C.SKY_LIGHT, content=_clouds(940, 190, 0.5))
    # worktop with cupboards under it
    d.add(rect(0, 520, W, 30, 6, fill=C.WOOD))
    for i in range(8):
        x = 20 + i * 240
        d.add(rect(x, 550, 226, 210, 10, fill=C.SAGE))
        d.add(rect(x + 100, 570, 26, 10, 5, fill=C.WOOD_DARK))
    # stove
    d.add(rect(1300, 520, 300, 240, 10, fill=C.STONE))
    d.add(rect(1320, 600, 260, 140, 12, fill=C.INK_SOFT))
    d.add(rect(1336, 616, 228, 108, 10, fill=mix(C.INK_SOFT, C.HONEY, 0.25)))
    for k in range(4):
        d.add(circle(1340 + k * 72, 560, 14, fill=C.INK_SOFT))
    d.add(path(round_rect_d(1360, 430, 160, 90, 18), fill=C.CORAL))
    d.add(rect(1340, 440, 200, 16, 8, fill=mix(C.CORAL, C.INK, 0.2)))
    for k in range(3):
        d.add(path(smooth_d([(1400 + k * 40, 420), (1390 + k * 40, 380), (1410 + k * 40, 350), (1400 + k * 40, 320)], closed=False),
                   fill="none", stroke=C.WHITE, stroke_width=8, stroke_linecap="round", opacity=0.6))
    # sink, a bowl of fruit, jars
    d.add(rect(880, 510, 200, 14, 7, fill=C.STONE_DARK))
    d.add(path("M%s Q%s %s" % (P(970, 510), P(970, 450), P(1010, 455)), fill="none", stroke=C.STONE_DARK, stroke_width=12, stroke_linecap="round"))
    for k, col in enumerate([C.SUN, C.CORAL, C.TERRACOTTA]):
        d.add(rect(240 + k * 70, 430 - k * 10, 56, 90 + k * 10, 12, fill=col, opacity=0.85))
        d.add(rect(236 + k * 70, 420 - k * 10, 64, 18, 6, fill=C.WOOD))
    d.add(path("M560 520 Q620 470 680 520 Z", fill=C.WOOD_LIGHT))
    for k, col in enumerate([C.CORAL, C.SUN, C.LEAF]):
        d.add(circle(590 + k * 30, 492 - (k % 2) * 12, 22, fill=col))
    _floor_tiles(d, 760, S["kitchen_floor"], S["kitchen_floor_tile"])
    # the table with four chairs, in the middle
    tx, ty = 960, 700
    for x in (tx - 330, tx + 330):
        _chair_back(d, x, 930, C.TERRACOTTA, 320, 150)
    for x in (tx - 130, tx + 130):
        _chair_back(d, x, 860, C.TERRACOTTA, 300, 140)
    d.add(ellipse(tx, 930, 380, 26, fill=C.INK, opacity=0.12))
    d.add(rect(tx - 400, ty, 800, 36, 12, fill=C.WOOD))
    d.add(rect(tx - 380, ty + 36, 760, 20, 6, fill=C.WOOD_DARK))
    for x in (tx - 360, tx + 330):
        d.add(rect(x, ty + 50, 30, 180, 8, fill=C.WOOD_DARK))
    d.add(path(round_rect_d(tx - 60, ty - 70, 120, 70, 20), fill=C.CREAM))
    d.add(circle(tx - 20, ty - 76, 18, fill=C.LEAF))
    d.add(circle(tx + 14, ty - 84, 22, fill=C.CORAL))
    _haze(d)
    return d


def playground():
    d = Doc(W, H)
    sky = d.linear(0, 0, 0, 700, [(0, S["day_sky_top"]), (1, S["day_sky_bottom"])])
    d.add(rect(0, 0, W, 720, fill=sky))
    d.add(circle(1640, 190, 90, fill=C.HONEY, opacity=0.6))
    d.add(circle(1640, 190, 62, fill=C.SUN))
    d.add(_clouds(420, 220, 1.0))
    d.add(_clouds(1150, 140, 0.8))
    # distant hills and trees
    d.add(path(smooth_d([(0, 640), (300, 560), (700, 610), (1100, 540), (1500, 600), (1920, 560), (1920, 760), (0, 760)]), fill=C.SAGE))
    for x, y, r in [(160, 560, 90), (330, 540, 70), (1380, 520, 100), (1560, 560, 80), (1780, 530, 95)]:
        d.add(rect(x - 12, y + r * 0.5, 24, 160, 8, fill=C.WOOD_DARK))
        d.add(circle(x, y, r, fill=C.LEAF))
        d.add(circle(x - r * 0.4, y + r * 0.3, r * 0.6, fill=mix(C.LEAF, C.INK, 0.1)))
    # grass and a sand patch
    d.add(rect(0, 700, W, 380, fill=S["playground_grass"]))
    d.add(path(smooth_d([(0, 700), (600, 690), (1300, 705), (1920, 690), (1920, 730), (0, 730)]), fill=S["playground_grass_far"]))
    d.add(ellipse(960, 900, 720, 150, fill=S["playground_sand"]))
    rng = Rng(5)
    for _ in range(60):
        x, y = rng.uniform(0, W), rng.uniform(740, 1070)
        if ((x - 960) / 720) ** 2 + ((y - 900) / 150) ** 2 < 1.1:
            continue
        d.add(path("M%s l6 -18 l6 18" % P(x, y), fill="none", stroke=C.LEAF, stroke_width=4, stroke_linecap="round"))
    # slide on the right
    d.add(rect(1560, 420, 24, 360, 8, fill=C.TEAL))
    d.add(rect(1700, 420, 24, 360, 8, fill=C.TEAL))
    for k in range(6):
        d.add(rect(1572, 470 + k * 55, 140, 12, 5, fill=C.TEAL))
    d.add(rect(1540, 400, 200, 30, 10, fill=C.CORAL))
    d.add(path("M1740 410 C1800 420 1820 700 1900 770 L1860 790 C1780 720 1760 470 1700 440 Z", fill=C.SUN))
    # bench on the left
    d.add(rect(120, 700, 340, 28, 8, fill=C.WOOD))
    d.add(rect(120, 640, 340, 24, 8, fill=C.WOOD))
    for x in (150, 410):
        d.add(rect(x, 650, 20, 140, 6, fill=C.INK_SOFT))
    # the swing frame: its top bar runs along the top edge, the seats come with the people
    frame = C.DUSK
    d.add(rect(0, 20, W, 44, 20, fill=frame))
    d.add(rect(0, 20, W, 14, 7, fill=mix(frame, C.WHITE, 0.25)))
    for x in (60, 1860):
        d.add(polygon([(x - 16, 40), (x + 16, 40), (x + 90, 790), (x + 58, 790)], fill=frame))
        d.add(polygon([(x - 16, 40), (x + 16, 40), (x - 58, 790), (x - 90, 790)], fill=mix(frame, C.INK, 0.15)))
    _haze(d, 0.1)
    return d


def living_room():
    d = Doc(W, H)
    _wall(d, S["living_room_wall"], 760)
    _floor_wood(d, 760, S["living_room_floor"])
    _window(d, 130, 190, 380, 380, S["living_room_sky_top"], S["living_room_sky_bottom"], content=_clouds(260, 330, 0.6, C.WHITE, 0.7), curtains=C.CORAL)
    # bookshelf on the right
    rng = Rng(9)
    d.add(rect(1500, 140, 360, 640, 12, fill=C.WOOD))
    for i in range(4):
        y = 290 + i * 150
        d.add(rect(1520, y - 130, 320, 130, 4, fill=mix(C.WOOD, C.INK, 0.18)))
        _books(d, 1530, y, 300 if i != 2 else 180, rng, 110)
        _shelf(d, 1510, y, 340, C.WOOD_LIGHT)
    d.add(path(heart_d(1780, 540, 28), fill=C.CORAL))
    # sofa in the middle
    sx, sy = 620, 470
    col = C.TEAL
    d.add(path(round_rect_d(sx, sy, 760, 220, 60), fill=mix(col, C.INK, 0.1)))
    d.add(path(round_rect_d(sx - 40, sy + 120, 110, 230, 40), fill=col))
    d.add(path(round_rect_d(sx + 690, sy + 120, 110, 230, 40), fill=col))
    d.add(path(round_rect_d(sx + 50, sy + 170, 660, 150, 30), fill=col))
    d.add(line(sx + 380, sy + 180, sx + 380, sy + 310, stroke=mix(col, C.INK, 0.2), stroke_width=6))
    d.add(path(round_rect_d(sx + 90, sy + 70, 150, 130, 40), fill=C.SUN, transform=rotate(-8, sx + 165, sy + 135)))
    d.add(path(round_rect_d(sx + 520, sy + 80, 140, 120, 40), fill=C.ROSE, transform=rotate(7, sx + 590, sy + 140)))
    for x in (sx, sx + 730):
        d.add(rect(x, sy + 340, 20, 40, 6, fill=C.WOOD_DARK))
    # pictures above the sofa
    _frame_picture(d, 760, 200, 180, 140, (C.SUN, C.SAGE, C.CORAL), 0)
    _frame_picture(d, 1030, 180, 140, 180, (C.DUSK, C.HONEY, C.CORAL), 1)
    _lamp(d, 1430, 790, 300)
    _plant(d, 580, 790, 0.9)
    # big rug and a low coffee table
    _rug(d, 980, 940, 700, 120, C.SUN, C.CREAM)
    d.add(ellipse(1000, 900, 300, 20, fill=C.INK, opacity=0.12))
    d.add(path(round_rect_d(720, 810, 560, 40, 16), fill=C.WOOD))
    for x in (760, 1210):
        d.add(rect(x, 846, 26, 60, 6, fill=C.WOOD_DARK))
    d.add(rect(860, 780, 90, 30, 6, fill=C.DUSK))
    d.add(rect(870, 760, 70, 22, 5, fill=C.CORAL))
    d.add(ellipse(1130, 800, 44, 14, fill=C.CREAM))
    d.add(rect(1110, 770, 40, 32, 8, fill=C.CREAM))
    _haze(d)
    return d


def car():
    d = Doc(W, H)
    trim = mix(C.STONE_DARK, C.PLUM, 0.22)      # door panels and pillars
    trim_dark = mix(trim, C.INK, 0.2)
    roof = mix(C.STONE, C.PLUM, 0.12)
    seat = mix(C.DENIM_DARK, C.INK_SOFT, 0.45)
    seat_light = mix(seat, C.WHITE, 0.14)
    # outside: a late-afternoon road and trees through the side windows
    sky = d.linear(0, 100, 0, 560, [(0, mix(C.CORAL, C.SUN, 0.55)), (1, mix(C.HONEY, C.CREAM, 0.4))])
    d.add(rect(0, 0, W, H, fill=trim_dark))
    d.add(rect(0, 100, W, 470, fill=sky))
    d.add(circle(1500, 300, 70, fill=C.HONEY, opacity=0.9))
    d.add(path(smooth_d([(0, 470), (400, 420), (900, 460), (1400, 410), (1920, 450), (1920, 560), (0, 560)]), fill=mix(C.SAGE, C.SUN, 0.35)))
    for x, r in [(120, 70), (360, 90), (700, 60), (1050, 85), (1300, 65), (1750, 80)]:
        d.add(rect(x - 8, 430, 16, 80, 4, fill=C.WOOD_DARK))
        d.add(circle(x, 420, r, fill=mix(C.LEAF, C.SUN, 0.25)))
    d.add(rect(0, 510, W, 60, fill=C.STONE_DARK))
    for x in range(40, W, 220):
        d.add(rect(x, 536, 110, 10, 5, fill=C.CREAM, opacity=0.8))
    # the car's body around the windows: roof, pillars, door panels
    d.add(path("M0 0 H1920 V130 Q1500 80 960 86 Q420 80 0 130 Z", fill=roof))
    d.add(rect(0, 70, W, 40, 0, fill=mix(roof, C.INK, 0.1)))
    for x, w in ((-20, 90), (880, 150), (1860, 90)):
        d.add(path(rounded_poly_d([(x + 20, 90), (x + w, 90), (x + w - 10, 600), (x + 10, 600)], 20), fill=trim))
    d.add(rect(0, 570, W, 510, fill=trim))
    d.add(rect(0, 570, W, 36, 10, fill=mix(trim, C.WHITE, 0.15)))
    for x in (100, 1020):
        d.add(path(round_rect_d(x, 650, 760, 150, 40), fill=trim_dark))
        d.add(rect(x + 560, 700, 120, 20, 10, fill=mix(trim_dark, C.INK, 0.2)))
    # the front: dashboard and wheel at the far left edge
    d.add(path(rounded_poly_d([(-20, 560), (150, 520), (190, 640), (-20, 700)], 30), fill=mix(trim_dark, C.INK, 0.15)))
    d.add(ellipse(110, 520, 36, 110, fill="none", stroke=mix(C.INK_SOFT, C.INK, 0.3), stroke_width=22, transform=rotate(-12, 110, 520)))
    # the two front seats (the far one half hidden behind the near one), the back seat behind
    d.add(path(round_rect_d(600, 420, 250, 440, 80), fill=mix(seat, C.INK, 0.15)))
    d.add(path(round_rect_d(640, 310, 170, 130, 44), fill=mix(seat, C.INK, 0.15)))
    d.add(path(round_rect_d(300, 380, 300, 520, 90), fill=seat_light))
    d.add(path(round_rect_d(330, 400, 70, 460, 35), fill=C.WHITE, opacity=0.06))
    d.add(path(round_rect_d(350, 250, 200, 150, 50), fill=seat_light))
    d.add(rect(430, 390, 40, 30, fill=C.STONE_DARK))
    d.add(path(round_rect_d(240, 820, 420, 260, 60), fill=seat))
    d.add(path(round_rect_d(1260, 600, 460, 480, 60), fill=seat))
    # the back seat's headrest and belt anchor (the booster comes with the child's pictures)
    d.add(path(round_rect_d(1400, 470, 180, 120, 40), fill=mix(seat, C.WHITE, 0.08)))
    d.add(rect(1300, 520, 26, 70, 8, fill=C.STONE_DARK))
    # warm light from the low sun on the seats
    glow = d.radial(1500, 300, 900, [(0, C.HONEY, 0.22), (1, C.HONEY, 0)])
    d.add(rect(0, 0, W, H, fill=glow))
    _haze(d, 0.1)
    return d


def bedroom_night():
    d = Doc(W, H)
    _wall(d, S["night_wall"], 760)
    d.add(rect(0, 0, W, 760, fill=C.NIGHT, opacity=0.25))
    _floor_wood(d, 760, S["night_floor"])
    # window with the moon
    stars = [circle(1090 + x, 170 + y, 4, fill=C.CREAM) for x, y in [(40, 30), (160, 90), (260, 40), (90, 200), (300, 170)]]
    moon = [path("M1300 156 A56 56 0 1 0 1330 258 A46 46 0 1 1 1300 156 Z", fill=C.HONEY)]
    _window(d, 1060, 130, 380, 320, S["night_sky_top"], S["night_sky_bottom"], frame=S["night_window_frame"], content=stars + moon, curtains=S["night_curtains"])
    # the half-open door on the left, light from the hallway
    d.add(rect(150, 130, 340, 630, 8, fill=S["night_door_frame"]))
    d.add(rect(170, 150, 300, 610, 0, fill=S["hall_light"]))
    d.add(polygon([(170, 760), (470, 760), (760, 1080), (60, 1080)], fill=S["hall_light"], opacity=0.45))
    d.add(polygon([(300, 150), (470, 150), (470, 760), (300, 800)], fill=S["night_door"]))
    d.add(polygon([(300, 150), (330, 160), (330, 790), (300, 800)], fill=S["night_door_edge"]))
    d.add(circle(445, 470, 12, fill=C.HONEY))
    # bedside table and a dim lamp, glowing, just left of the bed
    lx = 1010
    glow = d.radial(lx, 520, 300, [(0, C.HONEY, 0.55), (1, C.HONEY, 0)])
    d.add(circle(lx, 520, 300, fill=glow))
    d.add(rect(lx - 90, 620, 180, 160, 12, fill=S["night_table"]))
    d.add(rect(lx - 70, 660, 140, 12, 6, fill=S["night_table_shade"]))
    d.add(rect(lx - 10, 530, 20, 90, 6, fill=C.WOOD_DARK))
    d.add(path(rounded_poly_d([(lx - 50, 470), (lx + 50, 470), (lx + 80, 545), (lx - 80, 545)], 12), fill=C.HONEY))
    # The bed comes with Leo's pictures in bed, which always stand on the right slot; drawing a
    # second one here would show two frames wherever they do not line up exactly. Only its
    # shadow on the floor and the wall stays.
    d.add(ellipse(1500, 1000, 420, 40, fill=C.INK, opacity=0.12))
    # a few toys on the floor and a rug
    _rug(d, 820, 950, 300, 60, S["night_rug"], S["night_rug_pattern"])
    d.add(path(rounded_poly_d([(760, 900), (820, 840), (880, 900)], 8), fill=C.SUN, opacity=0.7))
    # night tint over everything
    d.add(rect(0, 0, W, H, fill=C.NIGHT, opacity=0.18))
    return d


def baby_room_night():
    """The baby's room at night: a nightlight, a rocking chair, a mobile; the cot comes with the
    baby's pictures on the right slot."""
    d = Doc(W, H)
    _wall(d, S["baby_room_wall"], 760)
    d.add(rect(0, 0, W, 760, fill=C.NIGHT, opacity=0.22))
    _floor_wood(d, 760, S["baby_room_floor"])
    stars = [circle(420 + x, 210 + y, 4, fill=C.CREAM) for x, y in [(30, 20), (150, 80), (240, 30), (80, 170)]]
    moon = [circle(640, 240, 46, fill=C.HONEY)]
    _window(d, 380, 160, 320, 280, S["night_sky_top"], S["night_sky_bottom"], frame=S["night_window_frame"], content=stars + moon,
            curtains=S["night_curtains"])
    # little stars painted on the wall
    for x, y in [(900, 160), (1080, 260), (1240, 140), (1420, 230), (1640, 170), (1780, 300), (150, 560)]:
        d.add(polygon(star_points(x, y, 22, 9), fill=C.HONEY, opacity=0.55))
    # the rocking chair on the left, a blanket over its arm
    cx = 260
    d.add(ellipse(cx + 40, 1000, 220, 24, fill=C.INK, opacity=0.12))
    d.add(path("M%s Q%s %s" % (P(cx - 160, 960), P(cx + 40, 1010), P(cx + 240, 960)), fill="none", stroke=C.WOOD_DARK, stroke_width=18,
               stroke_linecap="round"))
    for x in (cx - 90, cx + 150):
        d.add(rect(x, 760, 22, 220, 8, fill=C.WOOD_DARK))
    d.add(path(round_rect_d(cx - 110, 740, 290, 50, 18), fill=C.WOOD))
    d.add(path(round_rect_d(cx - 100, 480, 50, 290, 20), fill=C.WOOD))
    d.add(path(round_rect_d(cx - 90, 470, 210, 40, 18), fill=C.WOOD))
    d.add(path(rounded_poly_d([(cx - 40, 500), (cx + 60, 500), (cx + 80, 780), (cx - 30, 780)], 14), fill=C.ROSE, opacity=0.8))
    # the nightlight's glow by the floor and the mobile over where the cot stands
    glow = d.radial(820, 700, 260, [(0, C.HONEY, 0.5), (1, C.HONEY, 0)])
    d.add(circle(820, 700, 260, fill=glow))
    d.add(rect(760, 640, 120, 130, 14, fill=S["night_table"]))
    d.add(circle(820, 615, 34, fill=C.HONEY))
    d.add(line(1500, 0, 1500, 150, stroke=C.STONE, stroke_width=5))
    d.add(line(1380, 150, 1620, 150, stroke=C.STONE, stroke_width=6))
    for x, shape in ((1390, 0), (1500, 1), (1610, 2)):
        d.add(line(x, 150, x, 210, stroke=C.STONE, stroke_width=3))
        if shape == 0:
            d.add(circle(x, 230, 22, fill=C.CORAL))
        elif shape == 1:
            d.add(polygon(star_points(x, 234, 28, 12), fill=C.SUN))
        else:
            d.add(path(heart_d(x, 232, 22), fill=C.SKY))
    d.add(ellipse(1500, 1000, 400, 40, fill=C.INK, opacity=0.12))
    d.add(rect(0, 0, W, H, fill=C.NIGHT, opacity=0.16))
    return d


def nursery_entrance():
    """The nursery's entrance in the morning: coat pegs and cubbies at child height, a low door
    with a round window, children's paintings on the wall."""
    d = Doc(W, H)
    _wall(d, S["nursery_wall"], 760)
    _floor_tiles(d, 760, S["nursery_floor"], mix(S["nursery_floor"], C.INK, 0.06))
    # paintings: blobs of colour, no words
    rng = Rng(21)
    for i in range(6):
        x, y = 160 + i * 150, 130 + (i % 2) * 40
        d.add(rect(x, y, 120, 90, 4, fill=C.WHITE, transform=rotate(rng.uniform(-5, 5), x + 60, y + 45)))
        d.add(circle(x + 40, y + 40, 22, fill=(C.CORAL, C.SUN, C.SKY, C.LEAF, C.PLUM, C.ROSE)[i], opacity=0.85))
        d.add(rect(x + 60, y + 50, 44, 24, 10, fill=(C.SKY, C.LEAF, C.CORAL, C.SUN, C.HONEY, C.TEAL)[i], opacity=0.85))
    # the low pegs with small coats and the cubbies under them
    d.add(rect(130, 330, 900, 26, 8, fill=C.WOOD))
    for i, col in enumerate([C.SKY, C.CORAL, C.LEAF, C.SUN, C.PLUM, C.TEAL]):
        hx = 190 + i * 150
        d.add(circle(hx, 368, 10, fill=C.WOOD_DARK))
        if i in (1, 3, 4):
            d.add(path(rounded_poly_d([(hx - 36, 376), (hx + 36, 376), (hx + 50, 376 + 150), (hx - 50, 376 + 150)], 20), fill=col))
    d.add(rect(130, 600, 900, 170, 10, fill=C.WOOD_LIGHT))
    for i in range(6):
        x = 146 + i * 148
        d.add(path(round_rect_d(x, 616, 128, 136, 12), fill=mix(C.WOOD_LIGHT, C.INK, 0.12)))
        d.add(circle(x + 64, 650, 16, fill=(C.SKY, C.CORAL, C.LEAF, C.SUN, C.PLUM, C.TEAL)[i]))
    # the door into the room: low, coral, a round window with the playroom's light behind
    x, y = 1230, 190
    d.add(rect(x - 30, y - 30, 400, 600, 12, fill=C.CREAM))
    d.add(rect(x, y, 340, 570, 8, fill=S["nursery_door"]))
    d.add(circle(x + 170, y + 150, 80, fill=C.SKY_LIGHT))
    d.add(circle(x + 170, y + 150, 80, fill="none", stroke=mix(S["nursery_door"], C.INK, 0.2), stroke_width=12))
    d.add(circle(x + 140, y + 130, 16, fill=C.SUN, opacity=0.8))
    d.add(rect(x + 270, y + 300, 44, 16, 8, fill=C.STONE_DARK))
    _plant(d, 1700, 760, 0.9)
    d.add(path(round_rect_d(1180, 790, 440, 60, 16), fill=C.SAGE))
    _haze(d)
    return d


def school_corridor():
    """A school corridor: lockers, a noticeboard with coloured sheets, a classroom door."""
    d = Doc(W, H)
    _wall(d, S["school_wall"], 760)
    _floor_tiles(d, 760, S["school_floor"], S["school_floor_tile"])
    d.add(rect(0, 520, W, 16, fill=mix(S["school_wall"], C.INK, 0.12)))
    # lockers on the left
    for i in range(7):
        x = 60 + i * 130
        d.add(rect(x, 230, 120, 530, 6, fill=S["school_locker"] if i % 3 else mix(S["school_locker"], C.SAGE, 0.5)))
        for k in range(3):
            d.add(rect(x + 30, 260 + k * 14, 60, 6, 3, fill=mix(S["school_locker"], C.INK, 0.25)))
        d.add(rect(x + 92, 480, 10, 40, 4, fill=C.STONE_DARK))
    # a noticeboard with drawings and sheets
    d.add(rect(1020, 190, 420, 280, 10, fill=C.WOOD))
    d.add(rect(1036, 206, 388, 248, 6, fill=C.TERRACOTTA))
    for (x, y, w, h, col) in [(1056, 222, 110, 140, C.WHITE), (1180, 230, 120, 90, C.SUN), (1316, 222, 90, 120, C.SKY_LIGHT),
                              (1190, 336, 130, 100, C.WHITE), (1066, 378, 100, 60, C.ROSE)]:
        d.add(rect(x, y, w, h, 3, fill=col))
        d.add(circle(x + w / 2, y + 8, 6, fill=C.RED))
    # the classroom door with its small window
    x, y = 1560, 200
    d.add(rect(x - 24, y - 24, 300, 584, 8, fill=C.STONE))
    d.add(rect(x, y, 252, 560, 6, fill=C.WOOD))
    d.add(rect(x + 60, y + 60, 130, 170, 6, fill=C.SKY_LIGHT))
    d.add(rect(x + 200, y + 300, 36, 14, 7, fill=C.STONE_DARK))
    # a bench by the wall
    d.add(rect(1010, 640, 420, 34, 10, fill=C.WOOD))
    for bx in (1040, 1380):
        d.add(rect(bx, 674, 22, 100, 6, fill=C.WOOD_DARK))
    _haze(d)
    return d


def landing():
    """The landing upstairs in the evening: a closed bedroom door in the middle, the banister on
    the left, a framed photo and a lamp."""
    d = Doc(W, H)
    _wall(d, S["landing_wall"], 760)
    _floor_wood(d, 760, S["landing_floor"])
    d.add(rect(0, 0, W, 760, fill=C.DUSK, opacity=0.08))
    # the closed door, a little off-centre, a sign hanging from the handle (shapes only)
    x, y = 820, 140
    d.add(rect(x - 30, y - 30, 400, 650, 10, fill=mix(S["landing_door"], C.INK, 0.15)))
    d.add(rect(x, y, 340, 620, 6, fill=S["landing_door"]))
    for i in range(2):
        d.add(path(round_rect_d(x + 40, y + 50 + i * 290, 260, 230, 12), fill="none", stroke=mix(S["landing_door"], C.INK, 0.12), stroke_width=8))
    d.add(circle(x + 300, y + 340, 16, fill=C.STONE_DARK))
    d.add(path(round_rect_d(x + 250, y + 370, 100, 110, 10), fill=C.PLUM))
    d.add(polygon(star_points(x + 300, y + 425, 26, 11), fill=C.SUN))
    # light under the door
    d.add(rect(x + 10, y + 616, 320, 8, fill=C.HONEY, opacity=0.9))
    # the banister and the top of the stairs on the left
    d.add(rect(0, 560, 620, 26, 8, fill=C.WOOD_DARK))
    for i in range(10):
        d.add(rect(20 + i * 62, 586, 18, 180, 6, fill=C.WOOD))
    d.add(rect(600, 520, 40, 250, 8, fill=C.WOOD_DARK))
    # a photo and a wall lamp on the right
    _frame_picture(d, 1420, 240, 200, 150, (C.SUN, C.SAGE, C.CORAL), 0)
    glow = d.radial(1760, 260, 200, [(0, C.HONEY, 0.45), (1, C.HONEY, 0)])
    d.add(circle(1760, 260, 200, fill=glow))
    d.add(path(rounded_poly_d([(1720, 210), (1800, 210), (1820, 300), (1700, 300)], 10), fill=C.HONEY))
    _rug(d, 1000, 930, 520, 80, C.TEAL, C.CREAM)
    _haze(d)
    return d


def sports_field():
    d = Doc(W, H)
    sky = d.linear(0, 0, 0, 520, [(0, S["day_sky_top"]), (1, S["day_sky_bottom_far"])])
    d.add(rect(0, 0, W, 560, fill=sky))
    d.add(_clouds(380, 160, 0.9))
    d.add(_clouds(1400, 110, 0.7))
    for x, y, r in [(100, 420, 100), (300, 400, 80), (1600, 410, 110), (1820, 430, 90), (960, 440, 70)]:
        d.add(circle(x, y, r, fill=C.LEAF))
    d.add(rect(0, 460, W, 120, fill=C.SAGE))
    # spectators behind the fence: simple shapes, no faces
    rng = Rng(21)
    for i in range(16):
        x = 60 + i * 118 + rng.uniform(-20, 20)
        col = rng.choice([C.CORAL, C.TEAL, C.SUN, C.DUSK, C.PLUM, C.ROSE, C.TERRACOTTA])
        h = rng.uniform(90, 130)
        d.add(path(round_rect_d(x - 34, 560 - h, 68, h, 30), fill=col, opacity=0.85))
        d.add(circle(x, 560 - h - 28, 26, fill=mix(col, C.INK, 0.35), opacity=0.7))
    # low fence
    d.add(rect(0, 540, W, 20, 6, fill=C.CREAM))
    d.add(rect(0, 590, W, 20, 6, fill=C.CREAM))
    for x in range(30, W, 120):
        d.add(rect(x, 520, 18, 110, 6, fill=C.CREAM))
    # the pitch with mown stripes and white lines
    d.add(rect(0, 620, W, 460, fill=S["pitch_grass"]))
    for i in range(0, 10, 2):
        x0 = -400 + i * 300
        d.add(polygon([(x0 + 300, 620), (x0 + 600, 620), (x0 + 600 + 260, 1080), (x0 + 300 + 260, 1080)], fill=S["pitch_grass_stripe"]))
    d.add(line(0, 660, W, 660, stroke=C.WHITE, stroke_width=8, opacity=0.9))
    d.add(path("M1240 1080 L1300 760 L1920 760", fill="none", stroke=C.WHITE, stroke_width=8, opacity=0.9))
    d.add(path("M1500 1080 Q1480 900 1560 760", fill="none", stroke=C.WHITE, stroke_width=8, opacity=0.9))
    d.add(path("M180 1080 Q420 860 700 900", fill="none", stroke=C.WHITE, stroke_width=8, opacity=0.6))
    # the goal on the right
    gx, gy = 1500, 420
    net = []
    for k in range(12):
        net.append(line(gx + 20 + k * 30, gy + 10, gx + 40 + k * 28, gy + 300, stroke=C.WHITE, stroke_width=2, opacity=0.6))
    for k in range(8):
        net.append(line(gx + 10, gy + 20 + k * 36, gx + 380, gy + 20 + k * 36, stroke=C.WHITE, stroke_width=2, opacity=0.6))
    d.add(net)
    d.add(rect(gx, gy, 16, 320, 6, fill=C.WHITE))
    d.add(rect(gx + 380, gy, 16, 320, 6, fill=C.WHITE))
    d.add(rect(gx, gy, 396, 16, 6, fill=C.WHITE))
    _haze(d, 0.08)
    return d


# ------------------------------------------------------------------------------ menus

def menu_main():
    d = Doc(W, H)
    sky = d.linear(0, 0, 0, H, [(0, S["menu_sky_top"]), (0.6, S["menu_sky_middle"]), (1, S["menu_sky_bottom"])])
    d.add(rect(0, 0, W, H, fill=sky))
    glow = d.radial(960, 380, 700, [(0, C.WHITE, 0.6), (1, C.WHITE, 0)])
    d.add(circle(960, 380, 700, fill=glow))
    for x, y, r, col in [(160, 140, 110, C.ROSE), (1760, 180, 140, C.SKY), (1700, 860, 170, C.LAVENDER), (230, 900, 150, C.SAGE),
                         (980, 980, 90, C.HONEY), (620, 120, 50, C.HONEY), (1320, 90, 60, C.SAGE)]:
        d.add(circle(x, y, r, fill=col, opacity=0.35))
    d.add(path(smooth_d([(0, 900), (420, 850), (960, 880), (1500, 840), (1920, 880), (1920, 1080), (0, 1080)]), fill=C.SAGE, opacity=0.55))
    d.add(path(smooth_d([(0, 980), (500, 940), (1100, 975), (1920, 930), (1920, 1080), (0, 1080)]), fill=C.LEAF, opacity=0.4))
    rng = Rng(2)
    for _ in range(22):
        x, y = rng.uniform(40, 1880), rng.uniform(40, 800)
        kind = rng.next()
        col = rng.choice([C.CORAL, C.SUN, C.TEAL, C.DUSK])
        if kind < 0.5:
            d.add(polygon(star_points(x, y, 16, 6, 4), fill=col, opacity=0.35))
        else:
            d.add(path(heart_d(x, y, 12), fill=col, opacity=0.3))
    return d


def menu_category(cat):
    import kq_ui
    main, light, dark = C.CATEGORY[cat]
    d = Doc(W, H)
    grad = d.linear(0, 0, 0, H, [(0, mix(light, C.WHITE, 0.4)), (1, light)])
    d.add(rect(0, 0, W, H, fill=grad))
    rng = Rng(len(cat) * 13)
    for _ in range(14):
        x, y, r = rng.uniform(0, W), rng.uniform(0, H), rng.uniform(40, 160)
        d.add(circle(x, y, r, fill=main, opacity=0.1))
    d.add(g(kq_ui._motif(cat, 1720, 880, 150), opacity=0.18))
    d.add(g(kq_ui._motif(cat, 200, 200, 110), opacity=0.14))
    return d


def all_backgrounds():
    out = {
        "bg/supermarket": supermarket, "bg/hallway": hallway, "bg/kids_room": kids_room,
        "bg/kitchen": kitchen, "bg/playground": playground, "bg/living_room": living_room,
        "bg/car": car, "bg/bedroom_night": bedroom_night, "bg/sports_field": sports_field,
        "bg/baby_room_night": baby_room_night, "bg/nursery_entrance": nursery_entrance,
        "bg/school_corridor": school_corridor, "bg/landing": landing,
        "bg/menu_main": menu_main,
    }
    for cat in ("HandlingEmotions", "EngagingCooperation", "ResolvingConflicts", "PraiseAndAppreciation"):
        out["bg/menu_" + cat] = (lambda c=cat: menu_category(c))
    return out
