"""Full-screen pictures: the five backgrounds, the blurred default background, the loading screen.

Drawn 1080 x 1920 px. Scaled to fill a 9:16 view of 16 world units, the doll's feet (world y -5.5)
fall on picture row ~1620, so every scene keeps its floor around there.
"""

import math

from svgkit import circle, dark, el, ellipse, heart_d, light, mix, new_id, outlined, path, poly, pts, rect, star, star_points, stroke_path

W, H = 1080, 1920
_JOBS = []


def scene(key, name, group="backgrounds", slots=("BackgroundPicture",), order=0, **extra):
    def wrap(fn):
        j = {"path": "Sprites/Backgrounds/" + key, "w": W, "h": H, "name": name, "group": group,
             "slots": list(slots), "order": order, "draw": fn}
        j.update(extra)
        _JOBS.append(j)
        return fn
    return wrap


def jobs():
    return list(_JOBS)


def vgrad(gid, stops):
    s = "".join('<stop offset="%s" stop-color="%s"/>' % (o, c) for o, c in stops)
    return '<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">%s</linearGradient>' % (gid, s)


def cloud(cx, cy, s, col="#ffffff"):
    parts = [ellipse(cx, cy, 110 * s, 46 * s, col), circle(cx - 50 * s, cy - 26 * s, 48 * s, col), circle(cx + 30 * s, cy - 40 * s, 60 * s, col)]
    return outlined(parts, "#b9d8ef", 5)


def tree(x, ground, s, leaf="#6fcf6f"):
    return (outlined([rect(x - 22 * s, ground - 220 * s, 44 * s, 230 * s, "#b07a4f", 14 * s)], None, 6)
            + outlined([circle(x, ground - 300 * s, 120 * s, leaf), circle(x - 90 * s, ground - 240 * s, 80 * s, leaf),
                        circle(x + 90 * s, ground - 240 * s, 80 * s, leaf)], dark(leaf, 0.4), 6)
            + "".join(el("circle", cx=x + dx * s, cy=ground + dy * s, r=14 * s, fill="#ff7f9f")
                      for dx, dy in ((-60, -300), (40, -360), (70, -250), (-100, -230), (0, -250))))


def flower(x, y, s, col):
    petals = "".join(el("circle", cx=x + 14 * s * math.cos(a), cy=y + 14 * s * math.sin(a), r=11 * s, fill=col)
                     for a in [i * 2 * math.pi / 5 for i in range(5)])
    return stroke_path("M %s %s L %s %s" % (x, y, x, y + 40 * s), "#4fa84f", 5 * s) + petals + el("circle", cx=x, cy=y, r=8 * s, fill="#fff4a8")


def park():
    g = new_id("sky")
    defs = vgrad(g, [(0, "#9fdcff"), (0.6, "#dff4ff"), (1, "#eafaff")])
    out = el("rect", x=0, y=0, width=W, height=H, fill="url(#%s)" % g)
    out += el("circle", cx=860, cy=260, r=110, fill="#ffe36e") + el("circle", cx=860, cy=260, r=150, fill="#ffe36e", opacity=0.3)
    out += cloud(230, 300, 1.1) + cloud(700, 520, 0.8) + cloud(380, 700, 0.6)
    out += el("path", d="M 0 1100 Q 270 900 560 1080 Q 820 940 1080 1060 L 1080 1400 L 0 1400 Z", fill="#a8e6a0")
    out += el("path", d="M 0 1220 Q 300 1080 620 1200 Q 880 1120 1080 1180 L 1080 1920 L 0 1920 Z", fill="#8fd67f")
    out += tree(150, 1230, 1.0) + tree(960, 1210, 0.85, "#7fd67f")
    out += el("path", d="M 430 1230 Q 540 1220 650 1230 L 900 1920 L 180 1920 Z", fill="#f6e2b8")
    out += el("ellipse", cx=540, cy=1650, rx=330, ry=70, fill="#000000", opacity=0.05)
    for i, (x, y, c) in enumerate(((90, 1400, "#ff8fc0"), (180, 1560, "#ffd45c"), (60, 1720, "#b59cff"), (960, 1420, "#ffd45c"),
                                   (1010, 1600, "#ff8fc0"), (900, 1780, "#7cc8ff"), (250, 1850, "#ff6b6b"), (820, 1880, "#b59cff"))):
        out += flower(x, y, 1.3, c)
    # a bench at the side of the path
    out += outlined([rect(760, 1250, 220, 26, "#ff9f7f", 10), rect(760, 1300, 220, 22, "#ff9f7f", 10),
                     rect(780, 1320, 18, 70, "#c07a5f", 6), rect(940, 1320, 18, 70, "#c07a5f", 6)], None, 5)
    return out, defs


