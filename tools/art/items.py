"""Every wearable item, drawn in the doll frame (see body.py), and the default underwear."""

import math

import body
from body import (EYE_X, EYE_Y, HEAD, HEAD_RX, HEAD_RY, OW, arm_part_d, arm_point, fmt, sym_path)
from svgkit import (L, P, circle, dark, el, ellipse, flat, heart, heart_d, light, mask_def, masked,
                    mix, new_id, outlined, path, poly, rect, star, star_points, stroke_path)

ITEMS = []


def item(key, group, slots, order, name):
    def wrap(fn):
        ITEMS.append({"key": key, "group": group, "slots": slots, "order": order, "name": name, "draw": fn})
        return fn
    return wrap


# ---------------------------------------------------------------- shared garment shapes

def top_body_d(hem=24, side=100, neck_dip=18, neck_w=34, waist=92, hem_w=98):
    return sym_path((0, -244 + neck_dip), [
        ("Q", (neck_w * 0.6, -238 + neck_dip * 0.3), (neck_w, -248)),
        ("L", (64, -250)),
        ("Q", (side, -246), (side + 2, -206)),
        ("L", (side - 4, -150)),
        ("Q", (waist - 10, -90), (waist, -40)),
        ("Q", (hem_w + 2, -6), (hem_w, hem)),
        ("Q", (50, hem + 8), (0, hem + 8)),
    ])


def sleeves(colour, t1, width=62):
    return [L(arm_part_d(s, 0.0, t1), colour, width) for s in (-1, 1)]


def cuff(colour, t, width=64, length=0.06):
    return [L(arm_part_d(s, t - length, t), colour, width) for s in (-1, 1)]


def arm_clip_line(side, t, half):
    """A line across the arm at parameter t (for sleeve hems and cuff seams)."""
    (x0, y0) = arm_point(side, t - 0.01)
    (x1, y1) = arm_point(side, t + 0.01)
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    nx, ny = -dy / n, dx / n
    cx, cy = arm_point(side, t)
    return "M %s L %s" % (fmt(cx - nx * half, cy - ny * half), fmt(cx + nx * half, cy + ny * half))


def waist_d(top=-58, bottom=74, w_top=76, w_hip=98):
    return sym_path((0, top), [
        ("L", (w_top, top)),
        ("Q", (w_hip + 2, -10), (w_hip, bottom)),
        ("L", (0, bottom)),
    ])


def trouser_leg_d(side, hem=486, knee_out=90, hem_out=80, hem_in=10, flare=0):
    s = side
    d = "M %s L %s" % (fmt(s * 0, -20), fmt(s * 96, -20))
    d += " Q %s %s" % (fmt(s * 104, 120), fmt(s * knee_out, 262))
    d += " Q %s %s" % (fmt(s * (hem_out - 6), 380), fmt(s * (hem_out + flare), hem))
    d += " L %s" % fmt(s * max(hem_in - flare * 0.6, 0), hem)
    d += " Q %s %s" % (fmt(s * 2, 380), fmt(s * 2, 262))
    d += " L %s Z" % fmt(s * 0, 80)
    return d


def shorts_leg_d(side, hem=170, w_out=104, w_in=6):
    s = side
    return "M %s L %s Q %s %s L %s L %s Z" % (
        fmt(s * 0, -20), fmt(s * 96, -20), fmt(s * (w_out + 4), (hem - 20) * 0.5), fmt(s * w_out, hem),
        fmt(s * w_in, hem), fmt(s * 0, 70))


def skirt_d(top=-58, hem=160, w_top=76, w_hem=150, bulge=10):
    return sym_path((0, top), [
        ("L", (w_top, top)),
        ("Q", (w_hem - 20 + bulge, hem - 80), (w_hem, hem)),
        ("Q", (w_hem * 0.5, hem + 16), (0, hem + 16)),
    ])


def dots_pattern(colour, spacing=34, r=7, offset=(0, 0)):
    pid = new_id("dots")
    ox, oy = offset
    d = ('<pattern id="%s" patternUnits="userSpaceOnUse" x="%s" y="%s" width="%s" height="%s">'
         '%s%s</pattern>' % (pid, ox, oy, spacing, spacing,
                             el("circle", cx=spacing / 4, cy=spacing / 4, r=r, fill=colour),
                             el("circle", cx=spacing * 3 / 4, cy=spacing * 3 / 4, r=r, fill=colour)))
    return pid, d


def stripes_pattern(colour, spacing=36, width=16, angle=0):
    pid = new_id("stripes")
    d = ('<pattern id="%s" patternUnits="userSpaceOnUse" width="%s" height="%s" patternTransform="rotate(%s)">'
         '%s</pattern>' % (pid, 400, spacing, angle, el("rect", x=0, y=0, width=400, height=width, fill=colour)))
    return pid, d


def pattern_over(parts, pid):
    """Fills the union of `parts` with a pattern, inside their outlines."""
    mid = new_id("m")
    return mask_def(parts, mid), masked(el("rect", x=-450, y=-700, width=900, height=1300, fill="url(#%s)" % pid), mid)


# ---------------------------------------------------------------- default underwear

def underwear_top(colour, detail):
    # A low camisole with thin straps, so even the sun dress's straps hide it.
    parts = [path(sym_path((0, -184), [
        ("Q", (40, -186), (72, -196)),
        ("Q", (92, -176), (86, -140)),
        ("Q", (70, -100), (74, -56)),
        ("Q", (80, -36), (78, -24)),
        ("L", (0, -22)),
    ]), colour)] + [L("M %s L %s" % (fmt(s * 50, -190), fmt(s * 52, -246)), colour, 10) for s in (-1, 1)]
    return parts, detail


def underwear_shorts(colour):
    return [path(waist_d(-58, 70, 76, 96), colour)] + [path(shorts_leg_d(s, hem=96, w_out=98, w_in=4), colour) for s in (-1, 1)]


@item("underwear_top_a", "underwear", ["Tshirts"], 25, "Pink vest")
def _():
    c = "#ffb3d1"
    parts, _ = underwear_top(c, None)
    return outlined(parts, dark(c), OW) + flat([heart(0, -140, 18, "#ff6f9f")]), ""


@item("underwear_shorts_a", "underwear", ["Shorts"], 26, "Pink shorts")
def _():
    c = "#ffb3d1"
    parts = underwear_shorts(c)
    pid, pd = dots_pattern("#ffffff", 30, 5)
    md, over = pattern_over(parts, pid)
    return outlined(parts, dark(c), OW) + over + stroke_path("M -76 -40 L 76 -40", dark(c, 0.2), 5), pd + md


