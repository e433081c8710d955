"""The store's design data: the purchase controller with its loader and the store panel (both
kept for the whole game, made in the splash scene), the store entry templates, and the purchase
buttons the menus place.

Product ids are those of the billing catalogue, assets/Resources/Billing/BillingCatalogue.json.
"""
import json

import make_scenes as ms

REMOVE_ADS = "thief_remove_ads"
UNLOCK_ALL_LEVELS = "thief_unlock_all_levels"
UNLOCK_ALL_PLAYERS = "thief_unlock_all_players"
UNLOCK_VEX = "thief_unlock_vex"

VIRTUAL_ENTRY = "Prefabs/Store/VirtualItemEntry"
CURRENCY_ENTRY = "Prefabs/Store/CurrencyItemEntry"

VIRTUAL_ITEMS = [
    {"Name": "Gem Pouch", "Description": "5 gems for 500 coins.", "Icon": "",
     "ItemToUse": {"Currency": "Coins", "Amount": 500},
     "ItemToGive": {"Currency": "Gems", "Amount": 5}},
    {"Name": "Coin Stack", "Description": "1000 coins for 10 gems.", "Icon": "",
     "ItemToUse": {"Currency": "Gems", "Amount": 10},
     "ItemToGive": {"Currency": "Coins", "Amount": 1000}},
]

CURRENCY_ITEMS = [
    {"Title": "Pocket Money", "DisplayMessage": "1000 coins for your next job.", "Icon": "",
     "Identifier": "thief_coins_small", "ItemToGive": {"Currency": "Coins", "Amount": 1000}},
    {"Title": "Heist Fund", "DisplayMessage": "5000 coins for the big ones.", "Icon": "",
     "Identifier": "thief_coins_large", "ItemToGive": {"Currency": "Coins", "Amount": 5000}},
    {"Title": "Bag of Gems", "DisplayMessage": "50 gems.", "Icon": "",
     "Identifier": "thief_gems_small", "ItemToGive": {"Currency": "Gems", "Amount": 50}},
]


def in_app_button(product_id, button_type="Purchase", price_text=None):
    component = {"$type": "Brisk_InAppButton", "ProductId": product_id,
                 "ButtonType": button_type}
    if price_text:
        component["PriceText"] = ms.ref(price_text)
    return component


def purchase_button(name, layout, label, product_id, object_id, color=ms.GREY, price_id=None,
                    label_size=26):
    """A menu button that buys one product; its screen shows or hides it."""
    extra = []
    if price_id:
        extra.append(ms.text("Price", ms.rect((0.5, 0), pos=(0, -14), size=(240, 24)), "", 16,
                             ms.GOLD, object_id=price_id))
    entry = ms.button(name, layout, label, [], color, object_id, label_size=label_size,
                      extra_children=extra)
    entry["components"].append(in_app_button(product_id, price_text=price_id))
    return entry


def _non_consumable(product_id, operation, argument=None):
    return {"productId": product_id,
            "OnPurchaseComplete": [ms.call("inAppController", "Brisk_InAppController", operation,
                                           argument)]}


def purchase_canvas():
    """The purchase controller on its own canvas: the loader covers the game while a purchase
    runs (below the native dialogs, whose buttons hide it)."""
    loader = ms.image("Loader", ms.stretch(), ms.DIM, "purchaseLoader", [
        ms.text("Busy", ms.rect(size=(600, 60)), "Please wait...", 32),
    ], active=False)
    root = ms.canvas("InAppController", [loader], order=30000, object_id="inAppController")
    root["components"].append({
        "$type": "Brisk_InAppController", "LoaderObject": ms.ref("purchaseLoader"),
        "NonConsumeableItems": [
            _non_consumable(REMOVE_ADS, "_PurchaseRemoveAds"),
            _non_consumable(UNLOCK_ALL_LEVELS, "_PurchaseUnlockAllLevels"),
            _non_consumable(UNLOCK_ALL_PLAYERS, "_PurchaseUnlockAllPlayers"),
            # Vex is the second player (zero-based 1).
            _non_consumable(UNLOCK_VEX, "_PurchaseUnlockPlayer", 1),
        ]})
    return root


