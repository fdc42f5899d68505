#!/bin/sh
# Regenerates every sprite, the manifest, the sounds and tools/art/preview.png.
# Needs python3 (standard library only) and rsvg-convert (Debian: librsvg2-bin).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
command -v rsvg-convert >/dev/null || { echo "rsvg-convert missing: apt-get install librsvg2-bin" >&2; exit 1; }
exec python3 "$here/generate.py" "$@"