@item("underwear_top_b", "underwear", ["Tshirts"], 25, "Mint vest")
def _():
    c = "#9ee8cf"
    parts, _ = underwear_top(c, None)
    pid, pd = stripes_pattern("#ffffff", 34, 12)
    md, over = pattern_over(parts, pid)
    return outlined(parts, dark(c), OW) + over, pd + md


@item("underwear_shorts_b", "underwear", ["Shorts"], 26, "Mint shorts")
def _():
    c = "#9ee8cf"
    parts = underwear_shorts(c)
    return outlined(parts, dark(c), OW) + stroke_path("M -76 -40 L 76 -40", "#ffffff", 8), ""


# ---------------------------------------------------------------- hair

def hair_cap(bangs="scallop"):
    """The part of the hair over the head: top of the head, temples and fringe."""
    top = -530
    if bangs == "scallop":
        edge = ("L 112 -372 Q 96 -446 58 -430 Q 38 -462 8 -432 Q -22 -464 -48 -428 "
                "Q -84 -456 -104 -396 L -114 -372")
    elif bangs == "blunt":
        edge = "L 116 -380 Q 110 -420 100 -424 L -100 -424 Q -110 -420 -116 -380"
    elif bangs == "side":
        edge = ("L 114 -372 Q 108 -430 80 -448 Q 20 -452 -30 -420 Q -80 -400 -104 -380 L -114 -364")
    elif bangs == "curly":
        edge = ("L 112 -384 Q 118 -430 84 -436 Q 74 -468 42 -450 Q 22 -476 0 -450 Q -22 -476 -42 -450 "
                "Q -74 -468 -84 -436 Q -118 -430 -112 -384")
    else:  # pulled back
        edge = "L 116 -396 Q 80 -470 0 -476 Q -80 -470 -116 -396"
    return ("M -128 -350 C -142 -470 -84 %d 0 %d C 84 %d 142 -470 128 -350 %s Z" % (top, top, top, edge))


def hair_item(colour, back_parts, cap="scallop", front_parts=(), shine=True, extra=""):
    oc = dark(colour, 0.5)
    mid = new_id("face")
    # Hair that falls behind the body stays hidden exactly where the body is drawn, outline
    # included: a larger mask would open gaps onto the background beside the neck and shoulders,
    # a smaller one would leave hair over the face's outline.
    # The ears are left out: hair that reaches them covers them.
    defs = mask_def(body.body_parts("#fff") + body.head_parts("#fff")[-1:], mid, grow=OW, invert=True)
    out = masked(outlined(back_parts, oc, OW), mid) if back_parts else ""
    out += outlined([path(hair_cap(cap), colour)] + list(front_parts), oc, OW)
    if shine:
        out += stroke_path("M -70 -488 Q -40 -512 -6 -514", light(colour, 0.5), 10, opacity=0.8)
    return out + extra, defs


@item("hair_short", "hair", ["Hair"], 60, "Short hair")
def _():
    c = "#8a5a3b"
    back = [ellipse(0, -400, 134, 138, c)]
    return hair_item(c, back, "side")


@item("hair_long", "hair", ["Hair"], 60, "Long hair")
def _():
    c = "#f4c95d"
    back = [path("M -130 -360 C -150 -520 150 -520 130 -360 C 140 -250 150 -150 160 -70 "
                 "Q 130 -44 108 -66 Q 84 -40 60 -70 L -60 -70 Q -84 -40 -108 -66 Q -130 -44 -160 -70 "
                 "C -150 -150 -140 -250 -130 -360 Z", c)]
    return hair_item(c, back, "scallop", extra=stroke_path("M 132 -300 Q 140 -200 134 -110", dark(c, 0.3), 5, 0.7)
                     + stroke_path("M -132 -300 Q -140 -200 -134 -110", dark(c, 0.3), 5, 0.7))


@item("hair_ponytail", "hair", ["Hair"], 60, "Ponytail")
def _():
    c = "#e07a3f"
    back = [ellipse(0, -398, 132, 136, c)]
    tail = path("M 96 -476 C 190 -500 236 -420 220 -330 C 212 -260 232 -210 250 -170 "
                "C 200 -180 170 -240 176 -310 C 180 -370 160 -420 110 -430 Z", c)
    tie = circle(112, -458, 22, "#7fd3ff")
    out, defs = hair_item(c, back, "side", front_parts=[tail])
    return out + outlined([tie], None, 6), defs


@item("hair_curly", "hair", ["Hair"], 60, "Curly hair")
def _():
    c = "#3e3446"
    back = []
    for i in range(15):
        a = math.radians(-200 + i * 220 / 14)
        back.append(circle(158 * math.cos(a), -400 + 158 * math.sin(a), 56, c))
    back.append(ellipse(0, -420, 150, 140, c))
    out, defs = hair_item(c, back, "curly", shine=False)
    curls = "".join(stroke_path("M %s a 14 14 0 1 1 20 10" % fmt(158 * math.cos(math.radians(-190 + i * 25)),
                                                                 -400 + 158 * math.sin(math.radians(-190 + i * 25))),
                                light(c, 0.35), 5) for i in range(9))
    return out + curls, defs


@item("hair_bob", "hair", ["Hair"], 60, "Bob")
def _():
    c = "#a0522d"
    back = [path("M -134 -360 C -150 -530 150 -530 134 -360 L 142 -282 Q 120 -262 100 -272 L -100 -272 "
                 "Q -120 -262 -142 -282 Z", c)]
    return hair_item(c, back, "blunt")


@item("hair_pigtails", "hair", ["Hair"], 60, "Pigtails")
def _():
    c = "#d99b52"
    back = [ellipse(0, -398, 132, 136, c)]
    tails = []
    for s in (-1, 1):
        tails.append(path("M %s C %s %s %s C %s %s %s Z" % (
            fmt(s * 118, -440), fmt(s * 230, -450), fmt(s * 250, -330), fmt(s * 212, -200),
            fmt(s * 176, -260), fmt(s * 160, -340), fmt(s * 122, -380)), c))
    out, defs = hair_item(c, back, "scallop", front_parts=tails)
    bows = "".join(outlined([circle(s * 138, -420, 20, "#ff6f9f")], None, 6) for s in (-1, 1))
    return out + bows, defs


