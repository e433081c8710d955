#!/usr/bin/env python3
"""Synthesises the game's sounds as short 16-bit mono WAV files (22 050 Hz; the engine converts
them to its mixing format on load). Standard library only (wave + math), deterministic:

    scripts/tools/make_sounds.py assets/Resources/Sounds
"""

import math
import random
import struct
import sys
import wave
from pathlib import Path

from sound_cars import write_car_sounds

RATE = 22050


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def tone(freq, seconds, volume=0.5, shape="sine", attack=0.01, release=0.05):
    """One note with a linear attack and release so it starts and ends without a click."""
    count = int(seconds * RATE)
    out = []
    for i in range(count):
        t = i / RATE
        phase = (freq * t) % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * phase)
        elif shape == "square":
            v = 1.0 if phase < 0.5 else -1.0
        elif shape == "triangle":
            v = 4 * abs(phase - 0.5) - 1
        else:
            raise ValueError(shape)
        env = min(1.0, t / attack if attack > 0 else 1.0, (seconds - t) / release if release > 0 else 1.0)
        out.append(v * volume * max(0.0, env))
    return out


def sweep(f0, f1, seconds, volume=0.5):
    out = []
    phase = 0.0
    count = int(seconds * RATE)
    for i in range(count):
        t = i / count
        phase += (f0 + (f1 - f0) * t) / RATE
        env = min(1.0, i / (0.005 * RATE), (count - i) / (0.03 * RATE))
        out.append(math.sin(2 * math.pi * phase) * volume * env)
    return out


def noise_burst(seconds, volume, decay, lowpass, rng, body_freq=0.0):
    """Filtered noise with an exponential decay: the scuff of a step. `lowpass` 0..1 darkens it."""
    out = []
    prev = 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        prev += (rng.uniform(-1, 1) - prev) * lowpass
        v = prev
        if body_freq:
            v = 0.6 * v + 0.4 * math.sin(2 * math.pi * body_freq * t)
        out.append(v * volume * math.exp(-t / decay))
    return out


def mix(*tracks):
    length = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(length)]


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def write(folder, name, samples):
    path = folder / (name + ".wav")
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


def note(n):
    """Frequency of MIDI note n."""
    return 440.0 * 2 ** ((n - 69) / 12)


