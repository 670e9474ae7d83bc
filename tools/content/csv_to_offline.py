"""Translation tables: read a CSV table, escape cells, write the game's sheet document.

The game reads its translation table as a sheet document (the JSON form the spreadsheet
service answers with, also packaged as assets/offlineData.json):

    {"range": "Translations!A1:D<rows>", "majorDimension": "ROWS",
     "values": [[key, en, pl, es], ...]}

and unescapes every cell it uses: a backslash starts an escape (\\n is a line feed, \\\\ one
backslash, ...). `escape_cell` writes a text so that this unescape gives the text back.

As a script it turns one CSV table (header key,en,pl,es) into a document, for example a table
exported from the translation spreadsheet:

    python3 tools/content/csv_to_offline.py table.csv assets/offlineData.json

build_translations.py uses the same functions for the whole content. Standard library only.
"""

from __future__ import annotations

import csv
import io
import json
import sys
from pathlib import Path
from typing import Dict, List, Optional, Sequence, Tuple

try:  # imported as a module of this folder, or run from it
    from scene_format import LANGUAGES, Problem
except ImportError:  # pragma: no cover - imported as tools.content.csv_to_offline
    from .scene_format import LANGUAGES, Problem

SHEET_NAME = "Translations"  # the live download reads its whole columns, every row

# Characters with a named escape in the game's unescape table.
_NAMED_ESCAPES = {
    "\\": "\\\\",
    "\n": "\\n",
    "\r": "\\r",
    "\t": "\\t",
    "\f": "\\f",
    "\v": "\\v",
    "\a": "\\a",
    "\b": "\\b",
    "\x1b": "\\e",
}


def escape_cell(text: str) -> str:
    """The cell form of `text`: the game's unescape turns it back into `text` exactly.

    A backslash becomes two, a line feed the two characters backslash and n (and the same for
    the other named controls); any other control character becomes \\xHH. Everything else,
    non-ASCII letters included, is written as it is.
    """
    out = []
    for ch in text:
        named = _NAMED_ESCAPES.get(ch)
        if named is not None:
            out.append(named)
        elif ord(ch) < 0x20 or ord(ch) == 0x7F:
            out.append("\\x%02X" % ord(ch))
        else:
            out.append(ch)
    return "".join(out)


def check_key(key: str) -> Optional[str]:
    """Why `key` cannot be a translation key, or None when it can."""
    if not key:
        return "empty key"
    if key != key.strip():
        return f"key {key!r} has spaces at its start or end"
    if "\\" in key:
        return f"key {key!r} holds a backslash"
    if any(ord(c) < 0x20 or ord(c) == 0x7F for c in key):
        return f"key {key!r} holds a control character"
    return None


Row = Tuple[str, Dict[str, str], int]  # key, texts by language, line of the record


def read_table(path, problems: List[Problem], shown_path: Optional[str] = None) -> List[Row]:
    """Reads a CSV table with the header key,<languages>; reports every bad record.

    RFC 4180: fields separated by commas, a field with a comma, quote or line break is quoted,
    a quote inside is doubled; a quoted field may span lines (the line break is part of the
    text). Blank lines are skipped. A record with a problem is reported and left out; after a
    syntax error the rest of the file is not read.
    """
    shown = shown_path or str(path)
    try:
        data = Path(path).read_bytes()
    except OSError as e:
        problems.append(Problem(shown, 0, f"cannot read: {e.strerror}"))
        return []
    try:
        text = data.decode("utf-8-sig")
    except UnicodeDecodeError as e:
        problems.append(Problem(shown, 0, f"not UTF-8 text ({e.reason} at byte {e.start})"))
        return []
    return parse_table(text, shown, problems)


class CsvSyntaxError(Exception):
    def __init__(self, line: int, message: str):
        super().__init__(message)
        self.line = line
        self.message = message


