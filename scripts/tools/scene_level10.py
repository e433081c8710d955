"""Level 10, the bank manager: he took the vault keys home. The thief takes an iron rod and finds
the code of his safe in the study desk, opens the safe, takes the keys and walks down the street to the bank, where
the keys open the vault. A camera watches the tellers' side of the banking hall. The iron rod
in the manager's desk lets the thief take a car, and the drive down the street to the hideout
the minimap shows ends the job.

Imported by make_scenes.py; the level's ids follow its pattern (level10, marker10a.., start10).
"""
from make_scenes import GOLD, PANEL, call, lamp, rect, ref, solid, span, text
import make_scenes as ms
import scene_cars
import scene_getaway
from scene_missions import (chest, code_hint, door, furniture, hide_steal_button, keypad_panel,
                            level_canvas, marker, objective_done, safe, show, walls_with_gaps)

OBJECTIVES = ["Take the iron rod from the manager's desk", "Find the safe code in the desk",
              "Open the manager's safe", "Take the vault keys", "Empty the bank's vault",
              "Drive away to the hideout"]
TIME = (5, 0)
SAFE_CODE = 60417

TOP = 2.8
HOUSE_WALL = [0.78, 0.74, 0.66, 1]
BANK_WALL = [0.70, 0.68, 0.62, 1]
MARBLE = [0.86, 0.85, 0.82, 1]
STEEL = [0.45, 0.47, 0.52, 1]
CAMERA_GREY = [0.18, 0.19, 0.22, 1]

HOUSE_DOOR_X = -14.0
BANK_DOOR_X = 14.0
VAULT_Z = 8.0
GETAWAY_CAR = (10.0, 0.0, -2.5)
HIDEOUT = (45.0, 0.3, -4.0)
LENS = (18.0, 2.6, 7.7)
CONE_CENTRE = (18.0, 1.45, 5.1)
CONE_TILT = 61.4
CONE_LENGTH = 5.7
CONE_WIDTH = 4.0


def house():
    """The manager's house, x -20..-8, z 2..10: one big study behind the front door."""
    x0, x1, z0, z1 = -20, -8, 2, 10
    floor = [0.50, 0.36, 0.24, 1]
    return [
        span("HouseFloor", x0, x1, -0.05, 0.02, z0, z1, floor, tag="Footsteps/Wood"),
        *walls_with_gaps("HouseFront", "x", z0, x0 - 0.2, x1 + 0.2,
                         [(HOUSE_DOOR_X - 0.7, HOUSE_DOOR_X + 0.7)], HOUSE_WALL),
        span("HouseBack", x0 - 0.2, x1 + 0.2, 0, TOP, z1 - 0.1, z1 + 0.1, HOUSE_WALL),
        span("HouseLeft", x0 - 0.2, x0, 0, TOP, z0, z1, HOUSE_WALL),
        span("HouseRight", x1, x1 + 0.2, 0, TOP, z0, z1, HOUSE_WALL),
        span("HouseRoof", x0 - 0.6, x1 + 0.6, TOP, TOP + 0.3, z0 - 0.4, z1 + 0.4,
             [0.30, 0.18, 0.14, 1]),
        door("ManagerFrontDoor", (HOUSE_DOOR_X + 0.7, 0, z0), 1.4, [0.25, 0.18, 0.12, 1],
             facing=180),
        furniture("Bookcase", (-19.6, 1.0, 6.0), (0.5, 2.0, 3.0), ms.DARK_WOOD),
        furniture("Sofa", (-10.0, 0.4, 4.0), (1.0, 0.8, 2.4), [0.25, 0.30, 0.45, 1]),
        span("Rug", -16, -12, 0.02, 0.04, 4, 7, [0.5, 0.15, 0.15, 1], collider=False),
        chest("StudyDesk", -17.0, 6.0, [
            ("managerDrawerTop", 0.6, {"on_open": [show("managerCode"), objective_done()]}),
            ("managerDrawerBottom", 0.3, {"on_open": [show("ironRod10")]})],
              width=1.6, depth=0.8, height=0.8),
        scene_getaway.iron_rod("ironRod10", (-17.0, 0.86, 6.0)),
        safe("managerSafe", -11.0, 9.4, [show("managerSafeCash", False),
                                         call("VaultDoor", "DoorController", "UnlockTheDoor"),
                                         objective_done()]),
        lamp("StudyLamp", -14, 6, y=TOP - 0.25),
    ]


