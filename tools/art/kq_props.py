"""Props: the things the scenes put in front of a background next to the people.

A prop is drawn at the scale of a 1080-high view on a transparent ground, on a canvas as large as
it should look in the view (PROP_SIZE). Things that stand or lie on the floor rest on the bottom
edge with a soft ink shadow, like the characters' feet; close-ups that enter the view (the
chocolate bar, the calendar page, the drawing, the timer) are centred in their canvas. Nothing
carries words: sums, dates and labels are little marks and shapes only.
"""

import math

import kq_palette as C
from kq_svg import (Doc, Rng, circle, ellipse, g, heart_d, line, mix, path, polygon, polyline, rect,
                    rotate, round_rect_d, rounded_poly_d, smooth_d, star_points, stroke_path, P,
                    poly_d, fmt)

PROP_SIZE = {
    "prop/shopping_cart": (820, 660),
    "prop/chocolate_bar": (760, 420),
    "prop/board_game": (820, 380),
    "prop/homework": (760, 420),
    "prop/boots": (760, 380),
    "prop/toy_pile": (1040, 440),
    "prop/toy_box": (640, 520),
    "prop/toy_robot": (540, 600),
    "prop/kitchen_timer": (380, 400),
    "prop/football": (300, 300),
    "prop/laptop": (720, 600),
    "prop/calendar": (620, 720),
    "prop/drawing": (860, 640),
    "prop/set_table": (1040, 540),
    "prop/spilled_juice": (760, 420),
    # The ResolvingConflicts scenes of the second wave.
    "prop/block_tower": (420, 780),
    "prop/fallen_blocks": (820, 300),
    "prop/broken_mug": (620, 300),
}

# Floor props are moved down in their canvas (drawing units) so that what touches the floor ends
# just above the bottom edge, where the characters' soles end, and a prop placed at the same
# floor line stands on it instead of floating.
PROP_SHIFT = {
    "prop/board_game": 10,
    "prop/boots": 11,
    "prop/football": 21,
    "prop/homework": 21,
    "prop/laptop": 19,
    "prop/set_table": 48,
    "prop/shopping_cart": 25,
    "prop/toy_box": 32,
    "prop/toy_pile": -10,
    "prop/toy_robot": 16,
    "prop/block_tower": 14,
    "prop/broken_mug": 6,
}

# How much smaller than its drawing a prop is shown: the drawing coordinates stay round numbers,
# and a small thing (a toy, a ball) is still drawn a little larger than life so it reads on a phone.
PROP_SCALE = {
    "prop/board_game": 0.8,
    "prop/homework": 0.7,
    "prop/toy_box": 0.75,
    "prop/toy_robot": 0.6,
    "prop/football": 0.65,
    "prop/fallen_blocks": 0.8,
    "prop/broken_mug": 0.6,
}

TOY_COLOURS = [C.RED, C.SUN, C.TEAL, C.DUSK, C.LEAF, C.CORAL, C.PLUM]


# ------------------------------------------------------------------------------ shared pieces

def _doc(name):
    w, h = PROP_SIZE[name]
    k = PROP_SCALE.get(name, 1.0)
    return Doc(round(w * k), round(h * k), vb=(0, 0, w, h))


def _shadow(cx, cy, rx, ry, op=C.SHADOW_OPACITY):
    return ellipse(cx, cy, rx, ry, fill=C.SHADOW, opacity=op)


def _dark(col, t=0.25):
    return mix(col, C.INK, t)


def _light(col, t=0.3):
    return mix(col, C.WHITE, t)


class Quad:
    """A flat surface seen in perspective: (u, v) in the unit square maps onto the four corners
    (top-left, top-right, bottom-right, bottom-left) by bilinear blending."""

    def __init__(self, tl, tr, br, bl):
        self.c = (tl, tr, br, bl)

    def at(self, u, v):
        tl, tr, br, bl = self.c
        top = (tl[0] + (tr[0] - tl[0]) * u, tl[1] + (tr[1] - tl[1]) * u)
        bot = (bl[0] + (br[0] - bl[0]) * u, bl[1] + (br[1] - bl[1]) * u)
        return (top[0] + (bot[0] - top[0]) * v, top[1] + (bot[1] - top[1]) * v)

    def cell(self, u0, v0, u1, v1):
        return [self.at(u0, v0), self.at(u1, v0), self.at(u1, v1), self.at(u0, v1)]

    def pts(self, uvs):
        return [self.at(u, v) for u, v in uvs]


def _block(x, y, s, col, mark=None, depth=0.34):
    """A toy block in three-quarter view: front face with its lower-left corner at (x, y)."""
    dx, dy = s * depth, -s * depth * 0.8
    front = [(x, y), (x + s, y), (x + s, y - s), (x, y - s)]
    top = [(x, y - s), (x + s, y - s), (x + s + dx, y - s + dy), (x + dx, y - s + dy)]
    side = [(x + s, y), (x + s + dx, y + dy), (x + s + dx, y - s + dy), (x + s, y - s)]
    out = [path(rounded_poly_d(side, s * 0.05), fill=_dark(col, 0.22)),
           path(rounded_poly_d(top, s * 0.05), fill=_light(col, 0.25)),
           path(rounded_poly_d(front, s * 0.08), fill=col)]
    cx, cy = x + s / 2, y - s / 2
    if mark == "star":
        out.append(path(rounded_poly_d(star_points(cx, cy + s * 0.03, s * 0.3, s * 0.13), s * 0.02), fill=C.CREAM))
    elif mark == "heart":
        out.append(path(heart_d(cx, cy + s * 0.02, s * 0.24), fill=C.CREAM))
    elif mark == "dot":
        out.append(circle(cx, cy, s * 0.22, fill=C.CREAM))
    elif mark == "ring":
        out.append(circle(cx, cy, s * 0.22, fill="none", stroke=C.CREAM, stroke_width=s * 0.09))
    return out


def _crayon(x, y, ln, angle, col):
    """A crayon lying on the floor, its tip at the end towards +x before rotation."""
    w = ln * 0.16
    body = [rect(x, y - w / 2, ln * 0.8, w, w * 0.3, fill=col),
            rect(x + ln * 0.12, y - w / 2, ln * 0.1, w, 0, fill=_dark(col, 0.25)),
            rect(x + ln * 0.56, y - w / 2, ln * 0.1, w, 0, fill=_dark(col, 0.25)),
            polygon([(x + ln * 0.8, y - w / 2), (x + ln, y), (x + ln * 0.8, y + w / 2)], fill=_light(col, 0.15)),
            rect(x + 2, y - w / 2 + 2, ln * 0.76, w * 0.22, w * 0.1, fill=C.WHITE, opacity=0.25)]
    return g(body, transform=rotate(angle, x + ln / 2, y))


def _puzzle_piece(cx, cy, s, col, angle):
    """A flat jigsaw piece with one knob and one hole."""
    h = s / 2
    d = "M%s L%s" % (P(cx - h, cy - h), P(cx - s * 0.14, cy - h))
    d += " C%s %s %s" % (P(cx - s * 0.3, cy - h - s * 0.34), P(cx + s * 0.3, cy - h - s * 0.34), P(cx + s * 0.14, cy - h))
    d += " L%s L%s" % (P(cx + h, cy - h), P(cx + h, cy - s * 0.14))
    d += " C%s %s %s" % (P(cx + h - s * 0.3, cy - s * 0.3), P(cx + h - s * 0.3, cy + s * 0.3), P(cx + h, cy + s * 0.14))
    d += " L%s L%s Z" % (P(cx + h, cy + h), P(cx - h, cy + h))
    return g([path(d, fill=_dark(col, 0.2), transform="translate(0 %s)" % fmt(s * 0.08)), path(d, fill=col)],
             transform=rotate(angle, cx, cy))


def _doll(cx, cy, s, angle, dress=C.ROSE, hair=C.HAIR["blond"], skin=C.SKIN["fair"][0]):
    """A rag doll lying on its back; s is its length."""
    k = s / 200.0
    out = []
    for sx in (-1, 1):
        out.append(stroke_path("M%s L%s" % (P(cx + sx * 14 * k, cy + 40 * k), P(cx + sx * 26 * k, cy + 92 * k)), skin, 16 * k))
        out.append(ellipse(cx + sx * 27 * k, cy + 96 * k, 12 * k, 8 * k, fill=C.DUSK))
        out.append(stroke_path("M%s L%s" % (P(cx + sx * 22 * k, cy - 18 * k), P(cx + sx * 58 * k, cy + 12 * k)), skin, 14 * k))
    out.append(path(rounded_poly_d([(cx - 20 * k, cy - 30 * k), (cx + 20 * k, cy - 30 * k), (cx + 44 * k, cy + 48 * k), (cx - 44 * k, cy + 48 * k)], 10 * k), fill=dress))
    out.append(rect(cx - 40 * k, cy + 34 * k, 80 * k, 10 * k, 4 * k, fill=C.CREAM, opacity=0.7))
    out.append(ellipse(cx, cy - 62 * k, 40 * k, 36 * k, fill=hair))
    out.append(circle(cx, cy - 56 * k, 30 * k, fill=skin))
    out.append(path("M%s Q%s %s Q%s %s Z" % (P(cx - 31 * k, cy - 58 * k), P(cx - 10 * k, cy - 96 * k), P(cx + 30 * k, cy - 70 * k),
                                            P(cx + 6 * k, cy - 74 * k), P(cx - 31 * k, cy - 58 * k)), fill=hair))
    for sx in (-1, 1):
        out.append(circle(cx + sx * 11 * k, cy - 54 * k, 4 * k, fill=C.INK))
        out.append(circle(cx + sx * 19 * k, cy - 44 * k, 6 * k, fill=C.ROSE, opacity=0.8))
    out.append(stroke_path("M%s Q%s %s" % (P(cx - 8 * k, cy - 42 * k), P(cx, cy - 36 * k), P(cx + 8 * k, cy - 42 * k)), C.MOUTH, 3.5 * k))
    return g(out, transform=rotate(angle, cx, cy))


