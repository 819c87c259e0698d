#!/usr/bin/env bash
# Pictures of the main pages in English and French for the README, saved into
# docs/screenshots/. Starts the demo service and the program under Xvfb, as
# scripts/demo.sh does (with its stand-in cards), with the driver plugin of tests/driver loaded into the
# program: it walks the card road and the computer road as a user and saves
# the window at each page worth showing.
set -euo pipefail
BUILD_TARGETS="quarloupdate-democards quarloupdate-demo quarloupdatedriver quarloupdate_translations"
BUILD_LOG="screenshots-build.log"
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

OUT="$ROOT/docs/screenshots"
SCRATCH="$ROOT/.scratch/screenshots"
mkdir -p "$OUT"

for lang in en fr; do
    for road in card computer; do
        use_fresh_home "$SCRATCH"
        product=()
        [ "$road" = computer ] && product=(--computer)
        echo "Walking the $road road in $lang (output in $SCRATCH/run.log)"
        if ! QT_PLUGIN_PATH="$BUILD_DIR/tests/driver/plugins" \
             QT_QPA_GENERIC_PLUGINS="quarloupdatedriver:$road" \
             QUARLOUPDATE_DRIVER_OUT="$OUT" QUARLOUPDATE_DRIVER_LANG="$lang" \
             xvfb-run -a -s "-screen 0 1024x768x24" \
             "$BUILD_DIR/tools/quarloupdate-demo" "${product[@]}" --cards "$SCRATCH/cards" -- "$BUILD_DIR/quarloupdate-democards" \
             >"$SCRATCH/run.log" 2>&1; then
            cat "$SCRATCH/run.log" >&2
            echo "The $road road in $lang failed; see above." >&2
            exit 1
        fi
        grep 'quarloupdatedriver: saved' "$SCRATCH/run.log" | sed 's/^quarloupdatedriver: saved /  /'
    done
done
