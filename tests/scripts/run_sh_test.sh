#!/usr/bin/env bash
# ./run.sh plays the player's build unless --dev asks for the development build, and the player's
# preset really is a release build. Runs a copy of the script against stand-in build tools.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts" "$work/bin" "$work/assets/Sessions"
cp "$root/run.sh" "$work/"
cp "$root"/assets/Sessions/*.json "$work/assets/Sessions/"
cp "$root/scripts/setup.sh" "$work/scripts/"
# Stand-ins: cmake records what it was asked, each build's game says which build it is.
cat > "$work/bin/cmake" <<'STUB'
#!/usr/bin/env bash
echo "cmake $*" >> "$CALLS"
STUB
chmod +x "$work/bin/cmake"
printf '#!/usr/bin/env bash\necho "serve-web $*" >> "$CALLS"\n' > "$work/scripts/serve-web.sh"
chmod +x "$work/scripts/serve-web.sh"
# The ad-configuration server and the publishing tool say what they were asked to do.
cat > "$work/scripts/priority-server.sh" <<'STUB'
#!/usr/bin/env bash
echo "server $1" >> "$CALLS"
[ "$1" = start ] && echo "http://127.0.0.1:4711/"
exit 0
STUB
chmod +x "$work/scripts/priority-server.sh"
mkdir -p "$work/assets/Resources/RemotePriority"
cp "$root"/assets/Resources/RemotePriority/*.json "$work/assets/Resources/RemotePriority/"
for preset in player release; do
  mkdir -p "$work/build/$preset/app"
  printf '#!/usr/bin/env bash\necho "game %s $*" >> "$CALLS"\necho "game asks ${PAVLETTE_AD_CONFIG_SERVER:-the shipped server}" >> "$CALLS"\nexit "${GAME_EXIT:-0}"\n' "$preset" > "$work/build/$preset/app/pavlette"
  chmod +x "$work/build/$preset/app/pavlette"
  printf '#!/usr/bin/env bash\necho "publish $*" >> "$CALLS"\n' > "$work/build/$preset/app/priority_publish"
  chmod +x "$work/build/$preset/app/priority_publish"
done
fail() { echo "FAIL: $*"; cat "$CALLS"; exit 1; }

export CALLS="$work/calls"
run() { : > "$CALLS"; env -u DISPLAY -u WAYLAND_DISPLAY PATH="$work/bin:$PATH" bash "$work/run.sh" "$@" >/dev/null; }

run
grep -q "^cmake --preset player" "$CALLS" || fail "the default run does not configure the player preset"
grep -q "^game player --headless" "$CALLS" || fail "the default run does not play the player's build"
grep -q "^game release" "$CALLS" && fail "the default run plays the development build"

run --dev --device tablet
grep -q "^cmake --preset release" "$CALLS" || fail "--dev does not configure the development preset"
grep -q "^game release --headless .* --device tablet$" "$CALLS" || fail "--dev does not play the development build with the other options"
grep -qE -- "( |^)--dev( |$)" <(grep "^game" "$CALLS") && fail "--dev reached the game"
# A development run plays against its own server, with every shipped priority file published,
# and stops the server once the game has ended.
grep -q "^publish --store gp --app com.quillfable.pavlette assets/Resources/RemotePriority/remotePriority_gp.json " "$CALLS" ||
  fail "--dev does not publish the shipped Google Play priority file"
[ "$(grep -c "^publish --store" "$CALLS")" -eq "$(ls "$root"/assets/Resources/RemotePriority/*.json | wc -l)" ] ||
  fail "--dev does not publish every shipped priority file"
grep -q "^game asks http://127.0.0.1:4711/$" "$CALLS" || fail "--dev does not point the game at its server"
[ "$(grep -n "^server stop" "$CALLS" | cut -d: -f1)" -gt "$(grep -n "^game release" "$CALLS" | cut -d: -f1)" ] ||
  fail "--dev does not stop the server after the game"
dev_window() { : > "$CALLS"; DISPLAY=:99 PATH="$work/bin:$PATH" bash "$work/run.sh" --dev >/dev/null; }
dev_window
grep -q "^game asks http://127.0.0.1:4711/$" "$CALLS" || fail "a windowed --dev run does not point the game at its server"
grep -q "^server stop" "$CALLS" || fail "a windowed --dev run leaves its server running"

# With a display the game opens its window on the default ad world (consent form, AdMob's
# stand-in ads); only the headless demo session, which taps through the house ads, asks for no-fill.
window() { : > "$CALLS"; DISPLAY=:99 PATH="$work/bin:$PATH" bash "$work/run.sh" "$@" >/dev/null; }
window --device tablet
grep -q "^game player --device tablet$" "$CALLS" || fail "a window run does not play the player's build with only the given options"
run
grep -q "^game player --headless .*--ad-world no-fill" "$CALLS" || fail "the headless demo does not play on no-fill"
grep -q "^game asks http://127.0.0.1:9/$" "$CALLS" || fail "the headless demo reaches for the shipped ad-configuration server"
grep -q "^server" "$CALLS" && fail "the player's run starts the development server"

# Headless, each device plays the session written for it; the game refuses any other.
game_line() { grep "^game" "$CALLS"; }
run
game_line | grep -q -- "--input assets/Sessions/demo.json " || fail "the phone does not play the demo session"
for device in phone-notch tablet desktop; do
  run --device "$device"
  game_line | grep -q -- "--input assets/Sessions/showcase-$device.json " || fail "$device does not play its own session"
  game_line | grep -q "demo.json" && fail "$device plays the phone's demo session"
  grep -q "\"device\": \"$device\"" "$root/assets/Sessions/showcase-$device.json" || fail "showcase-$device.json is not written for $device"
done
grep -q '"device": "phone"' "$root/assets/Sessions/demo.json" || fail "demo.json is not written for the phone"
run --input my-session.json
game_line | grep -q "Sessions/" && fail "a session of the player's own choosing also gets the demo's"
: > "$CALLS"
if env -u DISPLAY -u WAYLAND_DISPLAY PATH="$work/bin:$PATH" bash "$work/run.sh" --device watch >"$work/said" 2>&1; then
  fail "a device without a session was played"
fi
[ -s "$CALLS" ] && grep -q "^game" "$CALLS" && fail "a device without a session still started the game"
grep -qx "No headless session for the device 'watch'; there are sessions for: phone, desktop, phone-notch, tablet" \
  "$work/said" || fail "no clear word for a device without a session: $(cat "$work/said")"
# A session the game refuses (exit 2) ends the run with that code, not with "done".
: > "$CALLS"
code=0
GAME_EXIT=2 env -u DISPLAY -u WAYLAND_DISPLAY PATH="$work/bin:$PATH" bash "$work/run.sh" --device tablet >"$work/said" 2>&1 || code=$?
[ "$code" -eq 2 ] || fail "a refused session ends run.sh with $code, not 2"
grep -q "Headless session done" "$work/said" && fail "a refused session still says the session is done"

run --web
grep -q "^serve-web *$" "$CALLS" || fail "--web does not build and serve the web build"
grep -q "^cmake\|^game" "$CALLS" && fail "--web also builds or plays the desktop game"
: > "$CALLS"
env PATH="$work/bin:$PATH" bash "$work/run.sh" --web --device tablet >/dev/null 2>&1 && fail "--web took other options"
[ -s "$CALLS" ] && fail "--web with other options still ran something"

# Each configure preset sits on its own lines: its name, then its cache variables.
preset_vars() { grep -A3 "\"name\": \"$1\"" "$root/CMakePresets.json" | grep -m1 cacheVariables; }
preset_vars player | grep -q '"PAVLETTE_RELEASE": "ON"' || fail "the player preset is not a release build"
preset_vars release | grep -q '"PAVLETTE_RELEASE": "ON"' && fail "the development preset is a release build"
echo "run.sh: player's build by default, development build with its own ad server with --dev, the web build with --web"
