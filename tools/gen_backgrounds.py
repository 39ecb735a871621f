#!/usr/bin/env python3
"""Draws the level backgrounds the camera switches every ten levels: assets/images/backgrounds/*.png.

Each picture is a portrait backdrop with depth: a sky, then layers of skyline from far (pale,
hazy, small) to near (dark, large, with lit windows), or a room with a view out. Seeded, so a
re-run writes the same files.
"""
import math
import random
import struct
import zlib
from pathlib import Path

W, H = 540, 960
OUT = Path(__file__).resolve().parent.parent / "assets" / "images" / "backgrounds"


class Canvas:
    def __init__(self):
        self.px = bytearray(W * H * 3)

    def rect(self, x0, y0, x1, y1, color):
        x0, x1 = max(0, int(x0)), min(W, int(x1))
        y0, y1 = max(0, int(y0)), min(H, int(y1))
        if x0 >= x1:
            return
        row = bytes(color) * (x1 - x0)
        for y in range(y0, y1):
            i = (y * W + x0) * 3
            self.px[i:i + len(row)] = row

    def blend(self, x, y, color, a):
        if 0 <= x < W and 0 <= y < H:
            i = (y * W + x) * 3
            for k in range(3):
                self.px[i + k] = int(self.px[i + k] * (1 - a) + color[k] * a)

    def gradient(self, stops, y0=0, y1=H):
        for y in range(y0, y1):
            t = (y - y0) / max(1, y1 - y0 - 1)
            for (ta, ca), (tb, cb) in zip(stops, stops[1:]):
                if ta <= t <= tb:
                    f = (t - ta) / max(1e-6, tb - ta)
                    self.rect(0, y, W, y + 1, mix(ca, cb, f))
                    break

    def disc(self, cx, cy, r, color, glow=0):
        for y in range(int(cy - r - glow), int(cy + r + glow) + 1):
            for x in range(int(cx - r - glow), int(cx + r + glow) + 1):
                d = math.hypot(x - cx, y - cy)
                if d <= r:
                    self.blend(x, y, color, 1.0)
                elif glow and d <= r + glow:
                    self.blend(x, y, color, 0.35 * (1 - (d - r) / glow) ** 2)

    def save(self, name):
        raw = b"".join(b"\x00" + bytes(self.px[y * W * 3:(y + 1) * W * 3]) for y in range(H))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        OUT.mkdir(parents=True, exist_ok=True)
        (OUT / name).write_bytes(png)


def mix(a, b, f):
    return tuple(int(a[k] + (b[k] - a[k]) * f) for k in range(3))


