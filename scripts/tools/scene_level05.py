"""Level 5, the art collector's gallery: a security camera watches the hall in front of the
painting. The thief comes in by the side door, sprays the camera blind from the spray spot by
the left wall, then takes the painting. Walking into the camera's cone while it still sees
raises the alarm, and the level is lost two seconds later.

Imported by make_scenes.py; the level's ids follow its pattern (level05, marker05a/b, start05).
"""

# The camera's lens over the back wall, and the cone it watches: pointed down the hall toward
# the door, apex at the lens.
LENS = (0.0, 2.7, 8.6)
CONE_CENTRE = (0.0, 1.45, 6.0)
CONE_TILT = 61.4  # degrees about x: the cone's axis from the floor ahead up to the lens
CONE_LENGTH = 5.7
CONE_WIDTH = 4.0
SPRAY_SPOT = (-5.7, 1.3, 0.5)
PAINTING = (0.0, 1.6, 8.85)
SPRAY_SECONDS = 2.0

MARBLE = [0.86, 0.85, 0.82, 1]
GALLERY_WALL = [0.62, 0.12, 0.16, 1]
CAMERA_GREY = [0.18, 0.19, 0.22, 1]
CANVAS = [0.20, 0.42, 0.62, 1]
FRAME = [0.80, 0.62, 0.20, 1]
SPRAY_RED = [0.9, 0.2, 0.2, 1]
MAP_GOAL = [1.0, 0.80, 0.20, 1]


def minimap():
    """The map in the top left corner, under the objective line: the thief's place and the way
    over the navigation mesh to the spray spot, then (once the camera is blind) to the
    painting. The level rule switches the first marker and its guide on."""
    from make_scenes import ref
    return [
        {"name": "Navigation", "components": [{"$type": "NavMeshSurface"}]},
        {"$id": "mapCamera05", "name": "MinimapCamera", "components": [
            # Cut above the thief's head, so the hall shows under its ceiling.
            {"$type": "MinimapCamera", "target": ref("player"), "height": 30, "size": 12,
             "clipAbove": 2.5},
            {"$type": "MinimapItem", "icon": "Sprites/UI/MinimapPlayer",
             "color": [0.35, 0.85, 0.95, 1], "size": 16}]},
        {"$id": "minimap05", "name": "Minimap", "components": [
            {"$type": "MinimapRenderer", "corner": "TopLeft", "margin": [20, 120],
             "screenShare": 0.3},
            {"$type": "MinimapRoute"},
            {"$type": "MinimapRequirnment", "miniMapRenderer": ref("minimap05"),
             "playerMiniMapCamera": ref("mapCamera05"), "playerMinimapRoutes": ref("minimap05")}]},
        {"$id": "sprayGuide05", "name": "SprayGuide", "components": [
            {"$type": "MinimapDistanceSettter", "$enabled": False, "minimap": ref("minimap05"),
             "destination": ref("spraySpot05"), "minimapCamera": ref("mapCamera05")},
            {"$type": "ActivateMinimapItemDistantSetterScript",
             "minimapDistanceSettter": ref("sprayGuide05"), "minimapItem": ref("spraySpot05")}]},
        {"$id": "paintingGuide05", "name": "PaintingGuide", "components": [
            {"$type": "MinimapDistanceSettter", "$enabled": False, "minimap": ref("minimap05"),
             "destination": ref("painting05"), "minimapCamera": ref("mapCamera05")}]},
    ]


