"""The level-wide helpers of the gameplay scene: the level helper (flash fade, code panel, the
player and the sound helper), the named mission sounds, the weapon buttons of the HUD and the
money burst. Imported by make_scenes.py, which writes the files.
"""
from make_scenes import (GOLD, GREY, PANEL, WHITE, button, call, image, node, rect, ref,
                         stretch, text, touch_button)

HELPER = "levelHelper"
MANAGER = "levelSceneManager"

# Each effect is named after its file: the sound helper plays "pick" for Sounds/Mission/pick.
MISSION_SOUNDS = ["Sounds/Mission/pick", "Sounds/Mission/securityalarm",
                  "Sounds/Mission/drawer"]

# Bank notes: green squares flying up and out, falling back and fading to gold.
MONEY = {"$type": "ParticleSystem", "burstCount": 40, "emissionRate": 60.0,
         "maxParticles": 200, "lifetime": 1.2, "startSpeed": 3.0, "speedVariation": 0.5,
         "coneAngle": 35.0, "gravity": 6.0, "startSize": 0.09, "endSize": 0.05,
         "startColor": [0.35, 0.80, 0.40, 1.0], "endColor": [0.95, 0.80, 0.30, 0.0],
         "randomSeed": 7}


def manager_fields():
    """The Game_Manager's references into the HUD and the scene."""
    return {"InstructionManager": ref("instructions"), "FirstPersonCanvas": ref("controls"),
            "fpObject": ref("player"), "ActiveHitButton": ref("hitButton"),
            "WeaponButtonOn": ref("weaponOn"), "WeaponButtonOff": ref("weaponOff"),
            "DollarParticle": ref("dollarParticle")}


def weapon_buttons():
    """The weapon toggle (hidden until the iron rod is taken) and the attack button it shows.
    The children of the HUD's on-screen controls."""
    # The toggle shows the attack button and takes the rod in hand (or puts both away).
    toggle = [call(MANAGER, "Game_Manager", "Active_HitButton"),
              call(HELPER, "GmHelper", "ActiveFpsWeapon")]
    return [
        button("WeaponOff", rect((1, 0), pos=(-470, 120), size=(120, 60)), "ROD", toggle, GREY,
               "weaponOff", active=False, label_size=24),
        button("WeaponOn", rect((1, 0), pos=(-470, 120), size=(120, 60)), "ROD", toggle, GOLD,
               "weaponOn", active=False, label_size=24),
        node("HitButton", [rect((1, 0), pos=(-470, 230), size=(130, 130)),
                           {"$type": "Image", "color": [0.9, 0.3, 0.25, 0.35]},
                           # Each click swings the rod in hand once.
                           {"$type": "Button", "onClick": []}],
             [text("Label", stretch(), "HIT", 24)], "hitButton", active=False),
    ]


def overlays():
    """The code panel and the flash fade, over the rest of the HUD."""
    code_panel = image("CodePanel", rect(pos=(0, 60), size=(440, 230)), PANEL, "codePanel", [
        # The level helper writes the code into child 2 of child 0.
        node("Frame", [stretch()], [
            text("Title", rect(pos=(0, 70), size=(400, 50)), "You found a code", 30, GOLD),
            image("Divider", rect(pos=(0, 38), size=(360, 3)), GOLD, raycast=False),
            text("Code", rect(pos=(0, -10), size=(400, 70)), "", 54, WHITE, object_id="codeText"),
        ]),
        button("CloseButton", rect(pos=(0, -80), size=(160, 54)), "OK",
               [call(HELPER, "GmHelper", "ActivateObjects", ref("codePanel"))], GREY),
    ], active=False)
    fade = image("FadePanel", stretch(), [0, 0, 0, 0], "fadePanel", active=False, raycast=False)
    return [code_panel, fade]


def objects(money_position):
    """The level helper, the sound helper and the money burst at `money_position`."""
    return [
        node("LevelHelper", [{"$type": "GmHelper", "fadePanel": ref("fadePanel"),
                              "fpsController": ref("player"),
                              "soundManagerHelper": ref("soundManager"),
                              "codePanelLvl1": ref("codePanel"), "objectSpawned": []}],
             object_id=HELPER),
        node("SoundManager", [{"$type": "AudioSource", "playOnAwake": False, "loop": False},
                              {"$type": "SoundManagerHelper", "Clips": MISSION_SOUNDS}],
             object_id="soundManager"),
        {"$id": "dollarParticle", "name": "DollarParticle",
         "position": [round(v, 3) for v in money_position], "components": [MONEY]},
    ]


def money_burst():
    """What the till's interaction list adds (the interaction itself sounds "pick")."""
    return [call(MANAGER, "Game_Manager", "RunParticle_System")]