def _teddy(cx, by, s):
    """A sitting teddy bear, its bottom at by; s is its height."""
    k = s / 200.0
    fur, light = C.WOOD_LIGHT, C.HONEY
    out = [_shadow(cx, by, 70 * k, 10 * k)]
    for sx in (-1, 1):
        out.append(ellipse(cx + sx * 40 * k, by - 22 * k, 28 * k, 22 * k, fill=fur))
        out.append(ellipse(cx + sx * 46 * k, by - 20 * k, 14 * k, 14 * k, fill=light))
    out.append(ellipse(cx, by - 66 * k, 50 * k, 56 * k, fill=fur))
    out.append(ellipse(cx, by - 58 * k, 30 * k, 36 * k, fill=light))
    for sx in (-1, 1):
        out.append(ellipse(cx + sx * 52 * k, by - 80 * k, 16 * k, 30 * k, fill=_dark(fur, 0.1), transform=rotate(sx * -25, cx + sx * 52 * k, by - 80 * k)))
        out.append(circle(cx + sx * 34 * k, by - 178 * k, 18 * k, fill=fur))
        out.append(circle(cx + sx * 34 * k, by - 178 * k, 9 * k, fill=light))
    out.append(circle(cx, by - 146 * k, 44 * k, fill=fur))
    out.append(ellipse(cx, by - 132 * k, 20 * k, 15 * k, fill=light))
    out.append(ellipse(cx, by - 138 * k, 7 * k, 5 * k, fill=C.INK))
    for sx in (-1, 1):
        out.append(circle(cx + sx * 16 * k, by - 156 * k, 5 * k, fill=C.INK))
    my = by - 126 * k
    out.append(stroke_path("M%s Q%s %s" % (P(cx - 8 * k, my), P(cx, my + 6 * k), P(cx + 8 * k, my)), C.INK, 3 * k))
    out.append(path(rounded_poly_d([(cx - 26 * k, by - 106 * k), (cx + 26 * k, by - 106 * k), (cx + 8 * k, by - 96 * k), (cx - 8 * k, by - 96 * k)], 4 * k), fill=C.CORAL))
    return out


def _around(items, x, y, k):
    """Items scaled by k about the point (x, y)."""
    return g(items, transform="translate(%s %s) scale(%s) translate(%s %s)" % (fmt(x), fmt(y), fmt(k), fmt(-x), fmt(-y)))


def _wobble(points, rng, amount):
    return [(x + rng.uniform(-amount, amount), y + rng.uniform(-amount, amount)) for x, y in points]


# ------------------------------------------------------------------------------ the props

def shopping_cart():
    d = _doc("prop/shopping_cart")
    metal, metal_dark = C.STONE, C.STONE_DARK
    d.add(_shadow(420, 628, 330, 22))
    basket = Quad((190, 250), (730, 250), (680, 480), (250, 480))
    # back of the basket, seen through the wires
    d.add(path(poly_d(basket.c), fill=metal, opacity=0.35))
    # chassis and wheels (back pair first)
    for x in (330, 690):
        d.add(circle(x, 598, 22, fill=_dark(metal_dark, 0.3)))
    d.add(stroke_path("M%s L%s L%s" % (P(250, 480), P(270, 570), P(650, 570)), metal_dark, 14))
    d.add(stroke_path("M%s L%s" % (P(680, 480), P(650, 570)), metal_dark, 14))
    d.add(stroke_path("M%s L%s" % (P(262, 530), P(660, 530)), metal, 10))
    for x in (286, 640):
        d.add(stroke_path("M%s L%s" % (P(x, 570), P(x, 592)), metal_dark, 12))
        d.add(circle(x, 604, 26, fill=C.INK_SOFT))
        d.add(circle(x, 604, 10, fill=metal))
    # groceries standing in the basket
    d.add(g(path(round_rect_d(470, 110, 60, 250, 28), fill=C.WOOD_LIGHT), transform=rotate(28, 500, 240)))
    for i in range(4):
        d.add(g(stroke_path("M%s L%s" % (P(486, 140 + i * 50), P(514, 128 + i * 50)), _light(C.WOOD_LIGHT, 0.4), 7), transform=rotate(28, 500, 240)))
    d.add(path(rounded_poly_d([(262, 180), (352, 180), (352, 340), (262, 340)], 6), fill=C.WHITE))
    d.add(polygon([(262, 182), (307, 128), (352, 182)], fill=_dark(C.WHITE, 0.08)))
    d.add(rect(290, 116, 34, 20, 4, fill=C.SKY))
    d.add(rect(262, 232, 90, 46, 0, fill=C.SKY))
    d.add(path(heart_d(307, 256, 14), fill=C.WHITE))
    d.add(path(rounded_poly_d([(370, 150), (500, 150), (500, 340), (370, 340)], 8), fill=C.SUN))
    d.add(polygon([(500, 150), (530, 132), (530, 320), (500, 340)], fill=_dark(C.SUN, 0.2)))
    d.add(polygon([(370, 150), (400, 132), (530, 132), (500, 150)], fill=_light(C.SUN, 0.3)))
    d.add(circle(435, 220, 36, fill=C.CORAL))
    d.add(circle(435, 220, 18, fill=C.CREAM))
    d.add(rect(390, 280, 90, 16, 8, fill=C.CREAM, opacity=0.7))
    for x, y, r in [(590, 226, 34), (640, 236, 30), (612, 200, 28)]:
        d.add(circle(x, y, r, fill=C.RED))
        d.add(circle(x - r * 0.35, y - r * 0.35, r * 0.25, fill=C.WHITE, opacity=0.35))
        d.add(stroke_path("M%s Q%s %s" % (P(x, y - r + 4), P(x + 4, y - r - 10), P(x + 8, y - r - 14)), C.WOOD_DARK, 5))
    d.add(path(smooth_d([(660, 250), (650, 190), (690, 160), (730, 180), (740, 230), (710, 260)]), fill=C.LEAF))
    d.add(path(smooth_d([(675, 240), (675, 200), (702, 186), (722, 214), (708, 246)]), fill=C.SAGE))
    d.add(stroke_path("M%s Q%s %s" % (P(540, 180), P(560, 250), P(630, 262)), C.SUN, 24))
    d.add(stroke_path("M%s Q%s %s" % (P(550, 170), P(580, 236), P(646, 240)), C.HONEY, 20))
    # front wires over the groceries
    d.add(path(poly_d(basket.c), fill=C.SKY_LIGHT, opacity=0.3))
    for i in range(1, 12):
        u = i / 12.0
        d.add(line(*basket.at(u, 0), *basket.at(u, 1), stroke=metal_dark, stroke_width=5, opacity=0.85))
    for j in range(1, 5):
        v = j / 5.0
        d.add(line(*basket.at(0, v), *basket.at(1, v), stroke=metal_dark, stroke_width=5, opacity=0.85))
    d.add(path(poly_d(basket.c), fill="none", stroke=metal_dark, stroke_width=12, stroke_linejoin="round"))
    d.add(stroke_path("M%s L%s" % (P(190, 250), P(730, 250)), metal, 9))
    # the handle, at the trolley's back
    d.add(stroke_path("M%s L%s" % (P(190, 250), P(110, 190)), metal_dark, 12))
    d.add(path(round_rect_d(70, 170, 80, 38, 18), fill=C.CORAL))
    d.add(path(round_rect_d(80, 176, 56, 10, 5), fill=C.WHITE, opacity=0.3))
    return d


def chocolate_bar():
    d = _doc("prop/chocolate_bar")
    d.add(_shadow(390, 330, 300, 30))
    body = []
    x0, y0, w, h = 90, 130, 580, 170
    choc, choc_dark = C.WOOD_DARK, _dark(C.WOOD_DARK, 0.35)
    # the opened end: chocolate squares above the torn foil
    body.append(path(round_rect_d(x0, y0, 190, h, 18), fill=choc_dark))
    for i in range(3):
        for j in range(2):
            bx, by = x0 + 12 + i * 60, y0 + 12 + j * 76
            body.append(path(round_rect_d(bx, by, 52, 68, 10), fill=choc))
            body.append(path(round_rect_d(bx + 6, by + 6, 40, 12, 6), fill=C.WHITE, opacity=0.16))
    foil = [(x0 + 150, y0 - 6)]
    for i in range(9):
        foil.append((x0 + (170 if i % 2 == 0 else 150), y0 + i * (h + 12) / 8 - 6))
    foil += [(x0 + 250, y0 + h + 6), (x0 + 250, y0 - 6)]
    body.append(polygon(foil, fill=C.STONE))
    body.append(polygon([(x0 + 168, y0), (x0 + 250, y0), (x0 + 250, y0 + 30), (x0 + 180, y0 + 40)], fill=C.WHITE, opacity=0.45))
    # the wrapper
    wx = x0 + 210
    body.append(path(round_rect_d(wx, y0 - 10, w - 210, h + 20, 14), fill=C.CORAL))
    body.append(polygon([(wx + 60, y0 - 10), (wx + 150, y0 - 10), (wx + 90, y0 + h + 10), (wx, y0 + h + 10), (wx, y0 + 80)], fill=C.SUN))
    body.append(circle(wx + 230, y0 + h / 2, 62, fill=C.CREAM))
    body.append(path(heart_d(wx + 230, y0 + h / 2 + 4, 38), fill=C.RED))
    body.append(path(heart_d(wx + 218, y0 + h / 2 - 10, 10), fill=C.WHITE, opacity=0.5))
    for i, (sx, sy, r) in enumerate([(wx + 320, y0 + 30, 16), (wx + 140, y0 + h - 26, 12), (wx + 330, y0 + h - 30, 10)]):
        body.append(path(rounded_poly_d(star_points(sx, sy, r, r * 0.42), 2), fill=C.HONEY))
    body.append(rect(wx + 10, y0 - 2, w - 240, 16, 8, fill=C.WHITE, opacity=0.25))
    # crimped end of the wrapper
    ex = x0 + w
    zig = [(ex - 4, y0 - 10)]
    for i in range(9):
        zig.append((ex + (26 if i % 2 == 0 else 8), y0 - 10 + i * (h + 20) / 8))
    zig.append((ex - 4, y0 + h + 10))
    body.append(polygon(zig, fill=C.TERRACOTTA))
    for i in range(4):
        yy = y0 + 10 + i * 44
        body.append(line(ex, yy, ex + 16, yy + 4, stroke=_dark(C.TERRACOTTA, 0.2), stroke_width=4))
    d.add(g(body, transform=rotate(-7, 380, 215)))
    return d


