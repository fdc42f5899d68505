"""The doll frame: one body shape shared by both dolls, and the landmarks items are drawn against.

Coordinates are pixels with the doll origin at (0, 0), x to the right and y DOWN (SVG), 100 px per
world unit. World y is therefore -y / 100. The feet rest on y = +546 (world -5.46).
"""

from svgkit import (L, P, circle, dark, ellipse, el, flat, num, outlined, path, stroke_path)

# Frame that every doll-frame sprite is drawn in (x0, y0, w, h).
FRAME = (-450, -700, 900, 1300)

HEAD = (0, -385)
HEAD_RX, HEAD_RY = 118, 122
EYE_Y = -372
EYE_X = 44
# Outline width of garments and body.
OW = 8

# The arm starts inside the torso's shoulder curve, so its round end leaves no step in the outline.
SHOULDER = (76, -210)
ELBOW_CTRL = (130, -104)
WRIST = (166, 4)
HAND = (173, 22)
HAND_R = 26
ARM_W = 40
FOOT = (42, 518)


def fmt(*vals):
    return " ".join(num(float(v)) for v in vals)


def sym_path(start, segs):
    """Closed symmetric path: `segs` draw the right half from `start` (on the axis) to a point on
    the axis; the left half is their mirror image, walked back."""
    pts = [start]
    d = ["M %s" % fmt(*start)]
    for s in segs:
        kind, coords = s[0], s[1:]
        d.append("%s %s" % (kind, " ".join(fmt(*c) for c in coords)))
        pts.append(coords[-1])
    for i in range(len(segs) - 1, -1, -1):
        kind, coords = segs[i][0], segs[i][1:]
        back = pts[i]
        m = lambda c: (-c[0], c[1])
        if kind == "L":
            d.append("L %s" % fmt(*m(back)))
        elif kind == "Q":
            d.append("Q %s %s" % (fmt(*m(coords[0])), fmt(*m(back))))
        elif kind == "C":
            d.append("C %s %s %s" % (fmt(*m(coords[1])), fmt(*m(coords[0])), fmt(*m(back))))
    d.append("Z")
    return " ".join(d)


def arm_d(side):
    s = side
    return "M %s Q %s %s" % (fmt(s * SHOULDER[0], SHOULDER[1]), fmt(s * ELBOW_CTRL[0], ELBOW_CTRL[1]),
                             fmt(s * WRIST[0], WRIST[1]))


def arm_point(side, t):
    """A point along the arm's centre line, t = 0 at the shoulder, 1 at the wrist."""
    (x0, y0), (cx, cy), (x1, y1) = SHOULDER, ELBOW_CTRL, WRIST
    x = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * cx + t * t * x1
    y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * cy + t * t * y1
    return side * x, y


def arm_part_d(side, t0, t1, steps=6):
    ps = [arm_point(side, t0 + (t1 - t0) * i / steps) for i in range(steps + 1)]
    return "M " + " L ".join(fmt(*p) for p in ps)


TORSO_D = sym_path((0, -242), [
    ("L", (58, -242)),
    ("Q", (98, -242), (98, -200)),
    ("L", (86, -150)),
    ("Q", (68, -110), (68, -60)),
    ("Q", (70, -10), (84, 30)),
    ("Q", (80, 64), (40, 64)),
    ("L", (0, 64)),
])


def leg_d(side):
    s = side
    d = "M %s L %s" % (fmt(s * 2, 0), fmt(s * 84, 0))
    d += " Q %s %s" % (fmt(s * 92, 130), fmt(s * 76, 262))
    d += " Q %s %s" % (fmt(s * 70, 380), fmt(s * 62, 490))
    d += " L %s" % fmt(s * 22, 490)
    d += " Q %s %s" % (fmt(s * 14, 380), fmt(s * 12, 262))
    d += " Q %s %s Z" % (fmt(s * 4, 170), fmt(s * 2, 60))
    return d


def body_parts(skin):
    parts = [P("rect", skin, x=-26, y=-300, width=52, height=80)]
    for s in (-1, 1):
        parts.append(L(arm_d(s), skin, ARM_W))
        parts.append(circle(s * HAND[0], HAND[1], HAND_R, skin))
        parts.append(path(leg_d(s), skin))
        parts.append(ellipse(s * FOOT[0], FOOT[1], 40, 27, skin))
    parts.append(path(TORSO_D, skin))
    return parts


