#!/usr/bin/env bash
# Load on the development server from outside its process: wrk (Debian's package)
# drives 100 keep-alive players (one per wrk thread, bench/server_wrk.lua) against a
# kestrun-server started here on a free loopback port with a fresh data folder, one
# server per run:
#   the mix flat out (65 % "get", 30 % catalogue reads, 5 % "finishrace"),
#   the mix paced at 11 ms think time per player,
#   race finishes alone, flat out.
# The server starts from the seed data with no car due at the mechanic, as
# build/bench/server_load's does (bench/seed/MechanicFreeSeed.h), so that finishes are
# finishes, not refusals. The script ends non-zero when any request failed.
# Usage: bench/server_wrk.sh [seconds per run, default 20] (BUILD_DIR names the build,
# build/ by default; KESTRUN_SERVER another server executable than the build's).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
server=${KESTRUN_SERVER:-$build/server/kestrun-server}
seedtool=$build/bench/mechanic_free_seed
seconds=${1:-20}
players=100
command -v wrk >/dev/null || { echo "server_wrk: wrk is missing (scripts/setup.sh installs it)" >&2; exit 1; }
[ -x "$server" ] || { echo "server_wrk: no server at $server (build first)" >&2; exit 1; }
[ -x "$seedtool" ] || { echo "server_wrk: no $seedtool (build first)" >&2; exit 1; }

pid=""
data=""
stop_server() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  if [ -n "$data" ]; then rm -rf "$data"; fi
  pid=""
  data=""
}
trap stop_server EXIT

start_server() {
  data=$(mktemp -d -t kestrun-server-wrk-XXXXXX)
  "$seedtool" "$data" >/dev/null
  "$server" --data "$data/server" --seed "$data/seed" --port 0 --hash-cost min >"$data/out" 2>"$data/err" &
  pid=$!
  for _ in $(seq 1 200); do
    port=$(sed -n 's/^kestrun-server listening on .*:\([0-9]*\)$/\1/p' "$data/out")
    [ -n "$port" ] && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "server_wrk: the server did not start:" >&2
  cat "$data/err" >&2
  exit 1
}

failed_runs=0
run() {
  local title=$1 out failed
  shift
  start_server
  echo "== $title"
  out=$(wrk -t"$players" -c"$players" -d"${seconds}s" --timeout 10s -s "$root/bench/server_wrk.lua" \
    "http://127.0.0.1:$port" -- "$@")
  printf '%s\n' "$out" | sed -n '/^players/,$p'
  failed=$(printf '%s\n' "$out" | sed -n 's/^players .*, failed \([0-9]*\)$/\1/p')
  if [ "${failed:-x}" != 0 ]; then
    echo "server_wrk: $title: ${failed:-an unknown number of} requests failed" >&2
    failed_runs=$((failed_runs + 1))
  fi
  stop_server
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) CPUs"
run "mix, flat out" 0 65 30
run "mix, 11 ms think time" 11 65 30
run "race finishes alone, flat out" 0 0 0
if [ "$failed_runs" -ne 0 ]; then
  echo "server_wrk: $failed_runs of 3 runs had failed requests" >&2
  exit 1
fi
