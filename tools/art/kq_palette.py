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

# Tints of the settings: walls, floors, skies and the night room, each a soft step from the
# colours above so the backgrounds stay behind the people. Named by where they are used.
SETTING = {
    "supermarket_wall": "#efd9bf",
    "supermarket_sky_top": "#f3a46b",
    "supermarket_sky_bottom": "#f7d19b",
    "supermarket_shelf_back": "#d7b48c",
    "supermarket_floor": "#efe5d6",
    "supermarket_floor_tile": "#d9cbb8",
    "supermarket_belt_base": "#c9b7a3",
    "supermarket_till": "#b9a58f",
    "hallway_wall": "#cfe0d3",
    "hallway_floor": "#c99a6b",
    "kids_room_wall": "#f6dcc8",
    "kids_room_floor": "#d8ad7e",
    "kids_room_sky": "#9fd2ea",
    "kitchen_wall": "#f3e6c8",
    "kitchen_sky": "#a9d6e5",
    "kitchen_floor": "#e7d7bd",
    "kitchen_floor_tile": "#d4bf9f",
    "day_sky_top": "#8ecae6",
    "day_sky_bottom": "#dff1f5",
    "playground_grass": "#9cc78c",
    "playground_grass_far": "#8dbb7d",
    "playground_sand": "#f0d9a6",
    "living_room_wall": "#e9d7e6",
    "living_room_floor": "#c7956a",
    "living_room_sky_top": "#f7c99b",
    "living_room_sky_bottom": "#fbe6c6",
    "night_wall": "#4b5a86",
    "night_floor": "#6e5a6e",
    "night_sky_top": "#27305a",
    "night_sky_bottom": "#3c4a7c",
    "night_window_frame": "#8e8fb3",
    "night_curtains": "#6d6594",
    "night_door_frame": "#3e4872",
    "hall_light": "#f6d79d",
    "night_door": "#5a6494",
    "night_door_edge": "#4b5585",
    "night_table": "#7a5a66",
    "night_table_shade": "#5f4652",
    "night_rug": "#7c6aa0",
    "night_rug_pattern": "#a796c4",
    "baby_room_wall": "#55658f",
    "baby_room_floor": "#786676",
    "nursery_wall": "#f7e7b9",
    "nursery_floor": "#cfd8b8",
    "nursery_door": "#f08a6c",
    "school_wall": "#dde6ee",
    "school_floor": "#c9c2b4",
    "school_floor_tile": "#b9b1a2",
    "school_locker": "#8fb8c9",
    "landing_wall": "#eadfcf",
    "landing_floor": "#b98a62",
    "landing_door": "#f4efe6",
    "day_sky_bottom_far": "#e4f2f4",
    "pitch_grass": "#7fb069",
    "pitch_grass_stripe": "#8cbd75",
    "menu_sky_top": "#fde9d2",
    "menu_sky_middle": "#fbd6b8",
    "menu_sky_bottom": "#f6c6a4",
}

ALL = {k: v for k, v in globals().items() if isinstance(v, str) and v.startswith("#")}
