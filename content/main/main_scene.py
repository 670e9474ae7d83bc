#!/usr/bin/env python3
"""Writes the main scene, assets/scenes/main.json.

The main scene is mostly repetition: four category tiles, four category menus, one scene button
per scene, one registry entry per scene and one pro-tip node per tip. Writing it by hand invites
copy slips (a tile bound to the wrong category, a scene button whose name digit and Owner disagree),
so this script builds it from two sources:

- the scene headers in content/scenes/*/*.scene (read with tools/content/scene_format.py): each
  scene's category, order, level path, analytics number, name key, pro-tip keys and its first
  background (the picture on its scene button);
- the layout below, in canvas units of the 1920 x 1080 reference canvas (the canvas scaler matches
  width, so the width is always 1920 units and the height follows the screen's shape).

    python3 content/main/main_scene.py           # write assets/scenes/main.json
    python3 content/main/main_scene.py --check   # fail when the written file is stale

Draw order on the canvas (later siblings draw on top): the level loader's node (levels play
there), the menu layer (UIManager: menus, intro, splash logo), the blur overlay, the level card
window, the settings panel, the feedback panel and the fade. The pop-ups sit outside the menu layer
because the menu layer is switched off while a level plays, and the settings panel and the
feedback panel are used then.
"""

import json
import os
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "content"))
import scene_format  # noqa: E402

OUT = ROOT / "assets" / "scenes" / "main.json"
CATEGORIES = ["HandlingEmotions", "EngagingCooperation", "ResolvingConflicts", "PraiseAndAppreciation"]

INK = "#3E2F3A"
INK_SOFT = "#6B5563"
CREAM = "#FFF6E9"
DIM = "#3E2F3AA6"

# Scene list geometry: the list focuses the scene whose button's left edge lies on the viewport's
# left edge, so a viewport one button wide, centred, puts the focused button in the middle of the
# screen, and an elastic view then stops exactly at the first and the last scene.
SCENE_BUTTON = (480, 290)
SCENE_STEP = 560


# --- small builders -------------------------------------------------------------------------


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    """A rectangle anchored at one point of its parent."""
    return {
        "anchorMin": list(anchor),
        "anchorMax": list(anchor),
        "anchoredPosition": list(pos),
        "sizeDelta": list(size),
        "pivot": list(pivot),
    }


STRETCH = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def node(name, r=None, components=None, children=None, active=True, scale=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if r is not None:
        n["rect"] = r
    if scale is not None:
        n["scale"] = list(scale)
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def comp(type_name, enabled=True, **fields):
    c = {"type": type_name}
    if not enabled:
        c["enabled"] = False
    if fields:
        c["fields"] = fields
    return c


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def asset(path):
    return {"asset": path}


def bind(target_path, component, method, args=None):
    b = {"target": ref(target_path, component), "method": method}
    if args is not None:
        b["args"] = args
    return b


def image(sprite=None, color=None, raycast=False, sliced=False, preserve=False, enabled=True, material=None,
          envelope=False):
    f = {"m_raycastTarget": raycast}
    if sprite:
        f["m_sprite"] = asset(sprite)
    if color:
        f["m_color"] = color
    if sliced:
        f["m_type"] = "Sliced"
    if preserve or envelope:
        f["m_preserveAspect"] = True
    if envelope:
        # Covers the screen on every shape, its overhang cropped: round shapes stay round.
        f["m_envelope"] = True
    if material:
        f["m_material"] = asset(material)
    return comp("Image", enabled=enabled, **f)


def text(size, color=INK, align="MiddleCenter", bold=False, value=""):
    """The fields of a text widget. Boxes are sized for the longest language: the main scene's
    test measures every text in all three."""
    f = {"m_text": value, "m_fontSize": size, "m_color": color, "m_alignment": align, "m_raycastTarget": False}
    if bold:
        f["m_fontStyle"] = "Bold"
    return f


def label(name, key, r, size, color=INK, align="MiddleCenter", bold=False):
    """A text node that shows a key of the translation table."""
    return node(name, r, [comp("Text", **text(size, color, align, bold)), comp("TranslatedText", TranslationKey=key)])


def button(path, on_click, target=None):
    """A button on the node at `path`; `on_click` is a list of bindings. Every control is an
    engine Button, so the keyboard navigator reaches it."""
    return comp("Button", m_targetGraphic=ref(target or path, "Image"), m_onClick=on_click)


def icon_button(name, path, r, icon, on_click, extra=()):
    return node(name, r, [image(icon, raycast=True, preserve=True), button(path, on_click)] + list(extra))


def text_button(name, path, r, key, on_click, sprite="art/ui/button.sprite", color=CREAM, size=40, icon=None):
    """A sliced button with a translated label (and an optional icon at its left)."""
    children = []
    if icon:
        children.append(node("Icon", rect((0, 0.5), (20 + 50, 4), (96, 96)), [image(icon, preserve=True)]))
        label_rect = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-150, -16], "anchoredPosition": [55, 4]}
    else:
        label_rect = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-60, -16], "anchoredPosition": [0, 4]}
    children.append(label("Label", key, label_rect, size, color, bold=True))
    return node(name, r, [image(sprite, raycast=True, sliced=True), button(path, on_click)], children)


# --- the scenes -----------------------------------------------------------------------------


# --- screen shapes ----------------------------------------------------------------------------
# The canvas keeps the whole 1920 x 1080 reference on every screen and grows along the longer
# side: on a portrait phone it is as wide as on a monitor and three times as tall, so the menus
# show small in a band across its middle unless they take another shape there. Aspect ratios are
# width / height: 0.5625 for the portrait screens, 1.333 to 2.37 for the landscape ones.
PORTRAIT = 0.5625


def portrait_scale(scale):
    """A curve of the scale a menu element takes by the screen's aspect: `scale` on a portrait
    screen, its own size from a square screen on."""
    return [{"t": PORTRAIT, "v": scale}, {"t": 1.0, "v": 1.0}]


def portrait(scale=None, position=None, size=None):
    """The shape an element takes on a portrait screen (UIPortraitPlacement)."""
    fields = {}
    if scale is not None:
        fields["m_ScaleCurve"] = portrait_scale(scale)
    if position is not None:
        fields.update(m_MovesInPortrait=True, m_PortraitPosition=list(position))
    if size is not None:
        fields.update(m_ResizesInPortrait=True, m_PortraitSize=list(size))
    return comp("UIPortraitPlacement", **fields)


def min_height_by_aspect(landscape, tall):
    """UIMinHeightAspectRatio for a layout element: `landscape` from a square screen on, `tall`
    on a portrait one, where the column has the height to spare."""
    return comp("UIMinHeightAspectRatio",
                m_ValueCurve=[{"t": PORTRAIT, "v": tall}, {"t": 1.0, "v": landscape}])


def read_scenes():
    problems = []
    by_category = {c: [] for c in CATEGORIES}
    for path in sorted((ROOT / "content" / "scenes").glob("*/*.scene")):
        scene = scene_format.scene_to_json(scene_format.parse_scene_file(path, problems))
        if problems:
            raise SystemExit("\n".join(str(p) for p in problems))
        first_view = scene["phases"][0]["views"][0]
        by_category[scene["category"]].append(
            {
                "id": scene["id"],
                "order": scene["order"],
                "path": scene["level_path"],
                "analytics": scene["analytics"],
                "name_key": scene["name"]["key"],
                "tips": [t["key"] for t in scene["tips"]],
                "background": "art/" + first_view["background"] + ".svg",
                "debrief_key": scene["id"] + "_Debrief" if scene["debrief"] else "",
            }
        )
    for category, scenes in by_category.items():
        scenes.sort(key=lambda s: s["order"])
        orders = [s["order"] for s in scenes]
        if orders != list(range(1, len(scenes) + 1)):
            raise SystemExit(f"{category}: scene orders {orders} are not 1..{len(scenes)}")
    return by_category


def registry(scenes):
    categories = []
    for category in CATEGORIES:
        levels = [
            node(
                s["id"],
                components=[
                    comp("LevelOwner", TranslationKey=s["name_key"], AnalyticsId=s["analytics"], m_levelPath=s["path"],
                         DebriefKey=s["debrief_key"])
                ],
            )
            for s in scenes[category]
        ]
        categories.append(
            node(
                category + "Data",
                components=[
                    comp(
                        "CategoryOwner",
                        Type=category,
                        Levels=[ref(f"Registry/{category}Data/{s['id']}", "LevelOwner") for s in scenes[category]],
                    )
                ],
                children=levels,
            )
        )
    return node(
        "Registry",
        components=[
            comp("ScenesDataBase", CategoriesData=[ref(f"Registry/{c}Data", "CategoryOwner") for c in CATEGORIES])
        ],
        children=categories,
    )


