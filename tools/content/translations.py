#!/usr/bin/env python3
"""The translators' formats: gettext PO files per language, and the CSV table, back into the sources.

    python3 tools/content/translations.py export-po [--out DIR]     # DIR/<lang>.po, one per language
    python3 tools/content/translations.py import-po FILE.po ...     # their translations into the sources
    python3 tools/content/translations.py import-csv [FILE.csv]     # default content/translations/all.csv

The sources are the scene files and the UI tables (docs/authoring.md); every imported text is
written where it is authored: a scene's text line or a table's cell. Run build_translations.py
afterwards, as after any edit.

PO entries: msgctxt is the translation key, msgid the English text, msgstr the language's text, an
extracted comment (#.) names the scene and view (or the UI table) and a reference (#:) the file
and line. A plural entry (key "...[n]", plural_forms.py) is written as msgid/msgid_plural (the
English one and other forms) and msgstr[0..] (the language's forms in its Plural-Forms order). Export keeps the translator's folder current the way msgmerge does: an entry whose
English text changed since the file in DIR was written is marked fuzzy, with the English it was
translated from as the previous msgid (#|); an entry stays fuzzy until the translator clears the
mark. Export refuses to overwrite a PO file holding translations that differ from the sources
(translator's work not imported yet). Import takes every entry whose text differs from the
source, fuzzy or not (a translator's newer text is never dropped), and refuses the whole file when
an entry's key is unknown, its English text is not the current one or its text cannot live in its
source (a line break in a scene text). An export followed by an import changes nothing.

Standard library only.
"""

from __future__ import annotations

import argparse
import csv
import io
import json
import re
import sys
from dataclasses import dataclass, field
from pathlib import Path
from typing import Dict, List, Optional, Tuple

sys.path.insert(0, str(Path(__file__).resolve().parent))

import build_translations  # noqa: E402
from csv_to_offline import parse_table, sheet_values  # noqa: E402
from plural_forms import PLURAL_FORMS, cell_of, form_problem, is_plural, msgstrs, parse_forms  # noqa: E402
from scene_format import LANGUAGES, Problem  # noqa: E402

PO_DIR = Path("content/translations/po")

LANGUAGE_NAMES = {"pl": "Polish", "es": "Spanish", "de": "German", "fr": "French", "uk": "Ukrainian"}


class TranslationError(Exception):
    """A problem that stops the command before it writes anything."""


# --- the sources --------------------------------------------------------------------------------

@dataclass
class Source:
    """Where one key's texts are authored."""

    key: str
    texts: Dict[str, str]
    path: str                 # relative to the root
    line: int                 # the statement (scene) or record (table)
    where: str                # for translators: "scene Checkout, Intro view 1: narration"
    text_lines: Dict[str, int] = field(default_factory=dict)  # scene texts: line per language

    @property
    def in_scene(self) -> bool:
        return bool(self.text_lines)


def scene_descriptions(scene) -> Dict[str, str]:
    """key -> "scene <Id> (<level path>), <Phase> view <n>: <kind>" for every text of `scene`."""
    out = {}
    label = f"scene {scene.id} ({scene.level_path})"
    if scene.name:
        out[scene.name.key] = f"{label}: its name, on the title and the card"
    for n, tip in enumerate(scene.tips, start=1):
        out[tip.key] = f"{label}: pro tip {n}"
    for phase in scene.phases:
        for view in phase.views:
            for element in view.elements:
                if element.text is None:
                    continue
                what = {"say": f"speech of {element.cast}", "answer": f"answer {element.answer}"}.get(
                    element.kind, element.kind)
                out[element.text.key] = f"{label}, {phase.name} view {view.number}: {what}"
    return out


