#!/usr/bin/env bash
# Installs the Debian packages the project needs (only when missing) and builds it.
# Sourced by demo.sh, test.sh, screenshots.sh and fuzz.sh. Settings, all optional:
#   BUILD_DIR      where the build goes (build/)
#   JOBS           how many compilers run at once (one a processor)
#   BUILD_TARGETS  the targets to build (every target, tests and benchmarks included)
#   BUILD_LOG      a file (a bare name goes into BUILD_DIR): keep the package and
#                  compiler output there, say one line instead, and show the
#                  output only when something fails
#   SKIP_BUILD     set: only install the packages
#   EXTRA_PACKAGES more Debian packages a script needs beside the project's
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
if [ -n "${BUILD_LOG:-}" ] && [[ "$BUILD_LOG" != */* ]]; then
    BUILD_LOG="$BUILD_DIR/$BUILD_LOG"
fi

PACKAGES=(
    build-essential cmake pkg-config
    qtbase5-dev qtbase5-dev-tools libqt5svg5-dev qttools5-dev qttools5-dev-tools
    libarchive-dev libpugixml-dev libplist-dev
    fonts-open-sans qttranslations5-l10n
    libssl-dev libarchive-tools
    xvfb xauth dbus zip unzip
    desktop-file-utils appstream
)

# Makes the folder anew with home, data, config, cache and runtime folders in
# it and points HOME and the XDG folders there, so nothing of the user's is
# touched and nothing of an earlier run is left.
use_fresh_home() {
    # The X server's cookie is found through HOME unless XAUTHORITY names it.
    if [ -z "${XAUTHORITY:-}" ] && [ -f "$HOME/.Xauthority" ]; then
        export XAUTHORITY="$HOME/.Xauthority"
    fi
    rm -rf "$1"
    mkdir -p "$1"/{home,data,config,cache,runtime}
    chmod 700 "$1/runtime"
    export HOME="$1/home" XDG_DATA_HOME="$1/data" XDG_CONFIG_HOME="$1/config" \
           XDG_CACHE_HOME="$1/cache" XDG_RUNTIME_DIR="$1/runtime"
}

# Runs a command, its output going to BUILD_LOG when one is given; on failure
# the log is shown and the script ends.
quietly() {
    if [ -z "${BUILD_LOG:-}" ]; then
        "$@"
        return
    fi
    if ! "$@" >>"$BUILD_LOG" 2>&1; then
        cat "$BUILD_LOG" >&2
        echo "Failed: $* (the output above is kept in $BUILD_LOG)" >&2
        exit 1
    fi
}

if [ -n "${BUILD_LOG:-}" ]; then
    mkdir -p "$(dirname "$BUILD_LOG")"
    : >"$BUILD_LOG"
fi

missing=()
# shellcheck disable=SC2206
PACKAGES+=(${EXTRA_PACKAGES:-})
for package in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing Debian packages: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    quietly $SUDO apt-get update
    quietly $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" </dev/null
fi

if [ -z "${SKIP_BUILD:-}" ]; then
    targets=()
    for target in ${BUILD_TARGETS:-}; do
        targets+=(--target "$target")
    done
    if [ -n "${BUILD_LOG:-}" ]; then
        echo "Building ${BUILD_TARGETS:-everything} into $BUILD_DIR (the first build takes a few minutes; output in $BUILD_LOG)"
        quietly cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    else
        cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    fi
    quietly cmake --build "$BUILD_DIR" -j"${JOBS:-$(nproc)}" "${targets[@]}"
fi
