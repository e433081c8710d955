"""The mission pieces of the gameplay scene: real doors, the dial lock, the keypad, the boss's
chat dialogue, drawers and safes, and the houses of level 2 (Grandma's Cottage) and level 3
(The Dentist's House). Imported by make_scenes.py, which writes the files.
"""
import make_scenes as ms
from make_scenes import (BLUE, DARK_WOOD, GOLD, GREEN, GREY, METAL, PANEL, PLASTER, RED, WHITE,
                         WOOD, call, image, node, rect, ref, solid, span, stretch, text)

GC = "gameController"
GRASS = [0.22, 0.42, 0.20, 1]
TILES = [0.62, 0.64, 0.66, 1]
DISPLAY = [0.08, 0.10, 0.09, 1]
DIAL_KEY = [0.85, 0.85, 0.88, 1]
WALL_HEIGHT = 2.8

# What each mission asks, in order; the HUD's objective line shows these.
COTTAGE_OBJECTIVES = ["Listen to the boss", "Crack the dial lock on the front door",
                      "Find the safe code in the kitchen drawers",
                      "Open the safe in the bedroom", "Take Grandma's savings"]
DENTIST_OBJECTIVES = ["Listen to the boss", "Crack the dial lock on the office door",
                      "Find the safe code in the desk drawers", "Open the safe",
                      "Take the dentist's gold"]

COTTAGE_CODE = 4711
DENTIST_CODE = 90210


def objective_done():
    return call(GC, "Brisk_GameController", "UpdateObjective")


def show(object_id, visible=True):
    return call(object_id, "GameObject", "SetActive", visible)


def marker(object_id, position, side=0.3):
    return {"$id": object_id, "name": "Marker", "position": list(position), "active": False,
            "scale": [side, side, side],
            "components": [{"$type": "ShapeRenderer", "shape": "Sphere", "color": GOLD}]}


def level_canvas(name, children):
    """The level's own panels, over the HUD; hidden with the level."""
    return node(name, [{"$type": "Canvas", "referenceResolution": [1280, 720],
                        "matchWidthOrHeight": 0.5, "sortingOrder": 20},
                       rect((0, 0), (1, 1), size=(0, 0)), {"$type": "CanvasGroup"}], children)


def hide_steal_button():
    """A real mission is won by playing it: the HUD's Steal button goes as the level starts."""
    return node("HideStealButton", [{"$type": "InstantEventInvoker", "invokeAfterWait": True,
                                     "waitToInvoke": 0.0,
                                     "events": [show("actionButton", False)]}])


# ---- Doors ------------------------------------------------------------------------------------

def door(prefix, hinge, width, color, state="Closed", lock_panel=None, facing=0, automatic=False):
    """A door leaf turning on its hinge at `hinge` (x, y, z of the bottom of the hinge side);
    `facing` turns the whole door about the vertical (0: the leaf runs along +x)."""
    controls = {"doorCloseAction": "Automatic" if automatic else "Interaction",
                "doorOpenSpeed": 1.0, "doorCloseSpeed": 1.5, "distanceFromDoor": 3.0}
    controller = {"$type": "DoorController", "doorState": state,
                  "doorPivotObject": ref(prefix + "Pivot"),
                  "doorDataObject": {
                      "doorControlsObject": controls,
                      "doorAudioObject": {"isUseAudio": True,
                                          "openAudioClip": "Sounds/Player/Crouch",
                                          "closeAudioClip": "Sounds/Player/Land",
                                          "closedAudioClip": "Sounds/UI/Click",
                                          "audioVolume": 1.0},
                      "doorStateText": {"isTextEnabled": True}}}
    if lock_panel:
        controller["lockObject"] = ref(lock_panel)
    leaf = {"$id": prefix, "name": prefix, "layer": 9,
            "position": [width / 2, 1.05, 0], "scale": [width, 2.1, 0.1],
            "components": [{"$type": "ShapeRenderer", "shape": "Box", "color": color},
                           {"$type": "BoxCollider"},
                           {"$type": "AudioSource", "playOnAwake": False},
                           {"$type": "InteractableObject",
                            "OnInteract": [call(prefix, "DoorController",
                                                "PlayDoorAnimationAccordingToDoorState")]},
                           controller]}
    pivot = {"$id": prefix + "Pivot", "name": prefix + "Pivot",
             "components": [{"$type": "Animator", "controller": "Animators/Door"}],
             "children": [leaf]}
    return {"name": prefix + "Frame", "position": list(hinge), "rotation": [0, facing, 0],
            "children": [pivot]}


