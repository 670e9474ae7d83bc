"""Self-test of the content tools: scene parsing, cell escaping, CSV reading, the whole build.

    python3 -m unittest discover -s tools/content -p 'test_*.py'
    python3 tools/content/test_build_translations.py

The game's side of the translation table is modelled here independently of the tool: `unescape`
follows the game's unescape table and `game_table` its row rules, so a round trip through them
shows that the game reads back exactly the texts the authors wrote.
"""

from __future__ import annotations

import contextlib
import csv
import io
import json
import re
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import build_translations  # noqa: E402
import plural_forms  # noqa: E402
from csv_to_offline import document_text, escape_cell, parse_table, table_text  # noqa: E402
from scene_format import CATEGORIES, LANGUAGES, TEMPLATE_KEYS, parse_scene, read_catalogue  # noqa: E402

REPO = HERE.parents[1]


# --- the game's side, written from its rules -----------------------------------------------------

def unescape(cell: str) -> str:
    """The game's unescape of one cell (escapes outside its table raise, so a test notices)."""
    out, i, n = [], 0, len(cell)
    simple = {"n": "\n", "r": "\r", "t": "\t", "f": "\f", "v": "\v", "a": "\a", "b": "\b", "e": "\x1b"}
    while i < n:
        ch = cell[i]
        if ch != "\\":
            out.append(ch)
            i += 1
            continue
        if i + 1 >= n:
            raise ValueError("backslash at the end of a cell")
        nxt = cell[i + 1]
        if nxt in simple:
            out.append(simple[nxt])
            i += 2
        elif nxt in "01234567":
            j = i + 1
            while j < n and j < i + 4 and cell[j] in "01234567":
                j += 1
            out.append(chr(int(cell[i + 1:j], 8) % 256))
            i = j
        elif nxt == "x" and re.fullmatch(r"[0-9A-Fa-f]{2}", cell[i + 2:i + 4]):
            out.append(chr(int(cell[i + 2:i + 4], 16)))
            i += 4
        elif nxt == "u" and re.fullmatch(r"[0-9A-Fa-f]{4}", cell[i + 2:i + 6]):
            out.append(chr(int(cell[i + 2:i + 6], 16)))
            i += 6
        elif nxt == "c" and i + 2 < n and (cell[i + 2].isascii() and cell[i + 2].isalpha() or cell[i + 2] in "@[\\]^_"):
            out.append(chr(ord(cell[i + 2].upper()) - 64))
            i += 3
        elif not (nxt.isalnum() or nxt == "_"):
            out.append(nxt)
            i += 2
        else:
            raise ValueError(f"escape outside the table: \\{nxt}")
    return "".join(out)


def game_table(document: str, m: int = len(LANGUAGES)):
    """The game's parse of a sheet document: key -> texts, and the rows it skipped."""
    values = json.loads(document).get("values")
    table, skipped = {}, []
    for number, row in enumerate(values or [], start=1):
        if not row or len(row) < m or any(cell == "" for cell in row[:m]):
            skipped.append(number)
            continue
        texts = [unescape(row[i]) if i < len(row) else unescape(row[0]) for i in range(1, m + 1)]
        key = unescape(row[0])
        if key in table:
            skipped.append(number)
            continue
        table[key] = texts
    return table, skipped


class GameSideModelTest(unittest.TestCase):
    """The model above must follow the game's unescape table, or the round trips prove nothing."""

    CASES = [
        ("a\\nb", "a\nb"), ("\\r\\t", "\r\t"), ("\\f\\v", "\f\v"), ("\\a\\b\\e", "\a\b\x1b"),
        ("\\101", "A"), ("\\0", "\x00"), ("\\777", chr(0o777 % 256)), ("\\1012", "A2"),
        ("\\x41", "A"), ("\\u0142", "ł"), ("\\cA", "\x01"), ("\\cz", "\x1a"), ("\\c@", "\x00"),
        ("\\\\", "\\"), ("\\.", "."), ("\\\"", "\""), ("plain ąę ¿?", "plain ąę ¿?"),
    ]

    def test_unescape_table(self):
        for cell, text in self.CASES:
            with self.subTest(cell=cell):
                self.assertEqual(unescape(cell), text)

    def test_row_rules(self):
        document = json.dumps({"values": [
            ["k1", "e", "p", "s"], ["k2", "e", "p"], ["k3", "e"], ["k4", "", "p", "s"], [],
            ["k1", "x", "y", "z"], ["k5", "e", "p", "s", "ignored"],
        ]})
        table, skipped = game_table(document, m=3)
        self.assertEqual(table, {"k1": ["e", "p", "s"], "k2": ["e", "p", "k2"], "k5": ["e", "p", "s"]})
        self.assertEqual(skipped, [3, 4, 5, 6])


# --- escaping ----------------------------------------------------------------------------------

