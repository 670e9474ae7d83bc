#!/usr/bin/env python3
"""Builds the game's translation table from the authoring sources, after checking them.

Reads
    content/translations/*.csv        tables key,en,pl,es (all.csv, this tool's output, excepted)
    content/scenes/<Category>/*.scene every scene (format: docs/authoring.md)
    content/art-catalogue.md          the picture names scenes may use
and, when nothing is wrong, writes
    assets/offlineData.json           the sheet document the game reads (packaged table)
    content/translations/all.csv      the full table for translators, in the sheet's cell form

Every problem is printed as path:line: message and the tool exits with 1 without writing
anything. Checks: CSV syntax and header, empty or missing cells in any language, duplicate keys
(across all files), every form of a plural entry (plural_forms.py), keys the game's code names, every scene's structure and texts, unique scene
ids, analytics ids, level paths and list positions, and pictures missing from the catalogue.
Catalogue pictures no scene uses are reported as warnings.

    python3 tools/content/build_translations.py            # check and write
    python3 tools/content/build_translations.py --check    # check only
    python3 tools/content/build_translations.py --root DIR # another checkout or a test tree
    python3 tools/content/build_translations.py --check --export-scenes build/scenes.json
                                                          # what the scene compiler reads
    python3 tools/content/build_translations.py --check --table-out FILE
                                                          # the table, written elsewhere

Standard library only.
"""

from __future__ import annotations

import argparse
import difflib
import json
import os
import sys
from pathlib import Path
from typing import Dict, List, Optional, Tuple

sys.path.insert(0, str(Path(__file__).resolve().parent))

from csv_to_offline import document_text, read_table, table_text  # noqa: E402
from plural_forms import form_problem, is_plural  # noqa: E402
from scene_format import (  # noqa: E402
    CATEGORIES,
    LANGUAGES,
    TEMPLATE_KEYS,
    Problem,
    Scene,
    parse_scene_file,
    picture_family,
    read_catalogue,
    scene_to_json,
)

TRANSLATIONS_DIR = Path("content/translations")
SCENES_DIR = Path("content/scenes")
CATALOGUE = Path("content/art-catalogue.md")
OFFLINE_DATA = Path("assets/offlineData.json")
ALL_TABLE = TRANSLATIONS_DIR / "all.csv"

# Keys the game's code builds or names itself; they must be in a table.
CODE_KEYS: Tuple[str, ...] = tuple(f"Category_{c}" for c in CATEGORIES) + (
    "QuickActions_Continue",
    "QuickActions_Continue_Subtitle",
    "QuickActions_ProTip_Title",
    "Notifications_Reminder",
    "No Pro Tips found",
    "YourData_Nothing",
    "YourData_Exported",
    "YourData_ExportFailed",
    "YourData_Deleted",
    "YourData_DeleteFailed",
    "YourData_Times[n]",
    "YourData_Total[n]",
)

Entry = Tuple[str, Dict[str, str]]


class Build:
    """One run over a content tree: collects entries, problems and warnings."""

    def __init__(self, root: Path):
        self.root = root
        self.problems: List[Problem] = []
        self.warnings: List[str] = []
        self.entries: List[Entry] = []
        self.where: Dict[str, str] = {}  # key -> "path:line" of its first definition
        self.scenes: List[Scene] = []

    def shown(self, path: Path) -> str:
        try:
            return str(path.relative_to(self.root))
        except ValueError:
            return str(path)

    def add(self, key: str, texts: Dict[str, str], path: str, line: int) -> None:
        if key in self.where:
            self.problems.append(Problem(path, line, f"duplicate key {key} (also at {self.where[key]})"))
            return
        self.where[key] = f"{path}:{line}"
        self.entries.append((key, texts))

    def read_tables(self) -> None:
        folder = self.root / TRANSLATIONS_DIR
        tables = sorted(p for p in folder.glob("*.csv") if p.name != ALL_TABLE.name) if folder.is_dir() else []
        if not tables:
            self.problems.append(Problem(self.shown(folder), 0, "no translation table (*.csv)"))
        for path in tables:
            shown = self.shown(path)
            for key, texts, line in read_table(path, self.problems, shown):
                self.add(key, texts, shown, line)
                if is_plural(key):
                    self.check_plural(key, texts, shown, line)

    def check_plural(self, key: str, texts: Dict[str, str], path: str, line: int) -> None:
        for language in LANGUAGES:
            problem = form_problem(key, language, texts.get(language, ""))
            if problem:
                self.problems.append(Problem(path, line, problem))

    def read_scenes(self) -> None:
        folder = self.root / SCENES_DIR
        paths = sorted(folder.rglob("*.scene")) if folder.is_dir() else []
        for path in paths:
            shown = self.shown(path)
            scene = parse_scene_file(path, self.problems, shown)
            folder_name = path.parent.name
            if scene.category and folder_name != scene.category:
                self.problems.append(Problem(shown, scene.header_lines.get("category", 0),
                                             f"a {scene.category} scene belongs in {SCENES_DIR / scene.category}/"))
            self.scenes.append(scene)
        self.check_scene_set()
        ordered = sorted(self.scenes, key=lambda s: (
            CATEGORIES.index(s.category) if s.category in CATEGORIES else len(CATEGORIES),
            s.order or 0, s.path))
        for scene in ordered:
            for text in scene.texts():
                if len(text.texts) == len(LANGUAGES):
                    self.add(text.key, text.texts, scene.path, text.line)

    def check_scene_set(self) -> None:
        def unique(attr: str, label: str) -> None:
            seen: Dict[object, Scene] = {}
            for scene in self.scenes:
                value = getattr(scene, attr)
                if value is None:
                    continue
                if value in seen:
                    self.problems.append(Problem(scene.path, scene.header_lines.get(attr if attr != "level_path" else "path", 0),
                                                 f"{label} {value} is also used by {seen[value].path}"))
                else:
                    seen[value] = scene

        unique("id", "scene id")
        unique("analytics", "analytics id")
        unique("level_path", "level path")
        for category in CATEGORIES:
            scenes = [s for s in self.scenes if s.category == category and s.order is not None]
            by_order: Dict[int, Scene] = {}
            for scene in scenes:
                if scene.order in by_order:
                    self.problems.append(Problem(scene.path, scene.header_lines.get("order", 0),
                                                 f"order {scene.order} in {category} is also used by {by_order[scene.order].path}"))
                else:
                    by_order[scene.order] = scene
            expected = list(range(1, len(by_order) + 1))
            if sorted(by_order) != expected:
                self.problems.append(Problem(self.shown(self.root / SCENES_DIR / category), 0,
                                             f"{category} scenes have orders {sorted(by_order)}; they must be 1 to {len(by_order)} without a gap"))

    def check_pictures(self) -> None:
        path = self.root / CATALOGUE
        catalogue = read_catalogue(path, self.problems, self.shown(path))
        used = set()
        for scene in self.scenes:
            for picture, line in scene.pictures():
                used.add(picture)
                if catalogue and picture not in catalogue:
                    self.problems.append(Problem(scene.path, line, f"picture {picture} is not in {CATALOGUE}"
                                                 + nearest_pictures(picture, catalogue)))
        for picture, line in catalogue.items():
            if picture not in used:
                self.warnings.append(f"{self.shown(path)}:{line}: {picture} is used by no scene")

    def check_code_keys(self) -> None:
        for key in CODE_KEYS + TEMPLATE_KEYS:
            if key not in self.where:
                who = "the game's code" if key in CODE_KEYS else "the compiled scenes"
                self.problems.append(Problem(self.shown(self.root / TRANSLATIONS_DIR / "ui.csv"), 0,
                                             f"missing key {key!r}, which {who} use"))

    def run(self) -> None:
        self.read_tables()
        self.read_scenes()
        self.check_pictures()
        self.check_code_keys()

    def write(self) -> None:
        write_table(self, self.root / OFFLINE_DATA)
        write_if_changed(self.root / ALL_TABLE, table_text(self.entries))


