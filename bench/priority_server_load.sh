#!/usr/bin/env bash
# Load figure of the ad-configuration server: wrk against nginx on loopback, the priority URL
# (the query checked and mapped to the published file) beside a plain static location of the same
# nginx serving a file of the same size with the same headers. Prints requests per second and p99
# latency of both and their ratios; a ratio close to 1 says the mapping costs nothing worth
# measuring. Not run by CI.
#   bench/priority_server_load.sh [SECONDS] [CONNECTIONS] [THREADS]    (10, 64, 2 unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}" connections="${2:-64}" threads="${3:-2}"
command -v wrk >/dev/null || { echo "wrk is not installed (apt-get install wrk)" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/pavlette-server-load.XXXXXX")"
chmod 755 "$work"  # started by root, nginx reads the files as another account
trap 'scripts/priority-server.sh stop "$work/run" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
app=com.quillfable.pavlette
file=assets/Resources/RemotePriority/remotePriority_gp.json
mkdir -p "$work/publish/$app" "$work/static"
cp "$file" "$work/publish/$app/gp.json"
cp "$file" "$work/static/gp.json"
chmod -R a+rX "$work"
# The reference: the same server block, no query checks, no mapping.
export PRIORITY_SERVER_EXTRA="        location = /static/gp.json { alias $work/static/gp.json; add_header Cache-Control \"public, max-age=60\"; }"
base="$(scripts/priority-server.sh start "$work/run" "$work/publish")"
priority_url="${base}ads/ads.php?id=$app&store=gp"
static_url="${base}static/gp.json"
for url in "$priority_url" "$static_url"; do
  size=$(curl -fsS "$url" | wc -c) || { echo "no answer from $url" >&2; exit 1; }
  echo "$url: $size bytes"
done

# wrk's "Requests/sec:" line and the 99% line of its latency distribution, in microseconds.
measure() {
  local out rps p99
  out="$(wrk -t"$threads" -c"$connections" -d"${seconds}s" --latency "$1")"
  rps="$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")"
  p99="$(awk '$1 == "99%" {v = $2; u = v; sub(/[0-9.]+/, "", u); sub(/[a-z]+$/, "", v);
                f = (u == "us") ? 1 : (u == "ms") ? 1000 : (u == "s") ? 1000000 : 0; print v * f}' <<<"$out")"
  echo "$rps $p99"
}
# Both once untimed, so neither pays for the first connections and a cold cache.
wrk -t1 -c4 -d1s "$priority_url" >/dev/null
wrk -t1 -c4 -d1s "$static_url" >/dev/null
# In the order priority, static, static, priority, averaged: a load that drifts during the run
# (a shared machine) weighs on both alike.
read -r p1_rps p1_p99 < <(measure "$priority_url")
read -r s1_rps s1_p99 < <(measure "$static_url")
read -r s2_rps s2_p99 < <(measure "$static_url")
read -r p2_rps p2_p99 < <(measure "$priority_url")
mean() { awk -v a="$1" -v b="$2" 'BEGIN { print (a + b) / 2 }'; }
priority_rps=$(mean "$p1_rps" "$p2_rps") priority_p99=$(mean "$p1_p99" "$p2_p99")
static_rps=$(mean "$s1_rps" "$s2_rps") static_p99=$(mean "$s1_p99" "$s2_p99")
printf '\n%-26s %14s %12s\n' "" "requests/s" "p99 (us)"
printf '%-26s %14.0f %12.0f\n' "priority URL (mapped)" "$priority_rps" "$priority_p99"
printf '%-26s %14.0f %12.0f\n' "static file, same size" "$static_rps" "$static_p99"
awk -v a="$priority_rps" -v b="$static_rps" -v c="$priority_p99" -v d="$static_p99" \
  'BEGIN { printf "%-26s %14.3f %12.3f\n", "ratio priority/static", a / b, c / d }'
echo "(two runs of $seconds s each, averaged; $connections connections, $threads wrk threads, nginx with 1 worker on loopback)"
