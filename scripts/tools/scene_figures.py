"""Segmented figures for the thieves: a body of simple shapes, posed and breathing through an
animator of their own ("Animators/Thief"), written next to the scenes."""

import json
import pathlib

ANIMATORS = pathlib.Path(__file__).resolve().parents[2] / "assets" / "Resources" / "Animators"
SKIN = [0.85, 0.68, 0.52, 1]
MASK = [0.08, 0.08, 0.1, 1]
BOOTS = [0.12, 0.1, 0.09, 1]


def part(name, position, scale, shape, color, children=()):
    entry = {"name": name, "position": list(position), "scale": list(scale),
             "components": [{"$type": "ShapeRenderer", "shape": shape, "color": color}]}
    if children:
        entry["children"] = list(children)
    return entry


def joint(name, position, children):
    """An empty pivot the animator turns; the shapes under it swing with it."""
    return {"name": name, "position": list(position), "children": list(children)}


def thief_figure(color, trousers=(0.18, 0.18, 0.22, 1)):
    """A thief about 1.8 m tall standing at its object's origin: legs, torso, arms on shoulder
    joints, a head with the mask band, a bag on the back."""
    trousers = list(trousers)
    return [
        joint("Hips", (0, 0.95, 0), [
            joint("LeftLeg", (-0.12, 0, 0), [
                part("Thigh", (0, -0.22, 0), (0.16, 0.24, 0.16), "Capsule", trousers),
                part("Shin", (0, -0.64, 0), (0.14, 0.22, 0.14), "Capsule", trousers),
                part("Boot", (0, -0.9, 0.05), (0.16, 0.1, 0.28), "Box", BOOTS)]),
            joint("RightLeg", (0.12, 0, 0), [
                part("Thigh", (0, -0.22, 0), (0.16, 0.24, 0.16), "Capsule", trousers),
                part("Shin", (0, -0.64, 0), (0.14, 0.22, 0.14), "Capsule", trousers),
                part("Boot", (0, -0.9, 0.05), (0.16, 0.1, 0.28), "Box", BOOTS)]),
            joint("Chest", (0, 0.05, 0), [
                part("Torso", (0, 0.3, 0), (0.44, 0.3, 0.26), "Capsule", color),
                part("Bag", (0, 0.32, -0.2), (0.32, 0.36, 0.14), "Box", [0.3, 0.22, 0.14, 1]),
                joint("LeftArm", (-0.28, 0.5, 0), [
                    part("Upper", (0, -0.16, 0), (0.12, 0.18, 0.12), "Capsule", color),
                    part("Lower", (0, -0.46, 0), (0.11, 0.16, 0.11), "Capsule", color),
                    part("Glove", (0, -0.66, 0), (0.1, 0.1, 0.1), "Sphere", MASK)]),
                joint("RightArm", (0.28, 0.5, 0), [
                    part("Upper", (0, -0.16, 0), (0.12, 0.18, 0.12), "Capsule", color),
                    part("Lower", (0, -0.46, 0), (0.11, 0.16, 0.11), "Capsule", color),
                    part("Glove", (0, -0.66, 0), (0.1, 0.1, 0.1), "Sphere", MASK)]),
                joint("Neck", (0, 0.62, 0), [
                    part("Head", (0, 0.16, 0), (0.26, 0.3, 0.27), "Sphere", SKIN),
                    part("Mask", (0, 0.2, 0.02), (0.28, 0.08, 0.28), "Cylinder", MASK),
                    part("Cap", (0, 0.3, 0), (0.27, 0.1, 0.28), "Sphere", MASK)])]),
        ]),
    ]


def key(time, value):
    return {"time": time, "value": list(value)}


def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": keys}


def thief_animator():
    """Idle: the chest breathes, the arms hang and sway, the head looks about. Walk: legs and
    arms swing in turn (the selection screen shows a thief strutting when "Walk" is set)."""
    idle = {"name": "Idle", "duration": 3.0, "loop": True, "tracks": [
        track("Hips/Chest", "Scale", [key(0, (1, 1, 1)), key(1.5, (1.03, 1.02, 1.04)),
                                      key(3, (1, 1, 1))]),
        track("Hips/Chest/LeftArm", "Rotation", [key(0, (0, 0, 6)), key(1.5, (0, 4, 9)),
                                                 key(3, (0, 0, 6))]),
        track("Hips/Chest/RightArm", "Rotation", [key(0, (0, 0, -6)), key(1.5, (0, -4, -9)),
                                                  key(3, (0, 0, -6))]),
        track("Hips/Chest/Neck", "Rotation", [key(0, (0, 0, 0)), key(1.0, (0, 18, 0)),
                                              key(2.0, (0, -18, 0)), key(3, (0, 0, 0))]),
    ]}
    walk = {"name": "Walk", "duration": 1.0, "loop": True, "tracks": [
        track("Hips/LeftLeg", "Rotation", [key(0, (25, 0, 0)), key(0.5, (-25, 0, 0)),
                                           key(1, (25, 0, 0))]),
        track("Hips/RightLeg", "Rotation", [key(0, (-25, 0, 0)), key(0.5, (25, 0, 0)),
                                            key(1, (-25, 0, 0))]),
        track("Hips/Chest/LeftArm", "Rotation", [key(0, (-20, 0, 5)), key(0.5, (20, 0, 5)),
                                                 key(1, (-20, 0, 5))]),
        track("Hips/Chest/RightArm", "Rotation", [key(0, (20, 0, -5)), key(0.5, (-20, 0, -5)),
                                                  key(1, (20, 0, -5))]),
        track("Hips", "Position", [key(0, (0, 0.95, 0)), key(0.25, (0, 0.99, 0)),
                                   key(0.5, (0, 0.95, 0)), key(0.75, (0, 0.99, 0)),
                                   key(1, (0, 0.95, 0))]),
    ]}
    return {"$type": "AnimatorController",
            "parameters": [{"name": "Walk", "type": "Bool"}],
            "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "Idle",
                        "states": [idle, walk],
                        "transitions": [
                            {"from": "Idle", "to": "Walk",
                             "conditions": [{"parameter": "Walk", "mode": "If"}]},
                            {"from": "Walk", "to": "Idle",
                             "conditions": [{"parameter": "Walk", "mode": "IfNot"}]}]}]}


def write_animators():
    ANIMATORS.mkdir(parents=True, exist_ok=True)
    (ANIMATORS / "Thief.json").write_text(json.dumps(thief_animator(), indent=1) + "\n")
