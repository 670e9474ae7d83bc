"""Parser and checker for Kin Quest `.scene` files (the authoring format of one scene).

The format is described in docs/authoring.md; this module is its reference reader. It is used by
build_translations.py (which pulls every text out into the translation table) and is meant to be
reused by the scene compiler, which turns a parsed `Scene` into a level bundle.

    scene = parse_scene_file("content/scenes/HandlingEmotions/checkout.scene", problems)

Every problem found is appended to `problems` as a `Problem(path, line, message)`; parsing goes on
after a problem so that one run reports as many as it can. A scene with problems is still
returned (possibly incomplete) and must not be compiled.

Run as a script to print a parsed scene as JSON (for the compiler, or to see what the parser made
of a file):

    python3 tools/content/scene_format.py content/scenes/HandlingEmotions/checkout.scene

Standard library only.
"""

from __future__ import annotations

import dataclasses
import json
import re
import sys
from dataclasses import dataclass, field
from pathlib import Path
from typing import Dict, List, Optional, Tuple

# The languages of the game, in table column order. Adding a language: docs/authoring.md.
LANGUAGES: Tuple[str, ...] = ("en", "pl", "es", "de", "fr", "uk")

# ECategoryMenu, in enumerator order (the value is the position).
CATEGORIES: Tuple[str, ...] = (
    "HandlingEmotions",
    "EngagingCooperation",
    "ResolvingConflicts",
    "PraiseAndAppreciation",
)

# EAnswerOption, in enumerator order; also the order of the answer phases.
ANSWERS: Tuple[str, ...] = ("Left", "Middle", "Right")

# EViewTransition, in enumerator order.
TRANSITIONS: Tuple[str, ...] = ("Alpha", "FromRight", "FromLeft")

# Where a character or prop stands in a view (the compiler maps them to positions).
SLOTS: Tuple[str, ...] = ("left", "middle", "right")

# Screen edge an entering picture comes from -> PrettyEnterElement.EDirection.
EDGES: Dict[str, str] = {"left": "Left", "top": "Up", "right": "Right", "bottom": "Down"}

# Character families of the art catalogue: char/<family>_<pose>_<expression>.
FAMILIES: Tuple[str, ...] = ("parent", "boy", "girl", "toddler", "friend", "teen", "baby", "tween")

PHASES: Tuple[str, ...] = ("Intro",) + ANSWERS
INTRO_VIEWS = (4, 7)  # inclusive bounds, the answers view included
ANSWER_VIEWS = (2, 4)
TIPS = (2, 4)
MAX_SCENES_PER_CATEGORY = 9  # a scene button's node name starts with its position as one digit

# Longest text per element kind, in characters, checked in every language.
MAX_LENGTH: Dict[str, int] = {
    "name": 32,
    "tip": 180,
    "narration": 200,
    "say": 140,
    "popup": 40,
    "answer": 100,
    "debrief-child": 200,
    "debrief-principle": 140,
    "debrief-words": 160,
    "debrief-expect": 180,
    "debrief-repair": 200,
    "debrief-choice": 160,
}

# The debrief ("Why?") after the ending: its parts in file order, each one text. `choice` comes
# once per answer (`choice Left` ...). Key: <Id>_Debrief_<Part>, <Id>_Debrief_Choice_<Answer>.
DEBRIEF_PARTS: Tuple[str, ...] = ("child", "principle", "words", "expect", "repair", "choice")
# Every scene ends with its debrief (a scene without one would show no "Why?").
DEBRIEF_REQUIRED = True

# A view's time-pressure prop (one at most): the countdown or the clock face.
TIMERS: Tuple[str, ...] = ("countdown", "clock")

# Keys that compiled scenes use besides their own texts (fixed texts of the view templates).
# They live in content/translations/ui.csv.
TEMPLATE_KEYS: Tuple[str, ...] = (
    "Play_ChooseReaction",
    "EndPanel_Positive_Title",
    "EndPanel_Positive_Body",
    "EndPanel_Retry_Title",
    "EndPanel_Retry_Body",
    "EndPanel_Favourite",
    "EndPanel_TryAgain",
    "EndPanel_Next",
)

SCENE_ID_RE = re.compile(r"[A-Z][A-Za-z0-9]*\Z")
CAST_ID_RE = re.compile(r"[a-z][a-z0-9]*\Z")
PICTURE_RE = re.compile(r"(bg|char|prop)/[a-z0-9]+(?:_[a-z0-9]+)*\Z")
LANG_LINE_RE = re.compile(r"([a-z]{2,3}):(?:[ \t](.*))?\Z")
INT_RE = re.compile(r"[0-9]+\Z")
CLOCK_TIME_RE = re.compile(r"([0-9]{1,2}):([0-9]{2})\Z")