@item("hair_bun", "hair", ["Hair"], 60, "Bun")
def _():
    c = "#f08cc0"
    back = [ellipse(0, -398, 130, 134, c)]
    bun = circle(0, -548, 62, c)
    out, defs = hair_item(c, back, "back", front_parts=[bun])
    tie = outlined([rect(-44, -500, 88, 22, "#ffd45c", 10)], None, 6)
    # combed-back strands, so the cap reads as hair
    strands = "".join(stroke_path(d, dark(c, 0.3), 5, 0.8) for d in (
        "M -100 -420 Q -80 -470 -40 -494", "M -60 -452 Q -40 -480 -20 -494", "M 100 -420 Q 80 -470 40 -494",
        "M 60 -452 Q 40 -480 20 -494", "M 0 -470 L 0 -494"))
    wisps = outlined([path("M -112 -400 Q -128 -350 -112 -318 Q -104 -350 -98 -392 Z", c),
                      path("M 112 -400 Q 128 -350 112 -318 Q 104 -350 98 -392 Z", c)], dark(c, 0.5), 5)
    return out + strands + wisps + tie + stroke_path("M -30 -570 Q 0 -598 30 -570", light(c, 0.5), 9, 0.8), defs


# ---------------------------------------------------------------- tops

def shirt(colour, sleeve_t=0.36, long_sleeves=False, hem=24, outline=None):
    parts = sleeves(colour, 0.95 if long_sleeves else sleeve_t, 60 if long_sleeves else 64)
    parts.append(path(top_body_d(hem=hem), colour))
    return parts


@item("top_tshirt_star", "tops", ["Shirt"], 40, "Star T-shirt")
def _():
    c = "#ffd45c"
    parts = shirt(c)
    return (outlined(parts, dark(c), OW) + outlined([star(0, -120, 46, "#ff8fc0")], None, 6)
            + stroke_path("M -30 -240 Q 0 -222 30 -240", dark(c, 0.3), 6)), ""


@item("top_tshirt_stripes", "tops", ["Shirt"], 40, "Striped T-shirt")
def _():
    c = "#ffffff"
    parts = shirt(c)
    pid, pd = stripes_pattern("#7cc8ff", 40, 18)
    md, over = pattern_over(parts, pid)
    return outlined(parts, "#4a6d9c", OW) + over + outlined([circle(52, -170, 16, "#ff6f9f")], None, 5), pd + md


@item("top_blouse", "tops", ["Shirt"], 40, "Bow blouse")
def _():
    c = "#fff6fb"
    parts = [L(arm_part_d(s, 0.0, 0.3), c, 82) for s in (-1, 1)] + [path(top_body_d(hem=20), c)]
    collar = [path("M 0 -226 Q -30 -250 -52 -246 Q -60 -220 -30 -204 Z", "#ff9ec6"),
              path("M 0 -226 Q 30 -250 52 -246 Q 60 -220 30 -204 Z", "#ff9ec6")]
    bow = [path("M 0 -214 L -40 -236 L -40 -190 Z", "#ff5d95"), path("M 0 -214 L 40 -236 L 40 -190 Z", "#ff5d95"),
           circle(0, -214, 12, "#ff5d95")]
    buttons = "".join(el("circle", cx=0, cy=y, r=7, fill="#ff9ec6") for y in (-150, -100, -50))
    return outlined(parts, "#b07a9a", OW) + outlined(collar, None, 6) + buttons + outlined(bow, None, 6), ""


@item("top_sweater_heart", "tops", ["Shirt"], 40, "Heart sweater")
def _():
    c = "#ff7f9f"
    parts = shirt(c, long_sleeves=True, hem=28)
    rib = [path("M -100 6 L 100 6 L 100 34 Q 50 40 0 40 Q -50 40 -100 34 Z", mix(c, "#ffffff", 0.25))]
    cuffs = cuff(mix(c, "#ffffff", 0.25), 0.97, 64, 0.08)
    return (outlined(parts, dark(c), OW) + outlined(cuffs, dark(c), 5) + outlined(rib, dark(c), 5)
            + outlined([heart(0, -120, 42, "#ffffff")], dark(c), 5)
            + flat([heart(0, -118, 20, "#ff4f7f")])), ""


@item("jacket_denim", "tops", ["Jacket"], 45, "Denim jacket")
def _():
    c = "#6f9be0"
    oc = dark(c)
    left = path("M -6 -240 L -64 -252 Q -104 -246 -106 -206 L -102 -150 Q -88 -90 -96 -40 "
                "Q -106 0 -104 34 L -24 38 L -24 -150 Z", c)
    right = path("M 6 -240 L 64 -252 Q 104 -246 106 -206 L 102 -150 Q 88 -90 96 -40 "
                 "Q 106 0 104 34 L 24 38 L 24 -150 Z", c)
    parts = [L(arm_part_d(s, 0.0, 0.97), c, 64) for s in (-1, 1)] + [left, right]
    collar = [path("M -8 -236 L -60 -250 L -30 -170 Z", light(c, 0.25)), path("M 8 -236 L 60 -250 L 30 -170 Z", light(c, 0.25))]
    pockets = "".join(outlined([rect(s * 64 - 22, -160, 44, 36, light(c, 0.15), 6)], oc, 4) for s in (-1, 1))
    stitches = stroke_path("M -28 -150 L -28 30 M 28 -150 L 28 30", "#ffd45c", 3, dash="8 8")
    return outlined(parts, oc, OW) + outlined(collar, oc, 5) + pockets + stitches + outlined(cuff("#5a85cc", 0.99, 66, 0.07), oc, 4), ""


@item("jacket_cardigan", "tops", ["Jacket"], 45, "Flower cardigan")
def _():
    c = "#b59cff"
    oc = dark(c)
    left = path("M -10 -236 L -64 -252 Q -104 -246 -106 -206 L -102 -150 Q -88 -90 -96 -40 "
                "Q -106 0 -104 30 L -16 36 L -20 -120 Z", c)
    right = path("M 10 -236 L 64 -252 Q 104 -246 106 -206 L 102 -150 Q 88 -90 96 -40 "
                 "Q 106 0 104 30 L 16 36 L 20 -120 Z", c)
    parts = [L(arm_part_d(s, 0.0, 0.95), c, 62) for s in (-1, 1)] + [left, right]
    buttons = "".join(outlined([circle(-22, y, 8, "#ffd45c")], oc, 3) for y in (-90, -40, 6))
    flower = "".join(el("circle", cx=-62 + 14 * math.cos(a), cy=-150 + 14 * math.sin(a), r=10, fill="#ffffff")
                     for a in [i * math.pi / 2.5 for i in range(5)]) + el("circle", cx=-62, cy=-150, r=8, fill="#ffd45c")
    return outlined(parts, oc, OW) + buttons + flower + outlined(cuff(light(c, 0.3), 0.97, 64, 0.08), oc, 4), ""