def load_sources(root: Path) -> Tuple[build_translations.Build, Dict[str, Source]]:
    """The checked content of `root`, and each key's source, in table order."""
    build = build_translations.Build(root)
    build.run()
    if build.problems:
        raise TranslationError("the content has problems; run build_translations.py:\n"
                               + "\n".join(str(p) for p in build.problems))
    sources: Dict[str, Source] = {}
    folder = root / build_translations.TRANSLATIONS_DIR
    for path in sorted(p for p in folder.glob("*.csv") if p.name != build_translations.ALL_TABLE.name):
        shown = build.shown(path)
        problems: List[Problem] = []
        for key, texts, line in build_translations.read_table(path, problems, shown):
            sources[key] = Source(key, texts, shown, line, f"user interface ({path.name})")
    for scene in build.scenes:
        described = scene_descriptions(scene)
        for text in scene.texts():
            sources[text.key] = Source(text.key, text.texts, scene.path, text.line,
                                       described.get(text.key, f"scene {scene.id}"), dict(text.text_lines))
    ordered = {key: sources[key] for key, _ in build.entries}
    return build, ordered


def write_texts(root: Path, sources: Dict[str, Source], changes: Dict[Tuple[str, str], str]) -> List[str]:
    """Writes (key, language) -> text into the sources; returns the files it changed."""
    by_file: Dict[str, List[Tuple[Source, str, str]]] = {}
    for (key, lang), text in changes.items():
        source = sources[key]
        by_file.setdefault(source.path, []).append((source, lang, text))
    changed = []
    for shown, edits in sorted(by_file.items()):
        path = root / shown
        if edits[0][0].in_scene:
            lines = path.read_text(encoding="utf-8").split("\n")
            for source, lang, text in edits:
                i = source.text_lines[lang] - 1
                prefix = lines[i][: lines[i].index(f"{lang}:") + len(lang) + 1]
                lines[i] = f"{prefix} {text}"
            path.write_text("\n".join(lines), encoding="utf-8")
        else:
            records = list(csv.reader(io.StringIO(path.read_text(encoding="utf-8-sig"), newline="")))
            header = records[0]
            row_of = {r[0]: r for r in records[1:] if r}
            for source, lang, text in edits:
                row_of[source.key][header.index(lang)] = text
            out = io.StringIO()
            csv.writer(out, lineterminator="\n").writerows(records)
            path.write_text(out.getvalue(), encoding="utf-8")
        changed.append(shown)
    return changed


def check_text_for(source: Source, lang: str, text: str) -> Optional[str]:
    """Why `text` cannot be written where `source` is authored, or None."""
    if not text.strip():
        return "an empty text"
    if text != text.strip():
        return "spaces or line breaks at its start or end"
    if source.in_scene and ("\n" in text or "\r" in text):
        return "a line break, which a scene text cannot hold (one line per text)"
    return None


# --- PO files -----------------------------------------------------------------------------------

@dataclass
class PoEntry:
    """One entry. For a plural entry msgid, msgstr and previous hold the table's cells ("one: ... |
    other: ..."); po_text splits them into the PO's plural fields and parse_po joins them back."""

    context: str
    msgid: str
    msgstr: str
    fuzzy: bool = False
    previous: Optional[str] = None   # the English the translation was made from, when fuzzy
    comment: str = ""
    reference: str = ""


def po_quote(text: str) -> str:
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace(
        "\t", "\\t").replace("\r", "\\r") + '"'


def po_string(keyword: str, text: str) -> List[str]:
    """`keyword "text"`, split after each line break as Poedit writes long texts."""
    if "\n" not in text[:-1]:
        return [f"{keyword} {po_quote(text)}"]
    parts = re.findall(r"[^\n]*\n|[^\n]+$", text)
    return [f'{keyword} ""'] + [po_quote(p) for p in parts]


_PO_UNESCAPE = {"n": "\n", "t": "\t", "r": "\r", '"': '"', "\\": "\\", "a": "\a", "b": "\b", "f": "\f", "v": "\v"}


