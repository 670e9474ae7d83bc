"""The characters: one parametric figure (kind, skin, hair, outfit) in a pose with an expression.

Every character is drawn on the same 800 x 1000 canvas at the same scale, feet on the floor line
y = 980, centred on x = 400, so pictures of different people placed at the same size and baseline
keep their true relative heights. Poses lower the body (sitting, kneeling) but keep the floor.
"""

import math

import kq_palette as C
from kq_svg import (Doc, circle, ellipse, g, mix, path, polygon, rect, rotate, round_rect_d,
                    rounded_poly_d, smooth_d, stroke_path, drop_d, heart_d, star_points, P, fmt)

W, H = 800, 1000
FLOOR = 980
CX = 400

# Body measures per kind, in canvas pixels.
KINDS = {
    "adult": dict(head_r=96, head_cy=208, face_rx=0.9, face_ry=1.0, neck_w=38,
                  shoulder_y=318, shoulder_hw=96, waist_y=520, waist_hw=76, hip_y=575, hip_hw=84,
                  leg_top=600, ankle=950, leg_w=54, arm_w=38, upper=158, lower=148, hand_r=25,
                  mouth_y=0.46),
    "child": dict(head_r=92, head_cy=466, face_rx=1.0, face_ry=0.95, neck_w=30,
                  shoulder_y=566, shoulder_hw=66, waist_y=676, waist_hw=56, hip_y=712, hip_hw=60,
                  leg_top=730, ankle=952, leg_w=42, arm_w=30, upper=100, lower=92, hand_r=20,
                  mouth_y=0.44),
    "toddler": dict(head_r=84, head_cy=640, face_rx=1.02, face_ry=0.95, neck_w=26,
                    shoulder_y=728, shoulder_hw=54, waist_y=808, waist_hw=57, hip_y=838, hip_hw=56,
                    leg_top=852, ankle=954, leg_w=40, arm_w=28, upper=66, lower=60, hand_r=19,
                    mouth_y=0.42),
}


# ------------------------------------------------------------------------------ the cast

class Person:
    def __init__(self, kind, skin, hair, hair_color, top, top_color, bottom, bottom_color,
                 shoe_color, sleeve="short", accent=C.CREAM, sock_color=None, lashes=False,
                 print_motif=None, glasses=False, beard=False, scale=1.0, earrings=None):
        self.kind = kind
        self.m = KINDS[kind]
        self.skin, self.skin_shade = C.SKIN[skin]
        self.hair = hair
        self.hair_color = hair_color
        self.top, self.top_color = top, top_color
        self.bottom, self.bottom_color = bottom, bottom_color
        self.shoe_color = shoe_color
        self.sleeve = sleeve
        self.accent = accent
        self.sock_color = sock_color
        self.lashes = lashes
        self.print_motif = print_motif
        self.glasses = glasses
        self.beard = beard
        self.scale = scale
        self.earrings = earrings


CAST = {
    # The parent: warm brown skin, curly hair in a high bun, teal top with a mustard cardigan.
    "parent": Person("adult", "medium", "bun", C.HAIR["black"], "cardigan", C.TEAL, "trousers", C.DENIM,
                     C.TERRACOTTA, sleeve="long", accent=C.SUN, lashes=True, earrings=C.SUN),
    # The boy (about 8): light tan skin, dark spiky hair, coral t-shirt with a star, denim shorts.
    "boy": Person("child", "tan", "spiky", C.HAIR["dark"], "tshirt", C.CORAL, "shorts", C.DENIM,
                  C.TEAL, accent=C.SUN, sock_color=C.CREAM, print_motif="star"),
    # The girl (about 6): deep brown skin, two hair puffs, mustard dress with a cream collar.
    "girl": Person("child", "brown", "puffs", C.HAIR["black"], "dress", C.SUN, "legs", None,
                   C.CORAL, accent=C.CREAM, sock_color=C.CREAM, lashes=True, scale=0.95,
                   print_motif="dots"),
    # The toddler (about 2): fair skin, a blond curl, sage dungarees over a striped top.
    "toddler": Person("toddler", "fair", "tuft", C.HAIR["blond"], "overalls", C.CREAM, "overalls", C.SAGE,
                      C.SUN, accent=C.CORAL, sock_color=None),
    # Other grown-ups that scenes may need (a second carer, a grandparent, a shop assistant...).
    "grandma": Person("adult", "light", "short_curly", C.HAIR["grey"], "cardigan", C.LAVENDER, "skirt", C.PLUM,
                      C.WOOD_DARK, sleeve="long", accent=C.ROSE, lashes=True, glasses=True, scale=0.97),
    "dad": Person("adult", "deep", "short", C.HAIR["black"], "shirt", C.SAGE, "trousers", C.WOOD_DARK,
                  C.INK_SOFT, sleeve="long", accent=C.CREAM, beard=True, scale=1.03),
    "cashier": Person("adult", "fair", "ponytail", C.HAIR["auburn"], "apron", C.CREAM, "trousers", C.INK_SOFT,
                      C.INK_SOFT, sleeve="short", accent=C.CORAL, lashes=True),
    "teacher": Person("adult", "tan", "bob", C.HAIR["brown"], "shirt", C.PLUM, "skirt", C.DUSK,
                      C.WOOD_DARK, sleeve="long", accent=C.HONEY, lashes=True, glasses=True),
    "friend": Person("child", "light", "bob", C.HAIR["auburn"], "tshirt", C.TEAL, "trousers", C.PLUM,
                     C.CORAL, sock_color=C.CREAM, lashes=True, print_motif="heart", scale=0.97),
}


# ------------------------------------------------------------------------------ poses

# An arm: (upper angle, upper length factor, lower angle, lower length factor, hand, in front).
# Angles in degrees: 0 hangs down, 90 points sideways out, -90 points across the body, 180 up.
# A length factor below 1 foreshortens the segment (it points towards the viewer).
def A(a1, s1, a2, s2, hand="round", front=False):
    return dict(a1=a1, s1=s1, a2=a2, s2=s2, hand=hand, front=front)


RELAXED = A(10, 1, 4, 1)
POSES = {
    # pose: left arm (viewer's left), right arm, legs, body lean (deg), head tilt (deg)
    "standing": (RELAXED, RELAXED, "stand", 0, 0),
    "walking": (A(-14, 1, -6, 1), A(26, 1, 40, 1), "stride", 0, 0),
    "arms_crossed": (A(22, 0.75, -96, 0.85, "hidden", True), A(22, 0.75, -84, 0.85, "round", True), "stand", 0, 0),
    "hands_on_hips": (A(42, 0.9, -48, 0.95, "round"), A(42, 0.9, -48, 0.95, "round"), "stand", 0, 0),
    "pointing": (RELAXED, A(78, 1, 84, 1, "point"), "stand", 0, 0),
    "waving": (RELAXED, A(118, 0.95, 168, 1, "open"), "stand", 0, 3),
    "arms_open": (A(58, 1, 96, 1, "open"), A(58, 1, 96, 1, "open"), "stand", 0, 0),
    "arms_up": (A(150, 1, 166, 1, "open"), A(150, 1, 166, 1, "open"), "stand", 0, 0),
    "cheering": (A(140, 1, 172, 1, "round"), A(140, 1, 172, 1, "round"), "jump", 0, 0),
    "hands_on_face": (A(14, 0.55, -168, 0.95, "round", True), A(14, 0.55, -168, 0.95, "round", True), "stand", 0, 4),
    "thinking": (A(8, 0.6, -118, 0.8, "hidden", True), A(10, 0.55, -172, 0.88, "round", True), "stand", 0, -5),
    "shrugging": (A(40, 0.6, 128, 0.75, "open"), A(40, 0.6, 128, 0.75, "open"), "stand", 0, 5),
    "holding": (A(12, 0.6, -62, 0.78, "round", True), A(12, 0.6, -62, 0.78, "round", True), "stand", 0, 0),
    "phone": (RELAXED, A(8, 0.55, -176, 0.9, "phone", True), "stand", 0, -6),
    "tantrum": (A(34, 1, 40, 1, "round"), A(34, 1, 40, 1, "round"), "stomp", 0, 0),
    "stomping": (A(34, 1, 40, 1, "round"), A(34, 1, 40, 1, "round"), "stomp", 0, 0),
    "sitting": (A(8, 0.7, -40, 0.7, "round", True), A(8, 0.7, -40, 0.7, "round", True), "sit", 0, 0),
    "sitting_floor": (A(12, 0.7, -30, 0.75, "round", True), A(12, 0.7, -30, 0.75, "round", True), "sit_floor", 0, 0),
    "kneeling": (A(30, 0.9, 40, 0.8, "round"), A(40, 0.7, -20, 0.75, "round", True), "kneel", 0, 0),
    "kneeling_open": (A(62, 1, 98, 1, "open"), A(62, 1, 98, 1, "open"), "kneel", 0, 0),
    "crouching": (A(20, 0.7, -40, 0.8, "round", True), A(20, 0.7, -40, 0.8, "round", True), "crouch", 0, 0),
    "hugging_self": (A(20, 0.7, -100, 0.85, "round", True), A(20, 0.7, -80, 0.85, "round", True), "stand", 0, 6),
    "reaching_up": (A(165, 1, 172, 1, "open"), A(165, 1, 172, 1, "open"), "stand", 0, -4),
    "jumping": (A(130, 1, 160, 1, "open"), A(130, 1, 160, 1, "open"), "jump", 0, 0),
    "head_down": (A(6, 1, 0, 1), A(6, 1, 0, 1), "stand", 0, 8),
}

