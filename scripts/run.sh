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
"$BUILD_DIR/src/app/kestrun" --assets "$BUILD_DIR/assets" --storage "$DATA_DIR/client" ${ARGS[@]+"${ARGS[@]}"}
