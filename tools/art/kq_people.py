"""The characters: one parametric figure (kind, skin, hair, outfit) in a pose with an expression.

Every character is drawn turned three-quarters to the viewer's right, on a transparent canvas
800 x 1080 (the scale of a 1080-high view) with the feet on the bottom edge, centred on x = 400;
the game mirrors a character that stands on the right. People of different ages share that scale,
so pictures placed at the same size keep their true heights. Poses lower the body (sitting,
kneeling, lying in bed) but keep the floor; in the car a booster seat lifts it onto the back seat.
Internally the figure is built in a design space whose floor is y = 980 and shifted down onto the
canvas at the end.

Arms are two-bone chains solved towards a target point (shoulder -> elbow -> hand), so a pose says
where a hand goes ("at the forehead", "on the knee") rather than joint angles.
"""

import math

import kq_palette as C
from kq_svg import (Doc, circle, ellipse, g, mix, path, polygon, rect, rotate, round_rect_d,
                    rounded_poly_d, smooth_d, stroke_path, drop_d, heart_d, star_points, P, fmt)

W, H = 800, 1080
FLOOR = 980            # design-space floor
SHIFT = H - 6 - FLOOR  # design space -> canvas (shoe soles end 6 px above the bottom edge)
CX = 400
TURN = 0.17            # how far the face features sit right of the head's centre, per head radius

KINDS = {
    "adult": dict(head_r=96, head_cy=206, face_rx=0.9, face_ry=1.0, neck_w=46,
                  shoulder_y=318, shoulder_hw=96, waist_y=520, waist_hw=80, hip_y=575, hip_hw=84,
                  leg_top=600, ankle=950, leg_w=54, arm_w=38, upper=158, lower=148, hand_r=25,
                  mouth_y=0.46),
    "child": dict(head_r=92, head_cy=466, face_rx=0.98, face_ry=0.95, neck_w=30,
                  shoulder_y=566, shoulder_hw=66, waist_y=676, waist_hw=57, hip_y=712, hip_hw=60,
                  leg_top=730, ankle=952, leg_w=42, arm_w=30, upper=100, lower=92, hand_r=20,
                  mouth_y=0.44),
    "toddler": dict(head_r=86, head_cy=640, face_rx=1.02, face_ry=0.95, neck_w=26,
                    shoulder_y=728, shoulder_hw=56, waist_y=808, waist_hw=62, hip_y=840, hip_hw=58,
                    leg_top=854, ankle=954, leg_w=42, arm_w=30, upper=66, lower=60, hand_r=19,
                    mouth_y=0.42),
    # a baby under a year: most of it is head; only ever drawn lying or held
    "baby": dict(head_r=72, head_cy=640, face_rx=1.04, face_ry=0.96, neck_w=20,
                 shoulder_y=700, shoulder_hw=46, waist_y=770, waist_hw=50, hip_y=790, hip_hw=46,
                 leg_top=800, ankle=880, leg_w=34, arm_w=26, upper=46, lower=42, hand_r=16,
                 mouth_y=0.42),
}


class Person:
    def __init__(self, kind, skin, hair, hair_color, top, top_color, bottom, bottom_color, shoe_color,
                 sleeve="long", accent=C.CREAM, sock_color=None, stripe=None, scale=1.0, extra=None):
        self.kind = kind
        self.m = KINDS[kind]
        self.skin, self.skin_shade = C.SKIN[skin]
        self.hair, self.hair_color = hair, hair_color
        self.top, self.top_color = top, top_color
        self.bottom, self.bottom_color = bottom, bottom_color
        self.shoe_color = shoe_color
        self.sleeve = sleeve
        self.accent = accent
        self.sock_color = sock_color
        self.stripe = stripe
        self.scale = scale
        self.extra = extra or {}


CAST = {
    # Any parent: short practical hair, a soft teal jumper, jeans.
    "parent": Person("adult", "medium", "short", C.HAIR["dark"], "jumper", C.TEAL, "trousers", C.DENIM,
                     C.WOOD_DARK, accent=mix(C.TEAL, C.INK, 0.18)),
    # Leo, 8: mustard T-shirt with a coral band, teal shorts, trainers, messy hair.
    "boy": Person("child", "tan", "messy", C.HAIR["brown"], "tshirt", C.SUN, "shorts", C.TEAL,
                  C.CORAL, sleeve="short", accent=C.CORAL, sock_color=C.WHITE),
    # Lena, 5: coral dungarees over a cream and blue striped top, two short bunches.
    "girl": Person("child", "brown", "bunches", C.HAIR["black"], "dungarees", C.CREAM, "dungarees", C.CORAL,
                   C.TEAL, accent=C.SUN, sock_color=C.WHITE, stripe=C.DUSK, scale=0.86),
    # Max, 2 and a half: a sage hooded jumper with little ears, jeans.
    "toddler": Person("toddler", "fair", "hood", C.HAIR["brown"], "hoodie", C.SAGE, "trousers", C.DENIM,
                      C.SUN, accent=mix(C.SAGE, C.INK, 0.2), scale=0.92),
    # Mia, 14: almost grown, a dusk-blue hoodie, dark jeans, white trainers, an auburn ponytail.
    "teen": Person("adult", "light", "ponytail", C.HAIR["auburn"], "hoodie", C.DUSK, "trousers", C.DENIM_DARK,
                   C.WHITE, accent=mix(C.DUSK, C.INK, 0.2), scale=0.9),
    # The friend from the playground, about 5: a blue cap and a red jacket.
    "friend": Person("child", "deep", "cap", C.HAIR["black"], "jacket", C.RED, "trousers", C.STONE_DARK,
                     C.INK_SOFT, accent=C.CREAM, sock_color=None, scale=0.86, extra={"cap": C.DUSK}),
    # Teo, nine months: a sunny sleepsuit, a wisp of fair hair.
    "baby": Person("baby", "light", "wisp", C.HAIR["blond"], "sleepsuit", C.HONEY, "sleepsuit", C.HONEY,
                   C.HONEY, accent=C.CREAM),
    # Nina, 11: a leaf-green hoodie, grey joggers, trainers, short dark hair; taller than Leo.
    "tween": Person("child", "medium", "short", C.HAIR["black"], "hoodie", C.LEAF, "trousers", C.STONE_DARK,
                    C.DUSK, accent=mix(C.LEAF, C.INK, 0.2), scale=1.1),
}


# ------------------------------------------------------------------------------ poses

class Arm:
    """Where a hand goes: target (anchor, dx, dy) with dx, dy in head radii for the 'head' anchor
    and in arm reaches otherwise; bend 'out', 'in', 'down' or 'up' picks the elbow's side."""

    def __init__(self, anchor, dx, dy, bend="out", hand="round", front=False):
        self.anchor, self.dx, self.dy = anchor, dx, dy
        self.bend, self.hand, self.front = bend, hand, front


def hang(side, out=0.1):
    return Arm("shoulder", side * out, 0.95, "out")


class Pose:
    def __init__(self, legs="stand", near=None, far=None, lean=0.0, tilt=0.0, dy=0.0, turn=1,
                 item=None, look=None, head_dy=0.0, mirror=False):
        self.legs = legs
        self.near = near or hang(-1)
        self.far = far or hang(1)
        self.lean, self.tilt, self.dy = lean, tilt, dy
        self.turn = turn          # 1: face turned to the viewer's right; -1: to the left
        self.item = item          # something held: 'phone', 'paper', 'teddy'
        self.look = look          # pupils' direction, overriding the expression's
        self.head_dy = head_dy    # head sunk between the shoulders (slumped) or lifted
        self.mirror = mirror      # the whole figure faces left (turned away from the middle)


# ------------------------------------------------------------------------------ expressions

# eyes, brows (dy, inner lift, arch), mouth, blush, extras, look (dx, dy), shift (features down)
EXPRESSIONS = {
    "neutral": dict(eyes="open", brows=(0.0, 0.0, 0.02), mouth="flat_soft", blush=0.2),
    "happy": dict(eyes="open", brows=(-0.06, 0.0, 0.05), mouth="big_smile", blush=0.45),
    "smiling": dict(eyes="happy", brows=(-0.05, 0.0, 0.05), mouth="big_smile", blush=0.5),
    "laughing": dict(eyes="happy", brows=(-0.08, 0.02, 0.05), mouth="laugh", blush=0.6, extras=["sparkle"]),
    "grinning": dict(eyes="open", brows=(-0.07, 0.0, 0.05), mouth="big_smile", blush=0.5, extras=["sparkle"]),
    "delighted": dict(eyes="happy", brows=(-0.08, 0.02, 0.05), mouth="big_smile", blush=0.6, extras=["sparkle"]),
    "beaming": dict(eyes="happy", brows=(-0.08, 0.0, 0.05), mouth="laugh", blush=0.6, extras=["sparkle"]),
    "content": dict(eyes="soft", brows=(-0.03, 0.0, 0.03), mouth="smile", blush=0.4),
    "warm": dict(eyes="soft", brows=(-0.04, 0.04, 0.03), mouth="smile", blush=0.4),
    "listening": dict(eyes="open", brows=(-0.05, 0.04, 0.03), mouth="soft_smile", blush=0.3),
    "thinking": dict(eyes="open", brows=(-0.02, -0.01, 0.03), mouth="side", blush=0.2, look=(0.3, -0.7), brow_raise=-0.08),
    "looking_up": dict(eyes="open", brows=(-0.05, 0.02, 0.03), mouth="soft_smile", blush=0.3, look=(0.5, -0.8)),
    "absorbed": dict(eyes="down", brows=(0.0, 0.0, 0.02), mouth="flat_soft", blush=0.15, look=(0.3, 1.0)),
    "tired": dict(eyes="half", brows=(0.03, 0.06, 0.0), mouth="wavy", blush=0.1, extras=["bags", "sigh"]),
    "stressed": dict(eyes="open", brows=(-0.07, 0.1, 0.0), mouth="grimace", blush=0.45, look=(-0.5, 0.0), extras=["sweat"]),
    "hurried": dict(eyes="angry_soft", brows=(0.02, -0.06, 0.0), mouth="wavy", blush=0.2, look=(0.2, 0.8), extras=["sweat"]),
    "annoyed": dict(eyes="angry_soft", brows=(0.02, -0.07, 0.0), mouth="flat", blush=0.2, look=(0.4, 0.0)),
    "shouting": dict(eyes="angry", brows=(0.04, -0.1, 0.0), mouth="shout", blush=0.0, extras=["flush"]),
    "furious": dict(eyes="angry", brows=(0.05, -0.12, 0.0), mouth="shout", blush=0.0, extras=["flush", "steam"]),
    "scowling": dict(eyes="angry", brows=(0.04, -0.1, 0.0), mouth="grit", blush=0.0, extras=["flush"]),
    "pouting": dict(eyes="angry_soft", brows=(0.04, -0.08, 0.0), mouth="pout", blush=0.5, look=(0.3, 0.2), extras=["puff"]),
    "sulking": dict(eyes="half", brows=(0.04, -0.06, 0.0), mouth="pout", blush=0.5, look=(0.6, 0.1), extras=["puff"]),
    "frowning": dict(eyes="angry_soft", brows=(0.03, -0.08, 0.0), mouth="frown", blush=0.2),
    "sad": dict(eyes="sad", brows=(0.0, 0.1, 0.0), mouth="frown", blush=0.25, look=(0.0, 0.6), extras=["tear"]),
    "lip_out": dict(eyes="sad", brows=(0.0, 0.09, 0.0), mouth="pout", blush=0.3, look=(0.2, 1.0)),
    "wet_eyes": dict(eyes="sad_wet", brows=(0.0, 0.11, 0.0), mouth="frown", blush=0.3, look=(0.0, 1.0), extras=["tear"]),
    "sorry": dict(eyes="sad", brows=(-0.01, 0.1, 0.0), mouth="frown_small", blush=0.45, look=(0.1, 0.8)),
    "upset": dict(eyes="sad_wet", brows=(0.0, 0.1, 0.0), mouth="wavy", blush=0.4, look=(0.2, 0.5)),
    "crying": dict(eyes="tight", brows=(0.0, 0.1, 0.0), mouth="wail", blush=0.55, extras=["tears"]),
    "crying_flying": dict(eyes="tight", brows=(0.0, 0.1, 0.0), mouth="wail", blush=0.55, extras=["tears", "flying_tears"]),
    "screaming": dict(eyes="tight", brows=(0.02, -0.02, 0.0), mouth="scream", blush=0.7, extras=["tears", "flying_tears"]),
    "sobbing": dict(eyes="closed_sad", brows=(0.0, 0.1, 0.0), mouth="wavy", blush=0.5, extras=["tears"]),
    "quiet_tears": dict(eyes="closed_sad", brows=(0.0, 0.1, 0.0), mouth="frown_small", blush=0.45, extras=["tears_soft"]),
    "lip_wobble": dict(eyes="sad_wet", brows=(-0.02, 0.12, 0.0), mouth="wobble", blush=0.45, look=(0.0, 0.3), extras=["tear_both"]),
    "sniffling": dict(eyes="sad", brows=(-0.02, 0.06, 0.0), mouth="soft_flat", blush=0.5, extras=["wet_cheeks"]),
    "eager": dict(eyes="wide_happy", brows=(-0.1, 0.02, 0.05), mouth="o_open", blush=0.5, look=(0.4, -0.8)),
    "asleep": dict(eyes="closed", brows=(0.0, 0.02, 0.02), mouth="soft_smile", blush=0.45),
    "awake": dict(eyes="open", brows=(-0.05, 0.04, 0.03), mouth="soft_flat", blush=0.3, look=(0.4, -0.6)),
    "grumpy": dict(eyes="angry_soft", brows=(0.04, -0.09, 0.0), mouth="frown", blush=0.35, extras=["puff"]),
    "calm": dict(eyes="open", brows=(-0.05, 0.03, 0.03), mouth="soft_smile", blush=0.45, look=(0.3, -0.3)),
    "scared": dict(eyes="open", brows=(-0.1, 0.14, 0.0), mouth="wobble", blush=0.3, look=(0.7, -0.1)),
}


