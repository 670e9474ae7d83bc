#!/usr/bin/env python3
"""Writes the kinquest(6) manual page from the executable's own --help and --version.

    packaging/manpage.py --exe build/normal/src/app/kinquest --homepage URL --out kinquest.6

The OPTIONS section is the --help text, option by option, so the page cannot fall behind the
executable; the other sections say what --help has no room for (the assets lookup, the data
folder, the environment, the exit status). Standard library only.
"""

import argparse
import re
import subprocess
import sys

# --help is two columns: "  --window WxH" and its text, which starts in the same column on every
# line (or two spaces after an option too long for the column) and goes on in that column on the
# lines below.
FIRST_OPTION = re.compile(r"^  -\S+(?: \S+)?\s{2,}")


def roff(text):
    """Plain text as roff: backslashes and hyphens escaped, no line read as a request."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text[:1] in (".", "'") else text


def options_of(help_text):
    """[(option with its argument, description)] in the order --help lists them."""
    lines = [line for line in help_text.splitlines() if line.strip()]
    if lines and lines[0].startswith("Usage:"):
        lines = lines[1:]
    column = next((len(m.group(0)) for m in map(FIRST_OPTION.match, lines) if m), None)
    if column is None:
        raise SystemExit("manpage.py: --help lists no options")
    options = []
    for line in lines:
        cut = column
        if line[column - 1:column] not in ("", " "):
            # A long option runs into the text column: its text starts after two spaces.
            gap = line.find("  ", 2)
            cut = gap if gap > 0 else len(line)
        head, text = line[:cut].strip(), line[cut:].strip()
        if line.startswith("  -") and text:
            options.append([head, text])
        elif not head and text and options:
            options[-1][1] += " " + text
        else:
            raise SystemExit("manpage.py: cannot read this --help line: %r" % line)
    return options


def option_item(option, description):
    name, _, argument = option.partition(" ")
    head = "\\fB%s\\fR" % roff(name)
    if argument:
        head += " \\fI%s\\fR" % roff(argument)
    return ".TP\n%s\n%s\n" % (head, roff(description))


def page(version, options, homepage):
    out = [
        '.TH KINQUEST 6 "" "%s" "Games"' % roff(version),
        ".SH NAME",
        "kinquest \\- short illustrated parenting scenarios",
        ".SH SYNOPSIS",
        ".B kinquest",
        "[\\fIoptions\\fR]",
        ".SH DESCRIPTION",
        "Kin Quest is a single\\-player game of short illustrated scenes from family life. "
        "Each scene ends with a choice of three answers; the right one shows what helps the "
        "child, and the game keeps which scenes were won.",
        ".PP",
        "Without options it opens a window and plays. The launcher's entry offers the same "
        "game with a shortcut to continue where the player left off.",
        ".SH OPTIONS",
    ]
    out += [option_item(option, text).rstrip("\n") for option, text in options]
    out += [
        ".SH FILES",
        ".TP",
        ".I <prefix>/share/kinquest",
        "The game's assets, read only. The game looks for them in this order: the folder "
        "given by \\fB\\-\\-assets\\fR; \\fI../share/kinquest\\fR beside the folder of the "
        "executable (so an installed game works from any prefix, also when extracted "
        "elsewhere); the folder named by \\fBKINQUEST_ASSETS\\fR; the staged folder of the "
        "build the executable came from.",
        ".TP",
        ".I $XDG_DATA_HOME/kinquest",
        "The player's data folder (\\fI~/.local/share/kinquest\\fR when \\fBXDG_DATA_HOME\\fR "
        "is unset): \\fIprefs.sqlite3\\fR (progress and settings), \\fIkinquest.log\\fR, "
        "\\fIshortcuts.json\\fR, \\fIanalytics/\\fR and the last shared \\fIscreenshot.png\\fR. "
        "Removing the package leaves it in place; delete the folder to forget the progress.",
        ".SH ENVIRONMENT",
        ".TP",
        ".B KINQUEST_ASSETS",
        "An absolute path to an assets folder, used when no installed assets sit beside the "
        "executable and \\fB\\-\\-assets\\fR is not given. Anything else is ignored with a "
        "warning in the log.",
        ".TP",
        "\\fBXDG_DATA_HOME\\fR, \\fBHOME\\fR",
        "Where the data folder and the launcher's user entries live.",
        ".TP",
        "\\fBLANGUAGE\\fR, \\fBLC_ALL\\fR, \\fBLC_MESSAGES\\fR, \\fBLANG\\fR",
        "The language of the texts, when \\fB\\-\\-lang\\fR is not given and the player has "
        "not chosen one in the settings.",
        ".SH EXIT STATUS",
        "0 when the game or the script ended normally, 1 when a script command failed or the "
        "game could not start, 2 for a usage error or a script that cannot be read.",
        ".SH SEE ALSO",
        "The game's page: " + roff(homepage),
    ]
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--exe", required=True)
    parser.add_argument("--homepage", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    run = lambda flag: subprocess.run([args.exe, flag], check=True, capture_output=True,
                                      text=True).stdout
    text = page(run("--version").strip(), options_of(run("--help")), args.homepage)
    with open(args.out, "w", encoding="utf-8") as out:
        out.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
