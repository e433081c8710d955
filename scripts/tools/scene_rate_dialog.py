"""The rating and feedback dialog's two templates, Resources/Prefabs/Rate-Dialog (Landscape)
.json and (Portrait).json: a star rating on a slider, then a feedback form for ratings under 4.
Used by make_scenes.py."""
import json

from make_scenes import (DIM, GOLD, GREEN, GREY, PANEL, RED, ROOT, WHITE, button, image, node,
                         panel, rect, ref, stretch, text)

STAR_FILLED = "Sprites/StarFilled"
STAR_EMPTY = "Sprites/StarEmpty"
# Characters a player may type; the dialog also cuts the text to what the server keeps.
FEEDBACK_LIMIT = 1000


def rate_dialog(orientation):
    portrait = orientation == "Portrait"
    resolution = [720, 1280] if portrait else [1280, 720]
    width = 620 if portrait else 680
    stars = [image(f"Star{i + 1}", rect(pos=(-200 + 100 * i, 20), size=(84, 84)), WHITE,
                   f"star{i}", raycast=False, sprite=STAR_EMPTY, preserveAspect=True)
             for i in range(5)]
    rating_panel = panel("RatingPanel", "ratingPanel", [
        text("Title", rect(pos=(0, 150), size=(width - 60, 60)), "Enjoying the heist?", 40, GOLD),
        text("Body", rect(pos=(0, 95), size=(width - 60, 40)), "Tap the stars to rate us.", 24),
        *stars,
        # Over the stars and invisible: a tap or drag sets the rating.
        node("RatingSlider", [rect(pos=(0, 20), size=(500, 84)),
                              {"$type": "Image", "color": [1, 1, 1, 0]},
                              {"$type": "Slider", "minValue": 0.0, "maxValue": 5.0,
                               "value": 0.0}], object_id="ratingSlider"),
        button("SubmitButton", rect(pos=(0, -130), size=(240, 64)), "Submit", [], GREEN,
               "submitRating", key="Return"),
        button("CloseButton", rect((1, 1), pos=(-45, -40), size=(60, 56)), "X", [], RED,
               "closeRate", key="Escape"),
    ], layout=rect(size=(width, 420)))
    feedback_panel = panel("FeedbackPanel", "feedbackPanel", [
        text("Title", rect(pos=(0, 170), size=(width - 60, 60)), "What should we fix?", 38, GOLD),
        node("ReviewInput", [rect(pos=(0, 30), size=(width - 80, 180)),
                             {"$type": "Image", "color": [0.05, 0.06, 0.1, 1]},
                             {"$type": "InputField", "characterLimit": FEEDBACK_LIMIT,
                              "textComponent": ref("reviewText"),
                              "placeholder": ref("reviewPlaceholder")}], [
            text("Placeholder", stretch(14), "Tell us what you didn't like...", 22,
                 [1, 1, 1, 0.4], "UpperLeft", object_id="reviewPlaceholder"),
            text("Text", stretch(14), "", 22, WHITE, "UpperLeft", object_id="reviewText"),
        ], object_id="reviewInput"),
        button("SendButton", rect(pos=(-130, -150), size=(220, 64)), "Send", [], GREEN,
               "submitFeedback", key="Return"),
        button("SkipButton", rect(pos=(130, -150), size=(220, 64)), "Skip", [], GREY,
               "skipFeedback"),
        button("CloseButton", rect((1, 1), pos=(-45, -40), size=(60, 56)), "X", [], RED,
               "closeFeedback", key="Escape"),
    ], layout=rect(size=(width, 460)))
    loader = image("Loader", stretch(), DIM, "loader", active=False,
                   children=[text("Label", rect(size=(400, 60)), "Sending...", 32)])
    store_button = button("RateButton", rect((0.5, 0), pos=(0, 80), size=(300, 64)),
                          "Rate on the store", [], GOLD, "rateButton", active=False)
    root = node(f"Rate-Dialog ({orientation})", [
        {"$type": "Canvas", "referenceResolution": resolution, "matchWidthOrHeight": 0.5,
         "sortingOrder": 45},
        rect((0, 0), (1, 1), size=(0, 0)), {"$type": "CanvasGroup"},
        {"$type": "Brisk_RateDialog", "ratingPanel": ref("ratingPanel"), "bgPanel": ref("bg"),
         "ratingSlider": ref("ratingSlider"), "defaultStar": STAR_EMPTY,
         "filledStar": STAR_FILLED, "submitratingButton": ref("submitRating"),
         "closeRateButton": ref("closeRate"),
         "starImages": [ref(f"star{i}") for i in range(5)],
         "feedbackPanel": ref("feedbackPanel"), "reviewInputField": ref("reviewInput"),
         "loaderObject": ref("loader"), "rateButton": ref("rateButton"),
         "submitFeedbackButton": ref("submitFeedback"), "skipFeedbackButton": ref("skipFeedback"),
         "closeFeedbackButton": ref("closeFeedback")},
    ], [image("Background", stretch(), DIM, "bg", active=False), rating_panel, feedback_panel,
        store_button, loader], object_id="rateDialog")
    return {"$type": "Prefab", "root": root}


def write_prefabs():
    for orientation in ("Landscape", "Portrait"):
        path = ROOT / "assets" / "Resources" / "Prefabs" / f"Rate-Dialog ({orientation}).json"
        path.write_text(json.dumps(rate_dialog(orientation), indent=1) + "\n")
