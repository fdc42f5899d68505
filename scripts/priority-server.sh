#!/usr/bin/env bash
# The ad-configuration server on a loopback port: nginx (Debian's) with server/nginx.conf.in,
# run by the calling user, its pid, logs and temporary files in one run folder.
#   scripts/priority-server.sh render PORT RUN_FOLDER PUBLISH_FOLDER   writes RUN_FOLDER/nginx.conf
#   scripts/priority-server.sh start RUN_FOLDER PUBLISH_FOLDER [PORT]  starts it (a free port when
#                                                   none is given) and prints its base address
#   scripts/priority-server.sh stop RUN_FOLDER                       stops it and waits for it
# PUBLISH_FOLDER holds <application id>/<store alias>.json as priority_publish writes them.
# PRIORITY_SERVER_MAX_AGE sets the Cache-Control max-age in seconds (60 unless given);
# PRIORITY_SERVER_EXTRA is configuration text put inside the server block (the load benchmark
# adds a plain static location with it).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

usage() {
  sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

nginx_bin() {
  command -v nginx 2>/dev/null || { [ -x /usr/sbin/nginx ] && echo /usr/sbin/nginx; } ||
    { echo "priority-server: nginx is not installed (apt-get install nginx)" >&2; exit 1; }
}

render() {
  local port="$1" run="$2" publish="$3" user=""
  [[ "$port" =~ ^[0-9]+$ ]] && [ "$port" -ge 1 ] && [ "$port" -le 65535 ] ||
    { echo "priority-server: bad port '$port'" >&2; exit 2; }
  local max_age="${PRIORITY_SERVER_MAX_AGE:-60}"
  [[ "$max_age" =~ ^[0-9]+$ ]] || { echo "priority-server: bad max-age '$max_age'" >&2; exit 2; }
  # Folder names go into the configuration as they are: keep them to plain path characters.
  local dir
  for dir in "$run" "$publish"; do
    [[ "$dir" =~ ^/[A-Za-z0-9._/+-]*$ ]] ||
      { echo "priority-server: '$dir' must be an absolute path of letters, digits and ._/+-" >&2; exit 2; }
  done
  # Started by root, nginx hands the requests to workers of another account; they must be able
  # to read the published files.
  if [ "$(id -u)" -eq 0 ]; then
    user="user nobody nogroup;"
    if command -v runuser >/dev/null && ! runuser -u nobody -- test -r "$publish" -a -x "$publish"; then
      echo "priority-server: started as root, but the account nobody cannot read '$publish'" >&2
      exit 1
    fi
  fi
  mkdir -p "$run/tmp"
  local extra="${PRIORITY_SERVER_EXTRA:-}"
  local template="$here/server/nginx.conf.in"
  awk -v port="$port" -v run="$run" -v publish="$publish" -v user="$user" -v maxage="$max_age" \
      -v extra="$extra" '
    { gsub(/@PORT@/, port); gsub(/@RUN@/, run); gsub(/@PUBLISH@/, publish); gsub(/@MAX_AGE@/, maxage)
      if ($0 == "@USER@") $0 = user
      if ($0 == "@EXTRA@") $0 = extra
      print }' "$template" > "$run/nginx.conf"
}

start_on() {
  local port="$1" run="$2" publish="$3" nginx
  nginx="$(nginx_bin)"
  render "$port" "$run" "$publish"
  : > "$run/start.log"
  "$nginx" -p "$run" -c "$run/nginx.conf" -e "$run/error.log" 2> "$run/start.log"
}

start() {
  local run="$1" publish="$2" port="${3:-}"
  [ -d "$publish" ] || { echo "priority-server: no publish folder '$publish'" >&2; exit 2; }
  mkdir -p "$run"
  run="$(cd "$run" && pwd)"
  publish="$(cd "$publish" && pwd)"
  if [ -f "$run/nginx.pid" ] && kill -0 "$(cat "$run/nginx.pid")" 2>/dev/null; then
    echo "priority-server: already running from '$run'" >&2
    exit 1
  fi
  if [ -n "$port" ]; then
    start_on "$port" "$run" "$publish" || { cat "$run/start.log" >&2; exit 1; }
  else
    # Any free port: try a few at random, since another program may take one at any time.
    local tries=0
    while :; do
      port=$(( 20000 + RANDOM % 40000 ))
      start_on "$port" "$run" "$publish" && break
      tries=$((tries + 1))
      if ! grep -q "Address already in use" "$run/start.log" || [ "$tries" -ge 20 ]; then
        cat "$run/start.log" >&2
        exit 1
      fi
    done
  fi
  echo "$port" > "$run/port"
  echo "http://127.0.0.1:$port/"
}

stop() {
  local run="$1" pid
  [ -f "$run/nginx.pid" ] || return 0
  pid="$(cat "$run/nginx.pid")"
  kill -TERM "$pid" 2>/dev/null || { rm -f "$run/nginx.pid"; return 0; }
  # nginx removes its pid file on the way out; a master that has exited may stay a zombie for a
  # while where nothing reaps it, so that counts as stopped too.
  for _ in $(seq 200); do
    [ -f "$run/nginx.pid" ] || return 0
    kill -0 "$pid" 2>/dev/null || return 0
    [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" = "Z" ] && return 0
    sleep 0.02
  done
  echo "priority-server: nginx ($pid) did not stop" >&2
  return 1
}

case "${1:-}" in
  render) [ $# -eq 4 ] || usage; render "$2" "$3" "$4" ;;
  start) [ $# -eq 3 ] || [ $# -eq 4 ] || usage; start "$2" "$3" "${4:-}" ;;
  stop) [ $# -eq 2 ] || usage; stop "$2" ;;
  *) usage ;;
esac
