"""The cars the thief drives and what driving needs in the gameplay scene: the car prefabs (body,
cabin, four wheels that spin and steer, a driver at the wheel, the get-in focus lists), the
chase camera rig, the driving controls (throttle, brake, left, right, handbrake, get out) and
the get-in button of the on-foot controls, and the switch, camera and canvas managers.

Imported by make_scenes.py, which writes the files.
"""
import json

import make_scenes as ms
import scene_figures
from make_scenes import GOLD, GREY, GREEN, RED, call, icon, node, rect, ref, text

# Where the car's wheels sit on their suspension, in the car's own space (the kit's defaults:
# attachment points 0.8 m to the side and 1.3 m fore and aft, 0.4 m of travel, 0.35 m radius).
WHEEL_X = 0.8
WHEEL_Z = 1.3
WHEEL_Y = -0.33
WHEEL_RADIUS = 0.35
# The car's origin stands this high above the road when it rests on its wheels.
RIDE_HEIGHT = 0.68

SWITCH = "switchPlayer"
PREFABS = {
    # prefab path: (name, body colour, vehicle name, tag)
    "Prefabs/Cars/SportsCar": ("SportsCar", [0.78, 0.10, 0.10, 1], "Player1", "PlayerCar"),
    "Prefabs/Cars/Sedan": ("Sedan", [0.16, 0.30, 0.62, 1], "player2", "PlayerCar"),
    "Prefabs/Cars/TecleTracer": ("TecleTracer", [0.85, 0.68, 0.12, 1], "TecleTracer",
                                 "GoldenPlayerCar"),
}
GLASS = [0.55, 0.72, 0.85, 0.55]
TYRE = [0.08, 0.08, 0.09, 1]
RIM = [0.75, 0.75, 0.78, 1]
LIGHT = [1.0, 0.95, 0.7, 1]
TAIL = [0.9, 0.1, 0.1, 1]


def shape(name, position, scale, color, kind="Box", rotation=None):
    entry = {"name": name, "position": list(position), "scale": list(scale),
             "components": [{"$type": "ShapeRenderer", "shape": kind, "color": color}]}
    if rotation:
        entry["rotation"] = list(rotation)
    return entry


def wheel(object_id, x, z):
    """A pivot the car turns (spin about x, steering about y) with the tyre and a spoke under
    it, so the spin shows."""
    return {"$id": object_id, "name": object_id, "position": [x, WHEEL_Y, z], "children": [
        shape("Tyre", (0, 0, 0), (WHEEL_RADIUS * 2, 0.26, WHEEL_RADIUS * 2), TYRE, "Cylinder",
              (0, 0, 90)),
        shape("Spoke", (0.14 if x > 0 else -0.14, 0, 0), (0.02, 0.5, 0.1), RIM)]}


def driver():
    """A thief at the wheel, seated low so the legs are inside the body: hidden until driven."""
    return {"$id": "driver", "name": "Driver", "active": False, "position": [-0.4, -0.55, -0.1],
            "scale": [0.85, 0.85, 0.85],
            "children": scene_figures.thief_figure([0.25, 0.25, 0.3, 1])}


def car_prefab(name, color, vehicle_name, tag):
    """The car faces +z with its origin at the wheel attachment height."""
    focus = [call("car", "CarPlayer", "OnFocusCarPlayer")]
    loose = [call("car", "CarPlayer", "OnLooseFocusCarPlayer")]
    root = {
        "$id": "car", "name": name, "tag": tag, "layer": 9,
        "components": [
            {"$type": "BoxCollider", "center": [0, 0.45, 0], "size": [1.8, 1.1, 4.2]},
            {"$type": "Rigidbody", "mass": 1200},
            {"$type": "Vehicle", "parked": True},
            {"$type": "DrivingInput", "$enabled": False},
            {"$type": "CarPlayer", "distance": 6.5, "height": 2.6, "vehicleName": vehicle_name,
             "driverFigure": ref("driver"), "getOutPoint": ref("getOut")},
            {"$type": "CarWheels", "frontLeft": ref("wheelFL"), "frontRight": ref("wheelFR"),
             "rearLeft": ref("wheelRL"), "rearRight": ref("wheelRR")},
            {"$type": "CarRecovery"},
            {"$type": "InteractableObject", "promptMessage": "Get in",
             "OnFocus": focus, "OnLooseFocus": loose},
        ],
        "children": [
            shape("Body", (0, 0.15, 0), (1.8, 0.55, 4.2), color),
            shape("Cabin", (0, 0.72, -0.25), (1.6, 0.6, 2.1), color),
            shape("Windscreen", (0, 0.72, 0.82), (1.5, 0.5, 0.06), GLASS, rotation=(-25, 0, 0)),
            shape("SideWindowLeft", (-0.81, 0.74, -0.25), (0.03, 0.42, 1.8), GLASS),
            shape("SideWindowRight", (0.81, 0.74, -0.25), (0.03, 0.42, 1.8), GLASS),
            shape("HeadlightLeft", (-0.6, 0.2, 2.11), (0.35, 0.15, 0.03), LIGHT),
            shape("HeadlightRight", (0.6, 0.2, 2.11), (0.35, 0.15, 0.03), LIGHT),
            shape("TaillightLeft", (-0.6, 0.25, -2.11), (0.35, 0.12, 0.03), TAIL),
            shape("TaillightRight", (0.6, 0.25, -2.11), (0.35, 0.12, 0.03), TAIL),
            wheel("wheelFL", -WHEEL_X, WHEEL_Z), wheel("wheelFR", WHEEL_X, WHEEL_Z),
            wheel("wheelRL", -WHEEL_X, -WHEEL_Z), wheel("wheelRR", WHEEL_X, -WHEEL_Z),
            driver(),
            # Beside the driver's door, on the road: where the thief rides and gets out.
            {"$id": "getOut", "name": "GetOutPoint", "position": [-1.7, -RIDE_HEIGHT + 0.05, 0.3]},
        ]}
    return {"$type": "Prefab", "root": root}


