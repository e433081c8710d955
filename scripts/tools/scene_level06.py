"""Level 6, the lakeside villa: the thief lands at the jetty, crosses the dark garden while the
guard's patrol takes him the other way, lets himself in by the side door, takes the watch
collection from the study and slips back to the boat. The guard sees only along his view cone,
and in the dark garden only from close by; the porch lamp, the lit rooms and the street light
at the jetty show the thief from afar, and so does his torch.

Imported by make_scenes.py; the level's ids follow its pattern (level06, marker06a/b/c,
start06).
"""
import scene_health_bar
import scene_missions as ms
from make_scenes import (DARK_WOOD, PLASTER, call, interactable, lamp, ref, solid, span,
                         street_light)

N = "06"
GC = "gameController"
TOP = 3.0
GRASS = [0.20, 0.38, 0.19, 1]
HEDGE = [0.12, 0.28, 0.13, 1]
WATER = [0.10, 0.22, 0.40, 1]
STUCCO = [0.88, 0.84, 0.74, 1]
PARQUET = [0.55, 0.38, 0.22, 1]
WATCHES = [0.85, 0.75, 0.35, 1]

OBJECTIVES = ["Slip past the guard and in by the side door", "Grab the watch collection",
              "Get back to the boat at the jetty"]
TIME = (3, 30)

# The guard walks the garden in front of the villa, from the west hedge to the east one and back.
PATROL = [(-11.0, -6.0), (11.0, -6.0)]
SIDE_DOOR_HINGE = (-7.0, 0, 3.4)
WATCH_CASE = (3.0, 1.05, 8.2)
JETTY = (0.0, -17.0)


def guard():
    route = {"$id": "route06", "name": "GuardRoute", "children": [
        {"name": f"Point{i}", "position": [x, 0.05, z]} for i, (x, z) in enumerate(PATROL)]}
    sense = {"playerObject": ref("player"), "distanceFromPlayer": 9.0, "rangeToRun": 4.0,
             "rangeToPunch": 1.2, "useLineOfSight": True, "viewAngle": 120.0,
             "memorySeconds": 3.0, "crouchNoticeRadius": 5.0, "darkNoticeRadius": 2.5,
             "hearingRadius": 6.0}
    figure = {"$prefab": "Prefabs/Guard", "$id": "guard06", "name": "Guard",
              "position": [PATROL[0][0], 0.05, PATROL[0][1]],
              "overrides": {"$root": {"components": {
                  "NpcController": {"controllerType": "SequentialAI",
                                    "wayPointParent": ref("route06"),
                                    "playerHealth": ref(scene_health_bar.FILL)},
                  "FollowThePerson": sense}}}}
    return [route, figure]


def garden():
    return [
        span("Garden", -13, 13, -0.2, 0, -19, 12, GRASS, tag="Footsteps/Grass"),
        span("HedgeWest", -13.4, -13, 0, 1.6, -19, 12.4, HEDGE),
        span("HedgeEast", 13, 13.4, 0, 1.6, -19, 12.4, HEDGE),
        span("HedgeNorth", -13, 13, 0, 1.6, 12, 12.4, HEDGE),
        # The shore: a low stone edge, the lake beyond it, the jetty reaching out.
        span("ShoreWest", -13, -1.5, 0, 0.5, -19.4, -19, [0.45, 0.44, 0.42, 1]),
        span("ShoreEast", 1.5, 13, 0, 0.5, -19.4, -19, [0.45, 0.44, 0.42, 1]),
        span("Lake", -30, 30, -0.6, -0.4, -40, -19.4, WATER, collider=False),
        span("Jetty", -1.5, 1.5, -0.2, 0.05, -24, -19, DARK_WOOD, tag="Footsteps/Wood"),
        span("JettyEnd", -1.6, 1.6, 0, 0.6, -24.2, -24, DARK_WOOD),
        span("JettyRailWest", -1.6, -1.5, 0, 0.9, -24, -19, DARK_WOOD),
        span("JettyRailEast", 1.5, 1.6, 0, 0.9, -24, -19, DARK_WOOD),
        solid("Boat", (0, -0.25, -26), (1.6, 0.5, 3.4), [0.55, 0.30, 0.20, 1], collider=False),
        street_light("JettyLight", 2.5, -18.5),
        # Shrubs and a fountain to hide behind; the west strip along the villa is unlit.
        ms.tree("Willow", -9, -14, 2.6), ms.tree("Oak", 8, -12, 2.4),
        solid("ShrubA", (-11.5, 0.5, -1), (1.2, 1.0, 1.4), HEDGE),
        solid("ShrubB", (-11.5, 0.5, 6), (1.2, 1.0, 1.6), HEDGE),
        solid("Fountain", (5, 0.4, -10), (2.2, 0.8, 2.2), [0.6, 0.6, 0.62, 1], shape="Cylinder"),
        span("Path", -0.8, 0.8, 0, 0.02, -19, -2.2, [0.55, 0.52, 0.48, 1], collider=False),
    ]