def pro_tips(scenes):
    tips = []
    for category in CATEGORIES:
        for s in scenes[category]:
            for key in s["tips"]:
                tips.append(
                    node(
                        key,
                        components=[
                            comp(
                                "ProTip",
                                TranslationKey=key,
                                Category=category,
                                Owner=ref(f"Registry/{category}Data/{s['id']}", "LevelOwner"),
                            ),
                            comp("TranslatedProTip"),
                        ],
                    )
                )
    return node("ProTips", components=[comp("ProTipManager")], children=tips)


def game_services(scenes):
    audio = node(
        "Audio",
        components=[
            comp(
                "Audio",
                m_clickSource=ref("Game/Audio/Click", "AudioSource"),
                m_soundtrackSource=ref("Game/Audio/Soundtrack", "AudioSource"),
            )
        ],
        children=[
            node("Click", active=False, components=[comp("AudioSource", m_clip=asset("audio/click.wav"), m_playOnAwake=True, m_volume=0.8)]),
            node(
                "Soundtrack",
                active=False,
                components=[comp("AudioSource", m_clip=asset("audio/soundtrack.wav"), m_playOnAwake=True, m_loop=True)],
            ),
        ],
    )
    return node(
        "Game",
        components=[
            comp("Game", m_scenes=ref("Canvas/Levels", "Scenes")),
            comp("I18n", m_translationsSource="Offline"),
            comp("Downloader", m_SupportedLanguages=6),
        ],
        children=[
            audio,
            node("Narrator", components=[comp("Narrator")]),
            node("GameCenter", components=[comp("GameCenterManager")]),
            pro_tips(scenes),
        ],
    )


# --- main menu ------------------------------------------------------------------------------

MENUS = "Canvas/Menus"
MAIN = MENUS + "/MainMenu"
TILE = (380, 534)
TILE_GAP = 60
# On a portrait screen the four tiles stand two by two, larger; a row's pitch leaves room for the
# card that hangs below each tile.
TILE_PORTRAIT_SCALE = 1.6
TILE_PORTRAIT_PITCH = ((TILE[0] + TILE_GAP) * TILE_PORTRAIT_SCALE, (TILE[1] + 161 + TILE_GAP) * TILE_PORTRAIT_SCALE)


def tile(category, index, count):
    path = f"{MAIN}/Strip/Scroll/Tiles/{category}"
    card = path + "/Card"
    x = -((count - 1) * (TILE[0] + TILE_GAP)) / 2 + index * (TILE[0] + TILE_GAP)
    column, row = index % 2, index // 2
    portrait_position = ((column - 0.5) * TILE_PORTRAIT_PITCH[0], (0.5 - row) * TILE_PORTRAIT_PITCH[1] + 120)
    card_node = node(
        "Card",
        rect((0.5, 0), (0, -90), (230, 142)),
        [
            comp("Button", m_targetGraphic=ref(card + "/Picture", "Image"), m_onClick=[bind(card, "CardButton", "OpenCard")]),
            comp(
                "Animator",
                enabled=False,
                m_clips=[asset("anim/card_notification.anim")],
            ),
            comp(
                "CardButton",
                CardRef=ref(card + "/Picture"),
                CardCompleteRef=ref(card + "/Complete"),
                ScoreText=ref(card + "/Score", "Text"),
            ),
        ],
        [
            node("Picture", STRETCH, [image(f"art/ui/card_{category}.svg", raycast=True)]),
            node("Complete", STRETCH, [image(f"art/ui/card_{category}_complete.svg", raycast=True)], active=False),
            node("Score", rect((1, 0.5), (-62, 0), (96, 60)), [comp("Text", **text(34, INK, bold=True))]),
        ],
    )
    return node(
        category,
        rect((0.5, 0.5), (x, 50), TILE),
        [
            image(f"art/ui/tile_{category}.svg", raycast=True),
            comp("Button", m_targetGraphic=ref(path, "Image"), m_onClick=[bind(path, "CategoryButton", "OpenCategory")]),
            comp(
                "CategoryButton",
                ContentImage=ref(path, "Image"),
                SoonSprite=asset("art/ui/tile_coming_soon.svg"),
                TargetCategory=category,
            ),
            portrait(TILE_PORTRAIT_SCALE, portrait_position),
        ],
        [
            label("Name", f"Category_{category}", rect((0.5, 0), (0, 72), (340, 100)), 34, INK, bold=True),
            card_node,
        ],
    )


def main_menu():
    tiles = [tile(c, i, len(CATEGORIES)) for i, c in enumerate(CATEGORIES)]
    content_width = len(CATEGORIES) * TILE[0] + (len(CATEGORIES) - 1) * TILE_GAP
    strip = node(
        "Strip",
        STRETCH,
        children=[
            node(
                "Scroll",
                rect((0.5, 0.5), (0, -50), (1920, 740)),
                [
                    image(color="#FFFFFF00", raycast=True),
                    comp(
                        "MainMenuScrollRect",
                        m_content=ref(f"{MAIN}/Strip/Scroll/Tiles"),
                        m_horizontal=True,
                        m_vertical=False,
                        m_movementType="Elastic",
                    ),
                ],
                [node("Tiles", rect((0.5, 0.5), (0, 0), (content_width, 740)), children=tiles)],
            )
        ],
    )
    header = node(
        "Header",
        STRETCH,
        children=[label("Tagline", "MainMenu_Tagline", rect((0.5, 1), (0, -205), (1500, 60)), 38, INK_SOFT)],
    )
    footer = node(
        "Footer",
        STRETCH,
        children=[
            icon_button(
                "Settings",
                f"{MAIN}/Footer/Settings",
                rect((1, 1), (-110, -100), (140, 140)),
                "art/ui/icon_settings.svg",
                [{"target": ref("Canvas/Settings/Panel/ResetProgress/Confirm"), "method": "SetActive", "args": [False]},
                 bind("Canvas/Settings", "UISettings", "OpenFromMainMenu")],
                extra=[portrait(1.6)],
            )
        ],
    )
    # The tip of the moment: rests just past the right edge and slides in over the meadow a moment
    # after the menu shows, with a tip of a scene picked at random.
    tip_label = node(
        "TipOfTheMoment",
        rect((1, 0), (0, 150), (1100, 150), pivot=(0, 0.5)),
        [
            image("art/ui/button_light.sprite", sliced=True),
            comp("ProTipLabel", ProTipText=ref(f"{MAIN}/TipOfTheMoment/Text", "TranslatedText"),
                 m_ShowWhenEnabled=True, m_ShowDelay=1.5),
        ],
        [label("Text", "No Pro Tips found", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-80, -24]}, 30, INK)],
    )
    return node(
        "MainMenu",
        STRETCH,
        [
            comp(
                "MainMenu",
                IncomingElements=[ref(f"{MAIN}/Header"), ref(f"{MAIN}/Strip"), ref(f"{MAIN}/Footer")],
                m_DelayForNext=0.12,
                m_Incomingduration=0.6,
                m_TitleTransform=ref(f"{MAIN}/Title"),
            )
        ],
        [
            moving_background(["art/bg/menu_main.svg"] + [f"art/bg/menu_{c}.svg" for c in CATEGORIES], 6.0),
            title_node("Title", rect((0.5, 1), (0, -100), (1200, 160))),
            header,
            strip,
            footer,
            tip_label,
        ],
    )


# The menus' backgrounds slowly cross-fade through their pictures and drift against the pointer
# (a far layer: against it). The picture is a little larger than the screen so that the drift
# never shows its edge.
PARALLAX = (-22, -14)
BACKGROUND_BLEED = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [2 * 26, 2 * 18]}


def moving_background(pictures, seconds, extra=()):
    return node(
        "Background",
        BACKGROUND_BLEED,
        [
            image(pictures[0], material="materials/blend.mat", envelope=True),
            comp("AlphaBlendingAnimation", m_Sources=[asset(p) for p in pictures], m_BlendDuration=seconds),
            comp("PointerParallax", m_MaxTranslationX=PARALLAX[0], m_MaxTranslationY=PARALLAX[1]),
            *extra,
        ],
    )


def title_node(name, r, scale=None):
    # The intro's title copy glides onto this title at the scale it ends at, smaller on a screen
    # wider than 16:9: the title keeps that scale, so the hand-over does not jump.
    return node(
        name,
        r,
        [comp("Text", **text(112, INK, bold=True)), comp("TranslatedText", TranslationKey="MainMenu_Title"),
         comp("UIScaleAspectRatio", m_BaseAspect=16 / 9)],
        scale=scale,
    )


# --- category menus -------------------------------------------------------------------------


