#!/usr/bin/env bash
# Builds and runs the game as a player gets it: in a window when a display exists, otherwise a
# short headless session that writes screenshots.
#   ./run.sh [--dev] [game options]
#   ./run.sh --web [--portal NAME]
# --dev plays the development build instead (development traces, the Z and P keys, file paths in
# messages), against its own ad-configuration server: nginx on a free loopback port serving the
# shipped priority files, stopped when the game ends. Every other argument goes to the game.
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
device=phone  # the game's default profile
own_session=no
previous=
for a in "$@"; do
  if [ "$a" = "--dev" ]; then preset=release; else args+=("$a"); fi
  [ "$previous" = "--device" ] && device="$a"
  [ "$a" = "--input" ] && own_session=yes
  previous="$a"
done
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake --preset "$preset" "${launcher[@]}" >/dev/null
cmake --build --preset "$preset" -j "$(pavlette_jobs)" --target pavlette
game="./build/$preset/app/pavlette"
if [ "$preset" = release ]; then
  cmake --build --preset "$preset" -j "$(pavlette_jobs)" --target priority_publish
  # The shipped priority files, published as the studio publishes them (the empty lists of the
  # stores without networks are meant), served by nginx for as long as the game runs.
  server="$(mktemp -d "${TMPDIR:-/tmp}/pavlette-ad-server.XXXXXX")"
  chmod 755 "$server"  # started by root, nginx reads the files as another account
  stop_server() {
    if [ -s "$server/run/access.log" ]; then
      echo "Ad-configuration server's requests:"
      sed 's/^/  /' "$server/run/access.log"
    fi
    scripts/priority-server.sh stop "$server/run" || true
    rm -rf "$server"
  }
  trap stop_server EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  for file in assets/Resources/RemotePriority/remotePriority_*.json; do
    store="${file##*/remotePriority_}"
    "./build/$preset/app/priority_publish" --store "${store%.json}" --app com.quillfable.pavlette "$file" \
      "$server/publish" --allow-empty >/dev/null
  done
  PAVLETTE_AD_CONFIG_SERVER="$(scripts/priority-server.sh start "$server/run" "$server/publish")"
  export PAVLETTE_AD_CONFIG_SERVER
  echo "Ad-configuration server: nginx at $PAVLETTE_AD_CONFIG_SERVER"
else
  # A headless run on this machine never asks the studio's server; a refused loopback port
  # sends the game to its cached or built-in priorities at once.
  [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || export PAVLETTE_AD_CONFIG_SERVER="${PAVLETTE_AD_CONFIG_SERVER:-http://127.0.0.1:9/}"
fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  # Not exec'd in a development run: the server is stopped after the game.
  if [ "$preset" = release ]; then
    "$game" ${args[@]+"${args[@]}"}
  else
    exec "$game" ${args[@]+"${args[@]}"}
  fi
else
  # A session's taps are placed for one device's screen: each device plays its own. The phone's
  # demo taps through the house ads, so no network fills in its world; the others dress a doll in
  # a world that asks for no consent, whose form would come up at a moment of real time.
  session=()
  if [ "$own_session" = no ]; then
    case "$device" in
      phone) session=(--input assets/Sessions/demo.json --seconds 47 --ad-world no-fill) ;;
      *)
        if [ ! -f "assets/Sessions/showcase-$device.json" ]; then
          echo "No headless session for the device '$device'; there are sessions for: phone$(
            cd assets/Sessions && for f in showcase-*.json; do d=${f#showcase-}; d=${d%.json}
              case "$d" in phone | window-*) ;; *) printf ', %s' "$d" ;; esac; done)" >&2
          exit 2
        fi
        session=(--input "assets/Sessions/showcase-$device.json" --seconds 20 --ad-world not-required) ;;
    esac
  fi
  out="$(pwd)/out/headless"
  mkdir -p "$out"
  rm -rf "$out"/frame_*.png "$out/data"
  "$game" --headless ${session[@]+"${session[@]}"} \
    --screenshot-every 3 --screenshot "$out/frame.png" --data-dir "$out/data" ${args[@]+"${args[@]}"}
  echo "Headless session done ($preset build); screenshots are in $out"
fi