def bedroom():
    out = el("rect", x=0, y=0, width=W, height=1300, fill="#ffe4ef")
    for x in range(0, W + 80, 90):
        out += el("rect", x=x, y=0, width=40, height=1300, fill="#ffd6e7")
    for x in range(45, W, 90):
        for y in range(60, 1260, 150):
            out += el("path", d=heart_d(x, y, 12), fill="#ffc2da")
    # window
    out += outlined([rect(300, 220, 480, 420, "#bfe6ff", 30)], "#a88ad8", 14) + cloud(450, 420, 0.6) + el("circle", cx=680, cy=320, r=46, fill="#ffe36e")
    out += stroke_path("M 540 226 L 540 634 M 306 430 L 774 430", "#ffffff", 16)
    out += outlined([path("M 250 180 Q 320 420 280 700 L 220 700 Q 240 420 200 180 Z", "#b59cff"),
                     path("M 830 180 Q 760 420 800 700 L 860 700 Q 840 420 880 180 Z", "#b59cff")], None, 6)
    out += outlined([rect(180, 160, 720, 30, "#ffd45c", 14)], None, 5)
    # floor
    out += el("rect", x=0, y=1300, width=W, height=620, fill="#f0c99e")
    for y in range(1300, 1920, 90):
        out += stroke_path("M 0 %d L 1080 %d" % (y, y), "#d9ad80", 5)
    out += el("rect", x=0, y=1280, width=W, height=30, fill="#ffffff")
    out += outlined([ellipse(540, 1640, 400, 150, "#b7e9d8")], "#7fc9b0", 8) + el("ellipse", cx=540, cy=1640, rx=300, ry=100, fill="none",
                                                                                 stroke="#ffffff", stroke_width=10, stroke_dasharray="20 16")
    # bed on the left
    out += outlined([rect(-40, 1000, 270, 420, "#ffffff", 30), rect(-40, 1130, 300, 200, "#ff9ec6", 24), rect(0, 1060, 160, 80, "#fff4a8", 30)], None, 7)
    # shelf with toys on the right
    out += outlined([rect(820, 860, 260, 26, "#c89a6f", 8), rect(850, 1100, 240, 200, "#ffd45c", 20)], None, 6)
    out += outlined([circle(880, 820, 40, "#ff8f7f"), rect(940, 780, 60, 80, "#7cc8ff", 10), circle(1040, 825, 35, "#8fd66f")], None, 5)
    out += outlined([circle(915, 1160, 22, "#ffffff"), circle(1005, 1160, 22, "#ffffff")], None, 4)
    # lamp
    out += outlined([poly([(120, 700), (230, 700), (200, 600), (150, 600)], "#7fe0c0"), rect(168, 700, 14, 300, "#b59cff", 6)], None, 5)
    return out, ""


