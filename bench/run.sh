#!/usr/bin/env bash
# Builds the project and runs the benchmarks (MD5 check, archive extraction,
# card copy). Arguments are passed to each, e.g. a size in MiB.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup.sh"
for bench in bench_md5 bench_extract bench_copy; do
    echo "== $bench"
    "$BUILD_DIR/bench/$bench" "$@"
done
