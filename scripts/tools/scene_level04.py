"""Level 4, the suburban garage: a red sports car stands in the garage beside a family house.
The thief takes the iron rod from the tool chest in the yard, opens the garage door, gets in
the car and drives it down the street to the marked spot, where the thief gets out and the job
is done. The minimap in the corner shows the way.

Imported by make_scenes.py; the level's ids follow its pattern (level04, marker04a/b/c,
start04).
"""
import json

import make_scenes as ms
import scene_cars
import scene_missions
from make_scenes import GOLD, call, ref, solid, span

GC = "gameController"
MANAGER = "levelSceneManager"
OBJECTIVES = ["Take the iron rod from the tool chest", "Open the garage",
              "Drive the sports car to the marked spot"]
TIME = (3, 0)

GRASS = [0.22, 0.42, 0.20, 1]
ASPHALT = [0.16, 0.16, 0.18, 1]
CONCRETE = [0.55, 0.55, 0.53, 1]
LINE = [0.85, 0.85, 0.75, 1]
HOUSE_WALL = [0.82, 0.78, 0.68, 1]
ROOF = [0.35, 0.20, 0.18, 1]
GARAGE_DOOR = [0.85, 0.86, 0.88, 1]
FENCE = [0.45, 0.32, 0.20, 1]
ROD = [0.40, 0.42, 0.46, 1]

# The garage: its opening faces the street (-z), the car inside heading out.
GARAGE_X0, GARAGE_X1 = 2.0, 8.4
GARAGE_Z1 = 8.0
GARAGE_HEIGHT = 2.8
DOOR_HEIGHT = 2.5
DOOR_X = (GARAGE_X0 + GARAGE_X1) / 2
CAR_SPOT = (DOOR_X, 0.0, 4.2)
# Close behind and under the garage roof while the car backs out of it.
CHASE = (3.6, 1.6)
TOOL_CHEST = (-2.5, -4.0)
# The marked spot down the street, and the way the bot drives there.
DESTINATION = (45.0, 0.0, -18.0)
# The bank rises towards +x at this many degrees; its low end meets the lawn at x = 23.
BANK_SLOPE = 8.0
BANK_CENTRE = (28.0, 0.4, -10.0)
DRIVE_ROUTE = [[DOOR_X, -6], [9, -16], [20, -18], [DESTINATION[0], DESTINATION[2]]]


def objective_done():
    return call(GC, "Brisk_GameController", "UpdateObjective")


def ground():
    return [
        span("Lawn", -20, 70, -0.2, 0, -14, 14, GRASS, tag="Footsteps/Grass"),
        span("Street", -20, 70, -0.2, 0, -22, -14, ASPHALT),
        *[span(f"Lane{i}", x, x + 3, 0, 0.005, -18.1, -17.9, LINE, collider=False)
          for i, x in enumerate(range(-18, 68, 6))],
        span("Driveway", GARAGE_X0 + 0.2, GARAGE_X1 - 0.2, -0.19, 0.005, -14, GARAGE_Z1, CONCRETE),
        # A grass bank by the street the car can climb.
        {"name": "Bank", "tag": "Footsteps/Grass", "position": list(BANK_CENTRE),
         "rotation": [0, 0, BANK_SLOPE], "scale": [10, 0.6, 4],
         "components": [{"$type": "ShapeRenderer", "shape": "Box", "color": [0.26, 0.46, 0.22, 1]},
                        {"$type": "BoxCollider"}]},
        # Low fences keep the car in the neighbourhood.
        span("FenceWest", -20.2, -20, 0, 1.0, -22, 14, FENCE),
        span("FenceEast", 70, 70.2, 0, 1.0, -22, 14, FENCE),
        span("FenceSouth", -20, 70, 0, 1.0, -22.2, -22, FENCE),
        span("FenceNorth", -20, 70, 0, 1.0, 14, 14.2, FENCE),
    ]


