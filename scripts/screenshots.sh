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
# Port 0: the server takes a port that is free and names it in its first line.
"$BUILD_DIR/server/kestrun-server" --data "$WORK/server" --port 0 --hash-cost min > "$WORK/server.log" 2>&1 &
SERVER_PID=$!
until grep -q "listening on" "$WORK/server.log"; do
  if ! kill -0 "$SERVER_PID" 2>/dev/null; then
    cat "$WORK/server.log" >&2
    echo "screenshots.sh: the local server did not start" >&2
    exit 1
  fi
  sleep 0.1
done
PORT="$(sed -n 's/.*listening on .*:\([0-9][0-9]*\).*/\1/p' "$WORK/server.log" | head -n 1)"
mkdir -p docs/img
GAME=("$BUILD_DIR/src/app/kestrun" --assets "$BUILD_DIR/assets" --storage "$WORK/client" --server "http://127.0.0.1:$PORT"
      --script scripts/play/tour.txt --no-tutorial --frame-clock)
if [ -z "${DISPLAY:-}" ]; then
  LC_ALL=en_US.UTF-8 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" "${GAME[@]}"
else
  LC_ALL=en_US.UTF-8 SDL_AUDIODRIVER=dummy "${GAME[@]}"
fi
ls -l docs/img
