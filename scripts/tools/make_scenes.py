#!/usr/bin/env python3
"""Writes the game's menu and gameplay scene files (assets/Scenes/*.json).

The scenes are design data; this script keeps their layout consistent (one reference
resolution, one palette, the same button shape everywhere). Run it after changing a layout:
    python3 scripts/tools/make_scenes.py
"""
import json
import pathlib

import make_icons
import scene_figures

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCENES = ROOT / "assets" / "Scenes"

# ---- Palette (RGBA 0..1) ------------------------------------------------------------------
NIGHT = [0.05, 0.06, 0.10, 1.0]
PANEL = [0.10, 0.12, 0.18, 0.94]
GOLD = [0.95, 0.76, 0.25, 1.0]
WHITE = [1.0, 1.0, 1.0, 1.0]
DIM = [0.0, 0.0, 0.0, 0.6]
GREEN = [0.20, 0.62, 0.35, 1.0]
RED = [0.70, 0.20, 0.20, 1.0]
BLUE = [0.20, 0.38, 0.70, 1.0]
GREY = [0.35, 0.37, 0.42, 1.0]


def icon(name):
    """A picture drawn by make_icons.py."""
    return f"Sprites/UI/{name}"


def ref(object_id):
    return {"$ref": object_id}


def call(target, component, operation, argument=None):
    entry = {"target": ref(target), "component": component, "operation": operation}
    if argument is not None:
        entry["argument"] = argument
    return entry


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"$type": "RectTransform", "anchorMin": list(anchor_min),
            "anchorMax": list(anchor_max or anchor_min), "anchoredPosition": list(pos),
            "sizeDelta": list(size), "pivot": list(pivot)}


def stretch(margin=0):
    return rect((0, 0), (1, 1), size=(-2 * margin, -2 * margin))


def node(name, components, children=(), object_id=None, active=True, **extra):
    entry = {"name": name, "components": list(components)}
    if object_id:
        entry["$id"] = object_id
    if not active:
        entry["active"] = False
    if children:
        entry["children"] = list(children)
    entry.update(extra)
    return entry


def canvas(name, children, order=0, object_id=None):
    return node(name, [{"$type": "Canvas", "referenceResolution": [1280, 720],
                        "matchWidthOrHeight": 0.5, "sortingOrder": order},
                       rect((0, 0), (1, 1), size=(0, 0)), {"$type": "CanvasGroup"}],
                children, object_id=object_id)


def image(name, layout, color, object_id=None, children=(), active=True, raycast=True,
          sprite="", **image_fields):
    component = {"$type": "Image", "color": color, "raycastTarget": raycast, "sprite": sprite}
    component.update(image_fields)
    return node(name, [layout, component], children, object_id, active)


def text(name, layout, content, size=28, color=WHITE, align="MiddleCenter", object_id=None,
         active=True):
    return node(name, [layout, {"$type": "Text", "text": content, "fontSize": size,
                                "color": color, "alignment": align, "raycastTarget": False}],
                object_id=object_id, active=active)


def button(name, layout, label, on_click=(), color=BLUE, object_id=None, active=True,
           label_size=26, extra_children=(), key=None):
    # `key` ("Return" or "Escape") lets the keyboard tap the button on a desktop.
    children = [text("Label", stretch(), label, label_size)] + list(extra_children)
    clickable = {"$type": "Button", "onClick": list(on_click)}
    if key:
        clickable["shortcutKey"] = key
    return node(name, [layout, button_face(color), clickable], children, object_id, active)


def button_face(color):
    """The Image of a button: the rounded, lit face of make_icons.py tinted `color`."""
    return {"$type": "Image", "color": color, "sprite": icon("Button"),
            "sliceBorder": make_icons.BUTTON_SLICE, "slicePixelsPerUnit": 3}


def panel(name, object_id, children, active=False, layout=None, color=PANEL):
    return image(name, layout or rect(size=(620, 420)), color, object_id, children, active,
                 sprite=icon("Panel"), sliceBorder=make_icons.PANEL_SLICE,
                 slicePixelsPerUnit=2)


def camera(color=NIGHT, position=(0, 1.6, -6)):
    return {"$id": "camera", "name": "Main Camera", "tag": "MainCamera",
            "position": list(position),
            "components": [{"$type": "Camera", "backgroundColor": color}]}


def scene(objects, include=()):
    data = {"$type": "Scene", "objects": objects}
    if include:
        data["include"] = list(include)
    return data


def write(name, data):
    path = SCENES / f"{name}.json"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=1) + "\n")


# ---- The screens ---------------------------------------------------------------------------

def splash():
    settings_panel = panel("SettingsPanel", "settingsPanel", [
        text("Title", rect(pos=(0, 160), size=(560, 60)), "Settings", 40, GOLD),
        text("MusicLabel", rect(pos=(-180, 80), size=(200, 40)), "Music", 26),
        slider("MusicSlider", "musicSlider", (80, 80), "Brisk_GameSettings", "SetMusicVolume"),
        text("SoundLabel", rect(pos=(-180, 20), size=(200, 40)), "Sound", 26),
        slider("SFXSlider", "sfxSlider", (80, 20), "Brisk_GameSettings", "SetSFXVolume"),
        text("QualityLabel", rect(pos=(-180, -40), size=(200, 40)), "Graphics", 26),
        node("GraphicsDropdown", [rect(pos=(80, -40), size=(260, 44)),
                                  {"$type": "Image", "color": GREY},
                                  {"$type": "Dropdown", "options": ["Low", "Medium", "High"],
                                   "value": 2, "captionText": ref("qualityCaption"),
                                   "onValueChanged": [call("settings", "Brisk_GameSettings",
                                                           "SetGraphicsQuality")]}],
             [text("Caption", stretch(), "High", 24, object_id="qualityCaption")],
             object_id="qualityDropdown"),
        image("CashIcon", rect(pos=(-40, -100), size=(36, 36)), WHITE, raycast=False,
              sprite=icon("Coin")),
        text("CashText", rect(pos=(60, -100), size=(160, 40)), "0", 24, GOLD,
             align="MiddleLeft", object_id="cashText"),
        button("SaveButton", rect(pos=(-120, -160), size=(200, 56)), "Save",
               [call("settings", "Brisk_GameSettings", "SaveSettings")], GREEN, key="Return"),
        button("DiscardButton", rect(pos=(120, -160), size=(200, 56)), "Discard",
               [call("settings", "Brisk_GameSettings", "DiscardSettings")], RED, key="Escape"),
        button("PrivacyButton", rect(pos=(0, -226), size=(240, 48)), "Privacy",
               [call("settings", "MenuShortcuts", "OpenPrivacyForm")], GREY, label_size=22),
    ], layout=rect(size=(640, 520)))
    return scene([
        camera(),
        # Kept for the whole game: the project initializer, the sound and the settings panel.
        node("BriskInitializer", [{"$type": "Brisk_Initializer"}], object_id="initializer"),
        node("SFXController", [
            {"$type": "Brisk_SFXController", "SoundFadeDuration": 0.5,
             "SplashScreen": "Sounds/UI/Splash", "MenusMusic": "Sounds/Music/Menu",
             "GamePlayMusic": "Sounds/Music/GamePlay", "MenusMusicVolume": 0.8,
             "GamePlayVolume": 0.7, "LevelComplete": "Sounds/UI/LevelComplete",
             "LevelFailed": "Sounds/UI/LevelFailed", "CountDown": "Sounds/UI/CountDown",
             "ButtonPress": "Sounds/UI/Click",
             "VirtualItemPurchase": "Sounds/UI/VirtualItemPurchase",
             "CurrencyItemPurchase": "Sounds/UI/CurrencyItemPurchase",
             "BGAudioSource": ref("musicSource"), "SFXAudioSource": ref("cueSource")}],
             [node("Music", [{"$type": "AudioSource", "loop": True, "playOnAwake": False,
                              "outputAudioMixerGroup": "Music"}], object_id="musicSource"),
              node("Cues", [{"$type": "AudioSource", "playOnAwake": False,
                             "outputAudioMixerGroup": "SFX"}], object_id="cueSource")],
             object_id="sfx"),
        settings_canvas(settings_panel),
        *scene_store.splash_objects(),
        scene_daily_rewards.daily_rewards(),
        scene_daily_rewards.notification_manager(),
        canvas("SplashCanvas", [
            image("Background", stretch(), NIGHT),
            node("BrandLogo", [rect(pos=(0, 60), size=(256, 256)),
                               {"$type": "RawImage", "color": WHITE}], object_id="brandLogo"),
            text("Title", rect(pos=(0, -120), size=(1000, 70)), "Thief Simulator: Heist Nights",
                 48, GOLD),
            text("Hint", rect(pos=(0, -190), size=(800, 40)), "Loading...", 24),
        ]),
        node("SplashController", [{"$type": "Brisk_SplashScreen", "NextScene": "MainMenu",
                                   "WaitTime": 3.0, "BrandLogo": ref("brandLogo")}]),
    ])