# ---- The dial lock ----------------------------------------------------------------------------

def dial_lock_panel(object_id, sequences, rounds=5, on_granted=(), on_denied=()):
    """The memory lock: digits 1-9 in a grid with 0 under them; a display above."""
    keys = []
    for digit in range(10):
        if digit == 0:
            x, y = 0, -170
        else:
            x, y = (digit - 1) % 3 * 90 - 90, 90 - (digit - 1) // 3 * 85
        keys.append(node(str(digit), [rect(pos=(x, y), size=(76, 70)),
                                      {"$type": "Image", "color": WHITE},
                                      {"$type": "Button", "onClick": [], "normalColor": DIAL_KEY},
                                      {"$type": "DialButton", "lockDialSequence": ref(object_id)}],
                         [text("Label", stretch(), str(digit), 30, [0.1, 0.1, 0.1, 1])],
                         object_id=f"{object_id}Key{digit}"))
    lock = {"$type": "LockDialSequence", "dialSequenceSpeed": 0.5, "totalRounds": rounds,
            "dailSequenceList": list(sequences),
            "dailKeyUI": {"keypadDisplayImage": ref(object_id + "Display"),
                          "normalColor": DISPLAY, "successColor": [0.1, 0.55, 0.2, 1],
                          "failColor": [0.6, 0.1, 0.1, 1],
                          "keypadDisplayText": ref(object_id + "Text"),
                          "dialButtons": [ref(f"{object_id}Key{d}") for d in range(10)]},
            "dailAudio": {"isAudioUse": True, "dialAudio": "Sounds/UI/Click",
                          "successAudio": "Sounds/UI/VirtualItemPurchase",
                          "failAudio": "Sounds/UI/CountDown"},
            "onAccessGranted": list(on_granted), "onAccessDenied": list(on_denied)}
    return node("DialLockPanel", [rect(size=(420, 600)), {"$type": "Image", "color": PANEL},
                                  {"$type": "AudioSource", "playOnAwake": False}, lock],
                [text("Title", rect(pos=(0, 265), size=(400, 40)), "Dial lock", 28, GOLD),
                 image("Display", rect(pos=(0, 200), size=(380, 70)), DISPLAY, object_id + "Display",
                       [text("DisplayText", stretch(6), "", 22, [0.5, 1, 0.6, 1],
                             object_id=object_id + "Text")])]
                + keys
                + [ms.button("LeaveLockButton", rect(pos=(0, -255), size=(200, 50)), "Leave",
                             [show(object_id, False)], GREY)],
                object_id=object_id, active=False)


# ---- The keypad -------------------------------------------------------------------------------

