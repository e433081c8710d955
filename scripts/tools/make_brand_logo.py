#!/usr/bin/env python3
"""Draws the Nightowl brand logo (an owl's face on a night-blue badge) as an RGBA PNG.

Standard library only (zlib + struct), so it runs anywhere the repository does:

    scripts/tools/make_brand_logo.py assets/Resources/MirelGames/BrandLogo/nightowl.png
"""

import struct
import sys
import zlib

SIZE = 256
SAMPLES = 4  # per axis, for smooth edges

NIGHT = (24, 32, 72)
FEATHER = (70, 86, 140)
AMBER = (247, 178, 40)
PUPIL = (12, 12, 20)
BEAK = (232, 120, 32)
MOON = (250, 246, 220)


def inside_circle(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def inside_triangle(x, y, a, b, c):
    def side(p, q):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

    s1, s2, s3 = side(a, b), side(b, c), side(c, a)
    return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)


def colour_at(x, y):
    """The colour of the point (x, y) in a 0..1 square, or None for transparent."""
    if not inside_circle(x, y, 0.5, 0.5, 0.48):
        return None
    # A crescent moon behind the owl, top right.
    if inside_circle(x, y, 0.78, 0.24, 0.10) and not inside_circle(x, y, 0.74, 0.21, 0.09):
        return MOON
    # The eyes: amber rings with round pupils.
    for cx in (0.37, 0.63):
        if inside_circle(x, y, cx, 0.50, 0.045):
            return PUPIL
        if inside_circle(x, y, cx, 0.50, 0.11):
            return AMBER
    # The beak between and below the eyes.
    if inside_triangle(x, y, (0.46, 0.60), (0.54, 0.60), (0.50, 0.70)):
        return BEAK
    # The head with two ear tufts.
    head = inside_circle(x, y, 0.50, 0.56, 0.27)
    tufts = inside_triangle(x, y, (0.24, 0.22), (0.30, 0.45), (0.42, 0.34)) or inside_triangle(
        x, y, (0.76, 0.22), (0.70, 0.45), (0.58, 0.34))
    if head or tufts:
        return FEATHER
    return NIGHT


def render():
    rows = []
    for py in range(SIZE):
        row = bytearray([0])  # filter type: none
        for px in range(SIZE):
            r = g = b = hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / SIZE
                    y = (py + (sy + 0.5) / SAMPLES) / SIZE
                    c = colour_at(x, y)
                    if c is not None:
                        r, g, b, hits = r + c[0], g + c[1], b + c[2], hits + 1
            if hits:
                row += bytes((r // hits, g // hits, b // hits, 255 * hits // SAMPLES**2))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return b"".join(rows)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, pixels):
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA, no interlace
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_brand_logo.py OUTPUT.png")
    write_png(sys.argv[1], render())


if __name__ == "__main__":
    main()