def settings_canvas(settings_panel):
    # The panel's own buttons and every screen's settings button reach it through this
    # component.
    canvas_node = canvas("SettingsCanvas", [settings_panel], order=50, object_id="settings")
    canvas_node["components"].append({"$type": "MenuShortcuts"})
    canvas_node["components"].append({
        "$type": "Brisk_GameSettings", "SettingsPanel": ref("settingsPanel"),
        "MusicSlider": ref("musicSlider"), "SFXSlider": ref("sfxSlider"),
        "GraphicsDropdown": ref("qualityDropdown"), "CashText": ref("cashText")})
    return canvas_node


def slider(name, object_id, pos, component, operation):
    return node(name, [rect(pos=pos, size=(260, 24)),
                       {"$type": "Image", "color": GREY},
                       {"$type": "Slider", "minValue": 0.0, "maxValue": 1.0, "value": 1.0,
                        "fillRect": ref(object_id + "Fill"),
                        "onValueChanged": [dict(call("settings", component, operation),
                                                dynamic=True)]}],
                [image("Fill", rect((0, 0), (1, 1), size=(0, 0)), GOLD, object_id + "Fill",
                       raycast=False)],
                object_id=object_id)


LOADING_TIPS = [
    "Tip: cameras see further than guards. Keep to the shadows.",
    "Tip: crouch to slip through low gaps, and to walk quietly.",
    "Tip: running is quick, but guards hear your footsteps.",
    "Tip: drawers and desks hide keys, codes and cash.",
    "Tip: a dial lock shows its sequence once. Watch the lights.",
    "Tip: the clock is ticking. Finish fast for a bigger reward.",
]


def loading():
    return scene([
        camera(),
        canvas("LoadingCanvas", [
            image("Background", stretch(), NIGHT),
            text("Title", rect(pos=(0, 80), size=(800, 60)), "Casing the joint...", 40, GOLD),
            image("LoadingBar", rect(pos=(0, -40), size=(640, 28)), GREY, "loadingBar", [
                image("Fill", stretch(), GOLD, "loadingFill", fillMethod="Horizontal",
                      fillAmount=0.0, raycast=False)], active=False),
            image("LoadingIcon", rect(pos=(0, -40), size=(64, 64)), GOLD, "loadingIcon",
                  fillMethod="Radial360", fillAmount=0.75, active=False),
            text("Tip", rect(pos=(0, -140), size=(1000, 40)), LOADING_TIPS[0], 22,
                 object_id="tipText"),
        ]),
        node("LoadingTips", [{"$type": "LoadingTips", "Tips": LOADING_TIPS,
                              "TipText": ref("tipText")}]),
        node("LoadingController", [{"$type": "Brisk_LoadingScreen", "DelayTime": 1.0,
                                    "LoadingType": "Bar", "LoadingBar": ref("loadingBar"),
                                    "LoadingBarFill": ref("loadingFill"),
                                    "LoadingIcon": ref("loadingIcon")}]),
    ])


def main_menu():
    menu = "mainMenu"
    def menu_button(name, label, y, operation, color=BLUE, object_id=None, x=0, w=360, key=None):
        return button(name, rect(pos=(x, y), size=(w, 64)), label,
                      [call(menu, "Brisk_MainMenu", operation)], color, object_id, key=key)
    exit_screen = panel("ExitScreen", "exitScreen", [
        text("Question", rect(pos=(0, 60), size=(560, 80)), "Leave the city for tonight?", 32),
        menu_button("YesButton", "Yes", -60, "ExitGame", RED, x=-110, w=200, key="Return"),
        menu_button("NoButton", "No", -60, "CloseExitScreen", GREEN, x=110, w=200, key="Escape"),
    ])
    return scene([
        camera(),
        canvas("MenuCanvas", [
            image("Background", stretch(), NIGHT),
            text("Title", rect(pos=(0, 250), size=(1100, 90)), "Thief Simulator: Heist Nights",
                 56, GOLD),
            text("Subtitle", rect(pos=(0, 190), size=(900, 40)),
                 "Ten houses. One night each. Don't get seen.", 24),
            menu_button("PlayButton", "Play", 90, "PlayLevelsMode", GREEN, "levelsButton", key="Return"),
            # The modes follow the levels; Exit comes last. The controller's switches show the
            # mode buttons.
            menu_button("SurvivalButton", "Survival", 16, "PlaySurvivalMode",
                        object_id="survivalButton"),
            menu_button("SandboxButton", "Sandbox", -58, "PlaySandboxMode",
                        object_id="sandboxButton"),
            menu_button("SettingsButton", "Settings", -132, "OpenSettingsScreen"),
            menu_button("ExitButton", "Exit", -206, "OpenExitScreen", RED, key="Escape"),
            button("RateUsButton", rect(pos=(-450, -290), size=(200, 64)), "Rate Us",
                   [call(menu, "MenuShortcuts", "OpenRateDialog")], GREY, "rateUs"),
            button("DailyRewardButton", rect((1, 1), pos=(-380, -50), size=(240, 56)),
                   "Daily Reward", [call(menu, "MenuShortcuts", "OpenDailyRewards")], GOLD),
            menu_button("ShareButton", "Share", -290, "ShareGame", GREY, "share", -230, 200),
            menu_button("MoreGamesButton", "More Games", -290, "OpenMoreGames", GREY,
                        "moreGames", -10, 200),
            scene_store.purchase_button("RemoveAdsButton", rect(pos=(210, -290), size=(200, 64)),
                                        "No Ads", scene_store.REMOVE_ADS, "removeAds"),
            button("StoreButton", rect((1, 1), pos=(-130, -50), size=(200, 56)), "Store",
                   [call(menu, "Brisk_MainMenu", "OpenGameStore")], GOLD),
            menu_button("ResetButton", "Reset", -290, "ResetGame", GREY, "reset", 430, 200),
            exit_screen,
        ]),
        node("MainMenuController", [{
            "$type": "Brisk_MainMenu", "EnableLoadingScreen": False, "EnableLevelsMode": True,
            "LevelsModeScene": "LevelSelection", "EnableSandboxMode": True,
            "SandboxModeScene": "GamePlay", "EnableSurvivalMode": True,
            "SurvivalModeScene": "GamePlay", "CurrentScene": "MainMenu",
            "NextScene": "LevelSelection",
            "MainMenuUI": {"LevelsButton": ref("levelsButton"),
                           "SurvivalButton": ref("survivalButton"),
                           "SandboxButton": ref("sandboxButton"),
                           "ExitScreen": ref("exitScreen"), "RateUs": ref("rateUs"),
                           "Share": ref("share"), "MoreGames": ref("moreGames"),
                           "Reset": ref("reset"), "RemoveAds": ref("removeAds")}},
            {"$type": "MenuShortcuts"}],
             object_id=menu),
    ])