# Characters a scene text may not hold, and why (shown in the error).
FORBIDDEN_IN_TEXT = {
    "_": "an underscore is shown as a space in revealed texts; write a space",
    "<": "'<' starts rich-text markup in the game's text widgets",
    ">": "'>' belongs to rich-text markup in the game's text widgets",
    "\\": "a backslash starts an escape in the translation table",
}


@dataclass
class Problem:
    path: str
    line: int  # 0 when the problem concerns the whole file
    message: str

    def __str__(self) -> str:
        return f"{self.path}:{self.line}: {self.message}" if self.line else f"{self.path}: {self.message}"


@dataclass
class Text:
    """One translated text: its derived key and one string per language."""

    key: str
    kind: str  # name, tip, narration, say, popup, answer
    line: int  # line of the statement that opened the text
    texts: Dict[str, str] = field(default_factory=dict)
    text_lines: Dict[str, int] = field(default_factory=dict)


@dataclass
class Character:
    cast: str
    slot: str
    picture: str
    line: int


@dataclass
class Prop:
    slot: str
    picture: str
    line: int


@dataclass
class Element:
    """One animated element of a view, in play order.

    kind      fields used
    narration text
    say       text, cast (the speaker)
    popup     text
    enter     edge, slot, picture, cast (optional: the entering character's cast id)
    answer    text, answer (Left/Middle/Right)
    panel     panel ("favourite" or "retry")
    """

    kind: str
    line: int
    text: Optional[Text] = None
    cast: Optional[str] = None
    edge: Optional[str] = None
    slot: Optional[str] = None
    picture: Optional[str] = None
    answer: Optional[str] = None
    panel: Optional[str] = None


@dataclass
class View:
    number: int  # from 1 within its phase
    line: int
    background: Optional[str] = None
    characters: List[Character] = field(default_factory=list)
    props: List[Prop] = field(default_factory=list)
    elements: List[Element] = field(default_factory=list)
    transition: Optional[str] = None  # to the next view; None on a phase's last view
    timer: Optional[str] = None  # "countdown" or "clock": a time-pressure prop of the view
    clock_minutes: int = -1  # the clock's time at the view's start, minutes after midnight; -1 now
    background_line: int = 0  # the line of its 'bg', for messages about the picture


@dataclass
class Phase:
    name: str  # Intro, Left, Middle, Right
    line: int
    views: List[View] = field(default_factory=list)

    @property
    def is_intro(self) -> bool:
        return self.name == "Intro"


@dataclass
class Scene:
    path: str
    id: Optional[str] = None
    category: Optional[str] = None
    level_path: Optional[str] = None
    order: Optional[int] = None
    analytics: Optional[int] = None
    correct: Optional[str] = None
    cast: Dict[str, str] = field(default_factory=dict)  # cast id -> family
    name: Optional[Text] = None
    tips: List[Text] = field(default_factory=list)
    phases: List[Phase] = field(default_factory=list)
    # The debrief's texts by part ("child", ..., "choice Left"), in file order; empty without one.
    debrief: Dict[str, Text] = field(default_factory=dict)
    header_lines: Dict[str, int] = field(default_factory=dict)

    def texts(self) -> List[Text]:
        """Every text of the scene in table order: name, tips, then the phases' texts."""
        out: List[Text] = []
        if self.name:
            out.append(self.name)
        out.extend(self.tips)
        for phase in self.phases:
            for view in phase.views:
                out.extend(e.text for e in view.elements if e.text is not None)
        out.extend(self.debrief.values())
        return out

    def pictures(self) -> List[Tuple[str, int]]:
        """Every picture the scene references, with the line that references it."""
        out: List[Tuple[str, int]] = []
        for phase in self.phases:
            for view in phase.views:
                if view.background:
                    out.append((view.background, view.background_line or view.line))
                out.extend((c.picture, c.line) for c in view.characters)
                out.extend((p.picture, p.line) for p in view.props)
                out.extend((e.picture, e.line) for e in view.elements if e.picture)
        return out


HEADER_KEYWORDS = ("scene", "category", "path", "order", "analytics", "correct")
TEXT_KINDS = ("name", "tip", "narration", "say", "popup", "answer")
# The debrief's statements in the order they are due.
DEBRIEF_SEQUENCE: Tuple[str, ...] = tuple(p for p in DEBRIEF_PARTS if p != "choice") + tuple(
    f"choice {a}" for a in ANSWERS)
