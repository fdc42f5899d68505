#!/usr/bin/env bash
# Builds and runs the game: in a window when a display exists, otherwise a short headless
# session that writes screenshots.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
pavlette_setup
cmake --preset release >/dev/null
cmake --build --preset release -j "$(pavlette_jobs)" --target pavlette
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/release/app/pavlette "$@"
else
  out="$(pwd)/out/headless"
  mkdir -p "$out"
  rm -rf "$out"/frame_*.png "$out/data"
  # The demo session taps through the house ads, so no network fills in its world.
  ./build/release/app/pavlette --headless --input assets/Sessions/demo.json --seconds 47 --ad-world no-fill \
    --screenshot-every 3 --screenshot "$out/frame.png" --data-dir "$out/data" "$@"
  echo "Headless session done; screenshots are in $out"
fi