LEVEL_NAMES = ["The Corner Shop", "Grandma's Cottage", "The Dentist's House",
               "Suburban Garage", "The Art Collector", "Lakeside Villa", "The Pawnbroker",
               "Mayor's Mansion", "The Jeweller", "The Bank Manager"]

LEVEL_INFO = [
    "A quiet corner shop. The till is in the back room.",
    "Grandma keeps her savings in the kitchen drawer.",
    "The dentist's safe has a four-digit code.",
    "A sports car sleeps in the garage. Drive it away.",
    "Paintings on every wall, cameras in every corner.",
    "A villa by the lake with a guard on patrol. Keep to the dark; the side door is unlocked.",
    "The pawnbroker never sleeps. Neither does his dog. Find something heavy in the yard.",
    "The mayor's study hides the city's secrets.",
    "Diamonds behind glass and lasers.",
    "The bank manager took the vault keys home.",
]


def level_button(index):
    """Children by position: 1 label, 2 lock mark, 3 video mark, 4 selection mark; the mark
    of a passed level is found by its name, "Won"."""
    x = -440 + (index % 5) * 220
    y = 130 - (index // 5) * 190  # both rows clear the description bar under them
    children = [
        image("Frame", stretch(), [0, 0, 0, 0.2], raycast=False),
        text("Label", rect(pos=(0, -10), size=(170, 40)), f"Level {index + 1}", 26),
        image("Lock", rect(pos=(0, 34), size=(48, 48)), [0.85, 0.87, 0.9, 1], raycast=False,
              sprite=icon("Lock")),
        image("Video", rect(pos=(0, 34), size=(56, 48)), GOLD, raycast=False, active=False,
              sprite=icon("Video")),
        image("Selected", rect((0, 0), (1, 1), size=(8, 8)), [1, 1, 1, 0.25], raycast=False,
              active=False),
        text("Name", rect((0, 0), (1, 0), pos=(0, 22), size=(-10, 40)), LEVEL_NAMES[index], 16),
        image("Won", rect((1, 1), pos=(-20, -20), size=(40, 40)), WHITE, raycast=False,
              active=False, sprite=icon("Tick")),
    ]
    return node(str(index + 1), [rect(pos=(x, y), size=(180, 160)),
                                 {"$type": "Image", "color": BLUE},
                                 {"$type": "Button", "onClick": []}], children)


def level_selection():
    buttons = [level_button(i) for i in range(10)]
    return scene([
        camera(),
        canvas("LevelCanvas", [
            image("Background", stretch(), NIGHT),
            text("Title", rect(pos=(0, 300), size=(800, 60)), "Choose a job", 44, GOLD),
            node("LevelsPanel", [rect((0, 0), (1, 1), size=(0, 0))], buttons,
                 object_id="levelsPanel"),
            image("HighlightState", rect(size=(190, 170)), [1, 1, 1, 0.3], "highlight",
                  active=False, raycast=False),
            image("UnHighlightState", rect(size=(190, 170)), [0, 0, 0, 0.35], "unhighlight",
                  active=False, raycast=False),
            image("InfoPanel", rect((0.5, 0), pos=(0, 150), size=(900, 60)), PANEL, "infoPanel",
                  [text("InfoText", stretch(10), LEVEL_INFO[0], 22, object_id="infoText")]),
            button("BackButton", rect((0, 0), pos=(130, 60), size=(200, 64)), "Back",
                   [call("levelSelection", "Brisk_LevelSelection", "BackButton")], GREY,
                   key="Escape"),
            button("NextButton", rect((1, 0), pos=(-130, 60), size=(200, 64)), "Next",
                   [call("levelSelection", "Brisk_LevelSelection", "NextButton")], GREEN,
                   key="Return"),
            scene_store.purchase_button("UnlockAllButton",
                                        rect((0.5, 0), pos=(0, 60), size=(300, 64)),
                                        "Unlock All Levels", scene_store.UNLOCK_ALL_LEVELS,
                                        "unlockLevels"),
        ]),
        node("LevelSelectionController", [{
            "$type": "Brisk_LevelSelection", "PreviousScene": "MainMenu",
            "NextScene": "PlayerSelection", "EnableLoadingScreen": False,
            "HighlightOffset": 6.0, "EnableDynamicLabels": True, "EnableLevelInfo": True,
            "LevelInfo": LEVEL_INFO, "LevelsPanel": ref("levelsPanel"),
            "HighlightState": ref("highlight"), "UnHighlightState": ref("unhighlight"),
            "InfoPanel": ref("infoPanel"), "InfoText": ref("infoText"),
            "UnlockLevels": ref("unlockLevels")}], object_id="levelSelection"),
    ])


THIEVES = [
    {"PlayerName": "Shadow", "color": [0.15, 0.15, 0.2, 1], "Attributes": [55, 70, 40],
     "PlayerInfo": "", "PurchaseType": "None", "VirtualItemPrice": 0, "LevelRequired": 0},
    {"PlayerName": "Vex", "color": [0.55, 0.1, 0.45, 1], "Attributes": [75, 60, 55],
     "PlayerInfo": "Quick hands and quicker feet. 500 coins, or buy her outright.",
     "PurchaseType": "VirtualOrCurrencyItem", "CurrencyButton": "buyVex",
     "VirtualItemPrice": 500, "LevelRequired": 0},
    {"PlayerName": "Iron", "color": [0.5, 0.5, 0.55, 1], "Attributes": [90, 35, 85],
     "PlayerInfo": "Joins the crew once you reach the Art Collector (level 5).",
     "PurchaseType": "LevelBased", "VirtualItemPrice": 0, "LevelRequired": 5},
]


def thief_model(index, info, object_id, position=(0, 0, 0)):
    """The thief shown on the selection screen: a segmented figure breathing in its idle."""
    return {"$id": object_id, "name": info["PlayerName"], "position": list(position),
            "rotation": [0, 180, 0], "active": index == 0,  # facing the camera
            "components": [{"$type": "Animator", "controller": "Animators/Thief"}],
            "children": scene_figures.thief_figure(info["color"])}


def player_selection():
    selection = "playerSelection"
    bars = []
    for i, label in enumerate(["Speed", "Stealth", "Strength"]):
        y = 60 - i * 60
        bars.append(text(label + "Label", rect((1, 0.5), pos=(-470, y), size=(160, 40)), label,
                         24, align="MiddleLeft"))
        bars.append(image(label + "Bar", rect((1, 0.5), pos=(-230, y), size=(260, 24)), GREY,
                          children=[image("Fill", stretch(), GOLD, f"bar{i}",
                                          fillMethod="Horizontal", raycast=False)]))
    players = []
    for i, info in enumerate(THIEVES):
        record = {k: v for k, v in info.items() if k != "color"}
        record["PlayerObject"] = ref(f"thief{i}")
        if "CurrencyButton" in record:
            record["CurrencyButton"] = ref(record["CurrencyButton"])
        players.append(record)
    return scene([
        camera(NIGHT, (0, 1.2, -5)),
        {"name": "Floor", "position": [0, -1, 0], "scale": [0.4, 1, 0.4],
         "components": [{"$type": "ShapeRenderer", "shape": "Plane",
                         "color": [0.2, 0.22, 0.28, 1]}]},
        thief_model(0, THIEVES[0], "thief0", (-1.2, 0, 0)),
        thief_model(1, THIEVES[1], "thief1", (-1.2, 0, 0)),
        thief_model(2, THIEVES[2], "thief2", (-1.2, 0, 0)),
        canvas("PlayerCanvas", [
            text("Title", rect((0.5, 1), pos=(0, -50), size=(800, 60)), "Pick your thief", 44,
                 GOLD),
            text("PlayerName", rect((1, 0.5), pos=(-300, 150), size=(400, 60)), "Shadow", 40,
                 object_id="playerName"),
            *bars,
            image("CoinIcon", rect((1, 1), pos=(-250, -50), size=(44, 44)), WHITE,
                  raycast=False, sprite=icon("Coin")),
            text("Coins", rect((1, 1), pos=(-120, -50), size=(200, 50)), "0", 30, GOLD,
                 align="MiddleLeft", object_id="coinsAmount"),
            image("PlayerInfo", rect((1, 0.5), pos=(-300, -130), size=(460, 90)), PANEL,
                  "playerInfo", [text("InfoText", stretch(8), "", 20, object_id="playerInfoText")]),
            button("BuyButton", rect((1, 0.5), pos=(-300, -215), size=(260, 56)), "Buy",
                   [], GOLD, "buyVirtual", extra_children=[
                       text("Price", rect((1, 0.5), pos=(-40, 0), size=(80, 40)), "500", 22,
                            object_id="buyPrice")]),
            button("PreviousButton", rect((0, 0.5), pos=(90, 0), size=(100, 100)), "<",
                   [call(selection, "Brisk_PlayerSelection", "SelectPrevious")], GREY,
                   "previousPlayer", label_size=48),
            button("NextPlayerButton", rect((0.5, 0.5), pos=(20, 0), size=(100, 100)), ">",
                   [call(selection, "Brisk_PlayerSelection", "SelectNext")], GREY,
                   "nextPlayer", label_size=48),
            button("BackButton", rect((0, 0), pos=(130, 60), size=(200, 64)), "Back",
                   [call(selection, "Brisk_PlayerSelection", "BackButton")], GREY, key="Escape"),
            button("PlayButton", rect((1, 0), pos=(-130, 60), size=(200, 64)), "Play",
                   [call(selection, "Brisk_PlayerSelection", "NextButton")], GREEN,
                   "playLevel", key="Return"),
            scene_store.purchase_button("UnlockAllButton",
                                        rect((0.5, 0), pos=(0, 60), size=(300, 64)),
                                        "Unlock All Thieves", scene_store.UNLOCK_ALL_PLAYERS,
                                        "unlockPlayers"),
            scene_store.purchase_button("BuyMoneyButton",
                                        rect((1, 0.5), pos=(-570, -215), size=(260, 56)),
                                        "Buy Vex", scene_store.UNLOCK_VEX, "buyVex", GOLD,
                                        price_id="buyVexPrice", label_size=22),
        ]),
        node("PlayerSelectionController", [{
            "$type": "Brisk_PlayerSelection", "PreviousScene": "LevelSelection",
            "NextScene": "GamePlay", "EnableLoadingScreen": True, "EnablePlayerInfo": True,
            "Players": players,
            "SelectionUI": {"PlayerName": ref("playerName"),
                            "PlayerInfoText": ref("playerInfoText"),
                            "PlayerInfoObject": ref("playerInfo"),
                            "CoinsAmount": ref("coinsAmount"),
                            "PurchaseButton_Virtual": ref("buyVirtual"),
                            "PurchaseAmount_Virtual": ref("buyPrice"),
                            "AtrributeFillBars": [ref("bar0"), ref("bar1"), ref("bar2")],
                            "PlayLevel": ref("playLevel"), "NextPlayer": ref("nextPlayer"),
                            "PreviousPlayer": ref("previousPlayer"),
                            "UnlockPlayers": ref("unlockPlayers")}}],
             object_id=selection),
    ])


# ---- The gameplay scene ----------------------------------------------------------------------

LEVEL_OBJECTIVES = [
    ["Sneak in through the back door", "Empty the till in the back room"],
    ["Find the kitchen", "Take the savings from the drawer"],
    ["Get past the waiting room", "Open the safe"],
    ["Take the iron rod from the tool chest", "Open the garage",
     "Drive the sports car to the marked spot"],
    ["Blind the hall camera", "Take the painting"],
    ["Slip past the guard and in by the side door", "Grab the watch collection",
     "Get back to the boat at the jetty"],
    ["Find the iron rod in the tool chest", "Keep the dog quiet",
     "Take the gold from the display case"],
    ["Reach the study", "Hack the mayor's laptop"],
    ["Cut the lasers", "Take the diamonds"],
    ["Find the vault keys", "Open the vault"],
]

LEVEL_TIMES = [(2, 0), (2, 0), (2, 30), (3, 0), (3, 0), (3, 30), (3, 30), (4, 0), (4, 0), (5, 0)]


def coin_rewards(base):
    """Pays more the more time is left (percent of the level time)."""
    return [{"RewardType": "Coins", "RewardConditions": [
        {"MinMaxTime": [0, 30], "RewardAmount": base},
        {"MinMaxTime": [31, 70], "RewardAmount": base * 2},
        {"MinMaxTime": [71, 100], "RewardAmount": base * 3}]}]


def house(level, colour):
    """A placeholder house for a level: floor, walls and the loot markers."""
    n = f"{level:02d}"
    wall = [0.55, 0.5, 0.45, 1]
    return {"$id": f"level{n}", "name": f"Level{n}", "active": False, "children": [
        {"name": "Floor", "components": [{"$type": "ShapeRenderer", "shape": "Plane",
                                          "color": colour,
                                          "texture": "Textures/Concrete", "textureScale": 2.0},
                                         {"$type": "BoxCollider", "size": [10, 0.2, 10],
                                          "center": [0, -0.1, 0]}]},
        {"name": "BackWall", "position": [0, 1.5, 6], "scale": [12, 3, 0.2],
         "components": [{"$type": "ShapeRenderer", "shape": "Box", "color": wall,
                         "texture": "Textures/Plaster", "textureScale": 2.0},
                        {"$type": "BoxCollider"}]},
        {"name": "LeftWall", "position": [-6, 1.5, 0], "scale": [0.2, 3, 12],
         "components": [{"$type": "ShapeRenderer", "shape": "Box", "color": wall,
                         "texture": "Textures/Plaster", "textureScale": 2.0},
                        {"$type": "BoxCollider"}]},
        {"name": "RightWall", "position": [6, 1.5, 0], "scale": [0.2, 3, 12],
         "components": [{"$type": "ShapeRenderer", "shape": "Box", "color": wall,
                         "texture": "Textures/Plaster", "textureScale": 2.0},
                        {"$type": "BoxCollider"}]},
        {"$id": f"marker{n}a", "name": "DoorMarker", "position": [-2, 0.5, 5],
         "active": False, "scale": [0.5, 0.5, 0.5],
         "components": [{"$type": "ShapeRenderer", "shape": "Sphere", "color": GOLD}]},
        {"$id": f"marker{n}b", "name": "LootMarker", "position": [2, 0.5, 4],
         "active": False, "scale": [0.6, 0.6, 0.6],
         "components": [{"$type": "ShapeRenderer", "shape": "Box", "color": GOLD}]},
        {"$id": f"spawn{n}", "name": "SpawnPoints", "children": [
            {"$id": f"start{n}", "name": "PlayerStart", "position": [0, 0, -4]}]},
    ]}


# ---- Level 1: the corner shop, a real house to walk through --------------------------------

GRASS = [0.22, 0.42, 0.20, 1]
METAL = [0.52, 0.56, 0.60, 1]
WOOD = [0.55, 0.38, 0.22, 1]
TILES = [0.62, 0.64, 0.66, 1]
PLASTER = [0.80, 0.74, 0.64, 1]
BRICK = [0.58, 0.30, 0.24, 1]
DARK_WOOD = [0.34, 0.22, 0.13, 1]
LAMP = [1.0, 0.88, 0.55, 1]

# The house stands on a plinth: every room's floor is at this height above the yard.
FLOOR_Y = 0.6
ROOM_HEIGHT = 2.8
# Clear height of the crawl hole into the back room: more than a crouched thief, less than a
# standing one.
CRAWL_HEIGHT = 1.5


# The surface picture (made by make_textures.py) and its repeat in metres for each material.
MATERIALS = {tuple(GRASS): ("Grass", 2.0), tuple(METAL): ("Metal", 1.0),
             tuple(WOOD): ("Wood", 1.5), tuple(DARK_WOOD): ("Wood", 1.0),
             tuple(TILES): ("Tiles", 1.2), tuple(PLASTER): ("Plaster", 2.0),
             tuple(BRICK): ("Brick", 1.2)}


def surface(shape, color):
    """A ShapeRenderer, textured when its colour is one of the materials."""
    renderer = {"$type": "ShapeRenderer", "shape": shape, "color": color}
    if tuple(color) in MATERIALS:
        picture, scale = MATERIALS[tuple(color)]
        renderer["texture"] = f"Textures/{picture}"
        renderer["textureScale"] = scale
    return renderer


def solid(name, centre, size, color, tag=None, collider=True, shape="Box", object_id=None,
          rotation=None, children=()):
    """A shape of the given world size at `centre`; boxes get a matching collider."""
    components = [surface(shape, color)]
    if collider:
        components.append({"$type": "BoxCollider"})
    entry = {"name": name, "position": [round(v, 3) for v in centre],
             "scale": [round(v, 3) for v in size], "components": components}
    if tag:
        entry["tag"] = tag
    if object_id:
        entry["$id"] = object_id
    if rotation:
        entry["rotation"] = list(rotation)
    if children:
        entry["children"] = list(children)
    return entry


def span(name, x0, x1, y0, y1, z0, z1, color, **kwargs):
    """A box between two corners."""
    return solid(name, ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2),
                 (x1 - x0, y1 - y0, z1 - z0), color, **kwargs)