# ------------------------------------------------------------------------------ the catalogue

def A(*a, **k):
    return Arm(*a, **k)


# Each picture of the catalogue: who, pose, expression.
CHARACTERS = {
    # ---- the parent
    "parent_standing_neutral": ("parent", Pose(), "neutral"),
    "parent_standing_tired": ("parent", Pose(near=hang(-1, 0.05), far=A("head", 0.62, -0.42, "down", "open", True),
                                             lean=2, tilt=7, head_dy=10), "tired"),
    "parent_standing_stressed": ("parent", Pose(far=A("head", 0.62, 0.62, "out", "round", False), tilt=-4), "stressed"),
    "parent_standing_angry": ("parent", Pose(near=hang(-1, 0.12), far=A("shoulder", 0.42, -0.05, "down", "point_up", True),
                                             lean=8, tilt=4), "shouting"),
    "parent_standing_smiling": ("parent", Pose(near=A("shoulder", -0.3, 0.88, "out", "open"), far=A("shoulder", 0.32, 0.86, "out", "open"), tilt=-3),
                                "smiling"),
    "parent_standing_phone": ("parent", Pose(near=A("chest", 0.08, 0.3, "down", "round", True), far=A("chest", 0.36, 0.26, "down", "round", True),
                                             item="phone_both", tilt=12, head_dy=6), "absorbed"),
    "parent_kneeling_warm": ("parent", Pose("kneel", near=A("hip", 0.1, 0.05, "out", "round", False), far=A("shoulder", 0.75, 0.42, "down", "open", True),
                                            lean=9, tilt=6), "warm"),
    "parent_kneeling_stressed": ("parent", Pose("kneel", near=A("hip", 0.45, 0.42, "out", "round", True), far=A("hip", 0.7, 0.4, "down", "round", True),
                                                lean=14, tilt=12), "hurried"),
    "parent_kneeling_sad": ("parent", Pose("kneel", near=A("chest", 0.0, 0.05, "down", "open", True), far=hang(1, 0.05),
                                           lean=4, tilt=12, head_dy=6), "sorry"),
    "parent_sitting_neutral": ("parent", Pose("sit_chair", near=A("knee", -0.05, -0.08, "down", "round", True), far=A("knee", 0.05, -0.1, "down", "round", True)),
                               "neutral"),
    "parent_sitting_warm": ("parent", Pose("sit_chair", near=A("knee", 0.0, -0.08, "down", "round", True), far=A("knee", 0.12, -0.12, "down", "round", True),
                                           lean=10, tilt=8), "listening"),
    "parent_sitting_stressed": ("parent", Pose("sit_chair", near=A("head", -0.5, 0.52, "down", "phone_ear", True), far=A("shoulder", 0.55, -0.4, "down", "open", True),
                                               tilt=-3), "annoyed"),
    # ---- Leo
    "boy_standing_happy": ("boy", Pose("tiptoe", near=A("shoulder", -0.5, 0.68, "out", "open"), far=A("shoulder", 0.5, 0.7, "out", "open"), dy=-14, tilt=-4),
                           "grinning"),
    "boy_standing_neutral": ("boy", Pose(near=A("chest", 0.55, 0.2, "down", "hidden", True), far=A("chest", -0.25, 0.22, "down", "round", True), tilt=-5),
                             "thinking"),
    "boy_standing_angry": ("boy", Pose("wide", near=A("shoulder", -0.3, 0.82, "out", "fist"), far=A("shoulder", 0.3, 0.82, "out", "fist"), lean=4),
                           "furious"),
    "boy_standing_sad": ("boy", Pose(near=hang(-1, 0.02), far=hang(1, 0.02), tilt=14, head_dy=10), "wet_eyes"),
    "boy_sitting_happy": ("boy", Pose("sit_cross", near=A("knee", 0.2, -0.2, "down", "round", True), far=A("knee", 0.0, -0.15, "down", "round", True)),
                          "happy"),
    "boy_sitting_angry": ("boy", Pose("sit_chair", near=A("shoulder", -0.55, -0.55, "out", "fist"), far=A("shoulder", 0.6, -0.52, "out", "fist")),
                          "scowling"),
    "boy_sitting_sad": ("boy", Pose("sit_chair", near=A("head", 0.05, 0.95, "down", "round", True), far=A("head", 0.45, 0.95, "down", "round", True),
                                    lean=12, tilt=4, head_dy=12, look=(-0.9, 0.2)), "sad"),
    "boy_sitting_crying": ("boy", Pose("sit_knees_up", near=A("knee", 0.1, 0.18, "down", "round", True), far=A("knee", 0.25, 0.12, "down", "round", True),
                                       lean=6), "crying"),
    "boy_running_happy": ("boy", Pose("run", near=A("shoulder", -0.75, 0.35, "down", "open"), far=A("shoulder", 0.75, 0.15, "down", "open"), lean=8, dy=-16),
                          "laughing"),
    # ---- Lena
    "girl_standing_happy": ("girl", Pose(near=A("waist", 0.12, 0.02, "down", "round", True), far=A("waist", 0.2, 0.0, "down", "round", True), tilt=-4),
                            "smiling"),
    "girl_standing_proud": ("girl", Pose(near=A("chest", -0.1, 0.3, "down", "round", True), far=A("chest", 0.95, 0.28, "down", "round", True),
                                         item="paper", tilt=-6), "beaming"),
    "girl_standing_neutral": ("girl", Pose(tilt=-9), "looking_up"),
    "girl_standing_angry": ("girl", Pose("stomp", near=A("chest", 0.55, 0.22, "down", "hidden", True), far=A("chest", -0.2, 0.24, "down", "round", True),
                                         tilt=-4), "pouting"),
    "girl_standing_sad": ("girl", Pose(near=hang(-1, 0.03), far=hang(1, 0.03), tilt=12, head_dy=6), "lip_out"),
    "girl_standing_crying": ("girl", Pose(near=A("head", -0.12, 0.22, "down", "fist", True), far=A("head", 0.68, 0.2, "down", "fist", True), tilt=-3),
                             "crying"),
    "girl_sitting_happy": ("girl", Pose("sit_legs_out", near=A("knee", -0.05, -0.3, "down", "round", True), far=A("knee", 0.15, -0.32, "down", "round", True),
                                        item="blocks", tilt=8), "content"),
    "girl_sitting_sad": ("girl", Pose("sit_knees_up", near=A("knee", 0.12, 0.12, "down", "round", True), far=A("knee", 0.28, 0.08, "down", "round", True),
                                      tilt=8, lean=8), "upset"),
    "girl_sitting_grumpy": ("girl", Pose("sit_cross", near=A("chest", 0.55, 0.22, "down", "hidden", True), far=A("chest", -0.2, 0.24, "down", "round", True),
                                         tilt=-6, mirror=True), "sulking"),
    "girl_sitting_crying": ("girl", Pose("sit_legs_out", near=A("shoulder", -0.45, 0.62, "out", "fist"), far=A("shoulder", 0.5, 0.5, "out", "fist"), tilt=-8),
                            "crying_flying"),
    "girl_running_happy": ("girl", Pose("run", near=A("shoulder", -0.7, 0.4, "down", "open"), far=A("shoulder", 0.7, 0.05, "down", "open"), lean=8, dy=-16),
                           "laughing"),
    "girl_swinging_happy": ("girl", Pose("swing", lean=-8, tilt=-8), "laughing"),
    "girl_swinging_grumpy": ("girl", Pose("swing", lean=-14, tilt=6), "grumpy"),
    # ---- Max
    "toddler_standing_happy": ("toddler", Pose(near=A("chest", 0.05, 0.3, "down", "round", True), far=A("chest", 0.45, 0.28, "down", "round", True),
                                               item="teddy"), "delighted"),
    "toddler_standing_neutral": ("toddler", Pose(tilt=4), "sniffling"),
    "toddler_reaching_eager": ("toddler", Pose("tiptoe", near=A("chest", 0.95, -0.12, "down", "open", True), far=A("shoulder", 0.8, -0.78, "down", "open"),
                                               dy=-14, lean=10, tilt=-12), "eager"),
    "toddler_floor_crying": ("toddler", Pose("sit_legs_out", near=A("shoulder", -0.55, -0.25, "out", "fist"), far=A("shoulder", 0.6, -0.3, "out", "fist"),
                                             lean=-8, tilt=-10), "screaming"),
    "toddler_floor_sad": ("toddler", Pose("sit_legs_out", near=A("knee", -0.1, -0.22, "down", "round", True), far=A("knee", 0.1, -0.2, "down", "round", True),
                                          tilt=6), "sobbing"),
    # ---- the friend
    "friend_standing_neutral": ("friend", Pose(near=A("hip", 0.2, 0.12, "down", "hidden"), far=A("hip", -0.2, 0.12, "down", "hidden")), "listening"),
    "friend_standing_crying": ("friend", Pose(tilt=6), "lip_wobble"),
    "friend_standing_happy": ("friend", Pose(far=A("shoulder", 0.62, -0.42, "down", "open")), "smiling"),
    # ---- in the car: a high-back booster on the back seat, the car's belt across chest and lap
    "boy_booster_sad": ("boy", Pose("booster", near=A("knee", 0.05, -0.1, "down", "round", True), far=A("knee", 0.15, -0.12, "down", "round", True),
                                    tilt=10, head_dy=8, look=(-0.9, 0.1), item="belt"), "sad"),
    "boy_booster_happy": ("boy", Pose("booster", near=A("knee", 0.0, -0.1, "down", "round", True), far=A("shoulder", 0.55, -0.2, "down", "open"),
                                      tilt=-4, item="belt"), "happy"),
    # ---- Mia (teen)
    "teen_sitting_phone": ("teen", Pose("sit_chair", near=A("chest", 0.08, 0.3, "down", "round", True), far=A("chest", 0.36, 0.26, "down", "round", True),
                                        item="phone_both", tilt=12, head_dy=6), "absorbed"),
    "teen_sitting_annoyed": ("teen", Pose("sit_chair", near=A("chest", 0.55, 0.22, "down", "hidden", True), far=A("chest", -0.2, 0.24, "down", "round", True),
                                          tilt=-6), "annoyed"),
    "teen_sitting_happy": ("teen", Pose("sit_chair", near=A("knee", 0.0, -0.1, "down", "round", True), far=A("shoulder", 0.6, 0.1, "down", "open"),
                                        tilt=-4), "smiling"),
    "teen_standing_angry": ("teen", Pose("wide", near=A("shoulder", -0.3, 0.82, "out", "fist"), far=A("shoulder", 0.3, 0.82, "out", "fist"), lean=4),
                            "shouting"),
    # ---- Teo (baby), in the cot; held, he is part of the parent's picture
    # head end on the right, so that on the right slot his face lies towards the middle of the view
    "baby_cot_crying": ("baby", Pose("cot", mirror=True), "crying"),
    "baby_cot_asleep": ("baby", Pose("cot", mirror=True), "asleep"),
    "parent_holding_crying": ("parent", Pose(near=A("chest", 0.2, 0.62, "down", "round", True), far=A("chest", 0.36, 0.42, "down", "round", True),
                                             item="baby_crying", tilt=4, head_dy=6), "tired"),
    "parent_holding_calm": ("parent", Pose(near=A("chest", 0.2, 0.62, "down", "round", True), far=A("chest", 0.36, 0.42, "down", "round", True),
                                           item="baby_calm", tilt=6), "warm"),
    # ---- Nina (tween)
    "tween_standing_neutral": ("tween", Pose(tilt=-4), "listening"),
    "tween_standing_proud": ("tween", Pose(near=A("chest", -0.1, 0.3, "down", "round", True), far=A("chest", 0.95, 0.28, "down", "round", True),
                                           item="report", tilt=-5), "beaming"),
    "tween_standing_sad": ("tween", Pose(near=A("chest", -0.1, 0.3, "down", "round", True), far=A("chest", 0.95, 0.28, "down", "round", True),
                                         item="report", tilt=12, head_dy=8), "lip_out"),
    "tween_standing_angry": ("tween", Pose("wide", near=A("shoulder", -0.3, 0.82, "out", "fist"), far=A("shoulder", 0.3, 0.82, "out", "fist"), lean=4),
                             "shouting"),
    "tween_sitting_game": ("tween", Pose("sit_chair", near=A("chest", 0.08, 0.3, "down", "round", True), far=A("chest", 0.36, 0.26, "down", "round", True),
                                         item="phone_both", tilt=12, head_dy=6), "absorbed"),
    "tween_sitting_annoyed": ("tween", Pose("sit_chair", near=A("chest", 0.55, 0.22, "down", "hidden", True), far=A("chest", -0.2, 0.24, "down", "round", True),
                                            tilt=-6), "annoyed"),
    "tween_sitting_happy": ("tween", Pose("sit_chair", near=A("knee", 0.0, -0.1, "down", "round", True), far=A("shoulder", 0.6, 0.1, "down", "open"),
                                          tilt=-4), "smiling"),
    # ---- more of Mia, Max and Leo
    "teen_sitting_upset": ("teen", Pose("sit_chair", near=A("knee", 0.05, -0.08, "down", "round", True), far=A("knee", 0.15, -0.1, "down", "round", True),
                                        tilt=10, head_dy=8, look=(-0.6, 0.5)), "upset"),
    "teen_standing_sad": ("teen", Pose(near=A("chest", 0.55, 0.22, "down", "hidden", True), far=A("chest", -0.2, 0.24, "down", "round", True),
                                       tilt=8, head_dy=6), "wet_eyes"),
    "toddler_standing_crying": ("toddler", Pose("tiptoe", near=A("chest", 0.95, -0.12, "down", "open", True), far=A("shoulder", 0.8, -0.78, "down", "open"),
                                                dy=-10, lean=6, tilt=-8), "crying"),
    "boy_sitting_reading": ("boy", Pose("sit_chair", near=A("chest", -0.05, 0.62, "down", "round", True), far=A("chest", 0.75, 0.55, "down", "round", True),
                                        item="book", tilt=10, head_dy=4, look=(0.3, 0.9)), "listening"),
    "boy_sitting_stuck": ("boy", Pose("sit_chair", near=A("chest", -0.05, 0.62, "down", "round", True), far=A("chest", 0.75, 0.55, "down", "round", True),
                                      item="book", tilt=8, head_dy=4), "frowning"),
    "girl_standing_unsure": ("girl", Pose(near=A("chest", 0.3, 0.1, "down", "round", True), far=hang(1, 0.05), tilt=-6), "thinking"),
    # ---- in bed
    "boy_bed_awake": ("boy", Pose("bed"), "awake"),
    "boy_bed_sad": ("boy", Pose("bed"), "quiet_tears"),
    "boy_bed_asleep": ("boy", Pose("bed"), "asleep"),
    # headboard on the right: on the right slot her head lies towards the middle of the view,
    # clear of the next control in the corner
    "girl_bed_awake": ("girl", Pose("bed", mirror=True), "awake"),
    "girl_bed_scared": ("girl", Pose("bed", mirror=True), "scared"),
    "girl_bed_asleep": ("girl", Pose("bed", mirror=True), "asleep"),
}