def beach():
    g = new_id("sky")
    defs = vgrad(g, [(0, "#7fd0ff"), (0.5, "#d8f2ff"), (1, "#ffe9d0")])
    out = el("rect", x=0, y=0, width=W, height=1100, fill="url(#%s)" % g)
    out += el("circle", cx=300, cy=380, r=120, fill="#ffe36e") + el("circle", cx=300, cy=380, r=170, fill="#ffe36e", opacity=0.3)
    out += cloud(760, 300, 1.0) + cloud(520, 600, 0.6)
    out += el("rect", x=0, y=1000, width=W, height=320, fill="#5fc8ec")
    for y, a in ((1050, 0.6), (1120, 0.5), (1190, 0.4)):
        d = "M 0 %d" % y + "".join(" q 45 -24 90 0 q 45 24 90 0" for _ in range(7))
        out += stroke_path(d, "#ffffff", 8, opacity=a)
    out += el("path", d="M 0 1260 Q 260 1220 540 1250 Q 820 1280 1080 1240 L 1080 1920 L 0 1920 Z", fill="#ffe2a8")
    out += stroke_path("M 0 1262 Q 260 1222 540 1252 Q 820 1282 1080 1242", "#ffffff", 14, opacity=0.8)
    # palm tree
    out += outlined([path("M 930 1400 Q 900 1100 960 820 L 1000 830 Q 950 1100 990 1400 Z", "#c8925a")], None, 6)
    for ang in (-160, -120, -60, -20, 20):
        a = math.radians(ang)
        ex, ey = 980 + 230 * math.cos(a), 820 + 160 * math.sin(a) + 60
        out += outlined([path("M 980 820 Q %s %s %s %s Q %s %s 980 820 Z" % (
            980 + 120 * math.cos(a), 820 + 120 * math.sin(a) - 70, ex, ey, 980 + 140 * math.cos(a), 820 + 80 * math.sin(a) + 30), "#6fcf6f")], None, 5)
    # umbrella and towel
    out += stroke_path("M 200 1450 L 250 1050", "#ffffff", 14)
    out += outlined([path("M 40 1120 Q 240 880 460 1040 Z", "#ff6f8f")], None, 6)
    out += el("path", d="M 170 1040 Q 250 930 300 1062 Z", fill="#ffffff", opacity=0.9)
    out += outlined([rect(60, 1500, 300, 140, "#7fd3ff", 16)], None, 5) + stroke_path("M 60 1540 L 360 1540 M 60 1600 L 360 1600", "#ffffff", 14)
    for x, y, c in ((720, 1760, "#ff9f7f"), (880, 1600, "#ffc2dc"), (160, 1820, "#b59cff")):
        out += outlined([path("M %s %s l -30 -40 q 30 -30 60 0 z" % (x, y), c)], None, 4)
    out += outlined([star(880, 1830, 40, "#ff9f5c")], None, 5)
    return out, defs


def castle():
    g = new_id("sky")
    defs = vgrad(g, [(0, "#b9a4ff"), (0.55, "#ffc7e4"), (1, "#ffe9f2")])
    out = el("rect", x=0, y=0, width=W, height=H, fill="url(#%s)" % g)
    for x, y, s in ((120, 160, 14), (400, 90, 10), (700, 200, 16), (960, 120, 12), (250, 420, 9), (880, 460, 11)):
        out += el("polygon", points=pts(star_points(x, y, s * 2, s * 0.8)), fill="#fff8c0")
    out += el("circle", cx=860, cy=330, r=120, fill="#fff6d6", opacity=0.35) + el("circle", cx=860, cy=330, r=80, fill="#fff6d6")
    out += el("circle", cx=835, cy=310, r=14, fill="#f3e4c0") + el("circle", cx=885, cy=355, r=10, fill="#f3e4c0")
    out += el("path", d="M 0 1050 Q 300 900 620 1040 Q 880 960 1080 1020 L 1080 1400 L 0 1400 Z", fill="#c8b8f0")
    # castle
    wall, roof = "#fff4fb", "#ff8fc0"
    parts = [rect(280, 640, 520, 560, wall, 8), rect(200, 480, 150, 720, wall, 8), rect(730, 480, 150, 720, wall, 8),
             rect(470, 400, 140, 400, wall, 8)]
    out += outlined(parts, "#a88ad8", 8)
    out += outlined([poly([(190, 490), (275, 300), (360, 490)], roof), poly([(720, 490), (805, 300), (890, 490)], roof),
                     poly([(460, 410), (540, 220), (620, 410)], roof)], None, 7)
    for x, y in ((275, 300), (805, 300), (540, 220)):
        out += stroke_path("M %d %d L %d %d" % (x, y, x, y - 80), "#a88ad8", 6) + el("path", d="M %d %d l 60 20 l -60 20 z" % (x, y - 80), fill="#ffd45c")
    for x in range(290, 800, 70):
        out += el("rect", x=x, y=610, width=40, height=40, rx=6, fill=wall, stroke="#a88ad8", stroke_width=6)
    for x, y in ((275, 600), (805, 600), (540, 520), (400, 760), (680, 760)):
        out += outlined([path("M %d %d l -24 0 l 0 -40 a 24 24 0 0 1 48 0 l 0 40 z" % (x + 24, y + 60), "#8fd0ff")], "#a88ad8", 5)
    out += outlined([path("M 470 1200 L 470 990 a 70 70 0 0 1 140 0 L 610 1200 Z", "#c89a6f")], "#8a6a4a", 7)
    out += el("path", d="M 0 1230 Q 300 1150 540 1210 Q 800 1260 1080 1200 L 1080 1920 L 0 1920 Z", fill="#a6e39a")
    out += el("path", d="M 470 1210 L 610 1210 L 860 1920 L 220 1920 Z", fill="#f3e2c8")
    for x, y in ((120, 1400), (960, 1380), (90, 1700), (1000, 1750), (200, 1880), (880, 1880)):
        out += outlined([circle(x, y, 60, "#7fcf7f"), circle(x + 50, y + 20, 45, "#7fcf7f")], None, 5)
        out += el("circle", cx=x - 10, cy=y - 10, r=12, fill="#ff8fc0") + el("circle", cx=x + 50, cy=y + 10, r=10, fill="#ffd45c")
    return out, defs