def art_collector():
    from make_scenes import GOLD, ref, call, span, solid, lamp

    gc = "gameController"
    top = 3.2
    camera_cone = {
        "$id": "cameraCone05", "name": "CameraCone", "position": list(CONE_CENTRE),
        "rotation": [CONE_TILT, 0, 0], "scale": [CONE_WIDTH, CONE_LENGTH / 2, CONE_WIDTH],
        "components": [
            {"$type": "ShapeRenderer", "shape": "Cone", "color": [1, 0.92, 0.02, 0.3]},
            # The watched volume: a slim prism inside the drawn cone.
            {"$type": "BoxCollider", "isTrigger": True, "size": [0.6, 1.0, 0.6]},
            {"$type": "SecurityCameraDetector", "lens": ref("lens05")}]}
    spray_particles = {
        "$id": "sprayParticles05", "name": "SprayParticles", "active": False,
        "position": [SPRAY_SPOT[0] + 0.5, SPRAY_SPOT[1] + 0.3, SPRAY_SPOT[2] + 0.5],
        "rotation": [60, 0, 0],
        "components": [{"$type": "ParticleSystem", "burstCount": 20, "emissionRate": 60,
                        "lifetime": 1.2, "startSpeed": 3.0, "coneAngle": 15, "gravity": 0.5,
                        "startSize": 0.12, "endSize": 0.4,
                        "startColor": [0.8, 0.8, 0.8, 0.9], "endColor": [0.6, 0.6, 0.6, 0],
                        "randomSeed": 5}]}
    objects = [
        # The garden in front, the gallery's walls with a side door on the left.
        span("Garden", -9, 9, -0.2, 0, -14, -3, [0.22, 0.42, 0.20, 1], tag="Footsteps/Grass"),
        span("HallFloor", -7, 7, -0.2, 0, -3, 9.2, MARBLE),
        span("FrontWallLeft", -7, -4, 0, top, -3.2, -3, GALLERY_WALL),
        span("FrontWallRight", -2, 7, 0, top, -3.2, -3, GALLERY_WALL),
        span("DoorLintel", -4, -2, 2.3, top, -3.2, -3, GALLERY_WALL),
        span("LeftWall", -7.2, -7, 0, top, -3.2, 9.4, GALLERY_WALL),
        span("RightWall", 7, 7.2, 0, top, -3.2, 9.4, GALLERY_WALL),
        span("BackWall", -7, 7, 0, top, 9.0, 9.2, GALLERY_WALL),
        span("Ceiling", -7.2, 7.2, top, top + 0.2, -3.2, 9.4, [0.9, 0.9, 0.88, 1]),
        # Plinths with sculptures down the right side; benches in the middle.
        *[solid(f"Plinth{i}", (5.5, 0.5, z), (0.8, 1.0, 0.8), MARBLE) for i, z in
          enumerate((-1.0, 2.5, 6.0))],
        *[solid(f"Sculpture{i}", (5.5, 1.35, z), (0.5, 0.7, 0.5), [0.7, 0.6, 0.45, 1],
                collider=False, shape="Sphere") for i, z in enumerate((-1.0, 2.5, 6.0))],
        span("Bench", -1.2, 1.2, 0, 0.45, 0.2, 0.8, [0.30, 0.20, 0.12, 1]),
        *[span(f"SmallPainting{i}", 6.9, 6.98, 1.2, 2.0, z - 0.6, z + 0.6, CANVAS,
               collider=False) for i, z in enumerate((0.8, 4.2))],
        lamp("HallLampFront", 0, 0, y=top - 0.25),
        lamp("HallLampBack", 0, 6, y=top - 0.25),

        # The camera on the back wall and its cone.
        {"$id": "lens05", "name": "SecurityCamera", "position": list(LENS),
         "children": [solid("Housing", (0, 0, 0), (0.3, 0.25, 0.45), CAMERA_GREY,
                            collider=False),
                      solid("Lens", (0, -0.05, -0.25), (0.14, 0.14, 0.08), [0.05, 0.05, 0.1, 1],
                            collider=False, shape="Sphere")]},
        camera_cone,

        # The spray spot: its marker shows when the thief comes near; using it sprays the
        # camera blind.
        {"name": "SprayZone", "position": [SPRAY_SPOT[0] + 1.5, 1.0, SPRAY_SPOT[2]],
         "components": [{"$type": "BoxCollider", "isTrigger": True, "size": [3, 2, 3]},
                        {"$type": "GeneralDetector",
                         "eventOnTriggerEnter": [call("sprayMaker05", "SprayMaker",
                                                      "ActiveSprayLocationButton")]}]},
        {"$id": "sprayLogo05", "name": "SprayMarker", "active": False,
         "position": [SPRAY_SPOT[0] + 0.3, SPRAY_SPOT[1] + 0.8, SPRAY_SPOT[2]],
         "scale": [0.25, 0.25, 0.25],
         "components": [{"$type": "ShapeRenderer", "shape": "Sphere", "color": SPRAY_RED}]},
        {"$id": "spraySpot05", "name": "SpraySpot", "layer": 9, "position": list(SPRAY_SPOT),
         "scale": [0.12, 0.7, 0.7],
         "components": [
             {"$type": "ShapeRenderer", "shape": "Box", "color": SPRAY_RED},
             {"$type": "BoxCollider"},
             {"$type": "MinimapItem", "$enabled": False, "icon": "Sprites/UI/MinimapDestination",
              "color": MAP_GOAL},
             {"$type": "InteractableObject", "promptMessage": "Spray the camera blind",
              "OnFocus": [call("promptText", "Text", "SetText", "Spray the camera blind")],
              "OnInteract": [call("sprayMaker05", "SprayMaker", "RunParticleSystem"),
                             call("cameraCone05", "GameObject", "SetActive", False),
                             call(gc, "Brisk_GameController", "UpdateObjective"),
                             call("spraySpot05", "GameObject", "SetActive", False),
                             call("paintingMapMarker05", "GameObject", "SetActive", True),
                             call("paintingGuide05", "MinimapDistanceSettter",
                                  "SetValueOnMinimap")]}]},
        spray_particles,
        {"$id": "sprayMaker05", "name": "SprayCan",
         "components": [{"$type": "SprayMaker", "SprayParticle": ref("sprayParticles05"),
                         "SprayParticleObject": ref("sprayParticles05"),
                         "SprayLogo": ref("sprayLogo05"),
                         "SprayLocationObject": ref("spraySpot05"),
                         "StopParticletime": SPRAY_SECONDS}]},

        # The painting on the back wall.
        {"$id": "painting05", "name": "Painting", "layer": 9, "position": list(PAINTING),
         "scale": [1.6, 1.1, 0.1],
         "components": [
             {"$type": "ShapeRenderer", "shape": "Box", "color": CANVAS},
             {"$type": "BoxCollider"},
             {"$type": "InteractableObject", "promptMessage": "Take the painting",
              "OnFocus": [call("promptText", "Text", "SetText", "Take the painting")],
              "OnInteract": [call(gc, "Brisk_GameController", "UpdateObjective"),
                             call("painting05", "GameObject", "SetActive", False)]}],
         "children": [{"$id": "paintingMapMarker05", "name": "PaintingMapMarker", "active": False,
                       "components": [{"$type": "MinimapItem",
                                       "icon": "Sprites/UI/MinimapDestination",
                                       "color": MAP_GOAL}]}]},
        span("PaintingFrame", -0.9, 0.9, 0.95, 2.25, 8.94, 9.0, FRAME, collider=False),
    ]
    return {"$id": "level05", "name": "Level05", "active": False,
            "children": objects + minimap() + [
        {"$id": "marker05a", "name": "SprayMarkerObjective",
         "position": [SPRAY_SPOT[0] + 0.3, SPRAY_SPOT[1] + 1.3, SPRAY_SPOT[2]],
         "active": False, "scale": [0.3, 0.3, 0.3],
         "components": [{"$type": "ShapeRenderer", "shape": "Sphere", "color": GOLD}]},
        {"$id": "marker05b", "name": "PaintingMarker",
         "position": [PAINTING[0], PAINTING[1] + 1.0, PAINTING[2] - 0.4],
         "active": False, "scale": [0.3, 0.3, 0.3],
         "components": [{"$type": "ShapeRenderer", "shape": "Sphere", "color": GOLD}]},
        {"$id": "spawn05", "name": "SpawnPoints", "children": [
            {"$id": "start05", "name": "PlayerStart", "position": [-3, 0.05, -10],
             "components": [{"$type": "PlayerSpawner", "Player": ref("player")}]}]},
    ]}