def house_and_garage():
    top = GARAGE_HEIGHT
    return [
        # The family house: a closed block with a door and windows drawn on.
        span("House", -12, GARAGE_X0, 0, 5.0, 0, 10, HOUSE_WALL),
        span("HouseRoof", -12.3, GARAGE_X0 + 0.1, 5.0, 5.4, -0.3, 10.3, ROOF),
        span("FrontDoor", -6, -4.8, 0, 2.1, -0.05, 0, ms.DARK_WOOD, collider=False),
        *[span(f"Window{i}", x, x + 1.4, 1.2, 2.2, -0.05, 0, [0.3, 0.4, 0.55, 1], collider=False)
          for i, x in enumerate((-10.5, -2.5))],
        # The garage: two side walls, the back wall, the lintel over the opening, the roof.
        span("GarageWallLeft", GARAGE_X0, GARAGE_X0 + 0.2, 0, top, 0, GARAGE_Z1, HOUSE_WALL),
        span("GarageWallRight", GARAGE_X1 - 0.2, GARAGE_X1, 0, top, 0, GARAGE_Z1, HOUSE_WALL),
        span("GarageBack", GARAGE_X0, GARAGE_X1, 0, top, GARAGE_Z1 - 0.2, GARAGE_Z1, HOUSE_WALL),
        span("GarageLintel", GARAGE_X0, GARAGE_X1, DOOR_HEIGHT, top, 0, 0.2, HOUSE_WALL),
        span("GarageRoof", GARAGE_X0 - 0.1, GARAGE_X1 + 0.1, top, top + 0.2, -0.1, GARAGE_Z1 + 0.1,
             ROOF),
        ms.lamp("GarageLamp", DOOR_X, 4.0, y=top - 0.25),
        ms.street_light("StreetLight0", 0, -13),
        ms.street_light("StreetLight1", 24, -13),
        ms.street_light("StreetLight2", DESTINATION[0], -13),
    ]


def garage_door():
    """The door rolls up and in on its animator; the handle at its foot opens it, once."""
    width = GARAGE_X1 - GARAGE_X0 - 0.4
    door = {"$id": "garageDoor04", "name": "GarageDoor",
            "components": [
                # Moving, not built into the navigation mesh: the map's route passes under it.
                {"$type": "Rigidbody", "isKinematic": True, "useGravity": False},
                {"$type": "Animator", "controller": "Animators/GarageDoor"},
                {"$type": "GarageController", "garageState": "Closed",
                 "garageDataObject": {
                     "garageControlsObject": {"garageCloseAction": "Interaction"},
                     "garageAudioObject": {"isUseAudio": False}},
                 "garagePivotObject": ref("garageDoor04"), "playerObject": ref("player")}],
            "children": [solid("Leaf", (0, DOOR_HEIGHT / 2, 0.1), (width, DOOR_HEIGHT, 0.08),
                               GARAGE_DOOR)]}
    handle = {"$id": "garageHandle04", "name": "GarageHandle", "layer": 9, "active": False,
              "position": [DOOR_X, 0.9, 0.0], "scale": [0.6, 0.15, 0.12],
              "components": [
                  {"$type": "ShapeRenderer", "shape": "Box", "color": ms.METAL},
                  {"$type": "BoxCollider"},
                  {"$type": "InteractableObject", "promptMessage": "Open the garage",
                   "OnFocus": [call("promptText", "Text", "SetText", "Open the garage")],
                   "OnInteract": [call("garageDoor04", "GarageController",
                                       "PlayDoorAnimationAccordingToGarageState"),
                                  objective_done(),
                                  call("garageHandle04", "GameObject", "SetActive", False)]}]}
    return [{"name": "GarageDoorSlot", "position": [DOOR_X, 0, 0], "children": [door]}, handle]


def tool_chest():
    """A tool chest in the yard with the iron rod on top: taking it gives the thief the rod
    (and with it the right to drive) and shows the garage handle."""
    x, z = TOOL_CHEST
    rod = {"$id": "ironRod04", "name": "IronRod", "layer": 9, "position": [x, 0.95, z],
           "scale": [0.9, 0.06, 0.06],
           "components": [
               {"$type": "ShapeRenderer", "shape": "Box", "color": ROD},
               {"$type": "BoxCollider", "size": [1, 2, 3]},
               {"$type": "Animator", "controller": "Animators/IronRodPickup"},
               {"$type": "InteractableObject", "promptMessage": "Take the iron rod",
                "OnFocus": [call("promptText", "Text", "SetText", "Take the iron rod")],
                "OnInteract": [call(MANAGER, "Game_Manager", "GetIronRoad"),
                               call("garageHandle04", "GameObject", "SetActive", True),
                               call("ironRod04", "GameObject", "SetActive", False)]}]}
    chest = scene_missions.chest("ToolChest", x, z, [("toolDrawer04", 0.6, {})])
    return [chest, rod]