def keypad_panel(object_id, combo, on_granted=()):
    """Panel > Body > Keypad: a wrong code closes the panel two levels above the keypad."""
    keypad_id = object_id + "Keypad"
    labels = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "Enter"]
    keys = []
    for i, label in enumerate(labels):
        x, y = i % 3 * 95 - 95, 40 - i // 3 * 80
        if label == "Enter":
            x, y = 47, -200
        width = 170 if label == "Enter" else 80
        keys.append(node(label, [rect(pos=(x, y), size=(width, 68)),
                                 {"$type": "Image", "color": [0.22, 0.24, 0.28, 1]},
                                 {"$type": "Button", "onClick": []},
                                 {"$type": "KeypadButton", "keypad": ref(keypad_id)}],
                         [text("Label", stretch(), label, 28)]))
    keypad = node("Keypad", [rect((0, 0), (1, 1), size=(0, 0)),
                             {"$type": "AudioSource", "clip": "Sounds/UI/Click",
                              "playOnAwake": False},
                             {"$type": "Keypad", "keypadCombo": combo, "displayResultTime": 1.0,
                              "buttonClickedSfx": "Sounds/UI/Click",
                              "accessDeniedSfx": "Sounds/UI/CountDown",
                              "accessGrantedSfx": "Sounds/UI/VirtualItemPurchase",
                              "headerImage": ref(object_id + "Header"),
                              "keypadDisplayText": ref(object_id + "Text"),
                              "audioSource": ref(keypad_id),
                              "onAccessGranted": list(on_granted)}],
                  [image("Header", rect(pos=(0, 215), size=(330, 40)), [0.98, 0.5, 0.03, 1],
                         object_id + "Header"),
                   image("Display", rect(pos=(0, 140), size=(330, 70)), DISPLAY, children=[
                       text("DisplayText", stretch(6), "", 30, [0.5, 1, 0.6, 1],
                            object_id=object_id + "Text")])] + keys,
                  object_id=keypad_id)
    body = node("Body", [rect((0, 0), (1, 1), size=(0, 0))], [keypad])
    return node("KeypadPanel", [rect(size=(380, 560)), {"$type": "Image", "color": PANEL}],
                [body, ms.button("LeaveKeypadButton", rect(pos=(0, -252), size=(160, 40)),
                                 "Leave", [show(object_id, False)], GREY, label_size=22)],
                object_id=object_id, active=False)


# ---- The chat dialogue and the code hint ------------------------------------------------------

def dialogue(prefix, exchanges, delay=1.0):
    """The boss's briefing; OK completes the first objective. `exchanges` is a list of
    (boss line, [thief answers])."""
    panel_id = prefix + "Panel"
    # Low on the screen, clear of the briefing's start button.
    panel = image("DialoguePanel", rect((0.5, 0), pos=(0, 100), size=(900, 150)), PANEL,
                  panel_id, [
                      image("Portrait", rect((0, 0.5), pos=(80, 0), size=(120, 120)), WHITE,
                            prefix + "Portrait", raycast=False),
                      text("Line", rect(pos=(70, 10), size=(680, 130)), "", 24,
                           align="MiddleLeft", object_id=prefix + "Line"),
                      ms.button("DialogueOkButton", rect((1, 0), pos=(-80, 36), size=(120, 50)),
                                "OK", [call(prefix, "InstructionManager", "OkButtonOnClick")],
                                GREEN, prefix + "Ok", active=False, key="Return")],
                  active=False)
    manager = node("Dialogue", [
        {"$type": "AudioSource", "clip": "Sounds/UI/Click", "playOnAwake": False, "volume": 0.3},
        {"$type": "InstructionManager", "isObjectiveBase": "Objective",
         "instructionGameObject": ref(panel_id), "instructionImage": ref(panel_id),
         "characterImage": ref(prefix + "Portrait"), "instructionText": ref(prefix + "Line"),
         "okButton": ref(prefix + "Ok"), "bossSprite": "Sprites/Boss",
         "thiefSprite": "Sprites/Thief", "instructionDelay": delay, "delay": 0.04,
         "audioSource": ref(prefix),
         "instructionAttributeList": [
             {"bossInstruction": boss, "isReplay": bool(answers), "replayMessage": answers}
             for boss, answers in exchanges]}], object_id=prefix)
    return manager, panel


def code_hint(object_id, code):
    """The note found in a drawer: the safe's code in green."""
    return image("CodeHint", rect((1, 1), pos=(-190, -150), size=(340, 110)), PANEL, object_id, [
        text("Caption", rect(pos=(0, 25), size=(320, 40)), "A note in the drawer:", 20),
        text("CodeText", rect(pos=(0, -20), size=(320, 50)), str(code), 40, [0, 1, 0, 1],
             object_id=object_id + "Code")], active=False)


# ---- Furniture --------------------------------------------------------------------------------