POSE_SYNONYMS = {
    "stand": "standing", "idle": "standing", "walk": "walking", "crossed": "arms_crossed",
    "hips": "hands_on_hips", "point": "pointing", "wave": "waving", "open_arms": "arms_open",
    "hug": "arms_open", "hands_up": "arms_up", "cheer": "cheering", "face": "hands_on_face",
    "covering_face": "hands_on_face", "crying_hands": "hands_on_face", "think": "thinking",
    "shrug": "shrugging", "hold": "holding", "showing": "holding", "on_phone": "phone",
    "sit": "sitting", "seated": "sitting", "floor": "sitting_floor", "kneel": "kneeling",
    "crouch": "crouching", "squatting": "crouching", "jump": "jumping", "reaching": "reaching_up",
    "sulking": "hugging_self", "hugging": "arms_open", "running": "walking",
}


# ------------------------------------------------------------------------------ expressions

# eyes, look (dx, dy), brows (dy, inner lift, arch), mouth, blush, extras, features shift
EXPRESSIONS = {
    "happy": dict(eyes="open", brows=(-0.05, 0.0, 0.05), mouth="big_smile", blush=0.45),
    "smiling": dict(eyes="open", brows=(-0.03, 0.0, 0.04), mouth="smile", blush=0.35),
    "laughing": dict(eyes="happy", brows=(-0.08, 0.02, 0.05), mouth="big_smile", blush=0.55, extras=["sparkle"]),
    "excited": dict(eyes="wide_happy", brows=(-0.1, 0.02, 0.06), mouth="big_smile", blush=0.5, extras=["sparkle"]),
    "proud": dict(eyes="happy", brows=(-0.07, 0.0, 0.05), mouth="grin", blush=0.55, shift=-0.05, extras=["sparkle"]),
    "loving": dict(eyes="closed", brows=(-0.04, 0.02, 0.04), mouth="smile", blush=0.6, extras=["heart"]),
    "calm": dict(eyes="soft", brows=(-0.02, 0.0, 0.03), mouth="soft_smile", blush=0.3),
    "kind": dict(eyes="soft", brows=(-0.03, 0.03, 0.03), mouth="smile", blush=0.35),
    "listening": dict(eyes="open", brows=(-0.04, 0.04, 0.03), mouth="soft_smile", blush=0.25, look=(0.0, 0.2)),
    "firm": dict(eyes="open", brows=(0.02, -0.035, 0.0), mouth="flat", blush=0.15),
    "neutral": dict(eyes="open", brows=(0.0, 0.0, 0.02), mouth="flat", blush=0.2),
    "sad": dict(eyes="sad", brows=(0.0, 0.09, 0.0), mouth="frown", blush=0.2, look=(0.0, 0.5), shift=0.03, extras=["tear"]),
    "disappointed": dict(eyes="half", brows=(0.0, 0.07, 0.0), mouth="frown", blush=0.15, look=(0.3, 0.4)),
    "crying": dict(eyes="tight", brows=(0.0, 0.1, 0.0), mouth="wail", blush=0.5, extras=["tears"]),
    "angry": dict(eyes="angry", brows=(0.04, -0.1, 0.0), mouth="shout_small", blush=0.0, extras=["flush", "steam"]),
    "furious": dict(eyes="angry", brows=(0.05, -0.12, 0.0), mouth="shout", blush=0.0, extras=["flush", "steam"]),
    "shouting": dict(eyes="angry", brows=(0.04, -0.11, 0.0), mouth="shout", blush=0.0, extras=["flush"]),
    "grumpy": dict(eyes="half", brows=(0.04, -0.07, 0.0), mouth="pout", blush=0.3, look=(0.5, 0.0)),
    "sulky": dict(eyes="half", brows=(0.04, -0.06, 0.0), mouth="pout", blush=0.45, look=(-0.6, 0.2), extras=["puff"]),
    "frustrated": dict(eyes="angry", brows=(0.03, -0.08, 0.0), mouth="grit", blush=0.0, extras=["flush"]),
    "annoyed": dict(eyes="half", brows=(0.03, -0.06, 0.0), mouth="side", blush=0.1, look=(0.5, 0.0)),
    "surprised": dict(eyes="wide", brows=(-0.13, 0.0, 0.07), mouth="o", blush=0.25),
    "shocked": dict(eyes="wide", brows=(-0.15, 0.03, 0.07), mouth="o_big", blush=0.1, extras=["sweat"]),
    "scared": dict(eyes="wide", brows=(-0.08, 0.1, 0.0), mouth="wavy", blush=0.1, extras=["sweat"]),
    "worried": dict(eyes="open", brows=(-0.03, 0.1, 0.0), mouth="wavy", blush=0.15, look=(0.3, 0.0), extras=["sweat"]),
    "nervous": dict(eyes="open", brows=(-0.03, 0.09, 0.0), mouth="wavy", blush=0.35, look=(-0.5, 0.3), extras=["sweat"]),
    "tired": dict(eyes="half", brows=(0.03, 0.05, 0.0), mouth="flat", blush=0.1, shift=0.02, extras=["bags", "sigh"]),
    "exhausted": dict(eyes="half", brows=(0.03, 0.07, 0.0), mouth="wavy", blush=0.0, extras=["bags", "sweat"]),
    "sleepy": dict(eyes="closed", brows=(0.02, 0.02, 0.0), mouth="yawn", blush=0.3, extras=["sigh"]),
    "bored": dict(eyes="half", brows=(0.02, 0.0, 0.0), mouth="flat", blush=0.1, look=(0.6, -0.4)),
    "thinking": dict(eyes="open", brows=(-0.02, -0.02, 0.03), mouth="side", blush=0.2, look=(0.6, -0.6), brow_raise=-0.08),
    "confused": dict(eyes="open", brows=(-0.02, 0.03, 0.02), mouth="wavy", blush=0.2, look=(-0.4, -0.3), brow_raise=-0.1),
    "shy": dict(eyes="open", brows=(-0.02, 0.06, 0.02), mouth="soft_smile", blush=0.8, look=(-0.5, 0.6)),
    "embarrassed": dict(eyes="happy", brows=(-0.02, 0.07, 0.02), mouth="wavy", blush=0.9, extras=["sweat"]),
    "guilty": dict(eyes="sad", brows=(0.0, 0.08, 0.0), mouth="wavy", blush=0.5, look=(0.4, 0.7)),
    "sorry": dict(eyes="sad", brows=(-0.01, 0.09, 0.0), mouth="frown_small", blush=0.5, look=(0.0, 0.6)),
    "hopeful": dict(eyes="wide_happy", brows=(-0.07, 0.06, 0.03), mouth="soft_smile", blush=0.45, look=(0.0, -0.5)),
    "relieved": dict(eyes="closed", brows=(-0.02, 0.05, 0.02), mouth="smile", blush=0.4, extras=["sigh"]),
    "determined": dict(eyes="open", brows=(0.02, -0.06, 0.0), mouth="grin", blush=0.3),
    "stern": dict(eyes="angry", brows=(0.03, -0.07, 0.0), mouth="flat", blush=0.0),
}

