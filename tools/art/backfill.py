"""The house-ad pictures of the back-fill game "Duovela: Ocean Friends", another game of the same
maker: a fish and a turtle under the sea. Writes the splash, banner and icon that the house ads
load from assets/Resources/AppConfig/BackFill/ (<app id>_<kind>.png).

    python3 tools/art/backfill.py        (needs rsvg-convert, Debian: librsvg2-bin)

Deterministic: fixed seed, no clock.
"""

import os
import random

from render import render_plain
from svgkit import circle, dark, ellipse, flat, light, outlined, path, rect, reset_ids, star

APP_ID = "com.quillfable.duovela"
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "assets", "Resources", "AppConfig", "BackFill")

SEA_TOP, SEA_BOTTOM = "#5fd3f0", "#1f6fb8"
SAND = "#f4d9a0"
FISH = "#ff9a3c"
TURTLE = "#5cc46a"
SHELL = "#3f9a55"


def sea_defs(gid, height):
    return ('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="%d" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
            % (gid, height, SEA_TOP, SEA_BOTTOM))


def bubbles(rng, w, h, n, rmax):
    out = []
    for _ in range(n):
        r = rng.uniform(rmax * 0.3, rmax)
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff" fill-opacity="0.25" '
                   'stroke="#ffffff" stroke-opacity="0.7" stroke-width="%.1f"/>' % (x, y, r, max(1.5, r / 6)))
        out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff" fill-opacity="0.8"/>'
                   % (x - r * 0.35, y - r * 0.35, r * 0.22))
    return "".join(out)


def seaweed(x, base, height, sway, colour="#2fa36b"):
    d = "M %d %d C %d %d %d %d %d %d C %d %d %d %d %d %d Z" % (
        x - 14, base, x - 40 + sway, base - height * 0.4, x + 30 + sway, base - height * 0.7, x + sway, base - height,
        x + 40 + sway, base - height * 0.7, x - 10 + sway, base - height * 0.4, x + 14, base)
    return outlined([path(d, colour)], ow=6)


def fish(cx, cy, s):
    body = ellipse(cx, cy, 120 * s, 85 * s, FISH)
    tail = path("M %.1f %.1f L %.1f %.1f L %.1f %.1f Z" % (
        cx + 100 * s, cy, cx + 190 * s, cy - 75 * s, cx + 190 * s, cy + 75 * s), mixc(FISH))
    fin = path("M %.1f %.1f Q %.1f %.1f %.1f %.1f Z" % (
        cx - 10 * s, cy - 70 * s, cx + 30 * s, cy - 140 * s, cx + 60 * s, cy - 60 * s), mixc(FISH))
    shape = outlined([tail, fin, body], ow=8 * s)
    stripe = flat([path("M %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Z" % (
        cx + 20 * s, cy - 80 * s, cx + 45 * s, cy, cx + 20 * s, cy + 80 * s,
        cx + 55 * s, cy, cx + 20 * s, cy - 80 * s), light(FISH, 0.6))])
    face = flat([circle(cx - 55 * s, cy - 18 * s, 24 * s, "#ffffff"), circle(cx - 60 * s, cy - 16 * s, 13 * s, "#2b1d36"),
                 circle(cx - 64 * s, cy - 21 * s, 5 * s, "#ffffff"), ellipse(cx - 40 * s, cy + 30 * s, 14 * s, 8 * s, "#ff6f91")])
    smile = '<path d="M %.1f %.1f Q %.1f %.1f %.1f %.1f" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>' % (
        cx - 95 * s, cy + 20 * s, cx - 80 * s, cy + 38 * s, cx - 62 * s, cy + 26 * s, dark(FISH), 6 * s)
    return shape + stripe + face + smile


def mixc(c):
    return dark(c, 0.15)