def board_game():
    d = _doc("prop/board_game")
    d.add(_shadow(400, 340, 370, 34))
    board = Quad((190, 110), (630, 110), (740, 310), (80, 310))
    edge = [board.at(0, 1), board.at(1, 1), (board.at(1, 1)[0], 330), (board.at(0, 1)[0], 330)]
    d.add(path(rounded_poly_d(edge, 6), fill=C.WOOD_DARK))
    d.add(path(rounded_poly_d(list(board.c), 10), fill=C.WOOD))
    inner = Quad(board.at(0.04, 0.07), board.at(0.96, 0.07), board.at(0.96, 0.93), board.at(0.04, 0.93))
    d.add(path(poly_d(inner.c), fill=C.CREAM))
    # a track of coloured squares round the edge, and a sun in the middle
    cols = [C.RED, C.SUN, C.TEAL, C.DUSK, C.LEAF]
    n_u, n_v = 9, 5
    cells = []
    for i in range(n_u):
        cells.append((i, 0))
        cells.append((i, n_v - 1))
    for j in range(1, n_v - 1):
        cells.append((0, j))
        cells.append((n_u - 1, j))
    for k, (i, j) in enumerate(cells):
        q = inner.cell((i + 0.1) / n_u, (j + 0.12) / n_v, (i + 0.9) / n_u, (j + 0.88) / n_v)
        d.add(path(poly_d(q), fill=cols[(i + j) % len(cols)] if (i + j) % 2 == 0 else _light(cols[(i * 3 + j) % len(cols)], 0.5)))
    mid = [inner.at(0.5 + 0.17 * math.cos(a), 0.5 + 0.26 * math.sin(a)) for a in [i * math.pi / 12 for i in range(24)]]
    d.add(path(smooth_d(mid), fill=C.HONEY))
    star = [inner.at(0.5 + (0.13 if i % 2 == 0 else 0.06) * math.cos(math.radians(-90 + i * 36)),
                     0.5 + (0.2 if i % 2 == 0 else 0.09) * math.sin(math.radians(-90 + i * 36))) for i in range(10)]
    d.add(path(rounded_poly_d(star, 3), fill=C.SUN))

    def pawn(x, y, col, s=1.0):
        return [ellipse(x, y, 22 * s, 8 * s, fill=C.INK, opacity=0.18),
                path(rounded_poly_d([(x - 20 * s, y), (x + 20 * s, y), (x + 9 * s, y - 42 * s), (x - 9 * s, y - 42 * s)], 6 * s), fill=col),
                ellipse(x, y - 40 * s, 14 * s, 5 * s, fill=_dark(col, 0.15)),
                circle(x, y - 56 * s, 15 * s, fill=col),
                circle(x - 5 * s, y - 61 * s, 5 * s, fill=C.WHITE, opacity=0.4)]

    for (u, v), col in [((0.12, 0.12), C.TEAL), ((0.62, 0.88), C.SUN), ((0.88, 0.5), C.DUSK)]:
        d.add(pawn(*inner.at(u, v), col))
    # two pieces knocked over, one still on the board and one rolled onto the floor
    for (x, y), col, ang in [(inner.at(0.36, 0.62), C.RED, 84), ((770, 300), C.LEAF, -96)]:
        d.add(ellipse(x, y + 4, 44, 9, fill=C.INK, opacity=0.16))
        d.add(g(pawn(x, y + 18, col)[1:], transform=rotate(ang, x, y + 4)))
    # the die, thrown off the board
    x, y, s = 60, 356, 62
    d.add(_shadow(x + 40, y, 56, 10))
    d.add(_block(x, y, s, C.WHITE, None, depth=0.4))
    pip = C.INK
    for px, py in [(0.25, 0.25), (0.5, 0.5), (0.75, 0.75)]:
        d.add(circle(x + s * px, y - s + s * py, 6, fill=pip))
    dx, dy = s * 0.4, -s * 0.32
    for fu, fv in [(0.3, 0.5), (0.7, 0.5)]:
        d.add(circle(x + s * fu + dx * fv, y - s + dy * fv, 5, fill=pip))
    d.add(circle(x + s + dx * 0.5, y - s / 2 + dy * 0.5, 5, fill=pip))
    return d


# tiny stroke shapes for handwritten sums, in a cell of 1 x 1.6 (y down)
_GLYPHS = {
    "0": [[(0.5, 0), (0.95, 0.4), (0.95, 1.2), (0.5, 1.6), (0.05, 1.2), (0.05, 0.4), (0.5, 0)]],
    "1": [[(0.2, 0.35), (0.6, 0), (0.6, 1.6)]],
    "2": [[(0.05, 0.35), (0.5, 0), (0.95, 0.35), (0.9, 0.75), (0.05, 1.6), (0.95, 1.6)]],
    "3": [[(0.05, 0.15), (0.9, 0.1), (0.45, 0.7), (0.95, 1.05), (0.6, 1.6), (0.05, 1.45)]],
    "4": [[(0.7, 1.6), (0.7, 0), (0.05, 1.1), (0.95, 1.1)]],
    "5": [[(0.9, 0), (0.15, 0), (0.1, 0.7), (0.7, 0.65), (0.95, 1.1), (0.6, 1.6), (0.05, 1.45)]],
    "6": [[(0.8, 0), (0.15, 0.7), (0.1, 1.3), (0.5, 1.6), (0.9, 1.25), (0.6, 0.85), (0.12, 1.0)]],
    "7": [[(0.05, 0), (0.95, 0), (0.35, 1.6)]],
    "8": [[(0.5, 0.75), (0.1, 0.35), (0.5, 0), (0.9, 0.35), (0.5, 0.75), (0.05, 1.2), (0.5, 1.6), (0.95, 1.2), (0.5, 0.75)]],
    "9": [[(0.88, 0.6), (0.5, 0.8), (0.1, 0.45), (0.5, 0.05), (0.88, 0.4), (0.7, 1.6)]],
    "+": [[(0.1, 0.8), (0.9, 0.8)], [(0.5, 0.4), (0.5, 1.2)]],
    "-": [[(0.1, 0.8), (0.9, 0.8)]],
    "=": [[(0.1, 0.6), (0.9, 0.6)], [(0.1, 1.0), (0.9, 1.0)]],
    "_": [[(0.0, 1.6), (1.6, 1.6)]],
}


def _handwriting(quad, u, v, text, size_u, size_v, color, width, rng):
    """Strokes of a short sum written along a page quad, starting at (u, v); one glyph is size_u
    wide and size_v high in page units."""
    out = []
    for ch in text:
        for stroke in _GLYPHS.get(ch, []):
            pts = [quad.at(u + gx * size_u, v + gy * size_v / 1.6) for gx, gy in stroke]
            pts = _wobble(pts, rng, width * 0.25)
            out.append(stroke_path(smooth_d(pts, closed=False, tension=0.6) if len(pts) > 2 else poly_d(pts, False), color, width))
        u += size_u * (1.9 if ch == "_" else 1.45)
    return out


def _pencil(x, y, ln, angle, body=C.SUN):
    w = ln * 0.075
    parts = [rect(x, y - w / 2, ln * 0.72, w, 2, fill=body),
             rect(x, y - w / 2, ln * 0.72, w / 3, 0, fill=_light(body, 0.3)),
             rect(x, y + w / 6, ln * 0.72, w / 3, 0, fill=_dark(body, 0.15)),
             rect(x - ln * 0.06, y - w / 2, ln * 0.07, w, 0, fill=C.STONE_DARK),
             rect(x - ln * 0.16, y - w / 2, ln * 0.11, w, w * 0.35, fill=C.ROSE),
             polygon([(x + ln * 0.72, y - w / 2), (x + ln * 0.92, y), (x + ln * 0.72, y + w / 2)], fill=C.WOOD_LIGHT),
             polygon([(x + ln * 0.86, y - w * 0.15), (x + ln * 0.92, y), (x + ln * 0.86, y + w * 0.15)], fill=C.INK)]
    return g(parts, transform=rotate(angle, x + ln * 0.4, y))


