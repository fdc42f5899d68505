"""Small helpers for writing SVG by hand: colours, outlined shape groups, masks."""

import itertools

_ids = itertools.count(1)


def new_id(prefix):
    return "%s%d" % (prefix, next(_ids))


def reset_ids():
    # Every picture starts from the same counter, so reruns write identical SVG.
    global _ids
    _ids = itertools.count(1)


def _hex(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _fmt(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(v))) for v in rgb)


def mix(a, b, t):
    ra, rb = _hex(a), _hex(b)
    return _fmt([x + (y - x) * t for x, y in zip(ra, rb)])


def dark(c, t=0.45):
    """The outline colour of a fill: the same hue, deeper, a touch of plum so outlines stay soft."""
    return mix(mix(c, "#3d2346", t), "#000000", 0.08)


def light(c, t=0.4):
    return mix(c, "#ffffff", t)


def num(v):
    if isinstance(v, float):
        s = ("%.2f" % v).rstrip("0").rstrip(".")
        return "0" if s == "-0" else s
    return str(v)


def el(tag, **attrs):
    parts = []
    for k, v in attrs.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        parts.append('%s="%s"' % (k, num(v)))
    return "<%s %s/>" % (tag, " ".join(parts))


def pts(points):
    return " ".join("%s,%s" % (num(float(x)), num(float(y))) for x, y in points)


# A part is a filled shape or a thick line; groups of parts get one outline around their union.
def P(tag, fill, **attrs):
    return {"tag": tag, "fill": fill, "attrs": attrs, "lw": None}


def L(d, colour, width):
    """A thick round-capped line (arms, straps, handles) along path data `d`."""
    return {"tag": "path", "fill": colour, "attrs": {"d": d}, "lw": width}


def path(d, fill):
    return P("path", fill, d=d)


def ellipse(cx, cy, rx, ry, fill):
    return P("ellipse", fill, cx=cx, cy=cy, rx=rx, ry=ry)


def circle(cx, cy, r, fill):
    return P("circle", fill, cx=cx, cy=cy, r=r)


def rect(x, y, w, h, fill, r=0):
    return P("rect", fill, x=x, y=y, width=w, height=h, rx=r if r else None)


def poly(points, fill):
    return P("polygon", fill, points=pts(points))


def _draw(p, fill, stroke, sw, extra=""):
    a = dict(p["attrs"])
    if p["lw"] is not None:
        return el(p["tag"], fill="none", stroke=fill, stroke_width=p["lw"] + sw,
                  stroke_linecap="round", stroke_linejoin="round", **a)
    if sw:
        return el(p["tag"], fill=fill, stroke=stroke, stroke_width=sw, stroke_linejoin="round", **a)
    return el(p["tag"], fill=fill, **a)


def outlined(parts, outline=None, ow=8):
    """Parts drawn with a single outline of width `ow` around their union.

    The outline pass strokes every part at twice the width in the outline colour; the fill pass then
    covers the inner half, so seams between parts vanish and only the silhouette keeps its line.
    """
    out = ["<g>"]
    for p in parts:
        oc = outline or dark(p["fill"] if p["fill"].startswith("#") else "#888888")
        out.append(_draw(p, oc, oc, 2 * ow))
    for p in parts:
        out.append(_draw(p, p["fill"], None, 0))
    out.append("</g>")
    return "".join(out)


def flat(parts):
    """Parts without outline (details, shine)."""
    return "".join(_draw(p, p["fill"], None, 0) for p in parts)


def mask_def(parts, mid, grow=0, box=(-2000, -2000, 4000, 4000), invert=False):
    """A mask that shows where `parts` are (grown by `grow` px), or everywhere else when inverted."""
    x, y, w, h = box
    body = []
    fg, bg = ("black", "white") if invert else ("white", "black")
    body.append(el("rect", x=x, y=y, width=w, height=h, fill=bg))
    for p in parts:
        q = dict(p)
        body.append(_draw(q, fg, fg, 2 * grow))
    return '<mask id="%s" maskUnits="userSpaceOnUse" x="%s" y="%s" width="%s" height="%s">%s</mask>' % (
        mid, x, y, w, h, "".join(body))


def masked(content, mid):
    return '<g mask="url(#%s)">%s</g>' % (mid, content)


def stroke_path(d, colour, width, opacity=None, dash=None):
    return el("path", d=d, fill="none", stroke=colour, stroke_width=width, stroke_linecap="round",
              stroke_linejoin="round", opacity=opacity, stroke_dasharray=dash)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    import math
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def star(cx, cy, r, fill, inner=0.45, n=5, rot=-90):
    return poly(star_points(cx, cy, r, r * inner, n, rot), fill)


def heart_d(cx, cy, s):
    """A heart of width ~2s centred near (cx, cy)."""
    return ("M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z" % tuple(num(float(v)) for v in (
        cx, cy + 0.9 * s,
        cx - 1.3 * s, cy + 0.1 * s, cx - 1.0 * s, cy - 1.0 * s, cx, cy - 0.45 * s,
        cx + 1.0 * s, cy - 1.0 * s, cx + 1.3 * s, cy + 0.1 * s, cx, cy + 0.9 * s)))


def heart(cx, cy, s, fill):
    return path(heart_d(cx, cy, s), fill)


def mirror_d(points):
    """Closed path through `points` (right half, top to bottom) and their mirror image."""
    left = [(-x, y) for x, y in reversed(points)]
    return "M " + " L ".join("%s %s" % (num(float(x)), num(float(y))) for x, y in points + left) + " Z"


def svg_doc(width, height, viewbox, content, defs=""):
    vb = " ".join(num(float(v)) for v in viewbox)
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="%d" height="%d" viewBox="%s"><defs>%s</defs>%s</svg>\n' % (width, height, vb, defs, content))