@item("hoody", "tops", ["Hoody", "Jacket"], 45, "Mint hoody")
def _():
    c = "#7fe0c0"
    oc = dark(c)
    # The hood lies folded behind the neck; the head mask keeps it off the chin.
    mid = new_id("chin")
    defs = mask_def(body.head_mask_parts(), mid, invert=True)
    hood = path("M -96 -236 Q -104 -292 -50 -296 L 50 -296 Q 104 -292 96 -236 Z", mix(c, "#3d2346", 0.12))
    parts = sleeves(c, 0.95, 62) + [path(top_body_d(hem=32, neck_dip=10, neck_w=38), c)]
    pocket = path("M -56 -60 L 56 -60 L 70 0 L -70 0 Z", light(c, 0.2))
    strings = stroke_path("M -20 -232 L -24 -170 M 20 -232 L 24 -170", "#ffffff", 6)
    ends = "".join(el("circle", cx=x, cy=-166, r=6, fill="#ffffff") for x in (-24, 24))
    return (masked(outlined([hood], oc, OW), mid) + outlined(parts, oc, OW) + outlined([pocket], oc, 5) + strings + ends
            + outlined(cuff(light(c, 0.3), 0.97, 64, 0.08), oc, 4)
            + outlined([heart(0, -110, 18, "#ff8fc0")], None, 4)), defs


# ---------------------------------------------------------------- bottoms

def trousers(colour, hem=486, flare=0):
    return [path(waist_d(), colour)] + [path(trouser_leg_d(s, hem=hem, flare=flare), colour) for s in (-1, 1)]


@item("bottom_jeans", "bottoms", ["Trousers"], 30, "Jeans")
def _():
    c = "#5f8fd8"
    oc = dark(c)
    parts = trousers(c)
    seams = (stroke_path("M 0 -30 L 0 70", oc, 4) + stroke_path("M -72 -30 Q -50 -10 -40 -40 M 72 -30 Q 50 -10 40 -40", oc, 4)
             + stroke_path("M -76 -34 L 76 -34", "#ffd45c", 3, dash="8 7")
             + stroke_path("M -88 450 L -10 450 M 88 450 L 10 450", light(c, 0.35), 8))
    patch = outlined([heart(-52, 250, 18, "#ff8fc0")], None, 4)
    return outlined(parts, oc, OW) + seams + patch, ""


@item("bottom_flares", "bottoms", ["Trousers"], 30, "Pink flares")
def _():
    c = "#ff9ec6"
    oc = dark(c)
    parts = trousers(c, flare=22)
    stars = "".join(outlined([star(x, y, 14, "#ffffff")], None, 3) for x, y in ((-50, 120), (54, 200), (-40, 330), (48, 400)))
    return outlined(parts, oc, OW) + stroke_path("M -76 -34 L 76 -34", oc, 4) + stars, ""


@item("bottom_shorts", "bottoms", ["Trousers"], 30, "Orange shorts")
def _():
    c = "#ffb27a"
    oc = dark(c)
    parts = [path(waist_d(), c)] + [path(shorts_leg_d(s, hem=170), c) for s in (-1, 1)]
    cuffs = "".join(outlined([path("M %s L %s L %s L %s Z" % (fmt(s * 6, 142), fmt(s * 104, 142), fmt(s * 106, 176), fmt(s * 6, 176)),
                                    light(c, 0.3))], oc, 5) for s in (-1, 1))
    return outlined(parts, oc, OW) + cuffs + stroke_path("M 0 -30 L 0 70", oc, 4) + stroke_path("M -76 -34 L 76 -34", oc, 4), ""


@item("bottom_tutu", "bottoms", ["Trousers"], 30, "Tutu")
def _():
    c = "#ffc2dc"
    layers = []
    for i, (hem, w, col) in enumerate(((150, 180, "#ffc2dc"), (120, 160, "#ffd6e7"), (90, 140, "#ffe6f1"))):
        d = "M -76 -40 L 76 -40 Q %s %s %s %s" % (w - 20, hem - 90, w, hem)
        n = 8
        for k in range(n):
            x1 = w - (2 * w) * (k + 1) / n
            xm = w - (2 * w) * (k + 0.5) / n
            d += " Q %s %s %s %s" % (fmt(xm, hem + 26), fmt(x1, hem), "", "")
        d += " Q %s %s -76 -40 Z" % (-(w - 20), hem - 90)
        layers.append(outlined([path(d.replace("  ", " "), col)], "#d87ba4", 6))
    band = outlined([rect(-80, -62, 160, 30, "#ff6f9f", 12)], None, 6)
    sparkles = "".join(outlined([star(x, y, 10, "#ffffff")], "#d87ba4", 2) for x, y in ((-90, 60), (40, 40), (100, 100), (-20, 100)))
    return "".join(layers) + band + sparkles, ""


@item("bottom_skirt", "bottoms", ["Trousers"], 30, "Pleated skirt")
def _():
    c = "#5b6fd6"
    oc = dark(c)
    parts = [path(skirt_d(hem=170, w_hem=150), c)]
    pid, pd = stripes_pattern("#ff7f7f", 70, 12, 90)
    md, over = pattern_over(parts, pid)
    pleats = "".join(stroke_path("M %s L %s" % (fmt(x * 0.45, -30), fmt(x, 178)), oc, 3) for x in (-110, -55, 0, 55, 110))
    return outlined(parts, oc, OW) + over + pleats + outlined([rect(-78, -62, 156, 26, dark(c, 0.2), 10)], oc, 5), pd + md


# ---------------------------------------------------------------- dresses

def bodice_d(hem=-50):
    return sym_path((0, -228), [
        ("Q", (20, -232), (34, -248)),
        ("L", (64, -250)),
        ("Q", (100, -246), (102, -206)),
        ("L", (96, -150)),
        ("Q", (78, -100), (80, hem)),
        ("L", (0, hem)),
    ])


