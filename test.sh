#!/usr/bin/env bash
# Builds every test under AddressSanitizer and UndefinedBehaviorSanitizer and runs them, then the
# tests that cross threads under ThreadSanitizer.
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
# The test portal page in headless Chromium (Debian's, never a downloaded one).
pavlette_web_setup
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error && npm test)
