"""Level 8, the mayor's mansion: the thief comes in by the front door into the hall, keeps to
its left past the camera that watches the right half, and slips into the study at the back
left. There the mayor's laptop is hacked by holding its green button. A guard walks the lounge
at the back right; he sees along his view cone only, so the wall between lounge and study hides
the thief, but stepping into the lounge brings him on, and his punches empty the health bar.

Imported by make_scenes.py; the level's ids follow its pattern (level08, marker08a/b, start08).
"""
from make_scenes import GOLD, WHITE, image, lamp, node, rect, ref, solid, span, text
from scene_missions import hide_steal_button, objective_done, show

MARBLE = [0.80, 0.78, 0.74, 1]
PANELLING = [0.32, 0.20, 0.14, 1]
WALLPAPER = [0.28, 0.34, 0.26, 1]
CARPET = [0.45, 0.10, 0.12, 1]
CAMERA_GREY = [0.18, 0.19, 0.22, 1]
DESK_WOOD = [0.36, 0.22, 0.12, 1]
LAPTOP_GREY = [0.55, 0.57, 0.60, 1]
SCREEN = [0.10, 0.30, 0.55, 1]
BUTTON_GREEN = [0.10, 0.85, 0.25, 1]
HEALTH_RED = [0.85, 0.15, 0.15, 1]

TOP = 3.2  # ceiling height
# The hall camera sits high on the right wall and watches the hall's right half.
LENS = (7.7, 2.8, 1.0)
CONE_CENTRE = (4.8, 1.2, 0.5)
CONE_SIZE = (4.2, 2.4, 5.0)  # the watched box: x 2.7..6.9, z -2..3
# The laptop on the study desk; its green button is what the thief holds.
DESK = (-4.5, 0.75, 10.6)
GREEN_BUTTON = (-4.5, 0.83, 10.3)
STUDY_DOOR_X = (-6.0, -4.4)
LOUNGE_DOOR_X = (3.6, 5.2)
GUARD_ROUTE = [(2.0, 8.5), (6.5, 8.5), (6.5, 10.5), (2.0, 10.5)]


def health_bar():
    """The thief's health, top left; hidden until the first punch lands."""
    return image("HealthBar", rect((0, 1), pos=(160, -110), size=(240, 22)), HEALTH_RED,
                 "healthBar08", raycast=False, active=False, fillMethod="Horizontal")


def walls():
    w = 0.2
    return [
        # The front: a garden, the facade with the front door gap at x -1..1.
        span("Garden", -10, 10, -0.2, 0, -15, -3, [0.20, 0.40, 0.20, 1], tag="Footsteps/Grass"),
        span("Floor", -8, 8, -0.2, 0, -3, 12, MARBLE),
        span("FrontWallLeft", -8, -1, 0, TOP, -3 - w, -3, WALLPAPER),
        span("FrontWallRight", 1, 8, 0, TOP, -3 - w, -3, WALLPAPER),
        span("FrontLintel", -1, 1, 2.4, TOP, -3 - w, -3, WALLPAPER),
        span("LeftWall", -8 - w, -8, 0, TOP, -3 - w, 12 + w, WALLPAPER),
        span("RightWall", 8, 8 + w, 0, TOP, -3 - w, 12 + w, WALLPAPER),
        span("BackWall", -8, 8, 0, TOP, 12, 12 + w, WALLPAPER),
        span("Ceiling", -8 - w, 8 + w, TOP, TOP + 0.2, -3 - w, 12 + w, [0.9, 0.88, 0.84, 1]),
        # Between the hall and the back rooms, with the study's and the lounge's doorways.
        span("HallBackA", -8, STUDY_DOOR_X[0], 0, TOP, 5, 5 + w, PANELLING),
        span("HallBackB", STUDY_DOOR_X[1], LOUNGE_DOOR_X[0], 0, TOP, 5, 5 + w, PANELLING),
        span("HallBackC", LOUNGE_DOOR_X[1], 8, 0, TOP, 5, 5 + w, PANELLING),
        span("StudyLintel", *STUDY_DOOR_X, 2.3, TOP, 5, 5 + w, PANELLING),
        span("LoungeLintel", *LOUNGE_DOOR_X, 2.3, TOP, 5, 5 + w, PANELLING),
        # The wall between study and lounge: solid, so the guard cannot see through it.
        span("StudyWall", -1.0, -1.0 + w, 0, TOP, 5 + w, 12, PANELLING),
    ]


def furniture():
    return [
        span("HallRug", -3, 3, 0, 0.02, -1, 3, CARPET, collider=False),
        solid("Statue", (0, 0.9, 1.0), (0.6, 1.8, 0.6), [0.75, 0.72, 0.6, 1], shape="Cylinder"),
        span("Sideboard", -7.8, -7.2, 0, 0.9, -1, 2, DESK_WOOD),
        lamp("HallLamp", 0, 1, y=TOP - 0.25),
        # The study: a desk with the laptop, a bookcase.
        span("Desk", DESK[0] - 0.9, DESK[0] + 0.9, 0, DESK[1], DESK[2] - 0.45, DESK[2] + 0.45,
             DESK_WOOD),
        span("Bookcase", -7.8, -7.4, 0, 2.4, 6.5, 11, PANELLING),
        span("StudyCarpet", -7, -2, 0, 0.02, 6, 11.5, CARPET, collider=False),
        lamp("StudyLamp", -4.5, 8.5, y=TOP - 0.25),
        # The lounge: sofas the guard walks round.
        span("Sofa", 3.2, 5.4, 0, 0.8, 9.2, 9.8, [0.2, 0.25, 0.45, 1]),
        lamp("LoungeLamp", 4.2, 9.5, y=TOP - 0.25),
    ]