EXPRESSION_SYNONYMS = {
    "joyful": "happy", "glad": "happy", "smile": "smiling", "laugh": "laughing", "upset": "sad",
    "unhappy": "sad", "cry": "crying", "tearful": "crying", "mad": "angry", "cross": "angry",
    "yelling": "shouting", "surprise": "surprised", "amazed": "surprised", "patient": "calm",
    "gentle": "kind", "warm": "kind", "caring": "kind", "serious": "firm", "content": "calm",
    "stressed": "worried", "anxious": "worried", "afraid": "scared", "frightened": "scared",
    "hurt": "sad", "pleased": "smiling", "satisfied": "smiling", "grateful": "loving",
    "tender": "loving", "pouting": "sulky", "sulking": "sulky", "defiant": "grumpy",
    "irritated": "annoyed", "impatient": "annoyed", "overwhelmed": "exhausted", "curious": "thinking",
    "puzzled": "confused", "ashamed": "guilty", "apologetic": "sorry", "whining": "crying",
    "tantrum": "crying", "fine": "calm", "focused": "determined", "interested": "listening",
    "sobbing": "crying", "sleepy": "sleepy", "yawning": "sleepy", "moody": "grumpy",
}


# ------------------------------------------------------------------------------ drawing

def _dir(side, a):
    r = math.radians(a)
    return side * math.sin(r), math.cos(r)


def _arm(p, side, spec, sh, dy):
    """Returns (elements behind-or-front flag, elements) for one arm."""
    m = p.m
    jx = CX + side * (m["shoulder_hw"] - m["arm_w"] * 0.45)
    jy = m["shoulder_y"] + m["arm_w"] * 0.55 + dy
    ux, uy = _dir(side, spec["a1"])
    ex, ey = jx + ux * m["upper"] * spec["s1"], jy + uy * m["upper"] * spec["s1"]
    lx, ly = _dir(side, spec["a2"])
    hx, hy = ex + lx * m["lower"] * spec["s2"], ey + ly * m["lower"] * spec["s2"]
    aw = m["arm_w"]
    out = [stroke_path("M%s L%s L%s" % (P(jx, jy), P(ex, ey), P(hx, hy)), p.skin, aw)]
    if p.top in ("tshirt", "dress", "apron") or p.sleeve == "short":
        t = 0.55
        out.append(stroke_path("M%s L%s" % (P(jx, jy), P(jx + (ex - jx) * t, jy + (ey - jy) * t)),
                               p.top_color if p.top != "cardigan" else p.accent, aw + 8))
    else:
        col = p.accent if p.top == "cardigan" else p.top_color
        t = 0.8
        cx2, cy2 = ex + (hx - ex) * t, ey + (hy - ey) * t
        out.append(stroke_path("M%s L%s L%s" % (P(jx, jy), P(ex, ey), P(cx2, cy2)), col, aw + 6))
        if p.top == "cardigan":
            out.append(stroke_path("M%s L%s" % (P(cx2 - lx * 2, cy2 - ly * 2), P(cx2, cy2)),
                                   mix(col, C.INK, 0.18), aw + 6))
    hr = m["hand_r"]
    hand = spec["hand"]
    if hand != "hidden":
        if hand == "point":
            out.append(stroke_path("M%s L%s" % (P(hx, hy), P(hx + lx * hr * 1.6, hy + ly * hr * 1.6)),
                                   p.skin, hr * 0.7))
        if hand == "open":
            # a mitten with a thumb towards the body
            tx, ty = hx - side * hr * 0.85, hy + hr * 0.15
            out.append(ellipse(tx, ty, hr * 0.42, hr * 0.3, fill=p.skin,
                               transform=rotate(-side * 40, tx, ty)))
            out.append(ellipse(hx, hy, hr * 1.0, hr * 1.12, fill=p.skin))
        elif hand == "phone":
            out.append(rect(hx - hr * 0.55, hy - hr * 1.9, hr * 1.1, hr * 2.0, hr * 0.25, fill=C.INK))
            out.append(rect(hx - hr * 0.4, hy - hr * 1.75, hr * 0.8, hr * 1.55, hr * 0.15, fill=C.SKY))
            out.append(circle(hx, hy, hr, fill=p.skin))
        else:
            out.append(circle(hx, hy, hr, fill=p.skin))
    return spec["front"], out


def _legs(p, legs):
    """Leg joints for the pose and the vertical shift of the upper body."""
    m = p.m
    lt, hw, ank = m["leg_top"], m["hip_hw"], m["ankle"]
    leg_len = ank - lt
    thigh, shin = leg_len * 0.5, leg_len * 0.5
    joints = {}
    dy = 0
    lift = {-1: 0, 1: 0}
    if legs in ("stand", "stride", "stomp", "jump"):
        for s in (-1, 1):
            spread = 1.15 if legs == "stride" else 0.56
            joints[s] = [(CX + s * hw * 0.5, lt), (CX + s * hw * (0.5 + spread) / 2, lt + thigh),
                         (CX + s * hw * spread, ank)]
        if legs == "stomp":
            joints[1] = [(CX + hw * 0.5, lt), (CX + hw * 1.0, lt + thigh * 0.62), (CX + hw * 0.9, ank - thigh * 0.55)]
            lift[1] = 1
        if legs == "jump":
            dy = -70
            for s in (-1, 1):
                joints[s] = [(CX + s * hw * 0.5, lt + dy), (CX + s * hw * 0.95, lt + dy + thigh * 0.9),
                             (CX + s * hw * 0.55, ank + dy - 10)]
                lift[s] = 1
    elif legs == "sit":
        top = FLOOR - 28 - shin - m["leg_w"] * 0.2
        dy = top - lt
        for s in (-1, 1):
            joints[s] = [(CX + s * hw * 0.5, top), (CX + s * hw * 0.72, top + m["leg_w"] * 0.45),
                         (CX + s * hw * 0.68, ank)]
    elif legs == "sit_floor":
        top = FLOOR - m["leg_w"] * 1.35
        dy = top - lt
        for s in (-1, 1):
            joints[s] = [(CX + s * hw * 0.5, top), (CX + s * hw * 1.9, FLOOR - m["leg_w"] * 0.62),
                         (CX - s * hw * 0.35, FLOOR - m["leg_w"] * 0.5)]
            lift[s] = 2
    elif legs == "kneel":
        knee_y = FLOOR - m["leg_w"] * 0.5
        top = knee_y - thigh * 0.92
        dy = top - lt
        joints[-1] = [(CX - hw * 0.5, top), (CX - hw * 0.62, knee_y)]
        joints[1] = [(CX + hw * 0.5, top), (CX + hw * 1.35, top + thigh * 0.28), (CX + hw * 1.3, ank)]
    elif legs == "crouch":
        top = FLOOR - 28 - shin * 0.78
        dy = top - lt
        for s in (-1, 1):
            joints[s] = [(CX + s * hw * 0.5, top), (CX + s * hw * 1.45, top - m["leg_w"] * 0.15),
                         (CX + s * hw * 1.0, ank)]
    return joints, dy, lift


