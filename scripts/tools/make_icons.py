#!/usr/bin/env python3
"""Draws the game's icons and touch-control pictures into assets/Resources/Sprites/UI, and the
dialogue portraits into assets/Resources/Sprites, as PNG.

Standard library only: every shape is a signed distance (negative inside), sampled 4x4 per
pixel for smooth edges. The images are white or coloured on transparent; scenes tint them with
an Image's colour. Running it again writes the same bytes.
"""

import math
from pathlib import Path

from png_file import write_png

OUT = Path(__file__).resolve().parents[2] / "assets" / "Resources" / "Sprites" / "UI"
SIZE = 128
SUPER = 4


# ---- Distances (pixel units, y down) ------------------------------------------------------

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def rounded_box(cx, cy, hw, hh, r):
    def d(x, y):
        qx = abs(x - cx) - hw + r
        qy = abs(y - cy) - hh + r
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r
    return d


def segment(ax, ay, bx, by, r):
    def d(x, y):
        px, py = x - ax, y - ay
        vx, vy = bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - r
    return d


def polygon(points):
    def d(x, y):
        best = float("inf")
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            best = min(best, segment(ax, ay, bx, by, 0.0)(x, y))
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                inside = not inside
        return -best if inside else best
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(shape, hole):
    return lambda x, y: max(shape(x, y), -hole(x, y))


def ring(cx, cy, r, width):
    return subtract(circle(cx, cy, r), circle(cx, cy, r - width))


# ---- Pictures: layers of (shape, RGBA), painted in order ------------------------------------

def render(layers):
    pixels = bytearray()
    step = 1.0 / SUPER
    for py in range(SIZE):
        for px in range(SIZE):
            r = g = b = a = 0.0
            for shape, colour in layers:
                cover = 0
                for sy in range(SUPER):
                    for sx in range(SUPER):
                        if shape(px + (sx + 0.5) * step, py + (sy + 0.5) * step) <= 0.0:
                            cover += 1
                if cover == 0:
                    continue
                alpha = colour[3] * cover / (SUPER * SUPER)
                # "over" compositing, straight alpha
                out_a = alpha + a * (1 - alpha)
                if out_a > 0:
                    r = (colour[0] * alpha + r * a * (1 - alpha)) / out_a
                    g = (colour[1] * alpha + g * a * (1 - alpha)) / out_a
                    b = (colour[2] * alpha + b * a * (1 - alpha)) / out_a
                a = out_a
            pixels += bytes(round(v * 255) for v in (r, g, b, a))
    return pixels


WHITE = (1, 1, 1, 1)
GOLD = (0.98, 0.78, 0.25, 1)
DARK_GOLD = (0.78, 0.55, 0.12, 1)
GREEN = (0.30, 0.80, 0.45, 1)
CYAN = (0.35, 0.85, 0.95, 1)
SHADE = (0, 0, 0, 0.35)
INK = (0.08, 0.08, 0.1, 1)
C = SIZE / 2


def star_points(cx, cy, outer, inner, count=5):
    points = []
    for i in range(count * 2):
        angle = -math.pi / 2 + i * math.pi / count
        r = outer if i % 2 == 0 else inner
        points.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    return points