STATIC_KINDS = ("bg", "char", "prop")
ANIMATED_KINDS = ("narration", "say", "popup", "enter", "answer", "panel")


def picture_family(picture: str) -> Optional[str]:
    """'char/boy_sitting_sad' -> 'boy'; None for anything that is not a character picture."""
    if not picture.startswith("char/"):
        return None
    return picture[len("char/"):].split("_", 1)[0]


def check_text_value(value: str, kind: str, lang: str, key: str) -> List[str]:
    """The problems of one language's text (empty list when it is fine)."""
    problems = []
    if not value:
        return [f"{key}: empty {lang} text"]
    for ch, why in FORBIDDEN_IN_TEXT.items():
        if ch in value:
            problems.append(f"{key}: {lang} text holds {ch!r} ({why})")
    if any(ord(c) < 0x20 or ord(c) == 0x7F for c in value):
        problems.append(f"{key}: {lang} text holds a control character")
    if "  " in value:
        problems.append(f"{key}: {lang} text holds two spaces in a row")
    limit = MAX_LENGTH[kind]
    if len(value) > limit:
        problems.append(f"{key}: {lang} text is {len(value)} characters long, more than {limit} for a {kind}")
    return problems


class _Parser:
    def __init__(self, path: str, problems: List[Problem]):
        self.path = path
        self.problems = problems
        self.scene = Scene(path=path)
        self.pending: Optional[Text] = None  # a text still waiting for language lines
        self.phase: Optional[Phase] = None
        self.view: Optional[View] = None
        self.key_counts: Dict[str, int] = {}
        self.in_body = False  # a phase has started; header statements are over
        self.debrief_line = 0  # the line of 'debrief'; 0 before it
        # Languages of the pending text passed over by a later language's line: language ->
        # (that line, that language). Reported once: missing, or out of order when they come.
        self.skipped: Dict[str, Tuple[int, str]] = {}
        self.reported_phases: Dict[str, int] = {}  # missing phases reported where they were due
        self.last_line = 0  # the last line that is not blank or a comment

    def error(self, line: int, message: str) -> None:
        self.problems.append(Problem(self.path, line, message))

    # -- texts -----------------------------------------------------------------------------

    def open_text(self, kind: str, base_key: str, line: int) -> Text:
        self.close_text()
        count = self.key_counts.get(base_key, 0) + 1
        self.key_counts[base_key] = count
        key = base_key if count == 1 else f"{base_key}_{count}"
        text = Text(key=key, kind=kind, line=line)
        self.pending = text
        return text

    def close_text(self) -> None:
        """Ends the pending text; reports the languages it still lacks."""
        text = self.pending
        if text is None:
            return
        self.pending = None
        missing = [lang for lang in LANGUAGES if lang not in text.texts]
        for lang in missing:
            self.report_missing_language(text, lang)
        self.skipped = {}

    def language_line(self, line: int, lang: str, value: str) -> None:
        text = self.pending
        if lang not in LANGUAGES:
            self.error(line, f"unknown language {lang!r} (languages: {', '.join(LANGUAGES)})")
            return
        if text is None:
            self.error(line, f"'{lang}:' text line without a statement that takes a text above it")
            return
        if lang in text.texts:
            self.error(line, f"{text.key}: second {lang} text")
            return
        self.take_out_of_order(text, lang, line)
        text.texts[lang] = value
        text.text_lines[lang] = line
        for message in check_text_value(value, text.kind, lang, text.key):
            self.error(line, message)
        if len(text.texts) == len(LANGUAGES):
            self.pending = None

    def take_out_of_order(self, text: Text, lang: str, line: int) -> None:
        """A text line that comes before languages still due takes its place anyway, so that one
        missing line makes one error (at the line where it was due), not one for every language
        after it."""
        if lang in self.skipped:
            later_line, later = self.skipped.pop(lang)
            self.error(later_line, f"{text.key}: {later} text where the {lang} text is due (order: {', '.join(LANGUAGES)})")
            return
        for due in LANGUAGES[:LANGUAGES.index(lang)]:
            if due not in text.texts and due not in self.skipped:
                self.skipped[due] = (line, lang)

    def report_missing_language(self, text: Text, lang: str) -> None:
        if lang in self.skipped:
            line, later = self.skipped[lang]
            self.error(line, f"{text.key}: missing {lang} text (due before this {later} line)")
        else:
            self.error(text.line, f"{text.key}: missing {lang} text")

    # -- statements ------------------------------------------------------------------------

    def parse(self, lines: List[str]) -> Scene:
        for number, raw in enumerate(lines, start=1):
            stripped = raw.strip()
            if not stripped or stripped.startswith("#"):
                continue
            self.last_line = number
            m = LANG_LINE_RE.match(stripped)
            if m:
                self.language_line(number, m.group(1), (m.group(2) or "").strip())
                continue
            self.close_text()
            words = stripped.split()
            keyword, args = words[0], words[1:]
            handler = getattr(self, "st_" + keyword, None)
            if handler is None:
                self.error(number, f"unknown statement {keyword!r}")
                continue
            if not self.scene.header_lines and keyword != "scene":
                self.error(number, "a scene file starts with 'scene <Id>'")
                self.scene.header_lines["scene"] = 0  # report once
            handler(number, args)
        self.close_text()
        self.finish_view()
        self.check_scene()
        return self.scene

    def want(self, line: int, args: List[str], count: int, usage: str) -> bool:
        if len(args) != count:
            self.error(line, f"expected '{usage}'")
            return False
        return True

    def header(self, line: int, keyword: str) -> bool:
        if self.in_body:
            self.error(line, f"'{keyword}' belongs to the header, before the first phase")
            return False
        if keyword in self.scene.header_lines and self.scene.header_lines[keyword]:
            self.error(line, f"second '{keyword}' (first on line {self.scene.header_lines[keyword]})")
            return False
        self.scene.header_lines[keyword] = line
        return True

    def st_scene(self, line, args):
        if not self.want(line, args, 1, "scene <Id>") or not self.header(line, "scene"):
            return
        if not SCENE_ID_RE.match(args[0]):
            self.error(line, f"scene id {args[0]!r} must be a letter A-Z followed by letters and digits")
            return
        self.scene.id = args[0]

    def st_category(self, line, args):
        if not self.want(line, args, 1, "category <Category>") or not self.header(line, "category"):
            return
        if args[0] not in CATEGORIES:
            self.error(line, f"unknown category {args[0]!r} (one of {', '.join(CATEGORIES)})")
            return
        self.scene.category = args[0]

    def st_path(self, line, args):
        if not self.want(line, args, 1, "path <Category>/<Id>") or not self.header(line, "path"):
            return
        self.scene.level_path = args[0]

    def st_order(self, line, args):
        if not self.want(line, args, 1, "order <position>") or not self.header(line, "order"):
            return
        if not INT_RE.match(args[0]) or not 1 <= int(args[0]) <= MAX_SCENES_PER_CATEGORY:
            self.error(line, f"order must be a whole number from 1 to {MAX_SCENES_PER_CATEGORY}")
            return
        self.scene.order = int(args[0])

    def st_analytics(self, line, args):
        if not self.want(line, args, 1, "analytics <id>") or not self.header(line, "analytics"):
            return
        if not INT_RE.match(args[0]) or not 1 <= int(args[0]) <= 2**31 - 1:
            self.error(line, "analytics id must be a whole number from 1 to 2147483647")
            return
        self.scene.analytics = int(args[0])

    def st_correct(self, line, args):
        if not self.want(line, args, 1, "correct Left|Middle|Right") or not self.header(line, "correct"):
            return
        if args[0] not in ANSWERS:
            self.error(line, f"correct answer must be one of {', '.join(ANSWERS)}")
            return
        self.scene.correct = args[0]

    def st_cast(self, line, args):
        if self.in_body:
            self.error(line, "'cast' belongs to the header, before the first phase")
            return
        if not self.want(line, args, 2, "cast <castid> <family>"):
            return
        cast, family = args
        if not CAST_ID_RE.match(cast):
            self.error(line, f"cast id {cast!r} must be lower-case letters and digits, starting with a letter")
        elif cast in self.scene.cast:
            self.error(line, f"cast id {cast!r} declared twice")
        elif family not in FAMILIES:
            self.error(line, f"unknown character family {family!r} (one of {', '.join(FAMILIES)})")
        else:
            self.scene.cast[cast] = family

    def scene_id(self) -> str:
        return self.scene.id or "Scene"

    def st_name(self, line, args):
        if not self.want(line, args, 0, "name"):
            return
        text = self.open_text("name", f"{self.scene_id()}_Name", line)  # takes its text lines even when misplaced
        if self.header(line, "name"):
            self.scene.name = text

    def st_tip(self, line, args):
        if self.in_body:
            self.error(line, "'tip' belongs to the header, before the first phase")
            return
        if not self.want(line, args, 0, "tip"):
            return
        number = len(self.scene.tips) + 1
        self.scene.tips.append(self.open_text("tip", f"ProTip_{self.scene_id()}_{number}", line))

    def st_phase(self, line, args):
        if not self.want(line, args, 1, "phase Intro|Left|Middle|Right"):
            return
        if self.debrief_line:
            self.error(line, f"'phase' after the debrief (line {self.debrief_line}): the debrief ends the file")
            return
        self.in_body = True
        self.finish_view()
        name = args[0]
        if name not in PHASES:
            self.error(line, f"unknown phase {name!r} (one of {', '.join(PHASES)})")
            return
        done = [p.name for p in self.scene.phases]
        expected = PHASES[len(done)] if len(done) < len(PHASES) else None
        if name in done:
            self.error(line, f"second phase {name}")
            return
        if name != expected:
            self.error(line, f"phase {name} where phase {expected} is due (order: {', '.join(PHASES)})")
            self.note_passed_phases(name, done, line)
        self.phase = Phase(name=name, line=line)
        self.scene.phases.append(self.phase)

    def note_passed_phases(self, name: str, done: List[str], line: int) -> None:
        """The phases that `name`'s line passed over are reported there, once."""
        for passed in PHASES[:PHASES.index(name)]:
            if passed not in done:
                self.reported_phases[passed] = line

    def st_view(self, line, args):
        if not self.want(line, args, 0, "view"):
            return
        if self.phase is None:
            self.error(line, "'view' outside a phase")
            return
        self.finish_view()
        self.view = View(number=len(self.phase.views) + 1, line=line)
        self.phase.views.append(self.view)

    def current_view(self, line: int, keyword: str) -> Optional[View]:
        if self.view is None:
            self.error(line, f"'{keyword}' outside a view")
            return None
        if self.view.transition is not None:
            self.error(line, f"'{keyword}' after 'next': 'next' is the last line of a view")
        return self.view

    def static(self, line: int, keyword: str) -> Optional[View]:
        view = self.current_view(line, keyword)
        if view is None:
            return None
        if keyword == "bg":
            if view.background is not None:
                self.error(line, "second 'bg' in the view")
                return None
            if view.characters or view.props or view.elements:
                self.error(line, "'bg' is the first line of a view")
        elif view.background is None and not (view.characters or view.props or view.elements):
            self.error(line, "a view starts with its 'bg' picture")
        if view.elements:
            self.error(line, f"'{keyword}' after an animated element: pictures that stand still come first")
        return view

    def picture(self, line: int, picture: str, prefix: str) -> bool:
        if not PICTURE_RE.match(picture):
            self.error(line, f"picture name {picture!r} must look like bg/name, char/name or prop/name (a-z, 0-9, _)")
            return False
        if prefix and not picture.startswith(prefix):
            self.error(line, f"expected a {prefix}... picture, not {picture!r}")
            return False
        return True

    def character_picture(self, line: int, cast: str, picture: str) -> bool:
        if cast not in self.scene.cast:
            self.error(line, f"cast id {cast!r} is not declared with 'cast'")
            return False
        if not self.picture(line, picture, "char/"):
            return False
        family = self.scene.cast[cast]
        if picture_family(picture) != family:
            self.error(line, f"{cast} is a {family}: the picture must be char/{family}_..., not {picture!r}")
            return False
        return True

    def slot(self, line: int, slot: str) -> bool:
        if slot not in SLOTS:
            self.error(line, f"unknown slot {slot!r} (one of {', '.join(SLOTS)})")
            return False
        return True

    def st_bg(self, line, args):
        view = self.static(line, "bg")
        if view is None or not self.want(line, args, 1, "bg <bg/picture>"):
            return
        if self.picture(line, args[0], "bg/"):
            view.background = args[0]
            view.background_line = line

    def st_char(self, line, args):
        view = self.static(line, "char")
        if view is None or not self.want(line, args, 3, "char <castid> <slot> <char/picture>"):
            return
        cast, slot, picture = args
        if not self.slot(line, slot) or not self.character_picture(line, cast, picture):
            return
        for other in view.characters:
            if other.cast == cast:
                self.error(line, f"{cast} is already in the view (line {other.line})")
                return
            if other.slot == slot:
                self.error(line, f"slot {slot} already holds {other.cast} (line {other.line})")
                return
        view.characters.append(Character(cast, slot, picture, line))

    def st_prop(self, line, args):
        view = self.static(line, "prop")
        if view is None or not self.want(line, args, 2, "prop <slot> <prop/picture>"):
            return
        slot, picture = args
        if not self.slot(line, slot) or not self.picture(line, picture, "prop/"):
            return
        for other in view.props:
            if other.slot == slot:
                self.error(line, f"slot {slot} already holds a prop (line {other.line})")
                return
        view.props.append(Prop(slot, picture, line))

    def animated(self, line: int, keyword: str) -> Optional[View]:
        view = self.current_view(line, keyword)
        if view is not None and view.background is None:
            self.error(line, "a view starts with its 'bg' picture")
        return view

    def view_key(self, kind: str) -> str:
        assert self.phase is not None and self.view is not None
        return f"{self.scene_id()}_{self.phase.name}_{self.view.number}_{kind}"

    def st_narration(self, line, args):
        view = self.animated(line, "narration")
        if view is None or not self.want(line, args, 0, "narration"):
            return
        view.elements.append(Element("narration", line, text=self.open_text("narration", self.view_key("Narration"), line)))

    def st_popup(self, line, args):
        view = self.animated(line, "popup")
        if view is None or not self.want(line, args, 0, "popup"):
            return
        view.elements.append(Element("popup", line, text=self.open_text("popup", self.view_key("Popup"), line)))

    def cast_in_view(self, view: View) -> Dict[str, int]:
        present = {c.cast: c.line for c in view.characters}
        present.update({e.cast: e.line for e in view.elements if e.kind == "enter" and e.cast})
        return present

    def st_say(self, line, args):
        view = self.animated(line, "say")
        if view is None or not self.want(line, args, 1, "say <castid>"):
            return
        cast = args[0]
        if cast not in self.scene.cast:
            self.error(line, f"cast id {cast!r} is not declared with 'cast'")
        elif cast not in self.cast_in_view(view):
            self.error(line, f"{cast} speaks but is not in the view (add a 'char' line, or 'enter ... as {cast}' above)")
        key = self.view_key("Speech_" + cast[:1].upper() + cast[1:])
        view.elements.append(Element("say", line, cast=cast, text=self.open_text("say", key, line)))

    def st_enter(self, line, args):
        view = self.animated(line, "enter")
        if view is None:
            return
        usage = "enter <edge> <slot> <picture> [as <castid>]"
        if len(args) not in (3, 5) or (len(args) == 5 and args[3] != "as"):
            self.error(line, f"expected '{usage}'")
            return
        edge, slot, picture = args[:3]
        cast = args[4] if len(args) == 5 else None
        if edge not in EDGES:
            self.error(line, f"unknown edge {edge!r} (one of {', '.join(EDGES)})")
            return
        if not self.slot(line, slot):
            return
        if cast is not None:
            if not self.character_picture(line, cast, picture):
                return
            if cast in self.cast_in_view(view):
                self.error(line, f"{cast} is already in the view (line {self.cast_in_view(view)[cast]})")
                return
        elif not self.picture(line, picture, ""):
            return
        elif picture.startswith("bg/"):
            self.error(line, "a background cannot enter; use 'bg'")
            return
        if picture.startswith("char/"):
            taken = [c.line for c in view.characters if c.slot == slot]
            taken += [e.line for e in view.elements if e.kind == "enter" and e.slot == slot and e.picture.startswith("char/")]
            if taken:
                self.error(line, f"slot {slot} already holds a character (line {taken[0]})")
                return
        view.elements.append(Element("enter", line, edge=edge, slot=slot, picture=picture, cast=cast))

    def st_answer(self, line, args):
        view = self.animated(line, "answer")
        if view is None or not self.want(line, args, 1, "answer Left|Middle|Right"):
            return
        if args[0] not in ANSWERS:
            self.error(line, f"answer must be one of {', '.join(ANSWERS)}")
            return
        if self.phase is None or not self.phase.is_intro:
            self.error(line, "answers belong to the last view of phase Intro")
        text = self.open_text("answer", f"{self.scene_id()}_Answer_{args[0]}", line)
        view.elements.append(Element("answer", line, answer=args[0], text=text))

    def st_panel(self, line, args):
        view = self.animated(line, "panel")
        if view is None or not self.want(line, args, 1, "panel favourite|retry"):
            return
        if args[0] not in ("favourite", "retry"):
            self.error(line, "panel must be 'favourite' or 'retry'")
            return
        if self.phase is None or self.phase.is_intro:
            self.error(line, "an end-scene panel belongs to the last view of an answer phase")
        view.elements.append(Element("panel", line, panel=args[0]))

    def st_countdown(self, line, args):
        view = self.timer(line, "countdown")
        if view is not None and self.want(line, args, 0, "countdown"):
            view.timer = "countdown"

    def st_clock(self, line, args):
        view = self.timer(line, "clock")
        if view is None or len(args) > 1:
            if view is not None:
                self.error(line, "expected 'clock [H:MM]'")
            return
        if args:
            m = CLOCK_TIME_RE.match(args[0])
            if not m or int(m.group(1)) > 23 or int(m.group(2)) > 59:
                self.error(line, f"clock time {args[0]!r} must be H:MM, from 0:00 to 23:59")
                return
            view.clock_minutes = int(m.group(1)) * 60 + int(m.group(2))
        view.timer = "clock"

    def timer(self, line: int, keyword: str) -> Optional[View]:
        view = self.static(line, keyword)
        if view is not None and view.timer is not None:
            self.error(line, f"second time prop in the view (it has a {view.timer}): one countdown or clock per view")
            return None
        return view

    # -- the debrief -----------------------------------------------------------------------

    def st_debrief(self, line, args):
        if not self.want(line, args, 0, "debrief"):
            return
        if self.debrief_line:
            self.error(line, f"second 'debrief' (first on line {self.debrief_line})")
            return
        if not self.scene.phases or self.scene.phases[-1].name != PHASES[-1]:
            self.error(line, f"'debrief' comes after the last phase ({PHASES[-1]})")
        self.finish_view()
        self.in_body = True
        self.phase = None
        self.debrief_line = line

    def debrief_part(self, line: int, part: str) -> None:
        if not self.debrief_line:
            self.error(line, f"'{part.split()[0]}' belongs to the debrief block (after 'debrief')")
            return
        parts = self.scene.debrief
        if part in parts:
            self.error(line, f"second '{part}' in the debrief (first on line {parts[part].line})")
            return
        due = next((p for p in DEBRIEF_SEQUENCE if p not in parts), None)
        if part != due:
            self.error(line, f"'{part}' where '{due}' is due (order: {', '.join(DEBRIEF_SEQUENCE)})")
        kind = "debrief-" + part.split()[0]
        key = f"{self.scene_id()}_Debrief_" + "_".join(w[:1].upper() + w[1:] for w in part.split())
        parts[part] = self.open_text(kind, key, line)

    def st_child(self, line, args):
        if self.want(line, args, 0, "child"):
            self.debrief_part(line, "child")

    def st_principle(self, line, args):
        if self.want(line, args, 0, "principle"):
            self.debrief_part(line, "principle")

    def st_words(self, line, args):
        if self.want(line, args, 0, "words"):
            self.debrief_part(line, "words")

    def st_expect(self, line, args):
        if self.want(line, args, 0, "expect"):
            self.debrief_part(line, "expect")

    def st_repair(self, line, args):
        if self.want(line, args, 0, "repair"):
            self.debrief_part(line, "repair")

    def st_choice(self, line, args):
        if not self.want(line, args, 1, "choice Left|Middle|Right"):
            return
        if args[0] not in ANSWERS:
            self.error(line, f"choice must be one of {', '.join(ANSWERS)}")
            return
        self.debrief_part(line, f"choice {args[0]}")

    def st_next(self, line, args):
        view = self.current_view(line, "next")
        if view is None or not self.want(line, args, 1, "next Alpha|FromRight|FromLeft"):
            return
        if args[0] not in TRANSITIONS:
            self.error(line, f"transition must be one of {', '.join(TRANSITIONS)}")
            return
        if view.transition is None:
            view.transition = args[0]

    # -- whole-view and whole-scene checks -----------------------------------------------------

    def finish_view(self) -> None:
        view = self.view
        self.view = None
        if view is None:
            return
        if view.background is None:
            self.error(view.line, "view without a 'bg' picture")
        if not view.elements:
            self.error(view.line, "view without an animated element")

    def check_scene(self) -> None:
        s = self.scene
        for keyword in HEADER_KEYWORDS + ("name",):
            if not s.header_lines.get(keyword):
                self.error(0, f"missing '{keyword}' line")
        if s.id and s.category and s.level_path and s.level_path != f"{s.category}/{s.id}":
            self.error(s.header_lines["path"], f"path must be {s.category}/{s.id}")
        if not TIPS[0] <= len(s.tips) <= TIPS[1]:
            self.error(0, f"{len(s.tips)} tips; a scene has {TIPS[0]} to {TIPS[1]}")
        names = [p.name for p in s.phases]
        for name in PHASES:
            if name not in names and name not in self.reported_phases:
                self.error(self.last_line, f"missing phase {name}: it is due after line {self.last_line}, at the end of the file")
        for phase in s.phases:
            self.check_phase(phase)
        if self.debrief_line:
            missing = [p for p in DEBRIEF_SEQUENCE if p not in s.debrief]
            if missing:
                self.error(self.debrief_line, f"the debrief lacks {', '.join(repr(p) for p in missing)}")
        elif DEBRIEF_REQUIRED and all(name in names for name in PHASES):
            # (a missing phase is reported already, where the debrief would follow it)
            self.error(self.last_line, f"missing 'debrief': it is due after line {self.last_line}, at the end of the file")

    def check_phase(self, phase: Phase) -> None:
        low, high = INTRO_VIEWS if phase.is_intro else ANSWER_VIEWS
        if not low <= len(phase.views) <= high:
            self.error(phase.line, f"phase {phase.name} has {len(phase.views)} views; it needs {low} to {high}")
        for i, view in enumerate(phase.views):
            last = i == len(phase.views) - 1
            if last and view.transition is not None:
                self.error(view.line, f"the last view of phase {phase.name} has a 'next' transition; it has no next view")
            if not last and view.transition is None:
                self.error(view.line, f"view {view.number} of phase {phase.name} needs a 'next' line (its transition)")
            kinds = [e.kind for e in view.elements]
            if phase.is_intro:
                answers = [e.answer for e in view.elements if e.kind == "answer"]
                if last and (answers != list(ANSWERS) or kinds != ["answer"] * len(ANSWERS)):
                    self.error(view.line, "the last view of phase Intro holds exactly the answers Left, Middle, Right, in this order, and nothing else that moves")
                elif not last and answers:
                    self.error(view.line, "answers belong to the last view of phase Intro")
            else:
                panels = [e for e in view.elements if e.kind == "panel"]
                if last:
                    if not kinds or kinds[-1] != "panel" or len(panels) != 1:
                        self.error(view.line, f"the last view of phase {phase.name} ends with one 'panel' line")
                    elif self.scene.correct:
                        want = "favourite" if phase.name == self.scene.correct else "retry"
                        if panels[0].panel != want:
                            why = "the correct answer" if want == "favourite" else "a wrong answer"
                            self.error(panels[0].line, f"phase {phase.name} follows {why}: its panel is '{want}'")
                elif panels:
                    self.error(panels[0].line, f"a panel belongs to the last view of phase {phase.name}")