# ------------------------------------------------------------------------------ geometry helpers

def _ik(j, t, u, l, bend, side, cx):
    """Elbow and hand of a two-bone arm from joint j reaching for target t."""
    dx, dy = t[0] - j[0], t[1] - j[1]
    d = math.hypot(dx, dy) or 1e-6
    reach = u + l
    if d > reach * 0.999:
        t = (j[0] + dx / d * reach * 0.999, j[1] + dy / d * reach * 0.999)
        d = reach * 0.999
    if d < 0.45 * reach:
        # the arm points at the viewer: shorten both bones
        f = max(d / (0.45 * reach), 0.3)
        u, l = u * f, l * f
        reach = u + l
    a = (u * u - l * l + d * d) / (2 * d)
    h = math.sqrt(max(u * u - a * a, 0.0))
    ux, uy = dx / d, dy / d
    px, py = j[0] + ux * a, j[1] + uy * a
    e1 = (px - uy * h, py + ux * h)
    e2 = (px + uy * h, py - ux * h)
    if bend == "out":
        e = e1 if abs(e1[0] - cx) * 1.0 > abs(e2[0] - cx) else e2
        if side * (e[0] - cx) < 0 and side * (e1[0] - cx) != side * (e2[0] - cx):
            e = e1 if side * (e1[0] - cx) > side * (e2[0] - cx) else e2
    elif bend == "in":
        e = e1 if side * (e1[0] - cx) < side * (e2[0] - cx) else e2
    elif bend == "down":
        e = e1 if e1[1] > e2[1] else e2
    else:
        e = e1 if e1[1] < e2[1] else e2
    return e, t


class Body:
    """Joint positions of one person in one pose (design space, before lean)."""

    def __init__(self, p, pose):
        self.p, self.pose, self.m = p, pose, p.m
        self.legs = self._legs()
        m = self.m
        self.dy = self.leg_dy + pose.dy
        self.sy = m["shoulder_y"] + self.dy + (6 if pose.head_dy > 0 else 0)
        self.hx = CX + (m["head_r"] * 0.06 * pose.turn)
        self.hy = m["head_cy"] + self.dy + pose.head_dy
        self.reach = m["upper"] + m["lower"]

    def joint(self, side):
        m = self.m
        t = self.pose.turn
        inset = m["arm_w"] * (0.45 if side == -t else 0.85)
        return (CX + side * (m["shoulder_hw"] - inset), self.sy + m["arm_w"] * 0.55)

    def anchor(self, arm, side):
        m = self.m
        name = arm.anchor
        if name == "head":
            r = m["head_r"]
            return (self.hx + arm.dx * r, self.hy + arm.dy * r)
        R = self.reach
        if name == "shoulder":
            base = self.joint(side)
        elif name == "chest":
            base = (CX, self.sy + (m["waist_y"] - m["shoulder_y"]) * 0.3)
        elif name == "waist":
            base = (CX, m["waist_y"] + self.dy)
        elif name == "hip":
            base = (CX + side * m["hip_hw"], m["hip_y"] + self.dy)
        elif name == "knee":
            knee = self.legs[1 if side > 0 else -1][1]
            base = (knee[0], knee[1] - m["leg_w"] * 0.3)
        else:
            raise ValueError(name)
        return (base[0] + arm.dx * R, base[1] + arm.dy * R)

    # legs: {side: [hip, knee, ankle]} plus per-side foot angle
    def _legs(self):
        m = self.m
        lt, hw, ank, lw = m["leg_top"], m["hip_hw"], m["ankle"], m["leg_w"]
        leg = ank - lt
        th, sh = leg * 0.5, leg * 0.5
        kind = self.pose.legs
        self.foot = {-1: 0, 1: 0}
        dy = 0
        L = {}
        if kind in ("stand", "tiptoe", "wide", "stomp"):
            spread = 0.7 if kind == "wide" else 0.42
            for s in (-1, 1):
                L[s] = [(CX + s * hw * 0.42, lt), (CX + s * hw * (0.42 + spread) / 2, lt + th), (CX + s * hw * spread, ank - (5 if s > 0 else 0))]
            if kind == "tiptoe":
                self.foot = {-1: 24, 1: 24}
            if kind == "stomp":
                L[1] = [(CX + hw * 0.42, lt), (CX + hw * 1.0, lt + th * 0.72), (CX + hw * 0.95, ank - th * 0.45)]
                self.foot[1] = -8
        elif kind == "run":
            L[1] = [(CX + hw * 0.4, lt), (CX + hw * 0.4 + th * 0.75, lt + th * 0.62), (CX + hw * 0.5 + th * 0.95, lt + th * 0.62 + sh * 0.9)]
            L[-1] = [(CX - hw * 0.4, lt), (CX - hw * 0.4 - th * 0.2, lt + th * 0.95), (CX - hw * 0.4 - th * 0.2 - sh * 0.75, lt + th * 0.95 + sh * 0.5)]
            self.foot = {-1: 40, 1: -6}
        elif kind in ("sit_chair", "booster"):
            top = FLOOR - 30 - sh - lw * 0.35
            dy = top - lt
            for s, off in ((1, hw * 0.3), (-1, -hw * 0.3)):
                knee = (CX + off + th * 0.78, top + lw * 0.15 - (4 if s > 0 else 0))
                L[s] = [(CX + off, top), knee, (knee[0] - lw * 0.1, ank - (6 if s > 0 else 0))]
        elif kind == "sit_cross":
            top = FLOOR - lw * 1.25
            dy = top - lt
            L[1] = [(CX + hw * 0.35, top), (CX + hw * 0.35 + th * 0.95, FLOOR - lw * 0.75), (CX - hw * 0.1, FLOOR - lw * 0.45)]
            L[-1] = [(CX - hw * 0.35, top), (CX - hw * 0.35 - th * 0.55, FLOOR - lw * 0.55), (CX + hw * 0.55, FLOOR - lw * 0.4)]
            self.foot = {-1: 0, 1: 0}
        elif kind == "sit_legs_out":
            top = FLOOR - lw * 1.15
            dy = top - lt
            for s, off, up in ((1, hw * 0.25, lw * 0.35), (-1, -hw * 0.25, 0)):
                L[s] = [(CX + off, top), (CX + off + th * 0.95, FLOOR - lw * 0.55 - up), (CX + off + (th + sh) * 0.9, FLOOR - lw * 0.55 - up)]
            self.foot = {-1: -80, 1: -80}
        elif kind == "sit_knees_up":
            top = FLOOR - lw * 1.0
            dy = top - lt
            for s, off in ((1, hw * 0.22), (-1, -hw * 0.22)):
                knee = (CX + off + th * 0.5, top - th * 0.72)
                L[s] = [(CX + off, top), knee, (knee[0] + sh * 0.2, FLOOR - 30)]
        elif kind == "kneel":
            knee_y = FLOOR - lw * 0.5
            top = knee_y - th * 0.95
            dy = top - lt
            L[-1] = [(CX - hw * 0.3, top), (CX - hw * 0.15, knee_y), (CX - hw * 0.15 - sh * 0.92, knee_y + lw * 0.05)]
            self.foot[-1] = 75
            kx = CX + hw * 0.35 + th * 0.85
            L[1] = [(CX + hw * 0.35, top), (kx, top + lw * 0.1), (kx - lw * 0.05, ank)]
        elif kind == "swing":
            top = 700
            dy = top - lt
            for s, off, up in ((1, hw * 0.25, 14), (-1, -hw * 0.25, 0)):
                knee = (CX + off + th * 0.92, top + lw * 0.15 - up)
                L[s] = [(CX + off, top), knee, (knee[0] + sh * 0.72, knee[1] + sh * 0.55)]
            self.foot = {-1: -30, 1: -30}
        elif kind == "bed":
            for s in (-1, 1):
                L[s] = [(CX + s * hw * 0.42, lt), (CX + s * hw * 0.5, lt + th), (CX + s * hw * 0.5, ank)]
        self.leg_dy = dy
        return L


# ------------------------------------------------------------------------------ drawing parts

def _shoe(p, x, y, angle):
    lw = p.m["leg_w"]
    out = []
    if p.sock_color:
        out.append(stroke_path("M%s L%s" % (P(x, y - lw * 0.45), P(x, y)), p.sock_color, lw * 0.92))
    col = p.shoe_color
    body = [path(round_rect_d(x - lw * 0.55, y - lw * 0.12, lw * 1.5, lw * 0.62, lw * 0.3), fill=col),
            path("M%s L%s" % (P(x - lw * 0.5, y + lw * 0.42), P(x + lw * 0.88, y + lw * 0.42)),
                 stroke=mix(col, C.WHITE, 0.55), stroke_width=lw * 0.13, stroke_linecap="round")]
    out.append(g(body, transform=rotate(angle, x, y) if angle else None))
    return out


