#!/usr/bin/env python3
"""Builds the ads service's template with the house-ad view: assets/Resources/Templates/Ads/AdsService.json.

The root object "AdsService" is where the ads service's component goes; its child "CrossPromo" is
an overlay canvas with the CrossPromoAdsView and its windows: two banner strips ("Banner_Top",
shown, and "Banner_Bottom") and one full-screen window for each of Reward, Interstitial and
RewardedInterstitial. Each full-screen window shows the promoted game's splash and icon, its name,
an "Install" link button, a progress bar, the close button that the bar reveals, and a skip control.
Standard library only; running it twice gives byte-identical output.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from build_scenes import (L_REFERENCE, RESOURCES, Ids, Obj, button, image, landscape_rect, rect, stretch,  # noqa: E402
                          text, write)

# The overlay matches the screen width (match 0): the banner strip's height in canvas units then
# converts exactly to pixels. 1080 canvas units across; a 1024 x 150 banner picture over the full
# width is 1080 * 150 / 1024 = 158 units high.
REFERENCE = (1080, 1920)
BANNER_HEIGHT = 158
# On a landscape window the overlay matches a 1920 x 1080 reference by its height instead (exact
# too), so the banner keeps the height it has on a 16:9 window rather than growing with the width,
# and its picture keeps its shape in the middle of the strip.
BANNER_PICTURE_ASPECT = 1024 / 150
SORTING_ORDER = 100  # above the game's canvases
TOP_ROW = 0.95   # height fraction of the close and skip controls' top edge: below a notch
INFO_ROW = 0.24  # height fraction of the middle of the icon, name and "Install" row
# On a landscape window (1080 units high, 1440 across at 4:3 and 2560 at 21:9) the splash takes the
# left part and the icon, name, "Install" and progress bar stand in a column on the right, centred
# at this width fraction; the close and skip controls keep their corners.
L_SPLASH = ((0.04, 0.12), (0.58, 0.84))
L_COLUMN = 0.79

# Link-button colour per store (the house ads' store colours).
STORE_COLOURS = [
    ("DEFAULT", [0.20, 0.65, 0.35, 1]),
    ("STORE_GOOGLEPLAY", [0.20, 0.65, 0.35, 1]),
    ("STORE_APPSTORE", [0.10, 0.48, 0.95, 1]),
    ("STORE_AMAZON", [0.98, 0.60, 0.10, 1]),
    ("STORE_HUAWEI", [0.85, 0.15, 0.20, 1]),
    ("STORE_YANDEX", [0.95, 0.75, 0.10, 1]),
    ("STORE_CRAZY", [0.50, 0.30, 0.85, 1]),
    ("STORE_PIX", [0.15, 0.70, 0.80, 1]),
    ("STORE_DISTRIBUTION", [0.30, 0.55, 0.90, 1]),
]
WHITE = [1, 1, 1, 1]
INK = [0.12, 0.25, 0.45, 1]


def banner_window(parent, name, align, top):
    anchor = (0, 1) if top else (0, 0)
    w = rect(parent.child(name, active=False), anchor, (1, anchor[1]), (0.5, 1 if top else 0), (0, 0),
             (0, BANNER_HEIGHT))
    picture = rect(w.child("Picture"), (0, 0), (1, 1), size=(0, 0))
    landscape_rect(picture, (0.5, 0), (0.5, 1), (0.5, 0.5), (0, 0), (round(BANNER_HEIGHT * BANNER_PICTURE_ASPECT), 0))
    picture_image = image(picture, color=WHITE)
    link = button(picture, [])
    size = w.child("Size")
    size.add("CrossPromoAdsBannerSize", {"_bannerHeight": BANNER_HEIGHT})
    w.add("CrossPromoAdsBannerCorrectToSaveArea", {"align": align})
    window = w.add("CrossPromoAdsWindowBanner", {
        "_graphicsImageTypes": [{"_image": picture_image.ref(), "_graphicsType": "Banner"}],
        "_adsType": "Banner",
        # The whole strip is the link; it keeps its picture's colours, so no store colour.
        "_linkButton": None,
    })
    link.fields["onClick"] = [call_component(window, "OnLinkClick")]
    return window


def call_component(component, operation):
    return {"target": component.ref(), "operation": operation}


def full_screen_window(parent, name, ads_type):
    w = stretch(parent.child(name, active=False))
    bg = image(w, color=[1, 1, 1, 0.92])
    # The overlay is 1080 units wide and as tall as the screen's shape makes it (1440 on a 3:4
    # tablet, 2400 on a tall phone): rows sit at fractions of the height, the splash keeps its
    # shape inside its row, and the top controls stay below a notch.
    splash = rect(w.child("Splash"), (0.06, 0.36), (0.94, 0.84), size=(0, 0))
    landscape_rect(splash, L_SPLASH[0], L_SPLASH[1], size=(0, 0))
    splash_image = image(splash, color=WHITE, raycast=False)
    icon = rect(w.child("Icon"), (0, INFO_ROW), pivot=(0, 0.5), pos=(70, 0), size=(220, 220))
    landscape_rect(icon, (L_COLUMN, 0.70), size=(220, 220))
    icon_image = image(icon, color=WHITE, raycast=False)
    name_obj = rect(w.child("AppName"), (0.5, INFO_ROW), pos=(130, 62), size=(660, 110))
    landscape_rect(name_obj, (L_COLUMN, 0.50), size=(540, 110))
    app_name = text(name_obj, "", 50, color=INK)
    install = rect(w.child("Install"), (0.5, INFO_ROW), pos=(130, -62), size=(420, 110))
    landscape_rect(install, (L_COLUMN, 0.33), size=(420, 110))
    image(install, "Sprites/UI/popup_panel", color=WHITE, type="Sliced")
    link = button(install, [])
    label = rect(install.child("Label"), (0, 0), (1, 1), size=(0, 0))
    text(label, "Install", 54, color=WHITE)
    label.add("IndependentTranslationForInstall")
    frame = rect(w.child("ProgressFrame"), (0.5, 0.08), size=(840, 72))
    landscape_rect(frame, (L_COLUMN, 0.17), size=(520, 72))
    image(frame, "Sprites/UI/progress_frame", type="Sliced", raycast=False)
    bar = rect(frame.child("ProgressBar"), (0, 0), (1, 1), size=(-26, -26))
    bar_image = image(bar, "Sprites/UI/progress_fill", raycast=False, type="Filled", fillMethod="Horizontal")
    close = rect(w.child("CloseButton"), (1, TOP_ROW), pivot=(1, 1), pos=(-40, 0), size=(140, 140))
    image(close, "Sprites/UI/btn_close", color=WHITE)
    close_button = button(close, [])
    skip = rect(w.child("Skip"), (0, TOP_ROW), pivot=(0, 1), pos=(40, 0), size=(220, 90))
    skip_label = text(skip, "Skip >>", 40, color=[0.12, 0.25, 0.45, 0.75])
    skip_label.fields["raycastTarget"] = True  # the words are the control: a tap must reach them
    skip_button = button(skip, [])
    window = w.add("CrossPromoAdsWindowFullScreen", {
        "_graphicsImageTypes": [{"_image": splash_image.ref(), "_graphicsType": "Splash"},
                                {"_image": icon_image.ref(), "_graphicsType": "Icon"}],
        "_adsType": ads_type,
        "_linkButton": link.ref(),
        "_progressBar": bar_image.ref(),
        "_closeButton": close_button.ref(),
        "_appNameText": app_name.ref(),
        "_bgImage": bg.ref(),
    })
    link.fields["onClick"] = [call_component(window, "OnLinkClick")]
    close_button.fields["onClick"] = [call_component(window, "Close")]
    skip_button.fields["onClick"] = [call_component(window, "Skip")]
    return window


def ads_service_template():
    ids = Ids()
    root = Obj(ids, "AdsService")
    overlay = root.child("CrossPromo")
    overlay.add("Canvas", {"sortingOrder": SORTING_ORDER})
    overlay.add("CanvasScaler", {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": list(REFERENCE),
                                 "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 0})
    overlay.add("ScreenShapeLayout", {"scaler": True, "landscapeReferenceResolution": list(L_REFERENCE),
                                 "landscapeMatchWidthOrHeight": 1})
    dummy = stretch(overlay.child("Dummy", active=False))
    dummy_bg = image(dummy, color=[0, 0, 0, 0])
    windows = [
        banner_window(overlay, "Banner_Top", "Top", True),
        banner_window(overlay, "Banner_Bottom", "Bottom", False),
        full_screen_window(overlay, "Reward", "Reward"),
        full_screen_window(overlay, "Interstitial", "Interstitial"),
        full_screen_window(overlay, "RewardedInterstitial", "RewardedInterstitial"),
    ]
    view = overlay.add("CrossPromoAdsView", {
        "_colors": [{"_storeId": store, "_clr": colour} for store, colour in STORE_COLOURS],
        "_adsWindows": [w.ref() for w in windows],
        "_dummyBg": dummy_bg.ref(),
        "_dummyCanvas": dummy.ref(),
    })
    root.add("AdsService", {"_crossPromoAdsView": view.ref()})
    return {"objects": [root.to_json()]}


def main():
    written = []
    write(os.path.join(RESOURCES, "Templates", "Ads", "AdsService.json"), ads_service_template(), written)
    print("build_house_ads: " + ", ".join(written))
    return 0


if __name__ == "__main__":
    sys.exit(main())