def scene_button(category, s, index):
    menu = f"{MENUS}/{category}Menu"
    content = f"{menu}/List/Scroll/Viewport/Content"
    name = f"{s['order']}{s['id']}"
    path = f"{content}/{name}"
    x = index * SCENE_STEP + SCENE_BUTTON[0] / 2
    badge = path + "/Badge"
    return node(
        name,
        rect((0, 0.5), (x, 0), SCENE_BUTTON),
        [
            image("art/ui/panel.sprite", raycast=True, sliced=True),
            comp("Button", m_targetGraphic=ref(path, "Image"), m_onClick=[bind(path, "SceneButton", "LoadNewLevel")]),
            comp("SceneButton", Owner=ref(f"Registry/{category}Data/{s['id']}", "LevelOwner")),
            comp(
                "TestCatUIButton",
                m_ScaleCurve=[{"t": 0, "v": 0.72}, {"t": 1, "v": 1.0}],
            ),
        ],
        [
            node("Picture", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40]},
                 [image(s["background"])]),
            node("Play", rect((0.5, 0.5), (0, 0), (120, 120)), [image("art/ui/icon_play.svg", preserve=True)]),
            node(
                "Badge",
                rect((1, 1), (-18, -18), (112, 112)),
                [comp("SuccessButton", SuccessImage=ref(badge + "/Success", "Image"),
                      FavoriteImage=ref(badge + "/Favourite", "Image"), TweenTime=0.4)],
                [
                    node("Success", STRETCH, [image("art/ui/badge_success.svg", raycast=True, enabled=False)]),
                    node("Favourite", STRETCH, [image("art/ui/badge_favourite.svg", raycast=True, enabled=False)]),
                ],
            ),
        ],
    )


TIPS_WIDTH = 1600


def break_node(width, height, tall_height=None):
    """A separator between two pro tips: the layout gives the holder the column's width, the
    divider itself stays short and centred. With `tall_height` it takes that height on a
    portrait screen, where the column has room to let the tips breathe."""
    components = [comp("LayoutElement", m_preferredHeight=height, m_minHeight=height)]
    if tall_height is not None:
        components.append(min_height_by_aspect(height, tall_height))
    return node(
        "_break",
        rect((0.5, 1), (0, 0), (width, height)),
        components,
        [node("Line", rect((0.5, 0.5), (0, 0), (width, 20)), [image("art/ui/divider.sprite", sliced=True)])],
    )


def category_menu(category, scenes):
    menu = f"{MENUS}/{category}Menu"
    content = f"{menu}/List/Scroll/Viewport/Content"
    list_menu = ref(content, "CategoryScrollMenu")
    tips = f"{menu}/Tips"
    count = len(scenes)
    buttons = [scene_button(category, s, i) for i, s in enumerate(scenes)]
    # Two empty pages after the scenes: the scroll view's next step refuses the last two pages, so
    # these let the next arrow reach every scene.
    buttons += [node("_end1", rect((0, 0.5), (0, 0), (0, 0))), node("_end2", rect((0, 0.5), (0, 0), (0, 0)))]
    content_width = (count - 1) * SCENE_STEP + SCENE_BUTTON[0]
    ignore = comp("LayoutElement", m_ignoreLayout=True)
    # On a portrait screen the list shows its scenes larger, the neighbours of the focused one
    # reaching to the screen's edges.
    scroll_list = node(
        "List",
        rect((0.5, 1), (0, 0), (1920, 330)),
        [portrait(1.8)],
        children=[
            node(
                "Scroll",
                STRETCH,
                [
                    image(color="#FFFFFF00", raycast=True),
                    comp(
                        "CategoryMenuScrollRect",
                        m_content=ref(content),
                        m_viewport=ref(f"{menu}/List/Scroll/Viewport"),
                        m_horizontal=True,
                        m_vertical=False,
                        m_movementType="Elastic",
                        m_decelerationRate=0.12,
                    ),
                ],
                [
                    node(
                        "Viewport",
                        rect((0.5, 0.5), (0, 0), (SCENE_BUTTON[0], 330)),
                        children=[
                            node(
                                "Content",
                                rect((0, 0.5), (0, 0), (content_width, 330), pivot=(0, 0.5)),
                                [
                                    comp(
                                        "CategoryScrollMenu",
                                        CategoryNameText=ref(f"{menu}/SceneName/Curve", "CurvedText"),
                                        m_ScrollRect=ref(f"{menu}/List/Scroll", "CategoryMenuScrollRect"),
                                        ProTipsUpdated=[{"target": ref(tips, "CategoryProTips"), "method": "UpdateProTips", "passEventArguments": True}],
                                        ClosestDistanceChanged=[{"target": ref(tips, "CategoryProTips"), "method": "SetProTipsAlpha", "passEventArguments": True}],
                                        ScrollMoved=[bind(tips, "CategoryProTips", "CancelShowProTips")],
                                        ScrollStoped=[bind(tips, "CategoryProTips", "ShowProTips")],
                                    )
                                ],
                                buttons,
                            )
                        ],
                    ),
                    icon_button("Previous", f"{menu}/List/Scroll/Previous", rect((0.5, 0.5), (-330, 0), (104, 104)),
                                "art/ui/icon_arrow_left.svg", [bind(content, "CategoryScrollMenu", "SnapToPrevious")]),
                    icon_button("Next", f"{menu}/List/Scroll/Next", rect((0.5, 0.5), (330, 0), (104, 104)),
                                "art/ui/icon_arrow_right.svg", [bind(content, "CategoryScrollMenu", "SnapToNext")]),
                ],
            )
        ],
    )
    tip_template = node(
        "ProTip",
        rect((0.5, 1), (0, 0), (TIPS_WIDTH, 40)),
        [comp("Text", **text(30, INK, "UpperCenter"))],
    )
    break_template = break_node(240, 20, tall_height=48)
    return node(
        f"{category}Menu",
        STRETCH,
        [
            comp(
                "CategoryMenu",
                Type=category,
                m_CategoryScrollMenu=list_menu,
                m_AspectRatioSpacing=[{"t": PORTRAIT, "v": 170}, {"t": 1.333, "v": 90}, {"t": 1.778, "v": 24},
                                      {"t": 2.222, "v": -12}],
            ),
            comp(
                "VerticalLayoutGroup",
                m_padding=[0, 0, 30, 0],
                m_spacing=24,
                m_childAlignment="UpperCenter",
                m_childControlWidth=False,
                m_childControlHeight=False,
                m_childForceExpandWidth=False,
                m_childForceExpandHeight=False,
            ),
        ],
        [
            moving_background([f"art/bg/menu_{category}.svg", "art/bg/menu_main.svg"], 9.0, [ignore]),
            node(
                "Header",
                rect((0.5, 1), (0, 0), (1920, 140)),
                [portrait(1.35)],
                children=[
                    label("Title", f"Category_{category}", rect((0.5, 1), (0, 0), (1300, 96), pivot=(0.5, 1)), 68, INK, bold=True),
                    label("Description", f"Category_{category}_Description",
                          rect((0.5, 1), (0, -92), (1300, 46), pivot=(0.5, 1)), 32, INK_SOFT),
                ],
            ),
            node(
                "SceneName",
                rect((0.5, 1), (0, 0), (1920, 90)),
                [portrait(1.5)],
                children=[
                    node(
                        "Curve",
                        rect((0.5, 0.5), (0, -10), (1000, 80)),
                        [comp("CurvedText", Radius=1600, WrapAngle=36, ScaleFactor=1,
                              **text(56, INK, "MiddleCenter", bold=True))],
                    )
                ],
            ),
            scroll_list,
            # On a portrait screen the column is narrower in its own units and drawn larger: its
            # lines are as wide on the screen and the text half as large again.
            node(
                "Tips",
                rect((0.5, 1), (0, 0), (TIPS_WIDTH, 440), pivot=(0.5, 1)),
                [
                    portrait(1.5, size=(1220, 1000)),
                    comp(
                        "VerticalLayoutGroup",
                        m_spacing=8,
                        m_childAlignment="UpperCenter",
                        m_childControlWidth=True,
                        m_childControlHeight=True,
                        m_childForceExpandWidth=True,
                        m_childForceExpandHeight=False,
                    ),
                    comp("CategoryProTips", m_ProTipTemplate=tip_template, m_BreakTemplate=break_template),
                ],
            ),
        ],
    )


def category_stuff():
    path = f"{MENUS}/CategoryStuff"
    return node(
        "CategoryStuff",
        STRETCH,
        children=[
            node(
                "Back",
                rect((0, 1), (110, -100), (140, 140)),
                [
                    image("art/ui/icon_back.svg", raycast=True, preserve=True),
                    comp("Button", m_targetGraphic=ref(path + "/Back", "Image")),
                    comp("BackToMainMenuButton"),
                    portrait(1.6),
                ],
            )
        ],
        active=False,
    )


