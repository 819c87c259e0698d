#!/usr/bin/env bash
# Collects every tr() text and form text into the catalogues under
# translations/. Existing translations are kept; texts no longer in the
# sources are dropped. Run from anywhere.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"

LUPDATE="$(command -v lupdate || echo /usr/lib/qt5/bin/lupdate)"
"$LUPDATE" -locations none -no-obsolete app computer card platform forms \
    -ts translations/quarloupdate_fr.ts translations/quarloupdate_en.ts