class EscapeRoundTripTest(unittest.TestCase):
    TEXTS = [
        "",
        "plain text",
        "Zażółć gęślą jaźń — ¿Qué tal? ¡Hola! «comillas» „cudzysłów”",
        "line one\nline two",
        "windows\r\nline end",
        "tab\there",
        "a backslash \\ in the middle",
        "backslash then n: \\n is not a line break",
        "ends with a backslash \\",
        "\\\\ two backslashes",
        "octal-looking \\101 and hex-looking \\x41 and \\u0041 and \\cA",
        "every control: " + "".join(chr(c) for c in range(32)) + chr(127),
        "quotes \" and commas, and 'apostrophes'",
        "non-BMP 🙂 and combining é",
    ]

    def test_game_reads_back_every_text(self):
        for text in self.TEXTS:
            with self.subTest(text=text):
                cell = json.loads(json.dumps(escape_cell(text)))
                self.assertEqual(unescape(cell), text)

    def test_cells_hold_no_raw_control_characters(self):
        for text in self.TEXTS:
            with self.subTest(text=text):
                self.assertFalse(any(ord(c) < 0x20 or ord(c) == 0x7F for c in escape_cell(text)))

    def test_line_feed_is_written_as_backslash_n(self):
        self.assertEqual(escape_cell("a\nb"), "a\\nb")
        self.assertEqual(escape_cell("a\\b"), "a\\\\b")

    def test_document_round_trip(self):
        rows = [(f"Key_{i}", {lang: f"{text} [{lang}]" for lang in LANGUAGES}) for i, text in enumerate(self.TEXTS)]
        rows.append(("Key With Spaces", {lang: lang for lang in LANGUAGES}))
        document = document_text(rows)
        data = json.loads(document)
        self.assertEqual(data["majorDimension"], "ROWS")
        self.assertEqual(data["range"], f"Translations!A1:{chr(ord('A') + len(LANGUAGES))}{len(rows)}")
        table, skipped = game_table(document)
        self.assertEqual(skipped, [])
        self.assertEqual(table, {key: [texts[lang] for lang in LANGUAGES] for key, texts in rows})

    def test_translator_table_holds_the_cells(self):
        rows = [("K", {"en": "a\nb", "pl": "ą,\"q\"", "es": "c\\d", "de": "«d»", "fr": "f\u00a0?", "uk": "ї є ґ"})]
        records = list(csv.reader(io.StringIO(table_text(rows))))
        self.assertEqual(records, [["key", *LANGUAGES], ["K", "a\\nb", "ą,\"q\"", "c\\\\d", "«d»", "f\u00a0?", "ї є ґ"]])


# --- CSV tables ----------------------------------------------------------------------------------

class ReadTableTest(unittest.TestCase):
    # The record rules do not depend on the number of languages; three keep the cases short.
    LANGUAGES = ("en", "pl", "es")
    HEADER = "key," + ",".join(LANGUAGES) + "\n"

    def read(self, body: str, header: str = None):
        problems = []
        rows = parse_table((self.HEADER if header is None else header) + body, "t.csv", problems, self.LANGUAGES)
        return rows, [str(p) for p in problems]

    def test_good_table(self):
        rows, problems = self.read('A,one,jeden,uno\nB,"two, quoted","dwa\nlinie","dos ""dos"""\n\nC,3,3,3\n')
        self.assertEqual(problems, [])
        self.assertEqual([(k, t, line) for k, t, line in rows], [
            ("A", {"en": "one", "pl": "jeden", "es": "uno"}, 2),
            ("B", {"en": "two, quoted", "pl": "dwa\nlinie", "es": 'dos "dos"'}, 3),
            ("C", {"en": "3", "pl": "3", "es": "3"}, 6),
        ])

    CASES = [
        # name, body (after the header), expected problem
        ("empty pl cell", "A,one,,uno\n", "t.csv:2: A: empty pl cell"),
        ("blank pl cell", "A,one,  ,uno\n", "t.csv:2: A: empty pl cell"),
        ("empty es cell", "A,one,jeden,\n", "t.csv:2: A: empty es cell"),
        ("missing field", "A,one,jeden\n", "t.csv:2: 3 fields; a record has 4"),
        ("extra field", "A,one,jeden,uno,x\n", "t.csv:2: 5 fields; a record has 4"),
        ("line after a multi-line record", 'A,"x\ny",p,s\nB,e,,s\n', "t.csv:4: B: empty pl cell"),
        ("duplicate key", "A,e,p,s\nB,e,p,s\nA,e,p,s\n", "t.csv:4: duplicate key A (first on line 2)"),
        ("empty key", ",e,p,s\n", "t.csv:2: empty key"),
        ("key with a backslash", "A\\n,e,p,s\n", "t.csv:2: key 'A\\\\n' holds a backslash"),
        ("text with outer spaces", "A, e,p,s\n", "t.csv:2: A: en cell has spaces or line breaks at its start or end"),
        ("quote inside an unquoted field", 'A,e"x,p,s\n', "t.csv:2: malformed CSV"),
        ("unterminated quote", 'A,"e,p,s\n', "t.csv:2: malformed CSV"),
    ]

    def test_bad_records(self):
        for name, body, expected in self.CASES:
            with self.subTest(name):
                _, problems = self.read(body)
                self.assertTrue(any(p.startswith(expected) for p in problems), problems)

    def test_bad_records_are_left_out(self):
        rows, problems = self.read("A,e,p,s\nB,e,,s\nC,e,p\nD,e,p,s\n")
        self.assertEqual(len(problems), 2)
        self.assertEqual([k for k, _, _ in rows], ["A", "D"])

    def test_bad_header(self):
        _, problems = self.read("A,e,p,s\n", header="key,en,es,pl\n")
        self.assertIn("t.csv:1: the first line must be the header key,en,pl,es", problems)

    def test_empty_table(self):
        _, problems = self.read("", header="")
        self.assertEqual(len(problems), 1)


# --- scenes --------------------------------------------------------------------------------------

