"""Self-test of the sound synthesiser.

    python3 -m unittest discover -s tools/synth -p 'test_*.py'

A two-bar loop stands in for the full soundtrack so the test stays quick; the loop point, the
levels and the repeatability are properties of the renderer, not of the length.
"""

import os
import random
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import synth  # noqa: E402


def seam_is_clean(samples):
    jump, typical, kink, typical_kink = synth.seam_report(samples)
    return jump <= typical and kink <= typical_kink


class SoundtrackTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.short = synth.render_soundtrack(random.Random(synth.SEED), progression=["F", "G"])

    def test_loop_point_is_seamless_and_a_cut_loop_is_caught(self):
        self.assertTrue(seam_is_clean(self.short))
        # rotating a seamless loop keeps it seamless; cutting a piece off leaves an audible seam
        half = len(self.short) // 2
        self.assertTrue(seam_is_clean(self.short[half:] + self.short[:half]))
        for cut in (300, 1000, 5000):
            with self.subTest(cut=cut):
                self.assertFalse(seam_is_clean(self.short[:-cut]))

    def test_levels_are_moderate_and_even(self):
        peak, rms, clipped, dc = synth.levels(self.short)
        self.assertAlmostEqual(peak, synth.SOUNDTRACK_PEAK, places=6)
        self.assertEqual(clipped, 0)
        self.assertLess(abs(dc), 1e-6)
        self.assertTrue(synth.RMS_RANGE[0] <= rms <= synth.RMS_RANGE[1], rms)
        self.assertLess(synth.brightness(self.short), synth.BRIGHTNESS_MAX)

    def test_rendering_is_repeatable(self):
        again = synth.render_soundtrack(random.Random(synth.SEED), progression=["F", "G"])
        self.assertEqual(again, self.short)

    def test_length_is_whole_bars(self):
        self.assertEqual(len(self.short), round(2 * synth.BAR * synth.RATE))


class ToneTest(unittest.TestCase):
    def test_every_note_starts_and_ends_at_silence(self):
        # a note cut off while still sounding clicks; so does one that starts at full level
        cases = [
            dict(freq=98.0, attack=0.02, decay=0.9),              # a bass note still ringing at its end
            dict(freq=523.0, attack=0.006, decay=0.32),           # a pluck
            dict(freq=262.0, attack=0.9, hold=1.0, release=0.3),  # a pad held almost to its end
        ]
        for case in cases:
            with self.subTest(**case):
                loop = synth.Loop(2.0)
                loop.add_tone(0.5, 1.2, case["freq"], 0.5, [(1.0, 1.0), (2.0, 0.2)], case["attack"],
                              decay=case.get("decay"), release=case.get("release", 0.0), hold=case.get("hold"))
                start, end = int(0.5 * synth.RATE), int(0.5 * synth.RATE) + int(1.2 * synth.RATE)
                self.assertEqual(loop.data[start - 1], 0.0)
                self.assertEqual(loop.data[end], 0.0)
                peak = max(abs(v) for v in loop.data)
                self.assertLess(abs(loop.data[start + 1]), 0.05 * peak)
                self.assertLess(max(abs(v) for v in loop.data[end - 20:end]), 0.01 * peak)

    def test_a_note_past_the_end_wraps_round_to_the_start(self):
        loop = synth.Loop(1.0)
        loop.add_tone(0.9, 0.3, 440.0, 0.5, [(1.0, 1.0)], 0.01, decay=0.5)
        self.assertGreater(max(abs(v) for v in loop.data[: int(0.15 * synth.RATE)]), 0.1)
        self.assertEqual(loop.data[int(0.5 * synth.RATE)], 0.0)


class ClickTest(unittest.TestCase):
    def test_click_is_short_soft_and_starts_and_ends_silent(self):
        click = synth.render_click()
        self.assertLess(len(click) / synth.RATE, 0.1)
        peak, _, clipped, _ = synth.levels(click)
        self.assertAlmostEqual(peak, synth.CLICK_PEAK, places=6)
        self.assertEqual(clipped, 0)
        self.assertLess(abs(click[0]), 0.01)
        self.assertLess(abs(click[-1]), 0.002)


class WavTest(unittest.TestCase):
    def test_round_trip_keeps_samples_within_one_step(self):
        samples = [0.0, 0.5, -0.5, 0.999, -1.0, 1.0, 0.25]
        with tempfile.TemporaryDirectory() as tmp:
            p = os.path.join(tmp, "t.wav")
            synth.write_wav(p, samples)
            back = synth.read_wav(p)
        self.assertEqual(len(back), len(samples))
        for a, b in zip(samples, back):
            self.assertLessEqual(abs(a - b), 1.0 / 32767 + 1e-9)

    def test_reading_another_format_is_refused(self):
        import wave
        with tempfile.TemporaryDirectory() as tmp:
            p = os.path.join(tmp, "stereo.wav")
            with wave.open(p, "wb") as w:
                w.setnchannels(2)
                w.setsampwidth(2)
                w.setframerate(synth.RATE)
                w.writeframes(b"\0\0\0\0")
            with self.assertRaises(ValueError):
                synth.read_wav(p)


if __name__ == "__main__":
    unittest.main()
