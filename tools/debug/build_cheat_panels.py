#!/usr/bin/env python3
"""Writes the debug tools' templates: the debug canvas that carries CheatService
(assets/Resources/Debug/CheatService.json), the panel templates and the tool list in
assets/Resources/CheatPanels/. Standard library only; running it twice gives the same files.
Layout in canvas units of a 1080 x 1920 reference screen."""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RESOURCES = os.path.join(ROOT, "assets", "Resources")

PANEL_BG = [0.12, 0.12, 0.16, 0.94]
BAR_BG = [0.16, 0.16, 0.22, 0.96]
BUTTON = [0.32, 0.34, 0.44, 1]
WHITE = [1, 1, 1, 1]
DIM = [0.8, 0.82, 0.9, 1]


class File:
    def __init__(self):
        self.next = 1

    def take(self):
        i = self.next
        self.next += 1
        return i


class Obj:
    def __init__(self, f, name, active=None):
        self.f = f
        self.id = f.take()
        self.name = name
        self.active = active
        self.components = []
        self.children = []

    def add(self, type_, fields=None, enabled=None):
        c = {"id": self.f.take(), "type": type_}
        if enabled is not None:
            c["enabled"] = enabled
        if fields:
            c["fields"] = fields
        self.components.append(c)
        return c

    def child(self, name, active=None):
        o = Obj(self.f, name, active)
        self.children.append(o)
        return o

    def to_json(self):
        j = {"id": self.id, "name": self.name}
        if self.active is not None:
            j["active"] = self.active
        j["components"] = self.components
        if self.children:
            j["children"] = [c.to_json() for c in self.children]
        return j


def ref(x):
    return {"ref": x["id"] if isinstance(x, dict) else x.id}


