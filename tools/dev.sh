#!/usr/bin/env bash
# One entry point for setting up, building, testing and playing.
#   tools/dev.sh play [game flags]   install what is missing, build, start the game
#   tools/dev.sh test                install what is missing, build, run every test
#   tools/dev.sh test-sanitize       the same under AddressSanitizer and UBSan
#   tools/dev.sh build               build only
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(build-essential cmake ninja-build ccache pkg-config nlohmann-json3-dev libgtest-dev libgmock-dev
  googletest libbenchmark-dev libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libstb-dev fonts-dejavu-core)

setup() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
}

jobs() { nproc 2>/dev/null || echo 4; }

build() {  # build DIR [cmake args]
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$(jobs)"
}

cmd=${1:-test}; shift || true
case "$cmd" in
  play)
    setup
    build build -DCMAKE_BUILD_TYPE=Release -DANT_BENCH=OFF
    args=("$@")
    # The game starts in a forest level unless told otherwise.
    [[ " ${args[*]} " == *" --scene "* ]] || args+=(--scene Game)
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] &&
       [[ " ${args[*]} " != *" --headless "* ]] && [[ " ${args[*]} " != *" --screenshot "* ]]; then
      echo "No display found: running the headless simulation for 60 s of game time."
      args+=(--headless --seconds 60)
    fi
    exec ./build/antcolony "${args[@]}"
    ;;
  build)
    setup
    build build
    ;;
  test)
    setup
    build build
    ctest --test-dir build -j "$(jobs)" --output-on-failure --timeout 300 | tee build/ctest.log
    ;;
  test-sanitize)
    setup
    build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DANT_SANITIZE=ON -DANT_BENCH=OFF
    # The golden level plays 18,000 frames: the plain run covers it, and under
    # the sanitizers it would take most of the time limit on its own.
    UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir build-sanitize -j "$(jobs)" --output-on-failure --timeout 600 -E '^GoldenLevel\.' 
    ;;
  *)
    echo "usage: tools/dev.sh play|build|test|test-sanitize" >&2
    exit 2
    ;;
esac
