"""The cars' sounds: an engine hum and a tyre squeal, both loops that join without a click (the
engine's pitch follows the car's speed at play time, so one idle loop covers every speed)."""

import math


def engine_loop(rate, seconds=1.0, firing=40.0, volume=0.5):
    """A rumble of the firing frequency and its harmonics, with a slow throb; every partial
    makes a whole number of cycles over the loop so the end meets the start."""
    count = int(seconds * rate)
    partials = [(1, 1.0), (2, 0.55), (3, 0.3), (4, 0.18), (6, 0.08)]
    norm = sum(a for _, a in partials)
    out = []
    for i in range(count):
        t = i / rate
        v = sum(a * math.sin(2 * math.pi * firing * k * t) for k, a in partials) / norm
        throb = 0.85 + 0.15 * math.sin(2 * math.pi * 4.0 * t)
        out.append(v * throb * volume)
    return out


def tyre_squeal(rate, rng, seconds=0.5, volume=0.35):
    """Bright noise around a wavering whistle; cross-faded onto its own start to loop."""
    count = int(seconds * rate)
    fade = int(0.05 * rate)
    raw = []
    prev = 0.0
    phase = 0.0
    for i in range(count + fade):
        t = i / rate
        prev += (rng.uniform(-1, 1) - prev) * 0.6
        phase += (1400.0 + 120.0 * math.sin(2 * math.pi * 6.0 * t)) / rate
        raw.append((0.5 * prev + 0.5 * math.sin(2 * math.pi * phase)) * volume)
    out = raw[:count]
    for i in range(fade):
        w = i / fade
        out[i] = out[i] * w + raw[count + i] * (1 - w)
    return out


def write_car_sounds(folder, write, rate, rng):
    write(folder, "Vehicle/EngineLoop", engine_loop(rate))
    write(folder, "Vehicle/TyreSkid", tyre_squeal(rate, rng))