def po_unquote(token: str, shown: str, number: int) -> str:
    if len(token) < 2 or token[0] != '"' or token[-1] != '"':
        raise TranslationError(f"{shown}:{number}: expected a quoted string, got {token!r}")
    out, i, body = [], 0, token[1:-1]
    while i < len(body):
        ch = body[i]
        if ch == "\\" and i + 1 < len(body):
            nxt = body[i + 1]
            if nxt not in _PO_UNESCAPE:
                raise TranslationError(f"{shown}:{number}: unknown escape \\{nxt}")
            out.append(_PO_UNESCAPE[nxt])
            i += 2
        elif ch == '"' or ch == "\\":
            raise TranslationError(f"{shown}:{number}: a {ch} inside a string must be escaped")
        else:
            out.append(ch)
            i += 1
    return "".join(out)


def po_header(lang: str) -> str:
    return ("Project-Id-Version: Kin Quest\n"
            f"Language: {lang}\n"
            "MIME-Version: 1.0\n"
            "Content-Type: text/plain; charset=UTF-8\n"
            "Content-Transfer-Encoding: 8bit\n"
            f"Plural-Forms: {PLURAL_FORMS[lang]}\n")


def po_text(lang: str, entries: List[PoEntry]) -> str:
    lines = [f"# Kin Quest: the {LANGUAGE_NAMES[lang]} texts, written by tools/content/translations.py.",
             "# Translate msgstr; msgctxt is the text's key, msgid its English source.",
             'msgid ""'] + po_string("msgstr", po_header(lang))
    for e in entries:
        lines.append("")
        if e.comment:
            lines.append(f"#. {e.comment}")
        if e.reference:
            lines.append(f"#: {e.reference}")
        if e.fuzzy:
            lines.append("#, fuzzy")
        plural = is_plural(e.context)
        if e.fuzzy and e.previous is not None:
            if plural:
                one, other = msgstrs("en", e.previous)
                lines += ["#| " + line for line in po_string("msgid", one) + po_string("msgid_plural", other)]
            else:
                lines += ["#| " + line for line in po_string("msgid", e.previous)]
        lines.append(f"msgctxt {po_quote(e.context)}")
        if plural:
            one, other = msgstrs("en", e.msgid)
            lines += po_string("msgid", one) + po_string("msgid_plural", other)
            for i, form in enumerate(msgstrs(lang, e.msgstr)):
                lines += po_string(f"msgstr[{i}]", form)
        else:
            lines += po_string("msgid", e.msgid)
            lines += po_string("msgstr", e.msgstr)
    return "\n".join(lines) + "\n"


