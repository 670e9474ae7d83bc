"""Tiny SVG writer for the game's art, limited to what the game's rasteriser draws.

Allowed: path, rect, circle, ellipse, line, polyline, polygon, g with transform and opacity,
fill/stroke colours and linear/radial gradients in user space. Everything else (text, filters,
masks, clip paths, style sheets, use/image references, bounding-box gradients) is refused by
Doc.render(), so a generator can never write a picture the game would draw wrongly.
"""

import math
import re


def fmt(v):
    """A number as short SVG text: at most two decimals, no trailing zeros."""
    if isinstance(v, str):
        return v
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def _attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        name = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (name, fmt(v)))
    return (" " + " ".join(out)) if out else ""


# ---------------------------------------------------------------- elements (return strings)

def rect(x, y, w, h, rx=0, **kw):
    return "<rect x=\"%s\" y=\"%s\" width=\"%s\" height=\"%s\"%s%s/>" % (
        fmt(x), fmt(y), fmt(w), fmt(h),
        (' rx="%s" ry="%s"' % (fmt(rx), fmt(rx))) if rx else "", _attrs(kw))


def circle(cx, cy, r, **kw):
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (fmt(cx), fmt(cy), fmt(r), _attrs(kw))


def ellipse(cx, cy, rx, ry, **kw):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
        fmt(cx), fmt(cy), fmt(rx), fmt(ry), _attrs(kw))


def line(x1, y1, x2, y2, **kw):
    kw.setdefault("stroke_linecap", "round")
    return '<line x1="%s" y1="%s" x2="%s" y2="%s"%s/>' % (
        fmt(x1), fmt(y1), fmt(x2), fmt(y2), _attrs(kw))


def _pts(points):
    return " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points)


def polygon(points, **kw):
    return '<polygon points="%s"%s/>' % (_pts(points), _attrs(kw))


def polyline(points, **kw):
    kw.setdefault("fill", "none")
    kw.setdefault("stroke_linecap", "round")
    kw.setdefault("stroke_linejoin", "round")
    return '<polyline points="%s"%s/>' % (_pts(points), _attrs(kw))


def path(d, **kw):
    return '<path d="%s"%s/>' % (d, _attrs(kw))


def stroke_path(d, color, width, **kw):
    """An open path drawn as a round-capped stroke (limbs, hair strands, features)."""
    return path(d, fill="none", stroke=color, stroke_width=width,
                stroke_linecap="round", stroke_linejoin="round", **kw)


def g(children, transform=None, opacity=None):
    body = "".join(children) if isinstance(children, (list, tuple)) else children
    return "<g%s>%s</g>" % (_attrs({"transform": transform, "opacity": opacity}), body)


def translate(x, y):
    return "translate(%s %s)" % (fmt(x), fmt(y))


def rotate(a, cx=0, cy=0):
    return "rotate(%s %s %s)" % (fmt(a), fmt(cx), fmt(cy))


def scale(sx, sy=None):
    return "scale(%s %s)" % (fmt(sx), fmt(sx if sy is None else sy))


def mirror_x(cx):
    """Flips a group left to right about the vertical line x = cx."""
    return "translate(%s 0) scale(-1 1)" % fmt(2 * cx)


# ---------------------------------------------------------------- path builders

def P(x, y):
    return "%s %s" % (fmt(x), fmt(y))


def poly_d(points, closed=True):
    d = "M" + " L".join(P(x, y) for x, y in points)
    return d + (" Z" if closed else "")


def smooth_d(points, closed=True, tension=1.0):
    """Catmull-Rom spline through the points as cubic Bezier segments."""
    n = len(points)
    if n < 3:
        return poly_d(points, closed)
    d = "M" + P(*points[0])
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else points[-1]
        t = tension / 6.0
        c1 = (p1[0] + (p2[0] - p0[0]) * t, p1[1] + (p2[1] - p0[1]) * t)
        c2 = (p2[0] - (p3[0] - p1[0]) * t, p2[1] - (p3[1] - p1[1]) * t)
        d += " C" + P(*c1) + " " + P(*c2) + " " + P(*p2)
    return d + (" Z" if closed else "")