def texts(indent: str, en: str) -> str:
    """One text line per language: the English text, then "<en> <code>" for the others."""
    return "".join(f"{indent}{lang}: {en if lang == 'en' else en + ' ' + lang}\n" for lang in LANGUAGES)


LAST = LANGUAGES[-1]


def view(bg: str, body: str, transition: str = None) -> str:
    out = "  view\n    bg " + bg + "\n" + body
    if transition:
        out += "    next " + transition + "\n"
    return out


def answer_phase(name: str, panel: str) -> str:
    return (f"phase {name}\n"
            + view("bg/kitchen", "    char mum left char/parent_standing_smiling\n    narration\n"
                   + texts("      ", f"{name} one"), "Alpha")
            + view("bg/kitchen", "    char mum left char/parent_standing_smiling\n    popup\n"
                   + texts("      ", f"{name} two") + f"    panel {panel}\n"))


DEBRIEF = "debrief\n" + "".join(
    f"  {part}\n" + texts("    ", f"Debrief {part}")
    for part in ("child", "principle", "words", "expect", "repair", "choice Left", "choice Middle", "choice Right"))


SCENE_BODY = (
    "# a test scene\n"
    "scene Test\n"
    "category HandlingEmotions\n"
    "path HandlingEmotions/Test\n"
    "order 1\n"
    "analytics 7\n"
    "correct Middle\n"
    "cast mum parent\n"
    "cast kid boy\n"
    "name\n" + texts("  ", "Test name")
    + "tip\n" + texts("  ", "Tip one")
    + "tip\n" + texts("  ", "Tip two")
    + "phase Intro\n"
    + view("bg/kitchen", "    char mum left char/parent_standing_neutral\n    char kid right char/boy_sitting_sad\n"
           "    prop middle prop/homework\n    narration\n" + texts("      ", "First narration")
           + "    narration\n" + texts("      ", "Second narration") + "    say kid\n" + texts("      ", "Kid speaks"), "FromRight")
    + view("bg/kitchen", "    char mum left char/parent_standing_neutral\n"
           "    enter right right char/boy_running_happy as kid\n    say kid\n" + texts("      ", "Entered and speaks"), "Alpha")
    + view("bg/kitchen", "    enter top middle prop/calendar\n    popup\n" + texts("      ", "Pop"), "FromLeft")
    + view("bg/kitchen", "    char mum left char/parent_standing_neutral\n"
           "    answer Left\n" + texts("      ", "Answer L")
           + "    answer Middle\n" + texts("      ", "Answer M")
           + "    answer Right\n" + texts("      ", "Answer R"))
    + answer_phase("Left", "retry")
    + answer_phase("Middle", "favourite")
    + answer_phase("Right", "retry")
)
GOOD_SCENE = SCENE_BODY + DEBRIEF


def line_of(text: str, needle: str, occurrence: int = 1) -> int:
    index = -1
    for _ in range(occurrence):
        index = text.index(needle, index + 1)
    return text.count("\n", 0, index) + 1


