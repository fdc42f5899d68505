#!/usr/bin/env python3
"""Builds the game's scene data from the art manifest.

Writes assets/Scenes/Loading.json, assets/Scenes/GameDressUp.json, one template file per item
and per doll under assets/Resources/Templates/ and the animator controllers under
assets/Resources/Animations/. Standard library only; the output depends on the manifest alone, so
running it twice gives byte-identical files. See tools/content/README.md.
"""
import json
import math
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
RESOURCES = os.path.join(ASSETS, "Resources")
MANIFEST = os.path.join(RESOURCES, "Sprites", "manifest.json")

# --- Screen design ------------------------------------------------------------------------------
# The interface is laid out for a 1080 x 1920 portrait phone; the canvas scaler keeps it in
# proportion on taller phones and on tablets (match 0.5 between width and height).
REFERENCE = (1080, 1920)
MATCH = 0.5
TOP_BAR = 170        # canvas units: the row of round buttons at the top
BOTTOM_STRIP = 236   # the group list at the bottom
COLUMN = 196         # the item list on the left: x from 0 to here
SIDE = 116           # the small store buttons on the right: x from the right edge

# --- World design ----------------------------------------------------------------------------------
ORTHO_SIZE = 8.0
# The doll with a hat spans y -5.5 .. 6.4; this centres it in the part of the view the top bar and
# the group list leave free.
CAMERA_POS = (0.0, 0.2, -10.0)
CAMERA_TRANSITION = 0.4  # seconds of a camera glide
# Framings of the groups that have one (target point and orthographic size). The camera is moved
# left by a tenth of the size so that the target sits in the middle of the part the item list
# on the left leaves free. Groups without a framing use the whole figure.
FRAMINGS = {
    "tops": ((0.0, 1.5), 4.8),
    "bottoms": ((0.0, -0.9), 7.0),
    "shoes": ((0.0, -3.9), 4.4),
    "hats": ((0.0, 3.2), 5.6),
}
CLOSE_UP_GROUP = "hats"  # choosing it also switches the close-up zoom on
# Backgrounds are drawn 1080 x 1920 at 100 px/unit. Scaled by 10/9 they cover the widest view
# (3:4 tablet, 12 units) as well as the full 16-unit height; lifted by LIFT their floor stays
# under the doll's feet, where it is at the 9:16 scale the pictures were drawn for.
BG_SCALE = 10.0 / 9.0
BG_LIFT = 1.82

# --- Landscape windows (desktop, web portals) --------------------------------------------------------
# On a screen wider than high every ScreenShapeLayout below takes its landscape place. The canvas then
# matches a 1920 x 1080 reference by its height, so the interface keeps the size it has on a 16:9
# window, and the banner and insets convert exactly into canvas units. The doll stands whole in the
# middle; the group list and the item list are columns on her left, the round buttons two columns on
# her right beside the store buttons.
L_REFERENCE = (1920, 1080)
L_MATCH = 1
L_MARGIN = 16
# The house banner's height on a landscape window, in these canvas units (its overlay matches the
# same reference by its height).
L_BANNER = 158
L_GROUPS = 178                          # the group column: x from L_MARGIN
L_ITEMS_X = L_MARGIN + L_GROUPS + 12    # the item column
L_ITEMS = 188
L_BUTTON_STEP = 136                     # the round buttons, two columns of four and three
L_BAR = 2 * L_BUTTON_STEP
L_BAR_RIGHT = 10 + 100 + 12             # right of the round buttons: the store buttons
L_FREE_LEFT = L_ITEMS_X + L_ITEMS + 12  # the middle, between the columns
L_FREE_RIGHT = L_BAR_RIGHT + L_BAR + 12
# Higher up than on a phone, so that the doll, hat and feet, stands whole below a top banner (a
# seventh of the window's height).
L_ORTHO_SIZE = 8.0
L_CAMERA_POS = (0.0, 2.0, -10.0)
# The group framings move up by this fraction of their size, for the same reason; the close-up keeps
# its framing, where the zoom animation ends.
L_FRAMING_LIFT = 0.1


def landscape_framing(name):
    x, y, z = framing_camera_position(name)
    if name == CLOSE_UP_GROUP:
        return [x, y, z], FRAMINGS[name][1]
    (tx, ty), size = FRAMINGS[name]
    return [tx, round(ty + L_FRAMING_LIFT * size, 4), z], size


LOCK_BADGE_TINT = [0.86, 0.80, 1.0, 0.55]
INK = [0.36, 0.22, 0.50, 1]        # text colour: the outline purple of the art
DIM = [0.16, 0.08, 0.24, 0.55]     # behind modal popups
BAND = [1.0, 0.95, 1.0, 0.88]      # behind the lists


def load_manifest():
    with open(MANIFEST, encoding="utf-8") as f:
        return json.load(f)


def sprite(path):
    return {"resource": path} if path else None


def short_name(path):
    return path.rsplit("/", 1)[-1]


def rounded(v):
    """Numbers as they are written: whole numbers without a fraction, others to 4 places."""
    if isinstance(v, float):
        r = round(v, 4)
        return int(r) if r == int(r) else r
    if isinstance(v, (list, tuple)):
        return [rounded(x) for x in v]
    if isinstance(v, dict):
        return {k: rounded(x) for k, x in v.items()}
    return v


# --- Scene-file objects ------------------------------------------------------------------------------

class Ids:
    def __init__(self):
        self.next = 1

    def take(self):
        i = self.next
        self.next += 1
        return i


class Comp:
    def __init__(self, ids, type_, fields=None, enabled=None):
        self.id = ids.take()
        self.type = type_
        self.fields = fields or {}
        self.enabled = enabled

    def ref(self):
        return {"ref": self.id}

    def to_json(self):
        j = {"id": self.id, "type": self.type}
        if self.enabled is not None:
            j["enabled"] = self.enabled
        if self.fields:
            j["fields"] = self.fields
        return j


