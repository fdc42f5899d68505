#!/usr/bin/env bash
# Writes the README's pictures of the ad and consent stand-ins: each device profile plays its ad
# session (assets/Sessions/ads-<device>.json) headless in the player's build, from a first start,
# and the frame at the moment of each picture is kept. The session unlocks the crown with a
# rewarded ad, presses reset for an interstitial and waits for the network banner; the world
# decides which network serves (default: AdMob; admob-no-fill: Kidoz; oryxads-only: OryxAds).
# tests/app/AdsSessionTest.cpp checks that the sessions get there. The shipped configuration tags
# consent requests under the age of consent, so no form comes at start: the consent pictures come
# from a short session of their own, in which a grown-up presses the consent button.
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
# consent_shot DEVICE DOLL BUTTON: choose the doll at 9 s, press the consent button (the green tick)
# at 10.5 s; the form is up a second later and the simulated player answers it three seconds after
# that, so the frame at 13 s shows it, as docs/screenshots/ads-consent-DEVICE.png. Google Play's
# build asks for no gate before the form (the App Store's does).
consent_shot() {
  local session="$data/consent-$1.json"
  printf '{"device": "%s", "events": [{"t": 9.0, "tap": [%s]}, {"t": 10.5, "tap": [%s]}]}\n' "$1" "$2" "$3" \
    >"$session"
  local log
  log=$("$game" --headless --device "$1" --ad-world default --input "$session" --seconds 13 \
    --screenshot "$out/ads-consent-$1.png" --data-dir "$data/consent-$1" 2>&1)
  # Shown and not yet answered at the last frame, or the picture is of something else.
  if ! grep -q "ShowConsentForm$" <<<"$log" || grep -q "OnShowConsentFrom" <<<"$log"; then
    echo "ads-consent-$1.png: the consent form was not up at 13 s" >&2
    exit 1
  fi
}
consent_shot phone "320, 920" "1020, 812"
consent_shot phone-notch "294, 1166" "1012, 972"
consent_shot tablet "497, 987" "1461, 1066"

for device in phone phone-notch tablet; do
  shot "$device" default 16 admob-reward           # the crown's unlock
  shot "$device" default 26 admob-interstitial     # after the reset button
  shot "$device" default 40 admob-banner           # in place of the house banner since a re-check
  shot "$device" admob-no-fill 16 kidoz-reward     # AdMob finds no fill, Kidoz is next
  shot "$device" oryxads-only 16 oryxads-reward
done
echo "Ad screenshots are in $out"
