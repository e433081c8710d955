"""The thief's health bar on the on-foot HUD: a red fill over a dark track, top centre under
the timer. Hidden until a level with something that can hurt shows it (`show_in_level`) or
the first punch lands. Imported by make_scenes.py.
"""
from make_scenes import call, image, node, rect, stretch, text

BAR = "healthBar"
FILL = "healthFill"


def health_bar():
    """The HUD node; the guards' `playerHealth` is the fill image (`FILL`)."""
    return image("HealthBar", rect((0.5, 1), pos=(0, -100), size=(260, 26)), [0, 0, 0, 0.55],
                 BAR, [
                     image("HealthFill", stretch(3), [0.85, 0.16, 0.14, 0.95], FILL,
                           raycast=False, fillMethod="Horizontal", fillOrigin=0,
                           fillAmount=1.0),
                     text("Label", stretch(), "HEALTH", 16),
                 ], active=False, raycast=False)


def show_in_level():
    """An object for a level's root that shows the bar as the level starts."""
    return node("ShowHealthBar", [{"$type": "InstantEventInvoker", "invokeAfterWait": True,
                                   "waitToInvoke": 0.0,
                                   "events": [call(BAR, "GameObject", "SetActive", True)]}])