def lamp(name, x, z, y=FLOOR_Y + ROOM_HEIGHT - 0.25, reach=7.0):
    """A ceiling lamp that lights the room around it."""
    return {"name": name, "position": [x, y, z], "children": [
        solid("Shade", (0, 0.12, 0), (0.5, 0.12, 0.5), DARK_WOOD, collider=False,
              shape="Cylinder"),
        solid("Bulb", (0, 0, 0), (0.28, 0.28, 0.28), LAMP, collider=False, shape="Sphere"),
        {"name": "Glow", "position": [0, -0.3, 0],
         "components": [{"$type": "Light", "type": "Point", "color": [1.0, 0.82, 0.55],
                         "intensity": 1.3, "range": reach}]}]}


def street_light(name, x, z, height=4.5):
    """A pole with a lamp head shining down on the ground."""
    return {"name": name, "position": [x, 0, z], "children": [
        solid("Pole", (0, height / 2, 0), (0.15, height / 2, 0.15), METAL, collider=True,
              shape="Cylinder"),
        solid("Head", (0, height, 0.3), (0.35, 0.15, 0.7), [0.25, 0.27, 0.30, 1],
              collider=False),
        solid("Bulb", (0, height - 0.1, 0.45), (0.25, 0.08, 0.25), LAMP, collider=False,
              shape="Sphere"),
        {"name": "Beam", "position": [0, height - 0.2, 0.45], "rotation": [90, 0, 0],
         "components": [{"$type": "Light", "type": "Spot", "color": [1.0, 0.85, 0.6],
                         "intensity": 2.0, "range": 12, "spotAngle": 100}]}]}