def write_if_changed(path: Path, text: str) -> None:
    """Writes `text` through a temporary file renamed into place, and only when it differs, so
    that a build running this tool touches nothing that is already current (and two builds at
    once never leave a half-written file)."""
    if path.exists() and path.read_text(encoding="utf-8") == text:
        return
    path.parent.mkdir(parents=True, exist_ok=True)
    temporary = path.with_name(f".{path.name}.{os.getpid()}.tmp")
    temporary.write_text(text, encoding="utf-8")
    os.replace(temporary, path)


def nearest_pictures(picture: str, catalogue: Dict[str, int]) -> str:
    """'; nearest: ...' with the catalogue's closest names of the same kind - for a character,
    the same family's poses and expressions - or '' when none is close."""
    family = picture_family(picture)
    prefix = f"char/{family}_" if family else picture.split("/", 1)[0] + "/"
    names = [name for name in catalogue if name.startswith(prefix)]
    close = difflib.get_close_matches(picture, names, n=3, cutoff=0.6)
    return f"; nearest: {', '.join(close)}" if close else ""


def export_scenes(build: Build, out: Path) -> None:
    """{"scenes": [...]}: the scenes by category then order, each as scene_format.py prints it."""
    ordered = sorted(build.scenes, key=lambda s: (CATEGORIES.index(s.category), s.order))
    # "sources": where every text is defined (a scene's statement, a table's row), for the
    # compiler's and the content check's messages.
    text = json.dumps({"scenes": [scene_to_json(s) for s in ordered], "sources": build.where},
                      ensure_ascii=False, indent=1) + "\n"
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(text, encoding="utf-8")


def write_table(build: Build, out: Path) -> None:
    """The sheet document of every text, as the tool writes assets/offlineData.json."""
    write_if_changed(out, document_text(build.entries))


def main(argv: Optional[List[str]] = None) -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parents[2],
                        help="the repository root (default: the checkout this tool is in)")
    parser.add_argument("--check", action="store_true", help="check only; write nothing")
    parser.add_argument("--export-scenes", type=Path, metavar="FILE",
                        help="after a clean check, write every parsed scene (in category and order) "
                             "as one JSON document for the scene compiler")
    parser.add_argument("--table-out", type=Path, metavar="FILE",
                        help="after a clean check, write the game's translation table to FILE "
                             "(what the live authoring build stages instead of assets/offlineData.json)")
    args = parser.parse_args(argv)

    build = Build(args.root.resolve())
    build.run()
    for warning in build.warnings:
        print(f"warning: {warning}", file=sys.stderr)
    if build.problems:
        for problem in sorted(build.problems, key=lambda p: (p.path, p.line)):
            print(problem, file=sys.stderr)
        print(f"{len(build.problems)} problem(s); nothing written", file=sys.stderr)
        return 1
    if not args.check:
        from translations import edited_translators_table  # a translator's edits are never overwritten
        why = edited_translators_table(build.root, build.entries)
        if why:
            print(why, file=sys.stderr)
            return 1
        build.write()
    if args.export_scenes:
        export_scenes(build, args.export_scenes)
    if args.table_out:
        write_table(build, args.table_out)
    print(f"{len(build.entries)} texts ({len(build.scenes)} scenes) in {len(LANGUAGES)} languages"
          + ("; checked" if args.check else f"; wrote {OFFLINE_DATA} and {ALL_TABLE}"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