@item("dress_princess", "bottoms", ["Shirt", "Trousers"], 35, "Princess gown")
def _():
    c = "#c8a8ff"
    oc = dark(c)
    skirt = path(sym_path((0, -70), [("L", (80, -70)), ("C", (110, 100), (220, 300), (250, 470)),
                                     ("Q", (130, 500), (0, 500))]), c)
    puffs = [circle(s * 98, -206, 46, light(c, 0.35)) for s in (-1, 1)]
    parts = [path(bodice_d(-40), c), skirt]
    overlay = path(sym_path((0, -40), [("Q", (60, -30), (70, 60)), ("C", (90, 200), (150, 360), (160, 480)), ("Q", (80, 500), (0, 500))]),
                   light(c, 0.4))
    gems = "".join(outlined([star(x, y, 12, "#fff4a8")], "#b48a2a", 3)
                   for x, y in ((0, -150), (-150, 380), (150, 380), (-60, 250), (60, 250), (0, 420)))
    return (outlined(puffs, oc, 6) + outlined(parts, oc, OW) + outlined([overlay], oc, 4)
            + outlined([rect(-82, -74, 164, 28, "#ff9ec6", 12)], oc, 5) + gems), ""


@item("dress_summer", "bottoms", ["Shirt", "Trousers"], 35, "Sun dress")
def _():
    c = "#fff07a"
    oc = "#b09020"
    straps = [L("M %s L %s" % (fmt(s * 50, -250), fmt(s * 56, -190)), c, 22) for s in (-1, 1)]
    parts = straps + [path(sym_path((0, -200), [("Q", (40, -214), (84, -200)), ("Q", (92, -140), (76, -70)),
                                               ("Q", (150, 100), (170, 230)), ("Q", (90, 250), (0, 250))]), c)]
    pid, pd = dots_pattern("#ff9f5c", 44, 8)
    md, over = pattern_over(parts, pid)
    sash = outlined([path("M -80 -80 Q 0 -64 80 -80 L 82 -50 Q 0 -36 -82 -50 Z", "#7fe0c0")], None, 5)
    return outlined(parts, oc, OW) + over + sash + outlined([circle(60, -64, 16, "#ff6f9f")], None, 5), pd + md


@item("dress_party", "bottoms", ["Shirt", "Trousers"], 35, "Party dress")
def _():
    c = "#ff5da2"
    oc = dark(c)
    sl = [L(arm_part_d(s, 0.0, 0.22), light(c, 0.3), 80) for s in (-1, 1)]
    tier1 = path(sym_path((0, -60), [("L", (82, -60)), ("Q", (130, 40), (150, 110)), ("Q", (70, 124), (0, 124))]), c)
    tier2 = path(sym_path((0, 90), [("L", (146, 90)), ("Q", (170, 160), (180, 220)), ("Q", (90, 236), (0, 236))]), light(c, 0.2))
    parts = sl + [path(bodice_d(-50), c), tier1]
    sequins = "".join(outlined([star(x, y, 13, "#fff4a8")], "#b48a2a", 3)
                      for x, y in ((-40, -170), (40, -120), (-10, -80), (-70, 40), (60, 60), (-100, 190), (100, 180), (0, 180)))
    return (outlined([tier2], oc, OW) + outlined(parts, oc, OW)
            + outlined([path(heart_d(0, -70, 22), "#ffffff")], oc, 5) + sequins), ""


# ---------------------------------------------------------------- shoes

def shoe_pair(fn):
    return "".join(fn(s) for s in (-1, 1))


def foot_shape_d(s, top=478, toe=548, inner=2, outer=92):
    return "M %s Q %s %s Q %s %s Q %s %s Q %s %s Z" % (
        fmt(s * (inner + 6), top), fmt(s * 46, top - 12), fmt(s * (outer - 8), top + 6),
        fmt(s * (outer + 8), toe - 24), fmt(s * (outer - 10), toe),
        fmt(s * 46, toe + 12), fmt(s * inner, toe - 6),
        fmt(s * (inner - 8), top + 30), fmt(s * (inner + 6), top))


@item("shoes_sneakers", "shoes", ["Shoes"], 20, "Sneakers")
def _():
    c = "#ff6b6b"

    def one(s):
        sole = rect(-98 if s < 0 else 2, 532, 96, 24, "#ffffff", 12)
        toe = path("M %s Q %s %s L %s Z" % (fmt(s * 18, 532), fmt(s * 48, 500), fmt(s * 84, 532), fmt(s * 18, 532)), "#ffffff")
        return (outlined([path(foot_shape_d(s), c), sole], dark(c), 7) + flat([toe])
                + stroke_path("M %s L %s M %s L %s" % (fmt(s * 28, 486), fmt(s * 62, 490), fmt(s * 30, 500), fmt(s * 64, 504)), "#ffffff", 5)
                + stroke_path("M %s L %s" % (fmt(s * 4, 538), fmt(s * 96, 538)), "#7cc8ff", 4))
    return shoe_pair(one), ""


@item("shoes_maryjanes", "shoes", ["Shoes"], 20, "Party shoes")
def _():
    c = "#ff8fc0"

    def one(s):
        return (outlined([path(foot_shape_d(s, top=496), c)], dark(c), 7)
                + outlined([L("M %s L %s" % (fmt(s * 10, 500), fmt(s * 84, 500)), dark(c, 0.15), 10)], dark(c), 3)
                + outlined([circle(s * 76, 500, 8, "#ffd45c")], "#b48a2a", 3)
                + el("ellipse", cx=s * 36, cy=520, rx=12, ry=6, fill="#ffffff", opacity=0.7))
    return shoe_pair(one), ""


@item("shoes_rainboots", "shoes", ["Shoes"], 20, "Rain boots")
def _():
    c = "#ffd23f"

    def one(s):
        shaft = path("M %s L %s L %s L %s Z" % (fmt(s * 8, 360), fmt(s * 88, 360), fmt(s * 86, 500), fmt(s * 10, 500)), c)
        return (outlined([shaft, path(foot_shape_d(s, top=470), c)], dark(c), 7)
                + outlined([rect(-88 if s < 0 else 6, 350, 82, 26, "#ff8f3f", 10)], dark(c), 4)
                + outlined([circle(s * 48, 430, 14, "#7cc8ff")], None, 3))
    return shoe_pair(one), ""


