#!/usr/bin/env bash
# The sanitizer stage: builds the game, the server, the tests and the fuzz
# targets with clang, AddressSanitizer (with LeakSanitizer) and
# UndefinedBehaviorSanitizer into build-san/, then runs every test of that
# build under Xvfb. Any report ends its process with exit status 66 and fails
# its test, also a report of a game or server the test started as a child
# (cmake/sanitizer/SanitizerDefaults.cpp, tests/support/ChildProcess).
#   scripts/sanitize.sh               build, then run the whole suite
#   scripts/sanitize.sh -L game       build, then run only what ctest selects
#   scripts/sanitize.sh --play        the play from start-up to the quit on the
#                                     build in BUILD_DIR (its CTest entry)
# BUILD_DIR (default build-san) and JOBS (default: the CPUs, at most 8) may be set.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
BUILD_DIR="${BUILD_DIR:-build-san}"
JOBS="${JOBS:-$(nproc)}"
[ "$JOBS" -gt 8 ] && JOBS=8

if [ "${1:-}" != "--play" ]; then
  bash scripts/setup.sh
  # -O1 with line tables only: the usual for sanitizers, a third faster to
  # compile than -O2 -g, and the reports still name file and line.
  cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRUN_WERROR=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DKESTRUN_SANITIZE=address,undefined -DKESTRUN_FUZZ=ON -DKESTRUN_BUILD_BENCH=OFF >/dev/null
  cmake --build "$BUILD_DIR" -j "$JOBS"
  cd "$BUILD_DIR"
  export SDL_AUDIODRIVER=dummy
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest -j "$JOBS" --output-on-failure "$@"
fi

# --play: the game headless against the server, from the first start to the
# main menu and the quit, twice: a new player (tutorial on) that quits once
# the main menu is reached, and the same player again (tutorial off) that
# quits through the back key's quit question.
GAME="$BUILD_DIR/src/app/kestrun"
SERVER="$BUILD_DIR/server/kestrun-server"
for exe in "$GAME" "$SERVER"; do
  [ -x "$exe" ] || { echo "sanitize: $exe is missing; build first" >&2; exit 2; }
done

WORK="$(mktemp -d "${TMPDIR:-/tmp}/kestrun-sanitize-XXXXXX")"
SERVER_PID=""
stop_server() {
  if [ -n "$SERVER_PID" ]; then
    kill -TERM "$SERVER_PID" 2>/dev/null || true
    wait "$SERVER_PID" 2>/dev/null || true
    SERVER_PID=""
  fi
}
trap 'stop_server; rm -rf "$WORK"' EXIT
export SDL_AUDIODRIVER=dummy

# Port 0: the server takes a free one and names it in its first line.
"$SERVER" --data "$WORK/server" --port 0 --hash-cost min >"$WORK/server.log" 2>&1 &
SERVER_PID=$!
PORT=""
for _ in $(seq 1 200); do
  PORT="$(sed -n 's/^kestrun-server listening on [^:]*:\([0-9]*\)$/\1/p' "$WORK/server.log")"
  [ -n "$PORT" ] && break
  kill -0 "$SERVER_PID" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$PORT" ]; then
  echo "sanitize: the server did not start" >&2
  cat "$WORK/server.log" >&2
  exit 1
fi

failed=0
reports() {  # the sanitizer reports of a log, if any
  grep -E "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$1" || true
}
play() {  # name, then the game's own flags
  local name="$1"
  shift
  local log="$WORK/$name.log" rc=0
  "$GAME" --headless --frame-clock --assets "$BUILD_DIR/assets" --storage "$WORK/client" \
    --server "http://127.0.0.1:$PORT" "$@" >"$log" 2>&1 || rc=$?
  local found
  found="$(reports "$log")"
  if [ "$rc" -ne 0 ] || [ -n "$found" ]; then
    echo "sanitize: $name failed (exit $rc)" >&2
    tail -n 80 "$log" >&2
    failed=1
  else
    echo "sanitize: $name clean"
  fi
}
play first-start --exit-when-running
play back-key-quit --no-tutorial --script "$ROOT/scripts/play/back-and-quit.txt"

stop_server
if [ -n "$(reports "$WORK/server.log")" ]; then
  echo "sanitize: the server reported" >&2
  cat "$WORK/server.log" >&2
  failed=1
else
  echo "sanitize: server clean"
fi
exit "$failed"