class ParseSceneTest(unittest.TestCase):
    def parse(self, text: str):
        problems = []
        scene = parse_scene(text, "t.scene", problems)
        return scene, [str(p) for p in problems]

    def test_good_scene(self):
        scene, problems = self.parse(GOOD_SCENE)
        self.assertEqual(problems, [])
        self.assertEqual((scene.id, scene.category, scene.level_path, scene.order, scene.analytics, scene.correct),
                         ("Test", "HandlingEmotions", "HandlingEmotions/Test", 1, 7, "Middle"))
        self.assertEqual(scene.cast, {"mum": "parent", "kid": "boy"})
        self.assertEqual([p.name for p in scene.phases], ["Intro", "Left", "Middle", "Right"])
        intro = scene.phases[0]
        self.assertEqual([v.transition for v in intro.views], ["FromRight", "Alpha", "FromLeft", None])
        self.assertEqual([e.kind for e in intro.views[0].elements], ["narration", "narration", "say"])
        entered = intro.views[1].elements[0]
        self.assertEqual((entered.kind, entered.edge, entered.slot, entered.picture, entered.cast),
                         ("enter", "right", "right", "char/boy_running_happy", "kid"))
        self.assertEqual([e.answer for e in intro.views[3].elements], ["Left", "Middle", "Right"])
        self.assertEqual([p.views[-1].elements[-1].panel for p in scene.phases[1:]], ["retry", "favourite", "retry"])
        self.assertEqual(scene.texts()[2].texts, {lang: "Tip two" if lang == "en" else "Tip two " + lang for lang in LANGUAGES})

    def test_derived_keys(self):
        scene, problems = self.parse(GOOD_SCENE)
        self.assertEqual(problems, [])
        self.assertEqual([t.key for t in scene.texts()], [
            "Test_Name", "ProTip_Test_1", "ProTip_Test_2",
            "Test_Intro_1_Narration", "Test_Intro_1_Narration_2", "Test_Intro_1_Speech_Kid",
            "Test_Intro_2_Speech_Kid", "Test_Intro_3_Popup",
            "Test_Answer_Left", "Test_Answer_Middle", "Test_Answer_Right",
            "Test_Left_1_Narration", "Test_Left_2_Popup",
            "Test_Middle_1_Narration", "Test_Middle_2_Popup",
            "Test_Right_1_Narration", "Test_Right_2_Popup",
            "Test_Debrief_Child", "Test_Debrief_Principle", "Test_Debrief_Words", "Test_Debrief_Expect",
            "Test_Debrief_Repair", "Test_Debrief_Choice_Left", "Test_Debrief_Choice_Middle", "Test_Debrief_Choice_Right",
        ])

    # name, replaced text, replacement, needle on the expected line (a string, or the string and
    # which occurrence; None: the whole file), expected message (None: no problem at all)
    CASES = [
        ("missing pl text", "  pl: Tip one pl\n", "", "  es: Tip one es", "ProTip_Test_1: missing pl text (due before this es line)"),
        ("languages out of order", "      en: Kid speaks\n      pl: Kid speaks pl\n",
         "      pl: Kid speaks pl\n      en: Kid speaks\n", "      pl: Kid speaks pl", "Test_Intro_1_Speech_Kid: pl text where the en text is due"),
        ("unknown language", f"  {LAST}: Tip two {LAST}\n", f"  {LAST}: Tip two {LAST}\n  xx: Tipp\n", "  xx: Tipp", "unknown language 'xx'"),
        ("text line without a statement", "phase Intro\n", "phase Intro\nen: stray\n", "en: stray", "'en:' text line without a statement"),
        ("empty text", "      en: Pop\n", "      en:\n", "      en:\n", "Test_Intro_3_Popup: empty en text"),
        ("unknown statement", "    prop middle prop/homework\n", "    picture middle prop/homework\n", "    picture", "unknown statement 'picture'"),
        ("second scene line", "category HandlingEmotions\n", "category HandlingEmotions\nscene Again\n", "scene Again", "second 'scene'"),
        ("path of another category", "path HandlingEmotions/Test", "path ResolvingConflicts/Test", "path ", "path must be HandlingEmotions/Test"),
        ("unknown category", "category HandlingEmotions", "category Bedtime", "category", "unknown category 'Bedtime'"),
        ("order above nine", "order 1\n", "order 10\n", "order", "order must be a whole number from 1 to 9"),
        ("unknown family", "cast kid boy", "cast kid uncle", "cast kid", "unknown character family 'uncle'"),
        ("one tip only", "tip\n" + texts("  ", "Tip two"), "", None, "1 tips; a scene has 2 to 4"),
        ("speaker not in the view", "    enter right right char/boy_running_happy as kid\n", "    enter right right prop/calendar\n",
         ("    say kid", 2), "kid speaks but is not in the view"),
        ("picture of another family", "char kid right char/boy_sitting_sad", "char kid right char/girl_sitting_sad",
         "char kid right", "kid is a boy: the picture must be char/boy_..."),
        ("two characters in one slot", "    char kid right char/boy_sitting_sad\n", "    char kid left char/boy_sitting_sad\n",
         "    char kid left", "slot left already holds mum"),
        ("character entering a taken slot", "    enter right right char/boy_running_happy as kid\n",
         "    enter right left char/boy_running_happy as kid\n", "    enter right left", "slot left already holds a character"),
        ("unknown edge", "enter top middle prop/calendar", "enter up middle prop/calendar", "enter up", "unknown edge 'up'"),
        ("picture standing after a moving element", "    say kid\n" + texts("      ", "Kid speaks"),
         "    say kid\n" + texts("      ", "Kid speaks") + "    prop right prop/laptop\n", "prop right prop/laptop",
         "'prop' after an animated element"),
        ("view without a background", "  view\n    bg bg/kitchen\n    enter top", "  view\n    enter top", "    enter top middle",
         "a view starts with its 'bg' picture"),
        ("missing next", "    next Alpha\n", "", "  view\n    bg bg/kitchen\n    char mum left char/parent_standing_neutral\n    enter",
         "view 2 of phase Intro needs a 'next' line"),
        ("next on a last view", f"      {LAST}: Answer R {LAST}\n", f"      {LAST}: Answer R {LAST}\n    next Alpha\n", "  view\n    bg bg/kitchen\n    char mum left char/parent_standing_neutral\n    answer",
         "the last view of phase Intro has a 'next' transition"),
        ("element after next", "    next FromLeft\n", "    next FromLeft\n    popup\n" + texts("      ", "Late"), "    popup\n      en: Late",
         "'popup' after 'next'"),
        ("unknown transition", "next FromLeft", "next Fade", "next Fade", "transition must be one of Alpha, FromRight, FromLeft"),
        ("answers out of order", "    answer Left\n", "    answer Middle\n",
         "  view\n    bg bg/kitchen\n    char mum left char/parent_standing_neutral\n    answer",
         "the last view of phase Intro holds exactly the answers Left, Middle, Right"),
        ("answer in an earlier view", "    popup\n" + texts("      ", "Pop"), "    answer Left\n" + texts("      ", "Pop"),
         "  view\n    bg bg/kitchen\n    enter top", "answers belong to the last view of phase Intro"),
        ("narration beside the answers", f"      {LAST}: Answer R {LAST}\n", f"      {LAST}: Answer R {LAST}\n    narration\n" + texts("      ", "Extra"),
         "  view\n    bg bg/kitchen\n    char mum left char/parent_standing_neutral\n    answer",
         "the last view of phase Intro holds exactly the answers Left, Middle, Right"),
        ("favourite after a wrong answer", "    panel retry\n", "    panel favourite\n", "    panel favourite",
         "phase Left follows a wrong answer: its panel is 'retry'"),
        ("retry after the correct answer", "    panel favourite\n", "    panel retry\n", "    panel retry\nphase Right",
         "phase Middle follows the correct answer: its panel is 'favourite'"),
        ("panel not last", "    panel favourite\n", "    panel favourite\n    popup\n" + texts("      ", "After"), "  view\n    bg bg/kitchen\n    char mum left char/parent_standing_smiling\n    popup\n      en: Middle two",
         "the last view of phase Middle ends with one 'panel' line"),
        ("answer phase without its panel", "    panel retry\nphase Middle", "phase Middle", "  view\n    bg bg/kitchen\n    char mum left char/parent_standing_smiling\n    popup\n      en: Left two",
         "the last view of phase Left ends with one 'panel' line"),
        ("phases out of order", "phase Middle", "phase Right", "phase Right", "phase Right where phase Middle is due"),
        ("underscore in a text", "      en: Kid speaks", "      en: Kid_speaks", "      en: Kid_speaks", "Test_Intro_1_Speech_Kid: en text holds '_'"),
        ("markup in a text", "  en: Tip one", "  en: Tip <b>one</b>", "  en: Tip <b>", "ProTip_Test_1: en text holds '<'"),
        ("two spaces", "      pl: Pop pl", "      pl: Pop  pl", "      pl: Pop  pl", "Test_Intro_3_Popup: pl text holds two spaces in a row"),
        ("narration too long", "      es: First narration es", "      es: " + "x" * 201, "      es: xxx",
         "Test_Intro_1_Narration: es text is 201 characters long, more than 200 for a narration"),
        ("speech at its limit", "      es: Kid speaks es", "      es: " + "x" * 140, None, None),
        ("speech too long", "      es: Kid speaks es", "      es: " + "x" * 141, "      es: xxx",
         "Test_Intro_1_Speech_Kid: es text is 141 characters long, more than 140 for a say"),
        ("missing header line", "analytics 7\n", "", None, "missing 'analytics' line"),
        ("header line in the body", "phase Left\n", "phase Left\ncorrect Left\n", "correct Left", "'correct' belongs to the header"),
    ]

    # One fault, one problem, on the line where the missing piece was due: name, replaced text,
    # replacement, needle on that line (and which occurrence), the whole message after the line.
    ONE_PROBLEM = [
        ("a missing Polish line", "      pl: Kid speaks pl\n", "", ("      es: Kid speaks es", 1),
         "Test_Intro_1_Speech_Kid: missing pl text (due before this es line)"),
        ("English and Polish swapped", "      en: Kid speaks\n      pl: Kid speaks pl\n",
         "      pl: Kid speaks pl\n      en: Kid speaks\n", ("      pl: Kid speaks pl", 1),
         f"Test_Intro_1_Speech_Kid: pl text where the en text is due (order: {', '.join(LANGUAGES)})"),
    ]

    def test_one_fault_makes_one_problem_where_it_was_due(self):
        middle = GOOD_SCENE.index("phase Middle\n")
        without_middle = GOOD_SCENE[:middle] + GOOD_SCENE[GOOD_SCENE.index("phase Right\n"):]
        without_right = GOOD_SCENE[:GOOD_SCENE.index("phase Right\n")]
        last = len(without_right.rstrip("\n").split("\n"))
        cases = [(name, GOOD_SCENE.replace(old, new, 1), f"t.scene:{line_of(GOOD_SCENE.replace(old, new, 1), *needle)}: {message}")
                 for name, old, new, needle, message in self.ONE_PROBLEM if needle]
        cases += [
            ("a phase missing between two", without_middle,
             f"t.scene:{line_of(without_middle, 'phase Right')}: phase Right where phase Middle is due (order: Intro, Left, Middle, Right)"),
            ("the last phase missing", without_right,
             f"t.scene:{last}: missing phase Right: it is due after line {last}, at the end of the file"),
        ]
        for name, text, expected in cases:
            with self.subTest(name):
                _, problems = self.parse(text)
                self.assertEqual([str(p) for p in problems], [expected])

    def test_problems(self):
        for name, old, new, needle, message in self.CASES:
            with self.subTest(name):
                self.assertIn(old, GOOD_SCENE)
                text = GOOD_SCENE.replace(old, new, 1)
                _, problems = self.parse(text)
                if message is None:
                    self.assertEqual(problems, [])
                    continue
                if isinstance(needle, tuple):
                    line = line_of(text, *needle)
                else:
                    line = line_of(text, needle) if needle else 0
                where = f"t.scene:{line}: " if line else "t.scene: "
                self.assertTrue(any(p.startswith(where) and message in p for p in problems),
                                f"want {where}...{message}\ngot {problems}")

    def test_view_counts(self):
        # The intro's views 2 and 3 removed: 2 views left, the intro needs 4 to 7.
        start = GOOD_SCENE.index("  view\n    bg bg/kitchen\n    char mum left char/parent_standing_neutral\n    enter")
        end = GOOD_SCENE.index("  view\n    bg bg/kitchen\n    char mum left char/parent_standing_neutral\n    answer")
        _, problems = self.parse(GOOD_SCENE[:start] + GOOD_SCENE[end:])
        self.assertIn(f"t.scene:{line_of(GOOD_SCENE, 'phase Intro')}: phase Intro has 2 views; it needs 4 to 7", problems)
        # An answer phase of one view.
        text = GOOD_SCENE.replace(answer_phase("Right", "retry"),
                                  "phase Right\n" + view("bg/kitchen", "    popup\n" + texts("      ", "x") + "    panel retry\n"))
        _, problems = self.parse(text)
        self.assertIn(f"t.scene:{line_of(text, 'phase Right')}: phase Right has 1 views; it needs 2 to 4", problems)


