"""Level 9, the jeweller's shop: the thief comes in through the back office, cracks the dial lock
on its door, takes the iron rod from the office desk, switches the laser grid off at the
control box, smashes a display case and takes the diamonds, then drives the golden getaway car
out of the back yard to the hideout the minimap shows (level 9 offers no other car). Walking through the lasers while they are on, or into the view of the
camera over the shop window, raises the alarm and the level is lost two seconds later.

Imported by make_scenes.py; the level's ids follow its pattern (level09, marker09a.., start09).
"""
import make_scenes as ms
from make_scenes import GOLD, call, lamp, ref, solid, span
import scene_cars
import scene_getaway
from scene_missions import (chest, dial_lock_panel, door, hide_steal_button, level_canvas, marker,
                            objective_done, show, walls_with_gaps)

OBJECTIVES = ["Crack the lock on the back door", "Take the iron rod from the desk",
              "Switch the lasers off in the office", "Take the diamonds",
              "Drive the getaway car to the hideout"]
TIME = (4, 0)

TOP = 3.0
SHOP_FLOOR = [0.16, 0.16, 0.20, 1]
SHOP_WALL = [0.22, 0.20, 0.30, 1]
OFFICE_WALL = [0.55, 0.52, 0.48, 1]
GLASS = [0.70, 0.90, 1.00, 0.30]
VELVET = [0.35, 0.05, 0.12, 1]
DIAMOND = [0.85, 0.95, 1.00, 1]
LASER_RED = [1.0, 0.05, 0.05, 0.85]
CAMERA_GREY = [0.18, 0.19, 0.22, 1]

# The laser grid runs across the whole shop floor between the office and the display cases.
LASER_Z = 2.5
LASER_HEIGHTS = (0.35, 0.75, 1.15, 1.55, 1.95)
CONTROL_BOX = (6.0, 1.3, 7.8)
DESK = (3.0, 5.1)
GETAWAY_CAR = (8.0, 0.0, 11.5)
HIDEOUT = (8.0, 1.5, 40.0)
DIAMOND_CASE = (0.0, 1.25, -1.0)
# The camera over the shop window watches the floor just inside the front.
LENS = (0.0, 2.7, -5.7)
CONE_CENTRE = (0.0, 1.45, -3.1)
CONE_TILT = 61.4
CONE_LENGTH = 5.7
CONE_WIDTH = 4.0


def laser_grid():
    """One trigger over the whole grid: the thief crossing it trips the alarm, as a camera's
    cone does. Its beams are drawn by children, so the detector leaves their colour alone."""
    beams = [solid(f"Beam{i}", (0, y - 1.1, 0), (14.0, 0.03, 0.03), LASER_RED, collider=False)
             for i, y in enumerate(LASER_HEIGHTS)]
    emitters = [solid(f"Emitter{side}", (x, 0, 0), (0.12, 2.0, 0.12), CAMERA_GREY,
                      collider=False) for side, x in (("Left", -6.9), ("Right", 6.9))]
    return {"$id": "lasers09", "name": "LaserGrid", "position": [0, 1.1, LASER_Z],
            "components": [{"$type": "BoxCollider", "isTrigger": True, "size": [14, 2.2, 0.3]},
                           {"$type": "SecurityCameraDetector"}],
            "children": beams + emitters}


def display_case(name, x, z, contents, object_id=None):
    """A counter with a glass box on top and the jewels on velvet inside."""
    parts = [span("Counter", x - 0.8, x + 0.8, 0, 1.0, z - 0.4, z + 0.4, [0.12, 0.10, 0.10, 1]),
             span("Velvet", x - 0.7, x + 0.7, 1.0, 1.03, z - 0.3, z + 0.3, VELVET,
                  collider=False)]
    parts += contents
    glass = {"name": "Glass", "position": [x, 1.25, z], "scale": [1.5, 0.5, 0.7],
             "components": [{"$type": "ShapeRenderer", "shape": "Box", "color": GLASS},
                            {"$type": "BoxCollider"}]}
    if object_id:
        glass.update({"$id": object_id, "name": "DiamondCase", "layer": 9})
        glass["components"].append({
            "$type": "InteractableObject", "promptMessage": "Smash the glass",
            "OnFocus": [call("promptText", "Text", "SetText", "Smash the glass")],
            "OnInteract": [show(object_id, False)]})
    parts.append(glass)
    return {"name": name, "children": parts}


