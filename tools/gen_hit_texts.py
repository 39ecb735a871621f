#!/usr/bin/env python3
"""Draws the comic words that pop over a struck enemy: assets/images/HitText*.png.

Block letters from a 5x7 grid, yellow with a thick black outline over a red star burst, on a
transparent square so a particle can show one as it is.
"""
import math
import struct
import zlib
from pathlib import Path

GLYPHS = {
    "P": ["1111.", "1...1", "1...1", "1111.", "1....", "1....", "1...."],
    "O": [".111.", "1...1", "1...1", "1...1", "1...1", "1...1", ".111."],
    "W": ["1...1", "1...1", "1...1", "1.1.1", "1.1.1", "11.11", "1...1"],
    "B": ["1111.", "1...1", "1...1", "1111.", "1...1", "1...1", "1111."],
    "A": [".111.", "1...1", "1...1", "11111", "1...1", "1...1", "1...1"],
    "M": ["1...1", "11.11", "1.1.1", "1.1.1", "1...1", "1...1", "1...1"],
    "H": ["1...1", "1...1", "1...1", "11111", "1...1", "1...1", "1...1"],
    "!": ["..1..", "..1..", "..1..", "..1..", "..1..", ".....", "..1.."],
}
SIZE = 256


def word_mask(word, cell):
    width = len(word) * 6 * cell - cell
    height = 7 * cell
    x0, y0 = (SIZE - width) // 2, (SIZE - height) // 2
    on = set()
    for i, ch in enumerate(word):
        for row, line in enumerate(GLYPHS[ch]):
            for col, bit in enumerate(line):
                if bit == "1":
                    for dy in range(cell):
                        for dx in range(cell):
                            on.add((x0 + (i * 6 + col) * cell + dx, y0 + row * cell + dy))
    return on


def dilate(points, radius):
    out = set()
    offsets = [(dx, dy) for dx in range(-radius, radius + 1) for dy in range(-radius, radius + 1) if dx * dx + dy * dy <= radius * radius]
    for x, y in points:
        for dx, dy in offsets:
            out.add((x + dx, y + dy))
    return out


def in_star(x, y, spikes=10, outer=124.0, inner=78.0):
    dx, dy = x - SIZE / 2 + 0.5, y - SIZE / 2 + 0.5
    r = math.hypot(dx, dy)
    a = (math.atan2(dy, dx) + math.pi) % (2 * math.pi / spikes) / (2 * math.pi / spikes)
    edge = inner + (outer - inner) * (1 - abs(a * 2 - 1))
    return r <= edge


def write_png(path, pixels):
    raw = b"".join(b"\0" + bytes(pixels[y * SIZE * 4:(y + 1) * SIZE * 4]) for y in range(SIZE))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    path.write_bytes(png)


def draw(word, burst):
    cell = 8 if len(word) > 4 else 9
    fill = word_mask(word, cell)
    outline = dilate(fill, 6)
    pixels = bytearray(SIZE * SIZE * 4)
    for y in range(SIZE):
        for x in range(SIZE):
            i = (y * SIZE + x) * 4
            if (x, y) in fill:
                pixels[i:i + 4] = bytes((255, 226, 40, 255))
            elif (x, y) in outline:
                pixels[i:i + 4] = bytes((20, 16, 24, 255))
            elif in_star(x, y):
                pixels[i:i + 4] = bytes(burst + (235,))
    return pixels


if __name__ == "__main__":
    out = Path(__file__).resolve().parent.parent / "assets" / "images"
    out.mkdir(exist_ok=True)
    for word, name, burst in (("POW!", "HitTextPow", (226, 40, 52)), ("BAM!", "HitTextBam", (40, 110, 230)),
                              ("WHAM!", "HitTextWham", (240, 120, 20))):
        write_png(out / f"{name}.png", draw(word, burst))