def _legs_draw(b, side):
    p, m = b.p, b.m
    lw = m["leg_w"]
    pts = b.legs[side]
    bare = p.bottom in ("shorts",)
    out = []
    d = "M" + " L".join(P(x, y) for x, y in pts)
    out.append(stroke_path(d, p.skin if bare else p.bottom_color, lw))
    if p.bottom == "shorts":
        (x0, y0), (x1, y1) = pts[0], pts[1]
        out.append(stroke_path("M%s L%s" % (P(x0, y0), P(x0 + (x1 - x0) * 0.62, y0 + (y1 - y0) * 0.62)), p.bottom_color, lw + 8))
    elif p.bottom in ("trousers", "dungarees") and len(pts) > 2:
        (x1, y1), (x2, y2) = pts[1], pts[2]
        hem = (x2 - (x2 - x1) * 0.12, y2 - (y2 - y1) * 0.12)
        out.append(stroke_path("M%s L%s" % (P(*hem), P(x2 - (x2 - x1) * 0.02, y2 - (y2 - y1) * 0.02)), mix(p.bottom_color, C.INK, 0.18), lw + 2))
    if len(pts) > 2:
        out += _shoe(p, pts[2][0], pts[2][1], b.foot[side])
    return out


def _pelvis(b):
    p, m = b.p, b.m
    hw, lw = m["hip_hw"], m["leg_w"]
    top = b.legs[-1][0][1]
    col = p.bottom_color
    return [path(round_rect_d(CX - hw * 0.96, top - 44, 2 * hw * 0.96, 44 + lw * 0.6, lw * 0.45), fill=col)]


def _torso_pts(b, widen=1.0):
    m, t = b.m, b.pose.turn
    sy, dy = b.sy, b.dy
    shw, wy, whw, hy, hhw, nw = m["shoulder_hw"], m["waist_y"] + dy, m["waist_hw"] * widen, m["hip_y"] + dy, m["hip_hw"], m["neck_w"]
    far = 0.88

    def fx(x):
        # the far side (towards the turn) is a little narrower
        return CX + (x - CX) * (far if (x - CX) * t > 0 else 1.0)

    hem = hy + 18
    pts = [(CX - nw * 1.2, sy - 10), (CX - shw, sy + 4), (CX - whw, wy), (CX - hhw, hem),
           (CX + hhw, hem), (CX + whw, wy), (CX + shw, sy + 4), (CX + nw * 1.2, sy - 10)]
    return [(fx(x), y) for x, y in pts], hem


def _torso(b):
    p, m = b.p, b.m
    t = b.pose.turn
    sy = b.sy
    nw = m["neck_w"]
    pts, hem = _torso_pts(b, 1.12 if p.kind == "toddler" else 1.0)
    radii = [8, m["arm_w"] * 0.8, 60, 16, 16, 60, m["arm_w"] * 0.8, 8]
    col = p.top_color
    out = [path(rounded_poly_d(pts, radii), fill=col)]
    shade = mix(col, C.INK, 0.14)
    wy = m["waist_y"] + b.dy
    # a soft shade on the side away from the light (the viewer's left)
    out.append(path(rounded_poly_d([pts[1], pts[2], pts[3], ((pts[3][0] * 2 + pts[4][0]) / 3 - 6, pts[3][1]), ((pts[1][0] * 3 + pts[6][0]) / 4, pts[1][1] + 20)],
                                   [m["arm_w"] * 0.8, 60, 16, 6, 20]), fill=C.INK, opacity=0.06))
    ncx = CX + t * nw * 0.18
    if p.stripe:
        # horizontal stripes across the visible top
        for k in range(9):
            yy = sy + 6 + k * 26
            if yy > hem - 10:
                break
            fr = (yy - (sy + 4)) / (wy - sy - 4)
            x0 = pts[1][0] + (pts[2][0] - pts[1][0]) * min(max(fr, 0), 1) + 10
            x1 = pts[6][0] + (pts[5][0] - pts[6][0]) * min(max(fr, 0), 1) - 10
            out.append(stroke_path("M%s L%s" % (P(x0, yy), P(x1, yy)), p.stripe, 10))
    if p.top == "tshirt":
        yb = sy + (wy - sy) * 0.42
        fr = (yb - sy) / (wy - sy)
        x0 = pts[1][0] + (pts[2][0] - pts[1][0]) * fr + 4
        x1 = pts[6][0] + (pts[5][0] - pts[6][0]) * fr - 4
        out.append(stroke_path("M%s L%s" % (P(x0, yb), P(x1, yb)), p.accent, 18))
    if p.top == "jumper":
        out.append(stroke_path("M%s L%s" % (P(pts[3][0] + 12, hem - 8), P(pts[4][0] - 12, hem - 8)), p.accent, 14))
    if p.top == "hoodie":
        pk = [(ncx - 44, wy - 20), (ncx + 44, wy - 20), (ncx + 56, hem - 10), (ncx - 56, hem - 10)]
        out.append(path(rounded_poly_d(pk, 12), fill=p.accent))
        out.append(stroke_path("M%s L%s" % (P(ncx - 10, sy + 8), P(ncx - 12, sy + 58)), C.CREAM, 6))
        out.append(stroke_path("M%s L%s" % (P(ncx + 12, sy + 8), P(ncx + 14, sy + 54)), C.CREAM, 6))
    if p.top == "jacket":
        out.append(stroke_path("M%s L%s" % (P(ncx, sy + 6), P(ncx + 4, hem - 4)), mix(col, C.INK, 0.3), 5))
        for s in (-1, 1):
            out.append(path(rounded_poly_d([(ncx + s * nw * 1.3, sy - 14), (ncx + s * 4, sy + 26), (ncx + s * nw * 0.2, sy - 14)], 4), fill=mix(col, C.INK, 0.2)))
        out.append(rect(pts[3][0] + 14, hem - 20, pts[4][0] - pts[3][0] - 28, 16, 8, fill=mix(col, C.INK, 0.2)))
    if p.top == "dungarees" or p.bottom == "dungarees":
        bc = p.bottom_color
        bib = [(ncx - 36, sy + 70), (ncx + 36, sy + 70), (pts[4][0] - 4, hem), (pts[3][0] + 4, hem)]
        out.append(path(rounded_poly_d(bib, 10), fill=bc))
        for s in (-1, 1):
            out.append(stroke_path("M%s L%s" % (P(ncx + s * 30, sy + 76), P(CX + s * m["shoulder_hw"] * 0.62, sy + 2)), bc, 12))
            out.append(circle(ncx + s * 28, sy + 82, 6, fill=C.SUN))
        out.append(path(rounded_poly_d([(ncx - 20, sy + 100), (ncx + 20, sy + 100), (ncx + 18, sy + 130), (ncx - 18, sy + 130)], 6),
                        fill=mix(bc, C.INK, 0.15)))
    # neckline
    if p.top in ("jumper", "tshirt", "dungarees", "hoodie"):
        out.append(ellipse(ncx, sy - 10, nw * 0.95, nw * 0.55, fill=p.skin))
        out.append(path("M%s Q%s %s" % (P(ncx - nw * 0.98, sy - 10), P(ncx, sy + 28), P(ncx + nw * 0.98, sy - 10)),
                        fill="none", stroke=mix(col, C.INK, 0.22), stroke_width=7))
    return out


def _arm_draw(b, side, arm):
    p, m = b.p, b.m
    j = b.joint(side)
    t = b.anchor(arm, side)
    e, h = _ik(j, t, m["upper"], m["lower"], arm.bend, side, CX)
    aw = m["arm_w"]
    out = [stroke_path("M%s L%s L%s" % (P(*j), P(*e), P(*h)), p.skin, aw)]
    sleeve = p.top_color if p.top not in ("dungarees",) else p.top_color
    if p.sleeve == "short":
        k = 0.6
        out.append(stroke_path("M%s L%s" % (P(*j), P(j[0] + (e[0] - j[0]) * k, j[1] + (e[1] - j[1]) * k)), sleeve, aw + 8))
        if p.top == "tshirt":
            pass
    else:
        k = 0.8
        c2 = (e[0] + (h[0] - e[0]) * k, e[1] + (h[1] - e[1]) * k)
        out.append(stroke_path("M%s L%s L%s" % (P(*j), P(*e), P(*c2)), sleeve, aw + 6))
        if p.stripe:
            out.append(path("M%s L%s L%s" % (P(*j), P(*e), P(*c2)), fill="none", stroke=p.stripe, stroke_width=aw + 6,
                            stroke_dasharray="10 16", stroke_linejoin="round"))
        cuff = (e[0] + (h[0] - e[0]) * (k - 0.12), e[1] + (h[1] - e[1]) * (k - 0.12))
        out.append(stroke_path("M%s L%s" % (P(*cuff), P(*c2)), p.accent if p.top in ("jumper", "hoodie") else mix(sleeve, C.INK, 0.15), aw + 6))
    out += _hand(p, h, e, arm.hand, side)
    return out


def _hand(p, h, e, kind, side):
    hr = p.m["hand_r"]
    hx, hy = h
    dx, dy = hx - e[0], hy - e[1]
    dl = math.hypot(dx, dy) or 1
    ux, uy = dx / dl, dy / dl
    out = []
    if kind == "hidden":
        return out
    if kind == "open":
        # an open palm: fingers spread along the forearm's direction so the hand reads as open
        tx, ty = hx - side * hr * 0.8, hy - hr * 0.2
        out.append(ellipse(tx, ty, hr * 0.45, hr * 0.3, fill=p.skin, transform=rotate(-side * 50, tx, ty)))
        px, py = -uy, ux
        for k, ln in ((-0.4, 0.5), (0.0, 0.62), (0.4, 0.52)):
            bx, by = hx + px * k * hr + ux * hr * 0.45, hy + py * k * hr + uy * hr * 0.45
            fx, fy = bx + (ux + px * k * 0.25) * hr * ln, by + (uy + py * k * 0.25) * hr * ln
            out.append(stroke_path("M%s L%s" % (P(bx, by), P(fx, fy)), p.skin, hr * 0.5))
        out.append(ellipse(hx + ux * hr * 0.2, hy + uy * hr * 0.2, hr * 0.95, hr * 0.9, fill=p.skin,
                           transform=rotate(math.degrees(math.atan2(uy, ux)) - 90, hx + ux * hr * 0.2, hy + uy * hr * 0.2)))
    elif kind == "point_up":
        out.append(stroke_path("M%s L%s" % (P(hx, hy), P(hx + hr * 0.1, hy - hr * 1.9)), p.skin, hr * 0.62))
        out.append(circle(hx, hy, hr, fill=p.skin))
    elif kind == "fist":
        out.append(circle(hx, hy, hr * 1.05, fill=p.skin))
        out.append(stroke_path("M%s Q%s %s" % (P(hx - hr * 0.5, hy - hr * 0.1), P(hx, hy + hr * 0.25), P(hx + hr * 0.5, hy - hr * 0.1)),
                               p.skin_shade, hr * 0.18))
    elif kind == "phone_ear":
        # a light-edged phone so it still reads against dark hair
        ph = [rect(hx - hr * 0.65, hy - hr * 2.3, hr * 1.3, hr * 2.9, hr * 0.3, fill=C.DUSK, stroke=C.SKY_LIGHT, stroke_width=hr * 0.14),
              rect(hx - hr * 0.42, hy - hr * 2.05, hr * 0.84, hr * 2.3, hr * 0.15, fill=C.SKY, opacity=0.85)]
        out.append(g(ph, transform=rotate(side * 12, hx, hy)))
        out.append(circle(hx, hy, hr, fill=p.skin))
        out.append(stroke_path("M%s Q%s %s" % (P(hx - hr * 0.5, hy - hr * 0.35), P(hx - hr * 0.1, hy - hr * 0.9), P(hx + hr * 0.45, hy - hr * 0.5)),
                               p.skin, hr * 0.45))
    else:
        out.append(circle(hx, hy, hr, fill=p.skin))
    return out


# ---- heads

def _cap_pts(hx, hy, r, frx, fry, fringe, a0=168, a1=372, grow=1.1):
    pts = []
    for i in range(17):
        a = math.radians(a0 + (a1 - a0) * i / 16)
        pts.append((hx + math.cos(a) * r * frx * grow, hy - 0.04 * r + math.sin(a) * r * fry * (grow + 0.02)))
    pts += [(hx + fx * r * frx, hy + fy * r) for fx, fy in fringe]
    return pts


