#!/usr/bin/env bash
# The run command: installs what is missing, builds, starts the local
# development game server and then the game against it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BUILD_DIR="${BUILD_DIR:-build}"
DATA_DIR="${KESTRUN_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/kestrun}"
mkdir -p "$DATA_DIR"
SERVER_PID=""
if [ -x "$BUILD_DIR/server/kestrun-server" ]; then
  "$BUILD_DIR/server/kestrun-server" --data "$DATA_DIR/server" --seed server/data &
  SERVER_PID=$!
  trap '[ -n "$SERVER_PID" ] && kill "$SERVER_PID" 2>/dev/null || true' EXIT
fi
"$BUILD_DIR/src/app/kestrun" --assets "$BUILD_DIR/assets" --storage "$DATA_DIR/client" "$@"
