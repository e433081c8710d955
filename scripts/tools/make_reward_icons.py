#!/usr/bin/env python3
"""Draws the daily reward and rating icons as RGBA PNGs under assets/Resources/Sprites.

Standard library only (zlib + struct), like make_brand_logo.py:

    scripts/tools/make_reward_icons.py
"""

import math
import pathlib
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "Resources" / "Sprites"
SIZE = 128
SAMPLES = 4  # per axis, for smooth edges

GOLD = (245, 194, 64)
DARK_GOLD = (196, 140, 30)
GREY = (120, 124, 136)
DARK_GREY = (70, 74, 84)
WHITE = (250, 250, 250)


def circle(x, y, r):
    return (x - 0.5) ** 2 + (y - 0.5) ** 2 <= r * r


def star(x, y, outer=0.47, inner=0.2):
    """Inside a five-pointed star centred in the square, one point up."""
    dx, dy = x - 0.5, 0.52 - y
    r = math.hypot(dx, dy)
    if r == 0:
        return True
    angle = (math.atan2(dy, dx) - math.pi / 2) % (2 * math.pi / 5)
    half = math.pi / 5
    t = abs(angle - half) / half  # 1 at a point, 0 between two points
    edge = inner + (outer - inner) * t ** 1.6
    return r <= edge


def coin(x, y):
    if not circle(x, y, 0.46):
        return None
    if not circle(x, y, 0.36):
        return DARK_GOLD
    # A "C" cut into the face.
    r = math.hypot(x - 0.5, y - 0.5)
    if 0.14 < r < 0.24 and not (x > 0.58 and abs(y - 0.5) < 0.09):
        return DARK_GOLD
    return GOLD


def mystery(x, y):
    if not circle(x, y, 0.46):
        return None
    if not circle(x, y, 0.36):
        return DARK_GREY
    # A question mark: an arc and a dot.
    r = math.hypot(x - 0.5, y - 0.4)
    if 0.1 < r < 0.18 and (y < 0.42 or x > 0.5):
        return WHITE
    if abs(x - 0.5) < 0.04 and 0.5 < y < 0.62:
        return WHITE
    if math.hypot(x - 0.5, y - 0.73) < 0.05:
        return WHITE
    return GREY


def star_filled(x, y):
    return GOLD if star(x, y) else None


def star_empty(x, y):
    if not star(x, y):
        return None
    return DARK_GREY if star(x, y, 0.4, 0.15) else GREY


def write_png(path, draw):
    rows = []
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            acc = [0, 0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    colour = draw((px + (sx + 0.5) / SAMPLES) / SIZE,
                                  (py + (sy + 0.5) / SAMPLES) / SIZE)
                    if colour:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 255
            n = SAMPLES * SAMPLES
            covered = acc[3] // 255
            if covered:
                row += bytes([acc[0] // covered, acc[1] // covered, acc[2] // covered,
                              acc[3] // n])
            else:
                row += bytes(4)
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
           chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(png)


if __name__ == "__main__":
    for name, draw in [("Coin", coin), ("Mystery", mystery), ("StarFilled", star_filled),
                       ("StarEmpty", star_empty)]:
        write_png(OUT / f"{name}.png", draw)
    print("icons written to", OUT)