def bank():
    """The bank, x 8..20, z 2..12: the banking hall with the tellers' counter on the right and
    the vault behind a steel door at the back."""
    x0, x1, z0, z1 = 8, 20, 2, 12
    notice = ms.image("VaultNotice", rect(pos=(0, 60), size=(520, 150)), PANEL, "vaultNotice", [
        text("Line", rect(pos=(0, 25), size=(480, 60)), "The vault needs the manager's keys.",
             26),
        ms.button("LeaveNoticeButton", rect(pos=(0, -40), size=(160, 50)), "OK",
                  [show("vaultNotice", False)], ms.GREY)], active=False)
    camera_cone = {
        "$id": "cameraCone10", "name": "CameraCone", "position": list(CONE_CENTRE),
        "rotation": [CONE_TILT, 0, 0], "scale": [CONE_WIDTH, CONE_LENGTH / 2, CONE_WIDTH],
        "components": [
            {"$type": "ShapeRenderer", "shape": "Cone", "color": [1, 0.92, 0.02, 0.3]},
            {"$type": "BoxCollider", "isTrigger": True, "size": [0.6, 1.0, 0.6]},
            {"$type": "SecurityCameraDetector", "lens": ref("lens10")}]}
    cash = {"$id": "vaultCash10", "name": "VaultCash", "layer": 9,
            "position": [BANK_DOOR_X, 0.5, 11.2], "scale": [1.6, 1.0, 0.8],
            "components": [
                {"$type": "ShapeRenderer", "shape": "Box", "color": [0.3, 0.6, 0.3, 1]},
                {"$type": "BoxCollider"},
                {"$type": "InteractableObject", "promptMessage": "Empty the vault",
                 "OnFocus": [call("promptText", "Text", "SetText", "Empty the vault")],
                 "OnInteract": [call("levelSceneManager", "Game_Manager", "RunParticle_System"),
                                objective_done(), show("vaultCash10", False)]}]}
    return [
        span("BankFloor", x0, x1, -0.05, 0.02, z0, z1, MARBLE),
        *walls_with_gaps("BankFront", "x", z0, x0 - 0.2, x1 + 0.2,
                         [(BANK_DOOR_X - 0.7, BANK_DOOR_X + 0.7)], BANK_WALL),
        span("BankBack", x0 - 0.2, x1 + 0.2, 0, TOP, z1 - 0.1, z1 + 0.1, BANK_WALL),
        span("BankLeft", x0 - 0.2, x0, 0, TOP, z0, z1, BANK_WALL),
        span("BankRight", x1, x1 + 0.2, 0, TOP, z0, z1, BANK_WALL),
        span("BankRoof", x0 - 0.4, x1 + 0.4, TOP, TOP + 0.3, z0 - 0.4, z1 + 0.4, BANK_WALL),
        *[solid(f"Column{i}", (x, 1.4, 2.6), (0.4, 2.8, 0.4), MARBLE, shape="Cylinder")
          for i, x in enumerate((10.5, 17.5))],
        door("BankFrontDoor", (BANK_DOOR_X + 0.7, 0, z0), 1.4, [0.55, 0.45, 0.2, 1],
             facing=180),
        span("TellersCounter", 16.5, 19.8, 0, 1.1, 5.4, 6.0, ms.DARK_WOOD),
        *walls_with_gaps("VaultWall", "x", VAULT_Z, x0, x1,
                         [(BANK_DOOR_X - 0.7, BANK_DOOR_X + 0.7)], STEEL, thickness=0.4),
        door("VaultDoor", (BANK_DOOR_X + 0.7, 0, VAULT_Z - 0.2), 1.4, STEEL, "Locked",
             "vaultNotice", facing=180),
        cash,
        *[solid(f"Deposit{i}", (x, 1.2, 11.8), (1.2, 2.0, 0.3), STEEL) for i, x in
          enumerate((10.0, 17.5))],
        lamp("HallLamp", 14, 5, y=TOP - 0.25),
        lamp("VaultLamp", 14, 10, y=TOP - 0.25),
        {"$id": "lens10", "name": "SecurityCamera", "position": list(LENS),
         "children": [solid("Housing", (0, 0, 0), (0.3, 0.25, 0.45), CAMERA_GREY,
                            collider=False)]},
        camera_cone,
        level_canvas("VaultPanels", [notice]),
    ]