def _hair(p, hx, hy, r, part):
    frx, fry = p.m["face_rx"], p.m["face_ry"]
    col = p.hair_color
    light = mix(col, C.WHITE, 0.2)
    out = []
    st = p.hair
    if st == "short":
        if part == "back":
            out.append(ellipse(hx - 0.12 * r, hy - 0.12 * r, r * frx * 1.02, r * fry * 0.98, fill=col))
        else:
            fr = [(1.02, -0.22), (0.9, -0.5), (0.55, -0.6), (0.1, -0.5), (-0.3, -0.62), (-0.75, -0.52), (-0.98, -0.1)]
            out.append(path(smooth_d(_cap_pts(hx, hy, r, frx, fry, fr, 165, 372, 1.08)), fill=col))
            out.append(stroke_path("M%s Q%s %s" % (P(hx - 0.35 * r, hy - 0.82 * r), P(hx + 0.1 * r, hy - 1.0 * r), P(hx + 0.55 * r, hy - 0.8 * r)),
                                   light, 0.07 * r))
    elif st == "messy":
        if part == "back":
            out.append(ellipse(hx - 0.12 * r, hy - 0.1 * r, r * frx * 1.02, r * fry * 0.98, fill=col))
        else:
            fr = [(1.03, -0.12), (0.82, -0.48), (0.6, -0.36), (0.38, -0.6), (0.12, -0.44), (-0.15, -0.62),
                  (-0.42, -0.48), (-0.68, -0.6), (-0.9, -0.32), (-1.03, -0.05)]
            out.append(path(smooth_d(_cap_pts(hx, hy, r, frx, fry, fr), tension=0.7), fill=col))
            for bx, by, tx, ty in [(-0.55, -0.98, -0.35, -1.28), (-0.1, -1.08, 0.2, -1.32), (0.35, -0.98, 0.72, -1.1), (0.78, -0.7, 1.1, -0.72)]:
                out.append(path("M%s Q%s %s Q%s %s Z" % (P(hx + (bx - 0.2) * r, hy + (by + 0.14) * r), P(hx + (bx - 0.04) * r, hy + (ty + 0.05) * r),
                                                       P(hx + tx * r, hy + ty * r), P(hx + (bx + 0.12) * r, hy + (by - 0.04) * r),
                                                       P(hx + (bx + 0.3) * r, hy + (by + 0.16) * r)), fill=col))
            out.append(stroke_path("M%s Q%s %s" % (P(hx - 0.5 * r, hy - 0.8 * r), P(hx - 0.1 * r, hy - 0.98 * r), P(hx + 0.3 * r, hy - 0.9 * r)),
                                   light, 0.06 * r))
    elif st == "bunches":
        if part == "back":
            out.append(ellipse(hx - 0.1 * r, hy - 0.1 * r, r * frx * 1.02, r * fry * 0.98, fill=col))
            for s, (bx, by) in ((-1, (-1.05, -0.05)), (1, (0.98, -0.18))):
                px_, py_ = hx + bx * r, hy + by * r
                out.append(g([ellipse(px_ + s * 0.2 * r, py_ + 0.08 * r, 0.32 * r, 0.24 * r, fill=col),
                              ellipse(px_ + s * 0.36 * r, py_ + 0.22 * r, 0.2 * r, 0.16 * r, fill=col)],
                             transform=rotate(s * 25, px_, py_)))
        else:
            fr = [(1.02, -0.1), (0.75, -0.52), (0.28, -0.64), (0.22, -0.58), (0.1, -0.66), (-0.55, -0.56), (-1.0, -0.1)]
            out.append(path(smooth_d(_cap_pts(hx, hy, r, frx, fry, fr)), fill=col))
            out.append(stroke_path("M%s Q%s %s" % (P(hx + 0.2 * r, hy - 0.62 * r), P(hx + 0.15 * r, hy - 0.9 * r), P(hx + 0.1 * r, hy - 1.08 * r)),
                                   mix(col, C.WHITE, 0.15), 0.045 * r))
            for bx, by in ((-1.02, -0.1), (0.96, -0.24)):
                out.append(circle(hx + bx * r, hy + by * r, 0.11 * r, fill=p.accent))
    elif st == "ponytail":
        if part == "back":
            out.append(ellipse(hx - 0.12 * r, hy - 0.1 * r, r * frx * 1.02, r * fry * 0.98, fill=col))
            # the tail hangs behind the head, away from the way the face turns
            tail = [(hx - 0.75 * r, hy - 0.55 * r), (hx - 1.45 * r, hy - 0.2 * r), (hx - 1.5 * r, hy + 0.6 * r),
                    (hx - 1.2 * r, hy + 1.2 * r), (hx - 0.95 * r, hy + 0.5 * r), (hx - 0.85 * r, hy - 0.1 * r)]
            out.append(path(smooth_d(tail), fill=col))
        else:
            fr = [(1.02, -0.15), (0.8, -0.5), (0.3, -0.62), (-0.2, -0.66), (-0.7, -0.5), (-1.0, -0.1)]
            out.append(path(smooth_d(_cap_pts(hx, hy, r, frx, fry, fr)), fill=col))
            out.append(stroke_path("M%s Q%s %s" % (P(hx - 0.45 * r, hy - 0.85 * r), P(hx, hy - 1.0 * r), P(hx + 0.45 * r, hy - 0.85 * r)),
                                   light, 0.06 * r))
            out.append(circle(hx - 0.86 * r, hy - 0.5 * r, 0.12 * r, fill=C.CORAL))
    elif st == "hood":
        acc = p.top_color
        if part == "back":
            out.append(ellipse(hx - 0.05 * r, hy - 0.05 * r, r * frx * 1.28, r * fry * 1.22, fill=acc))
            for bx in (-0.72, 0.6):
                ex, ey = hx + bx * r, hy - 1.05 * r
                out.append(circle(ex, ey, 0.28 * r, fill=acc))
                out.append(circle(ex, ey + 0.03 * r, 0.15 * r, fill=C.ROSE))
        else:
            fr = [(0.9, -0.35), (0.45, -0.58), (0.12, -0.52), (-0.3, -0.6), (-0.85, -0.35)]
            cap = []
            for i in range(13):
                a = math.radians(190 + (350 - 190) * i / 12)
                cap.append((hx + math.cos(a) * r * frx * 1.0, hy - 0.02 * r + math.sin(a) * r * fry * 1.02))
            cap += [(hx + fx * r * frx, hy + fy * r) for fx, fy in fr]
            out.append(path(smooth_d(cap), fill=col))
            # the hood's rim around the face
            rim = "M%s A%s %s 0 1 1 %s" % (P(hx - r * frx * 0.98, hy + 0.5 * r), fmt(r * frx * 1.12), fmt(r * fry * 1.1), P(hx + r * frx * 0.98, hy + 0.5 * r))
            out.append(path(rim, fill="none", stroke=mix(acc, C.INK, 0.12), stroke_width=0.2 * r, stroke_linecap="round"))
    elif st == "wisp":
        # a baby's few hairs: a soft curl on the crown, nothing behind
        if part == "front":
            out.append(stroke_path("M%s Q%s %s Q%s %s" % (P(hx - 0.25 * r, hy - 0.9 * r), P(hx - 0.05 * r, hy - 1.25 * r), P(hx + 0.2 * r, hy - 1.02 * r),
                                                          P(hx + 0.3 * r, hy - 0.86 * r), P(hx + 0.12 * r, hy - 0.84 * r)), col, 0.09 * r))
    elif st == "cap":
        cc = p.extra.get("cap", C.DUSK)
        if part == "back":
            out.append(ellipse(hx - 0.12 * r, hy - 0.05 * r, r * frx * 1.0, r * fry * 0.95, fill=col))
        else:
            dome = "M%s A%s %s 0 0 1 %s Q%s %s Z" % (P(hx - r * frx * 1.06, hy - 0.22 * r), fmt(r * frx * 1.06), fmt(r * fry * 1.0),
                                                    P(hx + r * frx * 1.06, hy - 0.22 * r), P(hx, hy - 0.34 * r), P(hx - r * frx * 1.06, hy - 0.22 * r))
            out.append(path(dome, fill=cc))
            out.append(path(rounded_poly_d([(hx + 0.1 * r, hy - 0.38 * r), (hx + 1.45 * r, hy - 0.3 * r), (hx + 1.4 * r, hy - 0.16 * r),
                                            (hx + 0.1 * r, hy - 0.2 * r)], 0.08 * r), fill=mix(cc, C.INK, 0.2)))
            out.append(circle(hx - 0.05 * r, hy - 1.04 * r, 0.09 * r, fill=mix(cc, C.WHITE, 0.3)))
            out.append(stroke_path("M%s Q%s %s" % (P(hx - 0.6 * r, hy - 0.75 * r), P(hx - 0.2 * r, hy - 0.98 * r), P(hx + 0.25 * r, hy - 0.95 * r)),
                                   mix(cc, C.WHITE, 0.25), 0.07 * r))
    return out


def _eye(ex, ey, r, kind, look, side, skin):
    ink = C.INK
    lx, ly = look[0] * 0.035 * r, look[1] * 0.035 * r
    rx, ry = 0.085 * r, 0.115 * r
    if side > 0:
        rx *= 0.88   # the far eye is seen a little from the side
    out = []

    def open_eye(k=1.0):
        return [ellipse(ex + lx, ey + ly, rx * k, ry * k, fill=ink),
                circle(ex + lx + 0.03 * r * k, ey + ly - 0.045 * r * k, 0.032 * r * k, fill=C.WHITE)]

    def lid(inner_dy, outer_dy, cover=0.3):
        xi, xo = ex - side * 0.14 * r, ex + side * 0.14 * r
        yi, yo = ey + inner_dy * r, ey + outer_dy * r
        return [polygon([(xi, yi), (xo, yo), (xo, ey - cover * r), (xi, ey - cover * r)], fill=skin),
                stroke_path("M%s L%s" % (P(xi, yi), P(xo, yo)), ink, 0.045 * r)]

    if kind in ("open", "sad", "angry", "angry_soft", "soft", "down", "sad_wet"):
        out += open_eye()
        if kind == "sad_wet":
            out.append(circle(ex + lx - 0.035 * r, ey + ly + 0.04 * r, 0.022 * r, fill=C.WHITE))
            out.append(path("M%s Q%s %s" % (P(ex - 0.09 * r, ey + 0.11 * r), P(ex, ey + 0.16 * r), P(ex + 0.09 * r, ey + 0.11 * r)),
                            fill="none", stroke=C.TEAR, stroke_width=0.04 * r, stroke_linecap="round"))
        if kind in ("sad", "sad_wet"):
            out += lid(-0.1, -0.02)
        elif kind == "angry":
            out += lid(-0.02, -0.11)
        elif kind == "angry_soft":
            out += lid(-0.05, -0.1)
        elif kind == "soft":
            # smiling eyes: the cheek lifts the lower edge; a heavy upper lid would read as a side-eye
            out.append(ellipse(ex + lx, ey + ly + ry * 1.05, rx * 1.7, ry * 0.62, fill=skin))
            out.append(path("M%s Q%s %s" % (P(ex + lx - rx * 1.1, ey + ly + ry * 0.55), P(ex + lx, ey + ly + ry * 0.2), P(ex + lx + rx * 1.1, ey + ly + ry * 0.55)),
                            fill="none", stroke=ink, stroke_width=0.03 * r, stroke_linecap="round", opacity=0.5))
        elif kind == "down":
            # lowered lids, curved like the eyeball beneath them
            xi, xo, yl = ex - 0.14 * r, ex + 0.14 * r, ey - 0.035 * r
            out.append(path("M%s Q%s %s L%s L%s Z" % (P(xi, yl), P(ex, yl + 0.09 * r), P(xo, yl), P(xo, ey - 0.3 * r), P(xi, ey - 0.3 * r)), fill=skin))
            out.append(stroke_path("M%s Q%s %s" % (P(xi, yl), P(ex, yl + 0.09 * r), P(xo, yl)), ink, 0.045 * r))
    elif kind == "wide_happy":
        out += open_eye(1.2)
        out.append(circle(ex - 0.03 * r, ey + 0.04 * r, 0.016 * r, fill=C.WHITE))
    elif kind == "happy":
        out.append(stroke_path("M%s Q%s %s" % (P(ex - 0.1 * r, ey + 0.03 * r), P(ex, ey - 0.13 * r), P(ex + 0.1 * r, ey + 0.03 * r)), ink, 0.055 * r))
    elif kind == "closed":
        out.append(stroke_path("M%s Q%s %s" % (P(ex - 0.1 * r, ey - 0.01 * r), P(ex, ey + 0.1 * r), P(ex + 0.1 * r, ey - 0.01 * r)), ink, 0.05 * r))
    elif kind == "closed_sad":
        out.append(stroke_path("M%s Q%s %s" % (P(ex - 0.1 * r, ey + 0.02 * r), P(ex, ey + 0.1 * r), P(ex + 0.1 * r, ey + 0.02 * r)), ink, 0.05 * r))
    elif kind == "tight":
        s = side
        out.append(stroke_path("M%s L%s L%s" % (P(ex + s * 0.1 * r, ey - 0.09 * r), P(ex - s * 0.07 * r, ey), P(ex + s * 0.1 * r, ey + 0.07 * r)),
                               ink, 0.055 * r))
    elif kind == "half":
        out.append(path("M%s A%s %s 0 0 0 %s Z" % (P(ex - rx + lx * 0.5, ey), fmt(rx), fmt(ry), P(ex + rx + lx * 0.5, ey)), fill=ink))
        out.append(stroke_path("M%s L%s" % (P(ex - rx * 1.35, ey), P(ex + rx * 1.35, ey)), ink, 0.045 * r))
    return out


