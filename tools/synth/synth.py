#!/usr/bin/env python3
"""Writes the game's two sounds with a small additive synthesiser (standard library only).

    python3 tools/synth/synth.py           # writes assets/audio/click.wav and soundtrack.wav
    python3 tools/synth/synth.py --check   # reads them back and checks levels and the loop seam

Both files are mono, 22050 Hz, 16-bit PCM. The output is the same on every run: every random
choice comes from one seeded generator.

The soundtrack is a calm loop in C major at 80 beats a minute: twelve bars of soft pads, a plucked
arpeggio, a round bass and a few bell notes, with a dotted-eighth echo. Every note is written into
a circular buffer exactly one loop long, so the tails of the last bar ring on into the first and
the loop has no seam; the final smoothing filter runs over the loop twice so its state at the
start matches the end as well.
"""

import argparse
import array
import math
import os
import random
import sys
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "assets", "audio")

RATE = 22050
SEED = 20261222

TEMPO = 80.0                      # beats a minute
BEAT = 60.0 / TEMPO
BAR = 4 * BEAT

# One chord a bar: (bass note, pad voicing, arpeggio tones), MIDI note numbers. Voicings move by
# the smallest steps so the pads glide instead of jumping.
CHORDS = {
    "C": (48, (60, 64, 67), (72, 76, 79, 84)),
    "Am": (45, (60, 64, 69), (72, 76, 81, 84)),
    "F": (41, (60, 65, 69), (72, 77, 81, 84)),
    "G": (43, (59, 62, 67), (71, 74, 79, 83)),
    "Em": (40, (59, 64, 67), (71, 76, 79, 83)),
    "Dm": (38, (57, 62, 65), (69, 74, 77, 81)),
}
PROGRESSION = ["C", "Am", "F", "G", "C", "Em", "F", "G", "Am", "F", "Dm", "G"]
PENTATONIC = (72, 74, 76, 79, 81, 84)
ARP_PATTERNS = [(0, 1, 2, 1, 3, 2, 1, 2), (0, 2, 1, 2, 3, 1, 2, 1), (0, 1, 2, 3, 2, 1, 0, 1)]

# Level targets for --check (full scale = 1.0).
SOUNDTRACK_PEAK = 0.5
CLICK_PEAK = 0.5
RMS_RANGE = (0.04, 0.2)
BRIGHTNESS_MAX = 1500.0  # Hz; see brightness()


def midi_hz(n):
    return 440.0 * 2.0 ** ((n - 69) / 12.0)