def stage():
    g = new_id("back")
    defs = vgrad(g, [(0, "#3b2a6a"), (1, "#6b4a9a")])
    out = el("rect", x=0, y=0, width=W, height=H, fill="url(#%s)" % g)
    for x, y in ((200, 300), (420, 180), (650, 260), (880, 200), (540, 480), (300, 560), (800, 520)):
        out += stroke_path("M %d 0 L %d %d" % (x, x, y - 30), "#c9b3f0", 3) + outlined([star(x, y, 34, "#ffd45c")], "#b48a2a", 4)
    # spotlight
    out += el("path", d="M 480 0 L 600 0 L 900 1700 L 180 1700 Z", fill="#fff6c0", opacity=0.22)
    out += el("rect", x=0, y=1300, width=W, height=620, fill="#c8925a")
    for y in range(1330, 1920, 80):
        out += stroke_path("M 0 %d L 1080 %d" % (y, y), "#a8784a", 5)
    out += el("rect", x=0, y=1290, width=W, height=26, fill="#8a5a3b")
    out += el("ellipse", cx=540, cy=1640, rx=360, ry=90, fill="#fff6c0", opacity=0.35)
    # curtains
    for side in (0, 1):
        x0 = 0 if side == 0 else W
        sgn = 1 if side == 0 else -1
        d = "M %d 0 L %d 0 Q %d 700 %d 1500 L %d 1500 Z" % (x0, x0 + sgn * 260, x0 + sgn * 120, x0 + sgn * 200, x0)
        out += outlined([path(d, "#e8446e")], "#8e1f3e", 8)
        for k in (70, 140, 200):
            out += stroke_path("M %d 0 Q %d 700 %d 1500" % (x0 + sgn * k, x0 + sgn * (k * 0.5), x0 + sgn * (k * 0.8)), "#c22f58", 8)
    out += outlined([path("M 0 0 L 1080 0 L 1080 120 Q 945 190 810 120 Q 675 190 540 120 Q 405 190 270 120 Q 135 190 0 120 Z", "#e8446e")],
                    "#8e1f3e", 8)
    out += stroke_path("M 0 150 Q 540 260 1080 150", "#ffd45c", 6)
    for i in range(9):
        x = 60 + i * 120
        y = 150 + 110 * math.sin(math.pi * (x / 1080.0)) * 0.9
        out += el("polygon", points=pts([(x - 26, y), (x + 26, y), (x, y + 50)]), fill=("#7fe0c0", "#ffd45c", "#7cc8ff")[i % 3])
    for x in range(60, 1080, 120):
        out += el("ellipse", cx=x, cy=1310, rx=30, ry=14, fill="#fff4a8")
    return out, defs