def _shoe(p, x, y, side, lifted):
    lw = p.m["leg_w"]
    out = []
    if p.sock_color:
        out.append(stroke_path("M%s L%s" % (P(x, y - lw * 0.5), P(x, y)), p.sock_color, lw * 0.9))
    cx, cy = x + side * lw * 0.16, y + lw * 0.2
    out.append(path(round_rect_d(cx - lw * 0.68, cy - lw * 0.36, lw * 1.36, lw * 0.68, lw * 0.34),
                    fill=p.shoe_color))
    out.append(path("M%s L%s" % (P(cx - lw * 0.62, cy + lw * 0.22), P(cx + lw * 0.62, cy + lw * 0.22)),
                    stroke=mix(p.shoe_color, C.INK, 0.35), stroke_width=lw * 0.12, stroke_linecap="round"))
    return out


def _draw_legs(p, joints, lift):
    m = p.m
    lw = m["leg_w"]
    out = []
    bare = p.bottom in ("shorts", "legs", "skirt")
    leg_col = p.skin if bare else p.bottom_color
    for s in (-1, 1):
        pts = joints[s]
        d = "M" + " L".join(P(x, y) for x, y in pts)
        out.append(stroke_path(d, leg_col, lw))
        if p.bottom == "shorts":
            (x0, y0), (x1, y1) = pts[0], pts[1]
            out.append(stroke_path("M%s L%s" % (P(x0, y0), P(x0 + (x1 - x0) * 0.55, y0 + (y1 - y0) * 0.55)),
                                   p.bottom_color, lw + 6))
        if p.bottom == "overalls":
            (x0, y0), (x1, y1) = pts[0], pts[1]
            if len(pts) > 2:
                x2, y2 = pts[2]
                out.append(stroke_path("M%s L%s" % (P(x2 - (x2 - x1) * 0.18, y2 - (y2 - y1) * 0.18), P(x2, y2)),
                                       mix(p.bottom_color, C.INK, 0.2), lw + 2))
        if len(pts) > 2:
            out.extend(_shoe(p, pts[2][0], pts[2][1], s, lift[s]))
    # the hip band joins the legs to the body
    hw = m["hip_hw"]
    top = joints[-1][0][1]
    pelvis = p.bottom_color if p.bottom in ("shorts", "trousers", "overalls") else (
        p.bottom_color if p.bottom == "skirt" else p.top_color)
    out.append(path(round_rect_d(CX - hw, top - 40, 2 * hw, 40 + lw * 0.55, lw * 0.45), fill=pelvis))
    return out


def _torso(p, dy):
    m = p.m
    sy, shw, wy, whw, hy, hhw = m["shoulder_y"] + dy, m["shoulder_hw"], m["waist_y"] + dy, m["waist_hw"], m["hip_y"] + dy, m["hip_hw"]
    nw = m["neck_w"]
    hem = hy + 18
    pts = [(CX - nw * 1.2, sy - 10), (CX - shw, sy + 4), (CX - whw, wy), (CX - hhw, hem),
           (CX + hhw, hem), (CX + whw, wy), (CX + shw, sy + 4), (CX + nw * 1.2, sy - 10)]
    radii = [8, m["arm_w"] * 0.8, 60, 14, 14, 60, m["arm_w"] * 0.8, 8]
    out = []
    col = p.top_color
    if p.top == "dress":
        knee = m["leg_top"] + dy + (m["ankle"] - m["leg_top"]) * 0.45
        skirt = [(CX - whw, wy - 6), (CX - hhw * 1.55, knee), (CX + hhw * 1.55, knee), (CX + whw, wy - 6)]
        out.append(path(rounded_poly_d(skirt, [6, 22, 22, 6]), fill=col))
        out.append(path("M%s Q%s %s" % (P(CX - hhw * 1.5, knee - 16), P(CX, knee + 8), P(CX + hhw * 1.5, knee - 16)),
                        fill="none", stroke=mix(col, C.INK, 0.15), stroke_width=10))
    if p.bottom == "skirt":
        knee = m["leg_top"] + dy + (m["ankle"] - m["leg_top"]) * 0.52
        skirt = [(CX - hhw, hy - 10), (CX - hhw * 1.35, knee), (CX + hhw * 1.35, knee), (CX + hhw, hy - 10)]
        out.append(path(rounded_poly_d(skirt, [6, 18, 18, 6]), fill=p.bottom_color))
    out.append(path(rounded_poly_d(pts, radii), fill=col))
    shade = mix(col, C.INK, 0.12)
    if p.top == "cardigan":
        acc = p.accent
        for s in (-1, 1):
            panel = [(CX + s * nw * 1.1, sy - 10), (CX + s * shw, sy + 4), (CX + s * whw, wy), (CX + s * hhw, hem),
                     (CX + s * nw * 0.55, hem), (CX + s * nw * 0.45, sy + 90)]
            if s > 0:
                panel = panel[::-1]
            out.append(path(rounded_poly_d(panel, [8, m["arm_w"] * 0.8, 60, 14, 6, 10]), fill=acc))
        for i in range(3):
            out.append(circle(CX + nw * 0.7, sy + 130 + i * 70, 6, fill=mix(acc, C.INK, 0.35)))
    elif p.top == "shirt":
        out.append(path("M%s L%s" % (P(CX, sy + 20), P(CX, hem - 4)), stroke=shade, stroke_width=4))
        for i in range(3):
            out.append(circle(CX + 10, sy + 60 + i * 62, 5, fill=shade))
        for s in (-1, 1):
            out.append(polygon([(CX + s * nw * 1.25, sy - 12), (CX + s * 4, sy + 30), (CX + s * nw * 0.35, sy - 12)],
                               fill=p.accent))
    elif p.top == "apron":
        out.append(path(rounded_poly_d([(CX - whw * 0.78, sy + 40), (CX + whw * 0.78, sy + 40),
                                        (CX + hhw * 0.95, hem + 60), (CX - hhw * 0.95, hem + 60)], 14),
                        fill=p.accent))
        out.append(rect(CX - 28, sy + 120, 56, 36, 8, fill=C.CREAM))
    elif p.top == "overalls":
        bib = [(CX - whw * 0.62, wy - 70), (CX + whw * 0.62, wy - 70), (CX + hhw, hem), (CX - hhw, hem)]
        for k in range(3):
            yy = sy + 22 + k * 34
            out.append(path("M%s L%s" % (P(CX - shw + 10, yy), P(CX + shw - 10, yy)), stroke=p.accent,
                            stroke_width=12, opacity=0.85))
        out.append(path(rounded_poly_d(bib, 12), fill=p.bottom_color))
        for s in (-1, 1):
            out.append(stroke_path("M%s L%s" % (P(CX + s * whw * 0.5, wy - 66), P(CX + s * shw * 0.62, sy + 2)),
                                   p.bottom_color, 14))
            out.append(circle(CX + s * whw * 0.48, wy - 60, 7, fill=C.SUN))
        out.append(rect(CX - 20, wy - 40, 40, 28, 6, fill=mix(p.bottom_color, C.INK, 0.15)))
    if p.print_motif == "star":
        out.append(polygon(star_points(CX, sy + (wy - sy) * 0.45, 30, 13), fill=p.accent))
    elif p.print_motif == "heart":
        out.append(path(heart_d(CX, sy + (wy - sy) * 0.45, 22), fill=C.CREAM))
    elif p.print_motif == "dots":
        for i, (ox, oy) in enumerate([(-30, 50), (24, 80), (-8, 120), (34, 20), (-40, 110)]):
            out.append(circle(CX + ox, sy + oy + 10, 6, fill=C.CREAM, opacity=0.8))
    # neckline: the collar opening shows the neck
    if p.top not in ("shirt",):
        out.append(ellipse(CX, sy - 10, nw * 0.95, nw * 0.55, fill=p.skin))
        if p.top in ("dress",):
            for s in (-1, 1):
                out.append(path("M%s Q%s %s Z" % (P(CX + s * nw * 0.1, sy + 4), P(CX + s * nw * 1.5, sy + 14),
                                                  P(CX + s * nw * 1.3, sy - 12)), fill=p.accent))
        else:
            out.append(path("M%s Q%s %s" % (P(CX - nw * 0.95, sy - 10), P(CX, sy + 26), P(CX + nw * 0.95, sy - 10)),
                            fill="none", stroke=mix(col, C.INK, 0.2), stroke_width=6))
    return out