def rect(o, amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return o.add("RectTransform", {"anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
                                   "anchoredPosition": list(pos), "sizeDelta": list(size)})


def fill(o):
    return rect(o, (0, 0), (1, 1))


def text(parent, name, value, size=40, align="MiddleCenter", color=WHITE, bold=False):
    o = parent.child(name)
    fill(o)
    return o, o.add("Text", {"text": value, "fontSize": size, "alignment": align, "color": color, "bold": bold,
                             "raycastTarget": False})


def button(parent, name, label, calls, amin, amax, pos, size, color=BUTTON, font=40):
    o = parent.child(name)
    rect(o, amin, amax, pos, size)
    o.add("UiImage", {"color": color})
    o.add("Button", {"onClick": [{"target": ref(t), "operation": op} for t, op in calls]})
    text(o, "Label", label, font, bold=True)
    return o


# A landscape canvas is 1080 units high (see cheat_service) and at least 1440 wide (4:3): there a
# panel is wider and lower, and what stood in one column may stand in two.
L_PANEL_SIZE = (1360, 1000)


def landscape_rect(o, amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    """The element's place on a landscape screen; its designed place is the portrait one."""
    return o.add("ScreenShapeLayout", {"rect": True, "landscapeAnchorMin": list(amin), "landscapeAnchorMax": list(amax),
                                  "landscapePivot": list(pivot), "landscapeAnchoredPosition": list(pos),
                                  "landscapeSizeDelta": list(size)})


def panel_frame(f, name, title):
    """The common frame of a panel: background, title and a close button bound to Close."""
    root = Obj(f, name)
    # Below the DEBUG button and above the game's bottom strip.
    rect(root, (0.5, 0.5), (0.5, 0.5), (0, -90), (1000, 1260))
    landscape_rect(root, (0.5, 0.5), (0.5, 0.5), (0, 0), L_PANEL_SIZE)
    root.add("UiImage", {"color": PANEL_BG})
    t = root.child("Title")
    rect(t, (0, 1), (1, 1), (0, -50), (-40, 100))
    t.add("Text", {"text": title, "fontSize": 50, "alignment": "MiddleLeft", "color": WHITE, "bold": True,
                   "raycastTarget": False})
    return root


def close_button(root, panel):
    button(root, "BtnClose", "X", [(panel, "Close")], (1, 1), (1, 1), (-60, -50), (90, 90),
           color=[0.6, 0.3, 0.35, 1])


def general_panel():
    f = File()
    root = panel_frame(f, "General", "General")
    panel = root.add("GeneralCheatPanel")
    info = root.child("AppInfo")
    rect(info, (0, 0), (1, 1), (0, 30), (-40, -300))
    info.add("UiImage", {"color": [0.05, 0.05, 0.08, 1]})
    _, info_text = text(info, "Text", "", 22, "UpperLeft", DIM)
    field = info.add("InputField", {"readOnly": True, "textComponent": ref(info_text)})
    panel["fields"] = {"_appInfo": ref(field)}
    button(root, "BtnKillPrefs", "Delete all preferences", [(panel, "KillPrefs")], (0.5, 0), (0.5, 0), (0, 80),
           (600, 100), color=[0.6, 0.3, 0.35, 1])
    close_button(root, panel)
    return {"objects": [root.to_json()]}


def ads_panel():
    f = File()
    root = panel_frame(f, "Ads", "Ads")
    panel = root.add("AdsCheatPanel")
    view = root.child("Buttons")
    rect(view, (0, 0), (1, 1), (0, 150), (-40, -540))  # 420 from the bottom, 120 from the top
    view.add("UiImage", {"color": [0.05, 0.05, 0.08, 1]})
    view.add("RectMask2D")
    content = view.child("Content")
    content_rect = rect(content, (0, 1), (1, 1), (0, 0), (0, 0), pivot=(0.5, 1))
    content.add("VerticalLayoutGroup", {"paddingLeft": 10, "paddingRight": 10, "paddingTop": 10, "paddingBottom": 10,
                                        "spacing": 8, "childControlWidth": True, "childControlHeight": True,
                                        "childForceExpandWidth": True, "childForceExpandHeight": False})
    content.add("ContentSizeFitter", {"verticalFit": "PreferredSize"})
    view.add("ScrollRect", {"content": ref(content_rect), "horizontal": False})
    sep = content.child("Separator")
    rect(sep, (0, 1), (1, 1), (0, 0), (0, 48))
    sep.add("LayoutElement", {"preferredHeight": 48})
    separator = sep.add("Text", {"text": "Format", "fontSize": 38, "alignment": "LowerLeft", "color": DIM,
                                 "bold": True, "raycastTarget": False})
    btn = content.child("AdsBtn")
    rect(btn, (0, 1), (1, 1), (0, 0), (0, 66))
    btn.add("LayoutElement", {"preferredHeight": 66})
    image = btn.add("UiImage", {"color": [1.0, 0.7, 0.7, 1.0]})
    _, label = text(btn, "Label", "Adapter", 36, color=[0.1, 0.1, 0.12, 1], bold=True)
    ads_btn = btn.add("AdsBtn", {"_text": ref(label), "_image": ref(image)})
    info = root.child("ImplInfo")
    rect(info, (0, 0), (1, 0), (0, 260), (-40, 280))
    impl = info.add("Text", {"text": "", "fontSize": 26, "alignment": "UpperLeft", "color": DIM,
                             "raycastTarget": False})
    panel["fields"] = {"_adsBtn": ref(ads_btn), "_separator": ref(separator), "_implInfo": ref(impl)}
    inspector = button(root, "BtnAdInspector", "Ad inspector", [], (0.5, 0), (0.5, 0), (0, 60), (500, 80),
                       font=36)
    inspector.add("OpenAdInspectorButton")
    close_button(root, panel)
    return {"objects": [root.to_json()]}


def consent_panel():
    f = File()
    root = panel_frame(f, "Consent", "Consent")
    panel = root.add("ConsentCheatPanel")
    active = root.child("ActiveView")
    rect(active, (0, 0), (1, 1), (0, -60), (-40, -240))
    status_obj = active.child("Status")
    rect(status_obj, (0, 1), (1, 1), (0, -220), (0, 440))
    # Beside the buttons on a landscape screen, the whole height of the view.
    landscape_rect(status_obj, (0, 0), (0.5, 1), (-10, 0), (-20, 0))
    status_obj.add("UiImage", {"color": [0.05, 0.05, 0.08, 1]})
    _, status = text(status_obj, "Text", "", 34, "UpperLeft", DIM)
    ops = [("Reset", "OnClick_Reset"), ("Revoke", "OnClick_Revoke"), ("Update", "OnClick_Update"),
           ("Load form", "OnClick_LoadForm"), ("Show form", "OnClick_ShowForm")]
    for i, (label, op) in enumerate(ops):
        b = button(active, "Btn" + op.split("_")[1], label, [(panel, op)], (0.5, 1), (0.5, 1),
                   (0, -520 - i * 110), (600, 90), font=38)
        landscape_rect(b, (0.75, 1), (0.75, 1), (0, -60 - i * 120), (560, 90))
    inactive = root.child("UnactiveView", active=False)
    rect(inactive, (0, 0), (1, 1), (0, -60), (-40, -240))
    inactive.add("Text", {"text": "No consent back end in this build", "fontSize": 40, "alignment": "MiddleCenter",
                          "color": DIM, "raycastTarget": False})
    panel["fields"] = {"_status": ref(status), "_activeView": ref(active), "_unactiveView": ref(inactive)}
    close_button(root, panel)
    return {"objects": [root.to_json()]}


def cheat_service():
    f = File()
    root = Obj(f, "CheatService")
    service = root.add("CheatService")
    root.add("GestureCodeCatcher")

    # Always there, also while the tools are off: six clicks here on a trusted device toggle them.
    hidden = root.child("HiddenButtonCanvas")
    hidden.add("Canvas", {"sortingOrder": 99})
    hidden.add("CanvasScaler", {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
                                "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 0.5})
    area = hidden.child("CheatBtnForTrustedDevice")
    # On the right edge between the store buttons and the group strip, over the background only.
    rect(area, (1, 0.5), (1, 0.5), (-40, -180), (80, 150))
    area.add("UiImage", {"color": [1, 1, 1, 0]})
    area.add("CheatBtnForTrustedDevice")

    canvas = root.child("CheatCanvas")
    canvas.add("Canvas", {"sortingOrder": 100})
    canvas.add("CanvasScaler", {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
                                "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 0.5})
    # A landscape screen matches a 1920 x 1080 reference by its height, as the game's canvases do,
    # so the panels' height in units is the same on every landscape window.
    canvas.add("ScreenShapeLayout", {"scaler": True, "landscapeReferenceResolution": [1920, 1080],
                                "landscapeMatchWidthOrHeight": 1})
    canvas.add("SimpleFpsMeter")
    # In the bottom-right corner, where neither of the game's layouts has a control: on a portrait
    # screen above the tint panel (which ends 574 units up), below the store buttons and right of
    # the tool bar; on a landscape one below the round buttons' and the store buttons' columns. A
    # top banner moves nothing towards it. Made before the panels, so that an open panel lies
    # over it; its right end stays pressable beside a portrait panel.
    debug = button(canvas, "BtnOpenToolBar", "DEBUG", [(service, "OpenToolBar")], (1, 0), (1, 0), (-93, 618),
                   (170, 64), color=[0.45, 0.3, 0.6, 0.9], font=34)
    debug.add("ScreenShapeLayout", {"rect": True, "landscapeAnchorMin": [1, 0], "landscapeAnchorMax": [1, 0],
                               "landscapePivot": [0.5, 0.5], "landscapeAnchoredPosition": [-101, 48],
                               "landscapeSizeDelta": [170, 64]})
    panels = canvas.child("Panels")
    fill(panels)
    bar = canvas.child("ToolBar")
    rect(bar, (0.5, 0.5), (0.5, 0.5), (0, 0), (720, 640))
    bar.add("UiImage", {"color": BAR_BG})
    title = bar.child("Title")
    rect(title, (0, 1), (1, 1), (0, -50), (-40, 100))
    title.add("Text", {"text": "Debug tools", "fontSize": 48, "alignment": "MiddleLeft", "color": WHITE,
                       "bold": True, "raycastTarget": False})
    button(bar, "BtnClose", "X", [(service, "CloseToolBar")], (1, 1), (1, 1), (-60, -50), (90, 90),
           color=[0.6, 0.3, 0.35, 1])
    buttons = bar.child("Buttons")
    rect(buttons, (0, 0), (1, 1), (0, -50), (-40, -140))
    buttons.add("VerticalLayoutGroup", {"spacing": 16, "childControlWidth": True, "childControlHeight": True,
                                        "childForceExpandWidth": True, "childForceExpandHeight": False})
    ref_btn = buttons.child("BtnCheatTool")
    rect(ref_btn, (0, 1), (1, 1), (0, 0), (0, 110))
    ref_btn.add("LayoutElement", {"preferredHeight": 110})
    ref_btn.add("UiImage", {"color": BUTTON})
    _, label = text(ref_btn, "Label", "Panel", 44, bold=True)
    tool = ref_btn.add("BtnCheatTool", {"_text": ref(label)})
    service["fields"] = {"_toolBar": ref(bar), "_canvas": ref(canvas), "_btnCheatToolReference": ref(tool),
                         "_cheatPanelsParent": ref(panels)}
    return {"objects": [root.to_json()]}


TOOL_LIST = {"_order": 0, "_cheatToolList": ["General", "Ads", "Consent"]}


def write(rel, doc):
    path = os.path.join(RESOURCES, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    write("Debug/CheatService.json", cheat_service())
    write("CheatPanels/General.json", general_panel())
    write("CheatPanels/Ads.json", ads_panel())
    write("CheatPanels/Consent.json", consent_panel())
    write("CheatPanels/CheatTools.asset", TOOL_LIST)


if __name__ == "__main__":
    main()
