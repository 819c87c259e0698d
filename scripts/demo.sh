#!/usr/bin/env bash
# Sets up, builds and runs the program against the bundled demo service.
#   scripts/demo.sh            a card product
#   scripts/demo.sh --computer a computer map product
#   scripts/demo.sh --basecamp pretend Garmin BaseCamp is installed (with either)
# The card product's memory cards are folders under .scratch/demo/cards/: each
# counts as an inserted card while it exists; remove it to eject that card.
# HOME and the XDG folders point into .scratch/demo/, made anew at each start,
# so every road can be walked again and nothing of yours is touched.
set -euo pipefail
# Only what the demo runs, and the shipped program for running it by hand
# against the service; the tests and benchmarks wait for scripts/test.sh.
BUILD_TARGETS="quarloupdate quarloupdate-democards quarloupdate-demo quarloupdate_translations"
BUILD_LOG="demo-build.log"
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

SCRATCH="$ROOT/.scratch/demo"
use_fresh_home "$SCRATCH"

# --basecamp: pretend Garmin BaseCamp 4.7 is installed, so the computer road goes on.
ARGS=()
for argument in "$@"; do
    if [ "$argument" = "--basecamp" ]; then
        BUNDLE="$HOME/Applications/Garmin BaseCamp.app/Contents"
        mkdir -p "$BUNDLE"
        printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' \
            '<plist version="1.0"><dict><key>CFBundleShortVersionString</key><string>4.7.0</string></dict></plist>' \
            > "$BUNDLE/Info.plist"
    else
        ARGS+=("$argument")
    fi
done

# Without a display the window opens on a virtual screen nobody sees. That
# screen runs in a session of its own, so Ctrl-C stops the service and the
# program first and the program never sees its screen vanish under it.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
    echo "No display: the window opens on an invisible virtual screen (Xvfb), so there is nothing to see." \
         "Ctrl-C stops the demo; bash scripts/screenshots.sh takes pictures of the pages instead."
    setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$SCRATCH/xvfb-display" 2>"$SCRATCH/xvfb.log" &
    XVFB_PID=$!
    trap 'kill "$XVFB_PID" 2>/dev/null || true' EXIT
    for _ in $(seq 100); do
        [ -s "$SCRATCH/xvfb-display" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || { cat "$SCRATCH/xvfb.log" >&2; exit 1; }
        sleep 0.1
    done
    export DISPLAY=":$(cat "$SCRATCH/xvfb-display")"
fi
"$BUILD_DIR/tools/quarloupdate-demo" --cards "$SCRATCH/cards" "${ARGS[@]}" -- "$BUILD_DIR/quarloupdate-democards"
