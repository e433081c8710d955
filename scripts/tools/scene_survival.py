"""The survival level: a walled courtyard where three guards hunt the thief until the clock runs
out. Hedges and a fountain stand in the middle to run round; in the north-west corner a
garden shed is reached only by crawling through a low gap in its thick wall, too low for a
guard, so a thief who gets there in time sits it out. The guards notice the thief anywhere in
the courtyard; their punches empty the health bar and the thief is caught.

Imported by make_scenes.py, which writes it as Scenes/GamePlay/Survival.json.
"""
from make_scenes import CRAWL_HEIGHT, image, lamp, rect, ref, solid, span
from scene_missions import hide_steal_button

PAVING = [0.42, 0.40, 0.38, 1]
COURTYARD_WALL = [0.55, 0.48, 0.40, 1]
HEDGE = [0.14, 0.34, 0.14, 1]
SHED = [0.38, 0.26, 0.16, 1]
HEALTH_RED = [0.85, 0.15, 0.15, 1]

HALF = 14.0  # the courtyard is 28 m square
TOP = 3.0
# The shed's inside, and the crawl gap in its 2 m thick south wall.
SHED_X = (-HALF, -7.8)
SHED_Z = (8.0, HALF)
WALL_Z = (6.0, 8.0)
GAP_X = (-11.5, -10.3)
HIDEOUT = (-10.9, 11.0)
GUARD_STARTS = [(12.0, 12.0), (12.0, -12.0), (12.0, 0.0)]
PATROL = [(8, 8), (8, -8), (-6, -8), (0, 0), (6, 4), (-4, 3)]

MINUTES, SECONDS = 1, 0
OBJECTIVE = "Stay free until the clock runs out"
BRIEF = ("Survival.\nThree guards are on your trail in the courtyard. Stay free until the "
         "clock runs out. Crawl into the old shed if you can.")


def courtyard():
    w = 0.3
    return [
        span("Paving", -HALF, HALF, -0.2, 0, -HALF, HALF, PAVING),
        span("NorthWall", -HALF - w, HALF + w, 0, TOP, HALF, HALF + w, COURTYARD_WALL),
        span("SouthWall", -HALF - w, HALF + w, 0, TOP, -HALF - w, -HALF, COURTYARD_WALL),
        span("WestWall", -HALF - w, -HALF, 0, TOP, -HALF, HALF, COURTYARD_WALL),
        span("EastWall", HALF, HALF + w, 0, TOP, -HALF, HALF, COURTYARD_WALL),
        # Something to run round.
        *[span(f"Hedge{i}", x - 1, x + 1, 0, 1.6, z - 1, z + 1, HEDGE)
          for i, (x, z) in enumerate([(-5, -4), (5, -4), (-5, 4), (5, 4)])],
        solid("Fountain", (0, 0.5, 0), (2.4, 0.5, 2.4), [0.6, 0.62, 0.66, 1], shape="Cylinder"),
        span("FountainBlock", -0.85, 0.85, 0, 1.0, -0.85, 0.85, [0.6, 0.62, 0.66, 1]),
        lamp("LampSouth", 0, -7, y=TOP + 1.5, reach=14.0),
        lamp("LampNorth", 0, 7, y=TOP + 1.5, reach=14.0),
    ]


def shed():
    """Its south wall is 2 m thick with a gap CRAWL_HEIGHT high: a crouching thief gets
    through, a guard does not."""
    x0, x1 = SHED_X
    return [
        span("ShedWallWestPart", x0, GAP_X[0], 0, TOP, *WALL_Z, SHED),
        span("ShedWallEastPart", GAP_X[1], x1, 0, TOP, *WALL_Z, SHED),
        span("ShedCrawlLintel", *GAP_X, CRAWL_HEIGHT, TOP, *WALL_Z, SHED),
        span("ShedEastWall", x1 - 0.3, x1, 0, TOP, WALL_Z[1], SHED_Z[1], SHED),
        span("ShedRoof", x0, x1, TOP, TOP + 0.2, WALL_Z[0], SHED_Z[1], [0.25, 0.18, 0.12, 1]),
        lamp("ShedLamp", HIDEOUT[0], HIDEOUT[1], y=TOP - 0.25, reach=5.0),
    ]


def guards():
    route = {"$id": "survivalRoute", "name": "GuardRoute", "children": [
        {"name": f"Point{i}", "position": [x, 0, z]} for i, (x, z) in enumerate(PATROL)]}
    hunters = [{
        "$prefab": "Prefabs/Guard", "$id": f"survivalGuard{i}", "name": f"Guard{i}",
        "position": [x, 0, z], "rotation": [0, 180 + 45 * (i - 1), 0],
        "overrides": {"$root": {"components": {
            "FollowThePerson": {"playerObject": ref("player"), "distanceFromPlayer": 40,
                                "rangeToRun": 2, "rangeToPunch": 1.2},
            "NpcController": {"wayPointParent": ref("survivalRoute"),
                              "controllerType": "RandomAI",
                              "playerHealth": ref("healthBarSurvival")}}}}}
        for i, (x, z) in enumerate(GUARD_STARTS)]
    return [route, *hunters]


def survival_level():
    from scene_level08 import hud_underlay
    objects = [
        hide_steal_button(),
        {"name": "Navigation", "components": [{"$type": "NavMeshSurface"}]},
        *courtyard(), *shed(), *guards(),
        hud_underlay("SurvivalPanels", [
            image("HealthBar", rect((0, 1), pos=(160, -110), size=(240, 22)), HEALTH_RED,
                  "healthBarSurvival", raycast=False, active=False)]),
        {"$id": "spawnSurvival", "name": "SpawnPoints", "children": [
            {"$id": "startSurvival", "name": "PlayerStart", "position": [0, 0.05, -10],
             "components": [{"$type": "PlayerSpawner", "Player": ref("player")}]}]},
    ]
    return {"$id": "survivalLevel", "name": "SurvivalLevel", "active": False,
            "children": objects}


def survival_include():
    return {"$type": "SceneInclude", "objects": [survival_level()]}


def survival_data(coin_rewards):
    """The controller's `SurvivalLevel` record."""
    return {"LevelName": "Survival", "LevelObject": ref("survivalLevel"), "LevelBrief": BRIEF,
            "PrimaryPlayer": {"PlayerIndex": 0, "SpawnPoint": ref("startSurvival")},
            "EnableSecondaryPlayers": False, "SecondaryPlayers": [], "Items": [],
            "Objectives": [{"Instruction": OBJECTIVE, "OnObjectiveComplete": []}],
            "EnableTimer": True, "Minutes": MINUTES, "Seconds": SECONDS,
            "RevivalMinutes": 0, "RevivalSeconds": 0, "EnableRewards": True,
            "LevelRewards": coin_rewards(150), "isCutSceneObjective": False,
            "isPlayerCarActive": False, "levelno": 0}