def turtle(cx, cy, s):
    legs = [ellipse(cx - 95 * s, cy + 55 * s, 40 * s, 24 * s, TURTLE), ellipse(cx + 95 * s, cy + 55 * s, 40 * s, 24 * s, TURTLE),
            ellipse(cx - 90 * s, cy - 40 * s, 38 * s, 22 * s, TURTLE), ellipse(cx + 90 * s, cy - 40 * s, 38 * s, 22 * s, TURTLE)]
    head = circle(cx - 150 * s, cy - 10 * s, 55 * s, TURTLE)
    shell = ellipse(cx, cy, 125 * s, 90 * s, SHELL)
    shape = outlined(legs + [head, shell], ow=8 * s)
    plates = flat([circle(cx, cy - 10 * s, 34 * s, light(SHELL, 0.3)), circle(cx - 62 * s, cy + 14 * s, 24 * s, light(SHELL, 0.3)),
                   circle(cx + 62 * s, cy + 14 * s, 24 * s, light(SHELL, 0.3)), circle(cx - 40 * s, cy - 50 * s, 18 * s, light(SHELL, 0.3)),
                   circle(cx + 40 * s, cy - 50 * s, 18 * s, light(SHELL, 0.3))])
    face = flat([circle(cx - 165 * s, cy - 25 * s, 15 * s, "#2b1d36"), circle(cx - 169 * s, cy - 30 * s, 5 * s, "#ffffff"),
                 ellipse(cx - 130 * s, cy + 8 * s, 12 * s, 7 * s, "#ff6f91")])
    smile = '<path d="M %.1f %.1f Q %.1f %.1f %.1f %.1f" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>' % (
        cx - 185 * s, cy + 8 * s, cx - 170 * s, cy + 26 * s, cx - 150 * s, cy + 14 * s, dark(TURTLE), 6 * s)
    return shape + plates + face + smile


def title(x, y, size, anchor="middle"):
    return ('<text x="%d" y="%d" font-family="DejaVu Sans" font-weight="bold" font-size="%d" text-anchor="%s" '
            'fill="#ffffff" stroke="#1b4f8a" stroke-width="%d" paint-order="stroke">Duovela</text>'
            % (x, y, size, anchor, max(4, size // 9)))


def splash():
    reset_ids()
    rng = random.Random(7)
    w, h = 900, 1200
    content = [rect(0, 0, w, h, "url(#sea)")]
    content = [flat(content), bubbles(rng, w, h * 0.8, 26, 26)]
    content.append(flat([path("M 0 %d Q %d %d %d %d T %d %d L %d %d L 0 %d Z" % (
        h - 200, w * 0.25, h - 260, w * 0.5, h - 210, w, h - 230, w, h, h), SAND)]))
    for x, hgt, sway in ((90, 320, 20), (180, 230, -15), (760, 360, -25), (830, 250, 15)):
        content.append(seaweed(x, h - 180, hgt, sway))
    content.append(flat([star(640, h - 120, 46, "#ff7a7a", inner=0.5), star(260, h - 95, 34, "#ffd166", inner=0.5)]))
    content.append(fish(560, 520, 1.35))
    content.append(turtle(360, 800, 1.2))
    content.append(title(w // 2, 200, 130))
    render_plain("".join(content), sea_defs("sea", h), w, h, os.path.join(OUT, APP_ID + "_Splash.png"), "duovela_splash")


def banner():
    reset_ids()
    rng = random.Random(11)
    w, h = 1024, 150
    content = [flat([rect(0, 0, w, h, "url(#sea)")]), bubbles(rng, w, h, 14, 12)]
    content.append(flat([path("M 0 125 Q 256 110 512 128 T 1024 120 L 1024 150 L 0 150 Z", SAND)]))
    content.append(fish(120, 72, 0.42))
    content.append(turtle(900, 82, 0.38))
    content.append(title(w // 2, 100, 76))
    render_plain("".join(content), sea_defs("sea", h), w, h, os.path.join(OUT, APP_ID + "_Banner.png"), "duovela_banner")


def icon():
    reset_ids()
    w = h = 512
    content = [flat([rect(0, 0, w, h, "url(#sea)", r=96)])]
    content.append(bubbles(random.Random(3), w, h * 0.6, 8, 20))
    content.append(fish(300, 200, 0.85))
    content.append(turtle(250, 370, 0.75))
    render_plain("".join(content), sea_defs("sea", h), w, h, os.path.join(OUT, APP_ID + "_Icon.png"), "duovela_icon")


if __name__ == "__main__":
    splash()
    banner()
    icon()
