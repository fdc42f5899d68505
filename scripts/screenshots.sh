#!/usr/bin/env bash
# Writes the README's screenshots: the loading screen and a dressed doll on each device profile and
# on two more landscape window shapes, played headless by the player's build (no development
# overlays). PAVLETTE_JOBS limits the build.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
pavlette_setup
pavlette_player_build "${PAVLETTE_JOBS:-$(pavlette_jobs)}"
game=./build/player/app/pavlette
out=docs/screenshots
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
# Every session plays in an ad world that asks for no consent: the form of the other worlds comes up
# after real time, not game time, so a tap meant for the game would land on it some runs and not
# others. tests/app/AdsSessionTest.cpp plays the same sessions in the same world.
world=(--ad-world not-required)
# Pictures never ask the studio's ad-configuration server: a refused loopback port sends the game
# to its built-in priorities at once.
export PAVLETTE_AD_CONFIG_SERVER=http://127.0.0.1:9/
for device in phone phone-notch tablet desktop; do
  "$game" --headless --device "$device" "${world[@]}" --seconds 2 --screenshot "$out/$device-loading.png" \
    --data-dir "$data/$device-loading"
  "$game" --headless --device "$device" "${world[@]}" --input "assets/Sessions/showcase-$device.json" --seconds 20 \
    --screenshot "$out/$device.png" --data-dir "$data/$device"
done
# Landscape windows of other shapes (a web portal's browser window): the desktop profile at another size.
for window in window-4x3:1024x768 window-21x9:2560x1080; do
  name=${window%%:*} size=${window#*:}
  "$game" --headless --device desktop --screen "$size" "${world[@]}" --seconds 2 \
    --screenshot "$out/$name-loading.png" --data-dir "$data/$name-loading"
  "$game" --headless --device desktop --screen "$size" "${world[@]}" \
    --input "assets/Sessions/showcase-$name.json" --seconds 20 --screenshot "$out/$name.png" --data-dir "$data/$name"
done
echo "Screenshots are in $out"
