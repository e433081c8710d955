"""The daily rewards: the reward panel with its list of days, the countdown, the check-internet
and wait panels, kept for the whole game from the splash scene; and the template of one day
(Resources/Prefabs/DailyRewardEntry.json). Used by make_scenes.py."""
import json

from make_scenes import (BLUE, DIM, GOLD, GREEN, GREY, PANEL, RED, ROOT, WHITE, button, image,
                         node, panel, rect, ref, stretch, text)

ENTRY_PREFAB = "Prefabs/DailyRewardEntry"
COIN = "Sprites/Coin"
MYSTERY = "Sprites/Mystery"

DAYS = [("100 Coins", 100), ("150 Coins", 150), ("200 Coins", 200), ("300 Coins", 300),
        ("400 Coins", 400), ("500 Coins", 500), ("Jackpot", 1000)]

NOTIFICATION_TEXTS = [
    {"title": "Your daily loot is ready", "description": "Come back and claim today's coins."},
    {"title": "The safe is open", "description": "Today's reward is waiting for you."},
]


def entry_prefab():
    """One day: a button 140 x 230 with the day, the icon, the title and three marks."""
    return {"$type": "Prefab", "root": node("DailyReward", [
        rect(size=(140, 230)), {"$type": "Image", "color": BLUE},
        {"$type": "Button", "onClick": []},
        {"$type": "RewardPrefab", "icon": ref("icon"), "title": ref("title"),
         "day": ref("day"), "claimedObj": ref("claimed"), "currentObj": ref("current"),
         "claimHeader": ref("claimHeader")}], [
        image("Current", stretch(-6), GOLD, "current", raycast=False, active=False),
        image("Face", stretch(), BLUE, raycast=False),
        text("Day", rect((0.5, 1), pos=(0, -24), size=(130, 34)), "Day 1", 24, object_id="day"),
        image("Icon", rect(pos=(0, 8), size=(84, 84)), WHITE, "icon", raycast=False,
              sprite=COIN, preserveAspect=True),
        text("Title", rect((0.5, 0), pos=(0, 48), size=(136, 34)), "", 20, object_id="title"),
        image("Claimed", stretch(), [0.05, 0.3, 0.12, 0.8], "claimed", raycast=False,
              active=False, children=[text("Mark", stretch(), "Claimed", 24, GOLD)]),
        image("ClaimHeader", rect((0.5, 0), pos=(0, 14), size=(110, 30)), GREEN,
              "claimHeader", raycast=False, active=False,
              children=[text("Label", stretch(), "Claim!", 20)]),
    ], object_id="entry")}


def daily_rewards():
    """The DRS object of the splash scene: a canvas over the menus, under the settings."""
    reward_panel = image("RewardPanel", stretch(), DIM, "drsRewardPanel", active=False,
                         children=[
        image("Window", rect(size=(1160, 520)), PANEL, children=[
            text("Title", rect(pos=(0, 210), size=(900, 60)), "Daily Rewards", 44, GOLD),
            text("Subtitle", rect(pos=(0, 162), size=(900, 36)),
                 "Come back every day. Miss two and the streak starts over.", 22),
            node("ScrollView", [rect(pos=(0, 10), size=(1100, 250)),
                                {"$type": "Image", "color": [0, 0, 0, 0.25]},
                                {"$type": "ScrollRect", "content": ref("drsContent"),
                                 "viewport": ref("drsViewport")}], [
                node("Viewport", [stretch(), {"$type": "RectMask"}], [
                    node("Content", [rect((0, 0.5), pos=(0, 0), size=(0, 230),
                                          pivot=(0, 0.5))], object_id="drsContent"),
                ], object_id="drsViewport"),
            ]),
            text("TimerText", rect(pos=(0, -150), size=(700, 40)),
                 "Reward Available In: 00:00:00", 28, object_id="drsTimer", active=False),
            button("ClaimRewardButton", rect(pos=(0, -210), size=(260, 64)), "Claim", [], GREEN,
                   "drsClaim", key="Return"),
            button("CloseRewardsButton", rect((1, 1), pos=(-50, -45), size=(70, 60)), "X", [], RED,
                   "drsClose", active=False, key="Escape"),
        ]),
    ])
    internet_panel = panel("CheckInternetPanel", "drsInternetPanel", [
        text("Title", rect(pos=(0, 130), size=(560, 60)), "No connection", 40, GOLD),
        text("Body", rect(pos=(0, 30), size=(560, 100)),
             "Check your internet connection to collect today's reward.", 26),
        button("RetryButton", rect(pos=(-130, -130), size=(220, 64)), "Retry", [], GREEN,
               "drsRetry", key="Return"),
        button("CloseInternetButton", rect(pos=(130, -130), size=(220, 64)), "Close", [], GREY,
               "drsInternetClose", key="Escape"),
    ])
    wait_panel = panel("WaitPanel", "drsWaitPanel", [
        text("Body", stretch(20), "Checking the time...", 30)], layout=rect(size=(480, 160)))
    days = [{"name": name, "type": "Coins", "icon": COIN, "amount": amount}
            for name, amount in DAYS]
    return node("DRS", [
        {"$type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5,
         "sortingOrder": 40},
        rect((0, 0), (1, 1), size=(0, 0)), {"$type": "CanvasGroup"},
        {"$type": "AudioSource", "playOnAwake": False, "outputAudioMixerGroup": "SFX"},
        {"$type": "DailyRewardSystem", "orientation": "Landscape", "rewardPrefab": ENTRY_PREFAB,
         "rewardsParent": ref("drsContent"), "dailyRewardList": days,
         "aSource": ref("drs"), "buttonSFX": "Sounds/UI/Click",
         "claimSFX": "Sounds/UI/CurrencyItemPurchase",
         "checkInternetPanel": ref("drsInternetPanel"), "closeInternetBtn": ref("drsInternetClose"),
         "retryInternetBtn": ref("drsRetry"), "rewardPanel": ref("drsRewardPanel"),
         "rewardCloseBtn": ref("drsClose"), "quickClaimBtn": ref("drsClaim"),
         "waitPanel": ref("drsWaitPanel"), "timerTxt": ref("drsTimer"),
         "dummyRewardIcon": MYSTERY},
        {"$type": "DRSNotification", "notificationTxt": NOTIFICATION_TEXTS},
    ], [reward_panel, internet_panel, wait_panel], object_id="drs")


def notification_manager():
    return node("NotificationManager", [{
        "$type": "Brisk_NotificationManager", "TimeValue": 24, "Title": "Heist Nights",
        "Messages": ["The city sleeps. Time for a job.", "A new house is waiting to be emptied.",
                     "Your crew misses you. One more heist?"]}])


def write_prefabs():
    path = ROOT / "assets" / "Resources" / (ENTRY_PREFAB + ".json")
    path.write_text(json.dumps(entry_prefab(), indent=1) + "\n")