def villa():
    wall = STUCCO
    return [
        span("VillaFloor", -7, 7, -0.05, 0.02, -2, 9, PARQUET, tag="Footsteps/Wood"),
        # The front door is locked and lit; the side door in the west wall is the way in.
        span("FrontWall", -7.2, 7.2, 0, TOP, -2.2, -2, wall),
        solid("FrontDoor", (0, 1.1, -2.25), (1.4, 2.2, 0.1), [0.30, 0.20, 0.12, 1],
              collider=False),
        lamp("PorchLamp", 0, -2.7, y=2.6, reach=6.0),
        *ms.walls_with_gaps("WestWall", "z", -7.1, -2, 9, [(2.0, 3.4)], wall),
        span("EastWall", 7, 7.2, 0, TOP, -2, 9, wall),
        span("BackWall", -7.2, 7.2, 0, TOP, 9, 9.2, wall),
        span("Roof", -7.6, 7.6, TOP, TOP + 0.3, -2.6, 9.6, [0.42, 0.18, 0.14, 1]),
        ms.door("SideDoor", SIDE_DOOR_HINGE, 1.4, [0.35, 0.25, 0.15, 1], facing=90),
        # The lounge (z -2..4) and the study behind it.
        *ms.walls_with_gaps("StudyWall", "x", 4, -7, 7, [(-1.0, 1.0)], PLASTER),
        ms.furniture("Sofa", (-3, 0.4, -1.2), (2.6, 0.8, 0.9), [0.25, 0.30, 0.45, 1]),
        ms.furniture("LowTable", (-3, 0.22, 0.3), (1.4, 0.44, 0.7), DARK_WOOD),
        ms.furniture("Piano", (4.8, 0.55, 1.5), (1.6, 1.1, 0.7), [0.08, 0.08, 0.08, 1]),
        lamp("LoungeLamp", 0, 1, y=TOP - 0.25),
        ms.furniture("Desk", (3.0, 0.4, 8.2), (2.0, 0.8, 0.9), DARK_WOOD),
        ms.furniture("Bookcase", (-5, 1.0, 8.6), (2.4, 2.0, 0.5), [0.40, 0.26, 0.15, 1]),
        lamp("StudyLamp", 1, 6.5, y=TOP - 0.25),
        interactable("WatchCase", "watchCase06", list(WATCH_CASE), [0.7, 0.22, 0.45], WATCHES,
                     "Take the watches",
                     [ms.objective_done(), ms.show("watchCase06", False), ms.show("exitZone06"),
                      call("levelSceneManager", "Game_Manager", "RunParticle_System")]),
    ]


def zones():
    inside = {"name": "SideDoorZone", "position": [-5.6, 1.0, 2.7],
              "components": [{"$type": "BoxCollider", "isTrigger": True, "size": [1.6, 2, 2.4]},
                             {"$type": "GeneralDetector", "disableCollider": True,
                              "eventOnTriggerEnter": [ms.objective_done()]}]}
    exit_zone = {"$id": "exitZone06", "name": "JettyZone", "active": False,
                 "position": [JETTY[0], 1.0, JETTY[1]],
                 "components": [{"$type": "BoxCollider", "isTrigger": True, "size": [3, 2, 3]},
                                {"$type": "GeneralDetector", "disableCollider": True,
                                 "eventOnTriggerEnter": [ms.objective_done()]}]}
    return [inside, exit_zone]


def lakeside_villa():
    objects = [*garden(), *villa(), *zones(), *guard(),
               {"name": "Navigation", "components": [{"$type": "NavMeshSurface"}]},
               ms.hide_steal_button(), scene_health_bar.show_in_level()]
    return {"$id": "level06", "name": "Level06", "active": False, "children": objects + [
        ms.marker("marker06a", (-7.3, 2.6, 2.7)),
        ms.marker("marker06b", (WATCH_CASE[0], WATCH_CASE[1] + 0.7, WATCH_CASE[2])),
        ms.marker("marker06c", (JETTY[0], 1.8, JETTY[1])),
        {"$id": "spawn06", "name": "SpawnPoints", "children": [
            {"$id": "start06", "name": "PlayerStart", "position": [0, 0.1, -21.5],
             "components": [{"$type": "PlayerSpawner", "Player": ref("player")}]}]},
    ]}


def level_data(data):
    data.update({
        "Objectives": [{"Instruction": line, "ObjectiveMarker": ref(f"marker{N}{chr(97 + i)}"),
                        "OnObjectiveComplete": []} for i, line in enumerate(OBJECTIVES)],
        "Minutes": TIME[0], "Seconds": TIME[1]})
    return data