def _mouth(mx, my, r, kind):
    ink = C.INK
    w = 0.055 * r

    def arc(x0, y0, cx, cy, x1, y1, width=w):
        return stroke_path("M%s Q%s %s" % (P(mx + x0 * r, my + y0 * r), P(mx + cx * r, my + cy * r), P(mx + x1 * r, my + y1 * r)), ink, width)

    if kind == "smile":
        return [arc(-0.18, -0.02, 0, 0.15, 0.18, -0.02)]
    if kind == "soft_smile":
        return [arc(-0.12, 0, 0, 0.09, 0.12, 0)]
    if kind == "flat_soft":
        return [arc(-0.11, 0.02, 0, 0.05, 0.11, 0.01)]
    if kind == "soft_flat":
        return [arc(-0.08, 0.03, 0, 0.04, 0.08, 0.03)]
    if kind == "flat":
        return [stroke_path("M%s L%s" % (P(mx - 0.12 * r, my + 0.03 * r), P(mx + 0.12 * r, my + 0.03 * r)), ink, w)]
    if kind == "side":
        return [arc(-0.1, 0.05, 0.05, 0.07, 0.15, -0.02)]
    if kind == "frown":
        return [arc(-0.15, 0.08, 0, -0.07, 0.15, 0.08)]
    if kind == "frown_small":
        return [arc(-0.09, 0.06, 0, -0.03, 0.09, 0.06)]
    if kind in ("big_smile", "laugh"):
        k = 1.0 if kind == "big_smile" else 1.15
        l, rr = (mx - 0.22 * r * k, my - 0.05 * r), (mx + 0.22 * r * k, my - 0.05 * r)
        deep = 0.38 if kind == "big_smile" else 0.5
        out = [path("M%s Q%s %s Q%s %s Z" % (P(*l), P(mx, my + 0.01 * r), P(*rr), P(mx, my + deep * r), P(*l)), fill=C.MOUTH)]
        out.append(path("M%s Q%s %s L%s Q%s %s Z" % (P(mx - 0.17 * r * k, my - 0.035 * r), P(mx, my + 0.005 * r), P(mx + 0.17 * r * k, my - 0.035 * r),
                                                   P(mx + 0.15 * r * k, my + 0.02 * r), P(mx, my + 0.06 * r), P(mx - 0.15 * r * k, my + 0.02 * r)), fill=C.WHITE))
        out.append(ellipse(mx, my + (deep * 0.3) * r, 0.1 * r, 0.045 * r, fill=C.BLUSH))
        return out
    if kind in ("o", "o_open"):
        k = 1.0 if kind == "o" else 1.3
        return [ellipse(mx, my + 0.05 * r, 0.08 * r * k, 0.1 * r * k, fill=C.MOUTH),
                ellipse(mx, my + 0.05 * r + 0.06 * r * k, 0.05 * r * k, 0.03 * r * k, fill=C.BLUSH)]
    if kind == "wavy":
        pts = [(mx - 0.16 * r, my + 0.04 * r), (mx - 0.08 * r, my - 0.01 * r), (mx, my + 0.04 * r), (mx + 0.08 * r, my - 0.01 * r), (mx + 0.16 * r, my + 0.04 * r)]
        return [stroke_path(smooth_d(pts, closed=False), ink, w * 0.9)]
    if kind == "wobble":
        pts = [(mx - 0.15 * r, my + 0.08 * r), (mx - 0.08 * r, my + 0.0 * r), (mx, my + 0.04 * r), (mx + 0.08 * r, my - 0.0 * r), (mx + 0.15 * r, my + 0.08 * r)]
        return [stroke_path(smooth_d(pts, closed=False), ink, w * 0.9)]
    if kind == "grimace":
        return [rect(mx - 0.18 * r, my - 0.02 * r, 0.36 * r, 0.11 * r, 0.05 * r, fill=C.WHITE, stroke=ink, stroke_width=0.035 * r),
                stroke_path("M%s L%s" % (P(mx - 0.15 * r, my + 0.035 * r), P(mx + 0.15 * r, my + 0.035 * r)), ink, 0.022 * r)]
    if kind == "pout":
        return [arc(-0.1, 0.07, 0, -0.04, 0.1, 0.07), ellipse(mx, my + 0.09 * r, 0.07 * r, 0.03 * r, fill=C.BLUSH, opacity=0.9)]
    if kind in ("wail", "scream"):
        k = 1.0 if kind == "wail" else 1.2
        out = [path("M%s Q%s %s L%s Q%s %s Z" % (P(mx - 0.16 * r * k, my - 0.03 * r), P(mx, my - 0.1 * r), P(mx + 0.16 * r * k, my - 0.03 * r),
                                              P(mx + 0.24 * r * k, my + 0.22 * r * k), P(mx, my + 0.3 * r * k), P(mx - 0.24 * r * k, my + 0.22 * r * k)), fill=C.MOUTH)]
        out.append(ellipse(mx, my + 0.2 * r * k, 0.12 * r * k, 0.05 * r, fill=C.BLUSH))
        out.append(path("M%s Q%s %s L%s Q%s %s Z" % (P(mx - 0.13 * r * k, my - 0.03 * r), P(mx, my - 0.085 * r), P(mx + 0.13 * r * k, my - 0.03 * r),
                                                   P(mx + 0.13 * r * k, my), P(mx, my - 0.045 * r), P(mx - 0.13 * r * k, my)), fill=C.WHITE))
        return out
    if kind == "shout":
        out = [path("M%s Q%s %s Q%s %s Z" % (P(mx - 0.2 * r, my + 0.02 * r), P(mx, my - 0.14 * r), P(mx + 0.2 * r, my + 0.02 * r),
                                           P(mx, my + 0.38 * r), P(mx - 0.2 * r, my + 0.02 * r)), fill=C.MOUTH)]
        out.append(path("M%s Q%s %s L%s Q%s %s Z" % (P(mx - 0.15 * r, my - 0.02 * r), P(mx, my - 0.11 * r), P(mx + 0.15 * r, my - 0.02 * r),
                                                   P(mx + 0.14 * r, my + 0.01 * r), P(mx, my - 0.06 * r), P(mx - 0.14 * r, my + 0.01 * r)), fill=C.WHITE))
        out.append(ellipse(mx, my + 0.12 * r, 0.08 * r, 0.035 * r, fill=C.BLUSH))
        return out
    if kind == "grit":
        return [rect(mx - 0.17 * r, my - 0.03 * r, 0.34 * r, 0.13 * r, 0.05 * r, fill=C.WHITE, stroke=ink, stroke_width=0.035 * r),
                stroke_path("M%s L%s" % (P(mx - 0.15 * r, my + 0.035 * r), P(mx + 0.15 * r, my + 0.035 * r)), ink, 0.025 * r),
                stroke_path("M%s L%s" % (P(mx - 0.06 * r, my - 0.02 * r), P(mx - 0.06 * r, my + 0.09 * r)), ink, 0.022 * r),
                stroke_path("M%s L%s" % (P(mx + 0.06 * r, my - 0.02 * r), P(mx + 0.06 * r, my + 0.09 * r)), ink, 0.022 * r)]
    raise ValueError("unknown mouth " + kind)


FEATURE_SCALE = 1.22  # eyes, brows and mouth drawn large enough to read on a phone


def _features(p, hx, hy, r, e, look):
    """Eyes, brows, nose, mouth and cheeks, centred TURN radii right of the head's centre."""
    m = p.m
    frx = m["face_rx"]
    fx = hx + TURN * r
    fy = hy + e.get("shift", 0.0) * r
    eye_y = fy + 0.1 * r
    ex_near, ex_far = fx - 0.33 * r * frx, fx + 0.3 * r * frx
    extras = e.get("extras", [])
    out = []
    blush = e.get("blush", 0.3)
    if "flush" in extras:
        for x in (ex_near - 0.14 * r, ex_far + 0.12 * r):
            out.append(ellipse(x, fy + 0.3 * r, 0.2 * r, 0.12 * r, fill=C.CORAL, opacity=0.45))
    if blush > 0:
        for x in (ex_near - 0.16 * r, ex_far + 0.13 * r):
            out.append(ellipse(x, fy + 0.32 * r, 0.13 * r, 0.085 * r, fill=C.BLUSH, opacity=min(0.9, blush)))
    if "bags" in extras:
        for ex in (ex_near, ex_far):
            out.append(stroke_path("M%s Q%s %s" % (P(ex - 0.09 * r, eye_y + 0.14 * r), P(ex, eye_y + 0.2 * r), P(ex + 0.09 * r, eye_y + 0.14 * r)),
                                   p.skin_shade, 0.04 * r))
    for side, ex in ((-1, ex_near), (1, ex_far)):
        out += _eye(ex, eye_y, r, e["eyes"], look, side, p.skin)
    bdy, blift, barch = e["brows"]
    bcol = mix(p.hair_color, C.INK, 0.55)
    for side, ex in ((-1, ex_near), (1, ex_far)):
        raise_ = e.get("brow_raise", 0.0) if side > 0 else 0.0
        by = fy - 0.2 * r + (bdy + raise_) * r
        ox, ix = ex + side * 0.15 * r, ex - side * 0.12 * r
        iy = by - blift * r
        out.append(stroke_path("M%s Q%s %s" % (P(ox, by + 0.02 * r), P((ox + ix) / 2, min(by, iy) - barch * r), P(ix, iy)), bcol, 0.065 * r))
    nx = fx + 0.05 * r
    out.append(stroke_path("M%s Q%s %s" % (P(nx - 0.03 * r, fy + 0.2 * r), P(nx + 0.08 * r, fy + 0.3 * r), P(nx - 0.02 * r, fy + 0.32 * r)),
                           p.skin_shade, 0.05 * r))
    out += _mouth(fx + 0.02 * r, fy + m["mouth_y"] * r, r, e["mouth"])
    return out


def _extras(p, hx, hy, r, e):
    out = []
    frx = p.m["face_rx"]
    ex = e.get("extras", [])
    fx = hx + TURN * r
    eye_y = hy + e.get("shift", 0.0) * r + 0.1 * r
    eyes = (fx - 0.33 * r * frx, fx + 0.3 * r * frx)
    k = FEATURE_SCALE
    eyes = tuple(hx + (x - hx) * k for x in eyes)
    eye_y = hy + 0.15 * r + (eye_y - hy - 0.15 * r) * k
    if "tears" in ex or "tears_soft" in ex:
        soft = "tears_soft" in ex
        for s, x0 in ((-1, eyes[0]), (1, eyes[1])):
            out.append(stroke_path("M%s Q%s %s" % (P(x0 + s * 0.04 * r, eye_y + 0.08 * r), P(x0 + s * 0.14 * r, eye_y + 0.35 * r),
                                                   P(x0 + s * 0.1 * r, eye_y + (0.45 if soft else 0.62) * r)), C.TEAR, (0.05 if soft else 0.075) * r, opacity=0.9))
            if not soft:
                out.append(path(drop_d(x0 + s * 0.3 * r, eye_y + 0.72 * r, 0.05 * r, 0), fill=C.TEAR))
    if "flying_tears" in ex:
        for s, x0 in ((-1, eyes[0]), (1, eyes[1])):
            for i, (dx, dy, sz, ang) in enumerate([(0.42, -0.12, 0.07, 55), (0.62, 0.05, 0.055, 75), (0.5, -0.35, 0.05, 35)]):
                out.append(path(drop_d(x0 + s * dx * r, eye_y + dy * r, sz * r, s * ang), fill=C.TEAR))
    if "tear" in ex:
        x0 = eyes[1]
        out.append(path(drop_d(x0 + 0.02 * r, eye_y + 0.3 * r, 0.055 * r, 0), fill=C.TEAR))
    if "tear_both" in ex:
        for x0 in eyes:
            out.append(path(drop_d(x0 + 0.02 * r, eye_y + 0.24 * r, 0.045 * r, 0), fill=C.TEAR))
    if "wet_cheeks" in ex:
        for s, x0 in ((-1, eyes[0]), (1, eyes[1])):
            out.append(stroke_path("M%s Q%s %s" % (P(x0 + s * 0.03 * r, eye_y + 0.14 * r), P(x0 + s * 0.08 * r, eye_y + 0.3 * r), P(x0 + s * 0.05 * r, eye_y + 0.44 * r)),
                                   C.TEAR, 0.04 * r, opacity=0.55))
    if "sweat" in ex:
        out.append(path(drop_d(hx - 0.78 * r * frx, hy - 0.3 * r, 0.08 * r, -8), fill=C.TEAR))
        out.append(circle(hx - 0.8 * r * frx, hy - 0.28 * r, 0.025 * r, fill=C.WHITE, opacity=0.8))
    if "steam" in ex:
        for s in (-1, 1):
            bx, by = hx + s * 1.2 * r, hy - 0.95 * r
            for dx, dy, rr in [(0, 0, 0.12), (s * 0.13, -0.1, 0.1), (s * 0.05, -0.22, 0.08)]:
                out.append(circle(bx + dx * r, by + dy * r, rr * r, fill=C.CREAM, stroke=C.STONE_DARK, stroke_width=0.025 * r))
    if "sparkle" in ex:
        for (sx, sy, sr) in [(1.3, -0.75, 0.16), (-1.25, -0.9, 0.11), (1.1, -1.18, 0.08)]:
            out.append(polygon(star_points(hx + sx * r, hy + sy * r, sr * r, sr * r * 0.32, 4), fill=C.SUN))
    if "sigh" in ex:
        bx, by = hx + 1.05 * r, hy + 0.65 * r
        for dx, dy, rr in [(0, 0, 0.09), (0.13, 0.03, 0.07), (0.24, 0.0, 0.05)]:
            out.append(circle(bx + dx * r, by + dy * r, rr * r, fill=C.CREAM, stroke=C.STONE_DARK, stroke_width=0.02 * r, opacity=0.9))
    if "puff" in ex:
        for x in (eyes[0] - 0.2 * r, eyes[1] + 0.18 * r):
            out.append(circle(x, hy + 0.4 * r, 0.15 * r, fill=C.BLUSH, opacity=0.35))
    return out