@scene("bg_park", "Park")
def _():
    return park()


@scene("bg_bedroom", "Bedroom")
def _():
    return bedroom()


@scene("bg_beach", "Beach")
def _():
    return beach()


@scene("bg_castle", "Castle")
def _():
    return castle()


@scene("bg_stage", "Stage")
def _():
    return stage()


# Landscape windows: each background as a panorama four pictures wide (43.2 units, wider than a
# 21:9 view), its picture in the middle and mirror images beside it, so that every seam joins a
# picture to its own reflection. Drawn at full size, stored at half (2160 x 960) and shown at
# twice the scale.
WIDE_W = 4 * W


def panorama(draw):
    content, defs = draw()
    out = ""
    for k in range(-2, 3):
        x0 = WIDE_W // 2 - W // 2 + k * W
        if k % 2 == 0:
            out += '<g transform="translate(%d,0)">%s</g>' % (x0, content)
        else:
            out += '<g transform="translate(%d,0) scale(-1,1)">%s</g>' % (x0 + W, content)
    return out, defs


for _key, _name, _draw in (("bg_park", "Park", park), ("bg_bedroom", "Bedroom", bedroom), ("bg_beach", "Beach", beach),
                           ("bg_castle", "Castle", castle), ("bg_stage", "Stage", stage)):
    _JOBS.append({"path": "Sprites/Backgrounds/" + _key + "_wide", "w": WIDE_W // 2, "h": H // 2,
                  "view": (WIDE_W, H), "name": _name + ", landscape", "group": "backgrounds-wide", "slots": [],
                  "note": "landscape panorama of %s at half resolution: show it at twice the scale" % _key,
                  "draw": lambda d=_draw: panorama(d)})


@scene("bg_park_blur", "Park, blurred", group="blur", slots=(), note="blurred copy of bg_park for the blur button")
def _():
    content, defs = park()
    fid = new_id("blur")
    # Renormalising alpha after the blur keeps the edges at full colour instead of fading out.
    defs += ('<filter id="%s" filterUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
             '<feGaussianBlur stdDeviation="16"/><feComponentTransfer><feFuncA type="linear" slope="0" intercept="1"/>'
             '</feComponentTransfer></filter>' % (fid, W, H))
    return '<g filter="url(#%s)">%s</g>' % (fid, content), defs


def title(cx, cy, size):
    txt = "Pavlette"
    attrs = 'x="%s" y="%s" font-family="DejaVu Sans" font-weight="bold" font-size="%s" text-anchor="middle"' % (cx, cy, size)
    gid = new_id("tg")
    defs = vgrad(gid, [(0, "#ff8fc0"), (1, "#c86bff")])
    out = ('<text %s fill="#6b4a8a" stroke="#6b4a8a" stroke-width="%s" stroke-linejoin="round">%s</text>' % (attrs, size * 0.28, txt)
           + '<text %s fill="#ffffff" stroke="#ffffff" stroke-width="%s" stroke-linejoin="round">%s</text>' % (attrs, size * 0.16, txt)
           + '<text %s fill="url(#%s)">%s</text>' % (attrs, gid, txt))
    return out, defs


