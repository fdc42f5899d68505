#!/usr/bin/env bash
# Writes the README's pictures of the ad and consent stand-ins: each device profile plays its ad
# session (assets/Sessions/ads-<device>.json) headless in the player's build, from a first start,
# and the frame at the moment of each picture is kept. The session answers the consent form,
# unlocks the crown with a rewarded ad, presses reset for an interstitial and waits for the
# network banner; the world decides which network serves (default: AdMob; admob-no-fill: Kidoz;
# oryxads-only: OryxAds). tests/app/AdsSessionTest.cpp checks that the sessions get there.
# PAVLETTE_JOBS limits the build.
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

# The ad-configuration download fails at once (nothing listens there), so the shipped priority
# file applies at the same frame in every run; a slow name lookup would hold the networks back.
export PAVLETTE_AD_CONFIG_SERVER=http://127.0.0.1:9/

# shot DEVICE WORLD SECONDS NAME: the frame SECONDS into the session, as docs/screenshots/ads-NAME-DEVICE.png
shot() {
  "$game" --headless --device "$1" --ad-world "$2" --input "assets/Sessions/ads-$1.json" --seconds "$3" \
    --screenshot "$out/ads-$4-$1.png" --data-dir "$data/$4-$1" >/dev/null
}
for device in phone phone-notch tablet; do
  shot "$device" default 7.2 consent               # the form of the first start
  shot "$device" default 16 admob-reward           # the crown's unlock
  shot "$device" default 26 admob-interstitial     # after the reset button
  shot "$device" default 40 admob-banner           # in place of the house banner since a re-check
  shot "$device" admob-no-fill 16 kidoz-reward     # AdMob finds no fill, Kidoz is next
  shot "$device" oryxads-only 16 oryxads-reward
done
echo "Ad screenshots are in $out"
