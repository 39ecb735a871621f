#!/usr/bin/env python3
# Draws the UI pictures under assets/ui (settings switches, rating stars, reward art) as PNGs.
# Run from the repository root. Pure Python: shapes are sampled 4 x 4 per pixel for smooth edges.
import math, os, struct, zlib
OUT = "assets/ui"
SS = 4

def png(path, w, h, rgba):
    raw = b"".join(b"\x00" + bytes(rgba[y * w * 4:(y + 1) * w * 4]) for y in range(h))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))

def draw(name, w, h, layers):
    # layers: list of (inside(x, y) -> bool in 0..1 coordinates, colour (r, g, b, a) 0..1); later on top
    out = bytearray(w * h * 4)
    for py in range(h):
        for px in range(w):
            r = g = b = a = 0.0
            for sy in range(SS):
                for sx in range(SS):
                    x = (px + (sx + 0.5) / SS) / w
                    y = 1.0 - (py + (sy + 0.5) / SS) / h  # y up
                    cr = cg = cb = ca = 0.0
                    for inside, col in layers:
                        if inside(x, y):
                            la = col[3]
                            cr = col[0] * la + cr * (1 - la)
                            cg = col[1] * la + cg * (1 - la)
                            cb = col[2] * la + cb * (1 - la)
                            ca = la + ca * (1 - la)
                    r += cr; g += cg; b += cb; a += ca
            n = SS * SS
            i = (py * w + px) * 4
            if a > 0:
                out[i:i + 4] = bytes([round(255 * r / a), round(255 * g / a), round(255 * b / a), round(255 * a / n)])
    png(os.path.join(OUT, name + ".png"), w, h, out)

def circle(cx, cy, rad, aspect=1.0):
    return lambda x, y: ((x - cx) * aspect) ** 2 + (y - cy) ** 2 <= rad * rad

def rounded(x0, y0, x1, y1, rad, aspect=1.0):
    # aspect = width / height of the picture, so that corners stay round
    def inside(x, y):
        X, Y = x * aspect, y
        ax0, ax1 = x0 * aspect, x1 * aspect
        if X < ax0 or X > ax1 or Y < y0 or Y > y1: return False
        dx = max(ax0 + rad - X, 0, X - (ax1 - rad)); dy = max(y0 + rad - Y, 0, Y - (y1 - rad))
        return dx * dx + dy * dy <= rad * rad
    return inside

def polygon(points):
    def inside(x, y):
        c = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]; xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi: c = not c
            j = i
        return c
    return inside