def loading_pattern(w, h):
    """The loading screen's ground: a pink-to-blue gradient strewn with small hearts and stars."""
    g = new_id("bg")
    defs = vgrad(g, [(0, "#ffd6ea"), (0.6, "#e6d8ff"), (1, "#cfeeff")])
    out = el("rect", x=0, y=0, width=w, height=h, fill="url(#%s)" % g)
    k = 0
    for y in range(80, h, 210):
        for x in range(60 + (y // 210 % 2) * 100, w, 200):
            k += 1
            col = ("#ffffff", "#ffc2dc", "#fff4a8", "#c9f0e0")[k % 4]
            if k % 3 == 0:
                out += el("path", d=heart_d(x, y, 22), fill=col, opacity=0.7)
            elif k % 3 == 1:
                out += el("polygon", points=pts(star_points(x, y, 26, 11)), fill=col, opacity=0.7)
            else:
                out += el("circle", cx=x, cy=y, r=12, fill=col, opacity=0.7)
    return out, defs


# As tall as loading_bg and wide enough for a landscape window: covering a screen by its height,
# its gradient runs level with the picture's on every device.
BACKDROP_W = 3414


@scene("loading_backdrop", "Loading screen ground", group="ui", slots=(), order=None, w=BACKDROP_W, h=H,
       note="covers the screen behind loading_bg")
def _():
    return loading_pattern(BACKDROP_W, H)


@scene("loading_bg", "Loading screen", group="ui", slots=(), order=None,
       note="progress bar goes on rows ~1500-1580; title is part of the picture")
def _():
    out, defs = loading_pattern(W, H)
    out += el("circle", cx=540, cy=980, r=330, fill="#ffffff", opacity=0.55)
    # a dress on a hanger as the game's emblem
    out += stroke_path("M 540 700 q 0 -50 40 -40 q 30 10 10 40 L 540 760", "#6b4a8a", 12)
    out += outlined([path("M 400 850 L 540 760 L 680 850 Z", "#ffd45c")], "#6b4a8a", 8)
    out += outlined([path("M 470 830 L 490 930 Q 460 950 470 980 L 380 1240 Q 540 1290 700 1240 L 610 980 Q 620 950 590 930 L 610 830 "
                          "Q 540 880 470 830 Z", "#ff8fc0")], "#6b4a8a", 10)
    out += outlined([rect(462, 960, 156, 30, "#c8a8ff", 14)], "#6b4a8a", 6)
    for x, y in ((500, 1100), (580, 1150), (530, 1200), (620, 1210), (450, 1190)):
        out += outlined([star(x, y, 16, "#fff4a8")], "#b48a2a", 3)
    t, tdefs = title(540, 470, 190)
    return out + t, defs + tdefs


# The loading screen of landscape windows: the emblem and the title side by side over the
# backdrop, which shows through everywhere else, so that no edge of a picture can be seen.
WIDE_LOADING = (1920, 1080)


def loading_emblem():
    out = el("circle", cx=540, cy=980, r=330, fill="#ffffff", opacity=0.55)
    out += stroke_path("M 540 700 q 0 -50 40 -40 q 30 10 10 40 L 540 760", "#6b4a8a", 12)
    out += outlined([path("M 400 850 L 540 760 L 680 850 Z", "#ffd45c")], "#6b4a8a", 8)
    out += outlined([path("M 470 830 L 490 930 Q 460 950 470 980 L 380 1240 Q 540 1290 700 1240 L 610 980 Q 620 950 590 930 L 610 830 "
                          "Q 540 880 470 830 Z", "#ff8fc0")], "#6b4a8a", 10)
    out += outlined([rect(462, 960, 156, 30, "#c8a8ff", 14)], "#6b4a8a", 6)
    for x, y in ((500, 1100), (580, 1150), (530, 1200), (620, 1210), (450, 1190)):
        out += outlined([star(x, y, 16, "#fff4a8")], "#b48a2a", 3)
    return out


@scene("loading_bg_wide", "Loading screen, landscape", group="ui", slots=(), order=None, w=WIDE_LOADING[0],
       h=WIDE_LOADING[1], note="transparent but for the emblem (circle centre 560, 560, radius 330) and the title; "
                               "progress bar goes on rows ~560-680 at x 930-1670")
def _():
    out = '<g transform="translate(20,-420)">%s</g>' % loading_emblem()
    t, tdefs = title(1300, 470, 190)
    return out + t, tdefs


_JOBS.append({"path": "Sprites/UI/title_logo", "w": 900, "h": 280, "name": "Game title", "group": "ui",
              "draw": lambda: title(450, 200, 190)})
