"""The sandbox: a small town to roam freely, one task at a time, while the day's clock runs.
Each task's loot or drop-off appears with its task and finishing it brings the next; cars stand
about to drive (with the iron rod from the hideout's chest); the thief ends the day by going to
bed in the hideout.

Imported by make_scenes.py, which writes the town as the gameplay scene's "Sandbox" include and
puts `sandbox_data()` into the level controller.
"""
import scene_cars
import scene_getaway
from make_scenes import GOLD, call, lamp, ref, solid, span, street_light
from scene_missions import chest, hide_steal_button, show

ROAD = [0.18, 0.18, 0.19, 1]
GRASS = [0.22, 0.42, 0.20, 1]
PLASTER = [0.80, 0.74, 0.64, 1]
BLUE_WALL = [0.30, 0.40, 0.62, 1]
KIOSK_WALL = [0.62, 0.30, 0.20, 1]
WOOD = [0.34, 0.22, 0.13, 1]
TOP = 2.8

SPAWN = (0.0, 0.05, -15.0)
BED = (0.0, 0.4, -19.0)
TV = (14.0, 0.95, 7.6)
CASH_BOX = (-12.0, 1.15, 6.6)
CHEST = (2.2, -20.4)
PICKUP = (5.0, 0.0, -12.0)
SCRAPYARD = (5.0, 1.5, 22.0)


def delivery():
    """The scrapyard's drop-off for the pickup: the thief gets out and the task is done."""
    return [{"name": "ScrapyardDropOff", "position": list(SCRAPYARD),
             "components": [{"$type": "BoxCollider", "isTrigger": True, "size": [6, 3, 5]},
                            {"$type": "CarDelivery", "car": ref("sandboxPickup"),
                             "onDelivered": [
                                 call("switchPlayer", "SwitchPlayer", "ActiveTheFirstPerson"),
                                 call("sandboxProgress", "SandboxProgress", "TaskComplete")]}]},
            task_marker((SCRAPYARD[0], 3.5, SCRAPYARD[2]))]


def box_house(name, x0, x1, z0, z1, colour, door_x, open_side="front"):
    """Four walls and a roof with an open doorway 1.4 m wide at `door_x` in the front (z0)
    or back (z1) wall."""
    front_z = z0 if open_side == "front" else z1
    back_z = z1 if open_side == "front" else z0
    return [
        span(name + "Floor", x0, x1, -0.05, 0.02, z0, z1, [0.50, 0.36, 0.24, 1],
             tag="Footsteps/Wood"),
        span(name + "WallA", x0 - 0.2, door_x - 0.7, 0, TOP, front_z - 0.1, front_z + 0.1,
             colour),
        span(name + "WallB", door_x + 0.7, x1 + 0.2, 0, TOP, front_z - 0.1, front_z + 0.1,
             colour),
        span(name + "Lintel", door_x - 0.7, door_x + 0.7, 2.2, TOP, front_z - 0.1,
             front_z + 0.1, colour),
        span(name + "Back", x0 - 0.2, x1 + 0.2, 0, TOP, back_z - 0.1, back_z + 0.1, colour),
        span(name + "Left", x0 - 0.2, x0, 0, TOP, z0, z1, colour),
        span(name + "Right", x1, x1 + 0.2, 0, TOP, z0, z1, colour),
        span(name + "Roof", x0 - 0.4, x1 + 0.4, TOP, TOP + 0.3, z0 - 0.4, z1 + 0.4,
             [0.40, 0.20, 0.15, 1]),
    ]


def loot(object_id, name, centre, size, colour, prompt):
    """Taking it finishes the task it belongs to."""
    return {"$id": object_id, "name": name, "layer": 9, "position": list(centre),
            "scale": list(size),
            "components": [
                {"$type": "ShapeRenderer", "shape": "Box", "color": colour},
                {"$type": "BoxCollider"},
                {"$type": "InteractableObject", "promptMessage": prompt,
                 "OnFocus": [call("promptText", "Text", "SetText", prompt)],
                 "OnInteract": [show(object_id, False),
                                call("levelSceneManager", "Game_Manager", "RunParticle_System"),
                                call("sandboxProgress", "SandboxProgress", "TaskComplete")]}]}


def task_marker(position):
    return {"name": "Marker", "position": list(position), "scale": [0.35, 0.35, 0.35],
            "components": [{"$type": "ShapeRenderer", "shape": "Sphere", "color": GOLD}]}


# (object id, brief, the task's objects)
TASKS = [
    ("sandboxTaskTv", "The blue house by the crossroads has a brand new TV. Take it.",
     lambda: [loot("sandboxTv", "Television", TV, (1.2, 0.7, 0.12), [0.05, 0.05, 0.08, 1],
                   "Take the TV"),
              task_marker((TV[0], 2.2, TV[2] - 0.6))]),
    ("sandboxTaskKiosk", "The kiosk on the corner keeps its cash box on the counter.",
     lambda: [loot("sandboxCashBox", "CashBox", CASH_BOX, (0.5, 0.3, 0.35), [0.3, 0.6, 0.3, 1],
                   "Take the cash box"),
              task_marker((CASH_BOX[0], 2.2, CASH_BOX[2]))]),
    ("sandboxTaskPickup", "The scrapyard pays cash for the pickup parked by the hideout. "
     "Drive it there.", delivery),
]