def bank_manager():
    n = "10"
    objects = [
        span("Street", -26, 60, -0.2, 0, -8, 0, [0.18, 0.18, 0.19, 1]),
        span("Pavement", -26, 26, -0.2, 0.05, 0, 2, [0.5, 0.5, 0.5, 1]),
        span("Verge", 26, 60, -0.2, -0.02, 0, 8, [0.22, 0.42, 0.20, 1], tag="Footsteps/Grass"),
        span("Park", -26, 60, -0.2, -0.02, -40, -8, [0.22, 0.42, 0.20, 1], tag="Footsteps/Grass"),
        span("HideoutGarage", 50, 56, 0, 3.2, -9, 1, [0.40, 0.36, 0.30, 1]),
        scene_cars.car("Prefabs/Cars/Sedan", "car10", GETAWAY_CAR, yaw=90),
        scene_cars.car("Prefabs/Cars/SportsCar", "sportsCar10", (-20.0, 0.0, -6.0), yaw=90),
        scene_getaway.navigation("bank"),
        *scene_getaway.hideout_zones("bank", HIDEOUT, (4, 3, 7), "car10", False, "marker10f"),
        scene_getaway.minimap("bank", "bankHideout", False),
        *[ms.street_light(f"StreetLight{i}", x, 0.6) for i, x in enumerate((-18, -4, 4, 18))],
        *house(),
        *bank(),
        hide_steal_button(),
        level_canvas("ManagerPanels", [
            keypad_panel("managerSafeKeypad", SAFE_CODE,
                         on_granted=[call("managerSafeDoorPivot", "Animator", "SetTrigger",
                                          "OpenSafe"), show("managerSafeDial", False),
                                     show("managerSafeKeypad", False), show("managerCode", False),
                                     objective_done()]),
            code_hint("managerCode", SAFE_CODE)]),
        marker("marker10a", (-17.0, 1.6, 5.4)),
        marker("marker10b", (-17.0, 1.6, 5.4)),
        marker("marker10c", (-11.0, 1.6, 9.4)),
        marker("marker10d", (-11.0, 1.6, 9.4)),
        marker("marker10e", (BANK_DOOR_X, 2.2, 11.0)),
        {"$id": "spawn" + n, "name": "SpawnPoints", "children": [
            {"$id": "start" + n, "name": "PlayerStart", "position": [HOUSE_DOOR_X, 0.05, -3],
             "components": [{"$type": "PlayerSpawner", "Player": ref("player")}]}]},
    ]
    return {"$id": "level" + n, "name": "Level" + n, "active": False, "children": objects}


def level_include():
    return {"$type": "SceneInclude", "objects": [bank_manager()]}


def level_data(data):
    """One objective per step, each with its marker."""
    minutes, seconds = TIME
    data.update({"Objectives": [{"Instruction": line, "ObjectiveMarker": ref(f"marker10{chr(97 + i)}"),
                                 "OnObjectiveComplete": []} for i, line in enumerate(OBJECTIVES)],
                 "Minutes": minutes, "Seconds": seconds})
    return data