def homework():
    d = _doc("prop/homework")
    rng = Rng(17)
    d.add(_shadow(380, 384, 340, 26))
    cover = Quad((110, 64), (650, 64), (720, 376), (40, 376))
    d.add(path(rounded_poly_d(cover.c, 14), fill=C.DUSK))
    d.add(path(rounded_poly_d([(40, 376), (720, 376), (718, 390), (42, 390)], 4), fill=C.DENIM_DARK))
    pages = Quad(cover.at(0.02, 0.03), cover.at(0.98, 0.03), cover.at(0.98, 0.96), cover.at(0.02, 0.96))
    for side in (0, 1):
        q = Quad(pages.at(0.5 * side, 0), pages.at(0.5 + 0.5 * side, 0), pages.at(0.5 + 0.5 * side, 1), pages.at(0.5 * side, 1))
        d.add(path(poly_d(q.c), fill=C.WHITE if side == 0 else mix(C.WHITE, C.SAND, 0.3)))
        for j in range(1, 9):
            v = j / 9.0
            d.add(line(*q.at(0.04, v), *q.at(0.96, v), stroke=C.SKY, stroke_width=2.5))
        d.add(line(*q.at(0.12, 0), *q.at(0.12, 1), stroke=C.ROSE, stroke_width=2.5))
    spine = [pages.at(0.5, 0), pages.at(0.5, 1)]
    d.add(line(*spine[0], *spine[1], stroke=C.STONE_DARK, stroke_width=5))
    d.add(path(poly_d([pages.at(0.46, 0), pages.at(0.5, 0), pages.at(0.5, 1), pages.at(0.46, 1)]), fill=C.INK, opacity=0.06))
    left = Quad(pages.at(0, 0), pages.at(0.5, 0), pages.at(0.5, 1), pages.at(0, 1))
    right = Quad(pages.at(0.5, 0), pages.at(1, 0), pages.at(1, 1), pages.at(0.5, 1))
    ink = C.INK_SOFT
    sums_left = ["2+3=5", "4+1=5", "6-2=4", "3+3=6", "7-4=3", "5+2=7", "8-5=3"]
    for i, s in enumerate(sums_left):
        d.add(_handwriting(left, 0.18, (i + 0.35) / 9 + 0.02, s, 0.05, 0.075, ink, 3.2, rng))
        d.add(stroke_path(poly_d(_wobble([left.at(0.78, (i + 0.5) / 9 + 0.03), left.at(0.81, (i + 0.6) / 9 + 0.03),
                                          left.at(0.86, (i + 0.28) / 9 + 0.03)], rng, 1), False), C.LEAF, 3.5))
    sums_right = ["9-3=6", "4+5=_", "8+6=_", "7+7=_", "9-6=_"]
    for i, s in enumerate(sums_right):
        d.add(_handwriting(right, 0.18, (i + 0.35) / 9 + 0.02, s, 0.05, 0.075, ink, 3.2, rng))
    # a wrong answer scrubbed out hard: the frustration is on the page
    for k in range(5):
        a = right.at(0.63 + rng.uniform(-0.02, 0.02), (1.4 + k * 0.1) / 9)
        b = right.at(0.78 + rng.uniform(-0.02, 0.02), (1.9 - k * 0.1) / 9)
        d.add(line(*a, *b, stroke=C.INK_SOFT, stroke_width=3, opacity=0.8))
    d.add(ellipse(*right.at(0.5, 0.78), 48, 14, fill=C.STONE, opacity=0.35))
    d.add(_pencil(420, 330, 300, -14))
    # the eraser with a paper sleeve
    ex, ey = 600, 236
    er = [path(round_rect_d(ex, ey, 96, 48, 12), fill=C.ROSE),
          path(round_rect_d(ex + 36, ey - 2, 60, 52, 6), fill=C.SKY),
          rect(ex + 36, ey + 18, 60, 12, 0, fill=C.WHITE, opacity=0.5),
          path(round_rect_d(ex + 4, ey + 4, 28, 10, 5), fill=C.WHITE, opacity=0.3)]
    d.add(ellipse(ex + 50, ey + 52, 56, 10, fill=C.INK, opacity=0.12))
    d.add(g(er, transform=rotate(12, ex + 48, ey + 24)))
    for x, y in [(560, 300), (574, 292), (552, 288)]:
        d.add(circle(x, y, 3.5, fill=C.ROSE))
    return d


def _rain_boot(x, y, s, col):
    """A rain boot seen from the side, toe to the right; (x, y) is the heel on the ground."""
    k = s / 100.0
    shaft = [(x, y - 12 * k), (x - 4 * k, y - 170 * k), (x + 6 * k, y - 196 * k), (x + 84 * k, y - 196 * k),
             (x + 86 * k, y - 92 * k), (x + 140 * k, y - 62 * k), (x + 156 * k, y - 30 * k), (x + 150 * k, y - 12 * k)]
    out = [path(rounded_poly_d(shaft, [6 * k, 10 * k, 12 * k, 12 * k, 26 * k, 34 * k, 18 * k, 8 * k]), fill=col)]
    out.append(path(rounded_poly_d([(x - 6 * k, y), (x - 4 * k, y - 18 * k), (x + 156 * k, y - 18 * k), (x + 160 * k, y)], [4 * k, 2 * k, 4 * k, 6 * k]),
                    fill=_dark(col, 0.35)))
    out.append(path(round_rect_d(x - 2 * k, y - 204 * k, 92 * k, 22 * k, 10 * k), fill=_dark(col, 0.15)))
    out.append(stroke_path("M%s Q%s %s" % (P(x + 14 * k, y - 176 * k), P(x + 8 * k, y - 120 * k), P(x + 16 * k, y - 60 * k)), C.WHITE, 9 * k, opacity=0.35))
    out.append(circle(x + 60 * k, y - 150 * k, 10 * k, fill=C.SUN))
    return out


def _shoe(x, y, s, col):
    """A child's trainer, side view, toe to the right; (x, y) is the heel on the ground."""
    k = s / 100.0
    upper = [(x, y - 14 * k), (x + 2 * k, y - 62 * k), (x + 46 * k, y - 66 * k), (x + 100 * k, y - 44 * k),
             (x + 138 * k, y - 30 * k), (x + 144 * k, y - 14 * k)]
    out = [path(rounded_poly_d(upper, [6 * k, 12 * k, 14 * k, 20 * k, 16 * k, 6 * k]), fill=col),
           path(rounded_poly_d([(x - 4 * k, y), (x - 2 * k, y - 18 * k), (x + 146 * k, y - 18 * k), (x + 150 * k, y)], 6 * k), fill=C.CREAM),
           rect(x - 2 * k, y - 10 * k, 150 * k, 4 * k, 0, fill=C.STONE)]
    for i in range(3):
        lx = x + 52 * k + i * 16 * k
        out.append(stroke_path("M%s L%s" % (P(lx, y - 60 * k + i * 6 * k), P(lx + 12 * k, y - 50 * k + i * 6 * k)), C.WHITE, 5 * k))
    out.append(path(smooth_d([(x + 10 * k, y - 40 * k), (x + 40 * k, y - 30 * k), (x + 70 * k, y - 40 * k)], closed=False),
                    fill="none", stroke=_light(col, 0.4), stroke_width=6 * k, stroke_linecap="round"))
    return out


def boots():
    d = _doc("prop/boots")
    d.add(_shadow(230, 356, 190, 18), _shadow(560, 358, 170, 16))
    d.add(g(_rain_boot(120, 336, 150, _dark(C.RED, 0.14))))
    d.add(g(_rain_boot(70, 356, 150, C.RED)))
    d.add(g(_shoe(460, 338, 150, _dark(C.DENIM, 0.15))))
    d.add(g(_shoe(420, 358, 150, C.DENIM)))
    return d


def toy_pile():
    d = _doc("prop/toy_pile")
    rng = Rng(7)
    d.add(_shadow(520, 404, 490, 34))
    # puzzle pieces and crayons spread out on the floor around the heap
    for i in range(9):
        x, y = rng.uniform(60, 980), rng.uniform(360, 420)
        d.add(_puzzle_piece(x, y, rng.uniform(34, 44), rng.choice(TOY_COLOURS), rng.uniform(-40, 40)))
    # the heap: blocks piled up, a teddy, a doll, a ball, more crayons on top
    d.add(_teddy(250, 356, 210))
    for x, y, s, col, mark in [(360, 370, 96, C.RED, "star"), (460, 380, 90, C.TEAL, "heart"), (410, 288, 84, C.SUN, "dot"),
                               (560, 372, 82, C.DUSK, "ring"), (520, 298, 76, C.LEAF, "star"), (630, 384, 70, C.CORAL, "heart"),
                               (470, 220, 70, C.PLUM, "dot")]:
        d.add(_block(x, y, s, col, mark))
    d.add(_doll(760, 330, 200, 72))
    bx, by, br = 880, 360, 52
    d.add(_shadow(bx, by + br - 4, 50, 9))
    d.add(circle(bx, by, br, fill=C.SUN))
    d.add(path("M%s A%s %s 0 0 1 %s Q%s %s Z" % (P(bx - br, by), fmt(br), fmt(br), P(bx + br, by), P(bx, by + 22), P(bx - br, by)), fill=C.CORAL))
    d.add(path("M%s Q%s %s Q%s %s Z" % (P(bx - 30, by - 42), P(bx, by - 70), P(bx + 30, by - 42), P(bx, by - 52), P(bx - 30, by - 42)), fill=C.CREAM))
    d.add(circle(bx - 18, by - 20, 10, fill=C.WHITE, opacity=0.45))
    # a toy car on its side
    cx, cy = 140, 388
    d.add(_shadow(cx + 10, cy + 6, 80, 10))
    d.add(path(rounded_poly_d([(cx - 70, cy - 20), (cx - 40, cy - 60), (cx + 30, cy - 60), (cx + 70, cy - 24), (cx + 80, cy - 24), (cx + 80, cy), (cx - 80, cy)], 12),
               fill=C.TEAL))
    d.add(path(rounded_poly_d([(cx - 36, cy - 24), (cx - 22, cy - 50), (cx + 22, cy - 50), (cx + 44, cy - 24)], 6), fill=C.SKY_LIGHT))
    for wx in (cx - 46, cx + 46):
        d.add(circle(wx, cy + 2, 20, fill=C.INK_SOFT), circle(wx, cy + 2, 8, fill=C.STONE))
    for i in range(7):
        d.add(_crayon(rng.uniform(300, 820), rng.uniform(392, 424), rng.uniform(70, 90), rng.uniform(-50, 50), rng.choice(TOY_COLOURS)))
    for x, y, a in [(420, 180, -30), (640, 300, 40)]:
        d.add(_crayon(x, y, 80, a, rng.choice(TOY_COLOURS)))
    return d