# ---- heads

def _hair_cap(hx, hy, r, frx, fry, fringe):
    """Points around the top of the head and back along a fringe line."""
    pts = []
    for i in range(17):
        a = math.radians(168 + (372 - 168) * i / 16)
        pts.append((hx + math.cos(a) * r * frx * 1.1, hy - 0.04 * r + math.sin(a) * r * fry * 1.12))
    pts += [(hx + fx * r * frx, hy + fy * r) for fx, fy in fringe]
    return pts


def _hair(p, hx, hy, r, part):
    """Hair behind the face (part='back') or over it (part='front')."""
    frx, fry = p.m["face_rx"], p.m["face_ry"]
    col = p.hair_color
    dark = mix(col, C.INK, 0.25)
    light = mix(col, C.WHITE, 0.18)
    out = []
    st = p.hair
    if st == "bun":
        if part == "back":
            out.append(circle(hx + 0.05 * r, hy - 1.2 * r, 0.5 * r, fill=col))
            for a in range(0, 360, 45):
                ax, ay = hx + 0.05 * r + math.cos(math.radians(a)) * 0.44 * r, hy - 1.2 * r + math.sin(math.radians(a)) * 0.44 * r
                out.append(circle(ax, ay, 0.16 * r, fill=col))
            out.append(ellipse(hx + 0.05 * r, hy - 0.82 * r, 0.32 * r, 0.1 * r, fill=p.accent))
        else:
            fr = [(1.0, -0.05), (0.82, -0.42), (0.35, -0.62), (-0.2, -0.52), (-0.7, -0.42), (-1.0, -0.02)]
            out.append(path(smooth_d(_hair_cap(hx, hy, r, frx, fry, fr)), fill=col))
            for fx, fy in [(-0.55, -0.8), (0.5, -0.85), (0.0, -0.98), (-0.85, -0.5), (0.85, -0.52)]:
                out.append(circle(hx + fx * r * frx, hy + fy * r, 0.17 * r, fill=col))
            out.append(stroke_path("M%s Q%s %s" % (P(hx - 0.2 * r, hy - 0.72 * r), P(hx + 0.3 * r, hy - 0.82 * r),
                                                   P(hx + 0.62 * r, hy - 0.55 * r)), light, 0.06 * r))
    elif st == "spiky":
        if part == "front":
            fr = [(1.02, -0.1), (0.78, -0.5), (0.55, -0.42), (0.3, -0.62), (0.05, -0.5), (-0.2, -0.66),
                  (-0.45, -0.52), (-0.7, -0.6), (-0.88, -0.36), (-1.02, -0.08)]
            cap = _hair_cap(hx, hy, r, frx, fry, fr)
            out.append(path(smooth_d(cap, tension=0.7), fill=col))
            for bx, by, tx, ty in [(-0.45, -1.0, -0.2, -1.3), (-0.05, -1.08, 0.25, -1.32), (0.35, -0.98, 0.7, -1.12)]:
                out.append(path("M%s Q%s %s Q%s %s Z" % (P(hx + (bx - 0.2) * r, hy + (by + 0.12) * r), P(hx + (bx - 0.05) * r, hy + (ty + 0.05) * r),
                                                       P(hx + tx * r, hy + ty * r), P(hx + (bx + 0.12) * r, hy + (by - 0.05) * r),
                                                       P(hx + (bx + 0.3) * r, hy + (by + 0.14) * r)), fill=col))
            out.append(stroke_path("M%s Q%s %s" % (P(hx - 0.5 * r, hy - 0.8 * r), P(hx - 0.1 * r, hy - 0.98 * r),
                                                   P(hx + 0.3 * r, hy - 0.9 * r)), light, 0.06 * r))
    elif st == "puffs":
        if part == "back":
            for s in (-1, 1):
                px_, py_ = hx + s * 0.98 * r, hy - 0.72 * r
                out.append(circle(px_, py_, 0.5 * r, fill=col))
                for a in range(0, 360, 40):
                    out.append(circle(px_ + math.cos(math.radians(a)) * 0.45 * r,
                                      py_ + math.sin(math.radians(a)) * 0.45 * r, 0.14 * r, fill=col))
                out.append(circle(hx + s * 0.66 * r, hy - 0.46 * r, 0.13 * r, fill=C.CORAL))
        else:
            fr = [(1.0, -0.1), (0.7, -0.5), (0.12, -0.62), (0.0, -0.56), (-0.12, -0.62), (-0.7, -0.5), (-1.0, -0.1)]
            out.append(path(smooth_d(_hair_cap(hx, hy, r, frx, fry, fr)), fill=col))
            out.append(stroke_path("M%s L%s" % (P(hx, hy - 0.62 * r), P(hx + 0.04 * r, hy - 1.08 * r)), dark, 0.05 * r))
            for s in (-1, 1):
                out.append(circle(hx + s * 0.7 * r, hy - 0.5 * r, 0.12 * r, fill=C.CORAL))
    elif st == "tuft":
        if part == "front":
            fr = [(0.95, -0.25), (0.5, -0.6), (0.0, -0.68), (-0.5, -0.6), (-0.95, -0.25)]
            cap = []
            for i in range(13):
                a = math.radians(195 + (345 - 195) * i / 12)
                cap.append((hx + math.cos(a) * r * frx * 1.04, hy - 0.02 * r + math.sin(a) * r * fry * 1.06))
            cap += [(hx + fx * r * frx, hy + fy * r) for fx, fy in fr]
            out.append(path(smooth_d(cap), fill=col))
            out.append(stroke_path("M%s C%s %s %s C%s %s %s" % (
                P(hx - 0.05 * r, hy - 0.95 * r), P(hx - 0.1 * r, hy - 1.35 * r), P(hx + 0.35 * r, hy - 1.4 * r),
                P(hx + 0.3 * r, hy - 1.15 * r), P(hx + 0.26 * r, hy - 1.0 * r), P(hx + 0.08 * r, hy - 1.05 * r),
                P(hx + 0.1 * r, hy - 1.16 * r)), col, 0.11 * r))
    elif st == "short":
        if part == "front":
            fr = [(1.0, -0.2), (0.7, -0.62), (0.0, -0.66), (-0.7, -0.6), (-1.0, -0.2)]
            out.append(path(smooth_d(_hair_cap(hx, hy, r, frx, fry * 0.98, fr)), fill=col))
    elif st == "short_curly":
        if part == "front":
            fr = [(1.0, -0.05), (0.6, -0.55), (0.0, -0.62), (-0.6, -0.55), (-1.0, -0.05)]
            out.append(path(smooth_d(_hair_cap(hx, hy, r, frx, fry, fr)), fill=col))
            for i in range(11):
                a = math.radians(170 + 200 * i / 10)
                out.append(circle(hx + math.cos(a) * r * frx * 1.02, hy - 0.05 * r + math.sin(a) * r * fry * 1.05,
                                  0.2 * r, fill=col))
    elif st == "ponytail":
        if part == "back":
            out.append(path(smooth_d([(hx + 0.7 * r, hy - 0.7 * r), (hx + 1.35 * r, hy - 0.6 * r), (hx + 1.5 * r, hy + 0.2 * r),
                                      (hx + 1.25 * r, hy + 0.9 * r), (hx + 1.05 * r, hy + 0.2 * r), (hx + 0.85 * r, hy - 0.2 * r)]),
                            fill=col))
        else:
            fr = [(1.0, -0.1), (0.6, -0.55), (-0.1, -0.58), (-0.75, -0.45), (-1.0, -0.05)]
            out.append(path(smooth_d(_hair_cap(hx, hy, r, frx, fry, fr)), fill=col))
            out.append(ellipse(hx + 0.88 * r, hy - 0.58 * r, 0.12 * r, 0.16 * r, fill=p.accent))
    elif st == "bob":
        if part == "back":
            out.append(path(smooth_d([(hx - 1.1 * r * frx, hy - 0.2 * r), (hx - 0.9 * r, hy - 1.05 * r), (hx, hy - 1.2 * r),
                                      (hx + 0.9 * r, hy - 1.05 * r), (hx + 1.1 * r * frx, hy - 0.2 * r),
                                      (hx + 1.12 * r * frx, hy + 0.62 * r), (hx - 1.12 * r * frx, hy + 0.62 * r)]), fill=col))
        else:
            fr = [(1.05, 0.55), (0.9, -0.1), (0.55, -0.5), (-0.2, -0.45), (-0.85, -0.3), (-1.05, 0.55)]
            out.append(path(smooth_d(_hair_cap(hx, hy, r, frx, fry, fr)), fill=col))
    return out