# --- intro, splash logo ---------------------------------------------------------------------


def intro():
    path = f"{MENUS}/Intro"
    return node(
        "Intro",
        STRETCH,
        [
            comp("Animator", enabled=False, m_clips=[asset("anim/intro.anim")]),
            comp(
                "IntroController",
                m_IndependentTitleTransform=ref(path + "/Title"),
                MainMenuRef=ref(MAIN, "MainMenu"),
                m_Anim=ref(path, "Animator"),
            ),
        ],
        [
            node("Backdrop", STRETCH, [image("art/bg/menu_main.svg", envelope=True)]),
            # The emblem starts exactly where and as the splash logo (BufferLogo) stands, so the
            # hand-over from the splash is seamless.
            node("Emblem", rect((0.5, 0.5), (0, 0), (900, 420)), [image("art/ui/logo.svg", preserve=True)]),
            # The title copy plays while the first table is still fading in on every translated
            # text, so it carries the game's name itself (the same in every language).
            node("Title", rect((0.5, 0.5), (0, -330), (1200, 160)), scale=(1.3, 1.3, 1),
                 children=[node("Pop", STRETCH, [comp("Text", **text(112, INK, bold=True, value="Kin Quest"))],
                                scale=(0, 0, 1))]),
        ],
    )


def menus(scenes):
    category_menus = [category_menu(c, scenes[c]) for c in CATEGORIES]
    return node(
        "Menus",
        STRETCH,
        [
            comp(
                "UIManager",
                MainCanvas=ref("Canvas", "Canvas"),
                Intro=ref(f"{MENUS}/Intro", "IntroController"),
                MainMenu=ref(MAIN, "MainMenu"),
                CategoryMenus=[ref(f"{MENUS}/{c}Menu", "CategoryMenu") for c in CATEGORIES],
                Card=ref("Canvas/Card", "UICard"),
                Settings=ref("Canvas/Settings", "UISettings"),
                CategoryStuff=ref(f"{MENUS}/CategoryStuff"),
                BufferLogo=ref(f"{MENUS}/BufferLogo", "Image"),
                CreditsText=ref(f"{MENUS}/Credits", "Text"),
                m_IsHorizontalDevice=True,
            )
        ],
        [main_menu()]
        + category_menus
        + [
            category_stuff(),
            intro(),
            # The splash scene's logo, left in place until the first table has arrived.
            node("BufferLogo", rect((0.5, 0.5), (0, 0), (900, 420)), [image("art/ui/logo.svg", preserve=True)]),
            # Shown only before the translation table is in, so it cannot be translated: the
            # studio's line stays in English.
            node("Credits", rect((0.5, 0), (0, 60), (1400, 50)),
                 [comp("Text", **text(28, INK_SOFT, value="Stories and illustrations by the Kin Quest team"))]),
        ],
    )


# --- pop-ups --------------------------------------------------------------------------------


def blur():
    return node(
        "Blur",
        STRETCH,
        [
            image("art/ui/blur.svg", raycast=True, material="materials/blur.mat"),
            comp("Blur", m_BlurColor="#FFF1E0", m_Bright=0.18, m_BlureSize=2.2),
        ],
    )


def card_window():
    path = "Canvas/Card"
    staff = path + "/Staff"
    buttons = path + "/Buttons"
    tip_template = node(
        "Tip",
        rect((0.5, 1), (0, 0), (960, 60)),
        [
            comp("Text", **text(39, INK, "UpperLeft")),
            comp("CardProTip", ProTipValue=ref("", "Text")),
        ],
    )
    break_template = break_node(360, 26, tall_height=40)
    return node(
        "Card",
        rect((0.5, 0.5), (0, 0), (1920, 1080)),
        [
            image(color="#FFFFFF00", raycast=True),
            comp("ScrollRect", m_content=ref(staff), m_horizontal=True, m_vertical=True, m_movementType="Elastic"),
            comp(
                "UICard",
                m_titleRef=ref(staff + "/Title", "Text"),
                m_LevelName=ref(staff + "/LevelName", "Text"),
                m_proTipsContainer=ref(staff + "/Tips"),
                m_proTipTemplate=tip_template,
                m_BreakTemplate=break_template,
                m_staffRect=ref(staff),
                m_screenshotMask=ref(staff + "/Mask", "Image"),
                m_buttonsAnchorX=ref(staff),
                m_buttonsArea=ref(buttons),
                m_whyButton=ref(buttons + "/Why"),
                x=0.85,
                y=0.65,
            ),
        ],
        [
            node(
                "Staff",
                rect((0.5, 0.5), (0, 0), (1100, 1640)),
                [image("art/ui/panel.sprite", raycast=True, sliced=True)],
                [
                    node("Emblem", rect((0.5, 1), (0, -50), (200, 200), pivot=(0.5, 1)),
                         [image("art/ui/tip_bullet.svg", preserve=True)]),
                    node("Title", rect((0.5, 1), (0, -265), (960, 80), pivot=(0.5, 1)),
                         [comp("Text", **text(56, INK_SOFT, bold=True))]),
                    node("LevelName", rect((0.5, 1), (0, -345), (960, 200), pivot=(0.5, 1)),
                         [comp("Text", **text(72, INK, bold=True))]),
                    label("TipsHeading", "Card_ProTips", rect((0.5, 1), (0, -555), (960, 64), pivot=(0.5, 1)),
                          44, "#C4553F", bold=True),
                    node("Divider", rect((0.5, 1), (0, -625), (420, 30), pivot=(0.5, 1)),
                         [image("art/ui/divider.sprite", sliced=True)]),
                    node(
                        "Tips",
                        rect((0.5, 1), (0, -675), (960, 915), pivot=(0.5, 1)),
                        [comp("VerticalLayoutGroup", m_spacing=16, m_childAlignment="UpperCenter",
                              m_childControlWidth=True, m_childControlHeight=True,
                              m_childForceExpandWidth=True, m_childForceExpandHeight=False)],
                    ),
                    node("Mask", STRETCH, [image("art/ui/screenshot_mask.svg", enabled=True)], active=False),
                ],
            ),
            node(
                "Buttons",
                rect((0.5, 0.5), (0, 0), (1920, 1080)),
                children=[
                    icon_button("Previous", buttons + "/Previous", rect((0.5, 0.5), (-570, 0), (130, 130)),
                                "art/ui/icon_arrow_left.svg", [bind(path, "UICard", "PrevLevel")]),
                    icon_button("Next", buttons + "/Next", rect((0.5, 0.5), (570, 0), (130, 130)),
                                "art/ui/icon_arrow_right.svg", [bind(path, "UICard", "NextLevel")]),
                    icon_button("Close", buttons + "/Close", rect((0.5, 0.5), (570, 420), (130, 130)),
                                "art/ui/icon_close.svg", [bind(path, "UICard", "Hide")]),
                    node(
                        "Zoom",
                        rect((0.5, 0.5), (570, -260), (130, 130)),
                        [
                            image("art/ui/icon_zoom.svg", raycast=True, preserve=True),
                            button(buttons + "/Zoom", [bind(path, "UICard", "Zoom")]),
                            comp("UIZoomCard", m_zoomSprite=asset("art/ui/icon_zoom.svg"),
                                 m_unzoomSprite=asset("art/ui/icon_unzoom.svg")),
                        ],
                    ),
                    text_button("Why", buttons + "/Why", rect((0.5, 0.5), (590, 250), (260, 100)), "Debrief_Open",
                                [bind(path, "UICard", "ShowDebrief")], sprite="art/ui/button_light.sprite", color=INK, size=32),
                    icon_button("Share", buttons + "/Share", rect((0.5, 0.5), (570, -410), (130, 130)),
                                "art/ui/icon_share.svg", [bind(path, "UICard", "MakeScreenshot")]),
                ],
            ),
        ],
    )


# The debrief page: two columns of sections, each a heading over its text. The boxes are sized for
# the longest text each part may hold (docs/authoring.md); the content check measures every
# scene's texts in them in every language.
DEBRIEF_PANEL = (1720, 1010)
DEBRIEF_COLUMN_W = 760
DEBRIEF_HEADING_H = 54
DEBRIEF_BODY_FONT = 30
DEBRIEF_GAP = 14
# part, heading key, body height, column (-1 left, 1 right)
DEBRIEF_SECTIONS = [
    ("Child", "Debrief_Child", 196, -1),
    ("Principle", "Debrief_Principle", 156, -1),
    ("Words", "Debrief_Words", 196, -1),
    ("Expect", "Debrief_Expect", 196, 1),
    ("Repair", "Debrief_Repair", 196, 1),
    ("Choice", "Debrief_Choice", 196, 1),
]