def toy_box():
    d = _doc("prop/toy_box")
    red = C.RED
    d.add(_shadow(330, 494, 280, 22))
    x0, x1, top, bot = 80, 470, 250, 480
    dx, dy = 110, -70
    # the lid stands open behind the box, its inside towards us
    lid = [(x0 + dx, top + dy), (x1 + dx, top + dy), (x1 + dx + 20, top + dy - 190), (x0 + dx + 20, top + dy - 190)]
    d.add(path(rounded_poly_d(lid, 14), fill=_dark(red, 0.3)))
    d.add(path(rounded_poly_d([(lid[0][0] + 26, lid[0][1] - 20), (lid[1][0] - 26, lid[1][1] - 20), (lid[2][0] - 22, lid[2][1] + 24), (lid[3][0] + 30, lid[3][1] + 24)], 10),
               fill=_dark(red, 0.18)))
    # inside of the box and the blocks heaped in it
    d.add(polygon([(x0, top), (x1, top), (x1 + dx, top + dy), (x0 + dx, top + dy)], fill=_dark(red, 0.45)))
    heap = [(150, 270, 84, C.SUN, "star"), (250, 266, 90, C.TEAL, "heart"), (350, 262, 84, C.DUSK, "dot"), (440, 236, 70, C.LEAF, "ring"),
            (200, 212, 72, C.CORAL, "ring"), (300, 200, 76, C.PLUM, "star"), (390, 190, 64, C.SUN, "heart")]
    for x, y, s, col, mark in heap:
        d.add(_block(x, y, s, col, mark))
    # the box itself: front, side, rim
    d.add(polygon([(x1, top), (x1 + dx, top + dy), (x1 + dx, bot + dy), (x1, bot)], fill=_dark(red, 0.22)))
    d.add(path(rounded_poly_d([(x0, top), (x1, top), (x1, bot), (x0, bot)], [6, 6, 14, 14]), fill=red))
    d.add(rect(x0, top, x1 - x0, 26, 6, fill=_light(red, 0.2)))
    d.add(polygon([(x1, top), (x1 + dx, top + dy), (x1 + dx, top + dy + 22), (x1, top + 26)], fill=_dark(red, 0.1)))
    d.add(path(round_rect_d(x0 + 40, top + 70, x1 - x0 - 80, bot - top - 110, 24), fill="none", stroke=C.CREAM, stroke_width=8, opacity=0.6))
    cx, cy = (x0 + x1) / 2, (top + bot) / 2 + 14
    d.add(path(rounded_poly_d(star_points(cx, cy, 56, 24), 4), fill=C.SUN))
    for sx in (-1, 1):
        d.add(circle(cx + sx * 110, cy, 14, fill=C.CREAM, opacity=0.8))
    d.add(stroke_path("M%s L%s" % (P(x0 + 20, top + 40), P(x0 + 20, bot - 30)), C.WHITE, 8, opacity=0.2))
    return d


def toy_robot():
    d = _doc("prop/toy_robot")
    cx = 262
    d.add(_shadow(cx, 580, 150, 16))
    shine = d.linear(cx - 100, 0, cx + 110, 0, [(0, C.SKY_LIGHT), (0.35, C.WHITE), (1, C.STONE)])
    dark_shine = d.linear(cx - 100, 0, cx + 110, 0, [(0, C.DUSK), (0.4, _light(C.DUSK, 0.35)), (1, C.NIGHT)])
    # legs and feet
    for sx in (-1, 1):
        d.add(rect(cx + sx * 44 - 18, 450, 36, 90, 10, fill=C.STONE_DARK))
        d.add(path(round_rect_d(cx + sx * 44 - 40, 528, 80, 46, 18), fill=dark_shine))
    # arms: one raised in a wave, one hanging; the round joints show that they move
    for sx, ang in ((-1, 18), (1, -145)):
        shx, shy = cx + sx * 108, 300
        arm = [path(round_rect_d(shx - 18, shy, 36, 92, 16), fill=C.STONE_DARK),
               path(round_rect_d(shx - 18, shy + 96, 36, 78, 16), fill=shine),
               circle(shx, shy + 96, 20, fill=C.SUN),
               stroke_path("M%s Q%s %s" % (P(shx - 4, shy + 176), P(shx - 30, shy + 190), P(shx - 16, shy + 214)), C.CORAL, 13),
               stroke_path("M%s Q%s %s" % (P(shx + 4, shy + 176), P(shx + 30, shy + 190), P(shx + 16, shy + 214)), C.CORAL, 13),
               circle(shx, shy + 176, 12, fill=C.CORAL)]
        d.add(g(arm, transform=rotate(ang, shx, shy)))
        d.add(circle(shx, shy, 28, fill=C.CORAL), circle(shx - 8, shy - 8, 8, fill=C.WHITE, opacity=0.5))
    # body
    d.add(path(round_rect_d(cx - 100, 270, 200, 196, 34), fill=dark_shine))
    d.add(path(round_rect_d(cx - 62, 300, 124, 120, 20), fill=shine))
    for i, col in enumerate((C.RED, C.SUN, C.LEAF)):
        d.add(circle(cx - 34 + i * 34, 334, 13, fill=col), circle(cx - 38 + i * 34, 330, 4, fill=C.WHITE, opacity=0.6))
    for j in range(3):
        d.add(rect(cx - 42, 362 + j * 16, 84, 8, 4, fill=C.STONE_DARK, opacity=0.7))
    d.add(stroke_path("M%s L%s" % (P(cx - 84, 290), P(cx - 84, 440)), C.WHITE, 8, opacity=0.3))
    # neck, head, antenna
    d.add(rect(cx - 24, 240, 48, 40, 8, fill=C.STONE_DARK))
    d.add(stroke_path("M%s L%s" % (P(cx, 110), P(cx, 60)), C.STONE_DARK, 10))
    d.add(circle(cx, 52, 20, fill=C.RED), circle(cx - 6, 46, 6, fill=C.WHITE, opacity=0.6))
    d.add(path(round_rect_d(cx - 100, 100, 200, 150, 40), fill=shine))
    d.add(path(round_rect_d(cx - 100, 100, 200, 150, 40), fill="none", stroke=C.STONE_DARK, stroke_width=6))
    for sx in (-1, 1):
        d.add(rect(cx + sx * 108 - 12, 150, 24, 50, 10, fill=C.CORAL))
        d.add(circle(cx + sx * 44, 168, 28, fill=C.NIGHT), circle(cx + sx * 44, 168, 18, fill=C.TEAR),
              circle(cx + sx * 44 - 7, 160, 7, fill=C.WHITE))
    d.add(path(round_rect_d(cx - 44, 210, 88, 22, 10), fill=C.NIGHT))
    for i in range(1, 4):
        d.add(line(cx - 44 + i * 22, 214, cx - 44 + i * 22, 228, stroke=C.SKY, stroke_width=4))
    d.add(path(round_rect_d(cx - 80, 112, 60, 16, 8), fill=C.WHITE, opacity=0.6))
    for x, y, r in [(cx + 150, 90, 18), (cx - 160, 230, 12), (cx + 170, 270, 10)]:
        d.add(path(rounded_poly_d(star_points(x, y, r, r * 0.32, 4), 1), fill=C.SUN))
    return d


def kitchen_timer():
    d = _doc("prop/kitchen_timer")
    cx, cy = 190, 230
    d.add(_shadow(cx, 370, 140, 16))
    body = d.radial(cx - 50, cy - 60, 220, [(0, _light(C.RED, 0.25)), (0.7, C.RED), (1, _dark(C.RED, 0.2))])
    d.add(path(smooth_d([(cx, cy - 130), (cx + 120, cy - 112), (cx + 162, cy - 10), (cx + 130, cy + 104), (cx, cy + 138),
                         (cx - 130, cy + 104), (cx - 162, cy - 10), (cx - 120, cy - 112)]), fill=body))
    for sx in (-1, 1):
        d.add(path(smooth_d([(cx + sx * 40, cy - 128), (cx + sx * 70, cy - 20), (cx + sx * 60, cy + 120)], closed=False),
                   fill="none", stroke=_dark(C.RED, 0.15), stroke_width=6, stroke_linecap="round", opacity=0.6))
    # the dial band: ticks round the middle, a bigger one every fifth minute
    for i in range(30):
        a = math.radians(180 + i * 6)
        x = cx + 150 * math.cos(a) * 0.98
        if abs(math.cos(a)) > 0.93:
            continue
        y0 = cy - 10
        big = i % 5 == 0
        d.add(line(x, y0 - (22 if big else 12), x, y0, stroke=C.CREAM, stroke_width=6 if big else 4))
    d.add(path("M%s Q%s %s" % (P(cx - 156, cy - 4), P(cx, cy + 20), P(cx + 156, cy - 4)), fill="none", stroke=_dark(C.RED, 0.3), stroke_width=5))
    d.add(polygon([(cx - 14, cy + 36), (cx + 14, cy + 36), (cx, cy + 14)], fill=C.CREAM))
    d.add(ellipse(cx - 80, cy - 70, 30, 18, fill=C.WHITE, opacity=0.4, transform=rotate(-35, cx - 80, cy - 70)))
    # leaves and stem
    lx, ly = cx, cy - 124
    for i in range(5):
        a = -90 + (i - 2) * 40
        tx, ty = lx + 70 * math.cos(math.radians(a)), ly + 26 + 40 * math.sin(math.radians(a)) + (20 if abs(i - 2) == 2 else 0)
        d.add(path(smooth_d([(lx - 12, ly + 4), (tx, ty), (lx + 12, ly + 4)]), fill=C.LEAF))
    d.add(path(round_rect_d(lx - 9, ly - 44, 18, 50, 8), fill=_dark(C.LEAF, 0.2)))
    return d


