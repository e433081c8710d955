"""Level 7, the pawnbroker's: the thief comes in from the alley by the yard gate, finds the
iron rod in the tool chest by the gate, knocks out the pawnbroker's dog with it, lets himself
in by the back door and takes the gold from the display case in the dark back room, while the
pawnbroker walks his lit shop beyond the wall.

Also the thief's rod rig, a child of the first-person player in every level: the rod in hand
and its hit volume, taken in hand by the HUD's ROD button once the rod has been found.

Imported by make_scenes.py; the level's ids follow its pattern (level07, marker07a/b/c,
start07).
"""
import scene_health_bar
import scene_missions as ms
from make_scenes import (DARK_WOOD, METAL, PLASTER, call, interactable, lamp, ref, solid, span,
                         street_light)

N = "07"
TOP = 3.0
COBBLES = [0.38, 0.37, 0.36, 1]
BRICK_RED = [0.50, 0.25, 0.20, 1]
GOLD_BARS = [0.95, 0.78, 0.25, 1]
GLASS = [0.70, 0.85, 0.95, 0.35]

OBJECTIVES = ["Find the iron rod in the tool chest", "Keep the dog quiet",
              "Take the gold from the display case"]
TIME = (3, 30)

DOG_ROUTE = [(4.0, -4.0), (5.0, -9.5)]
SHOP_ROUTE = [(-4.0, 7.0), (4.0, 7.0)]
CHEST = (-6.0, -10.6)
CASE = (3.0, 1.0, 3.0)


def rod_rig():
    """The rod rig under the player: the model (hidden until taken in hand) on the rod
    animator, and the hit volume in front of the thief, from the ground to his chest, so a
    swing reaches a dog as well as a man."""
    model = {"$id": "rodModel", "name": "IronRod", "active": False, "position": [0.3, 1.2, 0.5],
             "components": [{"$type": "Animator", "controller": "Animators/IronRod"}],
             "children": [solid("Bar", (0, 0, 0.25), (0.05, 0.05, 0.6), METAL, collider=False,
                                shape="Cylinder", rotation=(90, 0, 0))]}
    volume = {"$id": "rodHitVolume", "name": "RodHitVolume", "layer": 14,
              "position": [0, 0.75, 1.0],
              "components": [{"$type": "CapsuleCollider", "$enabled": False, "isTrigger": True,
                              "radius": 0.45, "height": 1.5}]}
    return {"name": "WeaponRig", "components": [
        {"$type": "AudioSource", "playOnAwake": False, "clip": "Sounds/Player/Crouch"},
        {"$type": "WeaponBehavior", "weaponItems": {
            "weaponObject": ref("rodModel"), "weaponButton": ref("hitButton")}},
        {"$type": "WeaponAttack", "eventType": "OnClick", "actionButton": ref("hitButton"),
         "weaponObject": ref("rodModel"), "weponObj": ref("rodHitVolume")}],
        "children": [model, volume]}


def npc(prefab, object_id, name, route_id, route, sense, color=None):
    points = {"$id": route_id, "name": name + "Route", "children": [
        {"name": f"Point{i}", "position": [x, 0.05, z]} for i, (x, z) in enumerate(route)]}
    overrides = {"$root": {"components": {
        "NpcController": {"controllerType": "SequentialAI", "wayPointParent": ref(route_id),
                          "playerHealth": ref(scene_health_bar.FILL)},
        "FollowThePerson": {"playerObject": ref("player"), **sense}}}}
    figure = {"$prefab": prefab, "$id": object_id, "name": name,
              "position": [route[0][0], 0.05, route[0][1]], "overrides": overrides}
    return [points, figure]


def dog():
    # A dog goes by its nose: the plain notice radius, through fences and in the dark.
    entries = npc("Prefabs/Dog", "dog07", "Dog", "dogRoute07", DOG_ROUTE,
                  {"distanceFromPlayer": 5.0, "rangeToRun": 2.5, "rangeToPunch": 1.2})
    entries[1]["overrides"]["$root"]["components"]["CharacterDamage"] = {
        "OnDeadEvent": [ms.objective_done()]}
    return entries


def pawnbroker():
    return npc("Prefabs/Guard", "pawnbroker07", "Pawnbroker", "shopRoute07", SHOP_ROUTE,
               {"distanceFromPlayer": 8.0, "rangeToRun": 4.0, "rangeToPunch": 1.2,
                "useLineOfSight": True, "viewAngle": 120.0, "crouchNoticeRadius": 4.0,
                "darkNoticeRadius": 2.0, "hearingRadius": 5.0})


