"""Self-test of the picture generator.

    python3 -m unittest discover -s tools/art -p 'test_*.py'

Checks what the game's rasteriser and the content build rely on: every picture the catalogue
names is drawn, every written SVG is well-formed, stays inside the supported subset, references
only gradients it defines and colours written as #rrggbb, and the files under assets/art are
exactly what the generator writes today.
"""

import json
import os
import re
import sys
import unittest
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import faces  # noqa: E402
import gen  # noqa: E402
import kq_props  # noqa: E402
import kq_ui  # noqa: E402
from kq_svg import Doc, circle, rect  # noqa: E402

SVG_NS = "{http://www.w3.org/2000/svg}"
ALLOWED_TAGS = {"svg", "defs", "g", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon",
                "linearGradient", "radialGradient", "stop"}
COLOUR_ATTRS = ("fill", "stroke", "stop-color")
HEX = re.compile(r"#[0-9a-f]{6}\Z")
URL = re.compile(r"url\(#([A-Za-z0-9_]+)\)\Z")


def _read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def _rendered():
    pics, missing = gen.all_pictures(gen.catalogue_names())
    out = {}
    for name, doc in pics.items():
        out[name] = (doc() if callable(doc) else doc).render()
    return out, missing


class GeneratorTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.svgs, cls.missing = _rendered()

    def test_every_catalogue_picture_is_drawn(self):
        self.assertEqual(self.missing, [])
        for name in gen.catalogue_names():
            self.assertIn(name, self.svgs)

    def test_svgs_stay_in_the_rasterisers_subset(self):
        for name, text in self.svgs.items():
            with self.subTest(picture=name):
                root = ET.fromstring(text)
                w, h = float(root.get("width")), float(root.get("height"))
                vb = [float(v) for v in root.get("viewBox").split()]
                self.assertTrue(w > 0 and h > 0 and vb[2] > 0 and vb[3] > 0)
                ids = {el.get("id") for el in root.iter() if el.get("id")}
                for el in root.iter():
                    tag = el.tag.replace(SVG_NS, "")
                    self.assertIn(tag, ALLOWED_TAGS)
                    if tag in ("linearGradient", "radialGradient"):
                        self.assertEqual(el.get("gradientUnits"), "userSpaceOnUse")
                    for attr in COLOUR_ATTRS:
                        v = el.get(attr)
                        if v is None or v == "none":
                            continue
                        m = URL.match(v)
                        if m:
                            self.assertIn(m.group(1), ids, "%s refers to a gradient it does not define" % v)
                        else:
                            self.assertRegex(v, HEX)
                    for attr in ("opacity", "fill-opacity", "stop-opacity", "offset"):
                        v = el.get(attr)
                        if v is not None:
                            self.assertTrue(0.0 <= float(v) <= 1.0, "%s=%s" % (attr, v))

    def test_generation_is_repeatable(self):
        again, _ = _rendered()
        self.assertEqual(sorted(again), sorted(self.svgs))
        for name in self.svgs:
            self.assertEqual(again[name], self.svgs[name], name)

    def test_written_assets_match_the_generator(self):
        art = os.path.join(gen.ROOT, "assets", "art")
        on_disk = set()
        for folder, _, files in os.walk(art):
            for f in files:
                if f.endswith(".svg"):
                    on_disk.add(os.path.relpath(os.path.join(folder, f), art)[:-4].replace(os.sep, "/"))
        self.assertEqual(sorted(on_disk - set(self.svgs)), [], "stale pictures no generator draws")
        stale = [n for n in sorted(self.svgs) if n in on_disk and _read(os.path.join(art, n + ".svg")) != self.svgs[n]]
        self.assertEqual(stale, [], "run python3 tools/art/gen.py")

    def test_every_character_has_its_face_box_inside_the_picture(self):
        self.assertEqual(faces.main(["faces.py", "--check"]), 0, "run python3 tools/art/gen.py")
        boxes = json.loads(faces.render())["pictures"]
        characters = sorted(n for n in self.svgs if n.startswith("char/"))
        self.assertEqual(sorted(boxes), characters)
        for name, (x, y, w, h) in boxes.items():
            self.assertTrue(0 <= x and 0 <= y and w > 0 and h > 0 and x + w <= 1 and y + h <= 1, name)

    def test_nine_slice_sprites_are_written_and_their_borders_fit(self):
        import json
        art = os.path.join(gen.ROOT, "assets", "art")
        for name, (l, t, r, b) in kq_ui.NINE_SLICE.items():
            with self.subTest(picture=name):
                root = ET.fromstring(self.svgs[name])
                w, h = float(root.get("width")), float(root.get("height"))
                # the stretchable middle must keep some size in both directions
                self.assertLess(l + r, w)
                self.assertLess(t + b, h)
                path = os.path.join(art, name + ".sprite")
                self.assertEqual(_read(path), gen.sprite_text(name), "run python3 tools/art/gen.py")
                sprite = json.loads(_read(path))
                self.assertEqual(sprite["border"], [l, t, r, b])
                self.assertTrue(os.path.exists(os.path.join(gen.ROOT, "assets", sprite["image"])))
        for folder, _, files in os.walk(art):
            for f in files:
                if f.endswith(".sprite"):
                    name = os.path.relpath(os.path.join(folder, f), art)[:-7].replace(os.sep, "/")
                    self.assertIn(name, kq_ui.NINE_SLICE, "stale sprite file")

    def test_every_prop_has_a_size(self):
        for name in kq_props.all_props():
            self.assertIn(name, kq_props.PROP_SIZE)
            root = ET.fromstring(self.svgs[name])
            vb = [float(v) for v in root.get("viewBox").split()]
            self.assertEqual((vb[2], vb[3]), tuple(float(v) for v in kq_props.PROP_SIZE[name]))


class PaletteTest(unittest.TestCase):
    def test_drawing_modules_take_every_colour_from_the_palette(self):
        literal = re.compile(r"#[0-9a-fA-F]{6}\b")
        for module in ("kq_scenes.py", "kq_people.py", "kq_props.py", "kq_ui.py"):
            with self.subTest(module=module):
                self.assertEqual(literal.findall(_read(os.path.join(HERE, module))), [])


class SubsetGuardTest(unittest.TestCase):
    def test_render_refuses_what_the_rasteriser_cannot_draw(self):
        cases = [
            '<text x="0" y="0">hi</text>',
            '<filter id="f"/>',
            '<mask id="m"/>',
            '<clipPath id="c"/>',
            '<image href="x.png"/>',
            '<use href="#a"/>',
            '<style>rect{}</style>',
            '<rect clip-path="url(#c)" width="1" height="1"/>',
            '<linearGradient id="g" gradientUnits="objectBoundingBox"/>',
        ]
        for snippet in cases:
            with self.subTest(snippet=snippet):
                d = Doc(10, 10)
                d.add(snippet)
                with self.assertRaises(ValueError):
                    d.render()

    def test_gradients_get_user_space_units(self):
        d = Doc(10, 10)
        fill = d.linear(0, 0, 0, 10, [(0, "#ffffff"), (1, "#000000", 0.5)])
        d.add(rect(0, 0, 10, 10, fill=fill), circle(5, 5, 2, fill=d.radial(5, 5, 3, [(0, "#ffffff")])))
        text = d.render()
        self.assertEqual(text.count('gradientUnits="userSpaceOnUse"'), 2)
        d.defs.append('<linearGradient id="x"></linearGradient>')
        with self.assertRaises(ValueError):
            d.render()


if __name__ == "__main__":
    unittest.main()
