#!/usr/bin/env bash
# Download benchmark: the program's download pattern (bench_download: page
# 25's size probe, GET into a file and MD5 check) against curl, both fetching
# the same file from nginx on 127.0.0.1, in pairs whose order swaps each time.
# Usage: bash bench/download.sh [size in MiB, default 1024]   (PAIRS=5 by default)
# The files live on disk, in a folder below SCRATCH (default: the tree's
# .scratch/), so that the writes meet a real disk and not a tmpfs /tmp.
# Prints one line, "download-<size>MiB: ...": both speeds, their ratio as
# curl's time / the program's time, the program's peak resident memory and
# its longest event-loop stall.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
SIZE_MIB="${1:-1024}"
PAIRS="${PAIRS:-5}"
SCRATCH="${SCRATCH:-$ROOT/.scratch}"
if ! [[ "$SIZE_MIB" =~ ^[1-9][0-9]*$ ]]; then
    echo "download.sh: the size is a whole number of MiB, e.g. 1024 or 4096" >&2
    exit 2
fi

# nginx-light and curl serve only this benchmark: installed here when missing.
missing=()
for package in nginx-light curl; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}" >&2
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update >&2
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}" </dev/null >&2
fi

BENCH="$BUILD_DIR/bench/bench_download"
if [ ! -x "$BENCH" ]; then
    cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$BUILD_DIR" -j4 --target bench_download >&2
fi

mkdir -p "$SCRATCH"
WORK="$(mktemp -d "$SCRATCH/download.XXXXXX")"
NGINX_PID=""
cleanup() {
    if [ -n "$NGINX_PID" ]; then
        kill "$NGINX_PID" 2>/dev/null || true
    fi
    rm -rf "$WORK"
}
trap cleanup EXIT

# A free port: nothing answers a connection to it.
PORT=""
for candidate in $(shuf -i 20000-60000 -n 50); do
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null; then
        PORT="$candidate"
        break
    fi
done
[ -n "$PORT" ] || { echo "download.sh: no free port found" >&2; exit 1; }

# The served file, and the program's free-space rule: three times the size
# free where it downloads.
free_kib="$(df -Pk "$WORK" | awk 'NR == 2 { print $4 }')"
if [ "$free_kib" -lt $((SIZE_MIB * 1024 * 4)) ]; then
    echo "download.sh: $SCRATCH needs $((SIZE_MIB * 4)) MiB free for a $SIZE_MIB MiB run" >&2
    exit 1
fi

mkdir -p "$WORK/www" "$WORK/nginx/tmp" "$WORK/program" "$WORK/curl"
echo "Making a $SIZE_MIB MiB file..." >&2
head -c "$((SIZE_MIB * 1024 * 1024))" /dev/urandom > "$WORK/www/file.bin"
MD5="$(md5sum "$WORK/www/file.bin" | cut -d' ' -f1)"
URL="http://127.0.0.1:$PORT/file.bin"

cat > "$WORK/nginx/nginx.conf" <<CONF
worker_processes 1;
daemon off;
pid $WORK/nginx/nginx.pid;
error_log $WORK/nginx/error.log;
events { worker_connections 64; }
http {
    access_log off;
    sendfile on;
    tcp_nopush on;
    default_type application/octet-stream;
    client_body_temp_path $WORK/nginx/tmp;
    proxy_temp_path $WORK/nginx/tmp;
    fastcgi_temp_path $WORK/nginx/tmp;
    uwsgi_temp_path $WORK/nginx/tmp;
    scgi_temp_path $WORK/nginx/tmp;
    server {
        listen 127.0.0.1:$PORT;
        root $WORK/www;
    }
}
CONF

# Never as root: as root, nginx is started as nobody.
RUN_AS=()
if [ "$(id -u)" -eq 0 ]; then
    chmod 755 "$WORK" "$WORK/www"
    chmod 644 "$WORK/www/file.bin"
    chown -R nobody:nogroup "$WORK/nginx"
    RUN_AS=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
"${RUN_AS[@]}" nginx -c "$WORK/nginx/nginx.conf" -p "$WORK/nginx" -e "$WORK/nginx/error.log" &
NGINX_PID=$!
for _ in $(seq 100); do
    curl -sf -o /dev/null -I "$URL" && break
    sleep 0.1
done
curl -sf -o /dev/null -I "$URL" || { echo "download.sh: nginx did not start" >&2; cat "$WORK/nginx/error.log" >&2; exit 1; }

program_times=()
curl_times=()
peak_kib=0
stall_ms=0
run_program() {
    local result
    result="$("$BENCH" "$URL" "$MD5" "$WORK/program")"
    read -r seconds kib stall ok <<<"$result"
    [ "$ok" = ok ] || { echo "download.sh: the program's download failed its check ($result)" >&2; exit 1; }
    program_times+=("$seconds")
    [ "$kib" -gt "$peak_kib" ] && peak_kib="$kib"
    [ "$stall" -gt "$stall_ms" ] && stall_ms="$stall"
    rm -rf "$WORK/program"
    echo "  program: $seconds s, $((kib / 1024)) MiB, stall $stall ms" >&2
}
run_curl() {
    local seconds
    seconds="$(curl -sf -o "$WORK/curl/file.bin" -w '%{time_total}' "$URL")"
    curl_times+=("$seconds")
    rm -f "$WORK/curl/file.bin"
    echo "  curl:    $seconds s" >&2
}

for pair in $(seq "$PAIRS"); do
    echo "pair $pair" >&2
    if [ $((pair % 2)) -eq 1 ]; then
        run_program
        run_curl
    else
        run_curl
        run_program
    fi
done

# Speeds from the median time of each, in MB/s (10^6 bytes).
median() { printf '%s\n' "$@" | sort -g | awk '{ t[NR] = $1 } END { print (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }'; }
program_time="$(median "${program_times[@]}")"
curl_time="$(median "${curl_times[@]}")"
awk -v bytes="$((SIZE_MIB * 1024 * 1024))" -v p="$program_time" -v c="$curl_time" -v kib="$peak_kib" -v stall="$stall_ms" 'BEGIN {
    printf "download-%dMiB: program %.0f MB/s, tool curl %.0f MB/s, ratio %.2f, peak RSS %.0f MiB, longest stall %d ms\n",
        bytes / 1048576, bytes / 1e6 / p, bytes / 1e6 / c, c / p, kib / 1024, stall
}'
