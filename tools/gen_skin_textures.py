#!/usr/bin/env python3
# Writes the skins' pictures under assets/skins: a body texture and an icon per skin and, for
# the emoji skins (14 to 19), a face for the head. Run from the repository root; edit the looks
# here. Each skin pairs two colours in a pattern of its own, so that skins tell apart at phone size.
import math, os, struct, zlib

OUT = "assets/skins"

def png(path, w, h, pixel):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            rows.extend(bytes(max(0, min(255, int(c))) for c in pixel(x, y)))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, path), "wb") as f:
        f.write(data)

def hexc(s):
    return tuple(int(s[i:i + 2], 16) for i in (0, 2, 4)) + (255,)

# (id, main colour, second colour, pattern)
SKINS = [
    ("classic", "D7263D", "1B3B8A", "split"),
    ("gift", "FF8C1A", "FFFFFF", "hstripes"),
    ("forest", "2E9E44", "0F3D1C", "checker"),
    ("ocean", "1E88E5", "B3E5FC", "waves"),
    ("shadow", "222230", "8E44FF", "diagonal"),
    ("sun", "FFD21F", "E65100", "dots"),
    ("candy", "FF5CA8", "FFFFFF", "vstripes"),
    ("ice", "E3F6FF", "29B6F6", "diamonds"),
    ("lava", "7A0C0C", "FF6D00", "diagonal"),
    ("mint", "3DDC97", "FFFFFF", "dots"),
    ("royal", "5B2C9F", "FFC400", "hstripes"),
    ("steel", "90A4AE", "263238", "checker"),
    ("tiger", "FF9800", "1A1A1A", "vstripes"),
    ("galaxy", "0D0B2E", "E0E0FF", "stars"),
    ("smile", "FFD21F", "1A1A1A", "split"),
    ("wink", "FFB300", "D7263D", "hstripes"),
    ("love", "FF4F8B", "FFFFFF", "dots"),
    ("angry", "E53935", "1A1A1A", "diagonal"),
    ("cool", "26C6DA", "1A1A1A", "checker"),
    ("wow", "AB47BC", "FFEB3B", "waves"),
]
EMOJI_FACES = {14: "smile", 15: "wink", 16: "love", 17: "angry", 18: "cool", 19: "wow"}
EMOJI_SKIN = {14: "FFD21F", 15: "FFD21F", 16: "FFD21F", 17: "FF7043", 18: "FFD21F", 19: "FFD21F"}

def pattern(kind, a, b, u, v):
    if kind == "split": return a if v > 0.45 else b
    if kind == "hstripes": return a if int(v * 6) % 2 == 0 else b
    if kind == "vstripes": return a if int(u * 8) % 2 == 0 else b
    if kind == "checker": return a if (int(u * 4) + int(v * 4)) % 2 == 0 else b
    if kind == "diagonal": return a if int((u + v) * 5) % 2 == 0 else b
    if kind == "dots":
        cu, cv = (u * 5) % 1 - 0.5, (v * 5) % 1 - 0.5
        return b if cu * cu + cv * cv < 0.08 else a
    if kind == "waves": return a if (v * 5 + 0.15 * math.sin(u * math.tau * 2)) % 1 < 0.5 else b
    if kind == "diamonds": return a if (abs((u * 4) % 1 - 0.5) + abs((v * 4) % 1 - 0.5)) < 0.35 else b
    if kind == "stars":
        h = (int(u * 64) * 73856093 ^ int(v * 64) * 19349663) % 97
        return b if h < 4 else a
    return a

def face(kind, skin, u, v):
    # The face is drawn twice around the head, so that it looks out to either side.
    x, y = ((u * 2) % 1 - 0.5) * 2, (v - 0.5) * 2
    dark, red, white = (26, 26, 26, 255), (229, 57, 53, 255), (255, 255, 255, 255)
    def disc(cx, cy, r): return (x - cx) ** 2 + (y - cy) ** 2 < r * r
    for side in (-1, 1):
        ex = 0.38 * side
        if kind == "love":
            hx, hy = abs(x - ex) / 0.2, (y - 0.25) / 0.2
            if hx * hx + (hy - math.sqrt(abs(hx)) * 0.8) ** 2 < 1.0: return red
        elif kind == "cool":
            if abs(y - 0.25) < 0.16 and abs(x - ex) < 0.3: return dark
            if abs(y - 0.33) < 0.04 and abs(x) < 0.7: return dark
        elif kind == "wink" and side == 1:
            if abs(y - 0.25) < 0.05 and abs(x - ex) < 0.18: return dark
        elif kind == "wow":
            if disc(ex, 0.25, 0.17): return white if not disc(ex, 0.25, 0.08) else dark
        else:
            if disc(ex, 0.25, 0.12): return dark
            if kind == "angry" and abs((y - 0.48) + 0.35 * side * (x - ex)) < 0.05 and abs(x - ex) < 0.2: return dark
    if kind == "wow":
        if disc(0, -0.35, 0.2): return dark
    elif kind == "angry":
        if abs(y + 0.42 - 0.25 * x * x) < 0.07 and abs(x) < 0.5: return dark
    else:
        r = math.hypot(x, y + 0.05)
        if 0.42 < r < 0.56 and y < -0.15: return red if kind == "love" else dark
    return skin

def body(index):
    _, a, b, kind = SKINS[index]
    a, b = hexc(a), hexc(b)
    png(f"Body{index}.png", 64, 64, lambda x, y: pattern(kind, a, b, (x + 0.5) / 64, 1 - (y + 0.5) / 64))

def icon(index):
    _, a, b, kind = SKINS[index]
    a, b = hexc(a), hexc(b)
    emoji = EMOJI_FACES.get(index)
    def px(x, y):
        u, v = (x + 0.5) / 128, 1 - (y + 0.5) / 128
        cx, cy = u - 0.5, v - 0.5
        # The hero's shape: a round head over a rounded body, on a clear background.
        if (cx / 0.22) ** 2 + ((cy - 0.22) / 0.2) ** 2 < 1:
            if emoji: return face(emoji, hexc(EMOJI_SKIN[index]), 0.25 + cx / 0.22 * 0.25, 0.5 + (cy - 0.22) / 0.2 * 0.5)
            return pattern(kind, a, b, u * 2, v * 2)
        if abs(cx) < 0.28 and -0.45 < cy < 0.02 and (abs(cx) < 0.2 or cy > -0.37):
            return pattern(kind, a, b, u * 2, v * 2)
        return (0, 0, 0, 0)
    png(f"Icon{index}.png", 128, 128, px)

def emoji_head(index):
    skin = hexc(EMOJI_SKIN[index])
    png(f"Emoji{index}.png", 128, 64, lambda x, y: face(EMOJI_FACES[index], skin, (x + 0.5) / 128, 1 - (y + 0.5) / 64))

os.makedirs(OUT, exist_ok=True)
for i in range(len(SKINS)):
    body(i)
    icon(i)
    if i in EMOJI_FACES: emoji_head(i)
