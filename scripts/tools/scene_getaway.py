"""The getaway of levels 9 and 10: a level's own minimap (a top-down camera over the thief, drawn
in the top left corner, under the objective, with the route over the level's navigation mesh to the hideout) and
the hideout's two zones: arriving there in the getaway car completes the objective, gets the
thief out and closes the cars.

Imported by the level modules; `prefix` keeps the ids of each level apart.
"""
from make_scenes import GOLD, call, ref
from scene_missions import show


def navigation(prefix):
    """The level's navigation mesh, built from its colliders when the level shows."""
    return {"$id": prefix + "NavMesh", "name": "NavMesh",
            "components": [{"$type": "NavMeshSurface"}]}


def minimap(prefix, destination_id, guided_by_level):
    """The minimap and its route. With `guided_by_level` the route to the destination is switched
    on by the level rule (a marker and a distance setter that start disabled); otherwise the
    minimap routes to it from the start."""
    camera = {"$id": prefix + "MapCamera", "name": "MinimapCamera",
              "components": [{"$type": "MinimapCamera", "target": ref("player"),
                              "height": 60, "size": 30}]}
    requirement = {"$type": "MinimapRequirnment", "miniMapRenderer": ref(prefix + "Map"),
                   "playerMiniMapCamera": ref(prefix + "MapCamera"),
                   "playerMinimapRoutes": ref(prefix + "Map")}
    if not guided_by_level:
        requirement["PlayerMinimapDestinationpoint"] = ref(destination_id)
    parts = [camera,
             {"$id": prefix + "Map", "name": "Minimap",
              "components": [{"$type": "MinimapRenderer", "camera": ref(prefix + "MapCamera"),
                              "corner": "TopLeft", "margin": [20, 120],
                              "screenShare": 0.3},
                             {"$type": "MinimapRoute", "color": list(GOLD), "width": 4},
                             requirement]}]
    if guided_by_level:
        parts.append({"name": "MinimapGuide", "components": [
            {"$type": "MinimapDistanceSettter", "$enabled": False,
             "minimap": ref(prefix + "Map"), "destination": ref(destination_id),
             "minimapCamera": ref(prefix + "MapCamera")},
            {"$type": "ActivateMinimapItemDistantSetterScript",
             "minimapDistanceSettter": ref(prefix + "MinimapGuide"),
             "minimapItem": ref(destination_id)}], "$id": prefix + "MinimapGuide"})
    return {"name": "MinimapRig", "children": parts}


def hideout_zones(prefix, centre, size, car_id, guided_by_level, marker_id):
    """Where the drive ends. The arrival zone counts the getaway car once; the destination zone
    gets the thief out and hides itself. The destination shows on the minimap."""
    x, y, z = centre
    item = {"$type": "MinimapItem", "icon": "Sprites/UI/MinimapDestination",
            "color": list(GOLD), "size": 18, "keepOnEdge": True}
    if guided_by_level:
        item["$enabled"] = False
    return [
        {"$id": prefix + "Arrival", "name": "HideoutArrival", "position": [x, y, z],
         "components": [{"$type": "BoxCollider", "isTrigger": True, "size": list(size)},
                        {"$type": "CarDetection", "carPlayer": ref(car_id)}]},
        {"$id": prefix + "Hideout", "name": "HideoutZone", "position": [x, y, z],
         "components": [{"$type": "BoxCollider", "isTrigger": True, "size": list(size)},
                        {"$type": "zoneDetector", "MinimapRequirnment": ref(prefix + "Map")},
                        item]},
        {"$id": marker_id, "name": "Marker", "position": [x, y + 2.0, z], "active": False,
         "scale": [0.6, 0.6, 0.6],
         "components": [{"$type": "ShapeRenderer", "shape": "Sphere", "color": GOLD}]},
    ]


def iron_rod(object_id, position):
    """Shown when its drawer opens; taking it arms the thief, and only an armed thief may take a
    car. The animator moves the rod itself, so it sits at the origin of its slot."""
    rod = {"$id": object_id, "name": "IronRod", "layer": 9, "active": False,
           "scale": [0.9, 0.05, 0.05],
           "components": [
               {"$type": "ShapeRenderer", "shape": "Box", "color": [0.4, 0.4, 0.45, 1]},
               {"$type": "BoxCollider", "size": [1.0, 3.0, 3.0]},
               {"$type": "Animator", "controller": "Animators/IronRodPickup"},
               {"$type": "InteractableObject", "promptMessage": "Take the iron rod",
                "OnFocus": [call("promptText", "Text", "SetText", "Take the iron rod")],
                "OnInteract": [show(object_id, False),
                               call("levelSceneManager", "Game_Manager", "GetIronRoad")]}]}
    return {"name": "IronRodSlot", "position": [round(v, 3) for v in position], "children": [rod]}