def drawer(object_id, centre, facing_z=-1, on_open=(), loot=None, sound="drawer"):
    """A drawer whose front faces -z (or +z): the interaction slides it out 0.4 m and back.
    The animator moves the drawer object itself, so it sits at the origin of its slot."""
    children = [solid("Front", (0, 0, 0), (0.8, 0.22, 0.5), WOOD, collider=False)]
    if loot:
        children.append(solid("Loot", (0, 0.06, 0), (0.4, 0.1, 0.3), loot, collider=False))
    front = {"$id": object_id, "name": object_id, "layer": 9,
             "components": [{"$type": "BoxCollider", "size": [0.8, 0.22, 0.5]},
                            {"$type": "Animator", "controller": "Animators/Drawer"},
                            {"$type": "DrawerAnimatedController", "soundToPlayName": sound,
                             "eventAfterDrawerOpen": list(on_open)},
                            {"$type": "InteractableObject", "promptMessage": "Open the drawer",
                             "OnFocus": [call("promptText", "Text", "SetText",
                                              "Open the drawer")],
                             "OnInteract": [call(object_id, "DrawerAnimatedController",
                                                 "PlayDrawerAnim")]}],
             "children": children}
    return {"name": object_id + "Slot", "position": [round(v, 3) for v in centre],
            "rotation": [0, 0 if facing_z > 0 else 180, 0], "children": [front]}


def chest(name, x, z, drawers, facing_z=-1, width=1.0, depth=0.6, height=0.9):
    """A chest of drawers with its front towards -z (or +z); `drawers` are (id, y, kwargs)."""
    parts = [span("Carcass", x - width / 2, x + width / 2, 0, height, z - depth / 2,
                  z + depth / 2, DARK_WOOD)]
    # Each drawer stands 2 cm proud of the carcass, so the interaction ray finds it first.
    centre_z = z + facing_z * (depth / 2 - 0.23)
    for object_id, y, extra in drawers:
        parts.append(drawer(object_id, (x, y, centre_z), facing_z, **extra))
    return {"name": name, "children": parts}


def safe(prefix, x, z, on_open_loot):
    """A steel safe facing -z with its door on a hinge and the loot inside. Trying it shows the
    keypad panel `prefix + "Keypad"`."""
    door_leaf = {"name": "SafeDoor", "position": [0.35, 0, 0], "scale": [0.7, 0.9, 0.08],
                 "components": [{"$type": "ShapeRenderer", "shape": "Box",
                                 "color": [0.30, 0.32, 0.36, 1]},
                                {"$type": "BoxCollider"}]}
    return {"name": prefix, "position": [x, 0, z], "children": [
        span("Back", -0.4, 0.4, 0, 1.1, 0.3, 0.4, METAL),
        span("Left", -0.4, -0.33, 0, 1.1, -0.35, 0.3, METAL),
        span("Right", 0.33, 0.4, 0, 1.1, -0.35, 0.3, METAL),
        span("Top", -0.4, 0.4, 1.03, 1.1, -0.35, 0.3, METAL),
        span("Bottom", -0.4, 0.4, 0, 0.15, -0.35, 0.3, METAL),
        {"$id": prefix + "Cash", "name": "Savings", "layer": 9, "position": [0, 0.3, 0],
         "scale": [0.45, 0.3, 0.35],
         "components": [{"$type": "ShapeRenderer", "shape": "Box", "color": [0.3, 0.6, 0.3, 1]},
                        {"$type": "BoxCollider"},
                        {"$type": "InteractableObject", "promptMessage": "Take the loot",
                         "OnFocus": [call("promptText", "Text", "SetText", "Take the loot")],
                         "OnInteract": list(on_open_loot)}]},
        {"$id": prefix + "DoorPivot", "name": "DoorPivot", "position": [-0.35, 0.55, -0.4],
         "components": [{"$type": "Animator", "controller": "Animators/Safe"}],
         "children": [door_leaf]},
        {"$id": prefix + "Dial", "name": "SafeKeypad", "layer": 9, "position": [0, 0.55, -0.5],
         "scale": [0.9, 1.1, 0.1],
         "components": [{"$type": "BoxCollider"},
                        {"$type": "InteractableObject", "promptMessage": "Use the keypad",
                         "OnFocus": [call("promptText", "Text", "SetText", "Use the keypad")],
                         "OnInteract": [show(prefix + "Keypad")]}]},
    ]}


def furniture(name, centre, size, color, shape="Box", collider=True):
    return solid(name, centre, size, color, shape=shape, collider=collider)