# --- the whole build -----------------------------------------------------------------------------

UI_KEYS = list(build_translations.CODE_KEYS) + list(TEMPLATE_KEYS)


def ui_row(key: str, *cells: str) -> list:
    """A table record: the cells given, then "<key> <code>" for the languages after them (every
    form of its language for a plural entry)."""
    def made(lang: str) -> str:
        if plural_forms.is_plural(key):
            return plural_forms.forms_text({c: f"{{n}} {c} {lang}" for c in plural_forms.CATEGORIES[lang]})
        return f"{key} {lang}"
    return [key, *cells] + [made(lang) for lang in LANGUAGES[len(cells):]]


CATALOGUE = "\n".join(f"- `{name}` — test picture" for name in [
    "bg/kitchen", "char/parent_standing_neutral", "char/parent_standing_smiling", "char/boy_sitting_sad",
    "char/boy_running_happy", "prop/homework", "prop/calendar"]) + "\n"


class DebriefAndTimerTest(unittest.TestCase):
    def parse(self, text: str):
        problems = []
        scene = parse_scene(text, "t.scene", problems)
        return scene, [str(p) for p in problems]

    def test_debrief_keys_and_table_order(self):
        scene, problems = self.parse(GOOD_SCENE)
        self.assertEqual(problems, [])
        self.assertEqual([t.key for t in scene.debrief.values()],
                         ["Test_Debrief_Child", "Test_Debrief_Principle", "Test_Debrief_Words", "Test_Debrief_Expect",
                          "Test_Debrief_Repair", "Test_Debrief_Choice_Left", "Test_Debrief_Choice_Middle",
                          "Test_Debrief_Choice_Right"])
        self.assertEqual(scene.texts()[-1].key, "Test_Debrief_Choice_Right")

    def test_debrief_problems(self):
        full = GOOD_SCENE
        cases = [
            ("a part missing", full.replace("  words\n" + texts("    ", "Debrief words"), ""),
             "debrief", "the debrief lacks 'words'"),
            ("parts swapped", full.replace("  child\n", "  principle\n", 1).replace("  principle\n" + texts("    ", "Debrief principle"), "  child\n" + texts("    ", "Debrief principle")),
             "  principle", "'principle' where 'child' is due"),
            ("a part outside the block", GOOD_SCENE.replace("phase Intro\n", "expect\n" + texts("  ", "x") + "phase Intro\n"),
             "expect", "'expect' belongs to the debrief block"),
            ("a phase after the debrief", SCENE_BODY[:SCENE_BODY.index("phase Right")] + DEBRIEF + SCENE_BODY[SCENE_BODY.index("phase Right"):],
             "debrief", "'debrief' comes after the last phase (Right)"),
            ("a choice of no answer", full.replace("choice Right", "choice Top"), "  choice Top", "choice must be one of"),
            ("too long", full.replace("en: Debrief principle", "en: " + "x" * 141), "en: xxx", "more than 140"),
        ]
        for name, text, needle, message in cases:
            with self.subTest(name):
                _, problems = self.parse(text)
                where = f"t.scene:{line_of(text, needle)}: "
                self.assertTrue(any(p.startswith(where) and message in p for p in problems),
                                f"want {where}...{message}\ngot {problems}")

    def test_a_scene_without_its_debrief_names_where_it_is_due(self):
        last = len(SCENE_BODY.rstrip("\n").split("\n"))
        _, problems = self.parse(SCENE_BODY)
        self.assertEqual(problems, [f"t.scene:{last}: missing 'debrief': it is due after line {last}, at the end of the file"])

    def test_timers(self):
        first_view = "    char kid right char/boy_sitting_sad\n"
        cases = [
            ("clock at a time", "    clock 7:50\n", None, ("clock", 470)),
            ("clock now", "    clock\n", None, ("clock", -1)),
            ("countdown", "    countdown\n", None, ("countdown", -1)),
            ("two timers", "    clock\n    countdown\n", "second time prop in the view", None),
            ("no such time", "    clock 24:00\n", "clock time '24:00' must be H:MM", None),
        ]
        for name, lines, message, want in cases:
            with self.subTest(name):
                scene, problems = self.parse(GOOD_SCENE.replace(first_view, first_view + lines, 1))
                if message:
                    self.assertTrue(any(message in p for p in problems), problems)
                else:
                    self.assertEqual(problems, [])
                    view = scene.phases[0].views[0]
                    self.assertEqual((view.timer, view.clock_minutes), want)
        moving_first = GOOD_SCENE.replace("    narration\n", "    popup\n" + texts("      ", "p") + "    countdown\n    narration\n", 1)
        _, problems = self.parse(moving_first)
        self.assertTrue(any("'countdown' after an animated element" in p for p in problems), problems)