def _eye(p, ex, ey, r, kind, look, side, skin):
    ink = C.INK
    out = []
    lx, ly = look[0] * 0.035 * r, look[1] * 0.035 * r
    rx, ry = 0.085 * r, 0.115 * r
    lash = p.lashes

    def open_eye(scale=1.0):
        o = [ellipse(ex + lx, ey + ly, rx * scale, ry * scale, fill=ink),
             circle(ex + lx + 0.03 * r * scale, ey + ly - 0.045 * r * scale, 0.032 * r * scale, fill=C.WHITE)]
        return o

    def lid(inner_dy, outer_dy, cover=0.26):
        xi, xo = ex - side * 0.13 * r, ex + side * 0.13 * r
        yi, yo = ey + inner_dy * r, ey + outer_dy * r
        o = [polygon([(xi, yi), (xo, yo), (xo, ey - cover * r), (xi, ey - cover * r)], fill=skin)]
        o.append(stroke_path("M%s L%s" % (P(xi, yi), P(xo, yo)), ink, 0.045 * r))
        return o

    if kind in ("open", "sad", "angry", "soft"):
        out += open_eye()
        if kind == "sad":
            out += lid(-0.1, -0.02)
        elif kind == "angry":
            out += lid(-0.02, -0.1)
        elif kind == "soft":
            out += lid(-0.085, -0.075)
        if lash and kind in ("open", "soft"):
            out.append(stroke_path("M%s L%s" % (P(ex + side * 0.07 * r, ey - 0.08 * r), P(ex + side * 0.13 * r, ey - 0.13 * r)),
                                   ink, 0.035 * r))
    elif kind == "wide":
        out.append(ellipse(ex, ey, 0.12 * r, 0.145 * r, fill=C.WHITE, stroke=ink, stroke_width=0.035 * r))
        out.append(circle(ex + lx * 1.2, ey + ly * 1.2, 0.06 * r, fill=ink))
        out.append(circle(ex + lx * 1.2 + 0.022 * r, ey + ly * 1.2 - 0.022 * r, 0.018 * r, fill=C.WHITE))
    elif kind == "wide_happy":
        out += open_eye(1.2)
        out.append(circle(ex - 0.03 * r, ey + 0.04 * r, 0.016 * r, fill=C.WHITE))
    elif kind == "happy":
        out.append(stroke_path("M%s Q%s %s" % (P(ex - 0.1 * r, ey + 0.03 * r), P(ex, ey - 0.13 * r), P(ex + 0.1 * r, ey + 0.03 * r)),
                               ink, 0.055 * r))
    elif kind == "closed":
        out.append(stroke_path("M%s Q%s %s" % (P(ex - 0.1 * r, ey - 0.01 * r), P(ex, ey + 0.1 * r), P(ex + 0.1 * r, ey - 0.01 * r)),
                               ink, 0.05 * r))
        if lash:
            out.append(stroke_path("M%s L%s" % (P(ex + side * 0.09 * r, ey + 0.0 * r), P(ex + side * 0.14 * r, ey - 0.04 * r)),
                                   ink, 0.032 * r))
    elif kind == "tight":
        s = side
        out.append(stroke_path("M%s L%s L%s" % (P(ex + s * 0.1 * r, ey - 0.09 * r), P(ex - s * 0.07 * r, ey + 0.0 * r),
                                                 P(ex + s * 0.1 * r, ey + 0.07 * r)), ink, 0.055 * r))
    elif kind == "half":
        out.append(path("M%s A%s %s 0 0 0 %s Z" % (P(ex - rx + lx * 0.5, ey), fmt(rx), fmt(ry), P(ex + rx + lx * 0.5, ey)),
                        fill=ink))
        out.append(stroke_path("M%s L%s" % (P(ex - rx * 1.35, ey), P(ex + rx * 1.35, ey)), ink, 0.045 * r))
    return out


def _face(p, hx, hy, r, e):
    m = p.m
    frx = m["face_rx"]
    ink = C.INK
    shift = e.get("shift", 0.0) * r
    fy = hy + shift
    out = []
    look = e.get("look", (0.0, 0.0))
    eye_y = fy + 0.1 * r
    blush = e.get("blush", 0.3)
    extras = e.get("extras", [])
    # cheeks first, so that eyes and mouth sit on top
    if "flush" in extras:
        for s in (-1, 1):
            out.append(ellipse(hx + s * 0.52 * r * frx, fy + 0.3 * r, 0.2 * r, 0.12 * r, fill=C.CORAL, opacity=0.45))
    if blush > 0:
        for s in (-1, 1):
            out.append(ellipse(hx + s * 0.56 * r * frx, fy + 0.32 * r, 0.14 * r, 0.09 * r, fill=C.BLUSH, opacity=min(0.9, blush)))
    if "bags" in extras:
        for s in (-1, 1):
            ex = hx + s * 0.36 * r * frx
            out.append(stroke_path("M%s Q%s %s" % (P(ex - 0.09 * r, eye_y + 0.13 * r), P(ex, eye_y + 0.2 * r), P(ex + 0.09 * r, eye_y + 0.13 * r)),
                                   p.skin_shade, 0.04 * r))
    for s in (-1, 1):
        ex = hx + s * 0.36 * r * frx
        out += _eye(p, ex, eye_y, r, e["eyes"], look, s, p.skin)
    # brows
    bdy, blift, barch = e["brows"]
    bcol = mix(p.hair_color, C.INK, 0.55)
    for s in (-1, 1):
        raise_ = e.get("brow_raise", 0.0) if s > 0 else 0.0
        by = fy - 0.2 * r + (bdy + raise_) * r
        ox, ix = hx + s * 0.5 * r * frx, hx + s * 0.2 * r * frx
        iy = by - blift * r
        out.append(stroke_path("M%s Q%s %s" % (P(ox, by + 0.02 * r), P((ox + ix) / 2, min(by, iy) - barch * r), P(ix, iy)),
                               bcol, 0.065 * r))
    # nose
    out.append(stroke_path("M%s Q%s %s" % (P(hx - 0.05 * r, fy + 0.27 * r), P(hx, fy + 0.32 * r), P(hx + 0.05 * r, fy + 0.27 * r)),
                           p.skin_shade, 0.05 * r))
    out += _mouth(hx, fy + m["mouth_y"] * r, r, e["mouth"])
    if p.beard:
        out.insert(0, path(smooth_d([(hx - 0.85 * r * frx, fy + 0.05 * r), (hx - 0.7 * r, fy + 0.62 * r), (hx, fy + 0.98 * r),
                                      (hx + 0.7 * r, fy + 0.62 * r), (hx + 0.85 * r * frx, fy + 0.05 * r),
                                      (hx + 0.45 * r, fy + 0.42 * r), (hx, fy + 0.36 * r), (hx - 0.45 * r, fy + 0.42 * r)]),
                           fill=p.hair_color))
    if p.glasses:
        for s in (-1, 1):
            out.append(circle(hx + s * 0.36 * r * frx, eye_y, 0.2 * r, fill=C.WHITE, fill_opacity=0.15, stroke=C.INK_SOFT,
                              stroke_width=0.045 * r))
        out.append(stroke_path("M%s Q%s %s" % (P(hx - 0.16 * r, eye_y - 0.02 * r), P(hx, eye_y - 0.08 * r), P(hx + 0.16 * r, eye_y - 0.02 * r)),
                               C.INK_SOFT, 0.045 * r))
    return out


