#!/usr/bin/env bash
# Sets up, builds and runs the program against the bundled demo service.
#   scripts/demo.sh            a card product
#   scripts/demo.sh --computer a computer map product
# The card product's memory cards are folders under .scratch/demo/cards/: each
# counts as an inserted card while it exists; remove it to eject that card.
# HOME and the XDG folders point into .scratch/, so nothing of yours is touched.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

SCRATCH="$ROOT/.scratch/demo"
mkdir -p "$SCRATCH"/{home,data,config,cache,runtime}
chmod 700 "$SCRATCH/runtime"
export HOME="$SCRATCH/home" XDG_DATA_HOME="$SCRATCH/data" XDG_CONFIG_HOME="$SCRATCH/config" \
       XDG_CACHE_HOME="$SCRATCH/cache" XDG_RUNTIME_DIR="$SCRATCH/runtime"

RUN=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
    RUN=(xvfb-run -a -s "-screen 0 1024x768x24")
fi
exec "${RUN[@]}" "$BUILD_DIR/tools/quarloupdate-demo" --cards "$SCRATCH/cards" "$@" -- "$BUILD_DIR/quarloupdate"