def head_parts(skin):
    return [circle(-HEAD_RX + 4, -372, 22, skin), circle(HEAD_RX - 4, -372, 22, skin),
            ellipse(HEAD[0], HEAD[1], HEAD_RX, HEAD_RY, skin)]


def head_mask_parts():
    """The face region hair must leave open (head plus its outline)."""
    return [ellipse(HEAD[0], HEAD[1], HEAD_RX + OW, HEAD_RY + OW, "#ffffff")]


def face_a(skin):
    eye = "#3b2a4a"
    out = []
    for s in (-1, 1):
        x = s * EYE_X
        out.append(el("ellipse", cx=x, cy=EYE_Y, rx=17, ry=23, fill=eye))
        out.append(el("circle", cx=x - 6, cy=EYE_Y - 9, r=7, fill="#ffffff"))
        out.append(el("circle", cx=x + 6, cy=EYE_Y + 9, r=3.5, fill="#ffffff"))
        # lashes at the outer corner
        out.append(stroke_path("M %s L %s" % (fmt(x + s * 14, EYE_Y - 16), fmt(x + s * 26, EYE_Y - 26)), eye, 5))
        out.append(stroke_path("M %s L %s" % (fmt(x + s * 17, EYE_Y - 6), fmt(x + s * 30, EYE_Y - 12)), eye, 5))
        out.append(stroke_path("M %s Q %s %s" % (fmt(x - 16, -412), fmt(x, -422), fmt(x + 16, -412)),
                               dark(skin, 0.55), 6))
        out.append(el("ellipse", cx=s * 78, cy=-322, rx=21, ry=13, fill="#ff8fb1", opacity=0.55))
    out.append(stroke_path("M -6 -342 Q 0 -336 6 -342", dark(skin, 0.35), 5))
    out.append(stroke_path("M -24 -314 Q 0 -290 24 -314", "#b2456b", 7))
    return "".join(out)


def face_b(skin):
    eye = "#2b1d33"
    out = []
    for s in (-1, 1):
        x = s * (EYE_X + 2)
        out.append(el("circle", cx=x, cy=EYE_Y + 2, r=21, fill="#ffffff"))
        out.append(el("circle", cx=x, cy=EYE_Y + 4, r=16, fill="#6b3f22"))
        out.append(el("circle", cx=x, cy=EYE_Y + 4, r=9, fill=eye))
        out.append(el("circle", cx=x - 6, cy=EYE_Y - 3, r=6, fill="#ffffff"))
        out.append(el("circle", cx=x, cy=EYE_Y + 2, r=21, fill="none", stroke=eye, stroke_width=4))
        out.append(stroke_path("M %s Q %s %s" % (fmt(x - 20, -410), fmt(x, -424), fmt(x + 20, -412)),
                               "#3a2114", 9))
        out.append(el("ellipse", cx=s * 78, cy=-322, rx=21, ry=13, fill="#ff6f8e", opacity=0.45))
        for fx, fy in ((58, -338), (70, -344), (66, -332)):
            out.append(el("circle", cx=s * fx, cy=fy, r=2.6, fill="#7a4529", opacity=0.7))
    out.append(stroke_path("M -6 -342 Q 0 -336 6 -342", dark(skin, 0.35), 5))
    out.append(el("path", d="M -28 -318 Q 0 -318 28 -318 Q 24 -284 0 -284 Q -24 -284 -28 -318 Z",
                  fill="#8e2f45", stroke="#5e1f2e", stroke_width=4, stroke_linejoin="round"))
    out.append(el("path", d="M -14 -292 Q 0 -304 14 -292 Q 8 -285 0 -285 Q -8 -285 -14 -292 Z", fill="#ff8aa0"))
    out.append(el("rect", x=-18, y=-318, width=36, height=7, rx=3, fill="#ffffff"))
    return "".join(out)


DOLLS = {
    "a": {"name": "Lily", "skin": "#ffdcc5", "face": face_a},
    "b": {"name": "Maya", "skin": "#b7794f", "face": face_b},
}


def doll_svg(key):
    d = DOLLS[key]
    skin = d["skin"]
    oc = dark(skin, 0.5)
    return (outlined(body_parts(skin), oc, OW) + outlined(head_parts(skin), oc, OW) + d["face"](skin)
            # knees and belly button: tiny hints keep the figure readable without clothes
            + stroke_path("M -6 -40 Q 0 -34 6 -40", oc, 4, opacity=0.6))
