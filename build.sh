#!/usr/bin/env bash
# Installs what is missing, builds, then starts the program (run) or runs every test (test).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build="${JUBILOX_BUILD_DIR:-$here/build}"
# Every core unless JUBILOX_JOBS names how many the build and the tests may take, on a machine
# that is shared or short of memory.
jobs="${JUBILOX_JOBS:-$(nproc)}"
packages=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
          libsqlite3-dev libtag1-dev libgtest-dev libgmock-dev libbenchmark-dev python3 dbus-daemon mpd
          libmpdclient-dev xvfb xauth strace)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  # Through env, which sudo runs as root: sudo drops the caller's environment.
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
}

# run and test configure the same build, so that each builds on the other's objects: run builds
# only the programs, test everything.
configure_and_build() {
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${JUBILOX_BUILD_TYPE:-RelWithDebInfo}" \
        -DJUBILOX_TESTS=ON >/dev/null
  cmake --build "$build" -j "$jobs" "$@"
}

case "${1:-}" in
  run)
    install_missing
    configure_and_build --target jubilox zephlo
    exec "$build/bin/jubilox"
    ;;
  test)
    install_missing
    configure_and_build
    cd "$build"
    ctest --output-on-failure -j "$jobs"
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