def segment(x0, y0, x1, y1, width):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0, min(1, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        px, py = x0 + t * dx - x, y0 + t * dy - y
        return px * px + py * py <= (width / 2) ** 2
    return inside

def star_points(cx, cy, outer, inner):
    return [(cx + (outer if k % 2 == 0 else inner) * math.sin(k * math.pi / 5),
             cy + (outer if k % 2 == 0 else inner) * math.cos(k * math.pi / 5)) for k in range(10)]

WHITE = (1, 1, 1, 1)
GREEN = (0.24, 0.78, 0.38, 1)
GREY = (0.42, 0.45, 0.52, 1)
GOLD = (1.0, 0.80, 0.18, 1)
DEEP_GOLD = (0.85, 0.55, 0.05, 1)

os.makedirs(OUT, exist_ok=True)
# A switch that is on: a green disc with a tick; off: a grey disc with a cross.
draw("toggle_on", 96, 96, [(circle(0.5, 0.5, 0.48), GREEN),
                           (segment(0.28, 0.52, 0.44, 0.34, 0.1), WHITE), (segment(0.44, 0.34, 0.74, 0.68, 0.1), WHITE)])
draw("toggle_off", 96, 96, [(circle(0.5, 0.5, 0.48), GREY),
                            (segment(0.32, 0.32, 0.68, 0.68, 0.1), WHITE), (segment(0.32, 0.68, 0.68, 0.32, 0.1), WHITE)])
# The switch track, off (knob left) and on (green, knob right); 2:1.
draw("switch_off", 160, 80, [(rounded(0.02, 0.04, 0.98, 0.96, 0.46, 2.0), (0.25, 0.27, 0.33, 1)),
                             (circle(0.27, 0.5, 0.38, 2.0), (0.92, 0.93, 0.96, 1))])
draw("switch_on", 160, 80, [(rounded(0.02, 0.04, 0.98, 0.96, 0.46, 2.0), GREEN),
                            (circle(0.73, 0.5, 0.38, 2.0), WHITE)])
# A rating star: gold with a darker rim, so a dimmed one still reads as a star.
draw("star", 128, 128, [(polygon(star_points(0.5, 0.53, 0.49, 0.21)), DEEP_GOLD),
                        (polygon(star_points(0.5, 0.53, 0.40, 0.17)), GOLD),
                        (polygon([(0.5, 0.53), (0.5, 0.9), (0.38, 0.64)]), (1, 0.92, 0.55, 0.6))])
# The reward area: plain, and golden for five stars; 3:1.
draw("reward_bg", 240, 80, [(rounded(0.01, 0.03, 0.99, 0.97, 0.3, 3.0), (0.20, 0.24, 0.42, 1)),
                            (rounded(0.03, 0.09, 0.97, 0.91, 0.25, 3.0), (0.15, 0.18, 0.33, 1))])
draw("reward_bg_five", 240, 80, [(rounded(0.01, 0.03, 0.99, 0.97, 0.3, 3.0), (1.0, 0.86, 0.35, 1)),
                                 (rounded(0.03, 0.09, 0.97, 0.91, 0.25, 3.0), (0.62, 0.38, 0.08, 1))])
# A coin.
draw("coin", 96, 96, [(circle(0.5, 0.5, 0.48), DEEP_GOLD), (circle(0.5, 0.5, 0.40), GOLD),
                      (rounded(0.42, 0.26, 0.58, 0.74, 0.06), DEEP_GOLD)])
# The shop's skill packs: a lightning bolt for speed, a fist-red disc with a burst for strength.
draw("skill_speed", 96, 96, [(circle(0.5, 0.5, 0.48), (0.18, 0.55, 0.95, 1)),
                             (polygon([(0.56, 0.88), (0.28, 0.46), (0.48, 0.46), (0.40, 0.12), (0.72, 0.56), (0.52, 0.56)]), WHITE)])
draw("skill_strength", 96, 96, [(circle(0.5, 0.5, 0.48), (0.88, 0.30, 0.20, 1)),
                                (polygon(star_points(0.5, 0.5, 0.36, 0.18)), (1, 0.85, 0.3, 1))])
# The skins screen. Tabs: a dark plate, and a bright one for the group shown; 3:1.
draw("tab_normal", 240, 80, [(rounded(0.01, 0.03, 0.99, 0.97, 0.3, 3.0), (0.22, 0.25, 0.38, 1))])
draw("tab_selected", 240, 80, [(rounded(0.01, 0.03, 0.99, 0.97, 0.3, 3.0), (1.0, 0.86, 0.35, 1)),
                               (rounded(0.03, 0.09, 0.97, 0.91, 0.25, 3.0), (0.95, 0.62, 0.12, 1))])
# Cell plates, one colour per group, so the group shows at a glance; 5:1.
for name, rim, face in [("cell_coin", (0.30, 0.40, 0.75, 1), (0.16, 0.21, 0.42, 1)),
                        ("cell_ad", (0.30, 0.68, 0.42, 1), (0.13, 0.33, 0.22, 1)),
                        ("cell_emoji", (0.85, 0.45, 0.75, 1), (0.40, 0.17, 0.38, 1))]:
    draw(name, 300, 60, [(rounded(0.005, 0.03, 0.995, 0.97, 0.2, 5.0), rim),
                         (rounded(0.015, 0.12, 0.985, 0.88, 0.16, 5.0), face)])
outer, inner = rounded(0.0, 0.0, 1.0, 1.0, 0.22, 5.0), rounded(0.014, 0.1, 0.986, 0.9, 0.16, 5.0)
draw("cell_border", 300, 60, [(lambda x, y: outer(x, y) and not inner(x, y), (1.0, 0.85, 0.25, 1))])
# Badges: a video (a play triangle on a green disc) and a padlock.
draw("badge_ad", 96, 96, [(circle(0.5, 0.5, 0.48), (0.13, 0.55, 0.28, 1)), (circle(0.5, 0.5, 0.42), GREEN),
                          (polygon([(0.38, 0.28), (0.38, 0.72), (0.74, 0.5)]), WHITE)])
draw("badge_lock", 96, 96, [(circle(0.5, 0.5, 0.48), (0.20, 0.22, 0.28, 1)),
                            (segment(0.36, 0.52, 0.36, 0.66, 0.08), (0.85, 0.87, 0.92, 1)),
                            (segment(0.64, 0.52, 0.64, 0.66, 0.08), (0.85, 0.87, 0.92, 1)),
                            (segment(0.36, 0.68, 0.64, 0.68, 0.08), (0.85, 0.87, 0.92, 1)),
                            (rounded(0.26, 0.2, 0.74, 0.54, 0.05), (0.85, 0.87, 0.92, 1)),
                            (circle(0.5, 0.38, 0.06), (0.20, 0.22, 0.28, 1))])
# The victory panel's skin stages: a dull plate until the skin is unlocked, then a golden one.
draw("stage_locked", 96, 96, [(rounded(0.02, 0.02, 0.98, 0.98, 0.18), (0.30, 0.33, 0.45, 1)),
                              (rounded(0.08, 0.08, 0.92, 0.92, 0.14), (0.17, 0.19, 0.28, 1))])
draw("stage_unlocked", 96, 96, [(rounded(0.02, 0.02, 0.98, 0.98, 0.18), (1.0, 0.86, 0.35, 1)),
                                (rounded(0.08, 0.08, 0.92, 0.92, 0.14), (0.62, 0.38, 0.08, 1))])
# The hint arrow beside a floor button: points left (the renderer mirrors it to point right),
# bright yellow on a dark rim so it reads against any wall.
ARROW = [(0.02, 0.5), (0.46, 0.94), (0.46, 0.68), (0.98, 0.68), (0.98, 0.32), (0.46, 0.32), (0.46, 0.06)]
ARROW_IN = [(0.10, 0.5), (0.40, 0.80), (0.40, 0.60), (0.92, 0.60), (0.92, 0.40), (0.40, 0.40), (0.40, 0.20)]
draw("tip_arrow", 128, 96, [(polygon(ARROW), (0.12, 0.10, 0.05, 1)), (polygon(ARROW_IN), (1.0, 0.86, 0.20, 1))])
# The tutorial's finger: a fingertip pressing the screen, a white disc in a soft ripple ring.
ring_out, ring_in = circle(0.5, 0.5, 0.48), circle(0.5, 0.5, 0.38)
draw("finger", 128, 128, [(lambda x, y: ring_out(x, y) and not ring_in(x, y), (1, 1, 1, 0.45)),
                          (circle(0.5, 0.5, 0.28), (0.25, 0.22, 0.30, 1)), (circle(0.5, 0.5, 0.24), WHITE)])
# The countdown plates of the timed levels, 3:1: deep rose for a rescue, deep amber for coins.
for name, rim, face in [("countdown_rescue", (1.0, 0.45, 0.70, 1), (0.42, 0.07, 0.25, 1)),
                        ("countdown_coin", (1.0, 0.80, 0.25, 1), (0.40, 0.25, 0.04, 1))]:
    draw(name, 240, 80, [(rounded(0.01, 0.03, 0.99, 0.97, 0.3, 3.0), rim),
                         (rounded(0.03, 0.10, 0.97, 0.90, 0.25, 3.0), face)])