def debrief_page():
    path = "Canvas/Debrief"
    page = path + "/Page"
    panel = page + "/Panel"
    sections = []
    tops = {-1: -200, 1: -200}
    for part, heading, body_h, column in DEBRIEF_SECTIONS:
        height = DEBRIEF_HEADING_H + body_h
        x = column * (DEBRIEF_COLUMN_W / 2 + 40)
        sections.append(node(
            part,
            rect((0.5, 1), (x, tops[column]), (DEBRIEF_COLUMN_W, height), pivot=(0.5, 1)),
            children=[
                label("Heading", heading, rect((0.5, 1), (0, 0), (DEBRIEF_COLUMN_W, DEBRIEF_HEADING_H), pivot=(0.5, 1)),
                      34, "#C4553F", "UpperLeft", bold=True),
                node("Body", rect((0.5, 1), (0, -DEBRIEF_HEADING_H), (DEBRIEF_COLUMN_W, body_h), pivot=(0.5, 1)),
                     [comp("Text", **text(DEBRIEF_BODY_FONT, INK, "UpperLeft")), comp("TranslatedText", TranslationKey="")]),
            ],
        ))
        tops[column] -= height + DEBRIEF_GAP
    return node(
        "Debrief",
        STRETCH,
        [comp(
            "DebriefView",
            m_Page=ref(page),
            m_Title=ref(panel + "/Title", "TranslatedText"),
            m_Bodies=[ref(panel + "/" + part + "/Body", "TranslatedText") for part, *_ in DEBRIEF_SECTIONS],
            m_RepairSection=ref(panel + "/Repair"),
            m_ChoiceSection=ref(panel + "/Choice"),
        )],
        [node(
            "Page",
            STRETCH,
            [image("art/ui/fade.svg", color=DIM, raycast=True)],
            [node(
                "Panel",
                rect((0.5, 0.5), (0, 0), DEBRIEF_PANEL),
                [image("art/ui/panel.sprite", raycast=True, sliced=True)],
                [
                    label("Heading", "Debrief_Title", rect((0.5, 1), (0, -44), (1300, 60), pivot=(0.5, 1)), 40, "#C4553F", bold=True),
                    node("Title", rect((0.5, 1), (0, -104), (1300, 76), pivot=(0.5, 1)),
                         [comp("Text", **text(54, INK, bold=True)), comp("TranslatedText", TranslationKey="")]),
                    icon_button("Close", panel + "/Close", rect((1, 1), (-90, -90), (120, 120)),
                                "art/ui/icon_close.svg", [bind(path, "DebriefView", "Close")]),
                ] + sections,
            )],
            active=False,
        )],
    )


def settings_panel():
    path = "Canvas/Settings"
    panel = path + "/Panel"
    rows = panel

    def toggle(name, y, key, method, muted_icon, audible_icon):
        # The panel shows a channel's muted flag: the toggle's Enabled picture stands for muted.
        return node(
            name,
            rect((0.5, 1), (0, y), (720, 120)),
            children=[
                node(
                    "Toggle",
                    rect((0, 0.5), (60, 0), (120, 120)),
                    [
                        image(audible_icon, raycast=True, preserve=True),
                        button(f"{rows}/{name}/Toggle", [bind(path, "UISettings", method)]),
                        comp("UISettingsButton", Enabled=asset(muted_icon), Disabled=asset(audible_icon)),
                    ],
                ),
                label("Label", key, rect((0, 0.5), (420, 0), (520, 90)), 44, INK, "MiddleLeft", bold=True),
            ],
        )

    language = node(
        "Language",
        rect((0.5, 1), (0, -500), (720, 120)),
        [comp("UILanguageLabel",
              m_PrevLanguage=ref(f"{rows}/Language/Previous", "Button"),
              m_NextLanguage=ref(f"{rows}/Language/Next", "Button"),
              m_CurrentLanguageText=ref(f"{rows}/Language/Current", "TranslatedText"))],
        [
            node("Previous", rect((0, 0.5), (60, 0), (110, 110)),
                 [image("art/ui/icon_arrow_left.svg", raycast=True, preserve=True),
                  comp("Button", m_targetGraphic=ref(f"{rows}/Language/Previous", "Image"))]),
            node("Globe", rect((0.5, 0.5), (-205, 0), (70, 70)), [image("art/ui/icon_language.svg", preserve=True)]),
            label("Current", "Settings_CurrentLanguage", rect((0.5, 0.5), (40, 0), (360, 90)), 48, INK, bold=True),
            node("Next", rect((1, 0.5), (-60, 0), (110, 110)),
                 [image("art/ui/icon_arrow_right.svg", raycast=True, preserve=True),
                  comp("Button", m_targetGraphic=ref(f"{rows}/Language/Next", "Image"))]),
        ],
    )
    confirm = f"{panel}/ResetProgress/Confirm"
    hide_confirm = {"target": ref(confirm), "method": "SetActive", "args": [False]}
    # Erasing every completed scene cannot be undone, so the reset asks first: the panel's own
    # reset runs only from the confirmation's erase button. The question lies over the whole panel
    # but belongs to the reset row, so it is hidden with that row in a running scene; closing or
    # opening the panel puts it away.
    confirm_node = node(
        "Confirm",
        rect((0.5, 0.5), (0, 190), (900, 940)),
        [image("art/ui/panel.sprite", raycast=True, sliced=True)],
        [
            node("Icon", rect((0.5, 1), (0, -150), (140, 140)), [image("art/ui/icon_reset.svg", preserve=True)]),
            label("Question", "Settings_ResetProgress_Confirm", rect((0.5, 1), (0, -370), (740, 220)), 44, INK, bold=True),
            text_button("Yes", f"{confirm}/Yes", rect((0.5, 0), (-180, 150), (320, 120)), "Settings_ResetProgress_Yes",
                        [hide_confirm, bind(path, "UISettings", "ResetProgress")]),
            text_button("No", f"{confirm}/No", rect((0.5, 0), (180, 150), (320, 120)), "Settings_ResetProgress_No",
                        [hide_confirm], sprite="art/ui/button_light.sprite", color=INK),
        ],
        active=False,
    )
    reset = node(
        "ResetProgress",
        rect((0.5, 1), (0, -660), (700, 120)),
        children=[
            text_button("Button", f"{rows}/ResetProgress/Button", STRETCH, "Settings_ResetProgress",
                        [{"target": ref(confirm), "method": "SetActive", "args": [True]}],
                        sprite="art/ui/button_light.sprite", color=INK, size=38, icon="art/ui/icon_reset.svg"),
            confirm_node,
        ],
    )
    play_controls = node(
        "PlayControls",
        rect((0.5, 1), (0, -560), (720, 280)),
        children=[
            text_button("Restart", f"{rows}/PlayControls/Restart", rect((0.5, 1), (0, 0), (700, 120), pivot=(0.5, 1)),
                        "Settings_RestartScene", [bind(path, "UISettings", "RestartCurrentLevel")],
                        sprite="art/ui/button_light.sprite", color=INK, size=38, icon="art/ui/icon_restart.svg"),
            text_button("BackToMenu", f"{rows}/PlayControls/BackToMenu", rect((0.5, 1), (0, -150), (700, 120), pivot=(0.5, 1)),
                        "Settings_BackToMenu", [bind(path, "UISettings", "BackToMainMenu")],
                        sprite="art/ui/button_light.sprite", color=INK, size=38, icon="art/ui/icon_home.svg"),
        ],
    )
    your_data = text_button("YourData", f"{rows}/YourData", rect((0.5, 1), (0, -800), (700, 120)), "Settings_YourData",
                            [hide_confirm, bind("Canvas/YourData", "UIYourData", "Open")],
                            sprite="art/ui/button_light.sprite", color=INK, size=38, icon="art/ui/icon_data.svg")
    return node(
        "Settings",
        rect((0.5, 0.5), (0, 0), (900, 940)),
        [
            comp(
                "UISettings",
                m_LanguageLabel=ref(f"{rows}/Language", "UILanguageLabel"),
                m_settingsButton=ref(f"{MAIN}/Footer/Settings"),
                m_soundsButton=ref(f"{rows}/Sound/Toggle", "UISettingsButton"),
                m_musicButton=ref(f"{rows}/Music/Toggle", "UISettingsButton"),
                m_restartSceneButton=ref(f"{rows}/PlayControls"),
                m_resetProgressButton=ref(f"{rows}/ResetProgress"),
            )
        ],
        [
            node(
                "Panel",
                STRETCH,
                [image("art/ui/panel.sprite", raycast=True, sliced=True), portrait(1.7)],
                [
                    label("Title", "Settings_Title", rect((0.5, 1), (0, -90), (700, 100)), 68, INK, bold=True),
                    toggle("Sound", -200, "Settings_Sound", "ToggleSound", "art/ui/icon_sound_off.svg", "art/ui/icon_sound_on.svg"),
                    toggle("Music", -340, "Settings_Music", "ToggleMusic", "art/ui/icon_music_off.svg", "art/ui/icon_music_on.svg"),
                    language,
                    # Before the reset row: the reset's question lies over this button.
                    your_data,
                    reset,
                    play_controls,
                    icon_button("Close", f"{rows}/Close", rect((1, 1), (-40, -40), (120, 120)), "art/ui/icon_close.svg",
                                [hide_confirm, bind(path, "UISettings", "Hide")]),
                    icon_button("Accessibility", f"{rows}/Accessibility", rect((0, 1), (40, -40), (120, 120)),
                                "art/ui/icon_accessibility.svg",
                                [hide_confirm, bind("Canvas/Accessibility", "UIAccessibilityPage", "Open")]),
                    icon_button("Controls", f"{rows}/Controls", rect((0, 1), (180, -40), (120, 120)),
                                "art/ui/icon_controls.svg",
                                [hide_confirm, bind("Canvas/Controls", "UIControlsPage", "Open")]),
                ],
            )
        ],
    )