def hexc(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def skyline(c, rng, base, low, high, wmin, wmax, body, windows, lit, window_size=(4, 6), roof_bits=0.0):
    """One layer of buildings standing on `base` (pixels from the top), running past the bottom."""
    x = -rng.randint(0, wmax)
    while x < W:
        w = rng.randint(wmin, wmax)
        top = base - rng.randint(low, high)
        shade = rng.uniform(-0.08, 0.08)
        for y in range(max(0, top), H):  # a face lit from the sky, darker toward the street
            f = 1.0 + shade + 0.18 * (1 - (y - top) / max(1, H - top)) - 0.12
            c.rect(x, y, x + w, y + 1, tuple(max(0, min(255, int(v * f))) for v in body))
        if roof_bits and rng.random() < roof_bits:
            kind = rng.random()
            if kind < 0.4:  # antenna
                c.rect(x + w // 2 - 1, top - rng.randint(14, 40), x + w // 2 + 1, top, body)
            elif kind < 0.7:  # water tower
                tw = max(10, w // 3)
                tx = x + rng.randint(2, max(3, w - tw - 2))
                c.rect(tx, top - 22, tx + tw, top - 8, body)
                c.rect(tx + 2, top - 8, tx + 4, top, body)
                c.rect(tx + tw - 4, top - 8, tx + tw - 2, top, body)
                c.rect(tx - 2, top - 26, tx + tw + 2, top - 22, body)
            else:  # stepped top
                c.rect(x + w // 4, top - 12, x + w - w // 4, top, body)
        ww, wh = window_size
        for wy in range(top + 8, H, wh * 2 + 2):
            for wx in range(x + 5, x + w - ww - 3, ww * 2 + 1):
                if rng.random() < lit:
                    c.rect(wx, wy, wx + ww, wy + wh, windows[rng.randrange(len(windows))])
        x += w + rng.randint(0, 6)


def haze(c, y0, y1, color, strength):
    for y in range(max(0, y0), min(H, y1)):
        a = strength * (1 - (y - y0) / max(1, y1 - y0))
        for x in range(W):
            c.blend(x, y, color, a)


def stars(c, rng, count, y1, color=(255, 255, 240)):
    for _ in range(count):
        x, y = rng.randrange(W), rng.randrange(y1)
        c.blend(x, y, color, rng.uniform(0.3, 0.9))


def city_dusk():
    # Rose and violet rather than orange: the enemies' mustard uniforms and bare faces stand out.
    rng = random.Random(11)
    c = Canvas()
    c.gradient([(0.0, hexc("#24174A")), (0.35, hexc("#5E2F78")), (0.6, hexc("#B0467F")), (0.78, hexc("#E0709E")), (1.0, hexc("#F2A6C4"))])
    c.disc(380, 430, 60, hexc("#FFF0F6"), glow=70)
    skyline(c, rng, 700, 60, 220, 30, 70, hexc("#A0508A"), [hexc("#F7C6DD")], 0.05)
    haze(c, 480, 760, hexc("#E58AB0"), 0.35)
    skyline(c, rng, 780, 80, 320, 45, 95, hexc("#5A2A66"), [hexc("#FFF1E6"), hexc("#9FE3E0")], 0.25, roof_bits=0.3)
    skyline(c, rng, 880, 120, 420, 70, 140, hexc("#2A1838"), [hexc("#FFF1E6"), hexc("#F29AC2"), hexc("#3A2342")], 0.45, (6, 9), 0.5)
    c.save("CityDusk.png")


def city_night():
    rng = random.Random(22)
    c = Canvas()
    c.gradient([(0.0, hexc("#050818")), (0.5, hexc("#0E1A3D")), (1.0, hexc("#1D2F63"))])
    stars(c, rng, 260, 520)
    c.disc(130, 190, 42, hexc("#F2F0DC"), glow=50)
    c.disc(118, 180, 36, hexc("#0A1230"))  # the crescent's shadow
    skyline(c, rng, 720, 80, 260, 30, 70, hexc("#1B2A55"), [hexc("#5B7BD6")], 0.12)
    haze(c, 560, 760, hexc("#3050A0"), 0.25)
    skyline(c, rng, 800, 100, 360, 45, 95, hexc("#111A38"), [hexc("#7FD4FF"), hexc("#FFE27A")], 0.3, roof_bits=0.4)
    skyline(c, rng, 900, 160, 460, 70, 150, hexc("#070B1E"), [hexc("#FFE27A"), hexc("#FF6FA8"), hexc("#6FE3FF")], 0.4, (6, 9), 0.5)
    c.save("CityNight.png")


def rooftops():
    rng = random.Random(33)
    c = Canvas()
    c.gradient([(0.0, hexc("#3C8DBC")), (0.55, hexc("#8FD0E8")), (1.0, hexc("#E6F4F1"))])
    for _ in range(7):  # clouds
        cx, cy = rng.randrange(W), rng.randrange(80, 520)
        for k in range(5):
            c.disc(cx + k * 22 - 44, cy + rng.randint(-8, 8), rng.randint(18, 30), (250, 252, 255))
    skyline(c, rng, 640, 40, 200, 30, 80, hexc("#9DB8C8"), [hexc("#C9DCE6")], 0.1)
    haze(c, 440, 700, hexc("#DDEFF4"), 0.4)
    skyline(c, rng, 760, 30, 150, 60, 130, hexc("#5E7384"), [hexc("#A9C4D4")], 0.2, roof_bits=0.8)
    skyline(c, rng, 860, 20, 110, 90, 170, hexc("#3A3F4E"), [hexc("#7C8899"), hexc("#F4D58D")], 0.25, (7, 10), 0.9)
    c.save("Rooftops.png")


def interior():
    rng = random.Random(44)
    c = Canvas()
    c.gradient([(0.0, hexc("#3B2A24")), (1.0, hexc("#5A3E30"))])
    for row, y in enumerate(range(0, H, 18)):  # brick courses
        off = 0 if row % 2 else 22
        for x in range(-off, W, 44):
            shade = rng.randint(-12, 12)
            c.rect(x + 2, y + 2, x + 42, y + 16, tuple(max(0, min(255, v + shade)) for v in hexc("#7A4B3A")))
    for wx in (60, 300):  # tall factory windows with the night city behind
        c.rect(wx - 8, 120, wx + 188, 620, hexc("#2A1D18"))
        sub = Canvas()
        sub.gradient([(0.0, hexc("#0B1431")), (1.0, hexc("#2C3F78"))])
        skyline(sub, rng, 620, 60, 300, 20, 50, hexc("#101733"), [hexc("#FFE08A"), hexc("#8FD3FF")], 0.3)
        for y in range(128, 612):
            i, j = (y * W + wx) * 3, (y * W + wx) * 3
            c.px[i:i + 180 * 3] = sub.px[j:j + 180 * 3]
        for k in range(1, 4):
            c.rect(wx + k * 45 - 2, 128, wx + k * 45 + 2, 612, hexc("#2A1D18"))
        for k in range(1, 6):
            c.rect(wx, 128 + k * 81 - 2, wx + 180, 128 + k * 81 + 2, hexc("#2A1D18"))
    c.rect(0, 60, W, 76, hexc("#6F7C85"))  # pipes
    c.rect(0, 82, W, 92, hexc("#56626A"))
    for x in range(40, W, 120):
        c.rect(x, 56, x + 10, 96, hexc("#8C99A1"))
    for lx in (150, 400):  # hanging lamps and their glow
        c.rect(lx - 1, 0, lx + 1, 680, hexc("#1E1512"))
        c.disc(lx, 690, 14, hexc("#FFE3A0"), glow=90)
    c.rect(0, 760, W, H, hexc("#2E221D"))  # shelving in the dark below
    for y in range(780, H, 60):
        c.rect(0, y, W, y + 6, hexc("#4A372D"))
        for x in range(10, W, 70):
            if rng.random() < 0.7:
                c.rect(x, y - 34, x + rng.randint(30, 58), y, hexc("#6B4B36") if rng.random() < 0.5 else hexc("#3F5661"))
    c.save("Interior.png")


def harbour():
    rng = random.Random(55)
    c = Canvas()
    c.gradient([(0.0, hexc("#1B2845")), (0.6, hexc("#5C4B7D")), (0.88, hexc("#E58A5B")), (1.0, hexc("#F3B176"))], 0, 646)
    c.disc(270, 600, 70, hexc("#FFD39A"), glow=80)
    skyline(c, rng, 646, 20, 90, 40, 110, hexc("#3A2A4A"), [hexc("#FFC978")], 0.15)
    c.gradient([(0.0, hexc("#4A4F7A")), (1.0, hexc("#0E1A33"))], 640, H)  # the water, over the quays' feet
    for _ in range(420):  # the sun's glitter on the water
        y = rng.randint(645, H - 1)
        spread = 30 + (y - 640) * 0.6
        x = int(270 + rng.uniform(-spread, spread))
        c.rect(x, y, x + rng.randint(6, 18), y + 2, hexc("#F7C08A"))
    for cx, h in ((70, 330), (420, 390)):  # cranes
        col = hexc("#1A1426")
        c.rect(cx, 640 - h, cx + 14, 646, col)
        c.rect(cx - 60, 640 - h, cx + 150, 640 - h + 12, col)
        c.rect(cx + 110, 640 - h + 12, cx + 112, 640 - h + 120, col)
        c.rect(cx + 100, 640 - h + 120, cx + 122, 640 - h + 134, col)
    c.save("Harbour.png")


def neon_alley():
    rng = random.Random(66)
    c = Canvas()
    c.gradient([(0.0, hexc("#12051F")), (1.0, hexc("#3A0F4A"))])
    stars(c, rng, 60, 200, (255, 200, 255))
    for x0, x1, col in ((0, 170, hexc("#1C0B2B")), (370, W, hexc("#1A0A28"))):  # the alley's two walls
        c.rect(x0, 0, x1, H, col)
        for y in range(40, H, 70):
            for x in range(x0 + 14, x1 - 30, 46):
                if rng.random() < 0.45:
                    c.rect(x, y, x + 24, y + 34, hexc("#FFB86B") if rng.random() < 0.6 else hexc("#4DE1FF"))
    for y, col in ((180, hexc("#FF3FA4")), (420, hexc("#4DE1FF")), (640, hexc("#B6FF5C"))):  # neon signs
        for x0 in (150, 330):
            c.rect(x0, y, x0 + 60, y + 120, hexc("#0A0412"))
            for k in range(3):
                c.rect(x0 + 10, y + 14 + k * 36, x0 + 50, y + 26 + k * 36, col)
            for gy in range(y - 20, y + 140):
                for gx in range(x0 - 20, x0 + 80, 3):
                    c.blend(gx, gy, col, 0.04)
    c.rect(170, 760, 370, H, hexc("#0D0517"))
    skyline(c, rng, 760, 40, 300, 24, 50, hexc("#2B0F3D"), [hexc("#FF7BC8")], 0.2)
    c.save("NeonAlley.png")


def subway():
    rng = random.Random(77)
    c = Canvas()
    c.gradient([(0.0, hexc("#1E2A2C")), (1.0, hexc("#3C4D4F"))])
    for y in range(0, H, 24):  # tiled wall
        for x in range(0, W, 36):
            shade = rng.randint(-8, 8)
            c.rect(x + 1, y + 1, x + 35, y + 23, tuple(max(0, min(255, v + shade)) for v in hexc("#CFE0D8")))
    c.rect(0, 300, W, 330, hexc("#2F8F6E"))  # the line's colour band
    c.rect(0, 560, W, 572, hexc("#2F8F6E"))
    for x in (40, 300):  # posters
        c.rect(x, 360, x + 190, 530, hexc("#2A2A2A"))
        c.rect(x + 8, 368, x + 182, 522, hexc("#F2C14E") if x == 40 else hexc("#E05A47"))
        c.disc(x + 95, 440, 40, hexc("#2A2A2A"))
    for lx in range(60, W, 140):  # ceiling strip lights
        c.rect(lx, 20, lx + 90, 30, hexc("#FFFBE8"))
        for gy in range(30, 120):
            for gx in range(lx - 10, lx + 100, 2):
                c.blend(gx, gy, hexc("#FFFBE8"), 0.08 * (1 - (gy - 30) / 90))
    c.rect(0, 700, W, H, hexc("#1A1F20"))  # platform edge and the track's pit
    c.rect(0, 700, W, 716, hexc("#F2C14E"))
    for x in range(0, W, 60):
        c.rect(x, 800, x + 30, 816, hexc("#4A4036"))
    c.rect(0, 860, W, 870, hexc("#8D99A0"))
    c.rect(0, 900, W, 910, hexc("#8D99A0"))
    c.save("Subway.png")


if __name__ == "__main__":
    for draw in (city_dusk, city_night, rooftops, interior, harbour, neon_alley, subway):
        draw()
