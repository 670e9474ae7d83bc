"""Self-test of the translators' formats on a copy of the repository's own content: the PO round
trip, edits that come back into the sources, fuzzy entries, and the refusals that keep a
translator's work.

    python3 -m unittest discover -s tools/content -p 'test_*.py'
"""

from __future__ import annotations

import contextlib
import csv
import io
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import build_translations  # noqa: E402
import translations  # noqa: E402

REPO = HERE.parents[1]


def quiet(function, *args):
    err, out = io.StringIO(), io.StringIO()
    with contextlib.redirect_stderr(err), contextlib.redirect_stdout(out):
        code = function(*args)
    return code, err.getvalue()


class TranslatorsTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = Path(self.tmp.name)
        shutil.copytree(REPO / "content/scenes", self.root / "content/scenes")
        shutil.copytree(REPO / "content/translations", self.root / "content/translations")
        shutil.copy(REPO / "content/art-catalogue.md", self.root / "content/art-catalogue.md")
        (self.root / "assets").mkdir()
        shutil.copy(REPO / "assets/offlineData.json", self.root / "assets/offlineData.json")
        self.po = self.root / "po"

    def tearDown(self):
        self.tmp.cleanup()

    def build(self):
        return quiet(build_translations.main, ["--root", str(self.root)])

    def table(self) -> bytes:
        return (self.root / "assets/offlineData.json").read_bytes()

    def sources(self) -> dict:
        return {p: p.read_bytes() for p in sorted((self.root / "content").rglob("*")) if p.is_file()}

    def edit_po(self, lang: str, key: str, old: str, new: str) -> Path:
        path = self.po / f"{lang}.po"
        text = path.read_text(encoding="utf-8")
        entry = f'msgctxt "{key}"\n'
        start = text.index(entry)
        end = text.index("\n\n", start) if "\n\n" in text[start:] else len(text)
        self.assertIn(old, text[start:end])
        path.write_text(text[:start] + text[start:end].replace(old, new) + text[end:], encoding="utf-8")
        return path

    def test_a_round_trip_leaves_the_table_byte_identical(self):
        before_sources, before_table = self.sources(), self.table()
        written = translations.export_po(self.root, self.po)
        self.assertEqual(sorted(p.name for p in written), ["de.po", "es.po", "fr.po", "pl.po", "uk.po"])
        self.assertEqual(translations.import_po(self.root, written), [])
        self.assertEqual(self.build()[0], 0)
        self.assertEqual(self.sources(), before_sources)
        self.assertEqual(self.table(), before_table)
        # Exporting again over the translator's untouched files writes the same files.
        first = {p: p.read_bytes() for p in written}
        translations.export_po(self.root, self.po)
        self.assertEqual({p: p.read_bytes() for p in written}, first)

    def test_entries_name_key_source_scene_and_view(self):
        translations.export_po(self.root, self.po, ["uk"])
        text = (self.po / "uk.po").read_text(encoding="utf-8")
        self.assertIn('"Language: uk\\n"', text)
        self.assertIn('"Plural-Forms: nplurals=3;', text)
        self.assertIn("#. scene Checkout (HandlingEmotions/Checkout), Intro view 2: speech of max\n"
                      "#: content/scenes/HandlingEmotions/checkout.scene:", text)
        self.assertIn('msgctxt "Checkout_Intro_2_Speech_Max"\nmsgid "Chocolate! I want chocolate!"\n'
                      'msgstr "Шоколадку! Хочу шоколадку!"\n', text)
        self.assertIn('msgctxt "Settings_ResetProgress_Confirm"\nmsgid ""\n'
                      '"Erase all completed scenes and favourites?\\n"\n', text)

    @unittest.skipUnless(shutil.which("msgfmt"), "gettext's msgfmt is not installed")
    def test_gettext_reads_the_files(self):
        for path in translations.export_po(self.root, self.po):
            result = subprocess.run(["msgfmt", "--check", "-o", "/dev/null", str(path)],
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 0, result.stderr)

    def test_edited_entries_come_back_into_their_sources(self):
        translations.export_po(self.root, self.po, ["uk", "fr"])
        uk = self.edit_po("uk", "Checkout_Intro_2_Speech_Max", "Шоколадку! Хочу шоколадку!", "Шоколад! Дай шоколад!")
        fr = self.edit_po("fr", "Settings_Title", "Paramètres", "Réglages")
        changed = translations.import_po(self.root, [uk, fr])
        self.assertEqual(changed, ["content/scenes/HandlingEmotions/checkout.scene", "content/translations/ui.csv"])
        scene = (self.root / "content/scenes/HandlingEmotions/checkout.scene").read_text(encoding="utf-8")
        self.assertIn("      uk: Шоколад! Дай шоколад!\n", scene)
        self.assertEqual(self.build()[0], 0)
        table = translations.load_sources(self.root)[1]
        self.assertEqual(table["Checkout_Intro_2_Speech_Max"].texts["uk"], "Шоколад! Дай шоколад!")
        self.assertEqual(table["Settings_Title"].texts["fr"], "Réglages")
        self.assertEqual(table["Settings_Title"].texts["de"], "Einstellungen")

    def test_plural_entries_carry_every_form_and_come_back(self):
        translations.export_po(self.root, self.po, ["pl", "fr"])
        self.assertIn('msgctxt "YourData_Times[n]"\nmsgid "{n} time"\nmsgid_plural "{n} times"\n'
                      'msgstr[0] "{n} fois"\nmsgstr[1] "{n} fois"\n', (self.po / "fr.po").read_text(encoding="utf-8"))
        pl = self.edit_po("pl", "YourData_Total[n]", 'msgstr[2] "{n} zapisanych zdarzeń"',
                          'msgstr[2] "{n} zdarzeń zapisanych"')
        self.assertEqual(translations.import_po(self.root, [pl]), ["content/translations/ui.csv"])
        self.assertEqual(self.build()[0], 0)
        self.assertEqual(translations.load_sources(self.root)[1]["YourData_Total[n]"].texts["pl"],
                         "one: {n} zapisane zdarzenie | few: {n} zapisane zdarzenia | many: {n} zdarzeń zapisanych")

    def test_a_changed_english_text_marks_the_translations_fuzzy_until_reviewed(self):
        translations.export_po(self.root, self.po, ["pl", "de"])
        scene = self.root / "content/scenes/HandlingEmotions/checkout.scene"
        scene.write_text(scene.read_text(encoding="utf-8").replace(
            "en: Chocolate! I want chocolate!", "en: Chocolate! I want chocolate now!"), encoding="utf-8")
        translations.export_po(self.root, self.po, ["pl", "de"])
        for lang, text in (("pl", "Czekolada! Chcę czekoladę!"), ("de", "Schokolade! Ich will Schokolade!")):
            po = (self.po / f"{lang}.po").read_text(encoding="utf-8")
            self.assertIn('#, fuzzy\n#| msgid "Chocolate! I want chocolate!"\nmsgctxt "Checkout_Intro_2_Speech_Max"\n'
                          f'msgid "Chocolate! I want chocolate now!"\nmsgstr "{text}"\n', po)
            self.assertEqual(po.count("#, fuzzy"), 1)
        # Still fuzzy on the next export, from the same earlier English; gone once reviewed.
        translations.export_po(self.root, self.po, ["pl"])
        po = (self.po / "pl.po").read_text(encoding="utf-8")
        self.assertIn('#, fuzzy\n#| msgid "Chocolate! I want chocolate!"\n', po)
        (self.po / "pl.po").write_text(po.replace('#, fuzzy\n#| msgid "Chocolate! I want chocolate!"\n', ""),
                                       encoding="utf-8")
        translations.export_po(self.root, self.po, ["pl"])
        self.assertNotIn("#, fuzzy", (self.po / "pl.po").read_text(encoding="utf-8"))

    def test_export_refuses_to_overwrite_work_not_imported(self):
        translations.export_po(self.root, self.po, ["de"])
        self.edit_po("de", "Settings_Title", "Einstellungen", "Optionen")
        edited = (self.po / "de.po").read_bytes()
        with self.assertRaisesRegex(translations.TranslationError, "differ from the sources.*Settings_Title.*import"):
            translations.export_po(self.root, self.po, ["de"])
        self.assertEqual((self.po / "de.po").read_bytes(), edited)

    def test_import_refuses_a_file_it_cannot_take_whole(self):
        translations.export_po(self.root, self.po, ["pl"])
        original = (self.po / "pl.po").read_text(encoding="utf-8")
        cases = [
            ("unknown key", 'msgctxt "Settings_Title"', 'msgctxt "Settings_Titel"', "Settings_Titel: no such key"),
            ("English changed since", 'msgid "Settings"\n', 'msgid "Options"\n', "Settings_Title: translated from another English"),
            ("line break in a scene text", 'msgstr "Czekolada! Chcę czekoladę!"', 'msgstr "Czekolada!\\nChcę!"', "a line break"),
            ("broken quoting", 'msgstr "Ustawienia"', 'msgstr "Ustawienia', "pl.po:[0-9]+: cannot read"),
            ("a plural form left empty", 'msgstr[1] "{n} razy"', 'msgstr[1] ""', r"Times\[n\]: the pl text has a missing form"),
            ("a form too many", 'msgstr[2] "{n} razy"', 'msgstr[2] "{n} razy"\nmsgstr[3] "{n} razy"', "more forms than pl's 3"),
            ("plural forms on a plain text", 'msgid "Settings"\n', 'msgid "Settings"\nmsgid_plural "Settings"\n',
             "Settings_Title: plural forms where the text has none"),
        ]
        before = self.sources()
        for name, old, new, message in cases:
            with self.subTest(name):
                self.assertIn(old, original)
                (self.po / "pl.po").write_text(original.replace(old, new, 1), encoding="utf-8")
                with self.assertRaisesRegex(translations.TranslationError, message):
                    translations.import_po(self.root, [self.po / "pl.po"])
                self.assertEqual(self.sources(), before)

    def test_an_edited_translators_table_is_imported_never_overwritten(self):
        table = self.root / "content/translations/all.csv"
        records = list(csv.reader(io.StringIO(table.read_text(encoding="utf-8"))))
        header = records[0]
        for record in records:
            if record[0] == "Swing_Intro_1_Speech_Lena":
                record[header.index("fr")] = "Encore plus haut\u00a0!"
            if record[0] == "Settings_ResetProgress_Confirm":
                record[header.index("uk")] = "Стерти все?\\nЦе назавжди."
        out = io.StringIO()
        csv.writer(out, lineterminator="\n").writerows(records)
        table.write_text(out.getvalue(), encoding="utf-8")
        edited = table.read_bytes()

        code, err = self.build()
        self.assertEqual(code, 1)
        self.assertIn("all.csv was edited since it was written", err)
        self.assertEqual(table.read_bytes(), edited)

        self.assertEqual(translations.import_csv(self.root, table),
                         ["content/scenes/ResolvingConflicts/swing.scene", "content/translations/ui.csv"])
        self.assertEqual(self.build()[0], 0)
        self.assertEqual(table.read_bytes(), edited)  # now written from the sources, the same
        sources = translations.load_sources(self.root)[1]
        self.assertEqual(sources["Settings_ResetProgress_Confirm"].texts["uk"], "Стерти все?\nЦе назавжди.")


if __name__ == "__main__":
    unittest.main()
