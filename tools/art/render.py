"""Rasterising SVG with rsvg-convert, and cropping doll-frame pictures to what they draw."""

import os
import subprocess
import tempfile

import pngutil
from body import FRAME
from svgkit import svg_doc

PPU = 100
# Coarse pass scale used to find the drawn area before the full-size render.
_COARSE = 4
_PAD = 6

_tmp = tempfile.mkdtemp(prefix="pavlette-art-")


def rsvg(svg_text, out_png, width, height, name="pic"):
    src = os.path.join(_tmp, name + ".svg")
    with open(src, "w") as f:
        f.write(svg_text)
    os.makedirs(os.path.dirname(out_png), exist_ok=True)
    subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), src, "-o", out_png], check=True)


def render_plain(content, defs, width, height, out_png, name, view=None):
    """`view` (w, h): the drawing's own size when it is rendered smaller than drawn."""
    vw, vh = view or (width, height)
    rsvg(svg_doc(width, height, (0, 0, vw, vh), content, defs), out_png, width, height, name)
    return width, height


def render_in_frame(content, defs, out_png, name, box=None):
    """Renders doll-frame content cropped to its drawn area (or to `box`, frame pixels x0, y0, w, h).

    Returns (width, height, offset) with offset the world position of the picture's centre
    relative to the doll origin.
    """
    fx, fy, fw, fh = FRAME
    if box is None:
        coarse = os.path.join(_tmp, name + ".coarse.png")
        rsvg(svg_doc(fw // _COARSE, fh // _COARSE, FRAME, content, defs), coarse, fw // _COARSE, fh // _COARSE, name)
        bb = pngutil.alpha_bbox(coarse)
        if bb is None:
            raise RuntimeError("%s draws nothing" % name)
        bx0, by0, bx1, by1 = bb
        x0 = max(fx, fx + bx0 * _COARSE - _PAD)
        y0 = max(fy, fy + by0 * _COARSE - _PAD)
        x1 = min(fx + fw, fx + bx1 * _COARSE + _PAD)
        y1 = min(fy + fh, fy + by1 * _COARSE + _PAD)
        if bx0 == 0 or by0 == 0 or bx1 * _COARSE >= fw or by1 * _COARSE >= fh:
            raise RuntimeError("%s touches the edge of the doll frame" % name)
        box = (x0, y0, x1 - x0, y1 - y0)
    x0, y0, w, h = box
    rsvg(svg_doc(w, h, box, content, defs), out_png, w, h, name)
    offset = [round((x0 + w / 2) / PPU, 4), round(-(y0 + h / 2) / PPU, 4)]
    return w, h, offset