@item("shoes_sandals", "shoes", ["Shoes"], 20, "Sandals")
def _():
    c = "#b38b5d"

    def one(s):
        sole = path("M %s Q %s %s Q %s %s Q %s %s Z" % (fmt(s * 4, 520), fmt(s * 46, 500), fmt(s * 88, 520),
                                                         fmt(s * 90, 556), fmt(s * 46, 556), fmt(s * 2, 556), fmt(s * 4, 520)), c)
        straps = [L("M %s L %s" % (fmt(s * 10, 512), fmt(s * 80, 512)), "#7fe0c0", 14),
                  L("M %s L %s" % (fmt(s * 18, 490), fmt(s * 74, 490)), "#7fe0c0", 12)]
        return outlined([sole], dark(c), 6) + outlined(straps, dark("#7fe0c0"), 4) + outlined([circle(s * 46, 512, 10, "#ff8fc0")], None, 3)
    return shoe_pair(one), ""


@item("shoes_winterboots", "shoes", ["Shoes"], 20, "Snow boots")
def _():
    c = "#a8744f"

    def one(s):
        shaft = path("M %s L %s L %s L %s Z" % (fmt(s * 6, 400), fmt(s * 90, 400), fmt(s * 88, 500), fmt(s * 8, 500)), c)
        fluff = [circle(s * x, 396, 20, "#fffaf0") for x in (12, 34, 56, 78, 94)]
        return (outlined([shaft, path(foot_shape_d(s, top=470), c)], dark(c), 7)
                + outlined(fluff, "#c8b8a8", 5)
                + stroke_path("M %s L %s" % (fmt(s * 6, 536), fmt(s * 90, 536)), dark(c, 0.3), 8))
    return shoe_pair(one), ""


@item("shoes_bunnyslippers", "shoes", ["Shoes"], 20, "Bunny slippers")
def _():
    c = "#fff0f6"

    def one(s):
        ears = [ellipse(s * 30, 462, 11, 30, c), ellipse(s * 58, 462, 11, 30, c)]
        return (outlined(ears + [path(foot_shape_d(s, top=478, outer=96, inner=-2), c)], "#d8a0bc", 7)
                + "".join(el("ellipse", cx=s * x, cy=462, rx=5, ry=18, fill="#ffb3d1") for x in (30, 58))
                + el("circle", cx=s * 34, cy=512, r=5, fill="#3b2a4a") + el("circle", cx=s * 58, cy=512, r=5, fill="#3b2a4a")
                + el("circle", cx=s * 46, cy=526, r=6, fill="#ff8fb1"))
    return shoe_pair(one), ""


# ---------------------------------------------------------------- hats

@item("hat_cap", "hats", ["Hats"], 70, "Cap")
def _():
    c = "#7cc8ff"
    oc = dark(c)
    dome = path("M -128 -428 C -134 -560 134 -560 128 -428 Z", c)
    brim = path("M -140 -440 Q 0 -470 160 -440 Q 200 -426 190 -408 Q 0 -430 -140 -412 Q -150 -426 -140 -440 Z", dark(c, 0.15))
    return (outlined([dome], oc, OW) + outlined([brim], oc, OW) + outlined([circle(0, -540, 12, "#ffd45c")], oc, 4)
            + outlined([star(0, -480, 28, "#ffd45c")], oc, 5)), ""


@item("hat_crown", "hats", ["Hats"], 70, "Crown")
def _():
    c = "#ffd23f"
    oc = "#b07f10"
    crown = path("M -82 -500 L -92 -600 L -48 -556 L 0 -622 L 48 -556 L 92 -600 L 82 -500 Q 0 -484 -82 -500 Z", c)
    band = rect(-84, -530, 168, 30, light(c, 0.2), 8)
    gems = (outlined([circle(0, -516, 11, "#ff5d95")], "#8e2f45", 3) + outlined([circle(-46, -514, 8, "#7cc8ff")], None, 3)
            + outlined([circle(46, -514, 8, "#7fe0c0")], None, 3)
            + "".join(outlined([circle(x, y, 9, "#fff4a8")], oc, 3) for x, y in ((-92, -600), (0, -622), (92, -600))))
    return outlined([crown, band], oc, OW) + gems, ""


@item("hat_bow", "hats", ["Hats"], 70, "Big bow")
def _():
    c = "#ff6f9f"
    oc = dark(c)
    cx, cy = 70, -500
    wings = [path("M %s C %s %s %s C %s %s %s Z" % (fmt(cx, cy), fmt(cx - 60, cy - 80), fmt(cx - 120, cy - 20), fmt(cx - 90, cy + 30),
                                                    fmt(cx - 60, cy + 40), fmt(cx - 30, cy + 20), fmt(cx, cy)), c),
             path("M %s C %s %s %s C %s %s %s Z" % (fmt(cx, cy), fmt(cx + 60, cy - 80), fmt(cx + 120, cy - 20), fmt(cx + 90, cy + 30),
                                                    fmt(cx + 60, cy + 40), fmt(cx + 30, cy + 20), fmt(cx, cy)), c)]
    knot = ellipse(cx, cy, 22, 26, dark(c, 0.12))
    dots = "".join(el("circle", cx=cx + x, cy=cy + y, r=7, fill="#ffffff", opacity=0.9) for x, y in ((-70, -20), (-50, 10), (70, -20), (52, 10)))
    return outlined(wings, oc, OW) + dots + outlined([knot], oc, 6), ""


@item("hat_sunhat", "hats", ["Hats"], 70, "Sun hat")
def _():
    c = "#f6dfa0"
    oc = "#a8844a"
    brim = ellipse(0, -450, 236, 52, c)
    dome = path("M -120 -446 C -126 -580 126 -580 120 -446 Z", c)
    ribbon = path("M -122 -478 Q 0 -494 122 -478 L 120 -450 Q 0 -466 -120 -450 Z", "#7fd3ff")
    flower = "".join(el("circle", cx=84 + 16 * math.cos(a), cy=-470 + 16 * math.sin(a), r=12, fill="#ff8fc0")
                     for a in [i * math.pi / 2.5 for i in range(5)]) + el("circle", cx=84, cy=-470, r=10, fill="#ffd45c")
    weave = stroke_path("M -200 -440 Q 0 -470 200 -440", oc, 3, opacity=0.5)
    return outlined([brim], oc, OW) + weave + outlined([dome], oc, OW) + outlined([ribbon], oc, 5) + flower, ""


# ---------------------------------------------------------------- glasses