def head(p, hx, hy, expr, look=None, turn=1):
    """A head centred on (hx, hy): hair behind, ear, face, hair in front, features, extras."""
    m = p.m
    r = m["head_r"]
    frx, fry = m["face_rx"], m["face_ry"]
    e = EXPRESSIONS[expr]
    look = look or e.get("look", (0.25, 0.0))
    out = []
    out += _hair(p, hx, hy, r, "back")
    ex = hx - r * frx * 0.72
    if p.hair not in ("hood",):
        out.append(circle(ex, hy + 0.12 * r, 0.2 * r, fill=p.skin))
        out.append(circle(ex + 0.02 * r, hy + 0.12 * r, 0.1 * r, fill=p.skin_shade))
    out.append(ellipse(hx, hy, r * frx, r * fry, fill=p.skin))
    # the cheek towards the turn bulges a little
    out.append(ellipse(hx + 0.35 * r, hy + 0.32 * r, r * frx * 0.62, r * fry * 0.55, fill=p.skin))
    out += _hair(p, hx, hy, r, "front")
    out.append(g(_features(p, hx, hy, r, e, look), transform="translate(%s %s) scale(%s) translate(%s %s)" % (
        fmt(hx), fmt(hy + 0.15 * r), fmt(FEATURE_SCALE), fmt(-hx), fmt(-hy - 0.15 * r))))
    out += _extras(p, hx, hy, r, e)
    if turn < 0:
        out = [g(out, transform="translate(%s 0) scale(-1 1)" % fmt(2 * hx))]
    return out


# ---- held things

def _item(b, kind):
    p, m = b.p, b.m
    out = []
    if kind == "phone_both":
        # between the two hands, screen tilted up towards the face
        (x0, y0), (x1, y1) = b.anchor(b.pose.near, -1), b.anchor(b.pose.far, 1)
        x, y = (x0 + x1) / 2, (y0 + y1) / 2 - 18
        out.append(rect(x - 34, y - 52, 68, 100, 12, fill=C.INK, transform=rotate(-12, x, y)))
        out.append(rect(x - 27, y - 44, 54, 82, 7, fill=C.SKY, transform=rotate(-12, x, y)))
        out.append(circle(x0, y0, m["hand_r"], fill=p.skin))
        out.append(circle(x1, y1, m["hand_r"], fill=p.skin))
    elif kind == "paper":
        x, y = CX + 70, b.sy + 70
        pts = [(x - 100, y - 120), (x + 110, y - 128), (x + 114, y + 36), (x - 96, y + 44)]
        out.append(path(rounded_poly_d(pts, 8), fill=C.WHITE, stroke=C.STONE, stroke_width=4))
        out.append(path("M%s Q%s %s" % (P(x - 92, y + 36), P(x + 10, y + 20), P(x + 110, y + 28)), fill="none", stroke=C.STONE, stroke_width=3))
    elif kind == "teddy":
        x, y = CX + 22, b.sy + 52
        bear = C.WOOD_LIGHT
        out += [ellipse(x, y + 26, 40, 44, fill=bear), circle(x, y - 30, 34, fill=bear),
                circle(x - 26, y - 56, 13, fill=bear), circle(x + 26, y - 56, 13, fill=bear),
                ellipse(x + 6, y - 22, 13, 10, fill=C.CREAM), circle(x + 6, y - 26, 4, fill=C.INK),
                circle(x - 8, y - 36, 4, fill=C.INK), circle(x + 18, y - 36, 4, fill=C.INK),
                circle(x, y + 28, 14, fill=C.CREAM, opacity=0.6)]
    elif kind == "belt":
        # the car's three-point belt: over the near shoulder, across the chest to the far hip, and the lap
        hip_y = m["hip_y"] + b.dy
        strap, edge = C.INK_SOFT, mix(C.INK_SOFT, C.WHITE, 0.25)
        chest = [(CX - m["shoulder_hw"] * 0.55, b.sy - 8), (CX + m["hip_hw"] * 0.9, hip_y - 4)]
        lap = [(CX - m["hip_hw"] * 1.05, hip_y + 6), (CX + m["hip_hw"] * 1.5, hip_y + 2)]
        for a, z in (lap, chest):
            d = "M%s L%s" % (P(*a), P(*z))
            out.append(stroke_path(d, strap, 22))
            out.append(stroke_path(d, edge, 6))
        out.append(path(round_rect_d(CX + m["hip_hw"] * 0.75, hip_y - 18, 40, 30, 8), fill=C.STONE))
        out.append(path(round_rect_d(CX - m["shoulder_hw"] * 0.75, b.sy - 22, 34, 26, 8), fill=C.CORAL))
    elif kind in ("baby_crying", "baby_calm", "baby_asleep"):
        out += held_baby(b, kind[len("baby_"):])
    elif kind == "book":
        # an open picture book held low in both hands, pages towards the face
        x, y = CX + 60, b.sy + 150
        out.append(path(rounded_poly_d([(x - 120, y - 20), (x, y + 6), (x + 120, y - 24), (x + 116, y + 70), (x, y + 96), (x - 116, y + 72)], 10),
                        fill=C.CORAL))
        out.append(path(rounded_poly_d([(x - 108, y - 30), (x - 4, y - 6), (x - 6, y + 80), (x - 104, y + 58)], 6), fill=C.WHITE))
        out.append(path(rounded_poly_d([(x + 4, y - 6), (x + 108, y - 34), (x + 104, y + 54), (x + 6, y + 80)], 6), fill=C.CREAM))
        out.append(circle(x - 56, y + 20, 20, fill=C.SUN))
        for k in range(3):
            out.append(stroke_path("M%s L%s" % (P(x + 22, y + 10 + k * 18 - k * 2), P(x + 90, y - 8 + k * 18)), C.STONE, 5))
        (x0, y0), (x1, y1) = b.anchor(b.pose.near, -1), b.anchor(b.pose.far, 1)
        out.append(circle(x0, y0, m["hand_r"], fill=p.skin))
        out.append(circle(x1, y1, m["hand_r"], fill=p.skin))
    elif kind == "report":
        # a folded school report held open at the chest: rows of marks and boxes, no words
        x, y = CX + 70, b.sy + 80
        pts = [(x - 96, y - 110), (x + 100, y - 116), (x + 104, y + 40), (x - 92, y + 46)]
        out.append(path(rounded_poly_d(pts, 8), fill=C.WHITE, stroke=C.STONE, stroke_width=4))
        out.append(rect(x - 80, y - 98, 60, 16, 4, fill=C.DUSK))
        for k in range(4):
            yy = y - 66 + k * 26
            out.append(stroke_path("M%s L%s" % (P(x - 78, yy), P(x + 40, yy - 2)), C.STONE, 6))
            out.append(rect(x + 56, yy - 9, 26, 18, 4, fill=(C.SAGE, C.SUN, C.SAGE, C.CORAL)[k]))
    elif kind == "blocks":
        x, y = CX + 250, FLOOR - 8
        for i, (dx, dy, col) in enumerate([(0, 0, C.CORAL), (58, 0, C.DUSK), (28, -56, C.SUN)]):
            out.append(path(round_rect_d(x + dx - 26, y + dy - 54, 52, 52, 8), fill=col))
            out.append(circle(x + dx, y + dy - 28, 10, fill=C.CREAM, opacity=0.6))
    return out


# ------------------------------------------------------------------------------ the baby

def held_baby(b, expr):
    """The baby held upright against the parent's chest, head by the far shoulder, facing out."""
    baby = CAST["baby"]
    s = 0.8
    hx, hy = baby_held_head(b.p, b.pose)
    bx, by = hx - 40, hy + 120
    body = [ellipse(bx, by, 62, 92, fill=baby.top_color),
            ellipse(bx + 10, by + 70, 50, 40, fill=mix(baby.top_color, C.INK, 0.08)),
            circle(bx + 44, by + 96, 16, fill=baby.top_color)]
    r = baby.m["head_r"]
    hd = head(baby, hx, hy, expr, None, 1)
    hd = [g(hd, transform="translate(%s %s) scale(%s) translate(%s %s)" % (fmt(hx), fmt(hy), fmt(s), fmt(-hx), fmt(-hy)))]
    # a little fist by the face
    fist = [circle(hx + 0.55 * r * s, hy + 0.95 * r * s, baby.m["hand_r"], fill=baby.skin)] if expr == "crying" else []
    return body + hd + fist


def baby_held_head(p, pose):
    """Where the held baby's head sits on the parent's chest (design space)."""
    b = Body(p, pose)
    return (CX + 118, b.sy + 34)


COT = dict(x0=70, x1=730, rail=560, mattress=800)


def baby_cot_head(expr):
    """The lying baby's head centre and tilt in the cot (design space)."""
    r = KINDS["baby"]["head_r"]
    return (COT["x0"] + 150, COT["mattress"] - r * 0.78), {"crying": -12, "calm": -20}.get(expr, -30)


def cot_figure(p, pose, expr):
    """Lying on its back in a cot with bars, under a blanket; the cot is part of the picture."""
    m = p.m
    r = m["head_r"]
    x0, x1, rail, mat = COT["x0"], COT["x1"], COT["rail"], COT["mattress"]
    wood, dark = C.WOOD_LIGHT, C.WOOD
    out = [ellipse((x0 + x1) / 2, FLOOR - 2, 360, 16, fill=C.SHADOW, opacity=C.SHADOW_OPACITY)]
    # the back panel: corner posts, top rail, bars
    for x in (x0, x1 - 34):
        out.append(path(round_rect_d(x, rail - 30, 34, FLOOR - rail + 24, 12), fill=dark))
    out.append(path(round_rect_d(x0, rail - 20, x1 - x0, 26, 12), fill=wood))
    for k in range(1, 14):
        x = x0 + k * (x1 - x0) / 14
        out.append(rect(x - 7, rail, 14, mat - rail, 6, fill=wood))
    # mattress and sheet
    out.append(path(round_rect_d(x0 + 20, mat - 10, x1 - x0 - 40, 50, 16), fill=C.WHITE, stroke=C.STONE, stroke_width=4))
    (hx, hy), tilt = baby_cot_head(expr)
    # the sleepsuit under the blanket and the arms
    out.append(ellipse(hx + 150, mat - 50, 110, 52, fill=p.top_color))
    arms = []
    if expr == "crying":
        for dx, dy in ((40, -80), (110, -70)):
            arms.append(stroke_path("M%s Q%s %s" % (P(hx + 120, mat - 60), P(hx + dx + 40, mat - 120), P(hx + dx, hy + dy + 40)), p.top_color, m["arm_w"]))
            arms.append(circle(hx + dx, hy + dy + 40, m["hand_r"], fill=p.skin))
    else:
        arms.append(stroke_path("M%s Q%s %s" % (P(hx + 120, mat - 60), P(hx + 110, mat - 110), P(hx + 70, hy - 0.2 * r)), p.top_color, m["arm_w"]))
        arms.append(circle(hx + 70, hy - 0.2 * r, m["hand_r"], fill=p.skin))
    # a mirrored cot keeps the face turned to the viewer's right, like the beds
    hd = head(p, hx, hy, expr, None, -1 if pose.mirror else 1)
    out.append(g(hd, transform=rotate(tilt, hx, hy + r * 0.6)))
    # the blanket from the chest to the feet, a tuft of stars
    blanket = [(hx + 110, mat - 78), (hx + 240, mat - 96), (x1 - 90, mat - 70), (x1 - 60, mat - 4), (hx + 90, mat - 2)]
    out.append(path(rounded_poly_d(blanket, [30, 50, 40, 12, 20]), fill=C.SKY_LIGHT))
    for k in range(3):
        out.append(polygon(star_points(hx + 200 + k * 100, mat - 44 + (k % 2) * 14, 14, 6), fill=C.CREAM, opacity=0.9))
    out += arms
    # the front: only the base rail and the legs below the mattress, so the baby stays in sight
    out.append(path(round_rect_d(x0 - 10, mat + 34, x1 - x0 + 20, 40, 14), fill=dark))
    for x in (x0 - 10, x1 - 24):
        out.append(path(round_rect_d(x, mat + 20, 34, FLOOR - mat - 14, 12), fill=dark))
    for k in range(1, 14):
        x = x0 + k * (x1 - x0) / 14
        out.append(rect(x - 6, mat + 74, 12, FLOOR - mat - 110, 5, fill=wood))
    out.append(rect(x0, FLOOR - 40, x1 - x0, 16, 6, fill=dark))
    return out


