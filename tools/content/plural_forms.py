"""Plural entries: a text whose key ends in "[n]" holds, in each language's cell, that language's
forms as "one: {n} raz | few: {n} razy | many: {n} razy" ("{n}" stands for the count). The game
(src/game/translations/PluralRules) picks a form with the same rules; the PO files carry the forms
as msgstr[0..] under each language's Plural-Forms header.

Standard library only.
"""

from __future__ import annotations

from typing import Dict, List, Optional, Tuple

PLURAL_SUFFIX = "[n]"

# Each language's categories, in msgstr order, and its gettext Plural-Forms header.
CATEGORIES: Dict[str, Tuple[str, ...]] = {
    "en": ("one", "other"), "es": ("one", "other"), "de": ("one", "other"), "fr": ("one", "other"),
    "pl": ("one", "few", "many"), "uk": ("one", "few", "many"),
}
_FEW = "n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20)"
PLURAL_FORMS: Dict[str, str] = {
    "en": "nplurals=2; plural=(n != 1);", "es": "nplurals=2; plural=(n != 1);",
    "de": "nplurals=2; plural=(n != 1);", "fr": "nplurals=2; plural=(n > 1);",
    "pl": f"nplurals=3; plural=(n==1 ? 0 : {_FEW} ? 1 : 2);",
    "uk": f"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : {_FEW} ? 1 : 2);",
}


def is_plural(key: str) -> bool:
    return key.endswith(PLURAL_SUFFIX)


def category(language: str, n: int) -> str:
    """The category of count n in a language (as the game's PluralRules::CategoryOf)."""
    n = abs(n)
    few = 2 <= n % 10 <= 4 and not 12 <= n % 100 <= 14
    if language == "pl":
        return "one" if n == 1 else "few" if few else "many"
    if language == "uk":
        return "one" if n % 10 == 1 and n % 100 != 11 else "few" if few else "many"
    if language == "fr":
        return "one" if n <= 1 else "other"
    return "one" if n == 1 else "other"


def parse_forms(cell: str) -> Dict[str, str]:
    """{category: form} of a plural cell; a part without a known "category:" label is left out."""
    forms: Dict[str, str] = {}
    for part in cell.split("|"):
        name, colon, form = part.partition(":")
        if colon and name.strip() in ("one", "few", "many", "other"):
            forms[name.strip()] = form.strip()
    return forms


def forms_text(forms: Dict[str, str]) -> str:
    """The cell of a language's forms, in the form the table writes them."""
    return " | ".join(f"{name}: {form}" for name, form in forms.items())


def form_problem(key: str, language: str, cell: str) -> Optional[str]:
    """What is wrong with a plural cell, or None: every form of the language, non-empty, no other."""
    forms = parse_forms(cell)
    wanted = CATEGORIES[language]
    missing = [c for c in wanted if not forms.get(c)]
    extra = [c for c in forms if c not in wanted]
    if missing:
        return f"{key}: {language} lacks the plural form{'s' if len(missing) > 1 else ''} {', '.join(missing)} (needs {', '.join(wanted)})"
    if extra:
        return f"{key}: {language} has no plural form {', '.join(extra)} (needs {', '.join(wanted)})"
    if len(cell.split("|")) != len(forms):
        return f"{key}: {language} cell has a part without a form name (write 'one: ... | {wanted[1]}: ...')"
    return None


def msgstrs(language: str, cell: str) -> List[str]:
    """A plural cell as its language's msgstr list, in Plural-Forms order."""
    forms = parse_forms(cell)
    return [forms.get(c, "") for c in CATEGORIES[language]]


def cell_of(language: str, strings: List[str]) -> str:
    """msgstr[0..] of a language back into its plural cell."""
    return forms_text(dict(zip(CATEGORIES[language], strings)))