def music(chords, melody, beat, volume):
    """Chords as (root notes) one per bar of 4 beats; melody as (note or None, beats)."""
    bar = 4 * beat
    pad = []
    for chord in chords:
        voices = [tone(note(n), bar, volume * 0.18, "triangle", 0.05, 0.1) for n in chord]
        bass = tone(note(chord[0] - 12), bar, volume * 0.25, "sine", 0.02, 0.1)
        pad.extend(mix(bass, *voices))
    lead = []
    for n, beats in melody:
        lead.extend(silence(beats * beat) if n is None else tone(note(n), beats * beat, volume * 0.2, "sine", 0.01, 0.08))
    return mix(pad, lead)[: len(pad)]


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "assets/Resources/Sounds")
    rng = random.Random(7)

    # Footsteps: grass is soft and dark, wood has a hollow knock, metal rings.
    for i in range(3):
        write(folder, f"Footsteps/Grass{i + 1}", noise_burst(0.18, 0.5, 0.05, 0.15 + 0.05 * i, rng))
        write(folder, f"Footsteps/Wood{i + 1}", noise_burst(0.16, 0.6, 0.03, 0.3, rng, 140 + 15 * i))
        write(folder, f"Footsteps/Metal{i + 1}",
              mix(noise_burst(0.25, 0.35, 0.02, 0.8, rng),
                  [s * math.exp(-k / RATE / 0.08) for k, s in enumerate(tone(900 + 70 * i, 0.25, 0.3, "sine", 0.001, 0.05))]))

    write(folder, "Player/Jump", sweep(220, 440, 0.15, 0.4))
    write(folder, "Player/Land", noise_burst(0.2, 0.7, 0.04, 0.12, rng, 80))
    write(folder, "Player/Crouch", noise_burst(0.25, 0.3, 0.08, 0.05, rng))
    write(folder, "Player/PickUp", concat(tone(note(76), 0.07, 0.4), tone(note(83), 0.12, 0.4)))

    alarm = []
    for _ in range(3):
        alarm.extend(sweep(600, 1000, 0.3, 0.45))
        alarm.extend(sweep(1000, 600, 0.3, 0.45))
    write(folder, "Alarm", alarm)

    # A guard's punch landing, its fall, and the rod's swing through the air; their own random
    # source, so the sounds after them stay as they were.
    fight = random.Random(13)
    write(folder, "Guard/Hit", mix(noise_burst(0.18, 0.8, 0.03, 0.2, fight, 70), sweep(160, 60, 0.12, 0.4)))
    write(folder, "Guard/Death", mix(sweep(260, 90, 0.6, 0.35), noise_burst(0.7, 0.3, 0.25, 0.05, fight)))
    write(folder, "Weapon/Swing", noise_burst(0.3, 0.45, 0.12, 0.5, fight))

    write(folder, "UI/Click", tone(1200, 0.04, 0.4, "sine", 0.001, 0.03))
    write(folder, "UI/CountDown", tone(880, 0.15, 0.45, "square", 0.002, 0.05))
    write(folder, "UI/LevelComplete",
          concat(*[tone(note(n), d, 0.4, "triangle") for n, d in [(72, 0.12), (76, 0.12), (79, 0.12), (84, 0.4)]]))
    write(folder, "UI/LevelFailed",
          concat(*[tone(note(n), d, 0.4, "triangle") for n, d in [(67, 0.2), (63, 0.2), (60, 0.5)]]))

    # The framework's cues: a rising chime for the splash, a coin jingle for a purchase with
    # coins, a brighter cash-register ring for a purchase with real money.
    write(folder, "UI/Splash",
          concat(*[tone(note(n), d, 0.35, "sine", 0.01, 0.15) for n, d in [(60, 0.18), (67, 0.18), (72, 0.6)]]))
    write(folder, "UI/VirtualItemPurchase",
          concat(tone(note(88), 0.06, 0.35, "triangle", 0.002, 0.03), tone(note(93), 0.18, 0.35, "triangle", 0.002, 0.12)))
    write(folder, "UI/CurrencyItemPurchase",
          mix(concat(tone(note(84), 0.08, 0.3, "square", 0.002, 0.04), tone(note(91), 0.3, 0.3, "triangle", 0.002, 0.2)),
              [s * 0.5 for s in noise_burst(0.12, 0.4, 0.03, 0.9, rng)]))

    # Two bars of four beats each, looping cleanly: every note ends inside its bar.
    menu = music([(60, 64, 67), (57, 60, 64), (53, 57, 60), (55, 59, 62)],
                 [(72, 1), (76, 1), (79, 2), (76, 1), (72, 1), (69, 2), (65, 1), (69, 1), (72, 2), (71, 2), (None, 2)],
                 0.3, 1.0)
    write(folder, "Music/Menu", menu)
    game = music([(57, 60, 64), (53, 57, 60), (55, 59, 62), (52, 55, 59)],
                 [(69, 0.5), (None, 0.5), (72, 0.5), (69, 0.5), (76, 1), (None, 1), (74, 0.5), (72, 0.5), (71, 1),
                  (None, 2), (67, 0.5), (69, 0.5), (71, 1), (72, 1), (71, 1), (None, 4)],
                 0.25, 1.0)
    write(folder, "Music/GamePlay", game)

    # The mission's named effects, played by name through the level's sound helper: a short
    # pluck for picking something up, a two-tone siren for a camera alarm (it loops) and the slide
    # of a wooden drawer.
    write(folder, "Mission/pick", concat(tone(note(81), 0.05, 0.35, "triangle", 0.002, 0.03),
                                        tone(note(88), 0.09, 0.35, "triangle", 0.002, 0.06)))
    siren = []
    for _ in range(2):
        siren.extend(tone(960, 0.35, 0.4, "square", 0.005, 0.01))
        siren.extend(tone(720, 0.35, 0.4, "square", 0.005, 0.01))
    write(folder, "Mission/securityalarm", siren)
    write(folder, "Mission/drawer", noise_burst(0.35, 0.45, 0.12, 0.08, rng, 95))
    write_car_sounds(folder, write, RATE, random.Random(11))


if __name__ == "__main__":
    main()
