#!/usr/bin/env bash
# Renders the raster pictures of the resource set from their drawings in
# resources/art/. The outputs are committed, so the build never needs these
# tools; run this again after changing a drawing.
# Installs rsvg-convert (librsvg2-bin) and ImageMagick when they are missing.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ART="$ROOT/resources/art"
IMAGES="$ROOT/resources/images"
ICONS="$ROOT/resources/icons"
DATA_ICONS="$ROOT/data/icons"

EXTRA_PACKAGES="librsvg2-bin imagemagick" SKIP_BUILD=1 source "$ROOT/scripts/setup.sh"
# ImageMagick's own, whatever else on PATH is called convert.
convert() { /usr/bin/convert "$@"; }

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# PNGs carry no time stamps or other text chunks, so a re-run changes no byte
# unless a drawing changed.
png() { # source width height output
    rsvg-convert -w "$2" -h "$3" "$1" -o "$WORK/out.png"
    convert "$WORK/out.png" -strip -define png:exclude-chunks=date,time "$4"
}

png "$ART/background.svg" 352 505 "$IMAGES/background.png"
png "$ART/background.svg" 704 1010 "$IMAGES/background@2x.png"
png "$ART/needhelp-insert-sd.svg" 513 334 "$IMAGES/image-needhelp-insert-sd.png"
png "$ART/sd-disable-read-only.svg" 160 245 "$IMAGES/sd-disable-read-only.png"

# Spinner: twelve frames, each the drawing turned one more bar clockwise.
# Drawn on white, then white becomes transparent, so the soft edges suit the
# near-white window.
grep -q 'rotate(0 32 32)' "$ART/loader.svg" || { echo "loader.svg lost its turning group" >&2; exit 1; }
frames=()
for i in $(seq 0 11); do
    sed "s/rotate(0 32 32)/rotate($((i * 30)) 32 32)/" "$ART/loader.svg" >"$WORK/loader-$i.svg"
    rsvg-convert -w 64 -h 64 -b white "$WORK/loader-$i.svg" -o "$WORK/loader-$i.png"
    frames+=("$WORK/loader-$i.png")
done
convert -delay 8 -loop 0 -dispose background "${frames[@]}" -transparent white "$IMAGES/loader.gif"

# Window icon with the sizes that window managers and file browsers ask for.
sizes=()
for s in 16 32 48 256; do
    rsvg-convert -w "$s" -h "$s" "$ART/app-icon.svg" -o "$WORK/icon-$s.png"
    sizes+=("$WORK/icon-$s.png")
done
convert "${sizes[@]}" "$ICONS/QuarloUpdate.ico"

# The installed icon's sizes in the hicolor theme (the SVG is installed as it is).
for s in 16 24 32 48 64 128 256; do
    rsvg-convert -w "$s" -h "$s" "$ART/app-icon.svg" -o "$DATA_ICONS/app-icon-$s.png"
done

echo "Rendered pictures into $IMAGES, $ICONS and $DATA_ICONS"