def glasses(lens_parts, frame, lens_fill, lens_opacity, bridge_y=-380):
    out = ""
    out += stroke_path("M -112 -384 L -80 -380 M 112 -384 L 80 -380", frame, 8)
    for p in lens_parts:
        out += el(p["tag"], fill=lens_fill, opacity=lens_opacity, **p["attrs"])
    out += "".join(el(p["tag"], fill="none", stroke=frame, stroke_width=9, stroke_linejoin="round", **p["attrs"]) for p in lens_parts)
    out += stroke_path("M -14 %s Q 0 %s 14 %s" % (bridge_y, bridge_y - 10, bridge_y), frame, 8)
    return out


@item("glasses_round", "hats", ["Glasses"], 75, "Round glasses")
def _():
    lenses = [circle(s * EYE_X, EYE_Y, 36, "#000") for s in (-1, 1)]
    shine = "".join(stroke_path("M %s Q %s %s" % (fmt(s * EYE_X - 20, EYE_Y - 8), fmt(s * EYE_X - 16, EYE_Y - 22), fmt(s * EYE_X - 2, EYE_Y - 26)),
                                "#ffffff", 5, 0.8) for s in (-1, 1))
    return glasses(lenses, "#8a4fd8", "#d8f0ff", 0.35) + shine, ""


@item("glasses_star", "hats", ["Glasses"], 75, "Star sunglasses")
def _():
    lenses = [star(s * (EYE_X + 2), EYE_Y + 2, 48, "#000", inner=0.55) for s in (-1, 1)]
    return glasses(lenses, "#ff5da2", "#3b2a4a", 0.85, -384) + "".join(
        el("circle", cx=s * (EYE_X + 2) - 12, cy=EYE_Y - 8, r=6, fill="#ffffff", opacity=0.8) for s in (-1, 1)), ""


@item("glasses_heart", "hats", ["Glasses"], 75, "Heart sunglasses")
def _():
    lenses = [heart(s * (EYE_X + 4), EYE_Y - 2, 36, "#000") for s in (-1, 1)]
    return glasses(lenses, "#e8344e", "#8e1f3e", 0.8, -386) + "".join(
        el("circle", cx=s * (EYE_X + 4) - 14, cy=EYE_Y - 10, r=6, fill="#ffffff", opacity=0.8) for s in (-1, 1)), ""


# ---------------------------------------------------------------- bags

@item("bag_handbag", "bags", ["Bags"], 50, "Heart handbag")
def _():
    c = "#ff8fc0"
    oc = dark(c)
    hx, hy = body.HAND
    handle = stroke_path("M %s Q %s %s" % (fmt(hx - 40, hy + 62), fmt(hx, hy - 50), fmt(hx + 40, hy + 62)), oc, 18) + \
        stroke_path("M %s Q %s %s" % (fmt(hx - 40, hy + 62), fmt(hx, hy - 50), fmt(hx + 40, hy + 62)), "#ffd45c", 8)
    bag = path("M %s L %s L %s Q %s %s L %s Q %s %s Z" % (fmt(hx - 54, hy + 60), fmt(hx + 54, hy + 60), fmt(hx + 66, hy + 150),
                                                        fmt(hx + 66, hy + 166), fmt(hx + 50, hy + 166), fmt(hx - 50, hy + 166),
                                                        fmt(hx - 66, hy + 166), fmt(hx - 66, hy + 150)), c)
    flap = path("M %s L %s Q %s %s Z" % (fmt(hx - 54, hy + 60), fmt(hx + 54, hy + 60), fmt(hx, hy + 130), fmt(hx - 54, hy + 60)), light(c, 0.3))
    return handle + outlined([bag], oc, OW) + outlined([flap], oc, 5) + outlined([heart(hx, hy + 108, 16, "#ffd45c")], "#b48a2a", 4), ""


@item("bag_basket", "bags", ["Bags"], 50, "Flower basket")
def _():
    c = "#d9a35f"
    oc = dark(c)
    hx, hy = -body.HAND[0], body.HAND[1]
    handle = stroke_path("M %s Q %s %s" % (fmt(hx - 56, hy + 70), fmt(hx, hy - 60), fmt(hx + 56, hy + 70)), oc, 20) + \
        stroke_path("M %s Q %s %s" % (fmt(hx - 56, hy + 70), fmt(hx, hy - 60), fmt(hx + 56, hy + 70)), c, 10)
    flowers = ""
    for fx, fy, col in ((-34, 58, "#ff8fc0"), (0, 46, "#ffd45c"), (34, 58, "#b59cff")):
        flowers += "".join(el("circle", cx=hx + fx + 13 * math.cos(a), cy=hy + fy + 13 * math.sin(a), r=11, fill=col, stroke=dark(col), stroke_width=3)
                           for a in [i * math.pi / 2.5 for i in range(5)])
        flowers += el("circle", cx=hx + fx, cy=hy + fy, r=8, fill="#fff4a8")
    basket = path("M %s L %s L %s Q %s %s Z" % (fmt(hx - 72, hy + 74), fmt(hx + 72, hy + 74), fmt(hx + 52, hy + 170),
                                                fmt(hx, hy + 184), fmt(hx - 52, hy + 170)), c)
    weave = "".join(stroke_path("M %s L %s" % (fmt(hx - 66 + k * 6, hy + 96 + k * 24), fmt(hx + 66 - k * 6, hy + 96 + k * 24)), oc, 4, 0.6) for k in range(3))
    return handle + flowers + outlined([basket], oc, OW) + weave + outlined([rect(hx - 80, hy + 66, 160, 22, light(c, 0.2), 10)], oc, 5), ""


@item("bag_starbag", "bags", ["Bags"], 50, "Star shoulder bag")
def _():
    c = "#ffd23f"
    oc = "#b07f10"
    strap = stroke_path("M -66 -236 L 96 10", "#7fd3ff", 16) + stroke_path("M -66 -236 L 96 10", "#ffffff", 4, dash="10 10")
    bag = star(104, 40, 66, c, inner=0.55, rot=-90)
    return outlined([L("M -66 -236 L 96 10", "#7fd3ff", 16)], "#3f7fb0", 5) + stroke_path("M -66 -236 L 96 10", "#ffffff", 4, dash="10 10") \
        + outlined([bag], oc, OW) + el("circle", cx=92, cy=32, r=6, fill="#3b2a4a") + el("circle", cx=116, cy=32, r=6, fill="#3b2a4a") \
        + stroke_path("M 94 52 Q 104 60 114 52", "#3b2a4a", 4) + el("circle", cx=84, cy=50, r=7, fill="#ff8fb1", opacity=0.7) \
        + el("circle", cx=124, cy=50, r=7, fill="#ff8fb1", opacity=0.7), ""