def walls_with_gaps(name, axis, fixed, start, end, gaps, color, thickness=0.2, height=WALL_HEIGHT,
                    lintel=2.2):
    """A straight wall from `start` to `end` along x (axis "x", at z = fixed) or z, with
    doorways `gaps` [(from, to), ...] that have a lintel above them."""
    parts = []
    cursor = start
    for i, (g0, g1) in enumerate(sorted(gaps) + [(end, end)]):
        if g0 > cursor:
            parts.append((f"{name}{i}", cursor, g0, 0, height))
        if g1 > g0:
            parts.append((f"{name}Lintel{i}", g0, g1, lintel, height))
        cursor = g1
    result = []
    for part, a, b, y0, y1 in parts:
        if axis == "x":
            result.append(span(part, a, b, y0, y1, fixed - thickness / 2, fixed + thickness / 2,
                               color))
        else:
            result.append(span(part, fixed - thickness / 2, fixed + thickness / 2, y0, y1, a, b,
                               color))
    return result


def yard(x0, x1, z0, z1):
    return [span("Yard", x0, x1, -0.2, 0, z0, z1, GRASS, tag="Footsteps/Grass"),
            span("FenceFront", x0, x1, 0, 1.0, z0 - 0.1, z0 + 0.1, DARK_WOOD),
            span("FenceLeft", x0 - 0.1, x0 + 0.1, 0, 1.0, z0, z1, DARK_WOOD),
            span("FenceRight", x1 - 0.1, x1 + 0.1, 0, 1.0, z0, z1, DARK_WOOD)]


def tree(name, x, z, crown=2.0):
    return {"name": name, "position": [x, 0, z], "children": [
        solid("Trunk", (0, 1.0, 0), (0.4, 1.0, 0.4), DARK_WOOD, shape="Cylinder"),
        solid("Crown", (0, 2.5, 0), (crown, crown, crown), [0.16, 0.36, 0.16, 1], collider=False,
              shape="Sphere")]}


# ---- Level 2: Grandma's Cottage ---------------------------------------------------------------

