"""Just enough PNG reading to find the drawn area of a rendered picture (stdlib only)."""

import struct
import zlib


def read_rgba(path):
    """(width, height, rows) of an 8-bit RGBA or RGB PNG; rows are bytearrays of raw pixels."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s: not a PNG" % path)
    pos, idat, width, height, ctype = 8, [], 0, 0, 0
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or ctype not in (2, 6) or interlace:
                raise ValueError("%s: unsupported PNG layout" % path)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    bpp = 4 if ctype == 6 else 3
    raw = zlib.decompress(b"".join(idat))
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        ftype = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if ftype == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif ftype == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif ftype == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif ftype == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pr = a if (pa <= pb and pa <= pc) else (b if pb <= pc else c)
                line[i] = (line[i] + pr) & 255
        rows.append(line)
        prev = line
    return width, height, rows, bpp


def alpha_bbox(path):
    """(x0, y0, x1, y1) of the pixels with any alpha, x1/y1 exclusive; None when all clear."""
    width, height, rows, bpp = read_rgba(path)
    if bpp == 3:
        return 0, 0, width, height
    x0, y0, x1, y1 = width, height, -1, -1
    for y, row in enumerate(rows):
        alphas = row[3::4]
        if not any(alphas):
            continue
        y0 = min(y0, y)
        y1 = y
        first = next(i for i, a in enumerate(alphas) if a)
        last = len(alphas) - 1 - next(i for i, a in enumerate(reversed(alphas)) if a)
        x0 = min(x0, first)
        x1 = max(x1, last)
    if y1 < 0:
        return None
    return x0, y0, x1 + 1, y1 + 1