def night_sky():
    """The moon, which casts the shadows, and the dark that swallows the distance."""
    return [{"name": "Moon", "rotation": [50, -30, 0],
             "components": [{"$type": "Light", "type": "Directional",
                             "color": [0.55, 0.62, 0.85], "intensity": 0.9, "shadows": True}]},
            {"name": "Night", "components": [{"$type": "SceneLighting", "ambient": 0.3,
                                              "fogDensity": 0.03}]}]


def crate(name, x, z, side=0.8, y=FLOOR_Y):
    return solid(name, (x, y + side / 2, z), (side, side, side), [0.60, 0.45, 0.25, 1])


def shelf(name, x, z, width=2.4, depth=0.5, height=2.0, facing_x=False):
    """A shelf unit against a wall: two sides, three boards and some stock on them."""
    def part(part_name, dx, y0, y1, dw, color, collider=True):
        # dx: offset along the shelf's length; dw: the part's length.
        if facing_x:
            return span(part_name, x - depth / 2, x + depth / 2, y0, y1, z + dx - dw / 2,
                        z + dx + dw / 2, color, collider=collider)
        return span(part_name, x + dx - dw / 2, x + dx + dw / 2, y0, y1, z - depth / 2,
                    z + depth / 2, color, collider=collider)
    parts = [part("SideA", -width / 2 + 0.03, FLOOR_Y, FLOOR_Y + height, 0.06, DARK_WOOD),
             part("SideB", width / 2 - 0.03, FLOOR_Y, FLOOR_Y + height, 0.06, DARK_WOOD)]
    for i, y in enumerate((0.1, 0.8, 1.5)):
        parts.append(part(f"Board{i}", 0, FLOOR_Y + y, FLOOR_Y + y + 0.05, width, WOOD))
    parts += [part("Tins", -0.5, FLOOR_Y + 0.15, FLOOR_Y + 0.45, 0.6, [0.75, 0.25, 0.2, 1],
                   False),
              part("Boxes", 0.4, FLOOR_Y + 0.85, FLOOR_Y + 1.2, 0.8, [0.2, 0.45, 0.65, 1],
                   False),
              part("Jars", -0.3, FLOOR_Y + 1.55, FLOOR_Y + 1.8, 0.7, [0.85, 0.8, 0.4, 1],
                   False)]
    return {"name": name, "children": parts}


def interactable(name, object_id, centre, size, color, prompt, on_interact):
    """An object the player's interaction ray can focus; its prompt shows while focused."""
    components = [
        {"$type": "ShapeRenderer", "shape": "Box", "color": color},
        {"$type": "BoxCollider"},
        {"$type": "InteractableObject", "promptMessage": prompt,
         "OnFocus": [call("promptText", "Text", "SetText", prompt)],
         "OnInteract": list(on_interact)}]
    return {"$id": object_id, "name": name, "layer": 9, "position": list(centre),
            "scale": list(size), "components": components}