def football():
    d = _doc("prop/football")
    cx, cy, r = 150, 140, 130
    d.add(_shadow(cx, 284, 110, 12))
    d.add(circle(cx, cy, r, fill=C.WHITE))

    def inside(pt):
        dx, dy = pt[0] - cx, pt[1] - cy
        l = math.hypot(dx, dy)
        lim = r * 0.985
        return pt if l <= lim else (cx + dx * lim / l, cy + dy * lim / l)

    def pentagon(px, py, s, rot):
        pts = []
        corners = [(px + s * math.cos(math.radians(rot + i * 72)), py + s * math.sin(math.radians(rot + i * 72))) for i in range(5)]
        for i in range(5):
            a, b = corners[i], corners[(i + 1) % 5]
            for t in range(8):
                pts.append(inside((a[0] + (b[0] - a[0]) * t / 8, a[1] + (b[1] - a[1]) * t / 8)))
        return pts, corners

    ccx, ccy = cx - 8, cy - 6
    centre, corners = pentagon(ccx, ccy, 40, -90)
    d.add(path(poly_d(centre), fill=C.INK))
    for i in range(5):
        a = math.radians(-90 + 36 + i * 72)
        px, py = ccx + 112 * math.cos(a), ccy + 112 * math.sin(a)
        shape, _ = pentagon(px, py, 40, math.degrees(a) + 180)
        d.add(path(poly_d(shape), fill=C.INK))
        c = corners[i]
        e = (ccx + 78 * math.cos(math.radians(-90 + i * 72)), ccy + 78 * math.sin(math.radians(-90 + i * 72)))
        d.add(line(c[0], c[1], *inside(e), stroke=C.INK_SOFT, stroke_width=4))
    shade = d.radial(cx - 40, cy - 50, r * 1.5, [(0, C.WHITE, 0), (0.55, C.WHITE, 0), (1, C.STONE_DARK, 0.55)])
    d.add(circle(cx, cy, r, fill=shade))
    d.add(circle(cx, cy, r, fill="none", stroke=C.INK_SOFT, stroke_width=5))
    d.add(ellipse(cx - 70, cy - 40, 18, 10, fill=C.WHITE, opacity=0.3, transform=rotate(-50, cx - 70, cy - 40)))
    return d


def laptop():
    d = _doc("prop/laptop")
    d.add(_shadow(360, 580, 250, 18))
    # the small table
    top = Quad((130, 330), (590, 330), (650, 400), (70, 400))
    for x in (110, 610):
        d.add(rect(x - 12, 400, 24, 176, 8, fill=C.WOOD_DARK))
    for x in (190, 530):
        d.add(rect(x - 10, 380, 20, 150, 8, fill=_dark(C.WOOD_DARK, 0.2)))
    d.add(path(rounded_poly_d([(70, 400), (650, 400), (650, 426), (70, 426)], 6), fill=C.WOOD_DARK))
    d.add(path(rounded_poly_d(list(top.c), 8), fill=C.WOOD))
    d.add(stroke_path("M%s L%s" % (P(160, 340), P(560, 340)), C.WOOD_LIGHT, 4, opacity=0.6))
    # the laptop: base in perspective, screen tilted back
    base = Quad((220, 336), (500, 336), (540, 384), (180, 384))
    d.add(path(rounded_poly_d([(180, 384), (540, 384), (540, 394), (180, 394)], 4), fill=C.STONE_DARK))
    d.add(path(rounded_poly_d(list(base.c), 6), fill=C.STONE))
    for j in range(3):
        for i in range(10):
            q = base.cell(0.1 + i * 0.08, 0.12 + j * 0.18, 0.16 + i * 0.08, 0.26 + j * 0.18)
            d.add(path(poly_d(q), fill=C.STONE_DARK, opacity=0.6))
    d.add(path(poly_d(base.cell(0.4, 0.72, 0.6, 0.92)), fill=C.STONE_DARK, opacity=0.35))
    lid = [(230, 336), (490, 336), (510, 146), (210, 146)]
    d.add(path(rounded_poly_d(lid, 12), fill=C.INK_SOFT))
    screen = Quad((226, 162), (494, 162), (478, 322), (242, 322))
    glow = d.linear(0, 162, 0, 322, [(0, C.SKY_LIGHT), (1, C.SKY)])
    d.add(path(poly_d(screen.c), fill=glow))
    # a work window: a title bar and blocks of lines, no letters
    d.add(path(poly_d(screen.cell(0.04, 0.06, 0.96, 0.18)), fill=C.DUSK))
    for j in range(5):
        w = 0.5 + 0.35 * ((j * 37) % 10) / 10.0
        d.add(path(poly_d(screen.cell(0.08, 0.3 + j * 0.12, 0.08 + w * 0.6, 0.36 + j * 0.12)), fill=C.WHITE, opacity=0.85))
    d.add(path(poly_d(screen.cell(0.64, 0.3, 0.92, 0.78)), fill=C.WHITE, opacity=0.6))
    # the alert that called the parent away
    ax, ay = screen.at(0.84, 0.12)
    d.add(circle(ax, ay, 34, fill=C.RED, opacity=0.25))
    d.add(circle(ax, ay, 24, fill=C.RED))
    d.add(stroke_path("M%s L%s" % (P(ax, ay - 11), P(ax, ay + 3)), C.CREAM, 6))
    d.add(circle(ax, ay + 11, 3.5, fill=C.CREAM))
    d.add(polygon([screen.at(0.0, 0.0), screen.at(0.35, 0.0), screen.at(0.1, 1.0), screen.at(0.0, 1.0)], fill=C.WHITE, opacity=0.12))
    # a mug beside it, gone cold
    mx, my = 560, 356
    d.add(path(round_rect_d(mx - 26, my - 56, 52, 60, 10), fill=C.TEAL))
    d.add(stroke_path("M%s Q%s %s" % (P(mx + 24, my - 44), P(mx + 48, my - 30), P(mx + 24, my - 14)), C.TEAL, 8))
    d.add(ellipse(mx, my - 56, 26, 7, fill=_dark(C.TEAL, 0.3)))
    return d


def calendar():
    d = _doc("prop/calendar")
    rng = Rng(3)
    x0, y0, w, h = 70, 70, 480, 600
    d.add(circle(310, 40, 10, fill=C.STONE_DARK))
    d.add(stroke_path("M%s L%s L%s" % (P(240, 86), P(310, 42), P(380, 86)), C.INK_SOFT, 4))
    d.add(path(round_rect_d(x0 + 10, y0 + 18, w, h, 16), fill=C.INK, opacity=0.16))
    d.add(path(round_rect_d(x0, y0, w, h, 16), fill=C.WHITE))
    d.add(path(round_rect_d(x0, y0, w, 170, 16), fill=C.CORAL))
    d.add(rect(x0, y0 + 140, w, 30, 0, fill=C.CORAL))
    # a little picture in the header instead of a month name: the sun over a hill
    d.add(circle(x0 + 340, y0 + 80, 40, fill=C.SUN))
    d.add(path("M%s Q%s %s Q%s %s L%s L%s Z" % (P(x0, y0 + 150), P(x0 + 120, y0 + 80), P(x0 + 240, y0 + 130), P(x0 + 380, y0 + 170),
                                              P(x0 + w, y0 + 120), P(x0 + w, y0 + 170), P(x0, y0 + 170)), fill=C.TERRACOTTA))
    for i in range(6):
        x = x0 + 60 + i * 72
        d.add(circle(x, y0 + 6, 9, fill=C.INK_SOFT))
        d.add(path(round_rect_d(x - 5, y0 - 18, 10, 34, 5), fill=C.STONE_DARK))
    # the grid of days: small marks stand in for the numbers
    gx, gy, cw, chh = x0 + 24, y0 + 200, (w - 48) / 7.0, 72
    for j in range(6):
        for i in range(7):
            n = j * 7 + i - 2
            cx, cy = gx + i * cw, gy + j * chh
            if n < 0 or n > 30:
                d.add(path(round_rect_d(cx + 4, cy + 4, cw - 8, chh - 10, 8), fill=C.STONE, opacity=0.35))
                continue
            d.add(path(round_rect_d(cx + 4, cy + 4, cw - 8, chh - 10, 8), fill=C.SAND if i < 5 else C.HONEY, opacity=0.55 if i < 5 else 0.7))
            for k in range(1 if n < 9 else 2):
                d.add(rect(cx + 12 + k * 12, cy + 12, 7, 16, 3, fill=C.INK_SOFT, opacity=0.7))
    # tomorrow, circled by hand, with a little football drawn in it
    ci, cj = 6, 3
    cx, cy = gx + ci * cw + cw / 2, gy + cj * chh + chh / 2 - 2
    d.add(path(round_rect_d(gx + ci * cw + 4, gy + cj * chh + 4, cw - 8, chh - 10, 8), fill=C.WHITE))
    d.add(circle(cx, cy + 2, 24, fill=C.WHITE))
    d.add(circle(cx, cy + 2, 24, fill="none", stroke=C.INK, stroke_width=3.5))
    d.add(polygon(star_points(cx, cy + 2, 9, 8, 5), fill=C.INK))
    for i in range(5):
        a = math.radians(-90 + i * 72)
        d.add(line(cx + 9 * math.cos(a), cy + 2 + 9 * math.sin(a), cx + 22 * math.cos(a), cy + 2 + 22 * math.sin(a), stroke=C.INK, stroke_width=2.5))
    loop = [(cx + 62 * math.cos(math.radians(a)) + rng.uniform(-3, 3), cy + 52 * math.sin(math.radians(a)) + rng.uniform(-3, 3))
            for a in range(-120, 310, 30)]
    d.add(stroke_path(smooth_d(loop, closed=False), C.RED, 9))
    # the pen that just did it
    d.add(_pencil(430, 600, 240, -40, body=C.RED))
    return d