def _mouth(mx, my, r, kind):
    ink = C.INK
    w = 0.055 * r
    if kind == "smile":
        return [stroke_path("M%s Q%s %s" % (P(mx - 0.18 * r, my - 0.02 * r), P(mx, my + 0.15 * r), P(mx + 0.18 * r, my - 0.02 * r)), ink, w)]
    if kind == "soft_smile":
        return [stroke_path("M%s Q%s %s" % (P(mx - 0.12 * r, my), P(mx, my + 0.09 * r), P(mx + 0.12 * r, my)), ink, w)]
    if kind == "grin":
        return [stroke_path("M%s Q%s %s" % (P(mx - 0.24 * r, my - 0.05 * r), P(mx, my + 0.22 * r), P(mx + 0.24 * r, my - 0.05 * r)), ink, w),
                stroke_path("M%s L%s" % (P(mx - 0.27 * r, my - 0.09 * r), P(mx - 0.22 * r, my - 0.02 * r)), ink, w * 0.7),
                stroke_path("M%s L%s" % (P(mx + 0.27 * r, my - 0.09 * r), P(mx + 0.22 * r, my - 0.02 * r)), ink, w * 0.7)]
    if kind == "big_smile":
        l, rr = (mx - 0.22 * r, my - 0.05 * r), (mx + 0.22 * r, my - 0.05 * r)
        out = [path("M%s Q%s %s Q%s %s Z" % (P(*l), P(mx, my + 0.01 * r), P(*rr), P(mx, my + 0.38 * r), P(*l)), fill=C.MOUTH)]
        out.append(path("M%s Q%s %s L%s Q%s %s Z" % (P(mx - 0.17 * r, my - 0.035 * r), P(mx, my + 0.005 * r), P(mx + 0.17 * r, my - 0.035 * r),
                                                   P(mx + 0.15 * r, my + 0.02 * r), P(mx, my + 0.06 * r), P(mx - 0.15 * r, my + 0.02 * r)),
                        fill=C.WHITE))
        out.append(ellipse(mx, my + 0.115 * r, 0.1 * r, 0.045 * r, fill=C.BLUSH))
        return out
    if kind == "frown":
        return [stroke_path("M%s Q%s %s" % (P(mx - 0.15 * r, my + 0.08 * r), P(mx, my - 0.07 * r), P(mx + 0.15 * r, my + 0.08 * r)), ink, w)]
    if kind == "frown_small":
        return [stroke_path("M%s Q%s %s" % (P(mx - 0.09 * r, my + 0.06 * r), P(mx, my - 0.03 * r), P(mx + 0.09 * r, my + 0.06 * r)), ink, w)]
    if kind == "flat":
        return [stroke_path("M%s L%s" % (P(mx - 0.12 * r, my + 0.03 * r), P(mx + 0.12 * r, my + 0.03 * r)), ink, w)]
    if kind == "side":
        return [stroke_path("M%s Q%s %s" % (P(mx - 0.1 * r, my + 0.05 * r), P(mx + 0.05 * r, my + 0.07 * r), P(mx + 0.15 * r, my - 0.02 * r)), ink, w)]
    if kind == "o":
        return [ellipse(mx, my + 0.05 * r, 0.08 * r, 0.1 * r, fill=C.MOUTH)]
    if kind == "o_big":
        return [ellipse(mx, my + 0.07 * r, 0.11 * r, 0.14 * r, fill=C.MOUTH),
                ellipse(mx, my + 0.15 * r, 0.06 * r, 0.035 * r, fill=C.BLUSH)]
    if kind == "yawn":
        return [ellipse(mx, my + 0.07 * r, 0.09 * r, 0.14 * r, fill=C.MOUTH),
                ellipse(mx, my + 0.15 * r, 0.055 * r, 0.04 * r, fill=C.BLUSH)]
    if kind == "wavy":
        pts = [(mx - 0.16 * r, my + 0.04 * r), (mx - 0.08 * r, my - 0.01 * r), (mx, my + 0.04 * r),
               (mx + 0.08 * r, my - 0.01 * r), (mx + 0.16 * r, my + 0.04 * r)]
        return [stroke_path(smooth_d(pts, closed=False), ink, w * 0.9)]
    if kind == "pout":
        return [stroke_path("M%s Q%s %s" % (P(mx - 0.1 * r, my + 0.06 * r), P(mx, my - 0.04 * r), P(mx + 0.1 * r, my + 0.06 * r)), ink, w),
                ellipse(mx, my + 0.07 * r, 0.06 * r, 0.025 * r, fill=C.BLUSH, opacity=0.8)]
    if kind == "wail":
        out = [path("M%s Q%s %s L%s Q%s %s Z" % (P(mx - 0.16 * r, my - 0.03 * r), P(mx, my - 0.1 * r), P(mx + 0.16 * r, my - 0.03 * r),
                                              P(mx + 0.24 * r, my + 0.22 * r), P(mx, my + 0.3 * r), P(mx - 0.24 * r, my + 0.22 * r)),
                    fill=C.MOUTH)]
        out.append(ellipse(mx, my + 0.2 * r, 0.12 * r, 0.05 * r, fill=C.BLUSH))
        out.append(path("M%s Q%s %s L%s Q%s %s Z" % (P(mx - 0.13 * r, my - 0.03 * r), P(mx, my - 0.085 * r), P(mx + 0.13 * r, my - 0.03 * r),
                                                   P(mx + 0.13 * r, my + 0.0 * r), P(mx, my - 0.045 * r), P(mx - 0.13 * r, my + 0.0 * r)),
                        fill=C.WHITE))
        return out
    if kind in ("shout", "shout_small"):
        k = 1.0 if kind == "shout" else 0.72
        out = [path("M%s Q%s %s Q%s %s Z" % (P(mx - 0.2 * r * k, my + 0.02 * r), P(mx, my - 0.14 * r * k), P(mx + 0.2 * r * k, my + 0.02 * r),
                                           P(mx, my + 0.38 * r * k), P(mx - 0.2 * r * k, my + 0.02 * r)), fill=C.MOUTH)]
        out.append(path("M%s Q%s %s L%s Q%s %s Z" % (P(mx - 0.15 * r * k, my - 0.02 * r), P(mx, my - 0.11 * r * k), P(mx + 0.15 * r * k, my - 0.02 * r),
                                                   P(mx + 0.14 * r * k, my + 0.01 * r), P(mx, my - 0.06 * r * k), P(mx - 0.14 * r * k, my + 0.01 * r)),
                        fill=C.WHITE))
        out.append(ellipse(mx, my + 0.12 * r * k, 0.08 * r * k, 0.035 * r, fill=C.BLUSH))
        return out
    if kind == "grit":
        return [rect(mx - 0.17 * r, my - 0.03 * r, 0.34 * r, 0.13 * r, 0.05 * r, fill=C.WHITE, stroke=ink, stroke_width=0.035 * r),
                stroke_path("M%s L%s" % (P(mx - 0.15 * r, my + 0.035 * r), P(mx + 0.15 * r, my + 0.035 * r)), ink, 0.025 * r),
                stroke_path("M%s L%s" % (P(mx - 0.06 * r, my - 0.02 * r), P(mx - 0.06 * r, my + 0.09 * r)), ink, 0.022 * r),
                stroke_path("M%s L%s" % (P(mx + 0.06 * r, my - 0.02 * r), P(mx + 0.06 * r, my + 0.09 * r)), ink, 0.022 * r)]
    raise ValueError("unknown mouth " + kind)


