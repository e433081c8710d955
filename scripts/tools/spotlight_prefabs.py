"""The house ads' spotlight panel, one prefab per orientation
(assets/Resources/MirelGames/Tollgate/MirelAds/Prefabs/SpotlightAd (<orientation>).json).

A small framed video with the promoted game's title and a play button that opens its store
page, beside the main menu's column of buttons so the menu stays usable under it. Written by
make_scenes.py.
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
PREFABS = ROOT / "assets" / "Resources" / "MirelGames" / "Tollgate" / "MirelAds" / "Prefabs"

FRAME = [0.08, 0.09, 0.14, 0.96]
GOLD = [0.95, 0.76, 0.25, 1.0]
WHITE = [1.0, 1.0, 1.0, 1.0]
GREEN = [0.20, 0.62, 0.35, 1.0]
GLARE = [1.0, 1.0, 1.0, 0.06]

# Under the app-open loader (31000), over every scene canvas.
SORTING_ORDER = 30000

# orientation: (reference resolution, panel position, panel size)
LAYOUTS = {
    "Landscape": ([1280, 720], [450, -30], [340, 250]),
    "Portrait": ([720, 1280], [0, -430], [560, 400]),
}


def rect(anchor_min, anchor_max, pos, size, pivot=(0.5, 0.5)):
    return {"$type": "RectTransform", "anchorMin": list(anchor_min),
            "anchorMax": list(anchor_max), "anchoredPosition": list(pos),
            "sizeDelta": list(size), "pivot": list(pivot)}


def centred(pos, size):
    return rect((0.5, 0.5), (0.5, 0.5), pos, size)


def spotlight(orientation):
    resolution, position, size = LAYOUTS[orientation]
    width, height = size
    video_height = round((width - 20) * 9 / 16)  # the clips are 16:9
    video_y = (height - video_height) / 2 - 10  # the video at the top, a bar below it
    return {"$type": "Prefab", "root": {
        "$id": "spotlight", "name": f"SpotlightAd ({orientation})",
        "components": [
            {"$type": "Canvas", "referenceResolution": resolution, "matchWidthOrHeight": 0.5,
             "sortingOrder": SORTING_ORDER},
            rect((0, 0), (1, 1), (0, 0), (0, 0)),
            {"$type": "CanvasGroup", "alpha": 1, "interactable": True, "blocksRaycasts": True}],
        "children": [{
            "$id": "panel", "name": "Panel",
            "components": [
                centred(position, size),
                {"$type": "Image", "color": FRAME, "raycastTarget": True},
                {"$type": "VideoPlayer", "playOnAwake": False, "targetImage": {"$ref": "video"}},
                {"$type": "TG_SpotlightAd", "GameTitle": {"$ref": "title"},
                 "PlayButton": {"$ref": "play"}, "GlareObject": {"$ref": "glare"},
                 "videoPlayer": {"$ref": "panel"}}],
            "children": [
                {"$id": "video", "name": "Video",
                 "components": [centred((0, video_y), (width - 20, video_height)),
                                {"$type": "RawImage", "color": WHITE, "raycastTarget": False}]},
                {"$id": "glare", "name": "Glare",
                 "components": [centred((0, video_y + video_height / 4),
                                        (width - 20, video_height / 2)),
                                {"$type": "Image", "color": GLARE, "raycastTarget": False}]},
                {"$id": "title", "name": "GameTitle",
                 "components": [centred((-60, -height / 2 + 30), (width - 150, 40)),
                                {"$type": "Text", "text": "", "fontSize": 18, "color": GOLD,
                                 "alignment": "MiddleLeft", "raycastTarget": False}]},
                {"$id": "play", "name": "SpotlightPlayButton",
                 "components": [centred((width / 2 - 60, -height / 2 + 30), (100, 44)),
                                {"$type": "Image", "color": GREEN},
                                {"$type": "Button", "onClick": []}],
                 "children": [{"name": "Label", "components": [
                     rect((0, 0), (1, 1), (0, 0), (0, 0)),
                     {"$type": "Text", "text": "PLAY", "fontSize": 22, "color": WHITE,
                      "alignment": "MiddleCenter", "raycastTarget": False}]}]},
            ]}]}}


def write_spotlight_prefabs():
    PREFABS.mkdir(parents=True, exist_ok=True)
    for orientation in LAYOUTS:
        path = PREFABS / f"SpotlightAd ({orientation}).json"
        path.write_text(json.dumps(spotlight(orientation), indent=1) + "\n")
    print("spotlight prefabs written to", PREFABS)