def drawing():
    d = _doc("prop/drawing")
    rng = Rng(11)
    pic = []
    x0, y0, w, h = 60, 50, 740, 530
    pic.append(path(round_rect_d(x0 + 10, y0 + 16, w, h, 6), fill=C.INK, opacity=0.16))
    pic.append(path(poly_d([(x0, y0), (x0 + w, y0), (x0 + w, y0 + h - 50), (x0 + w - 50, y0 + h), (x0, y0 + h)]), fill=C.WHITE))
    pic.append(polygon([(x0 + w, y0 + h - 50), (x0 + w - 56, y0 + h - 56), (x0 + w - 50, y0 + h)], fill=C.STONE))

    def crayon(points, col, width, closed=False):
        pts = _wobble(points, rng, 4)
        return stroke_path(smooth_d(pts, closed=closed, tension=0.8), col, width)

    def scribble(cx, cy, rx, ry, col, n=10, width=9):
        pts = []
        for i in range(n):
            pts.append((cx + rng.uniform(-rx, rx), cy - ry + 2 * ry * i / (n - 1)))
        return stroke_path(smooth_d(pts, closed=False), col, width, opacity=0.85)

    # grass along the bottom
    pic.append(crayon([(x0 + 20, y0 + h - 60), (x0 + 200, y0 + h - 74), (x0 + 420, y0 + h - 58), (x0 + 680, y0 + h - 76)], C.LEAF, 12))
    for i in range(16):
        gx = x0 + 30 + i * 42 + rng.uniform(-8, 8)
        pic.append(stroke_path("M%s L%s" % (P(gx, y0 + h - 62), P(gx + rng.uniform(-8, 8), y0 + h - 96)), C.LEAF, 6))
    # the house
    hx, hy, hw, hh = x0 + 70, y0 + 250, 210, 180
    pic.append(path(poly_d(_wobble([(hx, hy), (hx + hw, hy), (hx + hw, hy + hh), (hx, hy + hh)], rng, 5)), fill=C.CORAL, opacity=0.55))
    pic.append(crayon([(hx, hy), (hx + hw, hy), (hx + hw, hy + hh), (hx, hy + hh), (hx, hy)], C.TERRACOTTA, 8))
    pic.append(path(poly_d(_wobble([(hx - 24, hy + 4), (hx + hw / 2, hy - 120), (hx + hw + 24, hy + 4)], rng, 5)), fill=C.RED, opacity=0.75))
    pic.append(crayon([(hx - 24, hy + 4), (hx + hw / 2, hy - 120), (hx + hw + 24, hy + 4)], C.RED, 8))
    pic.append(crayon([(hx + 84, hy + hh), (hx + 84, hy + 90), (hx + 130, hy + 90), (hx + 130, hy + hh)], C.WOOD_DARK, 8))
    pic.append(path(poly_d(_wobble([(hx + 24, hy + 30), (hx + 70, hy + 30), (hx + 70, hy + 74), (hx + 24, hy + 74)], rng, 3)), fill=C.SKY))
    pic.append(crayon([(hx + 24, hy + 30), (hx + 70, hy + 30), (hx + 70, hy + 74), (hx + 24, hy + 74), (hx + 24, hy + 30)], C.DUSK, 6))
    pic.append(crayon([(hx + 150, hy - 70), (hx + 150, hy - 130), (hx + 178, hy - 130), (hx + 178, hy - 50)], C.WOOD_DARK, 7))
    # a huge yellow sun with a face
    sx, sy, sr = x0 + 560, y0 + 150, 110
    for i in range(14):
        a = math.radians(i * 360 / 14 + rng.uniform(-6, 6))
        pic.append(stroke_path("M%s L%s" % (P(sx + (sr + 14) * math.cos(a), sy + (sr + 14) * math.sin(a)),
                                             P(sx + (sr + 60 + rng.uniform(-10, 16)) * math.cos(a), sy + (sr + 60) * math.sin(a))), C.SUN, 11))
    pic.append(path(smooth_d(_wobble([(sx + sr * math.cos(math.radians(a)), sy + sr * math.sin(math.radians(a))) for a in range(0, 360, 30)], rng, 5)),
                    fill=C.SUN))
    for k in range(6):
        pic.append(scribble(sx - 40 + k * 16, sy + 10, 24, 70, C.HONEY, n=8, width=6))
    for ex in (-34, 34):
        pic.append(circle(sx + ex, sy - 20, 10, fill=C.INK))
    pic.append(crayon([(sx - 50, sy + 26), (sx, sy + 62), (sx + 50, sy + 26)], C.INK, 8))
    # the purple dog, wagging
    dx, dy = x0 + 420, y0 + 380
    pic.append(path(smooth_d(_wobble([(dx - 80, dy), (dx - 20, dy - 40), (dx + 80, dy - 30), (dx + 96, dy + 14), (dx + 20, dy + 36), (dx - 76, dy + 30)], rng, 4)),
                    fill=C.PLUM))
    pic.append(circle(dx + 112, dy - 52, 48, fill=C.PLUM))
    pic.append(path(smooth_d([(dx + 86, dy - 86), (dx + 60, dy - 40), (dx + 78, dy - 20), (dx + 100, dy - 70)]), fill=_dark(C.PLUM, 0.3)))
    pic.append(circle(dx + 126, dy - 62, 7, fill=C.INK))
    pic.append(circle(dx + 158, dy - 44, 9, fill=C.INK))
    pic.append(crayon([(dx + 120, dy - 24), (dx + 136, dy - 18), (dx + 150, dy - 26)], C.INK, 5))
    for lx in (-60, -24, 40, 74):
        pic.append(crayon([(dx + lx, dy + 20), (dx + lx + rng.uniform(-6, 6), dy + 76)], C.PLUM, 14))
    pic.append(crayon([(dx - 76, dy - 4), (dx - 112, dy - 40), (dx - 104, dy - 76)], C.PLUM, 12))
    pic.append(crayon([(dx + 150, dy - 4), (dx + 160, dy + 10)], C.ROSE, 8))
    # and dots of every colour, everywhere
    cols = [C.RED, C.SUN, C.TEAL, C.DUSK, C.LEAF, C.CORAL, C.PLUM, C.ROSE, C.SKY]
    placed = 0
    while placed < 46:
        px, py = rng.uniform(x0 + 24, x0 + w - 24), rng.uniform(y0 + 24, y0 + h - 80)
        if (px - sx) ** 2 + (py - sy) ** 2 < (sr + 70) ** 2:
            continue
        if hx - 30 < px < hx + hw + 30 and hy - 130 < py < hy + hh:
            continue
        if dx - 120 < px < dx + 170 and dy - 110 < py < dy + 80:
            continue
        pic.append(circle(px, py, rng.uniform(6, 13), fill=rng.choice(cols)))
        placed += 1
    d.add(g(pic, transform=rotate(-3, 430, 320)))
    return d