def history_page():
    """The lines of the running scene so far, over the play screen: a list that scrolls, a
    read-aloud button and a close button."""
    path = "Canvas/History"
    panel = path + "/Panel"
    view = panel + "/View"
    line = node(
        "Line",
        rect((0.5, 1), (0, 0), (1400, 60)),
        [comp("Text", **text(36, INK, "UpperLeft"))],
    )
    return node(
        "History",
        STRETCH,
        [
            image(color=DIM, raycast=True),
            comp(
                "UIHistory",
                m_lines=ref(view + "/Lines"),
                m_lineTemplate=line,
                m_scroll=ref(view, "ScrollRect"),
                m_title=ref(panel + "/Title", "Text"),
            ),
        ],
        [
            node(
                "Panel",
                rect((0.5, 0.5), (0, 0), (1700, 960)),
                [image("art/ui/panel.sprite", raycast=True, sliced=True)],
                [
                    label("Title", "History_Title", rect((0.5, 1), (0, -75), (1000, 90)), 60, INK, bold=True),
                    node(
                        "View",
                        rect((0.5, 1), (0, -140), (1440, 620), pivot=(0.5, 1)),
                        [
                            image(color="#FFFFFF00", raycast=True),
                            comp("RectMask2D"),
                            comp("ScrollRect", m_content=ref(view + "/Lines"), m_viewport=ref(view),
                                 m_horizontal=False, m_vertical=True, m_movementType="Clamped"),
                        ],
                        [
                            node(
                                "Lines",
                                {"anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [0, 0], "pivot": [0.5, 1]},
                                [
                                    comp("VerticalLayoutGroup", m_spacing=28, m_childAlignment="UpperCenter",
                                         m_childControlWidth=True, m_childControlHeight=True,
                                         m_childForceExpandWidth=True, m_childForceExpandHeight=False),
                                ],
                            )
                        ],
                    ),
                    text_button("Earlier", f"{panel}/Earlier", rect((0.5, 0), (-520, 100), (360, 110)), "History_Earlier",
                                [bind(path, "UIHistory", "Earlier")], sprite="art/ui/button_light.sprite", color=INK, size=34),
                    text_button("Later", f"{panel}/Later", rect((0.5, 0), (-140, 100), (360, 110)), "History_Later",
                                [bind(path, "UIHistory", "Later")], sprite="art/ui/button_light.sprite", color=INK, size=34),
                    text_button("ReadAloud", f"{panel}/ReadAloud", rect((0.5, 0), (360, 100), (520, 110)), "History_ReadAloud",
                                [bind(path, "UIHistory", "ReadAloud")], size=34),
                    icon_button("Close", f"{panel}/Close", rect((1, 1), (-40, -40), (110, 110)), "art/ui/icon_close.svg",
                                [bind(path, "UIHistory", "Close")]),
                ],
            )
        ],
        active=False,
    )


def your_data_page():
    """The settings' "Your data" page: what was recorded, the upload switch, export and delete.
    It lies over the settings panel, which stays open below it."""
    path = "Canvas/YourData"
    panel = path + "/Panel"
    confirm = panel + "/DeleteConfirm"
    left_x = -530

    def column_text(name, r, size):
        return node(name, r, [comp("Text", **text(size, INK, "UpperLeft"))])

    upload_row = node(
        "Upload",
        rect((0.5, 1), (left_x, -320), (600, 110)),
        [image("art/ui/button_light.sprite", raycast=True, sliced=True),
         button(panel + "/Upload", [bind(path, "UIYourData", "ToggleUpload")])],
        [
            label("On", "YourData_UploadOn", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -16]}, 26, INK, bold=True),
            label("Off", "YourData_UploadOff", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -16]}, 26, INK_SOFT, bold=True),
        ],
    )
    delete_confirm = node(
        "DeleteConfirm",
        rect((0.5, 0.5), (0, 0), (1000, 560)),
        [image("art/ui/panel.sprite", raycast=True, sliced=True)],
        [
            label("Question", "YourData_Delete_Confirm", rect((0.5, 1), (0, -170), (820, 200)), 42, INK, bold=True),
            text_button("Yes", f"{confirm}/Yes", rect((0.5, 0), (-200, 120), (340, 120)), "YourData_Delete_Yes",
                        [bind(path, "UIYourData", "DeleteEverything")]),
            text_button("No", f"{confirm}/No", rect((0.5, 0), (200, 120), (340, 120)), "YourData_Delete_No",
                        [{"target": ref(confirm), "method": "SetActive", "args": [False]}],
                        sprite="art/ui/button_light.sprite", color=INK),
        ],
        active=False,
    )
    return node(
        "YourData",
        STRETCH,
        [
            image(color=DIM, raycast=True),
            comp(
                "UIYourData",
                m_countsText=ref(panel + "/Counts", "Text"),
                m_latest=ref(panel + "/Latest", "Text"),
                m_statusText=ref(panel + "/Status", "Text"),
                m_uploadRow=ref(panel + "/Upload"),
                m_uploadOn=ref(panel + "/Upload/On"),
                m_uploadOff=ref(panel + "/Upload/Off"),
                m_noUploadNote=ref(panel + "/NoUpload"),
                m_deleteConfirm=ref(confirm),
            ),
        ],
        [
            node(
                "Panel",
                rect((0.5, 0.5), (0, 0), (1800, 1000)),
                [image("art/ui/panel.sprite", raycast=True, sliced=True)],
                [
                    label("Title", "YourData_Title", rect((0.5, 1), (0, -75), (1000, 90)), 60, INK, bold=True),
                    label("Intro", "YourData_Intro", rect((0.5, 1), (left_x, -195), (600, 124)), 28, INK_SOFT, "UpperLeft"),
                    upload_row,
                    label("NoUpload", "YourData_NoUpload", rect((0.5, 1), (left_x, -320), (600, 110)), 28, INK_SOFT, "MiddleLeft"),
                    label("CountsTitle", "YourData_Counts", rect((0.5, 1), (left_x, -415), (600, 56)), 34, "#C4553F", "MiddleLeft", bold=True),
                    # A total and a line an event kind, at the readable size.
                    column_text("Counts", rect((0.5, 1), (left_x, -450), (600, 400), pivot=(0.5, 1)), 28),
                    text_button("Export", f"{panel}/Export", rect((0.5, 0), (-680, 85), (280, 100)), "YourData_Export",
                                [bind(path, "UIYourData", "Export")], size=34),
                    text_button("Delete", f"{panel}/Delete", rect((0.5, 0), (-380, 85), (280, 100)), "YourData_Delete",
                                [{"target": ref(confirm), "method": "SetActive", "args": [True]}],
                                sprite="art/ui/button_light.sprite", color=INK, size=34),
                    # Wide enough for the export's folder on one line below its message.
                    column_text("Status", rect((0.5, 0), (310, 65), (1040, 100)), 28),
                    label("LatestTitle", "YourData_Latest", rect((0.5, 1), (310, -195), (1040, 56)), 34, "#C4553F", "MiddleLeft", bold=True),
                    # UIYourData::kShownLatest events, one a line: room for them at every screen's
                    # whole-pixel line height, and at double text size nearly so.
                    column_text("Latest", rect((0.5, 1), (310, -240), (1040, 640), pivot=(0.5, 1)), 28),
                    icon_button("Close", f"{panel}/Close", rect((1, 1), (-40, -40), (110, 110)), "art/ui/icon_close.svg",
                                [bind(path, "UIYourData", "Close")]),
                    delete_confirm,
                ],
            )
        ],
    )