def yard():
    return [
        span("Alley", -10, 10, -0.2, 0, -20, -12, COBBLES),
        span("AlleyWall", -10, 10, 0, 3, -20.4, -20, BRICK_RED),
        street_light("AlleyLight", 7, -19.5),
        span("Yard", -8, 8, -0.2, 0, -12, -2, [0.30, 0.28, 0.24, 1], tag="Footsteps/Grass"),
        *ms.walls_with_gaps("YardFence", "x", -12, -8, 8, [(-4.0, -2.5)], DARK_WOOD, height=1.9,
                            lintel=1.9),
        span("FenceWest", -8.2, -8, 0, 1.9, -12, -2, DARK_WOOD),
        span("FenceEast", 8, 8.2, 0, 1.9, -12, -2, DARK_WOOD),
        ms.chest("ToolChest", CHEST[0], CHEST[1], [("rodDrawer07", 0.7, {
            "loot": METAL, "on_open": [call("levelSceneManager", "Game_Manager", "GetIronRoad")]})],
            facing_z=1),
        ms.furniture("Kennel", (6.5, 0.5, -3.2), (1.2, 1.0, 1.2), [0.45, 0.30, 0.18, 1]),
        ms.furniture("Bins", (-6.8, 0.5, -3.0), (1.0, 1.0, 0.8), [0.20, 0.32, 0.24, 1]),
        span("Crates", 0.8, 2.4, 0, 1.0, -11.6, -10.8, [0.60, 0.45, 0.25, 1]),
    ]


def shop():
    return [
        span("ShopFloor", -7, 7, -0.05, 0.02, -2, 10, [0.40, 0.32, 0.26, 1], tag="Footsteps/Wood"),
        *ms.walls_with_gaps("BackWall", "x", -2, -7.2, 7.2, [(-0.8, 0.8)], BRICK_RED),
        span("ShopWest", -7.2, -7, 0, TOP, -2, 10, BRICK_RED),
        span("ShopEast", 7, 7.2, 0, TOP, -2, 10, BRICK_RED),
        span("ShopFront", -7.2, 7.2, 0, TOP, 10, 10.2, BRICK_RED),
        span("ShopRoof", -7.6, 7.6, TOP, TOP + 0.3, -2.4, 10.6, [0.30, 0.30, 0.32, 1]),
        lamp("BackDoorLamp", 1.6, -2.5, y=2.6, reach=3.0),
        # The dark back room (z -2..4), the lit shop beyond a wall with one doorway at the west.
        *ms.walls_with_gaps("ShopWall", "x", 4, -7, 7, [(-5.6, -4.4)], PLASTER),
        ms.furniture("Shelves", (-5.5, 1.0, -1.2), (2.6, 2.0, 0.6), DARK_WOOD),
        ms.furniture("Safe", (5.8, 0.55, -1.0), (1.0, 1.1, 1.0), METAL),
        ms.furniture("CaseStand", (CASE[0], 0.45, CASE[2]), (1.4, 0.9, 0.7), DARK_WOOD),
        interactable("DisplayCase", "displayCase07", list(CASE), [1.2, 0.2, 0.5], GOLD_BARS,
                     "Take the gold",
                     [ms.objective_done(), ms.show("displayCase07", False),
                      call("levelSceneManager", "Game_Manager", "RunParticle_System")]),
        solid("CaseGlass", (CASE[0], CASE[1] + 0.25, CASE[2] + 0.05), (1.3, 0.3, 0.55), GLASS,
              collider=False),
        ms.furniture("Counter", (0, 0.5, 8.5), (5, 1.0, 0.8), [0.30, 0.22, 0.16, 1]),
        ms.furniture("Cabinet", (-5.8, 1.0, 8.8), (1.6, 2.0, 0.6), [0.35, 0.25, 0.18, 1]),
        lamp("ShopLampWest", -3, 7, y=TOP - 0.25),
        lamp("ShopLampEast", 3, 7, y=TOP - 0.25),
    ]


def pawnbrokers():
    objects = [*yard(), *shop(), *dog(), *pawnbroker(),
               {"name": "Navigation", "components": [{"$type": "NavMeshSurface"}]},
               ms.hide_steal_button(), scene_health_bar.show_in_level()]
    return {"$id": "level07", "name": "Level07", "active": False, "children": objects + [
        ms.marker("marker07a", (CHEST[0], 1.6, CHEST[1])),
        ms.marker("marker07b", (DOG_ROUTE[0][0], 1.5, DOG_ROUTE[0][1])),
        ms.marker("marker07c", (CASE[0], CASE[1] + 0.8, CASE[2])),
        {"$id": "spawn07", "name": "SpawnPoints", "children": [
            {"$id": "start07", "name": "PlayerStart", "position": [-3.2, 0.1, -17],
             "components": [{"$type": "PlayerSpawner", "Player": ref("player")}]}]},
    ]}


def level_data(data):
    data.update({
        "Objectives": [{"Instruction": line, "ObjectiveMarker": ref(f"marker{N}{chr(97 + i)}"),
                        "OnObjectiveComplete": []} for i, line in enumerate(OBJECTIVES)],
        "Minutes": TIME[0], "Seconds": TIME[1]})
    return data