def set_table():
    d = _doc("prop/set_table")
    d.add(_shadow(520, 486, 470, 16))
    lift = 150  # everything on and of the top is drawn at y + lift below, then raised to table height
    for x in (220, 820):
        d.add(rect(x - 14, 250, 28, 220, 8, fill=_dark(C.WOOD_DARK, 0.25)))
    for x in (90, 950):
        d.add(rect(x - 16, 270, 32, 216, 8, fill=C.WOOD_DARK))
        d.add(rect(x - 8, 280, 8, 190, 4, fill=C.WOOD_LIGHT, opacity=0.3))
    start = len(d.body)
    top = Quad((170, 250), (870, 250), (990, 390), (50, 390))
    cloth_col = C.SKY_LIGHT
    d.add(path(rounded_poly_d(list(top.c), 10), fill=cloth_col))
    # a tablecloth hanging over the front edge, checked
    d.add(path(rounded_poly_d([(50, 390), (990, 390), (980, 440), (60, 440)], [4, 4, 12, 12]), fill=cloth_col))
    for i in range(12):
        x = 60 + i * 80
        d.add(rect(x, 392, 40, 46, 0, fill=C.SKY, opacity=0.6))
    for i in range(1, 8):
        u = i / 8.0
        d.add(line(*top.at(u, 0), *top.at(u, 1), stroke=C.SKY, stroke_width=6, opacity=0.35))
    for j in range(1, 4):
        v = j / 4.0
        d.add(line(*top.at(0, v), *top.at(1, v), stroke=C.SKY, stroke_width=6, opacity=0.35))

    def plate(x, y, s=1.0):
        return [ellipse(x, y + 6 * s, 74 * s, 24 * s, fill=C.INK, opacity=0.12),
                ellipse(x, y, 74 * s, 24 * s, fill=C.WHITE),
                ellipse(x, y, 48 * s, 15 * s, fill=C.CREAM, stroke=C.STONE, stroke_width=3)]

    def cup(x, y, col, handle=1):
        return [ellipse(x, y + 2, 30, 9, fill=C.INK, opacity=0.14),
                path("M%s L%s Q%s %s L%s Z" % (P(x - 26, y - 56), P(x - 22, y), P(x, y + 8), P(x + 22, y), P(x + 26, y - 56)), fill=col),
                stroke_path("M%s Q%s %s" % (P(x + handle * 24, y - 44), P(x + handle * 50, y - 34), P(x + handle * 22, y - 16)), col, 8),
                ellipse(x, y - 56, 26, 8, fill=_dark(col, 0.3)),
                rect(x - 16, y - 48, 8, 36, 4, fill=C.WHITE, opacity=0.3)]

    def fork(x, y, angle):
        parts = [rect(x - 4, y - 4, 10, 80, 5, fill=C.STONE_DARK),
                 path(round_rect_d(x - 12, y - 34, 26, 34, 8), fill=C.STONE_DARK)]
        for i in range(3):
            parts.append(rect(x - 11 + i * 9, y - 60, 5, 30, 2, fill=C.STONE_DARK))
        return g(parts, transform=rotate(angle, x, y + 20))

    def flat_fork(x, y, angle):
        # seen lying on the table, foreshortened
        return g(fork(x, y, 0), transform="translate(%s %s) rotate(%s) scale(1 0.5) translate(%s %s)" % (
            fmt(x), fmt(y), fmt(angle), fmt(-x), fmt(-y)))

    places = [((300, 282), C.CORAL, 1), ((520, 286), C.SUN, 1), ((740, 284), C.TEAL, -1), ((520, 350), C.DUSK, 1)]
    # a jug of flowers she picked, in the middle
    jx, jy = 620, 318
    d.add(ellipse(jx, jy + 4, 34, 10, fill=C.INK, opacity=0.14))
    for ang, col in [(-30, C.ROSE), (-8, C.SUN), (14, C.LAVENDER), (32, C.CORAL)]:
        a = math.radians(ang)
        tx, ty = jx + 70 * math.sin(a), jy - 120 - 50 * math.cos(a)
        d.add(stroke_path("M%s Q%s %s" % (P(jx, jy - 60), P(jx + 10 * math.sin(a), jy - 100), P(tx, ty)), C.LEAF, 5))
        for k in range(5):
            b = math.radians(k * 72)
            d.add(circle(tx + 10 * math.cos(b), ty + 10 * math.sin(b), 9, fill=col))
        d.add(circle(tx, ty, 6, fill=C.SUN if col != C.SUN else C.CORAL))
    d.add(path(rounded_poly_d([(jx - 24, jy - 64), (jx + 24, jy - 64), (jx + 30, jy), (jx - 30, jy)], 10), fill=C.SAGE))
    d.add(rect(jx - 14, jy - 54, 8, 40, 4, fill=C.WHITE, opacity=0.3))
    big = 1.3
    for (x, y), col, _ in places[:3]:
        d.add(_around(plate(x, y, 0.9), x, y, big))
        # forks on the wrong side of the plate, at odd angles
        d.add(_around(flat_fork(x + 96, y + 6, 20 + (x % 30)), x, y, big))
    x, y = places[3][0]
    d.add(_around(plate(x, y, 1.0), x, y, big))
    d.add(_around(flat_fork(x + 104, y + 4, -15), x, y, big))
    # cups: three standing, one on its side with a little spill
    d.add(_around(cup(190, 300, C.CORAL), 190, 300, big))
    d.add(_around(cup(420, 262, C.SUN), 420, 262, big))
    d.add(_around(cup(880, 300, C.TEAL, -1), 880, 300, big))
    sx, sy = 330, 372
    d.add(path(smooth_d([(sx - 10, sy), (sx + 60, sy - 10), (sx + 120, sy + 2), (sx + 130, sy + 20), (sx + 50, sy + 26), (sx - 20, sy + 18)]),
               fill=C.TEAR, opacity=0.55))
    tipped = cup(sx - 30, sy, C.DUSK, handle=-1)
    d.add(_around(g(tipped[1:], transform=rotate(96, sx - 30, sy - 10)), sx, sy, big))
    # a napkin folded by small hands
    d.add(polygon([(820, 356), (900, 344), (880, 380), (800, 384)], fill=C.ROSE))
    d.add(line(812, 370, 890, 362, stroke=C.WHITE, stroke_width=3, opacity=0.5))
    on_top = d.body[start:]
    del d.body[start:]
    d.add(g(on_top, transform="translate(0 %s)" % fmt(-lift)))
    return d


def spilled_juice():
    """Close-up: a glass of orange juice knocked over across two sheets of work papers."""
    d = _doc("prop/spilled_juice")
    juice, juice_dark = mix(C.SUN, C.CORAL, 0.35), mix(C.SUN, C.TERRACOTTA, 0.55)
    # two sheets with lines of marks (no words), a little askew
    for (cx, cy, ang) in ((300, 230, -8), (470, 250, 6)):
        sheet = [path(round_rect_d(cx - 150, cy - 110, 300, 220, 8), fill=C.WHITE, stroke=C.STONE, stroke_width=4)]
        for i in range(6):
            y = cy - 70 + i * 28
            sheet.append(rect(cx - 115, y, 230 - (i % 3) * 40, 8, 4, fill=C.STONE, opacity=0.8))
        d.add(g(sheet, transform=rotate(ang, cx, cy)))
    # the puddle runs across both sheets, soaking them darker at its edge
    blob = [(170, 250), (260, 200), (380, 215), (470, 190), (600, 240), (590, 300), (470, 320), (360, 300), (250, 315), (160, 290)]
    d.add(path(smooth_d(blob), fill=juice_dark, opacity=0.5, transform="translate(6 8)"))
    d.add(path(smooth_d(blob), fill=juice, opacity=0.9))
    for x, y, r in ((640, 320, 14), (670, 290, 9), (120, 320, 11), (610, 350, 7)):
        d.add(circle(x, y, r, fill=juice, opacity=0.9))
    # the glass on its side, its mouth towards the puddle
    gl = [path(round_rect_d(-130, -52, 230, 104, 20), fill=C.SKY_LIGHT, opacity=0.75, stroke=C.STONE, stroke_width=4),
          rect(-120, 4, 210, 40, 14, fill=juice, opacity=0.85),
          ellipse(100, 0, 22, 52, fill=C.WHITE, opacity=0.6, stroke=C.STONE, stroke_width=4),
          rect(-100, -36, 150, 12, 6, fill=C.WHITE, opacity=0.6)]
    d.add(_shadow(590, 226, 130, 18))
    d.add(g(gl, transform="translate(560 170) scale(-1 1) rotate(-12)"))
    return d


def block_tower():
    """A tall, slightly wobbly tower of toy blocks standing on the floor."""
    d = _doc("prop/block_tower")
    d.add(_shadow(210, 760, 150, 18))
    rng = Rng(11)
    y = 760
    sizes = [112, 104, 100, 92, 88, 80, 74, 68]
    marks = ["star", "heart", "dot", "ring"]
    for i, s in enumerate(sizes):
        x = 210 - s * 0.62 + rng.uniform(-8, 8)
        d.add(_block(x, y, s, TOY_COLOURS[(i * 3) % len(TOY_COLOURS)], marks[i % len(marks)]))
        y -= s
    return d


def fallen_blocks():
    """The same blocks tumbled across the floor: some on their sides, one still rolling."""
    d = _doc("prop/fallen_blocks")
    d.add(_shadow(410, 280, 380, 22))
    marks = ["star", "heart", "dot", "ring"]
    spots = [(60, 268, 100, -8), (190, 262, 92, 14), (330, 268, 112, -4), (470, 262, 88, 28),
             (580, 264, 96, -18), (676, 258, 74, 40), (260, 190, 80, -30), (520, 194, 68, 20)]
    for i, (x, y, s, a) in enumerate(spots):
        block = _block(x, y, s, TOY_COLOURS[(i * 3) % len(TOY_COLOURS)], marks[i % len(marks)])
        d.add(g(block, transform=rotate(a, x + s / 2, y - s / 2)))
    return d


def broken_mug():
    """A coral mug with a cream heart, broken on the floor in three pieces and its handle."""
    d = _doc("prop/broken_mug")
    mug, inside = C.CORAL, _dark(C.CORAL, 0.35)
    d.add(_shadow(310, 282, 270, 18))
    # the bottom half, still standing, its top edge jagged
    base = [(150, 280), (150, 170), (180, 150), (205, 178), (236, 140), (262, 172), (290, 150), (300, 280)]
    d.add(ellipse(225, 168, 76, 16, fill=inside))
    d.add(path(rounded_poly_d(base, 6), fill=mug))
    d.add(path(heart_d(225, 228, 30), fill=C.CREAM))
    d.add(rect(158, 262, 134, 14, 6, fill=_dark(mug, 0.15)))
    # two shards lying on the floor, their inner side showing
    d.add(path(rounded_poly_d([(350, 276), (372, 214), (420, 198), (446, 238), (430, 280)], 6), fill=mug))
    d.add(path(rounded_poly_d([(372, 214), (420, 198), (430, 212), (384, 226)], 4), fill=inside))
    d.add(path(rounded_poly_d([(470, 282), (492, 240), (548, 232), (566, 270), (540, 284)], 6), fill=_light(mug, 0.12)))
    # the handle, broken off on its own
    d.add(path("M%s C%s %s %s" % (P(82, 280), P(40, 270), P(40, 200), P(88, 196)), fill="none", stroke=mug, stroke_width=22,
               stroke_linecap="round"))
    # two crumbs
    for x, y, r in ((330, 286, 7), (600, 284, 6)):
        d.add(circle(x, y, r, fill=mug))
    return d


PROPS = {
    "prop/shopping_cart": shopping_cart,
    "prop/chocolate_bar": chocolate_bar,
    "prop/board_game": board_game,
    "prop/homework": homework,
    "prop/boots": boots,
    "prop/toy_pile": toy_pile,
    "prop/toy_box": toy_box,
    "prop/toy_robot": toy_robot,
    "prop/kitchen_timer": kitchen_timer,
    "prop/football": football,
    "prop/laptop": laptop,
    "prop/calendar": calendar,
    "prop/drawing": drawing,
    "prop/set_table": set_table,
    "prop/spilled_juice": spilled_juice,
    "prop/block_tower": block_tower,
    "prop/fallen_blocks": fallen_blocks,
    "prop/broken_mug": broken_mug,
}


def prop_doc(name):
    d = PROPS[name]()
    shift = PROP_SHIFT.get(name)
    if shift:
        d.body = [g(d.body, transform="translate(0 %s)" % fmt(shift))]
    return d


def all_props():
    return {name: (lambda name=name: prop_doc(name)) for name in PROPS}
