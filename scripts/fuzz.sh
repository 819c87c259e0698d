#!/usr/bin/env bash
# Fuzzes the parsers of outside input with libFuzzer, each target for the given
# number of seconds (default 60), and prints executions and crashes per target.
#     bash scripts/fuzz.sh [seconds]
# Builds with clang under AddressSanitizer and UBSan in build-fuzz (FUZZ_BUILD_DIR);
# corpora grow in <build>/corpus, crash inputs land in <build>/artifacts.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SECONDS_EACH="${1:-60}"
BUILD_DIR="${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
TARGETS=(record infoxml cardimage extractor plist)

# The project's own packages, and clang with its fuzzer runtime, which only fuzzing needs.
EXTRA_PACKAGES="clang libclang-rt-14-dev" SKIP_BUILD=1 source "$ROOT/scripts/setup.sh"

CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
    -DQUARLOUPDATE_SANITIZE=address,undefined,fuzzer-no-link >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target fuzz_seeds "${TARGETS[@]/#/fuzz_}" >/dev/null

"$BUILD_DIR/fuzz/fuzz_seeds" "$BUILD_DIR/corpus"
mkdir -p "$BUILD_DIR/artifacts"
# Whole stacks, so the suppressions of leaks inside Qt match.
export ASAN_OPTIONS="detect_leaks=1:fast_unwind_on_malloc=0:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$ROOT/.ci/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen

failed=0
for target in "${TARGETS[@]}"; do
    scratch="$(mktemp -d)"
    log="$BUILD_DIR/artifacts/$target.log"
    before=$(find "$BUILD_DIR/artifacts" -name "$target-*" | wc -l)
    status=0
    TMPDIR="$scratch" "$BUILD_DIR/fuzz/fuzz_$target" "$BUILD_DIR/corpus/$target" \
        -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$BUILD_DIR/artifacts/$target-" >"$log" 2>&1 || status=$?
    rm -rf "$scratch"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    crashes=$(( $(find "$BUILD_DIR/artifacts" -name "$target-*" | wc -l) - before ))
    if [ "$status" -ne 0 ] && [ "$crashes" -eq 0 ]; then
        crashes=1
    fi
    printf '%-10s %10s executions  %d crashes\n' "$target" "${runs:-?}" "$crashes"
    if [ "$crashes" -ne 0 ]; then
        failed=1
        echo "  see $log"
    fi
done
exit "$failed"