def parse_po(text: str, shown: str) -> Tuple[Dict[str, str], List[PoEntry]]:
    """The header fields and the entries of a PO file (obsolete #~ entries are left out)."""
    header: Dict[str, str] = {}
    entries: List[PoEntry] = []
    current: Optional[Dict[str, object]] = None
    field_name: Optional[str] = None

    def flush() -> None:
        nonlocal current, field_name
        if current is not None and "msgid" in current:
            if current.get("msgctxt") is None and current["msgid"] == "":
                for line in str(current.get("msgstr", "")).split("\n"):
                    if ":" in line:
                        name, value = line.split(":", 1)
                        header[name.strip()] = value.strip()
            elif current.get("msgctxt") is None:
                raise TranslationError(f"{shown}:{current['line']}: an entry without msgctxt (its key)")
            elif is_plural(str(current["msgctxt"])) or "msgid_plural" in current:
                entries.append(plural_entry(current, header, shown))
            else:
                entries.append(PoEntry(str(current["msgctxt"]), str(current["msgid"]),
                                       str(current.get("msgstr", "")), bool(current.get("fuzzy")),
                                       current.get("previous")))  # type: ignore[arg-type]
        current, field_name = None, None

    for number, raw in enumerate(text.replace("\r\n", "\n").split("\n"), start=1):
        line = raw.strip()
        if not line:
            flush()
            continue
        if line.startswith("#~"):
            continue
        starts_entry = line.startswith("#") or line.startswith("msgctxt ") or line.startswith("msgid ")
        if current is not None and "msgstr" in current and starts_entry:
            flush()
        if current is None:
            current = {"line": number}
        if line.startswith("#"):
            field_name = None
            if line.startswith("#,") and "fuzzy" in [f.strip() for f in line[2:].split(",")]:
                current["fuzzy"] = True
            elif line.startswith("#| msgid "):
                current["previous"] = po_unquote(line[len("#| msgid "):].strip(), shown, number)
            elif line.startswith("#| msgid_plural "):
                current["previous_plural"] = po_unquote(line[len("#| msgid_plural "):].strip(), shown, number)
            elif line.startswith('#| "') and "previous_plural" in current:
                current["previous_plural"] = str(current["previous_plural"]) + po_unquote(line[3:].strip(), shown, number)
            elif line.startswith('#| "') and "previous" in current:
                current["previous"] = str(current["previous"]) + po_unquote(line[3:].strip(), shown, number)
            continue
        match = re.match(r'^(msgctxt|msgid|msgid_plural|msgstr|msgstr\[\d+\])\s+(".*")$', line)
        if match:
            field_name = match.group(1)
            current[field_name] = po_unquote(match.group(2), shown, number)
        elif line.startswith('"') and field_name:
            current[field_name] = str(current[field_name]) + po_unquote(line, shown, number)
        else:
            raise TranslationError(f"{shown}:{number}: cannot read {line!r}")
    flush()
    return header, entries


def plural_entry(fields: Dict[str, object], header: Dict[str, str], shown: str) -> PoEntry:
    """A parsed plural entry, its English and its translation joined into the table's cells."""
    key, line = str(fields["msgctxt"]), fields["line"]
    lang = header.get("Language", "").split("_")[0].lower()
    if not is_plural(key):
        raise TranslationError(f"{shown}:{line}: {key}: plural forms where the text has none")
    if "msgid_plural" not in fields or "msgstr" in fields:
        raise TranslationError(f"{shown}:{line}: {key}: a plural text needs msgid_plural and msgstr[0..]")
    if lang not in PLURAL_FORMS:
        raise TranslationError(f"{shown}: the header names no language of the game")
    count = int(PLURAL_FORMS[lang].split(";")[0].split("=")[1])
    forms = [str(fields.get(f"msgstr[{i}]", "")) for i in range(count)]
    if any(re.fullmatch(r"msgstr\[\d+\]", name) and int(name[7:-1]) >= count for name in fields):
        raise TranslationError(f"{shown}:{line}: {key}: more forms than {lang}'s {count}")
    previous = None
    if "previous" in fields:
        previous = cell_of("en", [str(fields["previous"]), str(fields.get("previous_plural", ""))])
    return PoEntry(key, cell_of("en", [str(fields["msgid"]), str(fields["msgid_plural"])]),
                   cell_of(lang, forms) if any(forms) else "", bool(fields.get("fuzzy")), previous)


def same_text(context: str, a: str, b: str) -> bool:
    """Two cells say the same: for a plural entry, the same forms however they are spaced."""
    return parse_forms(a) == parse_forms(b) if is_plural(context) else a == b


