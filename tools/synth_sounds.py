#!/usr/bin/env python3
"""Synthesises the game's sound effects (16-bit mono WAV files) and its music loop (a mono IMA
ADPCM WAV file).

Run from anywhere: writes assets/audio/<SoundType>.wav, the machines' loop assets/audio/Hum.wav
and assets/audio/Music.wav. The output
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


IMA_STEPS = [
    7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80, 88, 97,
    107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544, 598, 658, 724, 796,
    876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428, 4871,
    5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623,
    27086, 29794, 32767]
IMA_INDEX = [-1, -1, -1, -1, 2, 4, 6, 8]


def write_adpcm(name, samples, peak=0.85, block_align=616):
    """IMA ADPCM, four bits a sample: a quarter of the plain file's size for the long music loop
    (SDL reads it as it reads plain WAV files). Blocks of 616 bytes hold 1225 samples, which divide
    the loop's 32 s exactly: no padding, no gap where it wraps."""
    top = max(1e-9, max(abs(s) for s in samples))
    pcm = [int(max(-1, min(1, s * peak / top)) * 32767) for s in samples]
    per_block = (block_align - 4) * 2 + 1
    assert len(pcm) % per_block == 0, "the loop must fill whole blocks"
    data = bytearray()
    for b in range(0, len(pcm), per_block):
        block = pcm[b:b + per_block]
        predicted, index = block[0], 0
        data += struct.pack("<hBB", predicted, index, 0)
        nibbles = []
        for sample in block[1:]:
            step = IMA_STEPS[index]
            diff = sample - predicted
            code = 8 if diff < 0 else 0
            diff = abs(diff)
            delta = step >> 3
            for bit, part in ((4, step), (2, step >> 1), (1, step >> 2)):
                if diff >= part:
                    code |= bit
                    diff -= part
                    delta += part
            predicted = max(-32768, min(32767, predicted - delta if code & 8 else predicted + delta))
            index = max(0, min(88, index + IMA_INDEX[code & 7]))
            nibbles.append(code)
        data += bytes(nibbles[i] | (nibbles[i + 1] << 4) for i in range(0, len(nibbles), 2))
    fmt = struct.pack("<HHIIHHHH", 0x11, 1, RATE, RATE * block_align // per_block, block_align, 4, 2, per_block)
    fact = struct.pack("<I", len(pcm))
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"fact" + struct.pack("<I", 4) + fact
    body += b"data" + struct.pack("<I", len(data)) + bytes(data)
    OUT.mkdir(parents=True, exist_ok=True)
    (OUT / f"{name}.wav").write_bytes(b"RIFF" + struct.pack("<I", len(body)) + body)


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


def hum():
    """One second of a machine's electric hum that loops without a seam: every partial and the
    tremolo complete whole cycles in it."""
    out = []
    for i in range(RATE):
        t = i / RATE
        s = (0.6 * math.sin(2 * math.pi * 100 * t) + 0.3 * math.sin(2 * math.pi * 200 * t)
             + 0.15 * math.sin(2 * math.pi * 300 * t) + 0.08 * math.sin(2 * math.pi * 1200 * t))
        out.append(s * (0.8 + 0.2 * math.sin(2 * math.pi * 6 * t)))
    return out


def music():
    """Thirty-two seconds at 120 beats a minute in A minor: sixteen bars of a lead melody (a theme
    and its answer) over a bass line, chords and a drum beat. Notes that ring past the end wrap round
    to the start, so the loop has no seam."""
    beat = 60 / 120
    bar_len = 4 * beat
    chords = ["Am", "F", "C", "G", "Am", "F", "G", "E", "F", "G", "Am", "Am", "F", "G", "C", "E"]
    triads = {"Am": ("A3", "C4", "E4"), "F": ("F3", "A3", "C4"), "C": ("C3", "E3", "G3"),
              "G": ("G3", "B3", "D4"), "E": ("E3", "G#3", "B3")}
    melody = [
        [("E5", 1), ("A5", 1), ("G5", .5), ("E5", .5), ("C5", 1)],
        [("D5", .5), ("C5", .5), ("A4", 1), ("C5", 1), ("F5", 1)],
        [("E5", 1.5), ("D5", .5), ("C5", 1), ("G4", 1)],
        [("B4", 1), ("D5", 1), ("G5", 1.5), ("F5", .5)],
        [("E5", 1), ("C5", .5), ("E5", .5), ("A5", 1), ("B5", 1)],
        [("C6", 1.5), ("B5", .5), ("A5", 1), ("F5", 1)],
        [("G5", 1), ("F5", .5), ("E5", .5), ("D5", 1), ("B4", 1)],
        [("G#4", 1), ("B4", 1), ("E5", 2)],
        [("A5", .5), ("A5", .5), ("G5", .5), ("F5", .5), ("E5", 1), ("C5", 1)],
        [("D5", .5), ("D5", .5), ("E5", .5), ("F5", .5), ("G5", 2)],
        [("A5", 1), ("E5", 1), ("C5", 1), ("E5", 1)],
        [("A5", 1.5), ("B5", .5), ("C6", 2)],
        [("C6", 1), ("A5", 1), ("F5", 1), ("A5", 1)],
        [("B5", 1), ("G5", 1), ("D5", 1), ("G5", 1)],
        [("E5", 1), ("G5", 1), ("C6", 1), ("B5", .5), ("A5", .5)],
        [("G#5", 1), ("E5", 1), ("B4", 1), ("E5", 1)],
    ]
    total = int(len(chords) * bar_len * RATE)
    out = [0.0] * total
    rng = random.Random(7)

    def put(samples, at_seconds, gain):
        start = int(at_seconds * RATE)
        for i, v in enumerate(samples):
            out[(start + i) % total] += gain * v

    kick = tone(150, 45, 0.16, "sine", curve=2.5, attack=0.001)
    snare = mix(noise(0.14, rng, 3, 0.7), tone(210, 160, 0.08, "triangle", curve=2), gains=[0.8, 0.5])
    hat = noise(0.035, rng, 4, 1.0, attack=0.001)
    open_hat = noise(0.12, rng, 3, 1.0, attack=0.001)
    for b, chord in enumerate(chords):
        t0 = b * bar_len
        root = triads[chord][0]
        # Drums: kick on one and three (a push before three in every other bar), snare on two and four.
        for k in (0, 2) + ((1.5,) if b % 2 else ()):
            put(kick, t0 + k * beat, 0.9)
        for k in (1, 3):
            put(snare, t0 + k * beat, 0.45)
        for e in range(8):
            put(open_hat if e == 7 and b % 4 == 3 else hat, t0 + e * beat / 2, 0.16 if e % 2 else 0.1)
        # Bass: eighths on the root, up an octave on the off-beats of two and four.
        for e in range(8):
            f = note(root) / 2 * (2 if e in (3, 7) else 1)
            put(tone(f, f, beat / 2 * 0.9, "triangle", curve=1.2, attack=0.004), t0 + e * beat / 2, 0.5)
        # Chords: a soft pad in the theme, an arpeggio in the answer.
        if b < 8:
            for n in triads[chord]:
                put(tone(note(n), note(n), bar_len, "sine", curve=0.7, attack=0.08), t0, 0.09)
        else:
            for e in range(8):
                n = triads[chord][e % 3]
                put(tone(note(n) * 2, note(n) * 2, beat / 2, "triangle", curve=2), t0 + e * beat / 2, 0.12)
        # Lead.
        at = t0
        for name, beats in melody[b]:
            f = note(name)
            seconds = beats * beat
            put(mix(tone(f, f, seconds * 0.95, "triangle", curve=0.9, attack=0.01, vibrato=0.004),
                    tone(f * 2, f * 2, seconds * 0.95, "sine", curve=1.2, attack=0.01), gains=[0.6, 0.25]), at, 0.22)
            at += seconds
    return out


def main():
    rng = random.Random(20240601)
    for name, samples in effects(rng):
        write(name, samples)
    write("Hum", hum(), peak=0.5)
    write_adpcm("Music", music(), peak=0.6)


if __name__ == "__main__":
    main()
