#!/usr/bin/env bash
# Runs each stage of the program and the command-line tool that does the same
# work alternately on the same cache-warm input, PAIRS times (at least 5; the
# order is swapped every pair), and prints one line per stage:
#   <stage>: program <X> MB/s, tool <name> <Y> MB/s, ratio <R>, peak RSS <N> MiB, longest stall <M> ms
# The speeds are medians; ratio = tool's median time / program's median time
# (above 1: the program is faster). Peak RSS and stall are the program's
# worst over its runs. Inputs are made once under .scratch/bench.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup.sh" >/dev/null

PAIRS="${PAIRS:-5}"
[ "$PAIRS" -ge 5 ] || PAIRS=5
BENCH="$BUILD_DIR/bench"
SCRATCH="$ROOT/.scratch/bench"
WORK="$SCRATCH/work"

"$BENCH/bench_inputs" "$SCRATCH"
rm -rf "$WORK"
mkdir -p "$WORK"
trap 'rm -rf "$WORK"' EXIT

RANDOM_FILE="$SCRATCH/random.bin"
RANDOM_MD5="$(md5sum "$RANDOM_FILE" | cut -d' ' -f1)"
RANDOM_BYTES="$(stat -c %s "$RANDOM_FILE")"
MAPS_BYTES="$(cat "$SCRATCH/maps.size")"

now() { date +%s%N; }

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
maximum() { sort -g | tail -n 1; }

# A program run prints "seconds=<s> rss=<MiB> stall=<ms>"; its fields are
# gathered in the files named after the stage.
run_program() {
    local stage="$1"
    shift
    local line
    line="$("$@")"
    for field in seconds rss stall; do
        sed -n "s/.*\b$field=\([0-9.]*\).*/\1/p" <<<"$line" >>"$WORK/$stage.$field"
    done
}

run_tool() {
    local stage="$1"
    shift
    local start
    start="$(now)"
    "$@" >/dev/null
    echo "$(( $(now) - start ))" | awk '{ print $1 / 1e9 }' >>"$WORK/$stage.tool"
}

report() {
    local stage="$1" tool="$2" bytes="$3"
    local program_s tool_s
    program_s="$(median <"$WORK/$stage.seconds")"
    tool_s="$(median <"$WORK/$stage.tool")"
    awk -v stage="$stage" -v tool="$tool" -v bytes="$bytes" -v p="$program_s" -v t="$tool_s" \
        -v rss="$(maximum <"$WORK/$stage.rss")" -v stall="$(maximum <"$WORK/$stage.stall")" \
        'BEGIN { printf "%s: program %.0f MB/s, tool %s %.0f MB/s, ratio %.2f, peak RSS %d MiB, longest stall %d ms\n",
                 stage, bytes / p / 1e6, tool, bytes / t / 1e6, t / p, rss, stall }'
}

# Runs one pair of the stage; $1 is the pair's number (odd: tool first).
pair() {
    local number="$1" program="$2" tool="$3"
    if [ $((number % 2)) -eq 1 ]; then
        $tool
        $program
    else
        $program
        $tool
    fi
}

# Each step clears what the previous run left, outside the timed part.
md5_program() { run_program md5 "$BENCH/bench_md5" "$RANDOM_FILE" "$RANDOM_MD5"; }
md5_tool() { run_tool md5 md5sum "$RANDOM_FILE"; }

extract_program() {
    rm -rf "$WORK/out" && mkdir "$WORK/out"
    run_program "extract-$KIND" "$BENCH/bench_extract" "$SCRATCH/maps-$KIND.zip" "$WORK/out"
}
extract_tool() {
    rm -rf "$WORK/out" && mkdir "$WORK/out"
    run_tool "extract-$KIND" bsdtar -xf "$SCRATCH/maps-$KIND.zip" -C "$WORK/out"
}

copy_program() {
    rm -f "$WORK/copy.img"
    run_program copy "$BENCH/bench_copy" "$RANDOM_FILE" "$WORK/copy.img"
}
copy_tool() {
    rm -f "$WORK/copy.img"
    run_tool copy sh -c 'cp "$1" "$2" && sync "$2"' cp "$RANDOM_FILE" "$WORK/copy.img"
}

for number in $(seq "$PAIRS"); do pair "$number" md5_program md5_tool; done
report md5 md5sum "$RANDOM_BYTES"

for KIND in deflate store; do
    for number in $(seq "$PAIRS"); do pair "$number" extract_program extract_tool; done
    report "extract-$KIND" "bsdtar" "$MAPS_BYTES"
done
rm -rf "$WORK/out"

sync
for number in $(seq "$PAIRS"); do pair "$number" copy_program copy_tool; done
report copy "cp+sync" "$RANDOM_BYTES"
rm -f "$WORK/copy.img"

if [ -f "$ROOT/bench/download.sh" ]; then
    bash "$ROOT/bench/download.sh"
fi
