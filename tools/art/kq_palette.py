"""The one palette of the game's art. Every colour a generator writes comes from here."""

INK = "#3e2f3a"        # lines, facial features, dark details (never pure black)
INK_SOFT = "#6b5563"   # secondary lines
CREAM = "#fff6e9"      # paper, bubbles, glyphs on coloured discs
SAND = "#f6e3c6"       # light surfaces, walls
PEACH = "#f8c8a0"
CORAL = "#ee7b62"      # primary accent
TERRACOTTA = "#c8553d"
SUN = "#f4b942"        # mustard, gold, success
HONEY = "#fad889"
SAGE = "#8db48e"
LEAF = "#5e9a6a"
TEAL = "#3f8f8a"
TEAL_DARK = "#2f6f6b"
SKY = "#a9d6e5"
SKY_LIGHT = "#d8eef3"
DUSK = "#5b7db1"
NIGHT = "#34416b"
PLUM = "#8c5e8f"
LAVENDER = "#c9b3d9"
ROSE = "#f2a0a8"
BLUSH = "#f08a8a"
WOOD = "#b07a4f"
WOOD_DARK = "#7a5236"
WOOD_LIGHT = "#d9a878"
STONE = "#d9cfc4"
STONE_DARK = "#9c8f86"
WHITE = "#ffffff"
TEAR = "#7cc4e4"
DENIM = "#4f6d9a"
RED = "#d9534a"
DENIM_DARK = "#3d5780"
MOUTH = "#8a3b4a"

# Shadows are the ink colour at low opacity, never grey.
SHADOW = INK
SHADOW_OPACITY = 0.14

# Category colours: (main, light, dark).
CATEGORY = {
    "HandlingEmotions": (CORAL, "#fbd3c4", TERRACOTTA),
    "EngagingCooperation": (TEAL, "#cfe6dc", TEAL_DARK),
    "ResolvingConflicts": (DUSK, "#d7def0", NIGHT),
    "PraiseAndAppreciation": (SUN, "#fcebc0", "#c98f1c"),
}

SKIN = {
    "light": ("#fbdcc4", "#eab99a"),
    "fair": ("#f3c9a5", "#dfa57f"),
    "tan": ("#e3a87c", "#c98a5f"),
    "medium": ("#c68b5e", "#a96f45"),
    "brown": ("#9a6442", "#7f4f33"),
    "deep": ("#6e452d", "#583623"),
}

HAIR = {
    "black": "#2e2420",
    "dark": "#4a3024",
    "brown": "#74482c",
    "auburn": "#a4552e",
    "blond": "#e2b765",
    "grey": "#b7aca6",
}

ALL = {k: v for k, v in globals().items() if isinstance(v, str) and v.startswith("#")}