class BuildTest(unittest.TestCase):
    def make_tree(self, ui_rows=None, scene=GOOD_SCENE, catalogue=CATALOGUE) -> Path:
        root = Path(self.tmp.name)
        (root / "content/translations").mkdir(parents=True)
        (root / "content/scenes/HandlingEmotions").mkdir(parents=True)
        if ui_rows is None:
            ui_rows = [ui_row(key) for key in UI_KEYS]
            ui_rows.append(ui_row("Multi", "line one\nline two", "wiersz\\jeden", "«uno», \"dos\""))
        out = io.StringIO()
        csv.writer(out, lineterminator="\n").writerows([["key", *LANGUAGES]] + ui_rows)
        (root / "content/translations/ui.csv").write_text(out.getvalue(), encoding="utf-8")
        if scene is not None:
            (root / "content/scenes/HandlingEmotions/test.scene").write_text(scene, encoding="utf-8")
        (root / "content/art-catalogue.md").write_text(catalogue, encoding="utf-8")
        return root

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.tmp.cleanup()

    def run_tool(self, root: Path, *args):
        err, out = io.StringIO(), io.StringIO()
        with contextlib.redirect_stderr(err), contextlib.redirect_stdout(out):
            code = build_translations.main(["--root", str(root), *args])
        return code, err.getvalue()

    def test_writes_the_document_the_game_reads(self):
        root = self.make_tree()
        code, err = self.run_tool(root)
        self.assertEqual((code, err), (0, ""))
        document = (root / "assets/offlineData.json").read_text(encoding="utf-8")
        table, skipped = game_table(document)
        self.assertEqual(skipped, [])
        self.assertEqual(table["Multi"][:3], ["line one\nline two", "wiersz\\jeden", "«uno», \"dos\""])
        self.assertEqual(table["Category_ResolvingConflicts"][1], "Category_ResolvingConflicts pl")
        self.assertEqual(table["Test_Intro_1_Speech_Kid"], ["Kid speaks"] + [f"Kid speaks {lang}" for lang in LANGUAGES[1:]])
        self.assertEqual(table["ProTip_Test_2"][2], "Tip two es")
        self.assertIn('"line one\\\\nline two"', document)  # the cell holds backslash-n
        keys = [row[0] for row in json.loads(document)["values"]]
        self.assertEqual(keys[:len(UI_KEYS)], UI_KEYS)  # tables first, in file order, then scenes
        self.assertEqual(json.loads(document)["range"], f"Translations!A1:{chr(ord('A') + len(LANGUAGES))}{len(keys)}")
        with open(root / "content/translations/all.csv", encoding="utf-8", newline="") as f:
            records = list(csv.reader(f))
        self.assertEqual(records[0], ["key", *LANGUAGES])
        self.assertEqual([r[0] for r in records[1:]], keys)

    def test_check_writes_nothing(self):
        root = self.make_tree()
        self.assertEqual(self.run_tool(root, "--check"), (0, ""))
        self.assertFalse((root / "assets/offlineData.json").exists())

    def test_failures(self):
        NAME_LINE = line_of(GOOD_SCENE, "name\n")
        missing_pl = [ui_row(key, "e", "" if key == "QuickActions_Continue" else "p") for key in UI_KEYS]
        duplicate = [ui_row(key) for key in UI_KEYS] + [ui_row("Test_Name")]
        without_code_key = [ui_row(key) for key in UI_KEYS if key != "No Pro Tips found"]
        TIMES_LINE = 2 + UI_KEYS.index("YourData_Times[n]")

        def plural(uk: str, fr: str = "one: {n} fois | other: {n} fois") -> list:
            return [ui_row(key, *(["en", "pl", "es", "de", fr, uk] if key == "YourData_Times[n]" else []))
                    for key in UI_KEYS]
        cases = [
            # name, tree arguments, expected lines on stderr
            ("missing Polish cell", dict(ui_rows=missing_pl),
             [f"content/translations/ui.csv:{2 + UI_KEYS.index('QuickActions_Continue')}: QuickActions_Continue: empty pl cell",
              "missing key 'QuickActions_Continue'"]),
            ("missing Polish scene text", dict(scene=GOOD_SCENE.replace("      pl: Answer M pl\n", "")),
             [f"content/scenes/HandlingEmotions/test.scene:{line_of(GOOD_SCENE, '      es: Answer M es') - 1}: Test_Answer_Middle: missing pl text"]),
            ("key in a table and a scene", dict(ui_rows=duplicate),
             [f"content/scenes/HandlingEmotions/test.scene:{NAME_LINE}: duplicate key Test_Name (also at content/translations/ui.csv:{len(duplicate) + 1})"]),
            ("key the code needs", dict(ui_rows=without_code_key), ["missing key 'No Pro Tips found'"]),
            ("Ukrainian lacks a plural form", dict(ui_rows=plural("one: {n} раз | few: {n} рази")),
             [f"ui.csv:{TIMES_LINE}: YourData_Times[n]: uk lacks the plural form many (needs one, few, many)",
              "YourData_Times[n]: en lacks the plural forms one, other"]),
            ("French with a Polish form", dict(ui_rows=plural("one: {n} раз | few: {n} рази | many: {n} разів",
                                                              "one: {n} fois | few: {n} fois | other: {n} fois")),
             ["YourData_Times[n]: fr has no plural form few (needs one, other)"]),
            ("picture outside the catalogue", dict(catalogue=CATALOGUE.replace("- `prop/calendar` — test picture\n", "")),
             [f"content/scenes/HandlingEmotions/test.scene:{line_of(GOOD_SCENE, 'enter top middle prop/calendar')}: picture prop/calendar is not in content/art-catalogue.md"]),
            ("misspelt prop", dict(scene=GOOD_SCENE.replace("prop/calendar", "prop/calender")),
             [f"content/scenes/HandlingEmotions/test.scene:{line_of(GOOD_SCENE, 'enter top middle prop/calendar')}: picture prop/calender is not in content/art-catalogue.md; nearest: prop/calendar"]),
            ("misspelt pose: the same character's pictures", dict(scene=GOOD_SCENE.replace("char/boy_sitting_sad", "char/boy_siting_sad")),
             [f"content/scenes/HandlingEmotions/test.scene:{line_of(GOOD_SCENE, 'char kid right char/boy_sitting_sad')}: picture char/boy_siting_sad is not in content/art-catalogue.md; nearest: char/boy_sitting_sad, char/boy_running_happy\n"]),
            ("scene in another category's folder", dict(scene=GOOD_SCENE.replace("HandlingEmotions", "ResolvingConflicts")),
             ["a ResolvingConflicts scene belongs in content/scenes/ResolvingConflicts/"]),
        ]
        for name, tree, expected in cases:
            with self.subTest(name):
                self.tmp.cleanup()
                self.tmp = tempfile.TemporaryDirectory()
                root = self.make_tree(**tree)
                code, err = self.run_tool(root)
                self.assertEqual(code, 1)
                for line in expected:
                    self.assertIn(line, err)
                self.assertFalse((root / "assets/offlineData.json").exists())
                self.assertFalse((root / "content/translations/all.csv").exists())

    def test_exports_the_checked_scenes_for_the_compiler(self):
        root = self.make_tree()
        # A second scene, listed before the first by file name but after it by order, and one of
        # an earlier category: the export follows category order, then "order".
        (root / "content/scenes/HandlingEmotions/a_second.scene").write_text(
            GOOD_SCENE.replace("scene Test", "scene Second").replace("HandlingEmotions/Test", "HandlingEmotions/Second")
            .replace("order 1", "order 2").replace("analytics 7", "analytics 8"), encoding="utf-8")
        out = root / "build/scenes.json"
        self.assertEqual(self.run_tool(root, "--check", "--export-scenes", str(out)), (0, ""))
        scenes = json.loads(out.read_text(encoding="utf-8"))["scenes"]
        self.assertEqual([s["level_path"] for s in scenes], ["HandlingEmotions/Test", "HandlingEmotions/Second"])
        self.assertEqual(scenes[0]["name"]["key"], "Test_Name")
        self.assertEqual(scenes[0]["phases"][0]["views"][0]["elements"][0]["text"]["texts"]["pl"],
                         parse_scene(GOOD_SCENE, "x", []).phases[0].views[0].elements[0].text.texts["pl"])

        out.unlink()
        (root / "content/scenes/HandlingEmotions/a_second.scene").write_text(
            GOOD_SCENE.replace("order 1", "order 2"), encoding="utf-8")  # a clash: nothing exported
        code, _ = self.run_tool(root, "--check", "--export-scenes", str(out))
        self.assertEqual(code, 1)
        self.assertFalse(out.exists())

    def test_scene_set_checks(self):
        root = self.make_tree()
        other = (GOOD_SCENE.replace("scene Test", "scene Other").replace("HandlingEmotions/Test", "HandlingEmotions/Other")
                 .replace("order 1", "order 3"))
        (root / "content/scenes/HandlingEmotions/other.scene").write_text(other, encoding="utf-8")
        code, err = self.run_tool(root)
        self.assertEqual(code, 1)
        self.assertIn("analytics id 7 is also used by content/scenes/HandlingEmotions/", err)
        self.assertIn("HandlingEmotions scenes have orders [1, 3]; they must be 1 to 2 without a gap", err)

    def test_unused_picture_is_a_warning(self):
        root = self.make_tree(catalogue=CATALOGUE + "- `prop/unused` — nobody draws this\n")
        code, err = self.run_tool(root, "--check")
        self.assertEqual(code, 0)
        self.assertIn("warning: content/art-catalogue.md:8: prop/unused is used by no scene", err)