# The accessibility page's tabs and their rows: (tab, [options]). Each option is a row with the
# option's name, its value and two arrows (UIAccessibilityRow); the names are EAccessibilityOption's.
ACCESSIBILITY_TABS = [
    ("Text", ["TextScale", "LineSpacing", "Font", "HighContrast"]),
    ("Reading", ["TextSpeed", "AutoAdvance", "ReducedMotion", "Narration"]),
    ("Sound", ["MasterVolume", "MusicVolume", "SoundVolume", "VoiceVolume", "MonoAudio"]),
]


def grows(text_node):
    """A text whose box grows with it at a larger text size (it takes the whole size)."""
    text_node["components"][0]["fields"]["m_growsWithComfort"] = True
    return text_node


def accessibility_page():
    """The settings' accessibility page: three tabs of option rows, a preview line that shows the
    text options at once, a reset to the defaults, and the bookmark (save the running scene's
    moment; go back to it from anywhere). It lies over the settings
    panel, which stays open below it. Rows are stacked (and grow with their text) by
    UIAccessibilityPage, so their positions here are only where a row starts."""
    path = "Canvas/Accessibility"
    panel = path + "/Panel"
    rows_x = -330
    row_width = 1100

    def row(tab, option, index):
        row_path = f"{panel}/{tab}/{option}"
        fill_y = {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0.5, 0.5]}
        return node(
            option,
            rect((0.5, 1), (0, -60 - index * 120), (row_width, 104), pivot=(0.5, 1)),
            [image("art/ui/button_light.sprite", sliced=True),
             comp("UIAccessibilityRow", m_option=option,
                  m_label=ref(f"{row_path}/Label", "Text"), m_value=ref(f"{row_path}/Value", "Text"),
                  m_previous=ref(f"{row_path}/Previous", "Button"), m_next=ref(f"{row_path}/Next", "Button"))],
            [
                grows(label("Label", f"A11y_{option}", dict(fill_y, anchoredPosition=[340, 0], sizeDelta=[620, -8]),
                            30, INK, "MiddleLeft", bold=True)),
                node("Previous", rect((1, 0.5), (-440, 0), (84, 84)),
                     [image("art/ui/icon_arrow_left.svg", raycast=True, preserve=True),
                      button(f"{row_path}/Previous", [bind(row_path, "UIAccessibilityRow", "Previous")])]),
                node("Value", dict(fill_y, anchorMin=[1, 0], anchorMax=[1, 1], anchoredPosition=[-245, 0], sizeDelta=[300, -8]),
                     [comp("Text", m_growsWithComfort=True, **text(30, INK, "MiddleCenter", True))]),
                node("Next", rect((1, 0.5), (-50, 0), (84, 84)),
                     [image("art/ui/icon_arrow_right.svg", raycast=True, preserve=True),
                      button(f"{row_path}/Next", [bind(row_path, "UIAccessibilityRow", "Next")])]),
            ],
        )

    tabs = []
    tab_buttons = []
    for i, (tab, options) in enumerate(ACCESSIBILITY_TABS):
        tabs.append(node(tab, rect((0.5, 1), (rows_x, -250), (row_width, 780), pivot=(0.5, 1)),
                         children=[row(tab, option, n) for n, option in enumerate(options)], active=(i == 0)))
        tab_buttons.append(text_button(f"Show{tab}", f"{panel}/Tabs/Show{tab}",
                                       rect((0.5, 0.5), (-370 + i * 370, 0), (350, 100)), f"A11y_Tab_{tab}",
                                       [bind(path, "UIAccessibilityPage", "ShowTab", [i])],
                                       sprite="art/ui/button_light.sprite", color=INK, size=30))
    return node(
        "Accessibility",
        STRETCH,
        [
            image(color=DIM, raycast=True),
            comp("UIAccessibilityPage",
                 m_tabs=[ref(f"{panel}/{tab}") for tab, _ in ACCESSIBILITY_TABS],
                 m_tabButtons=[ref(f"{panel}/Tabs/Show{tab}", "Image") for tab, _ in ACCESSIBILITY_TABS],
                 m_preview=ref(f"{panel}/Preview/Text", "Text"),
                 m_previewBox=ref(f"{panel}/Preview", "Image"),
                 m_bookmarkStatus=ref(f"{panel}/BookmarkStatus", "Text")),
        ],
        [
            node(
                "Panel",
                rect((0.5, 0.5), (0, 0), (1840, 1040)),
                [image("art/ui/panel.sprite", raycast=True, sliced=True)],
                [
                    label("Title", "A11y_Title", rect((0.5, 1), (rows_x, -80), (row_width, 100)), 56, INK, bold=True),
                    node("Tabs", rect((0.5, 1), (rows_x, -190), (row_width, 100)), children=tab_buttons),
                    *tabs,
                    node("Preview", rect((0.5, 1), (590, -250), (620, 330), pivot=(0.5, 1)),
                         [image("art/ui/button_light.sprite", sliced=True)],
                         [node("Text", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-48, -40]},
                               [comp("Text", **text(30, INK, "MiddleCenter")), comp("TranslatedText", TranslationKey="A11y_Preview")])]),
                    text_button("Defaults", f"{panel}/Defaults", rect((0.5, 1), (590, -635), (620, 100)), "A11y_Defaults",
                                [bind(path, "UIAccessibilityPage", "ResetDefaults")],
                                sprite="art/ui/button_light.sprite", color=INK, size=30, icon="art/ui/icon_reset.svg"),
                    text_button("Bookmark", f"{panel}/Bookmark", rect((0.5, 1), (590, -745), (620, 100)), "A11y_Bookmark",
                                [bind(path, "UIAccessibilityPage", "SaveBookmark")],
                                sprite="art/ui/button_light.sprite", color=INK, size=30),
                    text_button("OpenBookmark", f"{panel}/OpenBookmark", rect((0.5, 1), (590, -855), (620, 100)),
                                "A11y_OpenBookmark", [bind(path, "UIAccessibilityPage", "OpenBookmark")],
                                sprite="art/ui/button_light.sprite", color=INK, size=30),
                    node("BookmarkStatus", rect((0.5, 1), (590, -950), (620, 70)),
                         [comp("Text", **text(28, INK_SOFT, "MiddleCenter"))]),
                    icon_button("Close", f"{panel}/Close", rect((1, 1), (-40, -40), (110, 110)), "art/ui/icon_close.svg",
                                [bind(path, "UIAccessibilityPage", "Close")]),
                ],
            )
        ],
    )


# The controls page's two columns of game actions (the names are GameAction's).
CONTROLS_COLUMNS = [
    ("Keys", ["Confirm", "Back", "Settings", "NextView", "History", "RepeatLine", "FocusNext", "FocusPrevious"]),
    ("Moves", ["Up", "Down", "Left", "Right", "Answer1", "Answer2", "Answer3", "Fullscreen"]),
]


def controls_page():
    """The settings' controls page: every game action with the key and the pad button bound to
    it, each changed by pressing its button and then the new key or button, and a reset to the
    default controls. It lies over the settings panel, which stays open below it. Rows are stacked
    (and grow with their text) by UIControlsPage, so their positions here are only where a row
    starts."""
    path = "Canvas/Controls"
    panel = path + "/Panel"
    column_width = 860
    fill_y = {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0.5, 0.5]}

    def binding_button(name, row_path, x, width, method):
        return node(name, rect((1, 0.5), (x, 0), (width, 74)),
                    [image("art/ui/button.sprite", raycast=True, sliced=True),
                     button(f"{row_path}/{name}", [bind(row_path, "UIControlsRow", method)])],
                    [node("Text", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-24, -8]},
                          [comp("Text", m_growsWithComfort=True, **text(26, CREAM, "MiddleCenter", True))])])

    def row(column, action, index):
        row_path = f"{panel}/{column}/{action}"
        return node(
            action,
            rect((0.5, 1), (0, -index * 94), (column_width, 86), pivot=(0.5, 1)),
            [image("art/ui/button_light.sprite", sliced=True),
             comp("UIControlsRow", m_action=action, m_label=ref(f"{row_path}/Label", "Text"),
                  m_key=ref(f"{row_path}/Key/Text", "Text"), m_button=ref(f"{row_path}/Pad/Text", "Text"))],
            [
                grows(label("Label", f"Action_{action}", dict(fill_y, anchoredPosition=[200, 0], sizeDelta=[360, -8]),
                            28, INK, "MiddleLeft", bold=True)),
                binding_button("Key", row_path, -375, 250, "ChangeKey"),
                binding_button("Pad", row_path, -120, 220, "ChangeButton"),
            ],
        )

    columns = [node(name, rect((0.5, 1), (-450 + i * 900, -190), (column_width, 800), pivot=(0.5, 1)),
                    children=[row(name, action, n) for n, action in enumerate(actions)])
               for i, (name, actions) in enumerate(CONTROLS_COLUMNS)]
    return node(
        "Controls",
        STRETCH,
        [
            image(color=DIM, raycast=True),
            comp("UIControlsPage", m_columns=[ref(f"{panel}/{name}") for name, _ in CONTROLS_COLUMNS]),
        ],
        [
            node(
                "Panel",
                rect((0.5, 0.5), (0, 0), (1840, 1040)),
                [image("art/ui/panel.sprite", raycast=True, sliced=True)],
                [
                    label("Title", "Controls_Title", rect((0.5, 1), (-300, -80), (900, 100)), 56, INK, bold=True),
                    label("Hint", "Controls_Hint", rect((0.5, 1), (-200, -150), (1240, 50)), 28, INK_SOFT),
                    *columns,
                    text_button("Defaults", f"{panel}/Defaults", rect((1, 1), (-440, -80), (540, 100)), "Controls_Defaults",
                                [bind(path, "UIControlsPage", "ResetDefaults")],
                                sprite="art/ui/button_light.sprite", color=INK, size=30, icon="art/ui/icon_reset.svg"),
                    icon_button("Close", f"{panel}/Close", rect((1, 1), (-40, -40), (110, 110)), "art/ui/icon_close.svg",
                                [bind(path, "UIControlsPage", "Close")]),
                ],
            )
        ],
    )


