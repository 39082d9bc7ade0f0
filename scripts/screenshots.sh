#!/usr/bin/env bash
# Makes the README's pictures again: plays scripts/play/tour.txt against a
# fresh local server, in a window (under Xvfb when there is no display), as
# a new player in English, and writes docs/img/*.png.
#   scripts/screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BUILD_DIR="${BUILD_DIR:-build}"
WORK="$(mktemp -d)"
trap 'kill "${SERVER_PID:-}" 2>/dev/null || true; rm -rf "$WORK"' EXIT
PORT=$((20000 + RANDOM % 20000))
"$BUILD_DIR/server/kestrun-server" --data "$WORK/server" --port "$PORT" --hash-cost min > "$WORK/server.log" 2>&1 &
SERVER_PID=$!
for _ in $(seq 100); do grep -q listening "$WORK/server.log" && break; sleep 0.1; done
mkdir -p docs/img
GAME=("$BUILD_DIR/src/app/kestrun" --assets "$BUILD_DIR/assets" --storage "$WORK/client" --server "http://127.0.0.1:$PORT"
      --script scripts/play/tour.txt --no-tutorial --frame-clock)
if [ -z "${DISPLAY:-}" ]; then
  LC_ALL=en_US.UTF-8 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" "${GAME[@]}"
else
  LC_ALL=en_US.UTF-8 SDL_AUDIODRIVER=dummy "${GAME[@]}"
fi
ls -l docs/img
