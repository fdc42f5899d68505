#!/usr/bin/env bash
# Builds every test under AddressSanitizer and UndefinedBehaviorSanitizer and runs them, then the
# tests that cross threads under ThreadSanitizer, then the web build's tests in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
pavlette_setup
jobs=$(pavlette_jobs)
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs" --timeout 300
# The designer check: every scene and template loads and the checked components validate.
./build/asan/app/designer_check
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs" --target threads_tests
TSAN_OPTIONS="halt_on_error=1" ctest --preset tsan -j "$jobs" --timeout 300
# The web build for the CrazyGames portal in the test portal page, in headless Chromium (Debian's,
# never a downloaded one), compared with the desktop build of the same store.
pavlette_web_setup
pavlette_web_build STORE_CRAZY "$jobs"
pavlette_desktop_store_build STORE_CRAZY "$jobs"
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error &&
  PAVLETTE_WEB_REQUIRED=1 PAVLETTE_DESKTOP_GAME="$(pwd)/../../build/desktop-crazy/app/pavlette" npm test)
