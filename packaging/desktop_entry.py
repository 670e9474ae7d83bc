#!/usr/bin/env python3
"""Writes the installed game's desktop entry, with the launcher action the game itself publishes
on a first start (the shortcut to continue), named in every language of the translators' table.

    packaging/desktop_entry.py --settings assets/settings.json \\
        --translations content/translations/ui.csv --exec /usr/games/kinquest \\
        --out com.vendra.kinquest.desktop

The action's id, --shortcut type and icon follow the game's rules (DesktopAppShortcuts::ActionIds,
QuickActionsManager::ContinueType and IconName); the relocated-install test checks them against
the shortcuts.json the installed game writes. Exec names the installed executable by its full
path (the install step passes it), so the launcher never depends on the PATH. Standard library
only.
"""

import argparse
import csv
import json
import os
import re
import sys

SUMMARY = "Short illustrated scenes of everyday parenting"
KEYWORDS = "parenting;family;children;stories;"


def escape(value):
    """A desktop entry value: no line breaks, backslashes escaped."""
    return value.replace("\\", "\\\\").replace("\n", " ").replace("\r", " ").replace("\t", " ")


def exec_argument(path):
    """One Exec argument, quoted as desktop entries require when it holds a reserved character;
    '%' is doubled since it starts a field code. escape() then doubles the backslashes."""
    text = path.replace("%", "%%")
    if re.fullmatch(r"[A-Za-z0-9/._+,:=@-]+", text):
        return text
    return '"' + re.sub(r'(["`$\\])', r"\\\1", text) + '"'


def translations(path, key):
    """{language: text} of one key of the table; English first."""
    with open(path, encoding="utf-8", newline="") as table:
        rows = list(csv.reader(table))
    header = rows[0]
    for row in rows[1:]:
        if row and row[0] == key:
            return {language: text for language, text in zip(header[1:], row[1:]) if text}
    raise SystemExit("desktop_entry.py: %s has no %s" % (path, key))


def localised(key, texts):
    lines = ["%s=%s" % (key, escape(texts["en"]))]
    lines += ["%s[%s]=%s" % (key, language, escape(text))
              for language, text in texts.items() if language != "en"]
    return lines


def entry(application_id, executable, continue_names):
    shortcut = application_id + ".continue"
    action = re.sub(r"[^A-Za-z0-9-]", "-", shortcut)
    lines = [
        "[Desktop Entry]",
        "Type=Application",
        "Version=1.4",
        "Name=Kin Quest",
        "Comment=" + SUMMARY,
        "Exec=" + escape(exec_argument(executable)),
        "Icon=" + application_id,
        "Terminal=false",
        "Categories=Game;",
        "Keywords=" + KEYWORDS,
        "Actions=%s;" % action,
        "",
        "[Desktop Action %s]" % action,
    ]
    lines += localised("Name", continue_names)
    lines += ["Exec=%s --shortcut %s" % (escape(exec_argument(executable)), shortcut),
              "Icon=media-playback-start"]
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--settings", required=True)
    parser.add_argument("--translations", required=True)
    parser.add_argument("--exec", required=True, help="the installed executable's full path")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    with open(args.settings, encoding="utf-8") as settings:
        application_id = json.load(settings)["applicationId"]
    names = translations(args.translations, "QuickActions_Continue")
    text = entry(application_id, args.exec, names)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out, "w", encoding="utf-8") as out:
        out.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