def laptop():
    """The laptop on the desk, its green button (pressed and held on screen) and the text of
    the hack's progress, shown once the thief is in the study."""
    return [
        solid("LaptopBase", (DESK[0], DESK[1] + 0.02, DESK[2]), (0.5, 0.03, 0.35), LAPTOP_GREY,
              collider=False),
        solid("LaptopScreen", (DESK[0], DESK[1] + 0.2, DESK[2] + 0.17), (0.5, 0.34, 0.02),
              SCREEN, collider=False),
        {"$id": "greenButton08", "name": "GreenButton", "position": list(GREEN_BUTTON),
         "scale": [0.14, 0.06, 0.1],
         "components": [
             {"$type": "ShapeRenderer", "shape": "Box", "color": BUTTON_GREEN},
             {"$type": "BoxCollider"},
             {"$type": "LaptopHacking", "valToAdd": 0.1,
              "hackingProgressText": ref("hackText08"),
              "eventToInvokeAfterHack": [objective_done()]}]},
        # Walking into the study is the first objective, and shows how to hack.
        {"name": "StudyZone", "position": [-4.5, 1.0, 7.0],
         "components": [{"$type": "BoxCollider", "isTrigger": True, "size": [5, 2, 2.5]},
                        {"$type": "GeneralDetector", "disableCollider": True,
                         "eventOnTriggerEnter": [objective_done(), show("hackText08")]}]},
    ]


def hall_camera():
    return [
        {"name": "HallCamera", "position": list(LENS),
         "children": [solid("Housing", (0, 0, 0), (0.45, 0.25, 0.3), CAMERA_GREY,
                            collider=False),
                      solid("Lens", (-0.25, -0.05, 0), (0.08, 0.14, 0.14),
                            [0.05, 0.05, 0.1, 1], collider=False, shape="Sphere")]},
        {"$id": "cameraCone08", "name": "CameraCone", "position": list(CONE_CENTRE),
         "components": [
             {"$type": "ShapeRenderer", "shape": "Box", "color": [1, 0.92, 0.02, 0.3]},
             {"$type": "BoxCollider", "isTrigger": True},
             {"$type": "SecurityCameraDetector"}],
         "scale": list(CONE_SIZE)},
    ]


def guard():
    route = {"$id": "guardRoute08", "name": "GuardRoute", "children": [
        {"name": f"Point{i}", "position": [x, 0, z]} for i, (x, z) in enumerate(GUARD_ROUTE)]}
    return [route, {
        "$prefab": "Prefabs/Guard", "$id": "guard08", "name": "Guard",
        "position": [GUARD_ROUTE[0][0], 0, GUARD_ROUTE[0][1]],
        "overrides": {"$root": {"components": {
            "FollowThePerson": {"playerObject": ref("player"), "distanceFromPlayer": 7,
                                "rangeToRun": 3.5, "rangeToPunch": 1.2,
                                "useLineOfSight": True, "viewAngle": 140},
            "NpcController": {"wayPointParent": ref("guardRoute08"),
                              "controllerType": "SequentialAI",
                              "playerHealth": ref("healthBar08")}}}}}]


def mayors_mansion():
    objects = [
        hide_steal_button(),
        {"name": "Navigation", "components": [{"$type": "NavMeshSurface"}]},
        *walls(), *furniture(), *laptop(), *hall_camera(), *guard(),
        hud_underlay("MansionPanels", [
            health_bar(),
            text("HackText", rect(pos=(0, -200), size=(900, 50)),
                 "Please Press And Hold The Green Button To Hack The Laptop.", 28, WHITE,
                 object_id="hackText08", active=False)]),
    ]
    return {"$id": "level08", "name": "Level08", "active": False, "children": objects + [
        {"$id": "marker08a", "name": "StudyMarker", "position": [-5.2, 2.6, 5.1],
         "active": False, "scale": [0.3, 0.3, 0.3],
         "components": [{"$type": "ShapeRenderer", "shape": "Sphere", "color": GOLD}]},
        {"$id": "marker08b", "name": "LaptopMarker",
         "position": [DESK[0], DESK[1] + 0.8, DESK[2]], "active": False,
         "scale": [0.25, 0.25, 0.25],
         "components": [{"$type": "ShapeRenderer", "shape": "Sphere", "color": GOLD}]},
        {"$id": "spawn08", "name": "SpawnPoints", "children": [
            {"$id": "start08", "name": "PlayerStart", "position": [0, 0.05, -10],
             "components": [{"$type": "PlayerSpawner", "Player": ref("player")}]}]},
    ]}


def hud_underlay(name, children):
    """The level's own HUD pieces, drawn under the HUD (and its end panels); hidden with the
    level."""
    return node(name, [{"$type": "Canvas", "referenceResolution": [1280, 720],
                        "matchWidthOrHeight": 0.5, "sortingOrder": -1},
                       rect((0, 0), (1, 1), size=(0, 0)), {"$type": "CanvasGroup"}], children)