def export_po(root: Path, out: Path, languages: Optional[List[str]] = None) -> List[Path]:
    """Writes out/<lang>.po for every language but English; returns the files written."""
    _, sources = load_sources(root)
    languages = languages or [lang for lang in LANGUAGES if lang != "en"]
    planned = []
    for lang in languages:
        path = out / f"{lang}.po"
        previous: Dict[str, PoEntry] = {}
        if path.exists():
            _, old = parse_po(path.read_text(encoding="utf-8"), str(path))
            previous = {e.context: e for e in old}
            unimported = [e.context for e in old if e.context in sources and e.msgstr
                          and not same_text(e.context, e.msgstr, sources[e.context].texts[lang])]
            if unimported:
                raise TranslationError(
                    f"{path}: {len(unimported)} translation(s) differ from the sources, for example "
                    f"{unimported[0]}: import the file first (translations.py import-po {path}); "
                    "nothing was written")
        entries = []
        for key, source in sources.items():
            english = source.texts["en"]
            old = previous.get(key)
            fuzzy = bool(old and (old.fuzzy or not same_text(key, old.msgid, english)))
            earlier = None
            if fuzzy:
                earlier = old.previous if old.fuzzy and old.previous is not None else old.msgid
            entries.append(PoEntry(key, english, source.texts[lang], fuzzy, earlier, source.where,
                                   f"{source.path}:{source.line}"))
        planned.append((path, po_text(lang, entries)))
    out.mkdir(parents=True, exist_ok=True)
    for path, text in planned:
        path.write_text(text, encoding="utf-8")
    return [p for p, _ in planned]


def import_po(root: Path, files: List[Path]) -> List[str]:
    """Writes every changed translation of `files` into the sources; returns the files changed."""
    _, sources = load_sources(root)
    changes: Dict[Tuple[str, str], str] = {}
    problems = []
    for path in files:
        header, entries = parse_po(path.read_text(encoding="utf-8"), str(path))
        lang = header.get("Language", "").split("_")[0].lower()
        if lang not in LANGUAGES or lang == "en":
            raise TranslationError(f"{path}: the header names language {header.get('Language')!r}; "
                                   f"one of {', '.join(l for l in LANGUAGES if l != 'en')} is needed")
        for e in entries:
            source = sources.get(e.context)
            if source is None:
                problems.append(f"{path}: {e.context}: no such key in the sources")
            elif not same_text(e.context, e.msgid, source.texts["en"]):
                problems.append(f"{path}: {e.context}: translated from another English text; "
                                "export again to review it")
            elif e.msgstr and not same_text(e.context, e.msgstr, source.texts[lang]):
                why = check_text_for(source, lang, e.msgstr)
                if not why and is_plural(e.context):
                    why = form_problem(e.context, lang, e.msgstr)
                    why = why and f"a missing form ({why})"
                if why:
                    problems.append(f"{path}: {e.context}: the {lang} text has {why}")
                else:
                    changes[(e.context, lang)] = e.msgstr
    if problems:
        raise TranslationError("\n".join(problems) + "\nnothing was imported")
    return write_texts(root, sources, changes)


# --- the CSV table ------------------------------------------------------------------------------

_CELL_UNESCAPE = {"\\": "\\", "n": "\n", "r": "\r", "t": "\t", "f": "\f", "v": "\v", "a": "\a", "b": "\b", "e": "\x1b"}


def unescape_cell(cell: str) -> str:
    """The inverse of csv_to_offline.escape_cell (the escapes the tool writes)."""
    out, i = [], 0
    while i < len(cell):
        ch = cell[i]
        if ch == "\\" and i + 1 < len(cell):
            nxt = cell[i + 1]
            if nxt in _CELL_UNESCAPE:
                out.append(_CELL_UNESCAPE[nxt])
                i += 2
                continue
            if nxt == "x" and re.fullmatch(r"[0-9A-Fa-f]{2}", cell[i + 2:i + 4]):
                out.append(chr(int(cell[i + 2:i + 4], 16)))
                i += 4
                continue
        out.append(ch)
        i += 1
    return "".join(out)


