"""Interface sprites: buttons, icons, panels, bars, sliders, badges."""

import math

from svgkit import (circle, dark, el, ellipse, flat, heart, heart_d, light, mix, new_id, outlined, path, poly,
                    rect, star, star_points, stroke_path, pts)

PLUM = "#6b4a8a"
WHITE = "#ffffff"

GROUP_ICON = {"hair": "hair", "tops": "shirt", "bottoms": "dress", "shoes": "shoe", "hats": "hat", "bags": "bag",
              "backgrounds": "picture"}

_JOBS = []


def job(path_, w, h, name, border=None, group="ui"):
    def wrap(fn):
        _JOBS.append({"path": path_, "w": w, "h": h, "name": name, "border": border, "group": group, "draw": fn})
        return fn
    return wrap


def jobs():
    return list(_JOBS)


def glow_filter(fid, sd):
    return ('<filter id="%s" x="-30%%" y="-30%%" width="160%%" height="160%%">'
            '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, sd))


def in_box(size, content, base=100):
    """Glyphs are drawn in a 100 x 100 box centred on (0, 0); this places one in a `size` picture."""
    s = size / base
    return '<g transform="translate(%s,%s) scale(%s)">%s</g>' % (size / 2, size / 2, s, content)


# ---------------------------------------------------------------- glyphs (white, 100 x 100 box, centre 0,0)

def g_note():
    return (
        stroke_path("M -16 20 L -16 -30 L 28 -40 L 28 12", WHITE, 9)
        + el("ellipse", cx=-26, cy=22, rx=14, ry=11, fill=WHITE, transform="rotate(-20 -26 22)")
        + el("ellipse", cx=18, cy=14, rx=14, ry=11, fill=WHITE, transform="rotate(-20 18 14)")
        + stroke_path("M -16 -18 L 28 -28", WHITE, 9))


def g_slash():
    return stroke_path("M -34 -34 L 34 34", "#ff4d6d", 14) + stroke_path("M -34 -34 L 34 34", WHITE, 4)


def g_blur():
    return (el("circle", cx=0, cy=0, r=36, fill=WHITE, opacity=0.25) + el("circle", cx=0, cy=0, r=27, fill=WHITE, opacity=0.4)
            + el("circle", cx=0, cy=0, r=18, fill=WHITE, opacity=0.7) + el("circle", cx=0, cy=0, r=10, fill=WHITE))


def g_dice(col):
    pip = lambda x, y: el("circle", cx=x, cy=y, r=6.5, fill=col)
    return ('<g transform="rotate(-12)">' + el("rect", x=-32, y=-32, width=64, height=64, rx=14, fill=WHITE)
            + pip(-15, -15) + pip(15, 15) + pip(0, 0) + pip(15, -15) + pip(-15, 15) + "</g>")


def g_reset():
    return (stroke_path("M 26 -16 A 32 32 0 1 0 30 12", WHITE, 11)
            + el("polygon", points=pts([(14, -34), (42, -26), (26, -2)]), fill=WHITE, stroke=WHITE, stroke_width=4,
                 stroke_linejoin="round"))


def g_close():
    return stroke_path("M -24 -24 L 24 24 M 24 -24 L -24 24", WHITE, 14)


def g_shield(col):
    return (el("path", d="M 0 -38 L 32 -26 Q 32 16 0 38 Q -32 16 -32 -26 Z", fill=WHITE, stroke=WHITE, stroke_width=4,
               stroke_linejoin="round")
            + stroke_path("M -14 0 L -3 12 L 16 -12", col, 8))


def g_star():
    return el("polygon", points=pts(star_points(0, 2, 40, 19)), fill=WHITE, stroke=WHITE, stroke_width=6, stroke_linejoin="round")


def g_grid():
    return "".join(el("rect", x=x, y=y, width=28, height=28, rx=8, fill=WHITE) for x in (-32, 4) for y in (-32, 4))


def g_camera(col):
    return (el("rect", x=-38, y=-22, width=76, height=52, rx=12, fill=WHITE) + el("rect", x=-16, y=-32, width=32, height=14, rx=5, fill=WHITE)
            + el("circle", cx=0, cy=4, r=17, fill=col) + el("circle", cx=0, cy=4, r=10, fill=WHITE)
            + el("circle", cx=25, cy=-12, r=4, fill=col))


def g_magnifier(col, plus):
    return (stroke_path("M 14 14 L 34 34", WHITE, 14) + el("circle", cx=-6, cy=-6, r=26, fill=col, stroke=WHITE, stroke_width=10)
            + stroke_path("M -18 -6 L 6 -6" + (" M -6 -18 L -6 6" if plus else ""), WHITE, 8))


def g_palette():
    out = el("path", d="M 0 -36 C 30 -36 40 -14 38 4 C 36 18 20 14 14 22 C 8 32 18 38 0 38 C -24 38 -38 20 -38 0 C -38 -22 -22 -36 0 -36 Z",
             fill=WHITE)
    for (x, y, c) in ((-18, -12, "#ff6b6b"), (2, -22, "#ffd45c"), (20, -10, "#7fe0c0"), (-20, 12, "#7cc8ff")):
        out += el("circle", cx=x, cy=y, r=8, fill=c)
    return out


def g_tick():
    return stroke_path("M -26 2 L -8 20 L 26 -18", WHITE, 15)


def g_play():
    return el("polygon", points=pts([(-14, -24), (26, 0), (-14, 24)]), fill=WHITE, stroke=WHITE, stroke_width=8, stroke_linejoin="round")


def g_arrow():
    # pointing right
    return el("path", d="M -24 -6 L 2 -6 L 2 -24 L 30 0 L 2 24 L 2 6 L -24 6 Z", fill=WHITE, stroke=WHITE, stroke_width=8,
              stroke_linejoin="round")


# ---------------------------------------------------------------- button bodies

def round_body(size, colour, ring=WHITE):
    c = size / 2
    r = c - 8
    return (el("circle", cx=c, cy=c + 4, r=r, fill=PLUM, opacity=0.25)
            + el("circle", cx=c, cy=c, r=r, fill=colour, stroke=PLUM, stroke_width=5)
            + el("circle", cx=c, cy=c, r=r - 7, fill="none", stroke=ring, stroke_width=4, opacity=0.8)
            + el("ellipse", cx=c, cy=c - r * 0.45, rx=r * 0.62, ry=r * 0.3, fill=WHITE, opacity=0.22))


def round_button(size, colour, glyph, glyph_scale=0.72):
    def draw():
        g = '<g transform="translate(%s,%s) scale(%s)">%s</g>' % (size / 2, size / 2, size / 100 * glyph_scale, glyph(colour))
        # A dark rim under the white glyph keeps it readable on light colours.
        shadow = '<g transform="translate(%s,%s) scale(%s)" opacity="0.35">%s</g>' % (
            size / 2, size / 2 + 3, size / 100 * glyph_scale, glyph(colour).replace(WHITE, dark(colour)))
        return round_body(size, colour) + shadow + g, ""
    return draw


ROUND = [
    ("btn_music_on", "#b59cff", lambda c: g_note(), "Music on"),
    ("btn_music_off", "#b0a8c0", lambda c: g_note() + g_slash(), "Music off"),
    ("btn_blur", "#7cc8ff", lambda c: g_blur(), "Blur background"),
    ("btn_random", "#ffa35c", g_dice, "Random outfit"),
    ("btn_reset", "#6fd18f", lambda c: g_reset(), "Reset"),
    ("btn_close", "#ff6f8f", lambda c: g_close(), "Close"),
    ("btn_privacy", "#4fc3c0", g_shield, "Privacy"),
    ("btn_rate", "#ffc93f", lambda c: g_star(), "Rate"),
    ("btn_more_games", "#a77bea", lambda c: g_grid(), "More games"),
    ("btn_screenshot", "#ff8fc0", g_camera, "Screenshot"),
    ("btn_portrait_in", "#5fb0f0", lambda c: g_magnifier(c, True), "Close-up on"),
    ("btn_portrait_out", "#5fb0f0", lambda c: g_magnifier(c, False), "Close-up off"),
    ("btn_tint", "#ff9f7f", lambda c: g_palette(), "Tint"),
]
for key, col, glyph, name in ROUND:
    job("Sprites/UI/" + key, 140, 140, name)(round_button(140, col, glyph))

job("Sprites/UI/btn_yes", 160, 160, "Yes")(round_button(160, "#6fd18f", lambda c: g_tick(), 0.8))
job("Sprites/UI/btn_no", 160, 160, "No")(round_button(160, "#ff6f8f", lambda c: g_close(), 0.8))

for key, rot in (("right", 0), ("down", 90), ("left", 180), ("up", 270)):
    def arrow(rot=rot):
        return lambda c: '<g transform="rotate(%d)">%s</g>' % (rot, g_arrow())
    job("Sprites/UI/arrow_" + key, 96, 96, "Arrow " + key)(round_button(96, "#7cc8ff", arrow(), 0.78))


@job("Sprites/UI/music_mute_overlay", 140, 140, "Music muted mark (shown over the music button)")
def _():
    return in_box(140, g_slash(), 100 / 0.85), ""


@job("Sprites/UI/btn_watch", 260, 120, "Watch ad")
def _():
    c = "#6fd18f"
    body = (el("rect", x=8, y=12, width=244, height=100, rx=50, fill=PLUM, opacity=0.25)
            + el("rect", x=8, y=8, width=244, height=100, rx=50, fill=c, stroke=PLUM, stroke_width=5)
            + el("rect", x=16, y=16, width=228, height=84, rx=42, fill="none", stroke=WHITE, stroke_width=4, opacity=0.8)
            + el("ellipse", cx=130, cy=34, rx=90, ry=14, fill=WHITE, opacity=0.22))
    screen = (el("rect", x=60, y=30, width=140, height=56, rx=14, fill=WHITE)
              + el("polygon", points=pts([(116, 42), (146, 58), (116, 74)]), fill=c, stroke=c, stroke_width=6, stroke_linejoin="round"))
    return body + screen, ""


# ---------------------------------------------------------------- item and group button backgrounds

@job("Sprites/UI/btn_item", 180, 180, "Item button")
def _():
    return (el("rect", x=10, y=14, width=160, height=160, rx=38, fill=PLUM, opacity=0.18)
            + el("rect", x=10, y=10, width=160, height=160, rx=38, fill="#fffaff", stroke="#c9b3f0", stroke_width=8)
            + el("rect", x=22, y=22, width=136, height=60, rx=28, fill=WHITE, opacity=0.6)), ""


@job("Sprites/UI/btn_item_equipped", 180, 180, "Item button, worn")
def _():
    fid = new_id("glow")
    return ((
        el("rect", x=10, y=10, width=160, height=160, rx=38, fill="none", stroke="#ff6fb0", stroke_width=14, filter="url(#%s)" % fid)
        + el("rect", x=10, y=10, width=160, height=160, rx=38, fill="#fff0f7", stroke="#ff6fb0", stroke_width=8)
        + el("rect", x=20, y=20, width=140, height=140, rx=30, fill="none", stroke=WHITE, stroke_width=4)
        + el("circle", cx=146, cy=34, r=22, fill="#6fd18f", stroke=WHITE, stroke_width=5)
        + stroke_path("M 135 34 L 143 42 L 157 26", WHITE, 6))), glow_filter(fid, 5)


@job("Sprites/UI/btn_item_group", 150, 150, "Group button")
def _():
    return (el("circle", cx=75, cy=79, r=64, fill=PLUM, opacity=0.18)
            + el("circle", cx=75, cy=75, r=64, fill="#fffaff", stroke="#c9b3f0", stroke_width=8)), ""


@job("Sprites/UI/btn_item_group_selected", 150, 150, "Group button, selected")
def _():
    fid = new_id("glow")
    return (el("circle", cx=75, cy=75, r=64, fill="none", stroke="#ffd45c", stroke_width=14, filter="url(#%s)" % fid)
            + el("circle", cx=75, cy=75, r=64, fill="#ff9ec6", stroke="#ffd45c", stroke_width=8)
            + el("circle", cx=75, cy=75, r=54, fill="none", stroke=WHITE, stroke_width=4)
            + el("ellipse", cx=75, cy=44, rx=40, ry=16, fill=WHITE, opacity=0.3)), glow_filter(fid, 4)


# ---------------------------------------------------------------- lock badge

def padlock(cx, cy, s):
    gold, oc = "#ffc93f", "#9a6b12"
    return (stroke_path("M %s %s L %s %s A %s %s 0 0 1 %s %s L %s %s" % (
        cx - 22 * s, cy - 2 * s, cx - 22 * s, cy - 18 * s, 22 * s, 22 * s, cx + 22 * s, cy - 18 * s, cx + 22 * s, cy - 2 * s), oc, 18 * s)
        + stroke_path("M %s %s L %s %s A %s %s 0 0 1 %s %s L %s %s" % (
            cx - 22 * s, cy - 2 * s, cx - 22 * s, cy - 18 * s, 22 * s, 22 * s, cx + 22 * s, cy - 18 * s, cx + 22 * s, cy - 2 * s), "#d9d4e6", 9 * s)
        + el("rect", x=cx - 34 * s, y=cy - 6 * s, width=68 * s, height=52 * s, rx=14 * s, fill=gold, stroke=oc, stroke_width=6 * s)
        + el("ellipse", cx=cx - 10 * s, cy=cy + 4 * s, rx=18 * s, ry=5 * s, fill=WHITE, opacity=0.45)
        + el("polygon", points=pts(star_points(cx, cy + 20 * s, 17 * s, 8 * s)), fill="#ff6fb0", stroke=WHITE, stroke_width=3 * s,
             stroke_linejoin="round"))


@job("Sprites/UI/lock_badge", 90, 90, "Lock badge")
def _():
    return (el("circle", cx=45, cy=47, r=40, fill=PLUM, opacity=0.25) + el("circle", cx=45, cy=45, r=40, fill=WHITE, stroke="#c9b3f0", stroke_width=5)
            + padlock(45, 40, 0.78)), ""


@job("Sprites/UI/lock_icon", 90, 90, "Padlock (big, for the lock dialog)")
def _():
    return padlock(45, 46, 0.9), ""


@job("Sprites/UI/sparkle", 96, 96, "Sparkle")
def _():
    p = []
    for i in range(8):
        r = 46 if i % 2 == 0 else 14
        a = math.radians(-90 + i * 45)
        p.append((48 + r * math.cos(a), 48 + r * math.sin(a)))
    return el("polygon", points=pts(p), fill="#fff4a8", stroke="#ffc93f", stroke_width=4, stroke_linejoin="round"), ""


# ---------------------------------------------------------------- panels, bars, sliders

@job("Sprites/UI/popup_panel", 400, 300, "Popup panel (9-slice)", border=[48, 48, 48, 48])
def _():
    return (el("rect", x=6, y=10, width=388, height=284, rx=40, fill=PLUM, opacity=0.25)
            + el("rect", x=6, y=6, width=388, height=284, rx=40, fill="#fffaff", stroke=PLUM, stroke_width=5)
            + el("rect", x=16, y=16, width=368, height=264, rx=32, fill="none", stroke="#ff9ec6", stroke_width=8)), ""


@job("Sprites/UI/progress_frame", 420, 72, "Progress bar frame (9-slice)", border=[36, 36, 36, 36])
def _():
    return (el("rect", x=4, y=6, width=412, height=64, rx=32, fill=PLUM, opacity=0.2)
            + el("rect", x=4, y=4, width=412, height=62, rx=31, fill="#f3e8ff", stroke=PLUM, stroke_width=5)
            + el("rect", x=12, y=12, width=396, height=46, rx=23, fill="#e4d4fb")), ""


@job("Sprites/UI/progress_fill", 396, 46, "Progress bar fill (9-slice; also fine as a filled image)", border=[23, 23, 23, 23])
def _():
    gid = new_id("grad")
    defs = ('<linearGradient id="%s" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#ff9ec6"/>'
            '<stop offset="1" stop-color="#ffb86b"/></linearGradient>' % gid)
    return (el("rect", x=0, y=0, width=396, height=46, rx=23, fill="url(#%s)" % gid)
            + el("rect", x=14, y=7, width=368, height=12, rx=6, fill=WHITE, opacity=0.45)), defs


@job("Sprites/UI/slider_bg", 400, 40, "Slider track (9-slice)", border=[20, 20, 20, 20])
def _():
    return (el("rect", x=3, y=3, width=394, height=34, rx=17, fill="#f3e8ff", stroke=PLUM, stroke_width=4)), ""


for key, col, name in (("slider_fill", "#ffffff", "Slider fill (white, tint it)"), ("slider_fill_red", "#ff7f7f", "Slider fill red"),
                       ("slider_fill_green", "#7fd67f", "Slider fill green"), ("slider_fill_blue", "#7cb8ff", "Slider fill blue")):
    def fill(col=col):
        return (el("rect", x=3, y=3, width=394, height=34, rx=17, fill=col, stroke=PLUM if col != WHITE else "#d8c8ef", stroke_width=4)
                + el("rect", x=14, y=9, width=372, height=8, rx=4, fill=WHITE, opacity=0.5)), ""
    job("Sprites/UI/" + key, 400, 40, name + " (9-slice)", border=[20, 20, 20, 20])(fill)


@job("Sprites/UI/slider_handle", 72, 72, "Slider handle")
def _():
    return (el("circle", cx=36, cy=39, r=30, fill=PLUM, opacity=0.25) + el("circle", cx=36, cy=36, r=30, fill=WHITE, stroke=PLUM, stroke_width=5)
            + el("circle", cx=36, cy=36, r=16, fill="#ff9ec6")), ""


@job("Sprites/UI/spinner", 128, 128, "Waiting spinner")
def _():
    out = ""
    for i in range(8):
        a = math.radians(-90 + i * 45)
        out += el("circle", cx=64 + 44 * math.cos(a), cy=64 + 44 * math.sin(a), r=6 + i * 1.2,
                  fill=mix("#ff9ec6", "#b59cff", i / 7), opacity=0.35 + i * 0.09)
    return out, ""


@job("Sprites/UI/white_square", 32, 32, "White square")
def _():
    return el("rect", x=0, y=0, width=32, height=32, fill=WHITE), ""


# ---------------------------------------------------------------- group icons (128 px)

def icon_hair():
    skin = "#ffdcc5"
    return '<g transform="translate(8,14) scale(0.86)">%s</g>' % (outlined([path("M 60 -8 C 100 -10 110 20 100 50 C 96 70 104 86 112 100 C 86 96 78 70 80 46 Z", "#e07a3f")], None, 4)
            + outlined([circle(64, 70, 40, skin)], dark(skin, 0.5), 4)
            + outlined([path("M 22 76 C 10 10 118 10 106 76 Q 90 40 64 44 Q 40 44 22 76 Z", "#e07a3f")], None, 4)
            + el("circle", cx=50, cy=76, r=5, fill="#3b2a4a") + el("circle", cx=78, cy=76, r=5, fill="#3b2a4a")
            + stroke_path("M 54 92 Q 64 100 74 92", "#b2456b", 4) + outlined([circle(100, 28, 9, "#7fd3ff")], None, 3),)


def icon_shirt():
    c = "#ffd45c"
    return outlined([path("M 40 20 L 18 34 L 6 62 L 28 70 L 32 56 L 32 112 L 96 112 L 96 56 L 100 70 L 122 62 L 110 34 L 88 20 "
                          "Q 64 36 40 20 Z", c)], None, 5) + outlined([star(64, 70, 20, "#ff8fc0")], None, 3)


def icon_dress():
    c = "#c8a8ff"
    return outlined([path("M 46 14 L 52 40 Q 40 48 44 58 L 18 114 Q 64 124 110 114 L 84 58 Q 88 48 76 40 L 82 14 "
                          "Q 64 24 46 14 Z", c)], None, 5) + outlined([rect(40, 52, 48, 10, "#ff9ec6", 5)], None, 3)


def icon_shoe():
    c = "#ff6b6b"
    return (outlined([path("M 14 44 L 50 44 Q 60 66 86 70 Q 116 74 116 96 L 14 96 Z", c)], None, 5)
            + outlined([rect(10, 92, 110, 16, WHITE, 8)], None, 4)
            + stroke_path("M 50 56 L 62 52 M 56 66 L 70 62", WHITE, 5))


def icon_hat():
    c = "#f6dfa0"
    return (outlined([ellipse(64, 86, 58, 18, c)], "#a8844a", 5) + outlined([path("M 34 84 C 30 26 98 26 94 84 Z", c)], "#a8844a", 5)
            + outlined([path("M 33 66 Q 64 58 95 66 L 94 80 Q 64 72 34 80 Z", "#7fd3ff")], None, 3)
            + el("circle", cx=82, cy=70, r=8, fill="#ff8fc0"))


def icon_bag():
    c = "#ff8fc0"
    return (stroke_path("M 40 50 Q 64 0 88 50", dark(c), 12) + stroke_path("M 40 50 Q 64 0 88 50", "#ffd45c", 5)
            + outlined([path("M 26 48 L 102 48 L 112 110 L 16 110 Z", c)], None, 5) + outlined([heart(64, 78, 14, "#ffd45c")], None, 3))


def icon_picture():
    return (outlined([rect(12, 20, 104, 88, "#d9a35f", 12)], None, 5) + el("rect", x=24, y=32, width=80, height=64, rx=6, fill="#bfe6ff")
            + el("path", d="M 24 96 L 24 78 L 48 56 L 70 80 L 84 68 L 104 86 L 104 96 Z", fill="#8fd66f")
            + el("circle", cx=84, cy=48, r=9, fill="#ffd45c"))


for key, fn, name in (("hair", icon_hair, "Hair"), ("shirt", icon_shirt, "Tops"), ("dress", icon_dress, "Bottoms and dresses"),
                      ("shoe", icon_shoe, "Shoes"), ("hat", icon_hat, "Hats and glasses"), ("bag", icon_bag, "Bags and pets"),
                      ("picture", icon_picture, "Backgrounds")):
    job("Sprites/Icons/group_" + key, 128, 128, name + " group icon", group="icons")(lambda fn=fn: (fn(), ""))