def town():
    bed = {"$id": "sandboxBed", "name": "Bed", "layer": 9, "position": list(BED),
           "scale": [2.0, 0.6, 1.2],
           "components": [
               {"$type": "ShapeRenderer", "shape": "Box", "color": [0.55, 0.25, 0.30, 1]},
               {"$type": "BoxCollider"},
               {"$type": "InteractableObject", "promptMessage": "Sleep until tomorrow",
                "OnFocus": [call("promptText", "Text", "SetText", "Sleep until tomorrow")],
                "OnInteract": [call("sandboxProgress", "SandboxProgress", "DayComplete")]}]}
    tasks = [{"$id": object_id, "name": object_id[0].upper() + object_id[1:], "active": False,
              "children": build()} for object_id, _, build in TASKS]
    objects = [
        span("Ground", -32, 32, -0.3, -0.05, -32, 32, GRASS, tag="Footsteps/Grass"),
        span("MainStreet", -30, 30, -0.2, 0, -4, 0, ROAD),
        span("CrossStreet", -2, 2, -0.2, 0.01, -30, 30, ROAD),
        *[street_light(f"StreetLight{i}", x, z) for i, (x, z) in
          enumerate(((-6, 0.6), (6, 0.6), (2.6, -10), (2.6, 10)))],
        # The hideout, behind the spawn: a shed with the bed.
        *box_house("Hideout", -3, 3, -21, -17, PLASTER, 0.0, open_side="back"),
        bed,
        lamp("HideoutLamp", 0, -19, y=TOP - 0.25),
        chest("HideoutChest", CHEST[0], CHEST[1], [
            ("sandboxChestDrawer", 0.55, {"on_open": [show("ironRodSandbox")]})],
            facing_z=1, width=0.9, height=0.9),
        scene_getaway.iron_rod("ironRodSandbox", (CHEST[0], 0.96, CHEST[1])),
        # Cars to drive about; the pickup is the scrapyard's.
        scene_cars.car("Prefabs/Cars/Sedan", "sandboxPickup", PICKUP, prompt="Get in the pickup"),
        scene_cars.car("Prefabs/Cars/SportsCar", "sandboxSportsCar", (-4.5, 0.0, -5.8), yaw=90),
        span("Scrapyard", -1, 11, -0.2, 0.0, 19, 30, [0.35, 0.30, 0.25, 1]),
        *[solid(f"Wreck{i}", (x, 0.6, 28.0), (1.8, 1.2, 4.0), [0.45, 0.30, 0.20, 1])
          for i, x in enumerate((1.0, 4.0, 8.0))],
        # The blue house by the crossroads.
        *box_house("BlueHouse", 10, 18, 1, 8, BLUE_WALL, 14.0),
        solid("TvStand", (14.0, 0.3, 7.6), (1.4, 0.6, 0.4), WOOD),
        solid("Sofa", (11.5, 0.4, 4.5), (2.4, 0.8, 0.9), [0.25, 0.30, 0.45, 1]),
        lamp("BlueHouseLamp", 14, 4, y=TOP - 0.25),
        # The kiosk on the far corner, open at the front with its counter.
        *box_house("Kiosk", -15, -9, 2, 8, KIOSK_WALL, -12.0),
        solid("KioskCounter", (-12.0, 0.5, 6.6), (3.0, 1.0, 0.6), WOOD),
        lamp("KioskLamp", -12, 5, y=TOP - 0.25),
        # Houses on the other side of the street.
        *box_house("GreyHouse", 8, 16, -14, -7, [0.5, 0.5, 0.5, 1], 12.0, open_side="back"),
        *box_house("GreenHouse", -16, -8, -14, -7, [0.35, 0.5, 0.35, 1], -12.0,
                   open_side="back"),
        *tasks,
        hide_steal_button(),
        {"$id": "sandboxProgress", "name": "SandboxProgress",
         "components": [{"$type": "SandboxProgress"}]},
        {"$id": "sandboxStart", "name": "SandboxStart", "position": list(SPAWN)},
    ]
    return {"$id": "sandboxTown", "name": "SandboxTown", "children": objects}


def sandbox_include():
    """The town, hidden unless the game is played in the sandbox."""
    world = town()
    world["active"] = False
    return {"$type": "SceneInclude", "objects": [
        world,
        {"name": "SandboxSwitch", "components": [
            {"$type": "GameModeContent", "mode": "SandboxMode", "content": ref("sandboxTown")}]}]}


def sandbox_data():
    return {"TaskSequence": "Sequential",
            "TaskData": [{"TaskObject": ref(object_id), "TaskBrief": brief}
                         for object_id, brief, _ in TASKS],
            "GameplayMinutes": 4.0, "GameTime": "00:00",
            "PrimaryPlayer": {"PlayerIndex": 0, "SpawnPoint": ref("sandboxStart")}}