def csv_edits(root: Path, table: Path, sources: Dict[str, Source]) -> Dict[Tuple[str, str], str]:
    """(key, language) -> text for every cell of the CSV table that differs from the sources."""
    problems: List[Problem] = []
    rows = parse_table(table.read_text(encoding="utf-8-sig"), str(table), problems)
    errors = [str(p) for p in problems]
    changes = {}
    for key, cells, line in rows:
        key = unescape_cell(key)
        source = sources.get(key)
        if source is None:
            errors.append(f"{table}:{line}: {key}: no such key in the sources")
            continue
        for lang in LANGUAGES:
            text = unescape_cell(cells[lang])
            if text != source.texts[lang]:
                why = check_text_for(source, lang, text)
                if why:
                    errors.append(f"{table}:{line}: {key}: the {lang} text has {why}")
                else:
                    changes[(key, lang)] = text
    if errors:
        raise TranslationError("\n".join(errors) + "\nnothing was imported")
    return changes


def import_csv(root: Path, table: Path) -> List[str]:
    _, sources = load_sources(root)
    return write_texts(root, sources, csv_edits(root, table, sources))


def edited_translators_table(root: Path, entries) -> Optional[str]:
    """Why the translators' table must not be overwritten now, or None.

    build_translations.py writes all.csv and offlineData.json together from one table, so a row of
    all.csv that differs from offlineData.json was edited since, by hand; when the row the
    sources give now differs from it too, the edit is not in the sources and writing all.csv would
    lose it. `entries` is the table the sources give now (key, texts by language).
    """
    table = root / build_translations.ALL_TABLE
    document = root / build_translations.OFFLINE_DATA
    if not table.exists() or not document.exists():
        return None
    try:
        written = {row[0]: row for row in json.loads(document.read_text(encoding="utf-8"))["values"] if row}
        records = list(csv.reader(io.StringIO(table.read_text(encoding="utf-8-sig"), newline="")))
    except (ValueError, KeyError, TypeError, csv.Error):
        return None
    now = {row[0]: row for row in sheet_values(entries)}
    lost = [r[0] for r in records[1:] if r and r != written.get(r[0]) and r != now.get(r[0])]
    if not lost:
        return None
    return (f"{build_translations.ALL_TABLE} was edited since it was written and the edits are not "
            f"in the sources ({len(lost)} row(s), for example {lost[0]}): import them with "
            "`python3 tools/content/translations.py import-csv`, or delete the file to drop them; "
            "nothing written")


# --- command line -------------------------------------------------------------------------------

def main(argv: Optional[List[str]] = None) -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parents[2],
                        help="the repository root (default: the checkout this tool is in)")
    commands = parser.add_subparsers(dest="command", required=True)
    export = commands.add_parser("export-po", help="write one PO file per language")
    export.add_argument("--out", type=Path, help=f"the folder (default {PO_DIR} under the root)")
    export.add_argument("--lang", help="comma-separated languages (default: all but English)")
    imp = commands.add_parser("import-po", help="write the translations of PO files into the sources")
    imp.add_argument("files", type=Path, nargs="+")
    csv_cmd = commands.add_parser("import-csv", help="write the edited cells of a CSV table into the sources")
    csv_cmd.add_argument("file", type=Path, nargs="?")
    args = parser.parse_args(argv)
    root = args.root.resolve()
    try:
        if args.command == "export-po":
            languages = args.lang.split(",") if args.lang else None
            for lang in languages or []:
                if lang not in LANGUAGES or lang == "en":
                    raise TranslationError(f"unknown language {lang!r}")
            for path in export_po(root, args.out or root / PO_DIR, languages):
                print(f"wrote {path}")
        elif args.command == "import-po":
            changed = import_po(root, args.files)
            print(f"changed {len(changed)} file(s): {', '.join(changed) or 'none'}")
        else:
            changed = import_csv(root, args.file or root / build_translations.ALL_TABLE)
            print(f"changed {len(changed)} file(s): {', '.join(changed) or 'none'}")
    except TranslationError as error:
        print(error, file=sys.stderr)
        return 1
    if args.command != "export-po":
        print("now run tools/content/build_translations.py")
    return 0


if __name__ == "__main__":
    sys.exit(main())
