#!/usr/bin/env python3
"""Recompresses PNG files without changing a byte of what they decode to.

The picture data (the filtered scanlines inside IDAT) is kept as it is and deflated again with
zopfli, which finds shorter encodings than zlib at level 9; every other chunk, the colour type and
the depth stay. A file is rewritten only when the result is smaller and its IDAT inflates to the
same bytes. Needs the zopfli command (Debian: zopfli).

    python3 tools/art/recompress_png.py [--iterations N] FILE.png...
"""
import argparse
import os
import struct
import subprocess
import sys
import tempfile
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunks(data):
    if not data.startswith(SIGNATURE):
        raise ValueError("not a PNG file")
    pos = len(SIGNATURE)
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        yield kind, data[pos + 8:pos + 8 + length]
        pos += 12 + length


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def zopfli_zlib(raw, iterations):
    with tempfile.NamedTemporaryFile(suffix=".raw", delete=False) as f:
        f.write(raw)
        name = f.name
    try:
        return subprocess.run(["zopfli", "--zlib", "-c", f"--i{iterations}", name],
                              check=True, stdout=subprocess.PIPE).stdout
    finally:
        os.unlink(name)


def recompress(path, iterations):
    data = open(path, "rb").read()
    parts = list(chunks(data))
    raw = zlib.decompress(b"".join(body for kind, body in parts if kind == b"IDAT"))
    packed = zopfli_zlib(raw, iterations)
    if zlib.decompress(packed) != raw:
        raise RuntimeError(f"{path}: zopfli's stream does not inflate to the same scanlines")
    out = [SIGNATURE]
    idat_written = False
    for kind, body in parts:
        if kind == b"IDAT":
            if not idat_written:
                out.append(chunk(b"IDAT", packed))
                idat_written = True
            continue
        out.append(chunk(kind, body))
    result = b"".join(out)
    if len(result) < len(data):
        open(path, "wb").write(result)
    return len(data), min(len(data), len(result))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--iterations", type=int, default=15)
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    before = after = 0
    for path in args.files:
        a, b = recompress(path, args.iterations)
        before += a
        after += b
        print(f"{path}: {a} -> {b}")
    print(f"total: {before} -> {after}", file=sys.stderr)


if __name__ == "__main__":
    main()
