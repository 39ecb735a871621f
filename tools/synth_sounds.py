#!/usr/bin/env python3
"""Synthesises the game's sound effects and its music loop as 16-bit mono WAV files.

Run from anywhere: writes assets/audio/<SoundType>.wav and assets/audio/Music.wav. The output
is deterministic (seeded noise), so running it again changes no committed file.
"""
import math
import random
import struct
import wave
from pathlib import Path

RATE = 22050
OUT = Path(__file__).resolve().parent.parent / "assets" / "audio"


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def envelope(n, attack, release, curve=1.0):
    """Linear attack, then a decay to zero shaped by `curve` (>1 falls faster)."""
    a = max(1, int(attack * RATE))
    out = []
    for i in range(n):
        if i < a:
            out.append(i / a)
        else:
            t = (i - a) / max(1, n - a)
            out.append((1.0 - t) ** curve)
    return out


def tone(freq_from, freq_to, seconds, shape="sine", curve=1.5, attack=0.005, vibrato=0.0):
    n = int(seconds * RATE)
    env = envelope(n, attack, seconds, curve)
    phase = 0.0
    out = []
    for i in range(n):
        t = i / n
        f = freq_from * (freq_to / freq_from) ** t
        if vibrato:
            f *= 1.0 + vibrato * math.sin(2 * math.pi * 7 * i / RATE)
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            s = math.sin(phase)
        elif shape == "square":
            s = 1.0 if math.sin(phase) >= 0 else -1.0
        elif shape == "triangle":
            s = 2 / math.pi * math.asin(math.sin(phase))
        else:  # saw
            s = 2 * ((phase / (2 * math.pi)) % 1.0) - 1
        out.append(s * env[i])
    return out


def noise(seconds, rng, curve=2.0, lowpass=1.0, attack=0.002):
    """White noise through a one-pole low-pass (lowpass 1 = none, smaller = duller)."""
    n = int(seconds * RATE)
    env = envelope(n, attack, seconds, curve)
    y = 0.0
    out = []
    for i in range(n):
        y += lowpass * (rng.uniform(-1, 1) - y)
        out.append(y * env[i])
    return out


def mix(*tracks, gains=None):
    n = max(len(t) for t in tracks)
    gains = gains or [1.0] * len(tracks)
    out = [0.0] * n
    for track, g in zip(tracks, gains):
        for i, s in enumerate(track):
            out[i] += s * g
    return out


def then(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def note(name):
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]] + (1 if "#" in name else 0) + 12 * (int(name[-1]) - 4)
    return 440.0 * 2 ** (semis / 12)


def write(name, samples, peak=0.85):
    top = max(1e-9, max(abs(s) for s in samples))
    scale = peak / top
    OUT.mkdir(parents=True, exist_ok=True)
    with wave.open(str(OUT / f"{name}.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * scale)) * 32767)) for s in samples))


def effects(rng):
    yield "ButtonClick", mix(tone(1800, 1500, 0.05, "square", curve=3), noise(0.02, rng, 4), gains=[0.5, 0.3])
    yield "HeroKick", mix(tone(180, 55, 0.18, "sine", curve=2), noise(0.08, rng, 3, 0.3), gains=[1.0, 0.6])
    yield "HeroDeath", mix(tone(620, 90, 0.7, "triangle", curve=1.2, vibrato=0.04), noise(0.3, rng, 2, 0.2),
                           gains=[1.0, 0.35])
    yield "EnemyHit", mix(tone(320, 140, 0.14, "square", curve=2.5), noise(0.1, rng, 3, 0.5), gains=[0.5, 0.7])
    yield "Victory", then(*(tone(note(n), note(n), d, "triangle", curve=1.2) for n, d in
                            [("C5", 0.12), ("E5", 0.12), ("G5", 0.12), ("C6", 0.45)]))
    yield "Defeat", then(*(tone(note(n), note(n) * 0.97, d, "saw", curve=1.0) for n, d in
                           [("G4", 0.2), ("D#4", 0.2), ("C4", 0.55)]))
    sparkle = mix(*(tone(f, f * 0.98, 0.45, "sine", curve=3) for f in (2900, 3700, 4600, 5400)))
    yield "GlassBreak", mix(noise(0.5, rng, 2.5, 0.9), sparkle, gains=[0.7, 0.3])
    yield "WoodBreak", mix(noise(0.3, rng, 3, 0.15), tone(140, 90, 0.2, "square", curve=3), gains=[1.0, 0.3])
    yield "GateRetract", mix(tone(220, 110, 0.35, "square", curve=0.8), noise(0.35, rng, 1, 0.1), gains=[0.4, 0.5])
    yield "SpiderWebShoot", mix(tone(2200, 400, 0.18, "saw", curve=2), noise(0.18, rng, 2, 0.6), gains=[0.4, 0.5])
    yield "BombExplosion", mix(noise(0.9, rng, 2.2, 0.08), tone(90, 35, 0.6, "sine", curve=1.5), gains=[1.0, 0.8])
    whoosh = noise(0.3, rng, 1.0, 0.25, attack=0.15)
    yield "BombThrow", mix(whoosh, tone(300, 700, 0.3, "sine", curve=1, attack=0.15), gains=[1.0, 0.15])
    yield "CoinCollect", then(tone(note("B5"), note("B5"), 0.07, "square", curve=1.5),
                              tone(note("E6"), note("E6"), 0.22, "square", curve=1.5))


def music():
    """Eight bars of a light arpeggio over a bass line: loops without a click (starts and ends at 0)."""
    beat = 60 / 120
    chords = [("A3", "C4", "E4"), ("F3", "A3", "C4"), ("C3", "E3", "G3"), ("G3", "B3", "D4")] * 2
    out = []
    for chord in chords:
        bar = [0.0] * int(4 * beat * RATE)
        for k in range(8):  # eighth notes
            arp = tone(note(chord[k % 3]) * 2, note(chord[k % 3]) * 2, beat / 2, "triangle", curve=2)
            start = int(k * beat / 2 * RATE)
            for i, s in enumerate(arp):
                bar[start + i] += 0.35 * s
        bass = tone(note(chord[0]) / 2, note(chord[0]) / 2, 4 * beat, "sine", curve=0.6, attack=0.02)
        for i, s in enumerate(bass):
            bar[i] += 0.5 * s
        out.extend(bar)
    return out


def main():
    rng = random.Random(20240601)
    for name, samples in effects(rng):
        write(name, samples)
    write("Music", music(), peak=0.6)


if __name__ == "__main__":
    main()