# ---------------------------------------------------------------- pets (sitting at the doll's left foot, screen right)

PX, PY = 300, 548  # where the pet sits: centre x, ground y


def pet_face(cx, cy, nose="#ff8fb1", eye="#2b1d33"):
    return (el("circle", cx=cx - 22, cy=cy, r=9, fill=eye) + el("circle", cx=cx + 22, cy=cy, r=9, fill=eye)
            + el("circle", cx=cx - 25, cy=cy - 3, r=3.5, fill="#ffffff") + el("circle", cx=cx + 19, cy=cy - 3, r=3.5, fill="#ffffff")
            + el("ellipse", cx=cx, cy=cy + 16, rx=8, ry=6, fill=nose)
            + stroke_path("M %s Q %s %s Q %s %s" % (fmt(cx - 12, cy + 26), fmt(cx - 6, cy + 32), fmt(cx, cy + 24),
                                                    fmt(cx + 6, cy + 32), fmt(cx + 12, cy + 26)), eye, 4)
            + el("ellipse", cx=cx - 40, cy=cy + 16, rx=10, ry=6, fill="#ff8fb1", opacity=0.6)
            + el("ellipse", cx=cx + 40, cy=cy + 16, rx=10, ry=6, fill="#ff8fb1", opacity=0.6))


@item("pet_kitten", "bags", ["Pet"], 80, "Kitten")
def _():
    c = "#ffb45c"
    oc = dark(c)
    tail = L("M %s Q %s %s" % (fmt(PX + 60, PY - 30), fmt(PX + 130, PY - 40), fmt(PX + 110, PY - 140)), c, 26)
    bodyp = ellipse(PX, PY - 60, 64, 66, c)
    head = ellipse(PX, PY - 160, 66, 56, c)
    ears = [poly([(PX - 60, PY - 180), (PX - 52, PY - 240), (PX - 14, PY - 206)], c),
            poly([(PX + 60, PY - 180), (PX + 52, PY - 240), (PX + 14, PY - 206)], c)]
    paws = [ellipse(PX - 26, PY - 8, 22, 14, light(c, 0.4)), ellipse(PX + 26, PY - 8, 22, 14, light(c, 0.4))]
    stripes = stroke_path("M %s l 10 18 M %s l 0 22 M %s l -10 18" % (fmt(PX - 24, PY - 214), fmt(PX, PY - 216), fmt(PX + 24, PY - 214)), dark(c, 0.25), 6)
    whiskers = stroke_path("M %s l -40 -6 M %s l -40 6 M %s l 40 -6 M %s l 40 6" % (
        fmt(PX - 30, PY - 150), fmt(PX - 30, PY - 142), fmt(PX + 30, PY - 150), fmt(PX + 30, PY - 142)), oc, 3)
    return (outlined([tail, bodyp] + ears + [head], oc, OW) + outlined(paws, oc, 5) + stripes
            + "".join(el("polygon", points="%s,%s %s,%s %s,%s" % (PX + s * 50, PY - 196, PX + s * 46, PY - 226, PX + s * 26, PY - 206), fill="#ffb3c8")
                      for s in (-1, 1))
            + pet_face(PX, PY - 166) + whiskers), ""


@item("pet_puppy", "bags", ["Pet"], 80, "Puppy")
def _():
    c = "#f3dcc0"
    oc = "#8a6a4a"
    ear = "#a9764f"
    tail = L("M %s Q %s %s" % (fmt(PX + 56, PY - 40), fmt(PX + 110, PY - 60), fmt(PX + 100, PY - 120)), c, 24)
    bodyp = ellipse(PX, PY - 62, 66, 68, c)
    head = ellipse(PX, PY - 166, 70, 60, c)
    ears = [path("M %s Q %s %s Q %s %s Z" % (fmt(PX - 50, PY - 210), fmt(PX - 110, PY - 180), fmt(PX - 84, PY - 110), fmt(PX - 60, PY - 140), fmt(PX - 50, PY - 210)), ear),
            path("M %s Q %s %s Q %s %s Z" % (fmt(PX + 50, PY - 210), fmt(PX + 110, PY - 180), fmt(PX + 84, PY - 110), fmt(PX + 60, PY - 140), fmt(PX + 50, PY - 210)), ear)]
    spot = el("ellipse", cx=PX + 30, cy=PY - 190, rx=22, ry=18, fill=ear, opacity=0.8)
    collar = outlined([rect(PX - 46, PY - 120, 92, 16, "#ff6b6b", 8)], None, 4) + outlined([circle(PX, PY - 100, 10, "#ffd45c")], "#b48a2a", 3)
    paws = [ellipse(PX - 28, PY - 8, 22, 14, "#ffffff"), ellipse(PX + 28, PY - 8, 22, 14, "#ffffff")]
    return (outlined([tail, bodyp, head], oc, OW) + spot + outlined(ears, dark(ear), 6) + outlined(paws, oc, 5) + collar
            + pet_face(PX, PY - 170, nose="#3b2a4a")), ""


@item("pet_bunny", "bags", ["Pet"], 80, "Bunny")
def _():
    c = "#ffffff"
    oc = "#b8a0b8"
    bodyp = ellipse(PX, PY - 58, 62, 62, c)
    head = ellipse(PX, PY - 150, 58, 52, c)
    ears = [ellipse(PX - 24, PY - 250, 18, 56, c), ellipse(PX + 26, PY - 252, 18, 56, c)]
    tail = circle(PX + 60, PY - 30, 20, c)
    paws = [ellipse(PX - 24, PY - 8, 20, 13, "#fff0f6"), ellipse(PX + 24, PY - 8, 20, 13, "#fff0f6")]
    inner = "".join(el("ellipse", cx=PX + x, cy=PY - 252, rx=8, ry=40, fill="#ffb3d1") for x in (-24, 26))
    return (outlined(ears + [tail, bodyp, head], oc, OW) + inner + outlined(paws, oc, 5)
            + pet_face(PX, PY - 156) + outlined([path("M %s L %s L %s Z" % (fmt(PX - 12, PY - 112), fmt(PX + 12, PY - 112), fmt(PX, PY - 90)), "#ff9ec6")], None, 3)), ""