def write_prefabs():
    for path, (name, color, vehicle_name, tag) in PREFABS.items():
        target = ms.ROOT / "assets" / "Resources" / f"{path}.json"
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(json.dumps(car_prefab(name, color, vehicle_name, tag), indent=1) + "\n")


def car(prefab, object_id, position, yaw=0.0, prompt="Get in the car", chase=(6.5, 2.6)):
    """A parked car of `prefab` standing on the road at `position` ([x, y, z] of the road under
    it), heading `yaw` degrees from +z. Focusing it shows the get-in button and its prompt;
    `chase` is the chase camera's distance and height behind it."""
    x, y, z = position
    return {"$prefab": prefab, "$id": object_id, "position": [x, round(y + RIDE_HEIGHT, 3), z],
            "rotation": [0, yaw, 0],
            "overrides": {"$root": {"components": {
                "CarPlayer": {"sitIntoCarBtn": ref("sitInCarButton"), "distance": chase[0],
                              "height": chase[1]},
                "InteractableObject": {
                    "promptMessage": prompt,
                    "OnFocus": [call(object_id, "CarPlayer", "OnFocusCarPlayer"),
                                call("promptText", "Text", "SetText", prompt)],
                    "OnLooseFocus": [call(object_id, "CarPlayer", "OnLooseFocusCarPlayer")]}}}}}


# ---- The gameplay scene's driving pieces -----------------------------------------------------

def sit_in_button():
    """The get-in button of the on-foot controls: shown while a car is focused. E on a desktop."""
    return ms.button("SitInCarButton", rect((1, 0), pos=(-140, 330), size=(170, 90)), "GET IN",
                     [call(SWITCH, "SwitchPlayer", "ActiveTheVehicle")], GOLD, "sitInCarButton",
                     active=False, key="E", label_size=28)


def pedal(name, anchor, pos, size, label, color=(1, 1, 1, 0.22)):
    """A held driving button; the desktop mapping holds it from the keyboard too."""
    return node(name, [rect(anchor, pos=pos, size=size),
                       {"$type": "Image", "color": list(color), "sprite": icon("RoundButton")},
                       {"$type": "TouchButton"}],
                [text("Label", ms.stretch(), label, 22)])


def driving_controls():
    """The driving HUD, hidden on foot: steering on the left, pedals and handbrake on the right,
    get out and pause on top, left of the minimap's corner."""
    return node("DrivingControls", [ms.stretch(), {"$type": "CanvasGroup"}], [
        pedal("Left", (0, 0), (130, 150), (170, 170), "LEFT"),
        pedal("Right", (0, 0), (330, 150), (170, 170), "RIGHT"),
        pedal("Throttle", (1, 0), (-130, 170), (170, 210), "GAS", [0.3, 0.8, 0.3, 0.3]),
        pedal("Brake", (1, 0), (-320, 130), (150, 150), "BRAKE", [0.9, 0.3, 0.25, 0.3]),
        pedal("Handbrake", (1, 0), (-320, 300), (130, 130), "HAND"),
        ms.button("GetOutButton", rect((1, 1), pos=(-360, -50), size=(200, 70)), "Get out",
                  [call(SWITCH, "SwitchPlayer", "ActiveTheFirstPerson")], RED, "getOutButton",
                  key="Q", label_size=28),
        ms.button("PauseButton", rect((1, 1), pos=(-505, -50), size=(80, 70)), "II",
                  [call("gameController", "Brisk_GameController", "PauseGame")], GREY,
                  key="Escape"),
    ], object_id="drivingControls", active=False)


def camera_rig():
    """The chase camera, hidden until the thief drives."""
    return {"$id": "carCameraRig", "name": "CarCameraRig", "active": False, "children": [
        {"$id": "carCamera", "name": "CarCamera", "children": [
            {"$id": "chaseCamera", "name": "ChaseCamera", "position": [0, 3, -7],
             "components": [{"$type": "Camera", "backgroundColor": ms.NIGHT},
                            {"$type": "ChaseCamera", "damping": 5.0}]}]}]}


def scene_objects():
    """The player switch, the camera and canvas managers and the chase camera rig."""
    return [
        camera_rig(),
        node("PlayerSwitch", [{"$type": "SwitchPlayer", "firstPersonGameObject": ref("player")}],
             object_id=SWITCH),
        node("CameraManager", [{"$type": "CameraManager",
                                "RccCameraParent": ref("carCameraRig"),
                                "rccCameraGameObject": ref("carCamera"),
                                "firstPersonCameraGameObject": ref("camera"),
                                "rcc_CameraObject": ref("chaseCamera")}]),
        node("CanvasManager", [{"$type": "CanvasManager", "FirstPersonControl": ref("controls"),
                                "RCCCanvas": ref("drivingControls")}]),
    ]


def manager_fields():
    """The level scene manager's driving buttons and HUD."""
    return {"RccCanvas": ref("drivingControls"), "SitInCarButton": ref("sitInCarButton"),
            "OutFromCarButton": ref("getOutButton")}