class Obj:
    def __init__(self, ids, name, parent=None, tag=None, active=None, position=None, scale=None,
                 rotation=None):
        self.ids = ids
        self.id = ids.take()
        self.name = name
        self.tag = tag
        self.active = active
        self.position = position
        self.scale = scale
        self.rotation = rotation
        self.components = []
        self.children = []
        if parent is not None:
            parent.children.append(self)

    def ref(self):
        return {"ref": self.id}

    def add(self, type_, fields=None, enabled=None):
        c = Comp(self.ids, type_, fields, enabled)
        self.components.append(c)
        return c

    def child(self, name, **kw):
        return Obj(self.ids, name, self, **kw)

    def to_json(self):
        j = {"id": self.id, "name": self.name}
        if self.tag:
            j["tag"] = self.tag
        if self.active is not None:
            j["active"] = self.active
        if self.position is not None:
            j["position"] = list(self.position)
        if self.rotation is not None:
            j["rotation"] = self.rotation
        if self.scale is not None:
            j["scale"] = list(self.scale)
        if self.components:
            j["components"] = [c.to_json() for c in self.components]
        if self.children:
            j["children"] = [c.to_json() for c in self.children]
        return j


def call(target, operation, argument=None):
    c = {"target": target.ref(), "operation": operation}
    if argument is not None:
        c["argument"] = argument
    return c


# --- Interface helpers --------------------------------------------------------------------------------