def round_rect_d(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return ("M%s H%s A%s %s 0 0 1 %s V%s A%s %s 0 0 1 %s H%s A%s %s 0 0 1 %s V%s A%s %s 0 0 1 %s Z" % (
        P(x + r, y), fmt(x + w - r), fmt(r), fmt(r), P(x + w, y + r), fmt(y + h - r),
        fmt(r), fmt(r), P(x + w - r, y + h), fmt(x + r), fmt(r), fmt(r), P(x, y + h - r),
        fmt(y + r), fmt(r), fmt(r), P(x + r, y)))


def arc_points(cx, cy, rx, ry, a0, a1, n=24):
    """Points on an ellipse from angle a0 to a1 (degrees, 0 = right, 90 = down)."""
    out = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart_d(cx, cy, s):
    """A heart of width about 2s, centred on (cx, cy)."""
    return ("M%s C%s %s %s C%s %s %s C%s %s %s C%s %s %s Z" % (
        P(cx, cy + 0.95 * s),
        P(cx - 0.35 * s, cy + 0.65 * s), P(cx - s, cy + 0.2 * s), P(cx - s, cy - 0.3 * s),
        P(cx - s, cy - 0.85 * s), P(cx - 0.25 * s, cy - 1.0 * s), P(cx, cy - 0.5 * s),
        P(cx + 0.25 * s, cy - 1.0 * s), P(cx + s, cy - 0.85 * s), P(cx + s, cy - 0.3 * s),
        P(cx + s, cy + 0.2 * s), P(cx + 0.35 * s, cy + 0.65 * s), P(cx, cy + 0.95 * s)))


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    """Blends two #rrggbb colours; t = 0 gives c1."""
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(int(round(lerp(a[i], b[i], t))) for i in range(3))


class Rng:
    """Small deterministic generator so that every run writes the same files."""

    def __init__(self, seed):
        self.s = (seed * 2654435761 + 12345) & 0xFFFFFFFF or 1

    def next(self):
        self.s ^= (self.s << 13) & 0xFFFFFFFF
        self.s ^= self.s >> 17
        self.s ^= (self.s << 5) & 0xFFFFFFFF
        return self.s / 4294967296.0

    def uniform(self, a, b):
        return a + (b - a) * self.next()

    def choice(self, seq):
        return seq[int(self.next() * len(seq)) % len(seq)]


# ---------------------------------------------------------------- document

_FORBIDDEN = re.compile(r"<\s*(text|tspan|filter|mask|clipPath|style|use|image|foreignObject|pattern|symbol)\b"
                        r"|objectBoundingBox|clip-path=|mask=|filter=|href=|font", re.I)


class Doc:
    def __init__(self, width, height, vb=None):
        self.w, self.h = width, height
        self.vb = vb or (0, 0, width, height)
        self.defs = []
        self.body = []
        self._n = 0

    def _id(self, prefix):
        self._n += 1
        return "%s%d" % (prefix, self._n)

    @staticmethod
    def _stops(stops):
        out = []
        for st in stops:
            off, col = st[0], st[1]
            op = st[2] if len(st) > 2 else None
            out.append('<stop offset="%s" stop-color="%s"%s/>' % (
                fmt(off), col, (' stop-opacity="%s"' % fmt(op)) if op is not None else ""))
        return "".join(out)

    def linear(self, x1, y1, x2, y2, stops):
        gid = self._id("lg")
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>' % (
            gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), self._stops(stops)))
        return "url(#%s)" % gid

    def radial(self, cx, cy, r, stops, fx=None, fy=None):
        gid = self._id("rg")
        self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s" fx="%s" fy="%s">%s</radialGradient>' % (
            gid, fmt(cx), fmt(cy), fmt(r), fmt(cx if fx is None else fx), fmt(cy if fy is None else fy),
            self._stops(stops)))
        return "url(#%s)" % gid

    def add(self, *items):
        for it in items:
            if isinstance(it, (list, tuple)):
                self.add(*it)
            elif it:
                self.body.append(it)
        return self

    def render(self):
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="%s">' % (
            fmt(self.w), fmt(self.h), " ".join(fmt(v) for v in self.vb))
        defs = ("<defs>" + "".join(self.defs) + "</defs>") if self.defs else ""
        out = head + "\n" + defs + ("\n" if defs else "") + "\n".join(self.body) + "\n</svg>\n"
        bad = _FORBIDDEN.search(out)
        if bad:
            raise ValueError("unsupported SVG feature in art: %r" % bad.group(0))
        for m in re.finditer(r"<(linear|radial)Gradient[^>]*>", out):
            if 'gradientUnits="userSpaceOnUse"' not in m.group(0):
                raise ValueError("gradient without user-space units")
        return out


def rounded_poly_d(points, r):
    """A closed polygon whose corners are rounded by r (one radius or one per corner)."""
    n = len(points)
    rs = list(r) if isinstance(r, (list, tuple)) else [r] * n
    d = ""
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        l1 = math.hypot(p0[0] - p1[0], p0[1] - p1[1]) or 1.0
        l2 = math.hypot(p2[0] - p1[0], p2[1] - p1[1]) or 1.0
        ri = min(rs[i], l1 / 2, l2 / 2)
        a = (p1[0] + (p0[0] - p1[0]) * ri / l1, p1[1] + (p0[1] - p1[1]) * ri / l1)
        b = (p1[0] + (p2[0] - p1[0]) * ri / l2, p1[1] + (p2[1] - p1[1]) * ri / l2)
        d += ("M" if i == 0 else " L") + P(*a) + " Q" + P(*p1) + " " + P(*b)
    return d + " Z"


def drop_d(x, y, s, angle=0):
    """A tear drop with its tip up, centred on the round part at (x, y), radius s."""
    pts = [(0, -2.1 * s), (s * 0.75, -0.55 * s), (s, 0.1 * s), (s * 0.55, 0.85 * s), (0, s),
           (-s * 0.55, 0.85 * s), (-s, 0.1 * s), (-s * 0.75, -0.55 * s)]
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    pts = [(x + px * ca - py * sa, y + px * sa + py * ca) for px, py in pts]
    return ("M" + P(*pts[0]) + " Q" + P(*pts[1]) + " " + P(*pts[2]) + " Q" + P(*pts[3]) + " " + P(*pts[4])
            + " Q" + P(*pts[5]) + " " + P(*pts[6]) + " Q" + P(*pts[7]) + " " + P(*pts[0]) + " Z")
