#!/usr/bin/env bash
# ./run.sh plays the player's build unless --dev asks for the development build, and the player's
# preset really is a release build. Runs a copy of the script against stand-in build tools.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts" "$work/bin" "$work/assets/Sessions"
cp "$root/run.sh" "$work/"
cp "$root/scripts/setup.sh" "$work/scripts/"
# Stand-ins: cmake records what it was asked, each build's game says which build it is.
cat > "$work/bin/cmake" <<'STUB'
#!/usr/bin/env bash
echo "cmake $*" >> "$CALLS"
STUB
chmod +x "$work/bin/cmake"
for preset in player release; do
  mkdir -p "$work/build/$preset/app"
  printf '#!/usr/bin/env bash\necho "game %s $*" >> "$CALLS"\n' "$preset" > "$work/build/$preset/app/pavlette"
  chmod +x "$work/build/$preset/app/pavlette"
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

python3 - "$root/CMakePresets.json" <<'PY' || fail "the player preset is not a release build"
import json, sys
presets = {p["name"]: p for p in json.load(open(sys.argv[1]))["configurePresets"]}
player = presets["player"]["cacheVariables"]
dev = presets["release"]["cacheVariables"]
assert player.get("PAVLETTE_RELEASE") == "ON", player
assert dev.get("PAVLETTE_RELEASE", "OFF") == "OFF", dev
PY
echo "run.sh: player's build by default, development build with --dev"
