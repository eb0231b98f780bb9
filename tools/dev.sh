#!/usr/bin/env bash
# One entry point for setting up, building, testing and playing.
#   tools/dev.sh play [game flags]   install what is missing, build, start the game
#   tools/dev.sh test                install what is missing, build, run every test
#   tools/dev.sh test-sanitize       the same under AddressSanitizer and UBSan
#   tools/dev.sh build               build only
#   tools/dev.sh fuzz [seconds]      build the fuzz targets with clang (build-fuzz/) and run
#                                    each for the given seconds (default 60), seeds from fuzz/seeds/
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(build-essential cmake ninja-build ccache pkg-config nlohmann-json3-dev libgtest-dev libgmock-dev
  googletest libbenchmark-dev libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libstb-dev fonts-dejavu-core libcurl4-openssl-dev libcpp-httplib-dev)

# The fuzz targets need clang with its libFuzzer and sanitizer runtimes.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

setup() {
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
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

# One compiler cache for every checkout and build folder of the tree: paths are
# hashed relative to the checkout and the build folder is left out, so a fresh
# clone (CI's) and the sanitizer, plain and fuzz folders reuse what was built.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-time_macros,include_file_mtime,include_file_ctime}"

jobs() { nproc 2>/dev/null || echo 4; }

build() {  # build DIR [cmake args]
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$(jobs)"
}

# Every fuzz target for the given seconds under AddressSanitizer and UBSan,
# stopping at the first report: a crash, a leak, an allocation past 2 GB or
# an input taking over 10 s fails the run and leaves the input in
# build-fuzz/findings/. Each run starts from the seeds in a fresh corpus, so
# the tree's seeds are never written to. The targets run side by side, as
# many at once as there are processors.
fuzz_one() {  # fuzz_one TARGET SECONDS
  local target=$1 seconds=$2 name corpus rc=0
  name=${target#build-fuzz/fuzz_}
  corpus=$(mktemp -d)
  ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/findings/$name-" "$corpus" "fuzz/seeds/$name" \
    >"build-fuzz/findings/$name.log" 2>&1 || rc=$?
  rm -rf "$corpus"
  if [ $rc -eq 0 ]; then
    echo "fuzz: $name: $(sed -n 's/^stat::number_of_executed_units: *//p' "build-fuzz/findings/$name.log") runs in $seconds s"
  else
    { echo "fuzz: $name FAILED (log: build-fuzz/findings/$name.log)"
      grep -E "ERROR|SUMMARY|FUZZ FINDING|runtime error|Test unit written" "build-fuzz/findings/$name.log" | head -8
    } >&2
  fi
  return $rc
}

fuzz() {
  local seconds=$1
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DANT_FUZZ=ON -DANT_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" >/dev/null
  cmake --build build-fuzz --target fuzz -j "$(jobs)"
  rm -rf build-fuzz/findings
  mkdir -p build-fuzz/findings
  local target pids=() failed=0 slots
  slots=$(jobs)
  for target in build-fuzz/fuzz_*; do
    [ -d "fuzz/seeds/${target#build-fuzz/fuzz_}" ] || continue
    if [ ${#pids[@]} -ge "$slots" ]; then
      wait "${pids[0]}" || failed=1
      pids=("${pids[@]:1}")
    fi
    fuzz_one "$target" "$seconds" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  return $failed
}

cmd=${1:-test}; shift || true
case "$cmd" in
  play)
    setup
    build build -DCMAKE_BUILD_TYPE=Release -DANT_BENCH=OFF
    args=("$@")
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
  fuzz)
    setup "${FUZZ_PACKAGES[@]}"
    fuzz "${1:-60}"
    ;;
  *)
    echo "usage: tools/dev.sh play|build|test|test-sanitize|fuzz [seconds]" >&2
    exit 2
    ;;
esac