def cottage():
    """A cottage behind a front garden: the front door on a dial lock, a living room, a kitchen
    with the code drawer and a bedroom with the safe."""
    n = "02"
    floor = [0.50, 0.36, 0.24, 1]
    wall = [0.86, 0.80, 0.70, 1]
    top = WALL_HEIGHT
    dialogue_manager, dialogue_panel = dialogue("cottageDialogue", [
        ("Grandma goes to bingo every Friday. Tonight her cottage is empty.",
         ["Bingo night. Got it, boss.", "Empty house, easy money."]),
        ("Her front door has a dial lock. Watch the lights and repeat them.",
         ["I've got a good memory."]),
        ("The safe is in the bedroom. She writes her codes down in the kitchen.",
         ["Of course she does. On my way."]),
    ])
    objects = [
        *yard(-9, 9, -13, 0),
        tree("AppleTree", -5.5, -8, 2.4), tree("Pear", 6, -10),
        span("Path", -0.8, 0.8, 0, 0.02, -13, 0, [0.55, 0.52, 0.48, 1], collider=False),
        solid("Well", (4.5, 0.45, -5), (1.2, 0.9, 1.2), [0.5, 0.5, 0.52, 1], shape="Cylinder"),
        span("FlowerBedLeft", -4, -1.5, 0, 0.25, -2.5, -1, [0.35, 0.22, 0.15, 1]),
        span("FlowerBedRight", 1.5, 4, 0, 0.25, -2.5, -1, [0.35, 0.22, 0.15, 1]),
        # The cottage: x -6..6, z 0..10, a floor of boards.
        span("CottageFloor", -6, 6, -0.05, 0.02, 0, 10, floor, tag="Footsteps/Wood"),
        *walls_with_gaps("FrontWall", "x", 0, -6.2, 6.2, [(-0.7, 0.7)], wall),
        span("BackWall", -6.2, 6.2, 0, top, 9.9, 10.1, wall),
        span("LeftWall", -6.2, -6, 0, top, 0, 10, wall),
        span("RightWall", 6, 6.2, 0, top, 0, 10, wall),
        span("Roof", -6.6, 6.6, top, top + 0.3, -0.4, 10.4, [0.45, 0.20, 0.15, 1]),
        # Inner walls: the living room (z 0..5) opens into the kitchen (left) and bedroom.
        *walls_with_gaps("MiddleWall", "x", 5, -6, 6, [(-3.6, -2.4), (2.4, 3.6)], wall),
        span("DividerWall", -0.1, 0.1, 0, top, 5, 10, wall),
        door("FrontDoor", (0.7, 0, 0), 1.4, [0.35, 0.45, 0.25, 1], "Locked",
             "cottageDialLock", facing=180),
        # Living room.
        furniture("Sofa", (-3.5, 0.4, 1.2), (2.4, 0.8, 0.9), [0.55, 0.25, 0.30, 1]),
        furniture("Armchair", (3.8, 0.4, 1.3), (1.0, 0.8, 0.9), [0.55, 0.25, 0.30, 1]),
        furniture("CoffeeTable", (-3.5, 0.25, 2.7), (1.4, 0.5, 0.7), ms.DARK_WOOD),
        span("Rug", -5, -2, 0.02, 0.04, 2, 3.6, [0.6, 0.5, 0.3, 1], collider=False),
        span("Fireplace", 5.4, 6, 0, 1.4, 2.3, 3.9, [0.55, 0.3, 0.25, 1]),
        ms.lamp("LivingLamp", 0, 2.5, y=top - 0.25),
        # Kitchen (x -6..0, z 5..10): counter along the back wall, a table, the drawers.
        span("KitchenTiles", -6, -0.1, 0.02, 0.03, 5.1, 10, TILES, collider=False),
        span("Counter", -6, -2.5, 0, 0.9, 9.3, 9.9, [0.8, 0.8, 0.75, 1]),
        span("Stove", -2.5, -1.7, 0, 0.9, 9.3, 9.9, [0.25, 0.25, 0.27, 1]),
        furniture("KitchenTable", (-2.0, 0.38, 8.0), (1.4, 0.76, 0.9), WOOD),
        chest("KitchenDrawers", -5.2, 6.2, [
            ("cottageDrawerTop", 0.7, {"on_open": [show("cottageCode"), objective_done()],
                                       "sound": "drawer"}),
            ("cottageDrawerBottom", 0.35, {"loot": GOLD})], facing_z=1),
        ms.lamp("KitchenLamp", -3, 7.5, y=top - 0.25),
        # Bedroom (x 0..6, z 5..10): bed, wardrobe, a drawer of jewellery and the safe.
        furniture("Bed", (1.5, 0.3, 8.6), (2.0, 0.6, 2.6), [0.75, 0.75, 0.85, 1]),
        furniture("Pillow", (1.5, 0.7, 9.5), (1.4, 0.2, 0.4), WHITE, collider=False),
        furniture("Wardrobe", (5.5, 1.0, 6.0), (0.9, 2.0, 1.0), ms.DARK_WOOD),
        chest("Nightstand", 2.9, 9.6, [("cottageNightstand", 0.5, {"loot": GOLD})],
              width=0.7, depth=0.5, height=0.7),
        safe("cottageSafe", 4.5, 9.5, [show("cottageSafeCash", False), objective_done()]),
        ms.lamp("BedroomLamp", 3, 7.5, y=top - 0.25),
        dialogue_manager,
        hide_steal_button(),
        level_canvas("CottagePanels", [
            dialogue_panel,
            dial_lock_panel("cottageDialLock", ["317", "5820"], rounds=5,
                            on_granted=[objective_done()],
                            on_denied=[show("cottageDialLock", False),
                                       call("FrontDoor", "DoorController",
                                            "AcessDenidFunctuion")]),
            keypad_panel("cottageSafeKeypad", COTTAGE_CODE,
                         on_granted=[call("cottageSafeDoorPivot", "Animator", "SetTrigger",
                                          "OpenSafe"), show("cottageSafeDial", False),
                                     show("cottageSafeKeypad", False), show("cottageCode", False),
                                     objective_done()]),
            code_hint("cottageCode", COTTAGE_CODE)]),
        marker("marker02a", (0, 2.6, -0.6)),
        marker("marker02b", (0, 2.6, -0.6)),
        marker("marker02c", (-5.2, 1.5, 6.2)),
        marker("marker02d", (4.5, 1.6, 9.5)),
        marker("marker02e", (4.5, 1.6, 9.5)),
        {"$id": "spawn" + n, "name": "SpawnPoints", "children": [
            {"$id": "start" + n, "name": "PlayerStart", "position": [0, 0.05, -10],
             "components": [{"$type": "PlayerSpawner", "Player": ref("player")}]}]},
    ]
    return {"$id": "level" + n, "name": "Level" + n, "active": False, "children": objects}