ICONS = {
    # A padlock: the shackle's arch over a rounded body with a key hole.
    "Lock": [(subtract(union(ring(C, 50, 30, 11), ),
                       rounded_box(C, 72, 40, 22, 0)), WHITE),
             (segment(C - 24.5, 50, C - 24.5, 70, 5.5), WHITE),
             (segment(C + 24.5, 50, C + 24.5, 70, 5.5), WHITE),
             (subtract(rounded_box(C, 86, 40, 30, 10),
                       union(circle(C, 80, 8), segment(C, 80, C, 98, 4))), WHITE)],
    # A play button: a triangle cut out of a rounded square.
    "Video": [(subtract(rounded_box(C, C, 54, 42, 14),
                        polygon([(C - 14, C - 22), (C - 14, C + 22), (C + 24, C)])), WHITE)],
    "Coin": [(circle(C, C, 58), DARK_GOLD), (circle(C, C, 50), GOLD),
             (ring(C, C, 40, 5), DARK_GOLD),
             (rounded_box(C, C, 6, 20, 3), DARK_GOLD)],
    "Gem": [(polygon([(C - 52, 46), (C - 28, 20), (C + 28, 20), (C + 52, 46), (C, 112)]), CYAN),
            (polygon([(C - 52, 46), (C + 52, 46), (C, 112)]), (0.2, 0.6, 0.8, 1)),
            (polygon([(C - 26, 46), (C + 26, 46), (C, 112)]), (0.45, 0.9, 1.0, 1))],
    "Tick": [(circle(C, C, 58), GREEN),
             (union(segment(34, 66, 56, 88, 9), segment(56, 88, 96, 44, 9)), WHITE)],
    "Star": [(polygon(star_points(C, C + 4, 60, 25)), GOLD)],
    # The touch controls: a ring the thumb moves in and the knob under it.
    "JoystickBase": [(circle(C, C, 62), (1, 1, 1, 0.35)), (ring(C, C, 62, 6), WHITE)],
    "JoystickKnob": [(circle(C, C, 62), WHITE), (ring(C, C, 62, 8), (0.8, 0.8, 0.85, 1))],
    "RoundButton": [(circle(C, C, 62), WHITE)],
    # Nine-sliced backgrounds (see BUTTON_SLICE, PANEL_SLICE): a button's face on a darker lip,
    # lit from above; a panel's body inside a lighter rim.
    "Button": [(rounded_box(C, C, 64, 64, 34), (0.55, 0.55, 0.58, 1)),
               (rounded_box(C, C - 3, 64, 61, 32), (0.86, 0.86, 0.88, 1)),
               (subtract(rounded_box(C, C - 3, 64, 61, 32), rounded_box(C, C + 60, 80, 68, 0)),
                WHITE)],
    "Panel": [(rounded_box(C, C, 64, 64, 30), WHITE),
              (rounded_box(C, C, 60, 60, 26), (0.8, 0.8, 0.82, 1))],
    # Minimap markers: round, white on a dark rim, tinted by the marker's colour.
    "MinimapDot": [(circle(C, C, 62), INK), (circle(C, C, 50), WHITE)],
    "MinimapPlayer": [(circle(C, C, 62), INK), (circle(C, C, 50), WHITE),
                      (polygon([(C, 26), (C + 26, 92), (C, 78), (C - 26, 92)]), INK)],
    "MinimapCar": [(circle(C, C, 62), INK), (circle(C, C, 50), WHITE),
                   (rounded_box(C, C, 20, 34, 9), INK),
                   (rounded_box(C, C - 12, 14, 8, 3), WHITE)],
    "MinimapDestination": [(circle(C, C, 62), INK), (circle(C, C, 50), WHITE),
                           (ring(C, C, 34, 9), INK), (circle(C, C, 12), INK)],
}

# Picture pixels kept square at each corner when the two backgrounds stretch.
BUTTON_SLICE = 40
PANEL_SLICE = 36


SKIN = (0.88, 0.70, 0.55, 1)

# The dialogue portraits: the boss in his hat with a moustache, the thief in mask and beanie.
PORTRAITS = {
    "Boss": [(circle(C, C, 62), (0.45, 0.12, 0.12, 1)),
             (circle(C, 72, 34), SKIN),
             (rounded_box(C, 40, 30, 16, 6), INK), (rounded_box(C, 54, 46, 4, 3), INK),
             (circle(C - 12, 70, 4), INK), (circle(C + 12, 70, 4), INK),
             (union(segment(C - 16, 88, C - 2, 84, 4), segment(C + 16, 88, C + 2, 84, 4)), INK),
             (rounded_box(C, 112, 40, 10, 8), (0.2, 0.2, 0.24, 1))],
    "Thief": [(circle(C, C, 62), (0.15, 0.25, 0.4, 1)),
              (circle(C, 72, 34), SKIN),
              (rounded_box(C, 46, 34, 14, 12), INK),
              (subtract(rounded_box(C, 70, 36, 9, 4),
                        union(circle(C - 12, 70, 5), circle(C + 12, 70, 5))), INK),
              (segment(C - 8, 92, C + 8, 92, 2.5), (0.5, 0.25, 0.2, 1)),
              (rounded_box(C, 112, 40, 10, 8), INK)],
}


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, layers in ICONS.items():
        write_png(OUT / f"{name}.png", SIZE, SIZE, render(layers))
    for name, layers in PORTRAITS.items():
        write_png(OUT.parent / f"{name}.png", SIZE, SIZE, render(layers))
    print("icons written to", OUT)


if __name__ == "__main__":
    main()