class Loop:
    """A circular mono buffer: whatever is written past the end wraps round to the start."""

    def __init__(self, seconds):
        self.n = int(round(seconds * RATE))
        self.data = [0.0] * self.n

    def add_tone(self, start, length, freq, gain, partials, attack, decay=None, release=0.0, hold=None):
        """Adds one note. partials: (multiple of freq, relative level) pairs. With decay the note
        fades exponentially (time constant in seconds); with hold it sustains for hold seconds
        and then releases linearly over release seconds."""
        i0 = int(round(start * RATE))
        count = int(length * RATE)
        two_pi = 2.0 * math.pi
        steps = [(two_pi * freq * m / RATE, a) for m, a in partials if freq * m < RATE * 0.45]
        data, n = self.data, self.n
        inv_attack = 1.0 / max(attack * RATE, 1.0)
        k_decay = math.exp(-1.0 / (decay * RATE)) if decay else 1.0
        hold_end = int(hold * RATE) if hold is not None else None
        rel = max(release * RATE, 1.0)
        env_decay = 1.0
        fade = max(1, min(count // 4, int(0.03 * RATE)))
        for j in range(count):
            env = min(1.0, j * inv_attack) * env_decay
            env_decay *= k_decay
            if hold_end is not None and j > hold_end:
                env *= max(0.0, 1.0 - (j - hold_end) / rel)
            # the tail always fades to silence over the note's last 30 ms, never cut off
            tail = count - j
            if tail < fade:
                env *= tail / fade
            s = 0.0
            for w, a in steps:
                s += a * math.sin(w * j)
            data[(i0 + j) % n] += gain * env * s

    def echo(self, source, delay, gains):
        """Adds delayed copies of source (another Loop of the same length), wrapping round."""
        data, n = self.data, self.n
        for k, g in enumerate(gains, 1):
            off = int(round(delay * k * RATE))
            src = source.data
            for i in range(n):
                data[(i + off) % n] += g * src[i]

    def mix_in(self, other, gain=1.0):
        for i, v in enumerate(other.data):
            self.data[i] += gain * v

    def smooth(self, cutoff):
        """One-pole low-pass, run round the loop twice so that it starts in the state it ends in."""
        a = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
        y = 0.0
        data = self.data
        for v in data:  # settle the state without writing
            y += a * (v - y)
        for i in range(self.n):
            y += a * (data[i] - y)
            data[i] = y
        return self


def render_soundtrack(rng, progression=PROGRESSION):
    length = BAR * len(progression)
    pads, plucks, bass = Loop(length), Loop(length), Loop(length)
    pad_partials = [(1.0, 1.0), (2.0, 0.18), (3.0, 0.05)]
    pluck_partials = [(1.0, 1.0), (2.0, 0.22), (3.0, 0.06)]
    bass_partials = [(1.0, 1.0), (2.0, 0.25)]
    bell_partials = [(1.0, 1.0), (2.0, 0.08)]
    for bar, name in enumerate(progression):
        root, voicing, arp = CHORDS[name]
        t0 = bar * BAR
        # pads: three slightly detuned voices per note, swelling in and overlapping the next bar
        for note in voicing:
            for cents in (-5.0, 0.0, 5.0):
                f = midi_hz(note) * 2.0 ** (cents / 1200.0)
                pads.add_tone(t0, BAR + 1.6, f, 0.045, pad_partials, attack=0.9, hold=BAR - 0.2, release=1.6)
        # bass on beats one and three
        for beat in (0, 2):
            bass.add_tone(t0 + beat * BEAT, 2 * BEAT + 0.3, midi_hz(root), 0.16, bass_partials, attack=0.02, decay=0.9)
        # the arpeggio: eighth notes, with a gentle swing of loudness
        pattern = ARP_PATTERNS[rng.randrange(len(ARP_PATTERNS))]
        for k, idx in enumerate(pattern):
            vel = 0.75 + 0.25 * rng.random()
            if k % 2:
                vel *= 0.8
            plucks.add_tone(t0 + k * BEAT / 2, 1.4, midi_hz(arp[idx]), 0.14 * vel, pluck_partials, attack=0.006, decay=0.32)
        # a few bell notes on the off-beats, mostly tones of the chord
        for beat in (1.5, 3.0):
            if rng.random() < 0.55:
                choices = [n for n in PENTATONIC if (n - root) % 12 in [(v - root) % 12 for v in voicing]] or list(PENTATONIC)
                note = rng.choice(choices) + 12
                plucks.add_tone(t0 + beat * BEAT, 2.4, midi_hz(note), 0.07, bell_partials, attack=0.01, decay=0.7)
    wet = Loop(length)
    wet.echo(plucks, 0.75 * BEAT, (0.32, 0.16, 0.07))
    out = Loop(length)
    out.mix_in(pads)
    out.mix_in(bass)
    out.mix_in(plucks)
    out.mix_in(wet)
    out.smooth(4500.0)
    return normalise(out.data, SOUNDTRACK_PEAK)


def render_click():
    """A short soft click: a falling sine blip over a tiny filtered tick."""
    length = 0.06
    n = int(length * RATE)
    rng = random.Random(SEED + 1)
    out = []
    phase = 0.0
    noise = 0.0
    for i in range(n):
        t = i / RATE
        f = 700.0 + 900.0 * math.exp(-t / 0.01)
        phase += 2.0 * math.pi * f / RATE
        env = (1.0 - math.exp(-t / 0.0007)) * math.exp(-t / 0.011)
        noise += 0.25 * (rng.uniform(-1.0, 1.0) - noise)
        tick = noise * (1.0 - math.exp(-t / 0.0003)) * math.exp(-t / 0.0018) * 0.35
        s = env * math.sin(phase) + tick
        fade = min(1.0, (n - 1 - i) / (0.008 * RATE))
        out.append(s * fade)
    return normalise(out, CLICK_PEAK, remove_dc=False)


def normalise(samples, peak, remove_dc=True):
    """Scales to the given peak; the loop also loses any DC offset (a click keeps its silent ends)."""
    mean = sum(samples) / len(samples) if remove_dc else 0.0
    m = max(abs(v - mean) for v in samples) or 1.0
    return [(v - mean) * peak / m for v in samples]


def write_wav(path, samples):
    pcm = array.array("h", (max(-32767, min(32767, int(round(v * 32767.0)))) for v in samples))
    if sys.byteorder == "big":
        pcm.byteswap()
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def read_wav(path):
    with wave.open(path, "rb") as w:
        if (w.getnchannels(), w.getsampwidth(), w.getframerate()) != (1, 2, RATE):
            raise ValueError("%s: expected mono 16-bit %d Hz" % (path, RATE))
        pcm = array.array("h")
        pcm.frombytes(w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        pcm.byteswap()
    return [v / 32767.0 for v in pcm]


def levels(samples):
    peak = max(abs(v) for v in samples)
    rms = math.sqrt(sum(v * v for v in samples) / len(samples))
    clipped = sum(1 for v in samples if abs(v) >= 0.999)
    dc = sum(samples) / len(samples)
    return peak, rms, clipped, dc


def brightness(samples):
    """The frequency of a pure tone with the same ratio of slope energy to energy: a cheap
    measure of how bright (or harsh) a sound is, without a Fourier transform."""
    e = sum(v * v for v in samples) or 1e-12
    ed = sum((samples[i + 1] - samples[i]) ** 2 for i in range(len(samples) - 1))
    return RATE / math.pi * math.asin(min(1.0, math.sqrt(ed / e) / 2.0))


def seam_report(samples):
    """How the jump from the last sample to the first compares with ordinary sample-to-sample
    steps, and with the slope on either side (a loop with a seam shows a jump or a kink)."""
    diffs = sorted(abs(samples[i + 1] - samples[i]) for i in range(len(samples) - 1))
    typical = diffs[int(0.99 * (len(diffs) - 1))]
    jump = abs(samples[0] - samples[-1])
    slope_in = samples[-1] - samples[-2]
    slope_out = samples[1] - samples[0]
    kink = abs(slope_out - slope_in)
    curv = sorted(abs(samples[i + 1] - 2 * samples[i] + samples[i - 1]) for i in range(1, len(samples) - 1))
    typical_kink = curv[int(0.99 * (len(curv) - 1))]
    return jump, typical, kink, typical_kink


def check():
    problems = []
    try:
        click = read_wav(os.path.join(OUT, "click.wav"))
        track = read_wav(os.path.join(OUT, "soundtrack.wav"))
    except (OSError, EOFError, ValueError, wave.Error) as e:
        print("PROBLEM: cannot read the sounds (%s); run python3 tools/synth/synth.py" % e)
        return 1
    for name, s in (("click", click), ("soundtrack", track)):
        peak, rms, clipped, dc = levels(s)
        print("%-10s %6.2f s  peak %.3f (%.1f dBFS)  rms %.3f (%.1f dBFS)  clipped %d  dc %.4f" % (
            name, len(s) / RATE, peak, 20 * math.log10(peak or 1e-9), rms, 20 * math.log10(rms or 1e-9), clipped, dc))
        if clipped:
            problems.append("%s clips" % name)
        if abs(dc) > 0.01:
            problems.append("%s has a DC offset" % name)
    if len(click) / RATE >= 0.1:
        problems.append("click is not shorter than 0.1 s")
    if abs(click[-1]) > 0.002 or abs(click[0]) > 0.01:
        problems.append("click does not start and end at silence")
    if not 30.0 <= len(track) / RATE <= 40.0:
        problems.append("soundtrack is not 30-40 s long")
    rms = levels(track)[1]
    if not RMS_RANGE[0] <= rms <= RMS_RANGE[1]:
        problems.append("soundtrack RMS %.3f outside %s" % (rms, RMS_RANGE))
    # a calm loop keeps an even level: no bar much louder or quieter than the others
    per_bar = []
    step = int(BAR * RATE)
    for b in range(0, len(track) - step + 1, step):
        seg = track[b:b + step]
        per_bar.append(math.sqrt(sum(v * v for v in seg) / len(seg)))
    bright = brightness(track)
    print("brightness %.0f Hz" % bright)
    if bright > BRIGHTNESS_MAX:
        problems.append("the soundtrack is brighter than %.0f Hz" % BRIGHTNESS_MAX)
    print("rms by bar " + " ".join("%.3f" % r for r in per_bar))
    if per_bar and max(per_bar) > 2.0 * min(per_bar):
        problems.append("the soundtrack's level swings more than 6 dB between bars")
    jump, typical, kink, typical_kink = seam_report(track)
    print("loop seam  jump %.5f (99th percentile step %.5f)  kink %.5f (99th percentile %.5f)" % (jump, typical, kink, typical_kink))
    if jump > typical or kink > typical_kink:
        problems.append("the soundtrack's loop point is audible")
    for p in problems:
        print("PROBLEM: " + p)
    return 1 if problems else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", action="store_true", help="only check the written files")
    args = ap.parse_args()
    if args.check:
        return check()
    rng = random.Random(SEED)
    write_wav(os.path.join(OUT, "click.wav"), render_click())
    write_wav(os.path.join(OUT, "soundtrack.wav"), render_soundtrack(rng))
    print("wrote click.wav and soundtrack.wav to %s" % os.path.relpath(OUT, os.getcwd()))
    return check()


if __name__ == "__main__":
    sys.exit(main())
