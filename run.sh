#!/usr/bin/env bash
# Builds and runs the game as a player gets it: in a window when a display exists, otherwise a
# short headless session that writes screenshots.
#   ./run.sh [--dev] [game options]
#   ./run.sh --web [--portal NAME]
# --dev plays the development build instead (development traces, the Z and P keys, file paths in
# messages). Every other argument goes to the game.
# --web builds the web build (PAVLETTE_STORE picks the portal, CrazyGames by default) and serves
# it inside the test portal page on a loopback port until Ctrl-C. --portal NAME (yandex,
# crazygames, gamepix, gamedistribution) serves it in that portal's page with its bridge instead,
# built for that portal's store; the portal's SDK loads from the portal's servers.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
if [ "${1:-}" = "--web" ]; then
  if [ $# -eq 1 ]; then exec scripts/serve-web.sh; fi
  [ $# -eq 3 ] && [ "$2" = "--portal" ] || { echo "usage: ./run.sh --web [--portal NAME]"; exit 2; }
  exec scripts/serve-web.sh --portal "$3"
fi
pavlette_setup
args=()
preset=player
for a in "$@"; do
  if [ "$a" = "--dev" ]; then preset=release; else args+=("$a"); fi
done
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake --preset "$preset" "${launcher[@]}" >/dev/null
cmake --build --preset "$preset" -j "$(pavlette_jobs)" --target pavlette
game="./build/$preset/app/pavlette"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" ${args[@]+"${args[@]}"}
else
  out="$(pwd)/out/headless"
  mkdir -p "$out"
  rm -rf "$out"/frame_*.png "$out/data"
  # The demo session taps through the house ads, so no network fills in its world.
  "$game" --headless --input assets/Sessions/demo.json --seconds 47 --ad-world no-fill \
    --screenshot-every 3 --screenshot "$out/frame.png" --data-dir "$out/data" ${args[@]+"${args[@]}"}
  echo "Headless session done ($preset build); screenshots are in $out"
fi