def parse_scene(text: str, path: str, problems: List[Problem]) -> Scene:
    """Parses the text of one scene file; `path` names it in problems."""
    return _Parser(path, problems).parse(text.splitlines())


def parse_scene_file(path, problems: List[Problem], shown_path: Optional[str] = None) -> Scene:
    shown = shown_path or str(path)
    try:
        text = Path(path).read_text(encoding="utf-8")
    except UnicodeDecodeError as e:
        problems.append(Problem(shown, 0, f"not UTF-8 text ({e.reason} at byte {e.start})"))
        return Scene(path=shown)
    except OSError as e:
        problems.append(Problem(shown, 0, f"cannot read: {e.strerror}"))
        return Scene(path=shown)
    return parse_scene(text, shown, problems)


CATALOGUE_ENTRY_RE = re.compile(r"^\s*[-*]\s+`([^`]+)`")


def read_catalogue(path, problems: List[Problem], shown_path: Optional[str] = None) -> Dict[str, int]:
    """Picture names of the art catalogue (Markdown list items starting with `name`) -> line."""
    shown = shown_path or str(path)
    pictures: Dict[str, int] = {}
    try:
        lines = Path(path).read_text(encoding="utf-8").splitlines()
    except (OSError, UnicodeDecodeError) as e:
        problems.append(Problem(shown, 0, f"cannot read the art catalogue: {e}"))
        return pictures
    for number, line in enumerate(lines, start=1):
        m = CATALOGUE_ENTRY_RE.match(line)
        if not m:
            continue
        name = m.group(1)
        if not PICTURE_RE.match(name):
            problems.append(Problem(shown, number, f"picture name {name!r} must look like bg/name, char/name or prop/name"))
            continue
        if name.startswith("char/"):
            parts = name[len("char/"):].split("_")
            if len(parts) != 3 or parts[0] not in FAMILIES:
                problems.append(Problem(shown, number, f"character picture {name!r} must be char/<family>_<pose>_<expression> with family one of {', '.join(FAMILIES)}"))
                continue
        if name in pictures:
            problems.append(Problem(shown, number, f"{name} listed twice (first on line {pictures[name]})"))
            continue
        pictures[name] = number
    return pictures


def scene_to_json(scene: Scene) -> dict:
    data = dataclasses.asdict(scene)
    data.pop("header_lines", None)
    return data


def main(argv: List[str]) -> int:
    if len(argv) != 2:
        print("usage: scene_format.py FILE.scene", file=sys.stderr)
        return 2
    problems: List[Problem] = []
    scene = parse_scene_file(argv[1], problems)
    for problem in problems:
        print(problem, file=sys.stderr)
    print(json.dumps(scene_to_json(scene), ensure_ascii=False, indent=2))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