class ShippedContentTest(unittest.TestCase):
    """The repository's own content passes every check and its built table is up to date."""

    def test_content_is_clean_and_built(self):
        build = build_translations.Build(REPO)
        build.run()
        self.assertEqual([str(p) for p in build.problems], [])
        self.assertEqual(build.warnings, [])
        self.assertEqual({s.category for s in build.scenes}, set(CATEGORIES))
        document = document_text(build.entries)
        shipped = REPO / build_translations.OFFLINE_DATA
        self.assertTrue(shipped.exists(), "run tools/content/build_translations.py")
        self.assertEqual(shipped.read_text(encoding="utf-8"), document,
                         "assets/offlineData.json is stale: run tools/content/build_translations.py")
        table, skipped = game_table(document)
        self.assertEqual(skipped, [])
        self.assertEqual(len(table), len(build.entries))

    def test_authoring_example_is_a_valid_scene(self):
        doc = (REPO / "docs/authoring.md").read_text(encoding="utf-8")
        blocks = re.findall(r"```scene\n(.*?)```", doc, re.S)
        self.assertEqual(len(blocks), 1, "docs/authoring.md holds one ```scene example")
        problems = []
        scene = parse_scene(blocks[0], "docs/authoring.md", problems)
        self.assertEqual([str(p) for p in problems], [])
        catalogue = read_catalogue(REPO / build_translations.CATALOGUE, problems)
        self.assertEqual([p for p, _ in scene.pictures() if p not in catalogue], [])


if __name__ == "__main__":
    unittest.main()
