#!/usr/bin/env bash
# Builds the web preset into build/web, puts the test portal page and the portal pages beside it
# and serves them on a free loopback port. PAVLETTE_STORE picks the portal store (default
# STORE_CRAZY), PAVLETTE_WEB_PORT a fixed port, PAVLETTE_JOBS the build's jobs.
#   scripts/serve-web.sh                  the test portal page
#   scripts/serve-web.sh --portal NAME    NAME's page and bridge (yandex, crazygames, gamepix,
#                                         gamedistribution), built for NAME's store
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
portal=""
if [ "${1:-}" = "--portal" ]; then
  portal="${2:-}"
  case "$portal" in
    yandex) store=STORE_YANDEX ;;
    crazygames) store=STORE_CRAZY ;;
    gamepix) store=STORE_PIX ;;
    gamedistribution) store=STORE_DISTRIBUTION ;;
    *) echo "unknown portal '$portal': one of yandex, crazygames, gamepix, gamedistribution"; exit 2 ;;
  esac
  PAVLETTE_STORE="$store"
fi
pavlette_web_setup
pavlette_web_build "${PAVLETTE_STORE:-STORE_CRAZY}" "${PAVLETTE_JOBS:-$(pavlette_jobs)}"
cp web/*.* build/web/
mkdir -p build/web/portals
cp web/portals/* build/web/portals/
port="${PAVLETTE_WEB_PORT:-$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')}"
if [ -n "$portal" ]; then
  echo "The $portal page: open http://127.0.0.1:$port/portals/play.html?portal=$portal (Ctrl-C stops the server)"
else
  echo "The test portal: open http://127.0.0.1:$port/ (Ctrl-C stops the server)"
fi
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