# ---- Level 3: The Dentist's House -------------------------------------------------------------

def dentist():
    """A dentist's house: a waiting room off the street, the surgery, and the office behind a
    dial-locked door with the desk drawers and the safe."""
    n = "03"
    wall = [0.90, 0.92, 0.94, 1]
    top = WALL_HEIGHT
    dialogue_manager, dialogue_panel = dialogue("dentistDialogue", [
        ("The dentist keeps his patients' gold in the office safe.",
         ["Gold fillings? Nice.", "People pay in gold?"]),
        ("The office door has a three-part dial lock. Don't rush it.",
         ["Three in a row. Fine."]),
        ("He forgets codes. Check his desk.", []),
    ])
    objects = [
        *yard(-8, 8, -10, 0),
        span("Pavement", -8, 8, 0, 0.03, -10, -7.5, [0.5, 0.5, 0.5, 1], collider=False),
        tree("Oak", -5, -4.5, 2.2),
        solid("Bench", (4.5, 0.25, -4), (1.8, 0.5, 0.5), WOOD),
        # The house: x -7..7, z 0..12.
        span("HouseFloor", -7, 7, -0.05, 0.02, 0, 12, TILES),
        *walls_with_gaps("FrontWall", "x", 0, -7.2, 7.2, [(-0.8, 0.8)], wall),
        span("BackWall", -7.2, 7.2, 0, top, 11.9, 12.1, wall),
        span("LeftWall", -7.2, -7, 0, top, 0, 12, wall),
        span("RightWall", 7, 7.2, 0, top, 0, 12, wall),
        span("Roof", -7.6, 7.6, top, top + 0.3, -0.4, 12.4, [0.3, 0.32, 0.38, 1]),
        # Waiting room z 0..6: chairs, a reception desk; the surgery to the right through a
        # doorway; the office behind the dial-locked door at the back (x -2..-0.6, z 6).
        *walls_with_gaps("MiddleWall", "x", 6, -7, 7, [(-2.0, -0.6)], wall),
        *walls_with_gaps("SurgeryWall", "z", 3, 0, 6, [(2.0, 3.4)], wall),
        *[furniture(f"WaitingChair{i}", (-6.3, 0.25, 1 + i * 0.9), (0.6, 0.5, 0.6), BLUE)
          for i in range(4)],
        span("Reception", -3.5, 0.5, 0, 1.05, 3.6, 4.2, [0.85, 0.85, 0.9, 1]),
        furniture("Plant", (2.3, 0.5, 0.6), (0.5, 1.0, 0.5), [0.2, 0.5, 0.25, 1],
                  shape="Cylinder"),
        ms.lamp("WaitingLamp", -2, 3, y=top - 0.25),
        # The surgery x 3..7, z 0..6: the chair and a cabinet of instruments with loot.
        furniture("DentalChair", (5.2, 0.45, 3.2), (0.9, 0.9, 2.0), [0.2, 0.6, 0.65, 1]),
        solid("DentalLamp", (5.2, 2.0, 2.6), (0.5, 0.2, 0.5), WHITE, collider=False,
              shape="Sphere"),
        chest("InstrumentCabinet", 6.5, 5.4, [("dentistCabinet", 0.6, {"loot": GOLD})],
              width=0.8, depth=0.6),
        ms.lamp("SurgeryLamp", 5, 3, y=top - 0.25),
        # The office x -7..7, z 6..12: the desk with its drawers, shelves and the safe.
        door("OfficeDoor", (-0.6, 0, 6), 1.4, [0.45, 0.30, 0.2, 1], "Locked", "dentistDialLock",
             facing=180),
        span("Desk", -4.5, -2.5, 0, 0.76, 9.5, 10.5, ms.DARK_WOOD),
        chest("DeskDrawers", -3.5, 8.9, [
            ("dentistDrawerTop", 0.65, {"loot": GOLD}),
            ("dentistDrawerBottom", 0.3, {"on_open": [show("dentistCode"), objective_done()],
                                          "sound": "drawer"})], width=1.0, depth=0.5, height=0.8),
        furniture("OfficeChair", (-3.5, 0.45, 11.0), (0.6, 0.9, 0.6), [0.15, 0.15, 0.18, 1]),
        span("Bookshelf", 2, 5, 0, 2.1, 11.5, 11.9, WOOD),
        safe("dentistSafe", 5.8, 8.0, [show("dentistSafeCash", False), objective_done()]),
        ms.lamp("OfficeLamp", -1, 9, y=top - 0.25),
        dialogue_manager,
        hide_steal_button(),
        level_canvas("DentistPanels", [
            dialogue_panel,
            dial_lock_panel("dentistDialLock", ["42", "913", "6075"], rounds=5,
                            on_granted=[objective_done()],
                            on_denied=[show("dentistDialLock", False),
                                       call("OfficeDoor", "DoorController",
                                            "AcessDenidFunctuion")]),
            keypad_panel("dentistSafeKeypad", DENTIST_CODE,
                         on_granted=[call("dentistSafeDoorPivot", "Animator", "SetTrigger",
                                          "OpenSafe"), show("dentistSafeDial", False),
                                     show("dentistSafeKeypad", False), show("dentistCode", False),
                                     objective_done()]),
            code_hint("dentistCode", DENTIST_CODE)]),
        marker("marker03a", (-1.3, 2.6, 5.5)),
        marker("marker03b", (-1.3, 2.6, 5.5)),
        marker("marker03c", (-3.5, 1.5, 8.9)),
        marker("marker03d", (5.8, 1.6, 8.0)),
        marker("marker03e", (5.8, 1.6, 8.0)),
        {"$id": "spawn" + n, "name": "SpawnPoints", "children": [
            {"$id": "start" + n, "name": "PlayerStart", "position": [0, 0.05, -8],
             "components": [{"$type": "PlayerSpawner", "Player": ref("player")}]}]},
    ]
    return {"$id": "level" + n, "name": "Level" + n, "active": False, "children": objects}