def rod_animator():
    """The rod lifts off the chest when it is taken ("IronRoad")."""
    return {"$type": "AnimatorController",
            "parameters": [{"name": "IronRoad", "type": "Trigger"}],
            "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "Lying", "states": [
                {"name": "Lying", "duration": 0, "tracks": []},
                {"name": "Taken", "duration": 0.3, "tracks": [
                    {"path": "", "property": "Scale",
                     "keys": [{"time": 0, "value": [0.9, 0.06, 0.06]},
                              {"time": 0.3, "value": [0, 0, 0]}]}]}],
                        "transitions": [{"from": "Lying", "to": "Taken", "conditions": [
                            {"parameter": "IronRoad", "mode": "If"}]}]}]}


def write_animators():
    folder = ms.ROOT / "assets" / "Resources" / "Animators"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "IronRodPickup.json").write_text(json.dumps(rod_animator(), indent=1) + "\n")


def destination():
    """The marked spot: the car's arrival completes the drive, then the thief gets out."""
    x, y, z = DESTINATION
    return [
        span("ParkingSpot", x - 4, x + 4, 0, 0.006, z - 3, z + 3, [0.75, 0.62, 0.2, 1],
             collider=False),
        {"$id": "destinationPoint04", "name": "DestinationPoint", "position": [x, y, z]},
        {"$id": "destinationZone04", "name": "DestinationZone", "position": [x, 1.0, z],
         "components": [{"$type": "BoxCollider", "isTrigger": True, "size": [8, 2, 6]},
                        {"$type": "CarDetection", "carPlayer": ref("sportsCar04")},
                        {"$type": "zoneDetector", "MinimapRequirnment": ref("minimap04")}]},
    ]


def minimap():
    """The corner map follows the thief (riding in the car too) and routes to the spot."""
    return [
        # The route runs over the navigation mesh of the level's ground.
        {"name": "NavMesh", "components": [{"$type": "NavMeshSurface", "cellSize": 0.3}]},
        {"$id": "minimapCamera04", "name": "MinimapCamera",
         "components": [{"$type": "MinimapCamera", "target": ref("player"), "size": 30}]},
        {"$id": "minimap04", "name": "Minimap",
         "components": [{"$type": "MinimapRenderer", "corner": "TopLeft", "margin": [20, 120]},
                        {"$type": "MinimapRoute"},
                        {"$type": "MinimapRequirnment", "miniMapRenderer": ref("minimap04"),
                         "playerMiniMapCamera": ref("minimapCamera04"),
                         "playerMinimapRoutes": ref("minimap04"),
                         "PlayerMinimapDestinationpoint": ref("destinationPoint04")}]},
    ]


def suburban_garage():
    x, z = TOOL_CHEST
    objects = [
        *ground(), *house_and_garage(), *garage_door(), *tool_chest(), *destination(),
        scene_cars.car("Prefabs/Cars/SportsCar", "sportsCar04", CAR_SPOT, yaw=180,
                       prompt="Steal the sports car", chase=CHASE),
        scene_missions.hide_steal_button(),
        *minimap(),
        scene_missions.marker("marker04a", (x, 1.6, z)),
        scene_missions.marker("marker04b", (DOOR_X, 2.0, -0.5)),
        scene_missions.marker("marker04c", (DESTINATION[0], 2.5, DESTINATION[2]), side=0.8),
        {"$id": "spawn04", "name": "SpawnPoints", "children": [
            {"$id": "start04", "name": "PlayerStart", "position": [0, 0.05, -10],
             "components": [{"$type": "PlayerSpawner", "Player": ref("player")}]}]},
    ]
    return {"$id": "level04", "name": "Level04", "active": False, "children": objects}


def level_include():
    return {"$type": "SceneInclude", "objects": [suburban_garage()]}


def level_data(data):
    """One objective per step, each with its marker."""
    data.update({
        "Objectives": [{"Instruction": line, "ObjectiveMarker": ref(f"marker04{chr(97 + i)}"),
                        "OnObjectiveComplete": []} for i, line in enumerate(OBJECTIVES)],
        "Minutes": TIME[0], "Seconds": TIME[1]})
    return data
