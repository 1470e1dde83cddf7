#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine:
#   run       install what is missing, build, start the console
#   test      install what is missing, build with warnings as errors, run every test
#   sanitize  the same test run, built with AddressSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-serialport-dev qt6-multimedia-dev
          libqt6sql6-sqlite libsqlite3-dev sqlite3 libgl-dev libssl-dev)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

build() { # build-dir, extra cmake args...
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSKENAR_WERROR=ON "$@"
    cmake --build "$dir" --parallel "$(nproc)"
}

run_tests() { # build-dir
    ctest --test-dir "$1" --output-on-failure --parallel "$(nproc)"
}

case "${1:-}" in
run)
    install_missing
    build build
    exec ./build/src/oskenar
    ;;
test)
    install_missing
    build build
    run_tests build
    ;;
sanitize)
    install_missing
    build build-sanitize -DOSKENAR_SANITIZE=ON
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_tests build-sanitize
    ;;
*)
    echo "usage: $0 run|test|sanitize" >&2
    exit 2
    ;;
esac