def corner_shop():
    import scene_level_helpers
    """Level 1: a back yard, metal steps up to the back door, a storeroom with a wood floor, a
    crawl hole under the stairs into the tiled back room, and the till on the counter."""
    top = FLOOR_Y + ROOM_HEIGHT
    gc = "gameController"
    objects = [
        # The yard: grass with a fence, two trees and a shed.
        span("Yard", -9, 9, -0.2, 0, -16, -3, GRASS, tag="Footsteps/Grass"),
        span("FenceBack", -9, 9, 0, 1.1, -16.1, -15.9, DARK_WOOD),
        span("FenceLeft", -9.1, -8.9, 0, 1.1, -16, -3, DARK_WOOD),
        span("FenceRight", 8.9, 9.1, 0, 1.1, -16, -3, DARK_WOOD),
        # The fence meets the house at its back corners: past them there is no ground.
        span("FenceCornerLeft", -9.1, -7.2, 0, 1.1, -3.2, -3, DARK_WOOD),
        span("FenceCornerRight", 7.2, 9.1, 0, 1.1, -3.2, -3, DARK_WOOD),
        {"name": "TreeLeft", "position": [-5.5, 0, -11], "children": [
            solid("Trunk", (0, 1.0, 0), (0.4, 1.0, 0.4), DARK_WOOD, shape="Cylinder"),
            solid("Crown", (0, 2.6, 0), (2.2, 2.2, 2.2), [0.16, 0.34, 0.16, 1], collider=False,
                  shape="Sphere")]},
        {"name": "TreeRight", "position": [6, 0, -7], "children": [
            solid("Trunk", (0, 1.0, 0), (0.4, 1.0, 0.4), DARK_WOOD, shape="Cylinder"),
            solid("Crown", (0, 2.4, 0), (1.8, 1.8, 1.8), [0.18, 0.38, 0.15, 1], collider=False,
                  shape="Sphere")]},
        span("Shed", 4.5, 7.5, 0, 2.2, -14.5, -12, [0.35, 0.40, 0.45, 1]),
        span("ShedRoof", 4.3, 7.7, 2.2, 2.4, -14.7, -11.8, [0.25, 0.27, 0.30, 1]),
        span("Bin", -3.5, -2.7, 0, 1.0, -4.6, -3.8, [0.20, 0.35, 0.25, 1]),
        street_light("StreetLight", -7.5, -14.5),

        # The plinth under the whole house, and the metal steps and landing at the back door.
        span("Plinth", -7, 7, 0, FLOOR_Y - 0.05, -3, 9, [0.42, 0.40, 0.38, 1]),
        span("Landing", -1.3, 1.3, 0, FLOOR_Y, -4.4, -3, METAL, tag="Footsteps/Metal"),
        span("Step1", -1.3, 1.3, 0, 0.2, -5.6, -4.4, METAL, tag="Footsteps/Metal"),
        span("Step2", -1.3, 1.3, 0, 0.4, -5.2, -4.4, METAL, tag="Footsteps/Metal"),
        span("RailLeft", -1.4, -1.3, 0, 1.5, -5.6, -3, METAL),
        span("RailRight", 1.3, 1.4, 0, 1.5, -5.6, -3, METAL),
        lamp("PorchLamp", 1.8, -3.35, y=2.9),

        # Outer walls. The back wall has the back door in the middle.
        span("BackWallLeft", -7, -0.7, FLOOR_Y, top, -3.2, -3, BRICK),
        span("BackWallRight", 0.7, 7, FLOOR_Y, top, -3.2, -3, BRICK),
        span("BackWallLintel", -0.7, 0.7, FLOOR_Y + 2.2, top, -3.2, -3, BRICK),
        span("LeftWall", -7.2, -7, FLOOR_Y, top, -3.2, 9.2, BRICK),
        span("RightWall", 7, 7.2, FLOOR_Y, top, -3.2, 9.2, BRICK),
        span("FrontWall", -7, 7, FLOOR_Y, top, 9, 9.2, BRICK),
        span("Roof", -7.4, 7.4, top, top + 0.25, -3.4, 9.4, [0.30, 0.16, 0.14, 1]),
        *scene_missions.corner_shop_back_door(FLOOR_Y),

        # The storeroom: a wood floor, shelves and crates.
        span("StoreroomFloor", -7, 7, FLOOR_Y - 0.05, FLOOR_Y, -3, 3, WOOD,
             tag="Footsteps/Wood"),
        shelf("ShelfLeft", -6.4, -0.5, width=3.0, facing_x=True),
        shelf("ShelfRight", 6.4, -0.5, width=3.0, facing_x=True),
        crate("CrateA", -4.5, -2.2), crate("CrateB", -3.7, -2.3, 0.6),
        crate("CrateC", -4.2, -2.2, 0.5, y=FLOOR_Y + 0.8),
        crate("CrateD", -5.6, 2.2), crate("CrateE", -4.6, 2.3, 0.7),
        solid("Barrel", (2.4, FLOOR_Y + 0.5, -2.3), (0.7, 0.5, 0.7), [0.40, 0.25, 0.15, 1],
              shape="Cylinder"),
        lamp("StoreroomLamp", 0, 0),

        # The wall between the rooms: no door, only a crawl hole under the stairs at x 3.2..4.8.
        span("MiddleWallLeft", -7, 3.2, FLOOR_Y, top, 3, 3.2, PLASTER),
        span("MiddleWallRight", 4.8, 7, FLOOR_Y, top, 3, 3.2, PLASTER),
        span("CrawlLintel", 3.2, 4.8, FLOOR_Y + CRAWL_HEIGHT, top, 3, 3.2, PLASTER),
        # A low ceiling over the crawl hole keeps it low for its whole 1.6 m.
        span("UnderStairs", 3.2, 4.8, FLOOR_Y + CRAWL_HEIGHT, top, 3.2, 4.8, DARK_WOOD),
        span("CrawlSideLeft", 3.0, 3.2, FLOOR_Y, top, 3.2, 4.8, PLASTER),
        span("CrawlSideRight", 4.8, 5.0, FLOOR_Y, top, 3.2, 4.8, PLASTER),
        # The stairs to the flat above climb from the back room towards the middle wall.
        *[span(f"Stair{i}", 5.0, 7.0, FLOOR_Y, FLOOR_Y + 0.25 * (i + 1), 4.4 - 0.4 * i,
               4.8 - 0.4 * i, WOOD) for i in range(4)],

        # The back room: tiles, the counter with the till, a desk and a safe.
        span("BackRoomFloor", -7, 7, FLOOR_Y - 0.05, FLOOR_Y, 3, 9, TILES),
        span("Counter", -3.2, 0.2, FLOOR_Y, FLOOR_Y + 1.0, 6.6, 7.4, [0.25, 0.30, 0.45, 1]),
        span("CounterTop", -3.3, 0.3, FLOOR_Y + 1.0, FLOOR_Y + 1.06, 6.5, 7.5, DARK_WOOD),
        interactable("Till", "till", [-1.5, FLOOR_Y + 1.22, 7.0], [0.6, 0.32, 0.45],
                     [0.15, 0.55, 0.30, 1], "Empty the till",
                     [call(gc, "Brisk_GameController", "UpdateObjective"),
                      call("tillDrawer", "GameObject", "SetActive", True),
                      # An emptied till takes no more interactions: a plain one stands in.
                      call("till", "GameObject", "SetActive", False),
                      call("emptyTill", "GameObject", "SetActive", True),
                      *scene_level_helpers.money_burst()]),
        solid("EmptyTill", [-1.5, FLOOR_Y + 1.22, 7.0], [0.6, 0.32, 0.45],
              [0.15, 0.55, 0.30, 1], object_id="emptyTill"),
        span("TillDrawer", -1.75, -1.25, FLOOR_Y + 1.06, FLOOR_Y + 1.14, 6.45, 6.75, GOLD,
             collider=False, object_id="tillDrawer"),
        span("Desk", 3.5, 5.5, FLOOR_Y, FLOOR_Y + 0.75, 7.6, 8.8, WOOD),
        solid("Chair", (4.5, FLOOR_Y + 0.45, 7.1), (0.5, 0.45, 0.5), [0.2, 0.2, 0.25, 1],
              shape="Cylinder"),
        span("Safe", -6.8, -5.8, FLOOR_Y, FLOOR_Y + 1.1, 7.8, 8.8, [0.25, 0.27, 0.30, 1]),
        lamp("BackRoomLamp", -1.5, 6.5),
        lamp("DeskLamp", 4.9, 8.3, y=FLOOR_Y + 0.95),
    ]
    # The drawer of the till pops out once it is emptied.
    for hidden in ("tillDrawer", "emptyTill"):
        next(o for o in objects if o.get("$id") == hidden)["active"] = False
    return {"$id": "level01", "name": "Level01", "active": False, "children": objects + [
        {"$id": "marker01a", "name": "DoorMarker", "position": [0, FLOOR_Y + 2.6, -3.5],
         "active": False, "scale": [0.3, 0.3, 0.3],
         "components": [{"$type": "ShapeRenderer", "shape": "Sphere", "color": GOLD}]},
        {"$id": "marker01b", "name": "LootMarker", "position": [-1.5, FLOOR_Y + 1.8, 7.0],
         "active": False, "scale": [0.3, 0.3, 0.3],
         "components": [{"$type": "ShapeRenderer", "shape": "Sphere", "color": GOLD}]},
        {"$id": "spawn01", "name": "SpawnPoints", "children": [
            {"$id": "start01", "name": "PlayerStart", "position": [0, 0.05, -13],
             "components": [{"$type": "PlayerSpawner", "Player": ref("player")}]}]},
    ]}


