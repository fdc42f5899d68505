"""Synthesised sounds: 22050 Hz, mono, 16-bit WAV, gentle levels. Seeded, so reruns match."""

import math
import os
import random
import struct
import wave

RATE = 22050


def write_wav(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    if peak > 0.99:
        samples = [s * 0.99 / peak for s in samples]
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(s * 32767))) for s in samples))


def note_freq(n):
    """MIDI note number to Hz."""
    return 440.0 * 2 ** ((n - 69) / 12.0)


def click():
    n = int(0.08 * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        env = math.exp(-t * 70)
        f = 1500 - 6000 * t
        out.append(0.35 * env * math.sin(2 * math.pi * f * t) + 0.12 * env * math.sin(2 * math.pi * 2 * f * t))
    return _fade(out, 0.004)


def shutter():
    rnd = random.Random(20240611)
    n = int(0.25 * RATE)
    out = [0.0] * n
    # Two mechanical clacks: filtered noise with a body tone, the second softer.
    for start, level in ((0.0, 0.55), (0.11, 0.4)):
        lp = 0.0
        s0 = int(start * RATE)
        for i in range(int(0.09 * RATE)):
            t = i / RATE
            env = math.exp(-t * 55)
            lp += 0.35 * (rnd.uniform(-1, 1) - lp)
            tone = math.sin(2 * math.pi * 420 * t) * math.exp(-t * 80)
            if s0 + i < n:
                out[s0 + i] += level * env * (0.7 * lp + 0.4 * tone)
    return _fade(out, 0.01)


def unlock():
    n = int(0.7 * RATE)
    out = [0.0] * n
    for k, m in enumerate((72, 76, 79, 84)):
        f = note_freq(m)
        s0 = int(k * 0.09 * RATE)
        for i in range(n - s0):
            t = i / RATE
            env = math.exp(-t * 6) * min(1.0, t / 0.005)
            out[s0 + i] += 0.18 * env * (math.sin(2 * math.pi * f * t) + 0.3 * math.sin(2 * math.pi * 2 * f * t))
    return _fade(out, 0.05)


def pop():
    n = int(0.12 * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        f = 380 + 900 * t / 0.12
        out.append(0.35 * math.exp(-t * 30) * math.sin(2 * math.pi * f * t))
    return _fade(out, 0.01)


def _fade(samples, seconds):
    k = max(1, int(seconds * RATE))
    for i in range(min(k, len(samples))):
        samples[-1 - i] *= i / k
    return samples


def music():
    """A 16 s loop at 120 bpm (8 bars of 4/4) in C major: melody, bass and soft chords.

    Every note is shaped to die out inside the loop, and the bass of bar 8 leads back to bar 1, so it
    loops without a click.
    """
    beat = 0.5
    n = int(16 * RATE)
    out = [0.0] * n
    chords = [(60, 64, 67), (57, 60, 64), (53, 57, 60), (55, 59, 62)] * 2  # C Am F G, twice
    melody = [  # (beat, length in beats, midi note)
        (0, 1, 72), (1, 1, 76), (2, 1, 79), (3, 1, 76),
        (4, 1, 74), (5, 0.5, 72), (5.5, 0.5, 74), (6, 2, 76),
        (8, 1, 77), (9, 1, 76), (10, 1, 74), (11, 1, 72),
        (12, 1, 71), (13, 1, 74), (14, 2, 79),
        (16, 1, 72), (17, 1, 76), (18, 1, 79), (19, 1, 81),
        (20, 1, 79), (21, 0.5, 77), (21.5, 0.5, 76), (22, 2, 74),
        (24, 1, 77), (25, 1, 76), (26, 1, 74), (27, 1, 76),
        (28, 1, 74), (29, 1, 71), (30, 1.5, 72),
    ]

    def add(start, dur, freq, level, bright, attack=0.01, decay=3.0):
        s0 = int(start * RATE)
        # The release must end inside the loop, or the wrap would click.
        dur = min(dur, 16 - start - 0.27)
        length = int((dur + 0.25) * RATE)
        for i in range(length):
            t = i / RATE
            env = min(1.0, t / attack) * math.exp(-t * decay)
            if t > dur:
                env *= max(0.0, 1 - (t - dur) / 0.25)
            ph = 2 * math.pi * freq * t
            out[s0 + i] += level * env * (math.sin(ph) + bright * math.sin(2 * ph) + bright * 0.4 * math.sin(3 * ph))

    for b, length, m in melody:
        add(b * beat, length * beat * 0.92, note_freq(m), 0.16, 0.35, decay=2.2)
    for bar, chord in enumerate(chords):
        root = chord[0] - 24
        for k in range(4):
            add((bar * 4 + k) * beat, beat * 0.8, note_freq(root if k % 2 == 0 else root + 7), 0.13, 0.15, decay=4.0)
        for k in (0, 2):
            for m in chord:
                add((bar * 4 + k) * beat, beat * 1.7, note_freq(m), 0.035, 0.1, attack=0.05, decay=1.0)
    # a soft tick on the off-beats keeps it bouncy
    rnd = random.Random(7)
    for k in range(32):
        s0 = int((k * beat + beat / 2) * RATE)
        for i in range(int(0.03 * RATE)):
            out[s0 + i] += 0.025 * math.exp(-i / RATE * 150) * rnd.uniform(-1, 1)
    peak = max(abs(s) for s in out)
    return [s * 0.5 / peak for s in out]


SOUNDS = [
    ("click", click, False, "Button click"),
    ("pop", pop, False, "Item put on"),
    ("shutter", shutter, False, "Camera shutter"),
    ("unlock", unlock, False, "Item unlocked"),
    ("music", music, True, "Background music (loop)"),
]


def write_all(folder):
    os.makedirs(folder, exist_ok=True)
    out = []
    for key, fn, loop, name in SOUNDS:
        samples = fn()
        write_wav(os.path.join(folder, key + ".wav"), samples)
        out.append({"path": "Audio/" + key, "seconds": round(len(samples) / RATE, 3), "loop": loop, "name": name})
    return out