MISSIONS = {1: (cottage, COTTAGE_OBJECTIVES, (3, 30)), 2: (dentist, DENTIST_OBJECTIVES, (3, 30))}


def level_include(index):
    return {"$type": "SceneInclude", "objects": [MISSIONS[index][0]()]}


def level_data(index, base):
    """The mission's design record: one objective per step, each with its marker."""
    n = f"{index + 1:02d}"
    _, objectives, (minutes, seconds) = MISSIONS[index]
    base.update({
        "Objectives": [{"Instruction": line, "ObjectiveMarker": ref(f"marker{n}{chr(97 + i)}"),
                        "OnObjectiveComplete": []} for i, line in enumerate(objectives)],
        "Minutes": minutes, "Seconds": seconds})
    return base


def objective_lines(level_objectives):
    """Every level's objective lines, the missions' own where a level is a mission."""
    return [MISSIONS[i][1] if i in MISSIONS else lines for i, lines in enumerate(level_objectives)]


# ---- Level 1's back door ----------------------------------------------------------------------

def corner_shop_back_door(floor_y):
    """The corner shop's back door: locked by a short dial lock whose solving is the level's
    first objective."""
    return [
        door("BackDoor", (0.7, floor_y, -3.1), 1.4, [0.45, 0.18, 0.12, 1], "Locked",
             "shopDialLock", facing=180),
        hide_steal_button(),
        level_canvas("ShopPanels", [
            dial_lock_panel("shopDialLock", ["264"], rounds=5, on_granted=[objective_done()],
                            on_denied=[show("shopDialLock", False),
                                       call("BackDoor", "DoorController",
                                            "AcessDenidFunctuion")])]),
    ]