def csv_records(text: str):
    """Yields (line, fields) for every record of an RFC 4180 text; blank lines yield nothing.

    Strict: a quote may only open a field, and a closing quote must be followed by a comma or
    the end of the record (a quote inside a quoted field is doubled). Records end with CRLF or
    LF. A syntax error raises CsvSyntaxError with the line where the bad field starts.
    """
    i, n, line = 0, len(text), 1
    while i < n:
        start = line
        fields: List[str] = []
        while True:  # one field per turn
            if i < n and text[i] == '"':
                field_line, i = line, i + 1
                value = []
                while True:
                    if i >= n:
                        raise CsvSyntaxError(field_line, "a quoted field is never closed")
                    ch = text[i]
                    if ch == '"':
                        if i + 1 < n and text[i + 1] == '"':
                            value.append('"')
                            i += 2
                            continue
                        i += 1
                        break
                    if ch == "\n":
                        line += 1
                    value.append(ch)
                    i += 1
                fields.append("".join(value))
                if i < n and text[i] not in ",\r\n":
                    raise CsvSyntaxError(line, "text after the closing quote of a field")
            else:
                j = i
                while j < n and text[j] not in ',\r\n':
                    j += 1
                value = text[i:j]
                if '"' in value:
                    raise CsvSyntaxError(line, "a quote inside an unquoted field (quote the field and double the quote)")
                fields.append(value)
                i = j
            if i < n and text[i] == ",":
                i += 1
                continue
            break  # end of the record: a line end or the end of the text
        if text.startswith("\r\n", i):
            i += 2
        elif i < n and text[i] == "\n":
            i += 1
        elif i < n:  # a lone carriage return
            raise CsvSyntaxError(line, "a carriage return without a line feed")
        line += 1
        if fields != [""]:
            yield start, fields


def parse_table(text: str, shown: str, problems: List[Problem],
                languages: Sequence[str] = LANGUAGES) -> List[Row]:
    header = ["key", *languages]
    rows: List[Row] = []
    seen: Dict[str, int] = {}
    first = True
    text = text.replace("\r\n", "\n")  # a line break inside a quoted cell is a line feed
    try:
        for start, record in csv_records(text):
            if first:
                first = False
                if record != header:
                    problems.append(Problem(shown, start, f"the first line must be the header {','.join(header)}"))
                continue
            if len(record) != len(header):
                problems.append(Problem(shown, start, f"{len(record)} fields; a record has {len(header)} ({','.join(header)})"))
                continue
            key, cells = record[0], record[1:]
            why = check_key(key)
            if why:
                problems.append(Problem(shown, start, why))
                continue
            bad = False
            for lang, cell in zip(languages, cells):
                if not cell.strip():
                    problems.append(Problem(shown, start, f"{key}: empty {lang} cell"))
                    bad = True
                elif cell != cell.strip():
                    problems.append(Problem(shown, start, f"{key}: {lang} cell has spaces or line breaks at its start or end"))
                    bad = True
            if key in seen:
                problems.append(Problem(shown, start, f"duplicate key {key} (first on line {seen[key]})"))
                continue
            seen[key] = start
            if not bad:
                rows.append((key, dict(zip(languages, cells)), start))
    except CsvSyntaxError as e:
        problems.append(Problem(shown, e.line, f"malformed CSV: {e.message}; the rest of the file is not read"))
        return rows
    if first:
        problems.append(Problem(shown, 0, f"empty table: the first line must be the header {','.join(header)}"))
    return rows


def last_column() -> str:
    """Column letter of the last language: A holds the keys, B on the languages."""
    return chr(ord("A") + len(LANGUAGES))


def sheet_values(rows: Sequence[Tuple[str, Dict[str, str]]]) -> List[List[str]]:
    """The document's "values": one escaped row per entry, key first."""
    return [[escape_cell(key)] + [escape_cell(texts[lang]) for lang in LANGUAGES] for key, texts in rows]


def document_text(rows: Sequence[Tuple[str, Dict[str, str]]]) -> str:
    """The sheet document for `rows` (key, texts by language), one row per line, UTF-8 text."""
    values = sheet_values(rows)
    head = {
        "range": f"{SHEET_NAME}!A1:{last_column()}{max(len(values), 1)}",
        "majorDimension": "ROWS",
    }
    lines = ["{"]
    for name, value in head.items():
        lines.append(f"  {json.dumps(name)}: {json.dumps(value, ensure_ascii=False)},")
    lines.append('  "values": [')
    for i, row in enumerate(values):
        comma = "," if i < len(values) - 1 else ""
        lines.append("    " + json.dumps(row, ensure_ascii=False) + comma)
    lines.append("  ]")
    lines.append("}")
    return "\n".join(lines) + "\n"


def table_text(rows: Sequence[Tuple[str, Dict[str, str]]]) -> str:
    """A CSV table (header key,<languages>) in the sheet's cell form, RFC 4180 quoting.

    Cells are escaped like the document's, so the file can be imported into the translation
    spreadsheet as it is and the game reads the same texts from there.
    """
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow(["key", *LANGUAGES])
    writer.writerows(sheet_values(rows))
    return out.getvalue()


def main(argv: List[str]) -> int:
    if len(argv) != 3:
        print("usage: csv_to_offline.py TABLE.csv OUT.json", file=sys.stderr)
        return 2
    problems: List[Problem] = []
    rows = read_table(argv[1], problems)
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        return 1
    Path(argv[2]).write_text(document_text([(k, t) for k, t, _ in rows]), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
