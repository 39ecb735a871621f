#!/usr/bin/env python3
"""Checks a screenshot shows the hero in the forest skin (skin 2: greens, no red): the pixels of
the skin's palette form one hero-sized figure and the classic skin's red is absent from it.
Usage: hero_colours.py SCREENSHOT.png"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import png_pixels  # noqa: E402


def forest(p):
    r, g, b, _ = p
    return g > 60 and r < 90 and g > 1.6 * r and g > 1.4 * b


def classic_red(p):
    r, g, b, _ = p
    return r > 120 and r > 2.5 * g and r > 2 * b


def main(path):
    width, height, rows = png_pixels.read(path)
    green = [(x, y) for y, row in enumerate(rows) for x, p in enumerate(row) if forest(p)]
    # About 1,000 at 540 x 960; a figure covers far more than a stray shade does.
    if len(green) < width * height // 2000:
        return f"only {len(green)} pixels of the forest skin's colours"
    xs, ys = [x for x, _ in green], [y for _, y in green]
    box = (min(xs), min(ys), max(xs), max(ys))
    if box[2] - box[0] > width // 4 or box[3] - box[1] > height // 6:
        return f"the forest colours spread over {box}, wider than the hero"
    red = sum(classic_red(rows[y][x]) for y in range(box[1], box[3] + 1) for x in range(box[0], box[2] + 1))
    if red > len(green) // 10:
        return f"{red} pixels of the classic skin's red around the hero at {box}"
    return None


if __name__ == "__main__":
    problem = main(sys.argv[1])
    if problem:
        print("hero_colours: " + problem, file=sys.stderr)
        sys.exit(1)