def jeweller():
    n = "09"
    # The shop: x -7..7, z -6..8; the office in its back right corner, x 2..7, z 4..8.
    diamonds = {"$id": "diamonds09", "name": "Diamonds", "layer": 9,
                "position": [DIAMOND_CASE[0], 1.1, DIAMOND_CASE[2]], "scale": [0.4, 0.12, 0.25],
                "components": [
                    {"$type": "ShapeRenderer", "shape": "Sphere", "color": DIAMOND},
                    {"$type": "BoxCollider"},
                    {"$type": "InteractableObject", "promptMessage": "Take the diamonds",
                     "OnFocus": [call("promptText", "Text", "SetText", "Take the diamonds")],
                     "OnInteract": [call("levelSceneManager", "Game_Manager",
                                         "RunParticle_System"),
                                    objective_done(), show("diamonds09", False)]}]}
    rings = [solid(f"Ring{i}", (x, 1.08, -1.0), (0.12, 0.12, 0.12), GOLD, collider=False,
                   shape="Sphere") for i, x in enumerate((-4.4, -4.0, -3.6, 3.6, 4.0, 4.4))]
    control_box = {"$id": "laserControl09", "name": "LaserControl", "layer": 9,
                   "position": list(CONTROL_BOX), "scale": [0.6, 0.8, 0.15],
                   "components": [
                       {"$type": "ShapeRenderer", "shape": "Box", "color": [0.8, 0.7, 0.1, 1]},
                       {"$type": "BoxCollider"},
                       {"$type": "InteractableObject", "promptMessage": "Switch the lasers off",
                        "OnFocus": [call("promptText", "Text", "SetText",
                                         "Switch the lasers off")],
                        "OnInteract": [show("lasers09", False), show("laserControl09", False),
                                       show("laserControlOff09"), objective_done()]}]}
    control_off = solid("LaserControlOff", CONTROL_BOX, (0.6, 0.8, 0.15), [0.3, 0.3, 0.3, 1],
                        object_id="laserControlOff09")
    control_off["active"] = False
    camera_cone = {
        "$id": "cameraCone09", "name": "CameraCone", "position": list(CONE_CENTRE),
        "rotation": [CONE_TILT, 180, 0], "scale": [CONE_WIDTH, CONE_LENGTH / 2, CONE_WIDTH],
        "components": [
            {"$type": "ShapeRenderer", "shape": "Cone", "color": [1, 0.92, 0.02, 0.3]},
            {"$type": "BoxCollider", "isTrigger": True, "size": [0.6, 1.0, 0.6]},
            {"$type": "SecurityCameraDetector", "lens": ref("lens09")}]}
    objects = [
        span("BackYard", -2, 12, -0.2, 0, 8.2, 18, [0.22, 0.42, 0.20, 1], tag="Footsteps/Grass"),
        span("FenceLeft", -2.1, -1.9, 0, 1.0, 8.2, 18, [0.34, 0.22, 0.13, 1]),
        span("FenceRight", 11.9, 12.1, 0, 1.0, 8.2, 18, [0.34, 0.22, 0.13, 1]),
        # The back fence with the gate the getaway car leaves by, and the lane to the hideout.
        span("FenceBackLeft", -2, 5.5, 0, 1.0, 17.9, 18.1, [0.34, 0.22, 0.13, 1]),
        span("FenceBackRight", 10.5, 12, 0, 1.0, 17.9, 18.1, [0.34, 0.22, 0.13, 1]),
        span("Lane", 3, 13, -0.2, 0, 18, 50, [0.18, 0.18, 0.19, 1]),
        span("LaneVergeLeft", -10, 3, -0.2, -0.02, 18, 50, [0.22, 0.42, 0.20, 1],
             tag="Footsteps/Grass"),
        span("LaneVergeRight", 13, 24, -0.2, -0.02, 18, 50, [0.22, 0.42, 0.20, 1],
             tag="Footsteps/Grass"),
        *[ms.street_light(f"LaneLight{i}", 2.6, z) for i, z in enumerate((24, 34, 44))],
        span("HideoutShed", 4, 12, 0, 3.2, 45, 50, [0.40, 0.36, 0.30, 1]),
        scene_cars.car("Prefabs/Cars/TecleTracer", "car09", GETAWAY_CAR),
        # Another car in the yard; on this job only the golden one is offered.
        scene_cars.car("Prefabs/Cars/Sedan", "sedan09", (0.5, 0.0, 13.0)),
        scene_getaway.navigation("jeweller"),
        *scene_getaway.hideout_zones("jeweller", HIDEOUT, (7, 3, 4), "car09", True,
                                     "marker09e"),
        scene_getaway.minimap("jeweller", "jewellerHideout", True),
        span("Street", -20, 20, -0.2, 0, -20, -6.4, [0.18, 0.18, 0.19, 1]),
        span("ShopFloor", -7, 7, -0.2, 0.01, -6, 8, SHOP_FLOOR, tag="Footsteps/Metal"),
        # The front: a shuttered door and a window the camera watches.
        span("FrontWallLeft", -7.2, -5, 0, TOP, -6.2, -6, SHOP_WALL),
        span("FrontWallRight", 5, 7.2, 0, TOP, -6.2, -6, SHOP_WALL),
        span("ShopWindow", -5, 5, 0, TOP, -6.15, -6.05, GLASS),
        span("Shutter", -1, 1, 0, 2.4, -6.4, -6.2, [0.4, 0.4, 0.42, 1]),
        span("LeftWall", -7.2, -7, 0, TOP, -6, 8.2, SHOP_WALL),
        span("RightWall", 7, 7.2, 0, TOP, -6, 8.2, SHOP_WALL),
        *walls_with_gaps("BackWall", "x", 8.1, -7.2, 7.2, [(2.6, 4.0)], SHOP_WALL, height=TOP),
        span("Ceiling", -7.2, 7.2, TOP, TOP + 0.2, -6.2, 8.2, [0.1, 0.1, 0.12, 1]),
        # The office: its door to the shop floor on the right.
        *walls_with_gaps("OfficeFront", "x", 4.0, 2.0, 7.0, [(5.0, 6.2)], OFFICE_WALL,
                         height=TOP),
        span("OfficeSide", 1.9, 2.1, 0, TOP, 4.0, 8.0, OFFICE_WALL),
        chest("OfficeDesk", DESK[0], DESK[1], [
            ("officeDrawer09", 0.55, {"on_open": [show("ironRod09")]})], facing_z=1, width=1.2,
            height=0.8),
        scene_getaway.iron_rod("ironRod09", (DESK[0], 0.86, DESK[1] - 0.1)),
        door("JewellerBackDoor", (2.6, 0, 8.1), 1.4, [0.3, 0.3, 0.34, 1], "Locked",
             "jewellerDialLock"),
        control_box, control_off,
        laser_grid(),
        # The display cases: the middle one holds the diamonds.
        display_case("LeftCase", -4.0, -1.0, []),
        display_case("MiddleCase", DIAMOND_CASE[0], DIAMOND_CASE[2], [], "diamondGlass09"),
        display_case("RightCase", 4.0, -1.0, []),
        *rings, diamonds,
        span("WallCabinet", -6.95, -6.5, 0.8, 2.2, -3, 3, [0.12, 0.10, 0.10, 1]),
        lamp("ShopLampFront", 0, -3, y=TOP - 0.25),
        lamp("ShopLampBack", -3, 3, y=TOP - 0.25),
        lamp("OfficeLamp", 4.5, 6, y=TOP - 0.25),
        # The camera over the window.
        {"$id": "lens09", "name": "SecurityCamera", "position": list(LENS),
         "children": [solid("Housing", (0, 0, 0), (0.3, 0.25, 0.45), CAMERA_GREY,
                            collider=False)]},
        camera_cone,
        hide_steal_button(),
        level_canvas("JewellerPanels", [
            dial_lock_panel("jewellerDialLock", ["482", "9371"], rounds=5,
                            on_granted=[objective_done()],
                            on_denied=[show("jewellerDialLock", False),
                                       call("JewellerBackDoor", "DoorController",
                                            "AcessDenidFunctuion")])]),
        marker("marker09a", (3.3, 2.8, 8.8)),
        marker("marker09b", (DESK[0], 1.8, DESK[1])),
        marker("marker09c", (CONTROL_BOX[0], 2.2, CONTROL_BOX[2] - 0.4)),
        marker("marker09d", (DIAMOND_CASE[0], 2.0, DIAMOND_CASE[2])),
        {"$id": "spawn" + n, "name": "SpawnPoints", "children": [
            {"$id": "start" + n, "name": "PlayerStart", "position": [3.3, 0.05, 14],
             "components": [{"$type": "PlayerSpawner", "Player": ref("player")}]}]},
    ]
    return {"$id": "level" + n, "name": "Level" + n, "active": False, "children": objects}


def level_include():
    return {"$type": "SceneInclude", "objects": [jeweller()]}


def level_data(data):
    """One objective per step, each with its marker."""
    minutes, seconds = TIME
    data.update({"Objectives": [{"Instruction": line, "ObjectiveMarker": ref(f"marker09{chr(97 + i)}"),
                                 "OnObjectiveComplete": []} for i, line in enumerate(OBJECTIVES)],
                 "Minutes": minutes, "Seconds": seconds})
    return data