def level_data(index):
    n = f"{index + 1:02d}"
    minutes, seconds = LEVEL_TIMES[index]
    objectives = [{"Instruction": LEVEL_OBJECTIVES[index][0],
                   "ObjectiveMarker": ref(f"marker{n}a"), "OnObjectiveComplete": []},
                  {"Instruction": LEVEL_OBJECTIVES[index][1],
                   "ObjectiveMarker": ref(f"marker{n}b"), "OnObjectiveComplete": []}]
    data = {"LevelName": LEVEL_NAMES[index], "LevelObject": ref(f"level{n}"),
            "LevelBrief": f"{LEVEL_NAMES[index]}.\n{LEVEL_INFO[index]}",
            "PrimaryPlayer": {"PlayerIndex": 0, "SpawnPoint": ref(f"start{n}")},
            "EnableSecondaryPlayers": False, "SecondaryPlayers": [], "Items": [],
            "Objectives": objectives, "EnableTimer": True, "Minutes": minutes,
            "Seconds": seconds, "RevivalMinutes": 0, "RevivalSeconds": 45,
            "EnableRewards": True, "LevelRewards": coin_rewards(50 + 25 * index),
            "isCutSceneObjective": False, "isPlayerCarActive": False, "levelno": index + 1}
    if index in scene_missions.MISSIONS:
        scene_missions.level_data(index, data)
    if index == 5:
        scene_level06.level_data(data)
    if index == 6:
        scene_level07.level_data(data)
    if index == 3:
        scene_level04.level_data(data)
    if index in GETAWAY_LEVELS:
        GETAWAY_LEVELS[index].level_data(data)
    return data


def level_include(index):
    if index in scene_missions.MISSIONS:
        return scene_missions.level_include(index)
    if index == 0:
        return {"$type": "SceneInclude", "objects": [corner_shop()]}
    if index == 3:
        return scene_level04.level_include()
    if index == 4:
        return {"$type": "SceneInclude", "objects": [scene_level05.art_collector()]}
    if index == 5:
        return {"$type": "SceneInclude", "objects": [scene_level06.lakeside_villa()]}
    if index == 6:
        return {"$type": "SceneInclude", "objects": [scene_level07.pawnbrokers()]}
    if index == 7:
        return {"$type": "SceneInclude", "objects": [scene_level08.mayors_mansion()]}
    if index in GETAWAY_LEVELS:
        return GETAWAY_LEVELS[index].level_include()
    colours = [[0.3, 0.35, 0.3, 1], [0.4, 0.3, 0.25, 1], [0.3, 0.3, 0.4, 1]]
    return {"$type": "SceneInclude", "objects": [house(index + 1, colours[index % 3])]}


def hud_panel(name, object_id, title, buttons, body=None):
    """A modal panel: a dimmed backdrop over the whole screen catches every tap, so the HUD
    under it (the pause button above all) cannot be reached while it shows."""
    children = [text("Title", rect(pos=(0, 150), size=(580, 60)), title, 40, GOLD)]
    if body:
        children.append(body)
    children += buttons
    return image(name, stretch(), [0, 0, 0, 0.3], object_id,
                 [panel("Box", None, children, active=True)], active=False)


def touch_button(name, pos, side, label, color=(1, 1, 1, 0.22), object_id=None):
    """A held on-screen button (sprint, jump, crouch, interact), bottom right."""
    return node(name, [rect((1, 0), pos=pos, size=(side, side)),
                       {"$type": "Image", "color": list(color), "sprite": icon("RoundButton")},
                       {"$type": "TouchButton"}],
                [text("Label", stretch(), label, 22)], object_id)


def frame_rate_counter():
    """The frame-rate overlay, top left under the objective; production builds hide it."""
    counter = text("FrameRate", rect((0, 1), pos=(110, -95), size=(200, 26)), "", 18,
                   [0.7, 1.0, 0.7, 1.0], "MiddleLeft")
    counter["components"].append({"$type": "FrameRateCounter", "display": "Normal"})
    return counter