def store_canvas():
    store = "storeManager"
    panel = ms.image("StorePanel", ms.stretch(), ms.DIM, "storePanel", [
        ms.image("Window", ms.rect(size=(1100, 600)), ms.PANEL, children=[
            ms.text("Title", ms.rect((0.5, 1), pos=(0, -45), size=(600, 60)), "Store", 44, ms.GOLD),
            ms.text("CoinsLabel", ms.rect((0, 1), pos=(110, -45), size=(120, 40)), "Coins", 24,
                    align="MiddleLeft"),
            ms.text("Coins", ms.rect((0, 1), pos=(230, -45), size=(140, 40)), "0", 28, ms.GOLD,
                    object_id="storeCoins", align="MiddleLeft"),
            ms.text("GemsLabel", ms.rect((1, 1), pos=(-250, -45), size=(120, 40)), "Gems", 24,
                    align="MiddleLeft"),
            ms.text("Gems", ms.rect((1, 1), pos=(-130, -45), size=(140, 40)), "0", 28, ms.GOLD,
                    object_id="storeGems", align="MiddleLeft"),
            ms.text("ExchangeTitle", ms.rect((0, 1), pos=(160, -110), size=(300, 40)),
                    "Exchange", 28, align="MiddleLeft"),
            ms.node("VirtualItems", [ms.rect((0, 1), pos=(40, -220), size=(1020, 150),
                                             pivot=(0, 0.5))], object_id="virtualContainer"),
            ms.text("PacksTitle", ms.rect((0, 1), pos=(160, -320), size=(300, 40)),
                    "Currency packs", 28, align="MiddleLeft"),
            ms.node("CurrencyItems", [ms.rect((0, 1), pos=(40, -430), size=(1020, 150),
                                              pivot=(0, 0.5))], object_id="currencyContainer"),
            ms.node("RestoreButton", [ms.rect((0, 0), pos=(150, 50), size=(240, 56)),
                                      {"$type": "Image", "color": ms.GREY},
                                      {"$type": "Button", "onClick": []},
                                      in_app_button("", "Restore")],
                    [ms.text("Label", ms.stretch(), "Restore", 24)]),
            ms.button("CloseButton", ms.rect((1, 0), pos=(-150, 50), size=(240, 56)), "Close",
                      [ms.call(store, "Brisk_StoreManager", "CloseStore")], ms.RED, key="Escape"),
        ]),
    ], active=False)
    root = ms.canvas("StoreCanvas", [panel], order=40, object_id=store)
    root["components"].append({
        "$type": "Brisk_StoreManager", "VirtualItems": VIRTUAL_ITEMS,
        "CurrencyItems": CURRENCY_ITEMS, "VirtualButtonPrefab": VIRTUAL_ENTRY,
        "VirtualButtonContainer": ms.ref("virtualContainer"),
        "CurrencyButtonPrefab": CURRENCY_ENTRY,
        "CurrencyButtonContainer": ms.ref("currencyContainer"),
        "StorePanel": ms.ref("storePanel"), "Coins": ms.ref("storeCoins"),
        "Gems": ms.ref("storeGems")})
    return root


def splash_objects():
    """Root objects of the splash scene that stay for the whole game."""
    return [purchase_canvas(), store_canvas()]


def _entry(name, color, extra_components=()):
    """An entry template: its button, name, icon and price, 220 x 150 canvas units."""
    root = ms.node(name, [ms.rect((0, 0.5), size=(220, 150), pivot=(0, 0.5)),
                          {"$type": "Image", "color": color},
                          {"$type": "Button", "onClick": []},
                          {"$type": "Brisk_StoreButton",
                           "UIReferences": {"Name": ms.ref("name"), "Icon": ms.ref("icon"),
                                            "Price": ms.ref("price")}},
                          *extra_components], [
        ms.text("Name", ms.rect((0.5, 1), pos=(0, -25), size=(210, 36)), "", 22,
                object_id="name"),
        ms.image("Icon", ms.rect(pos=(0, 5), size=(48, 48)), ms.GOLD, "icon", raycast=False),
        ms.text("Price", ms.rect((0.5, 0), pos=(0, 24), size=(210, 32)), "", 22, ms.GOLD,
                object_id="price"),
    ])
    return {"$type": "Prefab", "root": root}


def write_prefabs():
    folder = ms.ROOT / "assets" / "Resources" / "Prefabs" / "Store"
    folder.mkdir(parents=True, exist_ok=True)
    prefabs = {VIRTUAL_ENTRY: _entry("VirtualItemEntry", ms.BLUE),
               CURRENCY_ENTRY: _entry("CurrencyItemEntry", ms.GREEN, [in_app_button("")])}
    for path, data in prefabs.items():
        target = ms.ROOT / "assets" / "Resources" / f"{path}.json"
        target.write_text(json.dumps(data, indent=1) + "\n")