def upload_consent():
    """The one question about uploads, asked when the menus come back after the first finished
    scene (UploadConsentQuestion decides when)."""
    path = "Canvas/UploadConsent"
    view = path + "/View"
    return node(
        "UploadConsent",
        STRETCH,
        [comp("UploadConsentQuestion", m_view=ref(view))],
        [
            node(
                "View",
                STRETCH,
                [image(color=DIM, raycast=True)],
                [
                    node(
                        "Panel",
                        rect((0.5, 0.5), (0, 0), (1100, 720)),
                        [image("art/ui/panel.sprite", raycast=True, sliced=True)],
                        [
                            label("Question", "Consent_Question", rect((0.5, 1), (0, -105), (940, 144)), 50, INK, bold=True),
                            label("Detail", "Consent_Detail", rect((0.5, 1), (0, -310), (940, 260)), 34, INK_SOFT),
                            text_button("Yes", f"{view}/Panel/Yes", rect((0.5, 0), (-230, 130), (400, 120)), "Consent_Yes",
                                        [bind(path, "UploadConsentQuestion", "Agree")], size=36),
                            text_button("No", f"{view}/Panel/No", rect((0.5, 0), (230, 130), (400, 120)), "Consent_No",
                                        [bind(path, "UploadConsentQuestion", "Decline")],
                                        sprite="art/ui/button_light.sprite", color=INK, size=32),
                        ],
                    )
                ],
            )
        ],
    )


def feedback_panel():
    path = "Canvas/Feedback"

    def view(name, title_key, buttons, active=False):
        # Clear, over the blur the panel shows behind its views (as behind the settings panel).
        return node(
            name,
            STRETCH,
            [image(color="#FFFFFF00", raycast=True)],
            [
                node(
                    "Panel",
                    rect((0.5, 0.5), (0, 0), (1000, 680)),
                    [image("art/ui/panel.sprite", raycast=True, sliced=True)],
                    [label("Title", title_key, rect((0.5, 1), (0, -170), (820, 220)), 48, INK, bold=True)] + buttons,
                )
            ],
            active=active,
        )

    def fb_button(view_name, name, x, key, method, args=None, light=False, icon=None):
        return text_button(
            name, f"{path}/{view_name}/Panel/{name}", rect((0.5, 0), (x, 260), (420, 120)), key,
            [bind(path, "FeedbackPanel", method, args)],
            sprite="art/ui/button_light.sprite" if light else "art/ui/button.sprite",
            color=INK if light else CREAM, size=34, icon=icon,
        )

    def skip(view_name):
        return text_button(
            "Skip", f"{path}/{view_name}/Panel/Skip", rect((0.5, 0), (0, 120), (300, 100)), "Feedback_Skip",
            [bind(path, "FeedbackPanel", "SkipFeedback")], sprite="art/ui/button_light.sprite", color=INK_SOFT, size=32,
        )

    return node(
        "Feedback",
        STRETCH,
        [comp("FeedbackPanel", m_DoYouLikeView=ref(path + "/DoYouLike"), m_RateUsView=ref(path + "/RateUs"),
              m_GiveUsFeedback=ref(path + "/GiveUsFeedback"))],
        [
            view("DoYouLike", "Feedback_DoYouLike_Title", [
                fb_button("DoYouLike", "Yes", -225, "Feedback_DoYouLike_Yes", "LikeOrHateApp", [True], icon="art/ui/icon_like.svg"),
                fb_button("DoYouLike", "No", 225, "Feedback_DoYouLike_No", "LikeOrHateApp", [False], light=True, icon="art/ui/icon_dislike.svg"),
                skip("DoYouLike"),
            ]),
            view("RateUs", "Feedback_RateUs_Title", [
                fb_button("RateUs", "Rate", 0, "Feedback_RateUs_Button", "RateUsInAppStore", icon="art/ui/icon_rate.svg"),
                skip("RateUs"),
            ]),
            view("GiveUsFeedback", "Feedback_WriteUs_Title", [
                fb_button("GiveUsFeedback", "Write", 0, "Feedback_WriteUs_Button", "SendUsEmail", icon="art/ui/icon_mail.svg"),
                skip("GiveUsFeedback"),
            ]),
        ],
    )


def fade():
    # Authored transparent: the fade only drives the alpha. It never takes a tap itself.
    return node("Fade", STRETCH, [comp("Fade")], [node("Cover", STRETCH, [image("art/ui/fade.svg", color="#FDF1E2" + "00")])])


def save_notice():
    # Above the fade, so that it shows on every screen; it never takes a tap.
    notice = node(
        "Notice",
        rect((0.5, 1), (0, -24), (1040, 84), pivot=(0.5, 1)),
        [image("art/ui/button.sprite", color=INK + "E6", sliced=True)],
        [label("Text", "Notice_SaveFailed", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-60, -12]}, 34, CREAM, bold=True)],
        active=False,
    )
    return node("SaveNotice", STRETCH, [comp("SaveProblemNotice", m_Notice=ref("Canvas/SaveNotice/Notice"))], [notice])


# --- the scene ------------------------------------------------------------------------------


def main_scene():
    scenes = read_scenes()
    canvas = node(
        "Canvas",
        STRETCH,
        [comp("Canvas"), comp("CanvasScaler", m_referenceResolution=[1920, 1080], m_screenMatchMode="Expand"),
         # The debrief is the tallest panel, made for the reference height: on a canvas shorter
         # than that it shrinks to stay whole. (The expanding scaler never makes one today; a
         # scaler matching the width would, on a screen wider than 16:9.)
         comp("LayoutElement", m_preferredHeight=1080),
         comp("PanelScaleController", m_TargetTransform=ref("Canvas/Debrief/Page/Panel"))],
        [
            node("Levels", STRETCH, [comp("Scenes", m_fadeTime=0.5)]),
            menus(scenes),
            blur(),
            card_window(),
            debrief_page(),
            history_page(),
            settings_panel(),
            your_data_page(),
            accessibility_page(),
            controls_page(),
            feedback_panel(),
            upload_consent(),
            fade(),
            save_notice(),
        ],
    )
    return node(
        "Main",
        children=[
            node("Input", components=[comp("MyInput")]),
            game_services(scenes),
            registry(scenes),
            canvas,
        ],
    )


def render():
    return json.dumps(main_scene(), ensure_ascii=False, indent="\t") + "\n"


def main(argv):
    text_out = render()
    if "--check" in argv:
        if not OUT.exists() or OUT.read_text(encoding="utf-8") != text_out:
            print(f"{OUT.relative_to(ROOT)} is stale: run python3 content/main/main_scene.py", file=sys.stderr)
            return 1
        return 0
    # Only when it changed, through a renamed temporary file: the build runs this on every scene
    # change, two configurations may run it at once, and an unchanged file keeps its time.
    if not OUT.exists() or OUT.read_text(encoding="utf-8") != text_out:
        temporary = OUT.with_name(f".{OUT.name}.{os.getpid()}.tmp")
        temporary.write_text(text_out, encoding="utf-8")
        os.replace(temporary, OUT)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
