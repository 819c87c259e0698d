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
# Only what the demo runs; the tests and benchmarks wait for scripts/test.sh.
BUILD_TARGETS="quarloupdate-democards quarloupdate-demo quarloupdate_translations"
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

RUN=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
    RUN=(xvfb-run -a -s "-screen 0 1024x768x24")
fi
exec "${RUN[@]}" "$BUILD_DIR/tools/quarloupdate-demo" --cards "$SCRATCH/cards" "${ARGS[@]}" -- "$BUILD_DIR/quarloupdate-democards"