def gameplay():
    import scene_level_helpers
    gc = "gameController"
    def gc_button(name, label, pos, operation, color=BLUE, size=(200, 60), key=None):
        return button(name, rect(pos=pos, size=size), label, [call(gc, "Brisk_GameController",
                                                                  operation)], color, key=key)
    # Every thief is played in first person by the same body: the choice changes only the
    # records (price, attributes), not what the camera sees.
    players = [{"PlayerObject": ref("player"), "PlayerControls": ref("controls")}
               for _ in THIEVES]
    first_person = {
        "$prefab": "Prefabs/FirstPersonPlayer", "$id": "player", "name": "FirstPersonPlayer",
        "position": [0, 0.05, -4],
        "overrides": {"$root": {"components": {"FirstPersonController": {
            "interactionButton": ref("interactButton"), "crosshairObject": ref("crosshair"),
            "promptText": ref("promptText")},
            "Flashlight": {"torchButton": ref("torchButton")}}}},
        "children": [scene_level07.rod_rig()]}
    hud = canvas("GamePlayCanvas", [
        node("Controls", [stretch(), {"$type": "CanvasGroup"}], [
            # The look pad lies under everything else on the right of the screen.
            node("Touchpad", [rect((0.35, 0), (1, 1), size=(0, 0)),
                              {"$type": "Image", "color": [1, 1, 1, 0]},
                              {"$type": "TouchPad", "sensitivity": 1.0}]),
            node("Joystick", [rect((0, 0), pos=(190, 180), size=(250, 250)),
                              {"$type": "Image", "color": [1, 1, 1, 0.45],
                               "sprite": icon("JoystickBase")},
                              {"$type": "TouchJoystick", "deadZone": 0.1,
                               "handle": ref("joystickHandle")}],
                 [image("Handle", rect(size=(110, 110)), [1, 1, 1, 0.6], "joystickHandle",
                        raycast=False, sprite=icon("JoystickKnob"))]),
            touch_button("Jump", (-120, 120), 150, "JUMP"),
            touch_button("Crouch", (-300, 80), 120, "CROUCH"),
            touch_button("Sprint", (-270, 240), 120, "RUN"),
            touch_button("Interact", (-140, 330), 150, "USE", GOLD, "interactButton"),
            touch_button("Torch", (-330, 400), 100, "TORCH", object_id="torchButton"),
            button("PauseButton", rect((1, 1), pos=(-60, -50), size=(80, 70)), "II",
                   [call(gc, "Brisk_GameController", "PauseGame")], GREY, key="Escape"),
            button("SettingsButton", rect((1, 1), pos=(-60, -130), size=(80, 70)), "\u2699",
                   [call(gc, "Brisk_GameController", "OpenSettings")], GREY, label_size=40),
            button("ActionButton", rect((1, 1), pos=(-220, -50), size=(200, 70)), "Steal",
                   [call(gc, "Brisk_GameController", "UpdateObjective")], GREEN,
                   "actionButton", label_size=30),
            *scene_level_helpers.weapon_buttons(),
            scene_cars.sit_in_button(),
        ], object_id="controls"),
        scene_cars.driving_controls(),
        image("Crosshair", rect(size=(10, 10)), [1, 1, 1, 0.9], "crosshair", raycast=False),
        frame_rate_counter(),
        scene_health_bar.health_bar(),
        text("PromptText", rect(pos=(0, -60), size=(700, 44)), "", 28, object_id="promptText"),
        image("GameTimer", rect((0.5, 1), pos=(0, -45), size=(180, 60)), PANEL, "gameTimer",
              [text("TimerText", stretch(), "00:00", 36, object_id="timerText")]),
        image("Objective", rect((0, 1), pos=(260, -45), size=(480, 60)), PANEL, "objective",
              [text("ObjectiveText", stretch(8), "", 22, align="MiddleLeft",
                    object_id="objectiveText")], active=False),
        hud_panel("LevelBrief", "levelBrief", "Tonight's job", [
            gc_button("StartButton", "Let's go", (0, -150), "HideLevelBrief", GREEN, key="Return")],
            text("BriefingText", rect(size=(560, 180)), "", 26, object_id="briefingText")),
        hud_panel("PauseScreen", "pauseScreen", "Paused", [
            gc_button("ResumeButton", "Resume", (0, 75), "ResumeGame", GREEN, key="Escape"),
            gc_button("SettingsButton", "Settings", (0, 5), "OpenSettings"),
            gc_button("RetryButton", "Retry", (0, -65), "LoadCurrentLevel"),
            gc_button("MenuButton", "Menu", (0, -135), "LoadPreviousLevel", GREY)]),
        hud_panel("LevelComplete", "levelComplete", "Clean getaway!", [
            gc_button("NextButton", "Next", (150, -150), "LoadNextLevel", GREEN, key="Return"),
            gc_button("RetryButton", "Retry", (-150, -150), "LoadCurrentLevel"),
            gc_button("MenuButton", "Menu", (230, 170), "LoadPreviousLevel", GREY, (120, 50))]),
        hud_panel("LevelFailed", "levelFailed", "Busted!", [
            gc_button("RetryButton", "Retry", (150, -150), "LoadCurrentLevel", GREEN, key="Return"),
            gc_button("MenuButton", "Menu", (-150, -150), "LoadPreviousLevel", GREY,
                      key="Escape")]),
        hud_panel("GameComplete", "gameComplete", "The city is yours!", [
            gc_button("MenuButton", "Menu", (0, -150), "LoadNextLevel", GREEN, key="Return")],
            text("Body", rect(size=(560, 120)), "Every house on the list is empty.", 26)),
        image("RewardsPanel", rect(pos=(0, 30), size=(400, 70)), [0, 0, 0, 0.5],
              "rewardsPanel", [
                  image("CoinIcon", rect((0, 0.5), pos=(60, 0), size=(48, 48)), WHITE,
                        raycast=False, sprite=icon("Coin")),
                  text("Coins", rect((0, 0), (1, 1), pos=(30, 0), size=(-60, 0)), "0", 34, GOLD,
                       object_id="rewardText")],
              active=False),
        image("ReasonPanel", rect(pos=(0, 40), size=(560, 90)), [0, 0, 0, 0.5], "reasonPanel", [
            image("ReasonIcon", rect((0, 0.5), pos=(50, 0), size=(64, 64)), RED, "reasonIcon"),
            text("ReasonText", rect(pos=(40, 0), size=(440, 80)), "", 24,
                 object_id="reasonText")], active=False),
        # Modal, like the HUD panels: the backdrop keeps the pause button out of reach.
        image("RevivalPanel", stretch(), [0, 0, 0, 0.3], "revivalPanel", [
            panel("Box", None, [
                text("Title", rect(pos=(0, 110), size=(580, 60)), "Out of time!", 40, GOLD),
                text("Body", rect(pos=(0, 20), size=(560, 80)),
                     "Watch a video for 45 more seconds?", 26),
                button("WatchVideoButton", rect(pos=(-140, -110), size=(240, 80)), "Watch",
                       [call("levelSceneManager", "Game_Manager", "ShowRewardedVideo")], GREEN,
                       key="Return"),
                button("DeclineButton", rect(pos=(140, -110), size=(240, 80)), "No thanks",
                       [call("levelSceneManager", "Game_Manager", "CloseGame")], RED,
                       key="Escape")],
                  active=True, layout=rect(size=(620, 360)))],
              active=False),
        *scene_level_helpers.overlays(),
    ], object_id="hud")
    reasons = [{"Icon": "", "Reason": "The clock ran out."},
               {"Icon": "", "Reason": "A camera saw you."},
               {"Icon": "", "Reason": "The guard caught you."}]
    return scene([
        camera(NIGHT, (0, 1.6, -12)),
        *night_sky(),
        first_person,
        hud,
        node("Instructions", [{"$type": "InstructionsManager", "instText": ref("objectiveText"),
                               "InstructionsList": [{"_instructions": o}
                                                    for o in scene_missions.objective_lines(
                                                        LEVEL_OBJECTIVES)]}],
             object_id="instructions"),
        node("LevelSceneManager", [{"$type": "Game_Manager",
                                    "RevivalPanel": ref("revivalPanel"),
                                    **scene_level_helpers.manager_fields(),
                                    **scene_cars.manager_fields()}],
             object_id="levelSceneManager"),
        *scene_level_helpers.objects([-1.5, FLOOR_Y + 1.45, 7.0]),
        *scene_cars.scene_objects(),
        {"$id": gc, "name": "GameController", "tag": "GameController", "components": [{
            "$type": "Brisk_GameController", "InstructionManager": ref("instructions"),
            "PreviousScene": "MainMenu", "NextScene": "GamePlay", "EnableLoadingScreen": True,
            "ModeType": "LevelMode", "StartLevel": 1, "DebugStartPlayer": False,
            "StartPlayer": 1, "DeactivateOnStart": True, "Players": players,
            "EnableBriefing": True, "Levels": [level_data(i) for i in range(10)],
            "EnableSurvivalBriefing": True,
            "SurvivalLevel": scene_survival.survival_data(coin_rewards),
            "EnableSandboxBriefing": True,
            "SandboxLevel": scene_sandbox.sandbox_data(),
            "EnableReason": True, "Reasons": reasons, "GameWinDelay": 1.0,
            "GameLooseDelay": 1.0,
            "Interface": {"PauseScreen": ref("pauseScreen"), "LevelBrief": ref("levelBrief"),
                          "LevelComplete": ref("levelComplete"),
                          "LevelFailed": ref("levelFailed"),
                          "GameComplete": ref("gameComplete"),
                          "RewardsPanel": ref("rewardsPanel"),
                          "RewardsText": [ref("rewardText")], "ReasonPanel": ref("reasonPanel"),
                          "ReasonIcon": ref("reasonIcon"), "ReasonText": ref("reasonText"),
                          "GameTimer": ref("gameTimer"), "TimerText": ref("timerText"),
                          "BriefingText": ref("briefingText"),
                          "ObjectiveText": ref("objectiveText")}}]},
    ], include=[f"Scenes/GamePlay/Level{i + 1:02d}.json" for i in range(10)]
        + ["Scenes/GamePlay/Survival.json", "Scenes/GamePlay/Sandbox.json"])


# The levels, the store and the house-ad prefabs live in modules of their own that build on the
# helpers above; they are imported once those exist.
import scene_cars  # noqa: E402
import scene_health_bar  # noqa: E402
import scene_level04  # noqa: E402
import scene_level05  # noqa: E402
import scene_level06  # noqa: E402
import scene_level07  # noqa: E402
import scene_level08  # noqa: E402
import scene_level09  # noqa: E402
import scene_level10  # noqa: E402
import scene_sandbox  # noqa: E402
import scene_survival  # noqa: E402
GETAWAY_LEVELS = {8: scene_level09, 9: scene_level10}
import scene_missions  # noqa: E402
import scene_store  # noqa: E402
from spotlight_prefabs import write_spotlight_prefabs  # noqa: E402


if __name__ == "__main__":
    for _index, _level in GETAWAY_LEVELS.items():
        LEVEL_OBJECTIVES[_index] = _level.OBJECTIVES
    import scene_daily_rewards  # noqa: E402 (it uses the builders above)
    import scene_rate_dialog  # noqa: E402
    scene_daily_rewards.write_prefabs()
    scene_rate_dialog.write_prefabs()
    write("SplashScreen", splash())
    write("LoadingScreen", loading())
    write("MainMenu", main_menu())
    write("LevelSelection", level_selection())
    write("PlayerSelection", player_selection())
    write("GamePlay", gameplay())
    for i in range(10):
        write(f"GamePlay/Level{i + 1:02d}", level_include(i))
    write("GamePlay/Survival", scene_survival.survival_include())
    write("GamePlay/Sandbox", scene_sandbox.sandbox_include())
    scene_store.write_prefabs()
    scene_figures.write_animators()
    scene_cars.write_prefabs()
    scene_level04.write_animators()
    print("scenes written to", SCENES)
    write_spotlight_prefabs()
