#!/usr/bin/env bash
# Makes sure the Debian packages the build needs are present. Sourced by run.sh and test.sh.
PAVLETTE_PACKAGES=(cmake g++ make pkg-config git
  libsdl2-dev libsdl2-image-dev libpng-dev libsdl2-ttf-dev libsdl2-mixer-dev libasound2-dev libbox2d-dev
  nlohmann-json3-dev libfmt-dev libcurl4-openssl-dev libsqlite3-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev fonts-dejavu-core
  nginx wrk  # the ad-configuration server of development runs and its tests; its load benchmark
  libcurl4 libsdl2-mixer-2.0-0)  # opened at run time, not linked, so nothing else pulls them in

pavlette_missing_packages() {
  local missing=()
  for p in "${PAVLETTE_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]}"
}

pavlette_setup() {
  local missing
  missing=$(pavlette_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages. Install them with:"
    echo "  sudo apt-get install -y $missing"
    exit 1
  fi
  echo "Installing: $missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq $missing >/dev/null || { echo "apt-get install failed"; exit 1; }
}

# Half the cores, at least one: later machines may have only two.
pavlette_jobs() {
  local n
  n=$(nproc 2>/dev/null || echo 2)
  echo $(( n > 2 ? n : 2 ))
}

# The web build and its browser test need more: Debian's emscripten (with node-acorn for its
# optimiser), stb for pictures, fonttools to cut the packed font, Chromium and node with npm. Found by command where another source
# may provide them (node and npm often come together from one package), by package otherwise.
pavlette_web_setup() {
  local missing=()
  command -v emcc >/dev/null || missing+=(emscripten)
  command -v pyftsubset >/dev/null || missing+=(fonttools)
  local p
  for p in node-acorn libstb-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  command -v chromium >/dev/null || command -v chromium-browser >/dev/null || missing+=(chromium)
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
  export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages for the web build. Install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq "${missing[@]}" >/dev/null || { echo "apt-get install failed"; exit 1; }
}

# Builds the game as a portal's player gets it, for one portal store, into build/web:
# pavlette_web_build STORE_CRAZY 2
pavlette_web_build() {
  local store="$1" jobs="$2" launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake --preset web "${launcher[@]}" -DPAVLETTE_STORE="$store" -DPAVLETTE_RELEASE=ON >/dev/null
  cmake --build --preset web -j "$jobs" --target pavlette
}

# The player's build of the game for the picture scripts: pavlette_player_build JOBS
pavlette_player_build() {
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake --preset player "${launcher[@]}" >/dev/null
  cmake --build --preset player -j "$1" --target pavlette
}

# The player's desktop build for another store, beside the others: build/desktop-crazy for
# STORE_CRAZY. The browser tests compare the web build's pictures with it. Built in unity batches
# (cmake/Unity.cmake) like the test builds: a build made once, where batches cost least.
pavlette_desktop_store_build() {
  local store="$1" jobs="$2" launcher=() dir
  dir="build/desktop-$(echo "${store#STORE_}" | tr '[:upper:]' '[:lower:]')"
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$dir" "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release -DPAVLETTE_RELEASE=ON \
    -DPAVLETTE_STORE="$store" -DPAVLETTE_BUILD_TESTS=OFF \
    -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 >/dev/null
  cmake --build "$dir" -j "$jobs" --target pavlette
}
