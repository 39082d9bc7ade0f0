#!/usr/bin/env bash
# The run command: installs what is missing, builds, starts the local
# development game server and then the game against it.
set -euo pipefail
# A script named relative to where the command was given still counts from
# there after the change to the repository root.
ARGS=()
while [ $# -gt 0 ]; do
  if [ "$1" = "--script" ] && [ $# -gt 1 ]; then
    case "$2" in /*) ARGS+=("$1" "$2") ;; *) ARGS+=("$1" "$PWD/$2") ;; esac
    shift 2
  else
    ARGS+=("$1")
    shift
  fi
done
cd "$(dirname "$0")/.."
# The server's port: KESTRUN_PORT, 8030 by default; 0 lets the server take
# a free one. The game is told the port the server really listens on.
PORT="${KESTRUN_PORT:-8030}"
case "$PORT" in '' | *[!0-9]*) echo "run.sh: KESTRUN_PORT must be a port number, not '$PORT'" >&2; exit 2 ;; esac
bash scripts/build.sh
BUILD_DIR="${BUILD_DIR:-build}"
DATA_DIR="${KESTRUN_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/kestrun}"
mkdir -p "$DATA_DIR"
SERVER_PID=""
SERVER_LOG="$DATA_DIR/server.log"
trap '[ -n "$SERVER_PID" ] && kill "$SERVER_PID" 2>/dev/null || true' EXIT
"$BUILD_DIR/server/kestrun-server" --data "$DATA_DIR/server" --seed server/data --port "$PORT" > "$SERVER_LOG" 2>&1 &
SERVER_PID=$!
# Wait for its first line, or for its end when it cannot listen.
until grep -q "listening on" "$SERVER_LOG" 2>/dev/null; do
  if ! kill -0 "$SERVER_PID" 2>/dev/null; then
    cat "$SERVER_LOG" >&2
    echo "run.sh: the local server did not start on port $PORT; is the port taken? Choose another with KESTRUN_PORT=<port> (0: any free port)" >&2
    exit 1
  fi
  sleep 0.1
done
PORT="$(sed -n 's/.*listening on .*:\([0-9][0-9]*\).*/\1/p' "$SERVER_LOG" | head -n 1)"
echo "run.sh: local server at 127.0.0.1:$PORT (log: $SERVER_LOG)"
"$BUILD_DIR/src/app/kestrun" --assets "$BUILD_DIR/assets" --storage "$DATA_DIR/client" \
  --server "http://127.0.0.1:$PORT" ${ARGS[@]+"${ARGS[@]}"}