def _extras(p, hx, hy, r, e):
    out = []
    frx = p.m["face_rx"]
    ex = e.get("extras", [])
    shift = e.get("shift", 0.0) * r
    eye_y = hy + shift + 0.1 * r
    if "tears" in ex:
        for s in (-1, 1):
            x0 = hx + s * 0.36 * r * frx
            out.append(stroke_path("M%s Q%s %s" % (P(x0 + s * 0.04 * r, eye_y + 0.08 * r), P(x0 + s * 0.14 * r, eye_y + 0.35 * r),
                                                   P(x0 + s * 0.1 * r, eye_y + 0.62 * r)), C.TEAR, 0.075 * r, opacity=0.9))
            out.append(path(drop_d(x0 + s * 0.42 * r, eye_y - 0.05 * r, 0.06 * r, s * 60), fill=C.TEAR))
            out.append(path(drop_d(x0 + s * 0.3 * r, eye_y + 0.7 * r, 0.05 * r, 0), fill=C.TEAR))
    if "tear" in ex:
        x0 = hx + 0.36 * r * frx
        out.append(path(drop_d(x0 + 0.05 * r, eye_y + 0.3 * r, 0.055 * r, 0), fill=C.TEAR))
    if "sweat" in ex:
        out.append(path(drop_d(hx + 0.88 * r * frx, hy - 0.35 * r, 0.08 * r, 8), fill=C.TEAR))
        out.append(circle(hx + 0.86 * r * frx, hy - 0.33 * r, 0.025 * r, fill=C.WHITE, opacity=0.8))
    if "steam" in ex:
        for s in (-1, 1):
            bx, by = hx + s * 1.15 * r, hy - 0.95 * r
            for dx, dy, rr in [(0, 0, 0.12), (s * 0.13, -0.1, 0.1), (s * 0.05, -0.22, 0.08)]:
                out.append(circle(bx + dx * r, by + dy * r, rr * r, fill=C.CREAM, stroke=C.STONE_DARK, stroke_width=0.025 * r))
    if "sparkle" in ex:
        for (sx, sy, sr) in [(1.25, -0.75, 0.16), (-1.2, -0.9, 0.11), (1.05, -1.15, 0.08)]:
            out.append(polygon(star_points(hx + sx * r, hy + sy * r, sr * r, sr * r * 0.32, 4), fill=C.SUN))
    if "heart" in ex:
        out.append(path(heart_d(hx + 1.15 * r, hy - 0.85 * r, 0.16 * r), fill=C.CORAL))
        out.append(path(heart_d(hx + 1.38 * r, hy - 1.15 * r, 0.09 * r), fill=C.ROSE))
    if "sigh" in ex:
        bx, by = hx - 0.85 * r, hy + 0.6 * r
        for dx, dy, rr in [(0, 0, 0.09), (-0.13, 0.03, 0.07), (-0.24, 0.0, 0.05)]:
            out.append(circle(bx + dx * r, by + dy * r, rr * r, fill=C.CREAM, stroke=C.STONE_DARK, stroke_width=0.02 * r, opacity=0.9))
    if "puff" in ex:
        for s in (-1, 1):
            out.append(circle(hx + s * 0.55 * r * frx, hy + 0.35 * r, 0.16 * r, fill=C.BLUSH, opacity=0.4))
    return out


FEATURE_SCALE = 1.22  # eyes, brows and mouth drawn large enough to read on a phone


def _head(p, hx, hy, expr):
    m = p.m
    r = m["head_r"]
    frx, fry = m["face_rx"], m["face_ry"]
    out = []
    out += _hair(p, hx, hy, r, "back")
    for s in (-1, 1):
        ex = hx + s * r * frx * 0.96
        out.append(circle(ex, hy + 0.12 * r, 0.2 * r, fill=p.skin))
        out.append(circle(ex + s * 0.02 * r, hy + 0.12 * r, 0.1 * r, fill=p.skin_shade))
        if p.earrings:
            out.append(circle(ex, hy + 0.36 * r, 0.07 * r, fill=p.earrings))
    out.append(ellipse(hx, hy, r * frx, r * fry, fill=p.skin))
    out += _hair(p, hx, hy, r, "front")
    # features go over the fringe so that the brows always show
    out.append(g(_face(p, hx, hy, r, expr), transform="translate(%s %s) scale(%s) translate(%s %s)" % (
        fmt(hx), fmt(hy + 0.15 * r), fmt(FEATURE_SCALE), fmt(-hx), fmt(-hy - 0.15 * r))))
    out += _extras(p, hx, hy, r, expr)
    return out


def lookup_pose(name):
    name = POSE_SYNONYMS.get(name, name)
    return POSES[name]


def lookup_expression(name):
    name = EXPRESSION_SYNONYMS.get(name, name)
    return EXPRESSIONS[name]


def figure(p, pose_name, expr_name):
    """The elements of a person in a pose with an expression, on the character canvas."""
    la, ra, legs, lean, tilt = lookup_pose(pose_name)
    expr = lookup_expression(expr_name)
    m = p.m
    joints, dy, lift = _legs(p, legs)
    out = []
    # a soft floor shadow under the feet
    sw = m["hip_hw"] * (2.9 if legs in ("kneel", "crouch", "sit_floor") else 2.2)
    out.append(ellipse(CX, FLOOR - 4, sw, 16, fill=C.SHADOW, opacity=C.SHADOW_OPACITY if legs != "jump" else 0.08))
    upper_back, upper_front = [], []
    for side, spec in ((-1, la), (1, ra)):
        front, arm = _arm(p, side, spec, None, dy)
        (upper_front if front else upper_back).extend(arm)
    hx, hy = CX, m["head_cy"] + dy
    neck = rect(CX - m["neck_w"] / 2, hy + m["head_r"] * 0.6, m["neck_w"], m["shoulder_y"] + dy - hy - m["head_r"] * 0.6 + 10,
                fill=p.skin_shade)
    head = g(_head(p, hx, hy, expr), transform=rotate(tilt, CX, hy + m["head_r"] * 0.8) if tilt else None)
    body = upper_back + _draw_legs(p, joints, lift) + [neck] + _torso(p, dy) + upper_front + [head]
    if lean:
        body = [g(body, transform=rotate(lean, CX, m["hip_y"] + dy))]
    out += body
    if p.scale != 1.0:
        out = [g(out, transform="translate(%s %s) scale(%s)" % (fmt(CX * (1 - p.scale)), fmt(FLOOR * (1 - p.scale)), fmt(p.scale)))]
    return out


def character_svg(who, pose, expr):
    d = Doc(W, H)
    d.add(figure(CAST[who], pose, expr))
    return d.render()


def parse_name(name):
    """'parent_kneeling_open_calm' -> ('parent', 'kneeling_open', 'calm'); None when unknown."""
    for who in sorted(CAST, key=len, reverse=True):
        if name.startswith(who + "_"):
            rest = name[len(who) + 1:]
            break
    else:
        return None
    poses = sorted(list(POSES) + list(POSE_SYNONYMS), key=len, reverse=True)
    for pose in poses:
        if rest.startswith(pose + "_"):
            expr = rest[len(pose) + 1:]
            if expr in EXPRESSIONS or expr in EXPRESSION_SYNONYMS:
                return who, pose, expr
    # expression first, pose second ('girl_crying_sitting') or an expression alone ('boy_happy')
    exprs = sorted(list(EXPRESSIONS) + list(EXPRESSION_SYNONYMS), key=len, reverse=True)
    for expr in exprs:
        if rest == expr:
            return who, "standing", expr
        if rest.startswith(expr + "_") and rest[len(expr) + 1:] in poses:
            return who, rest[len(expr) + 1:], expr
    return None