def rect(o, anchor_min, anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    o.add("RectTransform", {
        "anchorMin": list(anchor_min),
        "anchorMax": list(anchor_max if anchor_max is not None else anchor_min),
        "pivot": list(pivot),
        "anchoredPosition": list(pos),
        "sizeDelta": list(size),
    })
    return o


def rect_ref(o):
    return o.components[0].ref()  # rect() adds the RectTransform first


def stretch(o, left=0, bottom=0, right=0, top=0):
    """Fills the parent, inset by the given canvas units."""
    return rect(o, (0, 0), (1, 1), (0.5, 0.5), ((left - right) / 2, (bottom - top) / 2),
                (-(left + right), -(bottom + top)))


def rect_anchors(o, anchor_min, anchor_max):
    """A rectangle spanning its parent between two anchors, without offsets."""
    return rect(o, anchor_min, anchor_max, (0.5, 0.5), (0, 0), (0, 0))


def landscape_rect(o, anchor_min, anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    """The element's place on a landscape screen (its designed place is the portrait one)."""
    return o.add("ScreenShapeLayout", {
        "rect": True,
        "landscapeAnchorMin": list(anchor_min),
        "landscapeAnchorMax": list(anchor_max if anchor_max is not None else anchor_min),
        "landscapePivot": list(pivot),
        "landscapeAnchoredPosition": list(pos),
        "landscapeSizeDelta": list(size),
    })


def landscape_column(o, x, width):
    """A column down the whole height at `x` from the left (negative: the right edge)."""
    side = 0 if x >= 0 else 1
    return landscape_rect(o, (side, 0), (side, 1), (side, 0.5), (x, 0), (width, -2 * L_MARGIN))


def landscape_only(o):
    """Hidden (scale 0, so also not pressable) but on landscape screens."""
    o.scale = [0, 0, 1]
    return o.add("ScreenShapeLayout", {"scale": True, "landscapeScale": [1, 1, 1]})


def portrait_only(o):
    return o.add("ScreenShapeLayout", {"scale": True, "landscapeScale": [0, 0, 1]})


def image(o, sprite_path=None, color=None, raycast=True, preserve=False, **extra):
    f = {}
    if sprite_path:
        f["sprite"] = sprite(sprite_path)
    if color is not None:
        f["color"] = color
    if not raycast:
        f["raycastTarget"] = False
    if preserve:
        f["preserveAspect"] = True
    f.update(extra)
    return o.add("UiImage", f)


def text(o, value, size, color=None, align="MiddleCenter", bold=True):
    return o.add("Text", {"text": value, "fontSize": size, "color": color or INK, "alignment": align,
                          "bold": bold, "raycastTarget": False})


def button(o, calls, click_sound=None):
    calls = list(calls)
    if click_sound is not None:
        calls.append(call(click_sound, "Play"))
    return o.add("Button", {"onClick": calls})


# --- Animator controllers --------------------------------------------------------------------------------

def camera_zoom_controller():
    """"camSize" on the main camera: glides into the face framing and back to the whole figure.

    The way back is shorter than a camera glide, so that a glide started in the same frame (a
    group chosen while the close-up was on) ends last and leaves its own framing."""
    (tx, ty), size = FRAMINGS[CLOSE_UP_GROUP]
    close = [round(tx - size / 10, 4), round(ty - 0.031 * size, 4), CAMERA_POS[2]]
    whole = list(CAMERA_POS)

    def zoom(name, a, b, sa, sb, seconds):
        return {"name": name, "length": seconds, "curves": [
            {"component": "Transform", "property": "localPosition",
             "keys": [{"time": 0, "value": a}, {"time": seconds, "value": b}]},
            {"component": "Camera", "property": "orthographicSize",
             "keys": [{"time": 0, "value": sa}, {"time": seconds, "value": sb}]}]}

    return {
        "parameters": {"camSize": False},
        "defaultState": "Whole",
        "states": [
            {"name": "Whole"},
            {"name": "ZoomIn", "clip": zoom("CameraZoomIn", whole, close, ORTHO_SIZE, size, CAMERA_TRANSITION)},
            {"name": "ZoomOut", "clip": zoom("CameraZoomOut", close, whole, size, ORTHO_SIZE, 0.3)},
        ],
        "transitions": [
            {"from": "Whole", "to": "ZoomIn", "when": {"camSize": True}},
            {"from": "ZoomIn", "to": "ZoomOut", "when": {"camSize": False}},
            {"from": "ZoomOut", "to": "ZoomIn", "when": {"camSize": True}},
            {"from": "ZoomOut", "to": "Whole", "atEnd": True},
        ],
    }


def scale_keys(pairs):
    return [{"time": t, "value": [s, s, 1]} for t, s in pairs]


def portret_controller():
    """"portret" on the close-up button: it pulses while a close-up group is chosen."""
    return {
        "parameters": {"portret": False},
        "states": [
            {"name": "Still", "clip": {"name": "PortretStill", "curves": [
                {"component": "Transform", "property": "localScale", "keys": scale_keys([(0, 1)])}]}},
            {"name": "Pulse", "clip": {"name": "PortretPulse", "loop": True, "length": 1.2, "curves": [
                {"component": "Transform", "property": "localScale",
                 "keys": scale_keys([(0, 1), (0.6, 1.14), (1.2, 1)])}]}},
        ],
        "transitions": [
            {"from": "Still", "to": "Pulse", "when": {"portret": True}},
            {"from": "Pulse", "to": "Still", "when": {"portret": False}},
        ],
    }


def lock_badge_controller():
    """"StarExit" on a lock badge's padlock: it swells, spins away and leaves a sparkle."""
    return {
        "parameters": {"StarExit": False},
        "states": [
            {"name": "Locked"},
            {"name": "Exit", "clip": {"name": "LockExit", "length": 1.2, "curves": [
                {"component": "Transform", "property": "localScale",
                 "keys": scale_keys([(0, 1), (0.35, 1.45), (1.0, 0)])},
                {"component": "Transform", "property": "localRotation",
                 "keys": [{"time": 0, "value": 0}, {"time": 0.35, "value": -20}, {"time": 1.0, "value": 200}]},
                {"path": "Sparkle", "component": "Transform", "property": "localScale",
                 "keys": scale_keys([(0, 0), (0.45, 0), (0.8, 1.8), (1.2, 0)])},
                {"path": "Sparkle", "component": "Transform", "property": "localRotation",
                 "keys": [{"time": 0.45, "value": 0}, {"time": 1.2, "value": 180}]},
            ]}},
        ],
        "transitions": [
            {"from": "Exit", "to": "Locked", "when": {"StarExit": False}},
            {"from": "Locked", "to": "Exit", "when": {"StarExit": True}},
        ],
    }


def lock_dialog_controller():
    """"inDownload" on the lock dialog: a spinner turns while the game waits for an ad."""
    return {
        "parameters": {"inDownload": False},
        "states": [
            {"name": "Asking", "clip": {"name": "DialogAsking", "curves": [
                {"path": "Panel/Spinner", "component": "Transform", "property": "localScale",
                 "keys": scale_keys([(0, 0)])}]}},
            {"name": "Waiting", "clip": {"name": "DialogWaiting", "loop": True, "length": 1, "curves": [
                {"path": "Panel/Spinner", "component": "Transform", "property": "localScale",
                 "keys": scale_keys([(0, 1)])},
                {"path": "Panel/Spinner", "component": "Transform", "property": "localRotation",
                 "keys": [{"time": 0, "value": 0}, {"time": 1, "value": -360}]}]}},
        ],
        "transitions": [
            {"from": "Asking", "to": "Waiting", "when": {"inDownload": True}},
            {"from": "Waiting", "to": "Asking", "when": {"inDownload": False}},
        ],
    }


ANIMATIONS = {
    "CameraZoom": camera_zoom_controller,
    "BtnPortret": portret_controller,
    "LockBadge": lock_badge_controller,
    "LockDialog": lock_dialog_controller,
}


# --- Catalogue ------------------------------------------------------------------------------------

class Catalogue:
    """The manifest read as the scene needs it."""

    def __init__(self, manifest):
        self.manifest = manifest
        self.sprites = {s["path"]: s for s in manifest["sprites"]}
        self.groups = manifest["groups"]
        self.locked = set(manifest.get("suggestedLocked", []))
        self.items_by_group = {}
        for s in manifest["sprites"]:
            if s.get("slots") and s.get("group") not in ("doll", "ui", "blur"):
                self.items_by_group.setdefault(s["group"], []).append(s)
        self.dolls = manifest["dolls"]

    def check(self):
        problems = []
        for g in self.groups:
            if g["icon"] not in self.sprites:
                problems.append("group %s: icon %s is not a sprite of the manifest" % (g["group"], g["icon"]))
            if not self.items_by_group.get(g["group"]):
                problems.append("group %s has no items" % g["group"])
        for path in (self.manifest.get("itemsEquippedByDefault", []) + sorted(self.locked)
                     + [p for d in self.dolls for p in d.get("defaultDollSpecificItems", [])]):
            if not self.sprites.get(path, {}).get("slots"):
                problems.append("%s is named as an item but is no item of the manifest" % path)
        for name in FRAMINGS:
            if name not in [g["group"] for g in self.groups]:
                problems.append("framing for unknown group %s" % name)
        return problems


def item_template_path(sprite_path):
    return "Templates/Items/" + short_name(sprite_path)


def doll_template_path(doll):
    return "Templates/Dolls/" + doll["name"]


def wide_background(cat, o, path):
    """On landscape screens the picture's panorama, stored at half size and so shown at twice the scale."""
    wide = cat.sprites[path + "_wide"]
    k = BG_SCALE * wide.get("drawnSize", wide["size"])[0] / wide["size"][0]
    o.add("ScreenShapeLayout", {"scale": True, "landscapeScale": [k, k, 1], "landscapeSprite": sprite(wide["path"])})


def item_template(cat, s):
    ids = Ids()
    w, h = s["size"]
    ox, oy = s["offset"]
    is_background = "BackgroundPicture" in s["slots"]
    scale = None
    position = [ox, oy, 0]
    if is_background:
        scale = [BG_SCALE, BG_SCALE, 1]
        position = [ox, oy + BG_LIFT, 0]
    root = Obj(ids, short_name(s["path"]), position=position, scale=scale)
    root.add("SpriteRenderer", {"sprite": sprite(s["path"]), "sortingOrder": s.get("sortingOrder", 0)})
    if is_background:
        wide_background(cat, root, s["path"])
    # A tap on the worn copy finds it through this box (the sprite's own size).
    root.add("BoxCollider2D", {"size": [w / 100.0, h / 100.0]})
    root.add("EquippableItem", {"neededSlots": list(s["slots"]), "iconSprite": None,
                                "iconColor": [1, 1, 1, 1], "locking": s["path"] in cat.locked})
    return {"objects": [root.to_json()]}


def doll_template(cat, d):
    ids = Ids()
    root = Obj(ids, d["name"], tag="Player", position=[0, 0, 0])
    root.add("Doll", {"defaultDollSpecificItems": [{"template": item_template_path(p)}
                                                   for p in d.get("defaultDollSpecificItems", [])]})
    body = cat.sprites[d["body"]]
    b = root.child("Body", position=[body["offset"][0], body["offset"][1], 0])
    b.add("SpriteRenderer", {"sprite": sprite(d["body"]), "sortingOrder": body.get("sortingOrder", 10)})
    return {"objects": [root.to_json()]}


# --- The dress-up scene ----------------------------------------------------------------------------------

def framing_camera_position(name):
    (tx, ty), size = FRAMINGS[name]
    return [round(tx - size / 10, 4), round(ty - 0.031 * size, 4), CAMERA_POS[2]]


def dress_up_scene(cat):
    ids = Ids()
    roots = []

    def root(name, **kw):
        o = Obj(ids, name, **kw)
        roots.append(o)
        return o

    # Composition root: services are bound and injected before anything below wakes.
    context = root("SceneContext")
    installer = context.add("BootStrapInstaller", {"_adsService": {"template": "Templates/Ads/AdsService"},
                                                   "_cheatService": {"template": "Debug/CheatService"}})
    context.add("SceneContext", {"installers": [installer.ref()]})

    # Main camera: the screen controller, the touch source, its sound, the zoom animator.
    cam = root("Camera", tag="MainCamera", position=list(CAMERA_POS))
    cam.add("Camera", {"orthographicSize": ORTHO_SIZE, "backgroundColor": [0.98, 0.91, 0.96, 1]})
    cam.add("AudioSource", {"volume": 1})
    cam.add("Animator", {"controller": {"resource": "Animations/CameraZoom"}})
    cam.add("ScreenCapture", {"albumName": "Dress Up"})
    touch = cam.add("TouchScreen", {"tapTolerancePixels": 10})
    game = cam.add("GameDressUp")
    cam.add("ScreenShapeLayout", {"position": True, "landscapePosition": list(L_CAMERA_POS),
                             "landscapeOrthographicSize": L_ORTHO_SIZE})

    # The background behind the worn background picture: it carries the music and the blur veil.
    bg_park = cat.sprites["Sprites/Backgrounds/bg_park"]
    background = root("Background", position=[0, BG_LIFT, 0], scale=[BG_SCALE, BG_SCALE, 1])
    sharp = background.add("SpriteRenderer", {"sprite": sprite(bg_park["path"]), "sortingOrder": -20})
    wide_background(cat, background, bg_park["path"])
    background.add("backg")
    background.add("AudioSource", {"clip": {"resource": "Audio/music"}, "loop": True, "playOnAwake": True,
                                   "volume": 0.7})
    veil = background.child("BlurVeil", scale=[90, 90, 1])  # 32 px square: 29 units, past any view
    # Between the worn background (0) and the figure (10): a soft veil, so the doll stands out.
    soft = veil.add("SpriteRenderer", {"sprite": sprite("Sprites/UI/white_square"),
                                       "color": [0.97, 0.93, 1.0, 0.62], "sortingOrder": 5}, enabled=False)
    background.add("AudioS", {"backs": [sharp.ref(), soft.ref()]})

    # Item groups: their item templates, and framing markers for the groups that have one.
    groups_root = root("ItemGroups")
    group_comps = []
    for g in cat.groups:
        go = groups_root.child("Group_" + g["group"])
        items = [{"template": item_template_path(s["path"])} for s in cat.items_by_group[g["group"]]]
        group_comps.append(go.add("EquippableItemGroup", {"icon": sprite(g["icon"]), "items": items,
                                                          "anim": g["group"] == CLOSE_UP_GROUP}))
        # Every group has a marker, so that each framing can move for a landscape screen; those
        # without a framing of their own show the whole figure, as the camera starts.
        if g["group"] in FRAMINGS:
            position, size = framing_camera_position(g["group"]), FRAMINGS[g["group"]][1]
            l_position, l_size = landscape_framing(g["group"])
        else:
            position, size = list(CAMERA_POS), ORTHO_SIZE
            l_position, l_size = list(L_CAMERA_POS), L_ORTHO_SIZE
        marker = go.child("Framing", position=position)
        marker.add("Camera", {"orthographicSize": size}, enabled=False)
        marker.add("ScreenShapeLayout", {"position": True, "landscapePosition": l_position,
                                    "landscapeOrthographicSize": l_size})

    sounds = root("UiSounds")
    click = sounds.child("Click").add("AudioSource", {"clip": {"resource": "Audio/click"}, "volume": 0.8})
    pop = sounds.child("Pop").add("AudioSource", {"clip": {"resource": "Audio/pop"}, "volume": 0.9})

    controllers = root("Controllers")
    locking = controllers.add("Locking", {"unlock": []})
    loading_reward = controllers.add("LoadingReward")
    tint = controllers.add("ClorChange")

    events = root("EventSystem")
    events.add("EventSystem", {"pixelDragThreshold": 10})

    # --- Interface
    canvas = root("Canvas")
    canvas_comp = canvas.add("Canvas", {"sortingOrder": 0})
    canvas.add("CanvasScaler", {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": list(REFERENCE),
                                "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": MATCH})
    canvas.add("ScreenShapeLayout", {"scaler": True, "landscapeReferenceResolution": list(L_REFERENCE),
                                "landscapeMatchWidthOrHeight": L_MATCH})
    touch.fields["rootUICanvas"] = canvas_comp.ref()

    # Everything but the modal popups keeps clear of a top banner, a notch and a gesture bar.
    hud = stretch(canvas.child("Hud"))
    hud.add("UiSaveAreaAnchor", {"_align": "Full", "needToSaveY": False})

    top = rect(hud.child("TopBar"), (0, 1), (1, 1), (0.5, 1), (0, 0), (0, TOP_BAR))
    landscape_column(top, -L_BAR_RIGHT, L_BAR)

    def round_button(parent, name, icon, calls, index, count):
        """A top-bar button; `calls` may be appended to until the scene is written."""
        b = rect(parent.child(name), ((index + 0.5) / count, 0.5), None, (0.5, 0.5), (0, -6), (124, 124))
        column, row = (0, index) if index < 4 else (1, index - 4)
        landscape_rect(b, (0.25 + 0.5 * column, 1), None, (0.5, 0.5), (0, -L_BUTTON_STEP / 2 - row * L_BUTTON_STEP),
                       (124, 124))
        img = image(b, icon)
        btn = button(b, calls, click)
        return b, img, btn

    count = 7
    music, _, music_btn = round_button(top, "BtnMusic", "Sprites/UI/btn_music_on", [], 0, count)
    mute = stretch(music.child("MuteImage"))
    image(mute, "Sprites/UI/btn_music_off", raycast=False)
    music_comp = music.add("Music", {"on": True, "muteImage": mute.ref()})
    music_btn.fields["onClick"].insert(0, call(music_comp, "BtnSound"))
    blur, _, blur_btn = round_button(top, "BtnBlur", "Sprites/UI/btn_blur", [], 1, count)
    blur_comp = blur.add("BtnBlur")
    blur_btn.fields["onClick"].insert(0, call(blur_comp, "Bluring"))
    round_button(top, "BtnTint", "Sprites/UI/btn_tint", [call(tint, "BtnChangeColor")], 2, count)
    round_button(top, "BtnRandom", "Sprites/UI/btn_random", [call(game, "BtnRandomItems")], 3, count)
    round_button(top, "BtnReset", "Sprites/UI/btn_reset", [call(game, "OnBtnResetPressed")], 4, count)
    round_button(top, "BtnScreenshot", "Sprites/UI/btn_screenshot", [call(game, "MakeScreenshotToGallery")], 5,
                 count)
    # The blur toggle keeps the animators of objects named "BtnPortert" and "Camera" running.
    portret, portret_img, portret_btn = round_button(top, "BtnPortert", "Sprites/UI/btn_portrait_in", [], 6, count)
    portret.add("Animator", {"controller": {"resource": "Animations/BtnPortret"}})
    # While the close-up is on the button offers the way back out, and the other way round.
    cam_size = portret.add("CamSize", {"im": [sprite("Sprites/UI/btn_portrait_out"),
                                              sprite("Sprites/UI/btn_portrait_in")],
                                       "cam": cam.ref(), "portret": False, "icon": portret_img.ref()})
    portret_btn.fields["onClick"].insert(0, call(cam_size, "BtnPortret"))

    # Store links and quit, small, down the right edge below the top bar.
    side = rect(hud.child("SideButtons"), (1, 1), None, (1, 1), (-10, -TOP_BAR - 6), (100, 5 * 108))
    landscape_rect(side, (1, 1), None, (1, 1), (-10, -L_MARGIN), (100, 5 * 108))
    for i, (name, icon, op) in enumerate([("BtnPrivacy", "btn_privacy", "PrivacyPol"),
                                          ("BtnRate", "btn_rate", "OnBtnGiveRatingPressed"),
                                          ("BtnMoreGames", "btn_more_games", "OnBtnMoreGamesPressed"),
                                          ("BtnClose", "btn_close", "OnClosePressed")]):
        b = rect(side.child(name), (0.5, 1), None, (0.5, 1), (0, -i * 108), (96, 96))
        image(b, "Sprites/UI/" + icon)
        button(b, [call(game, op)], click)
    # Reopens the consent form; there only while the player has a consent choice to change.
    consent = rect(side.child("BtnConsent"), (0.5, 1), None, (0.5, 1), (0, -4 * 108), (96, 96))
    image(consent, "Sprites/UI/btn_yes")
    button(consent, [], click)
    consent.add("ConsentRevokeButton")

    # Group list: a strip along the bottom with an arrow at each end.
    strip = rect(hud.child("GroupStrip"), (0, 0), (1, 0), (0.5, 0), (0, 0), (0, BOTTOM_STRIP))
    landscape_column(strip, L_MARGIN, L_GROUPS)
    band = stretch(strip.child("Band"), 0, 0, 0, 20)
    image(band, "Sprites/UI/white_square", color=BAND)
    landscape_rect(band, (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))
    arrow_w = 92
    left = rect(strip.child("ArrowLeft"), (0, 0.5), None, (0, 0.5), (6, -4), (arrow_w, arrow_w))
    image(left, "Sprites/UI/arrow_left")
    button(left, [call(game, "ScrollLeftItemGroupsList")], click)
    portrait_only(left)
    right = rect(strip.child("ArrowRight"), (1, 0.5), None, (1, 0.5), (-6, -4), (arrow_w, arrow_w))
    image(right, "Sprites/UI/arrow_right")
    button(right, [call(game, "ScrollRightItemGroupsList")], click)
    portrait_only(right)
    groups_view = rect(strip.child("ScrollRectItemGroups"), (0, 0), (1, 1), (0.5, 0.5), (0, -10),
                       (-2 * (arrow_w + 12), -20))
    image(groups_view, color=[1, 1, 1, 0])  # catches drags between the buttons
    landscape_rect(groups_view, (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, -2 * 92))
    group_step = 168
    panel_groups = rect(groups_view.child("PanelItemGroups"), (0, 0.5), None, (0, 0.5), (0, 0),
                        (group_step * 2, 0))
    # Down the column on landscape screens; the group buttons are made once, at wake-up.
    panel_groups.add("ScreenShapeLayout", {
        "rect": True, "landscapeAnchorMin": [0.5, 1], "landscapeAnchorMax": [0.5, 1], "landscapePivot": [0.5, 1],
        "landscapeAnchoredPosition": [0, 0], "landscapeSizeDelta": [0, group_step * 2],
        "list": True, "landscapeChildAnchor": [0.5, 1], "landscapeChildPivot": [0.5, 0.5],
        "landscapeFirstChildPosition": [0, -group_step / 2], "landscapeStep": [0, -group_step],
        "landscapeScrollHorizontal": False, "landscapeScrollVertical": True})
    groups_view.add("ScrollRect", {"content": rect_ref(panel_groups), "horizontal": True,
                                   "vertical": False, "movementType": "Elastic", "inertia": True,
                                   "decelerationRate": 0.135})
    for i in range(2):
        b = rect(panel_groups.child("BtnItemGroup%d" % i), (0, 0.5), None, (0.5, 0.5),
                 (group_step / 2 + i * group_step, 0), (150, 150))
        image(b, "Sprites/UI/btn_item_group")
        button(b, [call(game, "OnItemGroupBtnPressed", b.ref())], click)
        icon = rect(b.child("Icon"), (0.5, 0.5), None, (0.5, 0.5), (0, 0), (108, 108))
        image(icon, cat.groups[i]["icon"], raycast=False, preserve=True)
    # The column's arrows, above and below it.
    for name, anchor, pivot, y, op in (("ArrowGroupsUp", (0.5, 1), (0.5, 1), -4, "ScrollUpItemGroupsList"),
                                       ("ArrowGroupsDown", (0.5, 0), (0.5, 0), 4, "ScrollDownItemGroupsList")):
        arrow = rect(strip.child(name), anchor, None, pivot, (0, y), (84, 84))
        image(arrow, "Sprites/UI/" + ("arrow_up" if y < 0 else "arrow_down"))
        button(arrow, [call(game, op)], click)
        landscape_only(arrow)

    # Item list: a column down the left side, arrows above and below it.
    column = rect(hud.child("ItemColumn"), (0, 0), (0, 1), (0, 0.5), (8, (BOTTOM_STRIP - TOP_BAR) / 2),
                  (COLUMN - 8, -(BOTTOM_STRIP + TOP_BAR) - 12))
    image(column, "Sprites/UI/white_square", color=[1, 1, 1, 0.42], raycast=False)
    landscape_column(column, L_ITEMS_X, L_ITEMS)
    up = rect(column.child("ArrowUp"), (0.5, 1), None, (0.5, 1), (0, -4), (84, 84))
    image(up, "Sprites/UI/arrow_up")
    button(up, [call(game, "ScrollUpItemsList")], click)
    down = rect(column.child("ArrowDown"), (0.5, 0), None, (0.5, 0), (0, 4), (84, 84))
    image(down, "Sprites/UI/arrow_down")
    button(down, [call(game, "ScrollDownItemsList")], click)
    items_view = rect(column.child("ScrollRectItems"), (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, -2 * 92))
    image(items_view, color=[1, 1, 1, 0])
    item_step = 186
    panel_items = rect(items_view.child("PanelItems"), (0.5, 1), None, (0.5, 1), (0, 0), (0, item_step * 2))
    items_view.add("ScrollRect", {"content": rect_ref(panel_items), "horizontal": False,
                                  "vertical": True, "movementType": "Elastic", "inertia": True,
                                  "decelerationRate": 0.135})
    first_items = cat.items_by_group[cat.groups[0]["group"]]
    for i in range(2):
        b = rect(panel_items.child("BtnItem%d" % i), (0.5, 1), None, (0.5, 0.5),
                 (0, -item_step / 2 - i * item_step), (170, 170))
        image(b, "Sprites/UI/btn_item")
        button(b, [call(game, "OnItemBtnPressed", b.ref())], pop)
        icon = rect(b.child("Icon"), (0.5, 0.5), None, (0.5, 0.5), (0, 0), (140, 140))
        image(icon, first_items[i]["path"], raycast=False, preserve=True)
        # The lock badge covers the whole button: a locked item is pressed through its badge.
        badge = stretch(b.child("Lock%d" % i))
        image(badge, "Sprites/UI/white_square", color=LOCK_BADGE_TINT)
        padlock = rect(badge.child("Padlock"), (1, 1), None, (0.5, 0.5), (-30, -30), (84, 84))
        image(padlock, "Sprites/UI/lock_badge", raycast=False)
        padlock.add("Animator", {"controller": {"resource": "Animations/LockBadge"}})
        sparkle = rect(padlock.child("Sparkle"), (0.5, 0.5), None, (0.5, 0.5), (0, 0), (110, 110))
        sparkle.scale = [0, 0, 1]
        image(sparkle, "Sprites/UI/sparkle", raycast=False)
        button(badge, [call(locking, "BtnLock", badge.ref()), call(game, "OnLockBtnPressed", badge.ref())], click)
        badge.add("LockItemScript", {"icon": padlock.ref()})
        badge.active = first_items[i]["path"] in cat.locked

    # --- Modal panels, above the interface
    def modal(name, active):
        o = stretch(canvas.child(name, active=active))
        image(o, "Sprites/UI/white_square", color=DIM)
        return o

    def panel(parent, size, y=0):
        p = rect(parent.child("Panel"), (0.5, 0.5), None, (0.5, 0.5), (0, y), size)
        image(p, "Sprites/UI/popup_panel")
        # On a landscape window as low as needed to clear a top banner, as far as the panel fits.
        low = -max(0, min(L_REFERENCE[1] / 2 - size[1] / 2 - L_MARGIN,
                          size[1] / 2 + L_BANNER + L_MARGIN - L_REFERENCE[1] / 2))
        landscape_rect(p, (0.5, 0.5), None, (0.5, 0.5), (0, low), size)
        return p

    # Doll selection.
    selection = modal("PanelDollSelection", True)
    p = panel(selection, (960, 720), 40)
    title = rect(p.child("Title"), (0.5, 1), None, (0.5, 1), (0, -44), (880, 100))
    text(title, "Choose your friend!", 68)
    for i, d in enumerate(cat.dolls):
        x = (-1 if i == 0 else 1) * 220
        b = rect(p.child("BtnDoll" + d["name"]), (0.5, 0.5), None, (0.5, 0.5), (x, -10), (340, 340))
        image(b, "Sprites/UI/btn_item")
        button(b, [call(game, "StartGameWithDoll", {"template": doll_template_path(d)})], click)
        b.add("PulseBySin", {"start": [1, 1, 1], "target": [1.04, 1.04, 1], "time": 0.5 + 0.1 * i,
                             "useUnscaledTime": True})
        portrait = rect(b.child("Portrait"), (0.5, 0.5), None, (0.5, 0.5), (0, 0), (296, 296))
        image(portrait, d["portrait"], raycast=False, preserve=True)
        label = rect(b.child("Name"), (0.5, 0), None, (0.5, 1), (0, -8), (340, 90))
        text(label, d["name"], 60)

    # Unequip question.
    unequip = modal("PopupUnequipQ", False)
    p = panel(unequip, (720, 540))
    q = rect(p.child("Question"), (0.5, 1), None, (0.5, 1), (0, -40), (640, 110))
    text(q, "Take it off?", 62)
    item_img = rect(p.child("ImgItemToUnequip"), (0.5, 0.5), None, (0.5, 0.5), (0, 20), (240, 200))
    item_image = image(item_img, None, raycast=False, preserve=True)
    for name, icon, x, answer in [("BtnYes", "btn_yes", -150, True), ("BtnNo", "btn_no", 150, False)]:
        b = rect(p.child(name), (0.5, 0), None, (0.5, 0.5), (x, 116), (140, 140))
        image(b, "Sprites/UI/" + icon)
        button(b, [call(game, "OnUnequipItemA", answer)], click)

    # Screenshot status.
    shot = modal("PopupScreenshot", False)
    p = panel(shot, (880, 660))
    msg = rect(p.child("Message"), (0.5, 0.5), None, (0.5, 0.5), (0, 70), (760, 400))
    text(msg, "", 40)
    ok = rect(p.child("BtnOk"), (0.5, 0), None, (0.5, 0.5), (0, 100), (150, 150))
    image(ok, "Sprites/UI/btn_yes")
    button(ok, [call(game, "CloseScreenshotStatusPopup")], click)

    # Tint sliders: just above the group list and right of the item list, so both lists stay
    # usable while the panel is open and most of the figure stays in view.
    tint_left, tint_right, tint_ok = COLUMN + 8, 8, 130
    sliders = rect(canvas.child("PanelSliders", active=False), (0, 0), (1, 0), (0.5, 0),
                   ((tint_left - tint_right) / 2, BOTTOM_STRIP + 8), (-(tint_left + tint_right), 330))
    image(sliders, "Sprites/UI/popup_panel")
    landscape_rect(sliders, (0, 0), (1, 0), (0.5, 0), ((L_FREE_LEFT - L_FREE_RIGHT) / 2, L_MARGIN),
                   (-(L_FREE_LEFT + L_FREE_RIGHT), 330))
    slider_comps = []
    for i, colour in enumerate(["red", "green", "blue"]):
        slider_left, slider_right = 36, tint_ok + 56
        s = rect(sliders.child("Slider_" + colour), (0, 1), (1, 1), (0.5, 0.5),
                 ((slider_left - slider_right) / 2, -75 - i * 90), (-(slider_left + slider_right), 64))
        track = stretch(s.child("Track"), 0, 12, 0, 12)
        image(track, "Sprites/UI/slider_bg", raycast=True)
        fill_area = stretch(s.child("FillArea"), 8, 18, 8, 18)
        fill = rect(fill_area.child("Fill"), (0, 0), (0.5, 1), (0.5, 0.5), (0, 0), (0, 0))
        image(fill, "Sprites/UI/slider_fill_" + colour, raycast=False)
        handle_area = stretch(s.child("HandleArea"), 30, 0, 30, 0)
        handle = rect(handle_area.child("Handle"), (0.5, 0), (0.5, 1), (0.5, 0.5), (0, 0), (72, 8))
        image(handle, "Sprites/UI/slider_handle", preserve=True)
        slider_comps.append(s.add("Slider", {"fillRect": rect_ref(fill), "handleRect": rect_ref(handle),
                                             "direction": "LeftToRight", "minValue": 0, "maxValue": 2,
                                             "value": 1}))
    ok = rect(sliders.child("BtnOk"), (1, 0.5), None, (1, 0.5), (-28, 0), (tint_ok, tint_ok))
    image(ok, "Sprites/UI/btn_yes")
    tint.fields.update({"m_SliderHue": slider_comps[0].ref(), "m_SliderSaturation": slider_comps[1].ref(),
                        "m_SliderValue": slider_comps[2].ref(), "panel_sliders": sliders.ref(), "hue": None})
    button(ok, [call(tint, "BtnOk")], click)

    # Lock dialog and the wait for the rewarded ad. Active in the file: the lock controller hides
    # it when it starts.
    dialog = modal("LockDialog", True)
    dialog.add("Animator", {"controller": {"resource": "Animations/LockDialog"}})
    p = panel(dialog, (800, 700))
    padlock = rect(p.child("Padlock"), (0.5, 1), None, (0.5, 0.5), (0, -130), (170, 170))
    image(padlock, "Sprites/UI/lock_icon", raycast=False, preserve=True)
    q = rect(p.child("Question"), (0.5, 1), None, (0.5, 1), (0, -230), (700, 150))
    text(q, "Watch a video to unlock!", 52)
    frame = rect(p.child("Progress"), (0.5, 0.5), None, (0.5, 0.5), (0, -70), (588, 100))
    image(frame, "Sprites/UI/progress_frame", raycast=False)
    bar = rect(frame.child("Fill"), (0.5, 0.5), None, (0.5, 0.5), (0, 0), (554, 64))
    image(bar, "Sprites/UI/progress_fill", raycast=False, type="Filled", fillMethod="Horizontal", fillOrigin=0,
          fillAmount=0)
    watch = rect(p.child("BtnWatch"), (0.5, 0), None, (0.5, 0.5), (0, 110), (312, 144))
    image(watch, "Sprites/UI/btn_watch")
    watch_btn = button(watch, [call(locking, "BtnReward")], click)
    watch.add("PulseBySin", {"start": [1, 1, 1], "target": [1.07, 1.07, 1], "time": 0.8, "useUnscaledTime": True})
    # Turns over the watch button, which cannot be pressed while the game waits.
    spinner = rect(p.child("Spinner"), (0.5, 0), None, (0.5, 0.5), (0, 110), (110, 110))
    spinner.scale = [0, 0, 1]
    image(spinner, "Sprites/UI/spinner", raycast=False)
    close = rect(p.child("BtnClose"), (1, 1), None, (0.5, 0.5), (-26, -26), (104, 104))
    image(close, "Sprites/UI/btn_close")
    close_btn = button(close, [call(locking, "BtnCloseLockDialog")], click)
    locking.fields["lockDialog"] = dialog.ref()
    loading_reward.fields.update({"fillLoading": bar.ref(), "btnNo": close_btn.ref(), "btnYes": watch_btn.ref(),
                                  "dialog": dialog.ref()})

    dolls_default = cat.manifest.get("itemsEquippedByDefault", [])
    game.fields.update({
        "screenshotsAlbumName": "Dress Up",
        "panelDollSelection": selection.ref(),
        "dollInsteadOfSelector": None,
        "itemGroups": [c.ref() for c in group_comps],
        "btn_item": sprite("Sprites/UI/btn_item"),
        "btn_item_equipped": sprite("Sprites/UI/btn_item_equipped"),
        "btn_item_group": sprite("Sprites/UI/btn_item_group"),
        "btn_item_group_selected": sprite("Sprites/UI/btn_item_group_selected"),
        "itemsEquippedByDefault": [{"template": item_template_path(p)} for p in dolls_default],
        "slotsThatCantBeEmpty": list(cat.manifest.get("slotsThatCantBeEmpty", [])),
        "popupScreenshot": shot.ref(),
        "canvas": canvas.ref(),
        "audioMakeScreenshot": {"resource": "Audio/shutter"},
        "popupUnequipQ": unequip.ref(),
        "imgItemToUnequip": item_image.ref(),
        "cameraTransitionDurationSec": CAMERA_TRANSITION,
        "btn_portret": portret.ref(),
    })
    return {"objects": [o.to_json() for o in roots]}


# --- The loading scene ----------------------------------------------------------------------------------

L_LOADING = (1920, 1080)  # the landscape loading picture, pixels


def loading_scene(cat):
    ids = Ids()
    cam = Obj(ids, "Camera", tag="MainCamera", position=[0, 0, -10])
    cam.add("Camera", {"orthographicSize": ORTHO_SIZE, "backgroundColor": [0.97, 0.86, 0.95, 1]})

    # Survive into the dress-up scene: the development capture key and the sprite unloader.
    persistent = Obj(ids, "Persistent")
    persistent.add("ScreenshotsMaker", {"superSize": 1, "audioMakeScreenshot": {"resource": "Audio/shutter"}})
    persistent.add("AudioSource", {"volume": 1})
    persistent.add("DynamicUnloader")

    canvas = Obj(ids, "Canvas")
    canvas.add("Canvas", {"sortingOrder": 0})
    canvas.add("CanvasScaler", {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": list(REFERENCE),
                                "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": MATCH})
    # The ground covers the whole screen, whatever its shape; the picture (title and emblem) keeps
    # its 9:16 shape in the middle, as large as fits, and the bar and its label sit on it where it
    # leaves room for them, so nothing overlaps on a tall phone, a tablet or a landscape window.
    ground = stretch(canvas.child("Backdrop"))
    image(ground, "Sprites/Backgrounds/loading_backdrop", raycast=False)
    backdrop = cat.sprites["Sprites/Backgrounds/loading_backdrop"]
    ground.add("RatioFitter", {"aspectRatio": backdrop["size"][0] / backdrop["size"][1], "envelope": True})
    stage = stretch(canvas.child("Stage"))
    # A landscape window has a picture of its own, drawn 16:9 with the emblem beside the title.
    stage.add("RatioFitter", {"aspectRatio": REFERENCE[0] / REFERENCE[1],
                              "landscapeAspectRatio": L_LOADING[0] / L_LOADING[1], "envelope": False})
    picture = stretch(stage.child("Background"))
    image(picture, "Sprites/Backgrounds/loading_bg", raycast=False)
    picture.add("ScreenShapeLayout", {"landscapeSprite": sprite("Sprites/Backgrounds/loading_bg_wide")})

    def on_stage(o, centre, size):
        """Anchors around `centre` (fractions of the stage) spanning `size` picture pixels."""
        w, h = size[0] / REFERENCE[0], size[1] / REFERENCE[1]
        return rect_anchors(o, (centre[0] - w / 2, centre[1] - h / 2), (centre[0] + w / 2, centre[1] + h / 2))

    def on_wide_stage(o, left, top, size):
        """The landscape place: `size` pixels from (left, top) of the 1920 x 1080 picture."""
        x0, x1 = left / L_LOADING[0], (left + size[0]) / L_LOADING[0]
        y0, y1 = 1 - (top + size[1]) / L_LOADING[1], 1 - top / L_LOADING[1]
        return landscape_rect(o, (x0, y0), (x1, y1), (0.5, 0.5), (0, 0), (0, 0))

    frame = on_stage(stage.child("ProgressFrame"), (0.5, 0.2), (756, 130))
    on_wide_stage(frame, 922, 560, (756, 130))
    image(frame, "Sprites/UI/progress_frame", raycast=False)
    fill = rect_anchors(frame.child("Fill"), ((756 - 712) / 2 / 756, (130 - 84) / 2 / 130),
                        (1 - (756 - 712) / 2 / 756, 1 - (130 - 84) / 2 / 130))
    fill_image = image(fill, "Sprites/UI/progress_fill", raycast=False, type="Filled", fillMethod="Horizontal",
                       fillOrigin=0, fillAmount=0)
    label = on_stage(stage.child("LoadingText"), (0.5, 0.2 - (130 + 100) / 2 / REFERENCE[1]), (800, 90))
    text(label, "Loading...", 52)
    on_wide_stage(label, 900, 710, (800, 90))
    canvas.add("Loading", {"fill": fill_image.ref()})
    return {"objects": [cam.to_json(), persistent.to_json(), canvas.to_json()]}


# --- Output --------------------------------------------------------------------------------------------

def dump(doc):
    return json.dumps(rounded(doc), indent=1, ensure_ascii=False) + "\n"


def write(path, doc, written):
    text_ = dump(doc)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    old = None
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            old = f.read()
    if old != text_:
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text_)
    written.append(os.path.relpath(path, ROOT))


def clear_generated(folder, keep):
    """Removes generated files that the manifest no longer asks for."""
    if not os.path.isdir(folder):
        return
    for dirpath, _, files in os.walk(folder):
        for f in files:
            full = os.path.join(dirpath, f)
            if f.endswith(".json") and os.path.relpath(full, ROOT) not in keep:
                os.remove(full)


def main(argv):
    cat = Catalogue(load_manifest())
    problems = cat.check()
    if problems:
        for p in problems:
            print("build_scenes: " + p, file=sys.stderr)
        return 1
    written = []
    for group in cat.items_by_group.values():
        for s in group:
            write(os.path.join(RESOURCES, item_template_path(s["path"]) + ".json"), item_template(cat, s), written)
    for d in cat.dolls:
        write(os.path.join(RESOURCES, doll_template_path(d) + ".json"), doll_template(cat, d), written)
    for name, make in sorted(ANIMATIONS.items()):
        write(os.path.join(RESOURCES, "Animations", name + ".json"), make(), written)
    write(os.path.join(ASSETS, "Scenes", "Loading.json"), loading_scene(cat), written)
    write(os.path.join(ASSETS, "Scenes", "GameDressUp.json"), dress_up_scene(cat), written)
    keep = set(written)
    # Only the folders written here: Templates/Ads belongs to build_house_ads.py.
    clear_generated(os.path.join(RESOURCES, "Templates", "Items"), keep)
    clear_generated(os.path.join(RESOURCES, "Templates", "Dolls"), keep)
    clear_generated(os.path.join(RESOURCES, "Animations"), keep)
    if "-v" in argv:
        for w in written:
            print(w)
    print("build_scenes: %d files" % len(written))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