# ------------------------------------------------------------------------------ figures

def standing_figure(p, pose, expr):
    b = Body(p, pose)
    m = b.m
    t = pose.turn
    out = []
    spread = m["hip_hw"] * (3.2 if pose.legs in ("kneel", "sit_legs_out", "sit_cross", "run") else 2.3)
    if pose.legs != "booster":
        out.append(ellipse(CX + (60 if pose.legs in ("sit_legs_out", "kneel") else 0), FLOOR - 2, spread, 16, fill=C.SHADOW,
                           opacity=C.SHADOW_OPACITY if pose.dy >= -10 else 0.08))
    far, near = (1, -1) if t > 0 else (-1, 1)
    back, front = [], []
    for side, arm in ((-1, pose.near), (1, pose.far)):
        (front if arm.front else back).append((side, arm))
    # far arm behind everything, then far leg, near leg, body, front arms, head
    upper = []
    for side, arm in sorted(back, key=lambda sa: -sa[0] * t):
        upper += _arm_draw(b, side, arm)
    legs = _legs_draw(b, far) + _legs_draw(b, near) + _pelvis(b)
    neck_top = b.hy + m["head_r"] * 0.6
    neck = rect(CX - m["neck_w"] / 2 + t * 4, neck_top, m["neck_w"], b.sy - neck_top + 12, fill=p.skin_shade)
    hd = head(p, b.hx, b.hy, expr, pose.look, 1)
    if pose.tilt:
        hd = [g(hd, transform=rotate(pose.tilt, CX, b.hy + m["head_r"] * 0.85))]
    body = [neck] + _torso(b)
    fr = []
    for side, arm in front:
        fr += _arm_draw(b, side, arm)
    held = _item(b, pose.item) if pose.item else []
    if pose.item == "paper":
        upper_all = upper + body + hd + held + fr
    elif pose.item == "blocks":
        upper_all = upper + body + fr + hd
    elif pose.item == "phone_both":
        upper_all = upper + body + hd + fr + held
    else:
        upper_all = upper + body + hd + held + fr
    if pose.lean:
        upper_all = [g(upper_all, transform=rotate(pose.lean, CX, m["hip_y"] + b.dy))]
    if pose.legs == "sit_knees_up":
        out += upper_all + legs
        out += _knee_hands(b, pose)
    else:
        out += legs + upper_all
    if pose.item == "blocks":
        out += held
    return out


def _knee_hands(b, pose):
    """Hands clasped in front of pulled-up knees."""
    out = []
    for side, arm in ((-1, pose.near), (1, pose.far)):
        h = b.anchor(arm, side)
        if arm.hand != "hidden":
            out.append(circle(h[0], h[1], b.m["hand_r"], fill=b.p.skin))
    return out


def swing_figure(p, pose, expr):
    """Sitting on a swing seat whose chains run up to the top edge of the picture."""
    m = p.m
    b = Body(p, pose)
    seat_y = b.legs[-1][0][1] + m["leg_w"] * 0.55
    sx0, sx1 = CX - 120, CX + 150
    # the top edge of the canvas, in this person's design space (figure() scales about the floor)
    top = FLOOR - (FLOOR + SHIFT) / p.scale
    hand_y = b.sy + 40
    out = []
    for x in (sx0, sx1):
        d = "M%s L%s" % (P(x - (seat_y - top) * 0.03, top), P(x, seat_y))
        out.append(path(d, stroke=C.STONE_DARK, stroke_width=7))
        out.append(path(d, stroke=C.STONE, stroke_width=5, stroke_dasharray="16 8"))
    near = Arm("shoulder", 0, 0, "down", "fist")
    far = Arm("shoulder", 0, 0, "down", "fist")
    # both hands grip the chains at chest height
    b.anchor = lambda arm, side: (sx0 + 8 if side < 0 else sx1 - 8, hand_y)
    neck_top = b.hy + m["head_r"] * 0.6
    neck = rect(CX - m["neck_w"] / 2 + 4, neck_top, m["neck_w"], b.sy - neck_top + 12, fill=p.skin_shade)
    hd = head(p, b.hx, b.hy, expr, None, 1)
    if pose.tilt:
        hd = [g(hd, transform=rotate(pose.tilt, CX, b.hy + m["head_r"] * 0.85))]
    upper = [neck] + _torso(b) + hd
    if pose.lean:
        upper = [g(upper, transform=rotate(pose.lean, CX, seat_y))]
    out += _arm_draw(b, -1, near) + _legs_draw(b, 1) + _legs_draw(b, -1) + _pelvis(b) + upper + _arm_draw(b, 1, far)
    out.append(path(round_rect_d(sx0 - 20, seat_y - 6, sx1 - sx0 + 40, 26, 10), fill=C.WOOD))
    out.append(path(round_rect_d(sx0 - 20, seat_y + 12, sx1 - sx0 + 40, 10, 5), fill=C.WOOD_DARK))
    return out


BOOSTER_LIFT = 150  # the back seat's cushion stands this far above the car's floor


def booster_figure(p, pose, expr):
    """Sitting in a high-back booster on the car's back seat, feet dangling, belted."""
    m = p.m
    b = Body(p, pose)
    hip_y = m["hip_y"] + b.dy
    top = b.hy - m["head_r"] * 1.25
    seat = mix(C.TEAL, C.INK, 0.12)
    out = [path(round_rect_d(CX - 150, top, 300, hip_y - top + 40, 70), fill=seat)]
    # head wings either side of the head, the guide for the belt on the near side
    for x in (CX - 178, CX + 118):
        out.append(path(round_rect_d(x, top + 30, 60, m["head_r"] * 2.1, 28), fill=mix(C.TEAL, C.INK, 0.22)))
    out.append(path(round_rect_d(CX - 120, top + 24, 240, hip_y - top - 40, 56), fill=mix(C.TEAL, C.WHITE, 0.22)))
    out.append(path(round_rect_d(CX - 190, hip_y - 10, 390, 80, 30), fill=seat))
    out += standing_figure(p, pose, expr)
    return [g(out, transform="translate(0 %s)" % fmt(-BOOSTER_LIFT))]


def bed_figure(p, pose, expr):
    """Lying in bed under the duvet, head on the pillow; the bed is part of the picture."""
    m = p.m
    r = m["head_r"]
    out = []
    x0, x1 = 40, 780
    top = 780
    # bed frame: headboard on the left, footboard on the right
    out.append(ellipse((x0 + x1) / 2, FLOOR - 2, 380, 18, fill=C.SHADOW, opacity=C.SHADOW_OPACITY))
    out.append(path(round_rect_d(x0, 560, 70, FLOOR - 560, 26), fill=C.WOOD))
    out.append(path(round_rect_d(x0 + 12, 580, 46, 120, 18), fill=C.WOOD_LIGHT, opacity=0.6))
    out.append(path(round_rect_d(x1 - 60, 720, 60, FLOOR - 720, 22), fill=C.WOOD))
    out.append(rect(x0 + 40, top + 90, x1 - x0 - 80, 70, 10, fill=C.WOOD_DARK))
    out.append(path(round_rect_d(x0 + 50, top + 30, x1 - x0 - 100, 90, 24), fill=C.CREAM))
    for x in (x0 + 80, x1 - 80):
        out.append(rect(x - 14, top + 150, 28, FLOOR - top - 150, 6, fill=C.WOOD_DARK))
    # pillow
    px, py = x0 + 190, top - 10
    out.append(path(smooth_d([(px - 130, py + 40), (px - 120, py - 40), (px, py - 60), (px + 120, py - 46), (px + 140, py + 30), (px, py + 55)]),
                    fill=C.WHITE, stroke=C.STONE, stroke_width=4))
    propped = expr in ("awake", "scared")
    tilt = {"awake": -18, "scared": -10, "asleep": -34, "quiet_tears": -62}.get(expr, -25)
    hx, hy = px + 20, py - 70 if propped else py - 40
    # a mirrored bed (headboard on the right) keeps the face turned to the viewer's right
    hd = head(p, hx, hy, expr, None, -1 if pose.mirror else 1)
    out.append(g(hd, transform=rotate(tilt, hx, hy + r * 0.6)))
    if expr == "quiet_tears":
        # the face sinks into the pillow: a fold of the pillow in front of the chin
        out.append(path(smooth_d([(px - 60, py + 50), (px - 20, py + 2), (px + 80, py - 10), (px + 150, py + 30), (px + 40, py + 58)]),
                        fill=C.WHITE, stroke=C.STONE, stroke_width=4))
    # duvet over the body, a hump towards the feet
    # pulled up to the chin when scared
    duvet_top = {"awake": py + 24, "scared": py - 4}.get(expr, py + 10)
    duvet = [(px + 40, duvet_top + 40), (px + 120, duvet_top - 10), (px + 300, duvet_top - 20), (px + 440, duvet_top + 10),
             (x1 - 40, top + 40), (x1 - 30, top + 140), (px - 60, top + 140), (px - 90, top + 90)]
    out.append(path(rounded_poly_d(duvet, [30, 60, 80, 60, 30, 12, 12, 30]), fill=C.DUSK))
    for k in range(4):
        x = px + 100 + k * 110
        out.append(circle(x, top + 40 - (k % 2) * 20, 10, fill=C.HONEY, opacity=0.9))
        out.append(polygon(star_points(x + 50, top + 80 + (k % 2) * 14, 14, 6), fill=C.HONEY, opacity=0.9))
    out.append(path("M%s Q%s %s" % (P(px - 80, top + 95), P(px + 200, top + 70), P(x1 - 40, top + 100)), fill="none",
                    stroke=mix(C.DUSK, C.INK, 0.25), stroke_width=6, stroke_linecap="round"))
    # an arm resting on the duvet
    if expr == "awake":
        hand = (px + 200, duvet_top + 10)
        out.append(stroke_path("M%s L%s" % (P(px + 70, duvet_top + 30), P(*hand)), p.top_color, m["arm_w"] + 6))
        out.append(stroke_path("M%s L%s" % (P(hand[0] - 30, hand[1]), P(*hand)), p.skin, m["arm_w"]))
        out.append(circle(hand[0] + 6, hand[1], m["hand_r"], fill=p.skin))
    return out


def figure(who, pose, expr):
    p = CAST[who]
    if pose.legs == "swing":
        out = swing_figure(p, pose, expr)
    elif pose.legs == "booster":
        out = booster_figure(p, pose, expr)
    elif pose.legs == "bed":
        out = bed_figure(p, pose, expr)
    elif pose.legs == "cot":
        out = cot_figure(p, pose, expr)
    else:
        out = standing_figure(p, pose, expr)
    if p.scale != 1.0 and pose.legs not in ("bed", "cot"):
        out = [g(out, transform="translate(%s %s) scale(%s)" % (fmt(CX * (1 - p.scale)), fmt(FLOOR * (1 - p.scale)), fmt(p.scale)))]
    if pose.mirror:
        out = [g(out, transform="translate(%s 0) scale(-1 1)" % fmt(2 * CX))]
    return [g(out, transform="translate(0 %s)" % fmt(SHIFT))]


def character_doc(name):
    who, pose, expr = CHARACTERS[name]
    d = Doc(W, H)
    d.add(figure(who, pose, expr))
    return d


def all_characters():
    return {"char/" + n: (lambda n=n: character_doc(n)) for n in CHARACTERS}
