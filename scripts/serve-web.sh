#!/usr/bin/env bash
# Builds the web preset into build/web, puts the test portal page beside it and serves both on a
# free loopback port. PAVLETTE_STORE picks the portal store (default STORE_CRAZY),
# PAVLETTE_WEB_PORT a fixed port, PAVLETTE_JOBS the build's jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
pavlette_web_setup
pavlette_web_build "${PAVLETTE_STORE:-STORE_CRAZY}" "${PAVLETTE_JOBS:-$(pavlette_jobs)}"
cp web/* build/web/
port="${PAVLETTE_WEB_PORT:-$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')}"
echo "The test portal: open http://127.0.0.1:$port/ (Ctrl-C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
