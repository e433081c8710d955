#!/usr/bin/env python3
"""Draws the world's surface pictures into assets/Resources/Textures as PNG.

Standard library only. Each picture tiles seamlessly and is a light, nearly grey pattern: the
scenes tint it with a shape's colour, so a wall keeps its designed colour and gains bricks.
The noise is seeded, so running it again writes the same bytes.
"""

import math
import random
from pathlib import Path

from png_file import write_png

OUT = Path(__file__).resolve().parents[2] / "assets" / "Resources" / "Textures"
SIZE = 256


class TiledNoise:
    """Value noise on a lattice that wraps around the picture, so its edges meet."""

    def __init__(self, cells, seed):
        rng = random.Random(seed)
        self.cells = cells
        self.values = [[rng.random() for _ in range(cells)] for _ in range(cells)]

    def at(self, x, y):
        fx = x / SIZE * self.cells
        fy = y / SIZE * self.cells
        x0, y0 = int(math.floor(fx)), int(math.floor(fy))
        tx, ty = fx - x0, fy - y0
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        c = self.cells
        v = self.values
        a = v[y0 % c][x0 % c] * (1 - tx) + v[y0 % c][(x0 + 1) % c] * tx
        b = v[(y0 + 1) % c][x0 % c] * (1 - tx) + v[(y0 + 1) % c][(x0 + 1) % c] * tx
        return a * (1 - ty) + b * ty


def fractal(seed, base=4, octaves=4):
    layers = [TiledNoise(base * 2 ** i, seed + i) for i in range(octaves)]

    def sample(x, y):
        total, weight, amplitude = 0.0, 0.0, 1.0
        for layer in layers:
            total += layer.at(x, y) * amplitude
            weight += amplitude
            amplitude *= 0.5
        return total / weight
    return sample


def picture(shade):
    """`shade(x, y)` gives an (r, g, b) brightness triple, about 0.6..1."""
    out = bytearray()
    for y in range(SIZE):
        for x in range(SIZE):
            for channel in shade(x, y):
                out.append(max(0, min(255, round(channel * 255))))
            out.append(255)
    return out


def grey(v):
    return (v, v, v)


def brick():
    noise = fractal(11, 8)
    rows, columns = 8, 4  # bricks of 64 x 32 texels: a 1 m repeat holds 4 x 8
    rng = random.Random(12)
    tones = [[0.82 + 0.18 * rng.random() for _ in range(columns)] for _ in range(rows)]

    def shade(x, y):
        row = y * rows // SIZE
        offset = (SIZE // columns // 2) if row % 2 else 0
        column = ((x + offset) % SIZE) * columns // SIZE
        bx = (x + offset) % (SIZE // columns)
        by = y % (SIZE // rows)
        mortar = bx < 3 or by < 3
        grain = 0.9 + 0.1 * noise(x, y)
        if mortar:
            return grey(1.05 * grain)
        return grey(tones[row][column] * grain)
    return shade


def planks():
    grain_noise = fractal(21, 4)
    rng = random.Random(22)
    boards = 4
    tones = [0.8 + 0.2 * rng.random() for _ in range(boards)]

    def shade(x, y):
        board = y * boards // SIZE
        by = y % (SIZE // boards)
        if by < 2:
            return grey(0.55)  # the gap between boards
        # Long grain: the noise stretched along the board.
        wave = math.sin((y * 0.9 + grain_noise(x, y * 3 % SIZE) * 40.0) * 0.6)
        return grey(tones[board] * (0.88 + 0.08 * wave + 0.04 * grain_noise(x, y)))
    return shade


def grass():
    coarse = fractal(31, 4)
    fine = fractal(32, 32, 2)

    def shade(x, y):
        v = 0.7 + 0.2 * coarse(x, y) + 0.15 * fine(x, y)
        return (v * 0.95, v, v * 0.9)
    return shade


def plaster():
    noise = fractal(41, 8)

    def shade(x, y):
        return grey(0.88 + 0.12 * noise(x, y))
    return shade


def tiles():
    noise = fractal(51, 16, 2)

    def shade(x, y):
        if x % 64 < 2 or y % 64 < 2:
            return grey(0.7)
        return grey(0.9 + 0.1 * noise(x, y))
    return shade


def metal():
    streaks = fractal(61, 64, 1)
    noise = fractal(62, 8)

    def shade(x, y):
        # Brushed: fine streaks along x, a faint stain across.
        v = 0.85 + 0.08 * streaks(0, y) + 0.07 * noise(x, y)
        return grey(v)
    return shade


def concrete():
    noise = fractal(71, 8, 5)
    rng = random.Random(72)
    pits = {(rng.randrange(SIZE), rng.randrange(SIZE)) for _ in range(300)}

    def shade(x, y):
        v = 0.78 + 0.2 * noise(x, y)
        if (x, y) in pits:
            v *= 0.75
        return grey(v)
    return shade


TEXTURES = {"Brick": brick, "Wood": planks, "Grass": grass, "Plaster": plaster,
            "Tiles": tiles, "Metal": metal, "Concrete": concrete}


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, make in TEXTURES.items():
        write_png(OUT / f"{name}.png", SIZE, SIZE, picture(make()))
    print("textures written to", OUT)


if __name__ == "__main__":
    main()
